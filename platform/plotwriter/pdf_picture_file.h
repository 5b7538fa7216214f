#pragma once
// The picture as a PDF 1.4 document (docs/QVF.md): pages of 825 x 625
// points, the picture's width across each page and one page after the
// other down the picture; texts in the standard fonts Helvetica and
// Helvetica-Bold (not embedded, WinAnsi), the narrow cut as Helvetica at
// 82 % horizontal scale; no compression and a fixed order of objects, so
// the same picture always gives the same bytes (the creation date is the
// clock's: platform::current_clock()).
//
// Drawing is kept until a render completes the pages above it; each
// complete page is written at once, so a long picture needs the memory of
// about one page. A command that reaches over the end of a page is drawn on
// both pages, each clipped to its page. Closing writes the pages down to the
// last rendered height (at least one).
//
// The document is written beside the path and put in its place when it is
// closed (platform::AtomicWriter): a picture that is not closed, or whose
// writing failed, leaves whatever was at the path before.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/files/atomic_writer.h"
#include "platform/plotwriter/picture_output.h"

namespace platform {

// The page, in points.
inline constexpr double kPdfPageWidth = 825;
inline constexpr double kPdfPageHeight = 625;

class PdfPictureFile final : public PictureOutput {
 public:
  // A document on the path whose information dictionary holds the texts
  // (those with a value); null when it cannot be created.
  static std::unique_ptr<PdfPictureFile> Create(const std::string& path,
                                                const std::vector<NamedText>& texts);
  ~PdfPictureFile() override = default;

  void Scale(const PictureScale& scale) override;
  void Text(const PictureText& text) override;
  void Line(const PictureLine& line) override;
  void Rectangle(const PictureRectangle& rectangle) override;
  void Comment(double y, const std::string& text) override;
  void Origin(const std::vector<NamedText>& entries) override;
  void Clear() override;
  void Render(double y) override;
  bool Close() override;
  std::string FailureText() const override { return failure_.text; }

 private:
  // A command in points from the top of the picture, with the heights it
  // covers.
  struct Mark {
    double top = 0;
    double bottom = 0;
    std::variant<PictureText, PictureLine, PictureRectangle, std::string> command;
  };

  explicit PdfPictureFile(std::vector<NamedText> texts);

  double Points(double units) const { return units * points_per_unit_; }
  double PointsX(double x) const { return (x - scale_.left) * points_per_unit_; }
  double PointsY(double y) const { return (y - scale_.top) * points_per_unit_; }
  void Keep(double top, double bottom, decltype(Mark::command) command);
  // Writes the pages that lie wholly above the height (points).
  void WritePagesAbove(double height);
  void WritePage();
  std::string PageContent(double page_top) const;

  void Put(std::string_view bytes);
  void BeginObject(int32_t number);
  void Flush();

  AtomicWriter file_;
  std::string pending_;     // bytes not yet written to the file
  uint64_t written_ = 0;    // bytes already in the file
  FileStatus failure_;      // the first failed write, or the commit's
  std::vector<uint64_t> object_offsets_;  // by object number

  PictureScale scale_;
  double points_per_unit_ = 1;
  std::vector<Mark> marks_;  // in drawing order
  double rendered_ = 0;      // the height complete so far, in points
  int32_t pages_written_ = 0;

  std::vector<NamedText> texts_;  // the information dictionary's entries
  int32_t origins_ = 0;           // origin records so far
};

}  // namespace platform

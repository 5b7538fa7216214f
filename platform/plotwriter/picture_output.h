#pragma once
// Where a picture-description stream's drawing goes: the stream
// (plotwriter.h) resolves every request into one of these commands, with
// absolute picture positions (its transform applied), and hands it to its
// output. The program's output is the PDF file (pdf_picture_file.h); a
// test may put another in its place (ScopedPictureOutputOverride), and
// then sees the drawing exactly as the file gets it.
//
// Positions are picture units, x to the right and y downwards from the top
// of the picture; the scale says how they map onto paper.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plotwriter/font_metrics.h"

namespace platform {

// The horizontal range of picture units that spans the width of the paper,
// and the vertical unit at its top (the same scale vertically). Unset
// (right not above left): one unit is one point.
struct PictureScale {
  double left = 0;
  double right = 0;
  double top = 0;
  friend bool operator==(const PictureScale&, const PictureScale&) = default;
};

struct PictureText {
  double x = 0;     // the anchor point
  double y = 0;     // the baseline
  int anchor = 0;   // where x lies along the text, in percent of its width: 0 start, 100 end
  double width = 0;
  PictureFont font;
  std::string text;  // as the picture draws it (picture_text)
  // The text is cut off outside this range.
  double clip_left = -std::numeric_limits<double>::infinity();
  double clip_right = std::numeric_limits<double>::infinity();

  double start() const { return x - width * anchor / 100.0; }
};

struct PictureLine {  // horizontal
  double x = 0;
  double y = 0;
  double length = 0;  // negative: to the left
  double pen = 0;     // width
};

struct PictureRectangle {  // outline
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double pen = 0;
};

// A named text of the stream (the texts it was opened with, the entries of
// an origin record); none: the name has no value.
struct NamedText {
  std::string name;
  std::optional<std::string> value;
};

class PictureOutput {
 public:
  virtual ~PictureOutput() = default;
  virtual void Scale(const PictureScale& scale) = 0;
  virtual void Text(const PictureText& text) = 0;
  virtual void Line(const PictureLine& line) = 0;
  virtual void Rectangle(const PictureRectangle& rectangle) = 0;
  // A comment at the height of the current point (as the picture draws
  // texts: no control codes).
  virtual void Comment(double y, const std::string& text) = 0;
  // One origin record of the stream, in its order.
  virtual void Origin(const std::vector<NamedText>& entries) = 0;
  // Drops what was drawn and not yet rendered.
  virtual void Clear() = 0;
  // Everything above y is complete.
  virtual void Render(double y) = 0;
  // Finishes the output; false when any of it could not be written.
  virtual bool Close() = 0;
  // The system's text of the first failure of the output's writing, or
  // empty (none, or an output that keeps no file).
  virtual std::string FailureText() const { return {}; }
};

// Makes the output of a stream opened on the path with the texts; null when
// it cannot be made.
using PictureOutputMaker = std::function<std::unique_ptr<PictureOutput>(
    const std::string& path, const std::vector<NamedText>& texts)>;

// While it lives, streams are opened on what the maker gives instead of
// PDF files. Overrides nest.
class ScopedPictureOutputOverride {
 public:
  explicit ScopedPictureOutputOverride(PictureOutputMaker maker);
  ~ScopedPictureOutputOverride();
  ScopedPictureOutputOverride(const ScopedPictureOutputOverride&) = delete;
  ScopedPictureOutputOverride& operator=(const ScopedPictureOutputOverride&) = delete;

 private:
  PictureOutputMaker maker_;
  const ScopedPictureOutputOverride* previous_;
  friend std::unique_ptr<PictureOutput> make_picture_output(const std::string& path,
                                                            const std::vector<NamedText>& texts);
};

// The output of a stream on the path: the override's, else a PDF file.
std::unique_ptr<PictureOutput> make_picture_output(const std::string& path,
                                                   const std::vector<NamedText>& texts);

}  // namespace platform

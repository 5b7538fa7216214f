#pragma once
// The QVF listing writer: the listing drawn as a picture description
// (platform/plotwriter), which a saved ".qvf" listing is: a PDF document a
// user opens in any viewer (docs/QVF.md).
//
// The picture is 1650 units wide and grows downwards, one page every 1250
// units. It is drawn in blocks, one from each head (WriteHeader) and each
// section title (WriteFileTitle); inside a block every position counts from
// the block's top, through the stream's shift. A section whose block would
// start 400 units or less before the end of a page starts on the next page.
// Each section title completes the drawing above it (a render), so the
// stream writes page after page as the listing goes on.
//
// Every text from an input goes to the stream as it is; the stream draws
// bytes that are no printable Latin-1 as "?", and its file escapes what its
// strings give a meaning to.
//
// A writer destroyed before Close abandons its stream: nothing is left at
// the path (a file that was there stays as it was).

#include <cstdint>
#include <optional>
#include <string>

#include "dlispeek/listing/listing_writer.h"
#include "dlispeek/listing/well_site_table.h"
#include "platform/plotwriter/plotwriter.h"

class DluQvfFile final : public CListingWriter, private WellSiteDrawing {
 public:
  DluQvfFile() = default;
  explicit DluQvfFile(std::string_view path) : path_(path) {}
  ~DluQvfFile() = default;
  DluQvfFile(const DluQvfFile&) = delete;
  DluQvfFile& operator=(const DluQvfFile&) = delete;

  void MakeFileName(std::string_view name) override;
  std::string GetFileName() const override;
  void SetFileName(std::string_view name) override;
  bool Open(const char* name, const ListingWellTexts& well) override;
  void WriteHeader(std::string_view title, std::string_view version, time_t time,
                   bool created) override;
  void WriteFileInfo(const odl_StorageSet_t* set) override;
  void WriteFileOrigins(const std::vector<OriginSummary>& origins,
                        const odl_LogicalFile_t* file) override;
  void WriteFileTitle(std::string_view title, const odl_LogicalFile_t* file) override;
  void WriteLabel(std::string_view text, int32_t level, bool rule) override;
  void WriteWSD(const platform::utl_FastHash* parameters, std::string_view title) override;
  void WriteParameters(const platform::yx_List_t* parameters) override;
  void WriteXNAMs(const platform::yx_List_t* xnams) override;
  void WriteChannels(const platform::yx_List_t* channels, int32_t mode) override;
  void WriteFrameSummary(const std::vector<FrameSummary>& frames) override;
  void WriteLine(std::string_view text) override;
  void WriteSpacing(const odl_Frame_t* frame, int32_t count) override;
  void EndSection() override;
  void Close() override;

  // Whether the listing was closed complete and put at its path. When not,
  // the system's text of the failure, if it gave one.
  bool Written() const { return written_; }
  const std::string& FailureText() const { return failure_text_; }

 private:
  void WsdLabel(std::string_view text, int32_t level, bool rule) override;
  void WsdBeginRows() override;
  void WsdEndRows() override {}
  void WsdBeginRowKind(WsdRowKind /*kind*/) override {}
  void WsdEndRowKind(WsdRowKind /*kind*/) override {}
  void WsdRow(const std::optional<std::string>& first, const std::string& value,
              const std::optional<std::string>& mnemonic) override;
  void WsdPairRow(const std::string& long_name, const std::string& value,
                  const std::string& second_long_name, const std::string& second_value,
                  const std::string& mnemonics) override;
  void WsdRemarkRow(const std::string& text, const std::string& mnemonic) override;
  void WsdAbsentLine(const std::string& text) override;

  platform::QvfStream* stream() const { return stream_.get(); }
  // The drawing primitives, in the current block. Font 0 keeps the current
  // font; anchor 0 puts the text's start at x, 100 its end.
  void DrawText(int32_t x, int64_t y, int32_t font, int32_t anchor, std::string_view text);
  void DrawTextHere(int32_t x, int64_t y, std::string_view text);
  int32_t TextWidth(std::string_view text, int32_t font);
  void DrawHLine(int32_t x, int64_t y, int32_t length);
  void DrawSectionBox();
  // An underlined column heading in the heading font.
  void ColumnHeader(int32_t x, int64_t y, int32_t anchor, std::string_view text);
  // A value right-aligned at the right margin and its label 10 units before it.
  void RightValue(int64_t y, const std::string& value, int32_t value_font, const char* label);
  // One column of a table: a row each 29 below the last, from `top`,
  // clipped to (x, right); rows whose value gives none draw nothing.
  template <typename Record, typename Value>
  void Column(const platform::yx_List_t* list, int64_t top, int32_t x, int32_t right, Value value);
  void ResetClip();
  // Starts a block at `top`: positions now count from there.
  void NewBlock(int64_t top);
  void Comment(const char* text);
  void OneOrigin(const OriginSummary& origin, bool defining, const odl_LogicalFile_t* file);
  void FullChannels(const platform::yx_List_t* channels);
  void BriefChannels(const platform::yx_List_t* channels);
  void FrameRow(const FrameSummary& frame);

  int64_t block_top_ = 0;  // of the current block, from the top of the picture
  int64_t current_y_ = 0;  // in the current block
  std::string path_;
  platform::QvfStreamHandle stream_;
  bool written_ = false;
  std::string failure_text_;
};

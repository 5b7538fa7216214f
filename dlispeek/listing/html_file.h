#pragma once
// The HTML listing writer: the listing the viewer shows and users keep, as
// an HTML file fixed to the byte (Latin-1, as its head declares; lines end
// with LF). Every text that comes from an input (names, units, values,
// origins, paths, the error lines) is escaped (& < > "); the markup is the
// writer's own.
//
// Open empties the file, so a second run through one writer leaves only
// the second listing. The file is flushed after the head, the file
// information, each section title, the well-site data and each table's end.
// Every write is checked: a listing cut short (a full disk, a file-size
// limit) says so through Failed(), and nothing more is written to it.

#include <cstdio>
#include <string>

#include "dlispeek/listing/listing_writer.h"
#include "dlispeek/listing/well_site_table.h"

class DluHtmlFile final : public CListingWriter, private WellSiteDrawing {
 public:
  DluHtmlFile() = default;
  explicit DluHtmlFile(std::string_view path) : path_(path) {}
  // Closes an output still open (a listing that ended without Close).
  ~DluHtmlFile();
  DluHtmlFile(const DluHtmlFile&) = delete;
  DluHtmlFile& operator=(const DluHtmlFile&) = delete;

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

  // Whether a write, flush or close of the listing failed since it was
  // opened (or the open itself): the file then holds less than the
  // listing. The system's text of the first failure.
  bool Failed() const { return error_ != 0; }
  std::string FailureText() const;

 private:
  void WsdLabel(std::string_view text, int32_t level, bool rule) override;
  void WsdBeginRows() override;
  void WsdEndRows() override;
  void WsdBeginRowKind(WsdRowKind kind) override;
  void WsdEndRowKind(WsdRowKind kind) override;
  void WsdRow(const std::optional<std::string>& first, const std::string& value,
              const std::optional<std::string>& mnemonic) override;
  void WsdPairRow(const std::string& long_name, const std::string& value,
                  const std::string& second_long_name, const std::string& second_value,
                  const std::string& mnemonics) override;
  void WsdRemarkRow(const std::string& text, const std::string& mnemonic) override;
  void WsdAbsentLine(const std::string& text) override;

  // One printf-style piece of output (C locale).
  void Put(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A fixed piece of markup.
  void Write(const char* text);
  void Flush();
  void Indent(int32_t count);
  void Table(int32_t border);
  void Cell(std::string_view text);
  void HeadCell(std::string_view text);
  // A cell start of the given percentage width, or another fixed piece
  // whose one %c is the percent sign.
  void Width(const char* markup);
  void Spacer(int32_t width);
  // A name cell: the name, and ";copy" from copy 1 on.
  void Name(const char* name, int32_t copy);
  void OneOrigin(const OriginSummary& origin, bool defining, const odl_LogicalFile_t* file);
  void FullChannelRow(odl_Channel_t* channel);
  void BriefChannelRow(const platform::yx_List_t* channels);
  void FrameRow(const FrameSummary& frame);

  // Notes the first failure of the output (errno, or EIO without one).
  void NoteFailure();

  std::FILE* file_ = nullptr;
  std::string path_;
  int error_ = 0;
};

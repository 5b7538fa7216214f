/*
 * Writes a listing as HTML into one file. Open starts the file, the section methods append to it
 * in the order they are called, and Close adds the document's end. The output passes through Put,
 * which formats, or Write, which copies a fixed text; both share file_ and error_, so after the
 * first failure nothing more is written until the next Open. Sections are built from the templates
 * in html_texts, and a table begun with Table stays open until EndSection or an end text closes
 * it.
 */
#include "dlispeek/listing/html_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "dlispeek/listing/listing_texts.h"
#include "dlispeek/listing/listing_utilities.h"
#include "platform/files/file_status.h"
#include "platform/valtypes/atoms.h"

namespace {

namespace html = html_texts;

// Handed to the templates as an argument, because a bare percent sign inside a format string would
// start a conversion.
constexpr char kPercent = '%';
constexpr char kNumberSign = '#';
// The width of a name and its padding in a brief channel row.
constexpr int32_t kBriefNameWidth = 9;

// A text from an input as HTML text: & < > and " become entities, every
// other byte stays as it is (the file is Latin-1).
std::string Escaped(std::string_view text) {
  // The result can be longer than the input: R&D has 3 bytes and becomes 7, as its ampersand turns
  // into a five-byte entity.
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// A path as HTML text: escaped, and every character beyond ASCII of its
// UTF-8 written as a numeric character reference, so the name reads the
// same in the Latin-1 listing. Bytes that are no UTF-8 stay as they are.
std::string PathText(std::string_view path) {
  // Escaping has to come first. Done afterwards, it would also escape the ampersand of each
  // numeric reference, and the reader would see the code instead of the character.
  const std::string escaped = Escaped(path);
  std::string text;
  for (size_t at = 0; at < escaped.size();) {
    const auto lead = static_cast<unsigned char>(escaped[at]);
    // Lead bytes C2 to DF start two bytes, E0 to EF three and F0 to F4 four. Bytes from F5 up also
    // get length 3 here but are turned down by the test for a whole sequence.
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    // Keeps the payload bits of the lead byte; the loop adds six bits for each following byte. C3
    // A9 gives 3, then 3 * 64 + 41 = 233, written as reference number 233.
    uint32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
    // The size test keeps a sequence cut off at the end of the path from being read past its last
    // byte.
    bool whole = length > 1 && lead < 0xF5 && at + length <= escaped.size();
    for (size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(escaped[at + k]);
      whole = (next & 0xC0u) == 0x80u;
      code = code << 6 | (next & 0x3Fu);
    }
    if (!whole) {
      // Plain ASCII takes this way too. Just one byte is copied, so a good sequence right after a
      // stray lead byte is still recognised.
      text += escaped[at++];
      continue;
    }
    text += "&#" + std::to_string(code) + ";";
    at += length;
  }
  return text;
}

// Without this overload and the next, a std::string or a C string would convert equally well to a
// string_view and to an optional, and the call would be ambiguous.
std::string Escaped(const std::string& text) { return Escaped(std::string_view(text)); }

// Null becomes an empty text, since a string_view must not be built from a null pointer.
std::string Escaped(const char* text) { return Escaped(std::string_view(text != nullptr ? text : "")); }

std::string Escaped(const std::optional<std::string>& text) {
  return text ? Escaped(std::string_view(*text)) : std::string();
}

}  // namespace

// Releases a file that was never closed, without writing the document's end.
DluHtmlFile::~DluHtmlFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void DluHtmlFile::MakeFileName(std::string_view name) {
  path_ = ListingFileName(name, html::kExtension);
}

std::string DluHtmlFile::GetFileName() const { return path_; }

// Takes effect at the next Open; a file already open goes on under its old path.
void DluHtmlFile::SetFileName(std::string_view name) { path_ = name; }

// A null name keeps the path set before. A file still open is closed without its document end, the
// error of the earlier run is cleared, and an existing file at the path is emptied.
bool DluHtmlFile::Open(const char* name, const ListingWellTexts& /*well*/) {
  if (name != nullptr) path_ = name;
  if (file_ != nullptr) std::fclose(file_);
  error_ = 0;
  file_ = std::fopen(path_.c_str(), "w");
  if (file_ == nullptr) NoteFailure();
  return file_ != nullptr;
}

void DluHtmlFile::NoteFailure() {
  // Keeps the first error, which names the cause, and falls back to EIO when the failed call left
  // errno at 0.
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

std::string DluHtmlFile::FailureText() const { return platform::error_text(error_); }

void DluHtmlFile::Put(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // Formatted before the state is tested, so va_end is reached on every path.
  const std::string text = ListingVFormat(format, arguments);
  va_end(arguments);
  if (file_ == nullptr || error_ != 0) return;
  // Cleared so that NoteFailure cannot pick up a value left by some earlier, unrelated call. A
  // short write counts as a failure too.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) NoteFailure();
}

// Copies the text as it stands: it is no format string, so a percent sign in it stays literal.
void DluHtmlFile::Write(const char* text) {
  if (file_ == nullptr || error_ != 0) return;
  errno = 0;
  if (std::fputs(text, file_) == EOF) NoteFailure();
}

void DluHtmlFile::Flush() {
  if (file_ == nullptr || error_ != 0) return;
  errno = 0;
  // Buffered bytes may reach the disk only now, so a full disk can show up here after writes that
  // seemed to succeed.
  if (std::fflush(file_) != 0) NoteFailure();
}

void DluHtmlFile::Indent(int32_t count) {
  // A count of zero or less writes nothing.
  for (int32_t k = 0; k < count; ++k) Write(html::kIndent);
}

// Leaves the table open; the caller ends it.
void DluHtmlFile::Table(int32_t border) { Put(html::kTable, border, kPercent); }

// Writes the content and end of a cell; callers first write its start, with a width template or
// kCellStart.
void DluHtmlFile::Cell(std::string_view text) {
  Put(html::kCell, Escaped(text).c_str());
  Write(html::kCellEnd);
}

void DluHtmlFile::HeadCell(std::string_view text) {
  Put(html::kHeadCell, Escaped(text).c_str());
  Write(html::kHeadCellEnd);
}

void DluHtmlFile::Spacer(int32_t width) { Put(html::kSpacerCell, width, kPercent); }

// Fits only templates whose single argument is the percent sign.
void DluHtmlFile::Width(const char* cell) { Put(cell, kPercent); }

void DluHtmlFile::Name(const char* name, int32_t copy) {
  // Copy numbers below 1 are left out, so copy 0 shows the bare name and copy 2 shows the name
  // with its number.
  if (copy < 1) {
    Put(html::kCell, Escaped(name).c_str());
  } else {
    Put(html::kNameWithCopy, Escaped(name).c_str(), copy);
  }
  Write(html::kCellEnd);
}

// Serves both ends of a listing. With `created` it writes the document head and the version line;
// without, it adds only a second title table with the completion time. The caller's title is not
// used: the fixed listing title stands in both.
void DluHtmlFile::WriteHeader(std::string_view /*title*/, std::string_view version, time_t time,
                              bool created) {
  if (created) {
    Write(html::kHead1);
    Write(html::kHead2);
    Write(html::kHead3);
    Write(html::kHead4);
    Put(html::kBody, kNumberSign);
  }
  Table(1);
  Width(html::kTitleTable);
  Write(html::kTitleRow);
  Width(html::kTitleCell);
  Put(html::kTitle, html::kListingTitle);
  Write(html::kTimeCell);
  Put(html::kTimeLine, created ? html::kListingCreated : html::kListingCompleted,
      FormatTimeStamp(time).c_str());
  if (created) Put(html::kVersionLine, Escaped(version).c_str());
  Write(html::kHeadEnd);
  Flush();
}

void DluHtmlFile::WriteFileInfo(const odl_StorageSet_t* set) {
  const bool dlis = set->format == kOdlFormatDlis;
  // A set of any other format leaves the listing untouched, without even an empty table.
  if (!dlis && set->format != kOdlFormatLis) return;
  Width(html::kInfoTable);
  Write(html::kEmptyPairRow);
  Width(html::kInfoLeft);
  // A path with folders shows its name alone; a device name or a bare file
  // name shows whole.
  const std::string_view path = set->path != nullptr ? set->path : "";
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    Put(html::kInputSourceWhole, PathText(path).c_str());
  } else {
    // For "in/a.dlis" the slash is at 2, and the text from 3 on, "a.dlis", is shown.
    Put(html::kInputSourceName, PathText(path.substr(slash + 1)).c_str());
  }
  Put(html::kFormatLine, dlis ? listing_texts::kDlisFormat : listing_texts::kLisFormat);
  Put(html::kIdentifierLine, dlis ? html::kStorageSetId : html::kLisOrigin,
      Escaped(set->set_identifier).c_str());
  Width(html::kInfoRight);
  if (dlis) {
    Put(html::kMaxRecordLength, set->max_record_length);
    Put(html::kUnitSequence, set->sequence_number);
  } else if (set->lis_comment != nullptr) {
    // Only a LIS set has this line, and only when a comment was given; otherwise the right half
    // stays empty.
    Put(html::kComment, Escaped(set->lis_comment).c_str());
  }
  Write(html::kInfoRightEnd);
  Write(html::kEmptyPairRow);
  Write(html::kEndTable);
  Flush();
}

void DluHtmlFile::WriteFileOrigins(const std::vector<OriginSummary>& origins,
                                   const odl_LogicalFile_t* file) {
  Write(html::kOriginsBegin);
  WriteFileTitle(listing_texts::kFileHeader, file);
  Table(0);
  // The origins sit in a cell of their own: outside any cell a browser
  // squeezes them into a narrow column beside the table.
  Write(html::kOriginsCell);
  // The first origin in the vector is taken as the defining one, so the order the caller gives
  // matters.
  for (size_t k = 0; k < origins.size(); ++k) OneOrigin(origins[k], k == 0, file);
  Write(html::kOriginsCellEnd);
  // Two ends for two tables: the first closes the table opened above, the second the bordered one
  // that WriteFileTitle leaves open.
  EndSection();
  EndSection();
  Write(html::kOriginsEnd);
}

// Writes one origin as a label and three tables: the file's identity, the producer and numbers,
// and the descriptive fields. Absent values leave their cells empty or are replaced, so that the
// columns keep their places.
void DluHtmlFile::OneOrigin(const OriginSummary& origin, bool defining,
                            const odl_LogicalFile_t* file) {
  Write(html::kOneOriginBegin);
  // The defining origin is indented one step and the others two; the field labels below follow
  // with level + 4, so 5 or 6 steps.
  const int32_t level = defining ? 1 : 2;
  WriteLabel(ListingFormat(defining ? listing_texts::kDefiningOrigin : listing_texts::kOriginLabel,
                           origin.origin),
             level, false);

  Table(0);
  Write(html::kRow);
  Spacer(2);
  Width(html::kCellWidth25);
  Put(html::kFileId, Escaped(origin.file_identifier).c_str());
  Write(html::kCellClose);
  Width(html::kCellWidth25);
  if (origin.file_type) Put(html::kFileType, Escaped(origin.file_type).c_str());
  Write(html::kCellClose);
  Width(html::kCellWidth25);
  const odl_StorageSet_t* set = file->storage_set;
  // The storage set may be null here. The record length is shown per file for LIS only; a DLIS set
  // gives its own in WriteFileInfo.
  if (set != nullptr && set->format == kOdlFormatLis) {
    Put(html::kRecordLength, file->max_physical_record_length);
  }
  Write(html::kCellClose);
  Write(html::kEmptyEndCell);
  Write(html::kRowAndTableEnd);

  Table(0);
  Write(html::kRow);
  Spacer(2);
  Width(html::kCellWidth25);
  // The numeric producer code stands in when the origin gives no name.
  if (origin.producer_name) {
    Put(html::kProducerName, Escaped(origin.producer_name).c_str());
  } else {
    Put(html::kProducerCode, origin.producer_code);
  }
  Write(html::kCellClose);
  Width(html::kCellWidth25);
  Put(html::kProductVersion, Escaped(origin.product).c_str(), Escaped(origin.version).c_str());
  Write(html::kCellClose);
  Width(html::kCellWidth10);
  Put(html::kFileSet, origin.file_set_number);
  Write(html::kCellClose);
  Width(html::kCellWidth15);
  Put(html::kFileNumber, origin.file_number);
  Write(html::kCellClose);
  Write(html::kCellStart);
  if (origin.creation_time) {
    Put(html::kCreationTime, Escaped(origin.creation_time).c_str());
  } else {
    Write(html::kNoCreationTime);
  }
  Write(html::kCellClose);
  Write(html::kRowEnd);
  Write(html::kThreeSpaceCells);
  Write(html::kTwoSpaceCellsEnd);
  Write(html::kEndTable);

  Width(html::kHalfTable);
  // The same index picks the label from kOriginFieldNames, so the order here must match that
  // table; a field added to one needs its place in the other.
  const std::optional<std::string>* fields[] = {&origin.company, &origin.well_name,
                                                &origin.field_name, &origin.tool_string,
                                                &origin.computations};
  bool any = false;
  for (size_t k = 0; k < std::size(fields); ++k) {
    // An absent field gets no row at all, while one that is present but empty still shows its
    // label.
    if (!*fields[k]) continue;
    any = true;
    Width(html::kOriginFieldLabel);
    Indent(level + 4);
    Write(html::kOriginFieldNames[k]);
    Width(html::kOriginFieldValue);
    Put(html::kOriginFieldValueEnd, Escaped(*fields[k]).c_str());
  }
  if (any) Write(html::kEmptyPairRow);
  Write(html::kEndTable);
  Write(html::kOneOriginEnd);
}

// Closes its inner table but leaves the bordered outer one open for the section's content; the
// caller must call EndSection once more for it.
void DluHtmlFile::WriteFileTitle(std::string_view title, const odl_LogicalFile_t* file) {
  Write(html::kFileTitleBegin);
  Table(1);
  Width(html::kWideRow);
  Table(0);
  Write(html::kRow);
  Width(html::kSectionTitleCell);
  Put(html::kSectionTitle, Escaped(title).c_str());
  Width(html::kCellWidth25);
  Put(html::kFileName, Escaped(file->file_identifier).c_str());
  Width(html::kCellWidth25);
  Put(html::kSequence, file->file_number);
  Write(html::kSpaceCell);
  Write(html::kRowEnd);
  EndSection();
  Write(html::kWideRowEnd);
  Width(html::kWideRow);
  Write(html::kFileTitleEnd);
  Flush();
}

// `level` counts indentation steps. The request for a rule is ignored in HTML.
void DluHtmlFile::WriteLabel(std::string_view text, int32_t level, bool /*rule*/) {
  Indent(level);
  Put(html::kLabel, Escaped(text).c_str());
  Write(html::kLineBreak);
  Write(html::kLabelEnd);
}

void DluHtmlFile::WriteWSD(const platform::utl_FastHash* parameters, std::string_view title) {
  Write(html::kWsdBegin);
  // Passes this object as the drawing target, so the rows come back through the Wsd methods below.
  DrawWellSiteData(parameters, title, *this);
  Write(html::kWsdEnd);
  Flush();
}

void DluHtmlFile::WriteParameters(const platform::yx_List_t* parameters) {
  Write(html::kParametersBegin);
  // An empty list still gets the section's begin and end texts, but no table or headings.
  if (platform::yx_LengthList(parameters) > 0) {
    Table(0);
    Write(html::kRow);
    Spacer(4);
    Width(html::kCellWidth20);
    HeadCell(listing_texts::kMnemonic);
    Width(html::kCellWidth45);
    HeadCell(listing_texts::kLongName);
    Write(html::kCellStart);
    HeadCell(listing_texts::kValueUnits);
    Write(html::kRowEnd);
    for (odl_Parameter_t* parameter : odl_Records<odl_Parameter_t>(parameters)) {
      // Marks the record in the model itself, although the list is passed as const, so the mark
      // outlasts this listing call.
      parameter->listed_flags |= kOdlListed;
      Write(html::kRow);
      Spacer(4);
      Width(html::kCellWidth20);
      Name(parameter->name, parameter->copy);
      Width(html::kCellWidth45);
      Cell(parameter->long_name != nullptr ? parameter->long_name : "");
      Write(html::kCellStart);
      Cell(FormatValueText(parameter));
      Write(html::kRowEnd);
    }
    EndSection();
  }
  Write(html::kParametersEnd);
}

void DluHtmlFile::WriteXNAMs(const platform::yx_List_t* xnams) {
  Write(html::kXnamsBegin);
  if (platform::yx_LengthList(xnams) > 0) {
    Table(0);
    Write(html::kRow);
    Width(html::kCellWidth15);
    Indent(4);
    HeadCell(listing_texts::kXnamType);
    Width(html::kCellWidth15);
    HeadCell(listing_texts::kXnamMnemonic);
    Width(html::kCellWidth40);
    HeadCell(listing_texts::kOriginalName);
    Width(html::kCellWidth15);
    HeadCell(listing_texts::kOrigin);
    Write(html::kCellStart);
    HeadCell(listing_texts::kCopyNumber);
    Write(html::kRowEnd);
    for (const odl_Xnam_t* xnam : odl_Records<odl_Xnam_t>(xnams)) {
      Write(html::kRow);
      Width(html::kCellWidth15);
      Indent(4);
      Cell(xnam->type != nullptr ? xnam->type : "");
      Width(html::kCellWidth15);
      Cell(xnam->mnemonic != nullptr ? xnam->mnemonic : "");
      Width(html::kCellWidth40);
      Cell(xnam->name != nullptr ? xnam->name : "");
      Width(html::kCellWidth15);
      // Origin and copy are printed as plain numbers even when they are 0, unlike the copy in
      // Name, which then disappears.
      Put(html::kNumberCell, xnam->origin);
      Write(html::kCellEnd);
      Write(html::kCellStart);
      Put(html::kNumberCell, xnam->copy);
      Write(html::kCellEnd);
      Write(html::kRowEnd);
    }
    EndSection();
  }
  Write(html::kXnamsEnd);
}

void DluHtmlFile::WriteChannels(const platform::yx_List_t* channels, int32_t mode) {
  Write(html::kChannelsBegin);
  if (platform::yx_LengthList(channels) > 0) {
    Table(0);
    // Only mode 2 gives one row per channel; any other value gives the compact list of names.
    if (mode == 2) {
      Write(html::kRow);
      Width(html::kCellWidth15);
      Indent(4);
      HeadCell(listing_texts::kMnemonic);
      Width(html::kCellWidth50);
      HeadCell(listing_texts::kLongName);
      Width(html::kCellWidth15);
      HeadCell(listing_texts::kUnits);
      Write(html::kCellStart);
      HeadCell(listing_texts::kProperties);
      Write(html::kRowEnd);
      for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) FullChannelRow(channel);
    } else {
      BriefChannelRow(channels);
    }
    EndSection();
  }
  Write(html::kChannelsEnd);
}

void DluHtmlFile::FullChannelRow(odl_Channel_t* channel) {
  Write(html::kRow);
  Width(html::kCellWidth15);
  Indent(4);
  Name(channel->name, channel->copy);
  Width(html::kCellWidth50);
  Cell(channel->long_name != nullptr ? channel->long_name : "");
  Width(html::kCellWidth15);
  Cell(channel->units != nullptr ? channel->units : "");
  Write(html::kCellStart);
  Write(html::kFont);
  if (channel->properties != nullptr) {
    // A channel of a single element has no dimension worth a line. FormatDimension may also give
    // none, and then the line is left out.
    if (channel->element_count > 1) {
      if (const std::optional<std::string> dimension = FormatDimension(channel->dimension, false)) {
        Put(html::kDimensionLine, Escaped(*dimension).c_str());
      }
    }
    // Walks the list's data from the first to its end mark; each datum is an atom that
    // PropertyName turns into readable text.
    for (const platform::yx_Datum* at = platform::yx_First(channel->properties);
         at != channel->properties->end; ++at) {
      Put(html::kPropertyLine,
          Escaped(PropertyName(platform::yx_DatumToAtom(*at))).c_str());
    }
  }
  Write(html::kCellEnd);
  Write(html::kRowEnd);
  channel->listed_flags |= kOdlListed;
}

// Puts all names into a single cell and pads each to nine characters, so that they line up in
// columns where the font is of fixed width.
void DluHtmlFile::BriefChannelRow(const platform::yx_List_t* channels) {
  Write(html::kRow);
  Width(html::kBriefMargin);
  Write(html::kBriefCell);
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
    channel->listed_flags |= kOdlListed;
    const char* name = channel->name != nullptr ? channel->name : "";
    // The padding counts the name's bytes, not the entities that escape it.
    auto width = static_cast<int32_t>(std::min<size_t>(std::strlen(name), kBriefNameWidth));
    if (channel->copy == 0) {
      Put(listing_texts::kText, Escaped(name).c_str());
    } else {
      Put(html::kBriefNameWithCopy, Escaped(name).c_str(), channel->copy);
      // The copy adds two places below 10 and three from 10 on. GR with copy 0 has width 2 and
      // gets 7 fillers; with copy 12 it has 2 + 2 + 1 = 5 and gets 4.
      width = std::min(width + 2 + (channel->copy > 9 ? 1 : 0), kBriefNameWidth);
    }
    for (int32_t k = width; k < kBriefNameWidth; ++k) Write(html::kNonBreakingSpace);
    // The fillers do not break, so this ordinary space is where a browser may wrap the line
    // between two channels.
    Write(html::kSpace);
  }
  Write(html::kCellEnd);
  Write(html::kRowEnd);
}

void DluHtmlFile::WriteFrameSummary(const std::vector<FrameSummary>& frames) {
  Write(html::kFrameSummaryBegin);
  Table(0);
  if (frames.empty()) {
    // Without frames a label takes the place of the headings; the table is ended below in both
    // cases.
    WriteLabel(listing_texts::kNoFrameData, 3, false);
  } else {
    Write(html::kRow);
    Spacer(4);
    for (size_t k = 0; k < listing_texts::kFrameHeadings.size(); ++k) {
      Width(html::kFrameHeadingCells[k]);
      Write(html::kFont);
      Put(html::kFrameHeading, listing_texts::kFrameHeadings[k]);
    }
    Write(html::kRowEnd);
    for (const FrameSummary& frame : frames) FrameRow(frame);
  }
  EndSection();
  Write(html::kFrameSummaryEnd);
}

// Writes one row for a frame, and a second one only if the frame is encrypted or has its range in
// alternate units. Both rows fill skipped columns with empty cells to stay in line with the
// headings.
void DluHtmlFile::FrameRow(const FrameSummary& frame) {
  Write(html::kRow);
  Spacer(4);
  Width(html::kCellWidth25);
  Write(html::kFont);
  // Without an index type there is no start, stop or spacing to show, so three empty cells follow
  // the mark for the absent index.
  if (!frame.index_type) {
    Write(html::kIndexAbsent);
    Width(html::kEmptyCell10);
    Width(html::kEmptyCell10);
    Width(html::kEmptyCell15);
  } else {
    Put(html::kIndexType, Escaped(frame.index_type).c_str());
    // The converted range takes the place of the original one when there is one; the two are never
    // shown together in this row.
    if (frame.converted_units) {
      Width(html::kCenteredCell10);
      Write(html::kFont);
      Put(html::kCentredStart, frame.converted_start);
      Width(html::kCenteredCell10);
      Write(html::kFont);
      Put(html::kCentredStop, frame.converted_stop, Escaped(frame.converted_units).c_str());
    } else {
      Width(html::kCell10);
      Write(html::kFont);
      Put(html::kStart, frame.start);
      Width(html::kCell10);
      Write(html::kFont);
      Put(html::kStop, frame.stop, Escaped(frame.index_units).c_str());
    }
    Width(html::kCenteredCell15);
    Write(html::kFont);
    // Small spacings need more digits: 0.1524 would shrink to 0.2 with one decimal, so four are
    // used below 1. The absolute value makes a spacing of -0.5 count as small too.
    const bool whole = std::fabs(frame.spacing) >= 1.0F;
    // Units that are present but empty are treated like absent ones.
    if (!frame.index_units || frame.index_units->empty()) {
      Put(whole ? html::kSpacingOneDecimal : html::kSpacingFourDecimals, frame.spacing,
          frame.direction.c_str());
    } else {
      Put(whole ? html::kSpacingUnitsOneDecimal : html::kSpacingUnitsFourDecimals, frame.spacing,
          Escaped(frame.index_units).c_str(), frame.direction.c_str());
    }
  }
  Width(html::kRightCell10);
  Write(html::kFont);
  Put(html::kCount, frame.channel_count);
  // Keeps the index channel's column filled when the frame has no index.
  if (!frame.index_type) {
    Width(html::kEmptyCell10);
  } else {
    Width(html::kRightCell10);
    Write(html::kFont);
    if (frame.index_channel_copy > 0) {
      Put(html::kNameAndCopy, Escaped(frame.index_channel).c_str(), frame.index_channel_copy);
    } else {
      Put(html::kNameAlone, Escaped(frame.index_channel).c_str());
    }
  }
  Write(html::kFrameNameCell);
  Write(html::kFont);
  if (frame.frame_copy > 0) {
    Put(html::kNameAndCopy, Escaped(frame.frame_name).c_str(), frame.frame_copy);
  } else {
    Put(html::kNameAlone, Escaped(frame.frame_name).c_str());
  }
  Write(html::kRowEnd);
  // Most of what follows is filler, so the second row is skipped unless it has something to say.
  if (frame.encrypted == 0 && !frame.alternate_units) return;
  Write(html::kRow);
  Spacer(4);
  if (frame.encrypted != 0) {
    Width(html::kCellWidth20);
    Write(html::kFont);
    Write(html::kEncrypted);
  } else {
    Width(html::kEmptyCell20);
  }
  // The alternate range stands below the main one, in the start and stop columns.
  if (frame.alternate_units) {
    Width(html::kCenteredCell10);
    Write(html::kFont);
    Put(html::kCentredStart, frame.alternate_start);
    Width(html::kCenteredCell10);
    Write(html::kFont);
    Put(html::kCentredStop, frame.alternate_stop, Escaped(frame.alternate_units).c_str());
  } else {
    Width(html::kEmptyCell10);
    Width(html::kEmptyCell10);
  }
  Width(html::kEmptyCell10);
  Width(html::kEmptyCell10);
  Width(html::kEmptyCell15);
  Write(html::kEmptyRightParagraph);
  Write(html::kRowEnd);
}

void DluHtmlFile::WriteLine(std::string_view text) {
  Width(html::kLine);
  Indent(4);
  Put(html::kLineEnd, Escaped(text).c_str());
}

// Writes two indented lines outside any table of its own: the spacing, then the channel count.
void DluHtmlFile::WriteSpacing(const odl_Frame_t* frame, int32_t count) {
  Write(html::kLineBreak);
  Indent(3);
  Write(html::kSpacing);
  Put(listing_texts::kText, Escaped(FormatSpacing(frame)).c_str());
  Indent(6);
  Write(html::kChannelCount);
  Put(html::kChannelCountEnd, count);
}

// Ends one table and flushes, so the file on disk grows section by section while the job runs.
void DluHtmlFile::EndSection() {
  Write(html::kEndTable);
  Flush();
}

void DluHtmlFile::Close() {
  Write(html::kDocumentEnd);
  // The end text above is skipped by Write when no file is open, so a second Close does nothing.
  if (file_ == nullptr) return;
  errno = 0;
  // fclose writes out what is still buffered, so its failure is recorded like that of any write
  // and stays readable through FailureText.
  if (std::fclose(file_) != 0) NoteFailure();
  // The stream is gone even when fclose fails; clearing the pointer keeps the destructor from
  // closing it again.
  file_ = nullptr;
}

// ---- The well-site data ----

void DluHtmlFile::WsdLabel(std::string_view text, int32_t level, bool rule) {
  WriteLabel(text, level, rule);
}

// Opens the table that WsdEndRows closes; the rows in between rely on it.
void DluHtmlFile::WsdBeginRows() { Table(0); }

void DluHtmlFile::WsdEndRows() { EndSection(); }

// The begin text chosen here must be matched by WsdEndRowKind with the same kind, since each kind
// has its own pair of texts.
void DluHtmlFile::WsdBeginRowKind(WsdRowKind kind) {
  switch (kind) {
    case WsdRowKind::kNormal:
      return Write(html::kNormalBegin);
    case WsdRowKind::kLabeled:
      return Write(html::kLabeledBegin);
    case WsdRowKind::kPair:
      return Write(html::kPairBegin);
  }
}

void DluHtmlFile::WsdEndRowKind(WsdRowKind kind) {
  switch (kind) {
    case WsdRowKind::kNormal:
      return Write(html::kNormalEnd);
    case WsdRowKind::kLabeled:
      return Write(html::kLabeledEnd);
    case WsdRowKind::kPair:
      return Write(html::kPairEnd);
  }
}

void DluHtmlFile::WsdRow(const std::optional<std::string>& first, const std::string& value,
                         const std::optional<std::string>& mnemonic) {
  Write(html::kRow);
  Spacer(4);
  // An absent label or mnemonic still takes up its cell, so the value stays in the second column.
  if (first) {
    Width(html::kCellWidth25);
    Cell(*first);
  } else {
    Width(html::kEmptyCell25);
  }
  Width(html::kCellWidth25);
  Cell(value);
  Width(html::kEmptyCell25);
  if (mnemonic) {
    Write(html::kRightCell);
    Cell(*mnemonic);
  } else {
    Write(html::kEmptyRightCell);
  }
  Write(html::kRowEnd);
}

// Shows two values in one row: the second name and its value share the third cell, the value
// indented two steps, and the mnemonics of both stand at the right.
void DluHtmlFile::WsdPairRow(const std::string& long_name, const std::string& value,
                             const std::string& second_long_name, const std::string& second_value,
                             const std::string& mnemonics) {
  Write(html::kRow);
  Spacer(4);
  Width(html::kCellWidth25);
  Cell(long_name);
  Width(html::kCellWidth25);
  Cell(value);
  Width(html::kCellWidth30);
  Put(html::kFontText, Escaped(second_long_name).c_str());
  Indent(2);
  Put(html::kTextLine, Escaped(second_value).c_str());
  Write(html::kCellEnd);
  Write(html::kRightCell);
  Cell(mnemonics);
  Write(html::kRowEnd);
}

void DluHtmlFile::WsdRemarkRow(const std::string& text, const std::string& mnemonic) {
  Write(html::kRow);
  Spacer(4);
  Width(html::kCellWidth75);
  Put(html::kFontText, Escaped(text).c_str());
  Write(html::kCellEnd);
  Write(html::kRightCell);
  // Uses Put instead of Cell because kRemarkEnd takes the place of the usual cell and row ends.
  Put(html::kCell, Escaped(mnemonic).c_str());
  Write(html::kRemarkEnd);
}

// Writes the line between texts of its own, without a row or cells, so it does not need
// WsdBeginRows.
void DluHtmlFile::WsdAbsentLine(const std::string& text) {
  Write(html::kAbsentBegin);
  Put(html::kTextLine, Escaped(text).c_str());
  Write(html::kAbsentEnd);
}

/*
 * Draws the whole listing as one tall picture, written command by command to a QVF stream. Open
 * creates the stream and sets its scales and fonts, and Close finishes and releases it, so drawing
 * belongs between the two. The picture is a chain of blocks: block_top_ is the top of the current
 * block in the picture, and current_y_ is the depth reached inside that block. Each operation
 * starts from current_y_ and leaves it at the depth it has used, so the order of calls decides the
 * layout. The selected font and the horizontal clip are also state that carries over from one
 * drawing call to the next.
 */
#include "dlispeek/listing/qvf_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dlispeek/listing/listing_texts.h"
#include "dlispeek/listing/listing_utilities.h"
#include "platform/plotwriter/picout.h"

namespace {

namespace qvf = qvf_texts;
using namespace platform;

// The picture.
constexpr int32_t kPictureWidth = 1650;
// Vertical positions are 64-bit, as the picture grows downwards with the number of sections and
// rows. Pages are only multiples of this height in picture coordinates.
constexpr int64_t kPageHeight = 1250;
// A section whose block would start this close to the end of a page or
// closer starts on the next page.
constexpr int64_t kPageBreakGap = 400;
constexpr int32_t kRightMargin = 1625;
// A label right-aligned before a right-aligned value ends this far before it.
constexpr int32_t kLabelGap = 10;
constexpr int32_t kRuleEnd = 1600;

// Rows advance current_y_ before they draw, so after a row it holds that row's own text position
// and not the next free one.
constexpr int32_t kRowStep = 29;
constexpr int32_t kLabelStep = 45;
constexpr int32_t kHeadingDrop = 22;
constexpr int32_t kUnderlineDrop = 5;
// Measured from the same depth as kHeadingDrop. With current_y_ at 100 the headings stand at 122,
// their underlines at 127, the table top is 132 and the first row is drawn at 161.
constexpr int32_t kTableTop = 32;
constexpr int32_t kBoxMargin = 10;

// With the start anchor a text begins at the given x, with the end anchor it finishes there.
constexpr int32_t kAnchorStart = 0;
constexpr int32_t kAnchorEnd = 100;

// The fonts, by index.
constexpr int32_t kKeepFont = 0;
// Each number is a place in kFonts counted from 1, so kRowFont 11 is kFonts[10]. Reordering the
// table changes the look of whatever uses these numbers.
constexpr int32_t kTitleFont = 1;
constexpr int32_t kSectionFont = 2;
constexpr int32_t kLabelFont = 3;
constexpr int32_t kFieldLabelFont = 4;
constexpr int32_t kFileWordFont = 6;
constexpr int32_t kTimeFont = 7;
constexpr int32_t kHeadingFont = 8;
constexpr int32_t kRowFont = 11;
constexpr int32_t kAbsentFont = 12;

// One font as Open selects it; the family is the same for the whole table.
struct FontDefinition {
  int32_t size;
  const char* style;
};
// Fonts 1 to 12 of every stream.
constexpr std::array<FontDefinition, 12> kFonts = {{
    {33, qvf::kBold},
    {29, qvf::kBold},
    {25, qvf::kBold},
    {21, qvf::kBold},
    {29, qvf::kNormal},
    {25, qvf::kNormal},
    {21, qvf::kNormal},
    {16, qvf::kNormal},
    {29, qvf::kNarrow},
    {25, qvf::kNarrow},
    {21, qvf::kNarrow},
    {16, qvf::kNarrow},
}};

// Only null becomes "no text"; an empty string stays a text.
std::optional<std::string> optional_text(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

std::string text_or_empty(const std::optional<std::string>& text) { return text.value_or(""); }

// A null name counts as empty, so the copy number can still be shown. The caller decides through
// shown whether it is.
std::string name_with_copy(const char* name, int32_t copy, bool shown) {
  const char* text = name != nullptr ? name : "";
  return shown ? ListingFormat(qvf::kNameWithCopy, text, copy) : std::string(text);
}

}  // namespace

void DluQvfFile::MakeFileName(std::string_view name) { path_ = ListingFileName(name, qvf::kExtension); }

std::string DluQvfFile::GetFileName() const { return path_; }

void DluQvfFile::SetFileName(std::string_view name) { path_ = name; }

// A null name keeps the path set earlier. When the stream cannot be created the method returns
// before anything is drawn, with written_ false and the failure text empty.
bool DluQvfFile::Open(const char* name, const ListingWellTexts& well) {
  if (name != nullptr) path_ = name;
  const std::array<const char*, 7> values = {well.company,      well.field_name, well.well_name,
                                             well.service_order, well.date,      well.api_number,
                                             well.unique_well_id};
  // Values and mnemonics are paired by index, so the array above must keep the order of
  // kWellTextMnemonics. A missing text is still passed on, as an entry without a value.
  std::vector<NamedText> texts;
  for (size_t k = 0; k < values.size(); ++k) {
    texts.push_back({listing_texts::kWellTextMnemonics[k], optional_text(values[k])});
  }
  stream_ = pqvf_OriginQvfStream(texts, utl_CToPas(path_), kQvfCreate);
  written_ = false;
  failure_text_.clear();
  if (stream_ == nullptr) return false;

  // Both positions go back to zero, so a second run with the same object starts at the top of its
  // own picture.
  block_top_ = 0;
  current_y_ = 0;
  dg_InitQVFStream(stream());
  dg_PutSetRGBModel(stream());
  dg_PutLogDirectionDown(stream());
  dg_PutClearPicture(stream());
  // The context has to be defined before it is set, and the scales and fonts that follow are set
  // up within it. Close leaves and deletes it again.
  dg_PutDefContext(qvf::kContext, stream());
  dg_PutSetContext(qvf::kContext, stream());
  dg_PutSetHScale(0, kPictureWidth, stream());
  dg_PutSetVScaleAspect(0, stream());
  // The stream numbers fonts from 1, which leaves 0 free to mean "keep the current font" in
  // DrawText.
  for (size_t k = 0; k < kFonts.size(); ++k) {
    dg_PutSelectFont(qvf::kFontFamily, kFonts[k].size, kFonts[k].style, static_cast<int32_t>(k + 1),
                     stream());
  }
  return true;
}

// ---- Drawing primitives ----

void DluQvfFile::DrawText(int32_t x, int64_t y, int32_t font, int32_t anchor, std::string_view text) {
  dg_PutSetPosAbs(x, static_cast<double>(y), stream());
  // The font stays selected after the call. Later texts drawn with kKeepFont rely on that, so a
  // new call with a font of its own placed between them would change how they look.
  if (font != kKeepFont) dg_PutSetFont(font, stream());
  dg_PutTextRel(anchor, text, stream());
}

void DluQvfFile::DrawTextHere(int32_t x, int64_t y, std::string_view text) {
  DrawText(x, y, kKeepFont, kAnchorStart, text);
}

// Measures with one of the stream's own fonts, so the stream must be open. The font has to be the
// one the text is drawn in, or whatever is placed after the text will be off.
int32_t DluQvfFile::TextWidth(std::string_view text, int32_t font) {
  return static_cast<int32_t>(dg_TextWidth(text, dg_GlobalFontIndex(font, stream())));
}

void DluQvfFile::DrawHLine(int32_t x, int64_t y, int32_t length) {
  dg_PutSetPosAbs(x, static_cast<double>(y), stream());
  dg_PutDrawHLineRel(length, stream());
}

// Closes the current block with its frame. current_y_ grows by the margin twice, once for the
// space between the last row and the frame and once for the space below it, so 105 becomes 125.
void DluQvfFile::DrawSectionBox() {
  current_y_ += kBoxMargin;
  dg_PutSetPosAbs(0, kBoxMargin, stream());
  dg_PutDrawRect(kPictureWidth, static_cast<double>(current_y_), stream());
  current_y_ += kBoxMargin;
}

// Draws a heading and a line just as wide below it. For an end-anchored heading x is the right
// edge: with x 390 and width 80 the line runs from 310 to 390. The heading font stays selected, so
// callers select the row font again before their rows.
void DluQvfFile::ColumnHeader(int32_t x, int64_t y, int32_t anchor, std::string_view text) {
  DrawText(x, y, kHeadingFont, anchor, text);
  const int32_t width = TextWidth(text, kHeadingFont);
  DrawHLine(anchor == kAnchorEnd ? x - width : x, y + kUnderlineDrop, width);
}

// Places the label by the measured width of the value: a value 200 wide ends at 1625, and its
// label ends at 1415. The label font is the one left selected.
void DluQvfFile::RightValue(int64_t y, const std::string& value, int32_t value_font,
                            const char* label) {
  DrawText(kRightMargin, y, value_font, kAnchorEnd, value);
  DrawText(kRightMargin - kLabelGap - TextWidth(value, value_font), y, kFieldLabelFont, kAnchorEnd,
           label);
}

// Draws one column of a table, top to bottom, in the current font. A record without a text still
// takes up its row, which keeps the columns level with each other. The value function runs once
// for each record. Record must be the type the list really holds. The clip stays set afterwards,
// so the caller has to call ResetClip after its last column.
template <typename Record, typename Value>
void DluQvfFile::Column(const platform::yx_List_t* list, int64_t top, int32_t x, int32_t right,
                        Value value) {
  dg_PutSetHClip(x, right, stream());
  int64_t y = top;
  for (Record* record : odl_Records<Record>(list)) {
    y += kRowStep;
    if (const std::optional<std::string> text = value(record)) DrawTextHere(x, y, *text);
  }
}

void DluQvfFile::ResetClip() { dg_PutSetHClip(0, kPictureWidth, stream()); }

// Moves the origin of later drawing down to top, which is measured from the top of the picture.
// current_y_ is left alone: callers work out top from its old value and must then set it for the
// new block.
void DluQvfFile::NewBlock(int64_t top) {
  block_top_ = top;
  dg_PutMakeShiftXform(0, static_cast<double>(block_top_), stream());
  dg_PutSetXform(stream());
}

// Puts a marker into the stream; the operations use these to bracket their sections.
void DluQvfFile::Comment(const char* text) { dg_PutQVFComment(text, stream()); }

// ---- The operations ----

void DluQvfFile::WriteHeader(std::string_view title, std::string_view version, time_t time,
                             bool created) {
  // The block starts below the last one, and the sum needs the old current_y_, so this must come
  // before the assignment. In a new picture it gives a top of 10.
  NewBlock(block_top_ + current_y_ + kBoxMargin);
  current_y_ = 105;
  DrawText(25, 85, kTitleFont, kAnchorStart, std::string(qvf::kBrand) + std::string(title));
  RightValue(73, FormatTimeStamp(time), kTimeFont,
             created ? qvf::kListingCreated : qvf::kListingCompleted);
  // The closing block shows only its time and not the version.
  if (created) RightValue(102, std::string(version), kTimeFont, qvf::kVersion);
  DrawSectionBox();
  Comment(qvf::kHeaderEnd);
}

void DluQvfFile::WriteFileInfo(const odl_StorageSet_t* set) {
  const bool dlis = set->format == kOdlFormatDlis;
  // For other formats nothing is drawn and current_y_ does not move.
  if (!dlis && set->format != kOdlFormatLis) return;
  const int64_t y0 = current_y_ + 50;
  DrawText(25, y0, kFieldLabelFont, kAnchorStart, qvf::kInputSource);
  DrawTextHere(50, y0 + kRowStep, qvf::kFormat);
  DrawTextHere(50, y0 + 2 * kRowStep, dlis ? qvf::kStorageSetId : qvf::kLisOrigin);
  // Selects the row font that the next two values keep. The labels are drawn as a group before the
  // values so that each group needs only one font change.
  DrawText(260, y0, kRowFont, kAnchorStart, set->path != nullptr ? set->path : "");
  DrawTextHere(260, y0 + kRowStep, dlis ? listing_texts::kDlisFormat : listing_texts::kLisFormat);
  DrawTextHere(260, y0 + 2 * kRowStep, set->set_identifier != nullptr ? set->set_identifier : "");
  if (dlis) {
    RightValue(y0 + kRowStep, ListingFormat(listing_texts::kInteger, set->max_record_length),
               kRowFont, qvf::kMaxRecordLength);
    RightValue(y0 + 2 * kRowStep, ListingFormat(listing_texts::kInteger, set->sequence_number),
               kRowFont, qvf::kUnitSequence);
    current_y_ = y0 + 3 * kRowStep;
    return;
  }
  if (set->lis_comment != nullptr) {
    DrawText(50, y0 + 3 * kRowStep, kFieldLabelFont, kAnchorStart, qvf::kComment);
    DrawText(260, y0 + 3 * kRowStep, kTimeFont, kAnchorStart, set->lis_comment);
  }
  // The comment's row is reserved even when there is no comment, so a LIS block is always four
  // rows deep against three for DLIS.
  current_y_ = y0 + 4 * kRowStep;
}

// The first origin is treated as the defining one. The section is framed here, so no EndSection
// belongs to it. With no origins only the title and the frame are drawn.
void DluQvfFile::WriteFileOrigins(const std::vector<OriginSummary>& origins,
                                  const odl_LogicalFile_t* file) {
  Comment(qvf::kOriginsBegin);
  WriteFileTitle(listing_texts::kFileHeader, file);
  for (size_t k = 0; k < origins.size(); ++k) OneOrigin(origins[k], k == 0, file);
  DrawSectionBox();
  Comment(qvf::kOriginsEnd);
}

void DluQvfFile::OneOrigin(const OriginSummary& origin, bool defining,
                           const odl_LogicalFile_t* file) {
  const int32_t level = defining ? 1 : 2;
  // The stream's own origin record is written once for each logical file, from the defining
  // origin. Its three texts are mandatory, so a missing one is replaced by a fixed text. The names
  // are taken by index: company, field and well.
  if (defining) {
    const auto& names = listing_texts::kWellTextMnemonics;
    dg_PutQVFOriginBegin(stream());
    dg_PutQVFOriginMandatory(names[0], origin.company.value_or(qvf::kAbsentOriginText), names[1],
                             origin.field_name.value_or(qvf::kAbsentOriginText), names[2],
                             origin.well_name.value_or(qvf::kAbsentOriginText), stream());
    dg_PutQVFOriginEnd(stream());
  }
  WriteLabel(ListingFormat(defining ? listing_texts::kDefiningOrigin : listing_texts::kOriginLabel,
                           origin.origin),
             level, false);
  // WriteLabel leaves the label font selected. The rest of this method draws with the current font
  // and depends on this line.
  dg_PutSetFont(kRowFont, stream());

  const int64_t y0 = current_y_;
  const int32_t x = 25 * level + 25;
  const std::string file_id = ListingFormat(qvf::kFileId, origin.file_identifier.c_str());
  DrawTextHere(x, y0 + 39, file_id);
  if (origin.file_type) {
    DrawTextHere(x + 25 + TextWidth(file_id, kRowFont), y0 + 39,
                 ListingFormat(qvf::kFileType, origin.file_type->c_str()));
  }
  const odl_StorageSet_t* set = file->storage_set;
  if (set != nullptr && set->format == kOdlFormatLis) {
    const std::string length = ListingFormat(listing_texts::kInteger, file->max_physical_record_length);
    DrawText(kRightMargin, y0 + 39, kKeepFont, kAnchorEnd, length);
    DrawText(kRightMargin - kLabelGap - TextWidth(length, kTimeFont), y0 + 39, kKeepFont, kAnchorEnd,
             qvf::kRecordLength);
  }

  const int64_t y = y0 + 68;
  // The clip cuts a long producer text at 490, before the product column at 500. The next clip
  // does the same for the product at 940, and it must be lifted before the file set is drawn at
  // 950.
  dg_PutSetHClip(x, 490, stream());
  DrawTextHere(x, y,
               origin.producer_name ? ListingFormat(qvf::kProducerName, origin.producer_name->c_str())
                                    : ListingFormat(qvf::kProducerCode, origin.producer_code));
  dg_PutSetHClip(x, 940, stream());
  DrawTextHere(500, y, ListingFormat(qvf::kProductVersion, text_or_empty(origin.product).c_str(),
                                     text_or_empty(origin.version).c_str()));
  ResetClip();
  DrawTextHere(950, y, ListingFormat(qvf::kFileSet, origin.file_set_number));
  DrawTextHere(1200, y, ListingFormat(qvf::kFileNumber, origin.file_number));
  if (origin.creation_time) DrawText(kRightMargin, y, kKeepFont, kAnchorEnd, *origin.creation_time);

  int64_t field_y = y0 + 78;
  const int32_t x2 = 25 * level + 50;
  const std::optional<std::string>* fields[] = {&origin.company, &origin.well_name,
                                                &origin.field_name, &origin.tool_string,
                                                &origin.computations};
  for (size_t k = 0; k < std::size(fields); ++k) {
    // A missing field takes no row. With only the company and the tool string present, they stand
    // at y0 + 107 and y0 + 136. Names and fields are matched by k, so kOriginFieldNames must keep
    // the order of this array.
    if (!*fields[k]) continue;
    field_y += kRowStep;
    // The tool string and the computations stand a little further in.
    DrawTextHere(k < 3 ? x2 : x2 + 20, field_y, qvf::kOriginFieldNames[k]);
    DrawTextHere(x2 + 200, field_y, **fields[k]);
  }
  current_y_ = field_y;
}

void DluQvfFile::WriteFileTitle(std::string_view title, const odl_LogicalFile_t* file) {
  Comment(qvf::kFileTitleBegin);
  // Comes before NewBlock because current_y_ is still a depth in the old block here.
  dg_PutRenderAbs(static_cast<double>(current_y_), stream());
  int64_t top = block_top_ + current_y_;
  // The distance to the next page top. A top of 900 leaves 350 and moves to 1250, while 800 leaves
  // 450 and stays. A top exactly on a page start gives the full 1250 and stays as well.
  const int64_t gap = kPageHeight - top % kPageHeight;
  if (gap <= kPageBreakGap) top += gap;
  NewBlock(top);
  current_y_ = 65;
  DrawText(25, 65, kSectionFont, kAnchorStart, title);
  const int32_t width = TextWidth(title, kSectionFont);
  // Short titles share a fixed position for the file name, so it lines up from section to section.
  // From a width of 350 on it moves right with the title: 350 gives 450.
  const int32_t x = width < 350 ? 400 : width + 100;
  const char* name = file->file_identifier != nullptr ? file->file_identifier : "";
  DrawText(x + 25, 65, kFileWordFont, kAnchorEnd, qvf::kFile);
  DrawText(x + 35, 65, kLabelFont, kAnchorStart, name);
  const int32_t x2 = x + 210 + TextWidth(name, kLabelFont);
  DrawText(x2 + 25, 65, kFileWordFont, kAnchorEnd, qvf::kSequence);
  DrawText(x2 + 35, 65, kLabelFont, kAnchorStart,
           ListingFormat(listing_texts::kInteger, file->file_number));
  current_y_ += 20;
  dg_PutSetPenTip(qvf::kPenTip, stream());
  DrawHLine(0, current_y_, kPictureWidth);
  Comment(qvf::kFileTitleEnd);
}

// Moves down first and then draws, and leaves the label font selected. Each level indents by 25,
// so level 3 starts at 100, where the table rows start.
void DluQvfFile::WriteLabel(std::string_view text, int32_t level, bool rule) {
  const int32_t x = 25 * level + 25;
  current_y_ += kLabelStep;
  DrawText(x, current_y_, kLabelFont, kAnchorStart, text);
  if (!rule) return;
  dg_PutSetPenTip(qvf::kPenTip, stream());
  const int32_t rule_start = x + TextWidth(text, kLabelFont) + 20;
  // A label that reaches the rule's end gets no rule (it would run back
  // over the label).
  if (rule_start < kRuleEnd) DrawHLine(rule_start, current_y_, kRuleEnd - rule_start);
}

// Passes this object along as the target, so that the well-site data is drawn through the Wsd
// methods at the end.
void DluQvfFile::WriteWSD(const platform::utl_FastHash* parameters, std::string_view title) {
  DrawWellSiteData(parameters, title, *this);
}

void DluQvfFile::WriteParameters(const platform::yx_List_t* parameters) {
  Comment(qvf::kParametersBegin);
  const int32_t count = platform::yx_LengthList(parameters);
  if (count > 0) {
    const int64_t y = current_y_;
    ColumnHeader(100, y + kHeadingDrop, kAnchorStart, listing_texts::kMnemonic);
    ColumnHeader(300, y + kHeadingDrop, kAnchorStart, listing_texts::kLongName);
    ColumnHeader(1100, y + kHeadingDrop, kAnchorStart, listing_texts::kValueUnits);
    dg_PutSetFont(kRowFont, stream());
    const int64_t top = y + kTableTop;
    // The name column visits each parameter once, so the record is marked as listed here. Without
    // the mark the job would list it again.
    Column<odl_Parameter_t>(parameters, top, 100, 280, [](odl_Parameter_t* parameter) {
      parameter->listed_flags |= kOdlListed;
      return std::optional<std::string>(
          name_with_copy(parameter->name, parameter->copy, parameter->copy > 0));
    });
    Column<odl_Parameter_t>(parameters, top, 300, 1080, [](const odl_Parameter_t* parameter) {
      return optional_text(parameter->long_name);
    });
    Column<odl_Parameter_t>(parameters, top, 1100, kRightMargin, [](const odl_Parameter_t* parameter) {
      std::string value = FormatValueText(parameter);
      // An empty value is turned into no text, so nothing is drawn in its row.
      return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
    });
    ResetClip();
    // Ends at the last row drawn: with y 100 and three rows, 132 + 87 = 219. The product is taken
    // in 64 bits.
    current_y_ = top + int64_t{kRowStep} * count;
  }
  Comment(qvf::kParametersEnd);
}

void DluQvfFile::WriteXNAMs(const platform::yx_List_t* xnams) {
  Comment(qvf::kXnamsBegin);
  const int32_t count = platform::yx_LengthList(xnams);
  if (count > 0) {
    const int64_t y = current_y_;
    const std::array<std::pair<int32_t, const char*>, 5> headings = {{
        {100, listing_texts::kXnamType},
        {300, listing_texts::kXnamMnemonic},
        {500, listing_texts::kOriginalName},
        {1200, listing_texts::kOrigin},
        {1400, listing_texts::kCopyNumber},
    }};
    for (const auto& [x, heading] : headings) ColumnHeader(x, y + kHeadingDrop, kAnchorStart, heading);
    dg_PutSetFont(kRowFont, stream());
    const int64_t top = y + kTableTop;
    Column<odl_Xnam_t>(xnams, top, 100, 280, [](const odl_Xnam_t* xnam) { return optional_text(xnam->type); });
    Column<odl_Xnam_t>(xnams, top, 300, 480,
                       [](const odl_Xnam_t* xnam) { return optional_text(xnam->mnemonic); });
    Column<odl_Xnam_t>(xnams, top, 500, 1180, [](const odl_Xnam_t* xnam) { return optional_text(xnam->name); });
    Column<odl_Xnam_t>(xnams, top, 1200, 1380, [](const odl_Xnam_t* xnam) {
      return std::optional<std::string>(ListingFormat(listing_texts::kInteger, xnam->origin));
    });
    Column<odl_Xnam_t>(xnams, top, 1400, kRightMargin, [](const odl_Xnam_t* xnam) {
      return std::optional<std::string>(ListingFormat(listing_texts::kInteger, xnam->copy));
    });
    ResetClip();
    current_y_ = top + int64_t{kRowStep} * count;
  }
  Comment(qvf::kXnamsEnd);
}

// An empty list leaves only the two markers. Both layouts mark their channels as listed.
void DluQvfFile::WriteChannels(const platform::yx_List_t* channels, int32_t mode) {
  Comment(qvf::kChannelsBegin);
  if (platform::yx_LengthList(channels) > 0) {
    if (mode == 2) {
      FullChannels(channels);
    } else {
      BriefChannels(channels);
    }
  }
  ResetClip();
  Comment(qvf::kChannelsEnd);
}

// Works in passes over the same list. The first collects the property lines and stores each
// channel's height in qvf_lines, and the later ones draw column by column using those heights. The
// list must not change in between, since lines is matched to it by position.
void DluQvfFile::FullChannels(const platform::yx_List_t* channels) {
  const int64_t y = current_y_;
  ColumnHeader(100, y + kHeadingDrop, kAnchorStart, listing_texts::kMnemonic);
  ColumnHeader(300, y + kHeadingDrop, kAnchorStart, listing_texts::kLongName);
  ColumnHeader(1050, y + kHeadingDrop, kAnchorStart, listing_texts::kUnits);
  ColumnHeader(1250, y + kHeadingDrop, kAnchorStart, listing_texts::kProperties);

  // The property lines of each channel, its dimension first; a row is as
  // many lines high as its channel has, at least one.
  std::vector<std::vector<std::string>> lines;
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
    std::vector<std::string>& own = lines.emplace_back();
    if (channel->element_count > 1) {
      if (const std::optional<std::string> dimension = FormatDimension(channel->dimension, false)) {
        own.push_back(listing_texts::kDimensionText + *dimension + qvf::kDimensionEnd);
      }
    }
    if (channel->properties != nullptr) {
      for (const yx_Datum* at = yx_First(channel->properties); at != channel->properties->end; ++at) {
        own.emplace_back(PropertyName(yx_DatumToAtom(*at)));
      }
    }
    // A channel with a dimension and two properties gets 3 lines, 87 units; one with neither still
    // gets a row for its name.
    channel->qvf_lines = std::max<int32_t>(1, static_cast<int32_t>(own.size()));
  }

  dg_PutSetFont(kRowFont, stream());
  const int64_t first_line = y + kTableTop + kRowStep;
  // Draws one text a channel at its row's first line.
  const auto first_lines = [&](int32_t x, int32_t right, auto text) {
    dg_PutSetHClip(x, right, stream());
    int64_t row_y = first_line;
    for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
      if (const std::optional<std::string> shown = text(channel)) DrawTextHere(x, row_y, *shown);
      row_y += int64_t{kRowStep} * channel->qvf_lines;
    }
  };
  first_lines(100, 290, [](odl_Channel_t* channel) {
    channel->listed_flags |= kOdlListed;
    return std::optional<std::string>(name_with_copy(channel->name, channel->copy, channel->copy > 0));
  });
  first_lines(300, 1040, [](const odl_Channel_t* channel) { return optional_text(channel->long_name); });
  first_lines(1050, 1240, [](const odl_Channel_t* channel) { return optional_text(channel->units); });
  ResetClip();

  // Walks the rows with the same start and heights as first_lines, so each property block begins
  // level with its channel's name.
  int64_t line_y = first_line;
  size_t row = 0;
  for (const odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
    for (size_t k = 0; k < lines[row].size(); ++k) DrawTextHere(1250, line_y + int64_t{kRowStep} * k, lines[row][k]);
    line_y += int64_t{kRowStep} * channel->qvf_lines;
    ++row;
  }
  // line_y has already passed the last row. With a first line at 161 and heights 3 and 1 it ends
  // at 277, and taking off one step gives 248, the last line used.
  current_y_ = line_y - kRowStep;
}

void DluQvfFile::BriefChannels(const platform::yx_List_t* channels) {
  dg_PutSetFont(kRowFont, stream());
  int64_t y = current_y_ + 34;
  int32_t x = 100;
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
    channel->listed_flags |= kOdlListed;
    const std::string text = name_with_copy(channel->name, channel->copy, channel->copy != 0);
    const int32_t width = TextWidth(text, kRowFont);
    // The width is checked before drawing, so a name moves to the next row as a whole. At x 1530 a
    // name 95 wide still fits, and one 96 wide wraps.
    if (x + width > kRightMargin) {
      y += kRowStep;
      x = 100;
    }
    DrawTextHere(x, y, text);
    // Short names still take 100 units, so the columns stay even.
    x += 10 + std::max(width, 100);
  }
  current_y_ = y;
}

// Without frames a single label takes the place of the table. The first heading starts at its x
// and the others end at theirs, matching the way FrameRow aligns the columns.
void DluQvfFile::WriteFrameSummary(const std::vector<FrameSummary>& frames) {
  Comment(qvf::kFrameSummaryBegin);
  if (frames.empty()) {
    WriteLabel(listing_texts::kNoFrameData, 3, false);
  } else {
    current_y_ += kHeadingDrop;
    constexpr std::array<int32_t, 7> kHeadingX = {50, 390, 560, 790, 975, 1275, kRightMargin};
    for (size_t k = 0; k < kHeadingX.size(); ++k) {
      ColumnHeader(kHeadingX[k], current_y_, k == 0 ? kAnchorStart : kAnchorEnd,
                   listing_texts::kFrameHeadings[k]);
    }
    // Selected once for all rows, so FrameRow must not select a font.
    dg_PutSetFont(kRowFont, stream());
    for (const FrameSummary& frame : frames) FrameRow(frame);
  }
  Comment(qvf::kFrameSummaryEnd);
}

// Draws one frame in one or two rows, 35 units deep with one and 64 with two. Without an index the
// range, spacing, direction and index channel are left out, but the channel count and the frame
// name are still shown.
void DluQvfFile::FrameRow(const FrameSummary& frame) {
  current_y_ += kRowStep;
  const int64_t y = current_y_;
  const auto range = [this](int64_t at, float start, float stop, const std::optional<std::string>& units) {
    DrawText(400, at, kKeepFont, kAnchorEnd, ListingFormat(listing_texts::kTwoDecimals, start));
    DrawText(570, at, kKeepFont, kAnchorEnd, ListingFormat(listing_texts::kTwoDecimals, stop));
    DrawTextHere(580, at, text_or_empty(units));
  };
  if (!frame.index_type) {
    DrawTextHere(50, y, qvf::kIndexAbsent);
  } else {
    DrawTextHere(50, y, *frame.index_type);
    // A converted range takes the place of the recorded one. The spacing below stays in the
    // recorded units either way.
    if (frame.converted_units) {
      range(y, frame.converted_start, frame.converted_stop, frame.converted_units);
    } else {
      range(y, frame.start, frame.stop, frame.index_units);
    }
    // The sign is ignored, so -6 is formatted like 6. Spacings below 1 use the other format, where
    // small steps need more digits.
    const bool whole = std::fabs(frame.spacing) >= 1.0F;
    const std::string spacing =
        frame.index_units && !frame.index_units->empty()
            ? ListingFormat(whole ? qvf::kSpacingUnitsOneDecimal : qvf::kSpacingUnitsFourDecimals,
                            frame.spacing, frame.index_units->c_str())
            : ListingFormat(whole ? qvf::kSpacingOneDecimal : qvf::kSpacingFourDecimals, frame.spacing);
    DrawText(790, y, kKeepFont, kAnchorEnd, spacing);
    DrawTextHere(800, y, frame.direction);
    DrawText(1265, y, kKeepFont, kAnchorEnd, frame.index_channel);
    if (frame.index_channel_copy > 0) {
      DrawText(1265, y, kKeepFont, kAnchorStart, ListingFormat(qvf::kCopy, frame.index_channel_copy));
    }
  }
  DrawText(965, y, kKeepFont, kAnchorEnd, ListingFormat(listing_texts::kInteger, frame.channel_count));
  // The name is cut to a fixed number of bytes, and a shorter one is kept whole. It ends at 1615,
  // where the copy number begins.
  DrawText(1615, y, kKeepFont, kAnchorEnd, std::string_view(frame.frame_name).substr(0, qvf::kFrameNameLength));
  if (frame.frame_copy > 0) {
    DrawText(1615, y, kKeepFont, kAnchorStart, ListingFormat(qvf::kCopy, frame.frame_copy));
  }
  if (frame.alternate_units) {
    current_y_ += kRowStep;
    range(current_y_, frame.alternate_start, frame.alternate_stop, frame.alternate_units);
  }
  if (frame.encrypted != 0) {
    // The note stands to the left on the alternate range's row when there is one, and only
    // otherwise opens a row of its own.
    if (!frame.alternate_units) current_y_ += kRowStep;
    DrawTextHere(70, current_y_, qvf::kEncrypted);
  }
  current_y_ += 6;
}

// Selects its own font and needs no title or label before it, so it can also be called outside a
// section.
void DluQvfFile::WriteLine(std::string_view text) {
  current_y_ += kRowStep;
  DrawText(50, current_y_, kRowFont, kAnchorStart, text);
}

void DluQvfFile::WriteSpacing(const odl_Frame_t* frame, int32_t count) {
  current_y_ += kRowStep;
  DrawText(87, current_y_, kFieldLabelFont, kAnchorStart, qvf::kSpacing);
  const int32_t label_width = TextWidth(qvf::kSpacing, kFieldLabelFont);
  const std::string spacing = FormatSpacing(frame);
  DrawText(97 + label_width, current_y_, kRowFont, kAnchorStart, spacing);
  int32_t x = 97 + label_width + TextWidth(spacing, kRowFont);
  // The channel count starts at 500 unless the spacing reaches that far. With a label 80 wide, a
  // spacing text of 100 ends at 277 and gives 500, while one of 400 ends at 577 and gives 587.
  x = x < 500 ? 500 : x + 10;
  DrawText(x, current_y_, kFieldLabelFont, kAnchorStart, qvf::kChannelCount);
  DrawText(x + 10 + TextWidth(qvf::kChannelCount, kFieldLabelFont), current_y_, kRowFont, kAnchorStart,
           ListingFormat(listing_texts::kInteger, count));
}

void DluQvfFile::EndSection() { DrawSectionBox(); }

// Renders down to the final depth, then leaves the context before deleting it. The result and the
// failure text are copied into members because the stream is released at the end, and the text has
// to be read before that.
void DluQvfFile::Close() {
  dg_PutRenderAbs(static_cast<double>(current_y_), stream());
  dg_PutSetContextToParent(stream());
  dg_PutDelContext(qvf::kContext, stream());
  written_ = dg_CloseQVFStream(stream());
  failure_text_ = dg_QVFStreamFailure(stream());
  stream_.reset();
}

// ---- The well-site data ----

void DluQvfFile::WsdLabel(std::string_view text, int32_t level, bool rule) {
  WriteLabel(text, level, rule);
}

// The row methods below draw in the current font, so this has to come after a label and before the
// rows that follow it.
void DluQvfFile::WsdBeginRows() { dg_PutSetFont(kRowFont, stream()); }

void DluQvfFile::WsdRow(const std::optional<std::string>& first, const std::string& value,
                        const std::optional<std::string>& mnemonic) {
  current_y_ += kRowStep;
  if (first) DrawTextHere(100, current_y_, *first);
  DrawTextHere(500, current_y_, value);
  if (mnemonic) DrawText(kRightMargin, current_y_, kKeepFont, kAnchorEnd, *mnemonic);
}

void DluQvfFile::WsdPairRow(const std::string& long_name, const std::string& value,
                            const std::string& second_long_name, const std::string& second_value,
                            const std::string& mnemonics) {
  current_y_ += kRowStep;
  DrawTextHere(100, current_y_, long_name);
  DrawTextHere(500, current_y_, value);
  // The second name starts at 800 or further right: a value 200 wide gives 800, and one 350 wide
  // gives 870. The widths are measured in the row font, which must therefore be the selected one.
  const int32_t second_x = 500 + std::max(TextWidth(value, kRowFont) + 20, 300);
  DrawTextHere(second_x, current_y_, second_long_name);
  DrawTextHere(second_x + 20 + TextWidth(second_long_name, kRowFont), current_y_, second_value);
  DrawText(kRightMargin, current_y_, kKeepFont, kAnchorEnd, mnemonics);
}

void DluQvfFile::WsdRemarkRow(const std::string& text, const std::string& mnemonic) {
  current_y_ += kRowStep;
  DrawTextHere(100, current_y_, text);
  DrawText(kRightMargin, current_y_, kKeepFont, kAnchorEnd, mnemonic);
}

// Selects a font of its own, so rows drawn after it need WsdBeginRows again.
void DluQvfFile::WsdAbsentLine(const std::string& text) {
  current_y_ += 44;
  DrawText(175, current_y_, kAbsentFont, kAnchorStart, text);
}

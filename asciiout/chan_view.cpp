/*
 * Backs a grid of channels in which a row carries a shared ChannelRow: a server channel object,
 * the record read from it, and flags for included, user-added and from the DLIS file. Cells are
 * painted from that record by the grid's fetch hook, and typed text passes Validate before Stored
 * writes it back and marks the document modified. Columns are addressed by kind, a number kept
 * with the column, so code turns a kind into its present column before touching a cell.
 * AddChannelRow either inserts a row or refreshes the rows a channel already has. GetChannelRows
 * hands out copies in new server objects, while hiding by tool, producer or inclusion changes just
 * what the grid shows.
 */
#include "asciiout/chan_view.h"

#include <algorithm>
#include <any>
#include <utility>

#include "asciicore/asciicore.h"
#include "asciiout/d2l_doc.h"
#include "asciiout/grid_rows.h"
#include "asciiout/selection_rules.h"
#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "converters/shell/text_format.h"
#include "platform/formsrt/text_rules.h"

namespace asciiout {

namespace {

using platform::ComPtr;
using platform::ui::CellKind;
using platform::ui::CellStyle;

struct ColumnSpec {
  const char* title;
  const char* tooltip;
  int width;  // thousandths of a character
};

// Indexed by column kind, with entry 0 for the row header, so the order must match the numbers of
// the kChan constants: SetUp takes tooltips and widths from here and FetchStyle the titles.
constexpr ColumnSpec kColumns[kChanColumnCount + 1] = {
    {"", "Click to toggle selection of entire table", 3000},
    {"Include", "Checked means include this channel in the ASCII output file and in saved ODF file", 4000},
    {"DLIS Name", "DLIS Channel Name. Spinner buttons set array index for array-valued channels", 10000},
    {"Unit",
     "Unit. Dropdown contains unit-family alternatives. Blue = user-entered, Black = DLIS units. Grey box = DLIS "
     "file has no units for this channel",
     8000},
    {"Format", "Floating point format: Total digits in field . number of digits to right of decimal place", 7000},
    {"Availability", "Availability attribute of this channel", 10000},
    {"Long Name", "The Long name is editable", 39000},
    {"Tool", "Associated tool if applicable", 8000},
    {"Display Name", "Name for channel in output file if different from DLIS name", 12000},
    {"Interpolation", "Interpolation method for values lying between actual DLIS-indexed values", 12000},
};
constexpr int kCharacterWidth = 8;
// The size given to an array channel whose name has an array form while its Size is -1. It allows
// the indexes 0 to 999, and ArrayCountText words this count as an unknown size.
constexpr int kUnknownSize = 1000;

std::string upper(const std::string& text) { return platform::formsrt::to_upper(text); }
std::string trim(const std::string& text) { return std::string(platform::formsrt::trim(text)); }

// True when neither unit field is filled; rows from the DLIS file then get their unit cell locked.
bool has_no_unit(const asciicore::tChannel& record) { return record.RequiredUnit.empty() && record.LISUnit.empty(); }

// Callers set both indexes to -1 first and read -1 afterwards as an index not given.
ArraySpec parse(const std::string& name, bool isArray, int& first, int& second) {
  return ParseArraySpec(name, isArray, first, second);
}

// The finished text is stored with a row's limits, so that ValidateArrayName can return it as it
// stands.
std::string limits_message(const std::string& base, int maximum, const char* forms) {
  return texts::kArrayIndexFor + base + texts::kArrayIndexBounds + std::to_string(maximum) + forms;
}

// Writes `record` into the channel object and reads it back into `back`.
platform::HRESULT set_and_get(asciicore::IasciioutChannel& channel, const asciicore::tChannel& record,
                              asciicore::tChannel& back) {
  platform::HRESULT hr = platform::S_OK;
  // Two results come back: that of the call itself and the one the server writes into hr. Both
  // must be good before the record is read back.
  const platform::HRESULT call = channel.SetChannel(&record, &hr);
  if (platform::failed(call)) return call;
  if (platform::failed(hr)) return hr;
  // Emptied before the read, so that no field of an earlier record survives in it. When SetChannel
  // fails, back keeps what it held.
  back = asciicore::tChannel();
  return channel.GetChannel(&back);
}

// A new channel object holding `record`, and the record as it reads back.
platform::HRESULT copy_into_new_channel(const ServerObjectMaker& objects, const asciicore::tChannel& record,
                                        ComPtr<asciicore::IasciioutChannel>& channel, asciicore::tChannel& back) {
  const platform::HRESULT made = MakeServerObject(objects, asciicore::CLSID_Channel, channel);
  if (platform::failed(made)) return made;
  return set_and_get(*channel.get(), record, back);
}

}  // namespace

// The second number is the highest index: a count of 60 is shown with 59, as elements are counted
// from 0.
std::string ArrayCountText(const ArrayRowsChoice& choice) {
  if (choice.count == kUnknownSize) return converters::format_text(texts::kArrayUnknownSize, choice.name.c_str());
  return converters::format_text(texts::kArrayElementCount, choice.name.c_str(), choice.count, choice.count - 1);
}

// The choices, as AddArrayRows carries them out: 1 is one element, 2 one row naming a range, 3 a
// row for each element of a range, 4 one row for the whole array. Typing in the single field
// selects 1; typing in a range field turns 1 or 4 into 2 and keeps 2 or 3.
int ArrayChoiceAfterTyping(int choice, bool singleField) {
  if (singleField) return 1;
  return choice == 1 || choice == 4 ? 2 : choice;
}

// Returns an empty text when the indexes are within 0 and count - 1. Choice 4 uses no index, so
// its list stays empty and it passes.
std::string CheckArrayRowsChoice(const ArrayRowsChoice& choice) {
  std::vector<int> indexes;
  if (choice.choice == 1) indexes = {choice.single};
  if (choice.choice == 2 || choice.choice == 3) indexes = {choice.first, choice.last};
  for (int index : indexes) {
    if (index < 0 || index > choice.count - 1) {
      return converters::format_text(texts::kArrayIndexRange, 0, choice.count - 1);
    }
  }
  return {};
}

// The inner division comes first and is a whole-number one: at 8 pixels a character it gives 125,
// so a width of 3000 becomes 24 pixels and 39000 becomes 312. characterWidth must lie between 1
// and 1000, or the divisor is zero or the division undefined.
int ColumnPixels(int thousandths, int characterWidth) { return thousandths / (1000 / characterWidth); }

CChanView::CChanView(CD2lDoc& doc, SelectionPane& pane) : doc_(doc), pane_(pane) { SetUp(); }

// Undo is off and redraw held until the end, so building the grid leaves no undo steps and paints
// once. The hooks capture this, so the view must stay at its address while the grid can call them.
void CChanView::SetUp() {
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  grid_.set_column_count(kChanColumnCount);
  CellStyle header;
  header.interior = kHeaderBlue;
  grid_.update_column_header_base(header);
  grid_.update_row_header_base(header);
  for (int kind = 0; kind <= kChanColumnCount; ++kind) {
    CellStyle base;
    switch (kind) {
      case kChanInclude:
        base.kind = CellKind::check_box;
        base.alignment = platform::ui::Alignment::centre;
        break;
      case kChanUnit:
        base.kind = CellKind::combo;
        break;
      case kChanAvailability:
      case kChanTool:
        base.kind = CellKind::edit;
        base.read_only = true;
        base.interior = kGrey;
        break;
      case kChanInterpolation:
        base.kind = CellKind::combo;
        base.choices = texts::kInterpolationChoices;
        break;
      // No cell kind is set here: FetchStyle makes the cell a spin edit in rows that have array
      // limits, so the choice is made row by row.
      case kChanDlisName:
        break;
      default:
        base.kind = CellKind::edit;
        break;
    }
    if (kind > 0) grid_.update_column_base(kind, base);
    // The kind is stored with the column, where it starts equal to the position. KindOf and
    // ColumnOfKind go by this number, not by the position.
    grid_.set_column_item(kind, kind);
    grid_.set_column_width(kind, ColumnPixels(kColumns[kind].width, kCharacterWidth));
    CellStyle title;
    title.kind = CellKind::static_text;
    title.tooltip = kColumns[kind].tooltip;
    grid_.set_cell_style(0, kind, title);
  }
  platform::ui::GridHooks& hooks = grid_.hooks();
  hooks.fetch_style = [this](int row, int column, CellStyle& style) { FetchStyle(row, column, style); };
  hooks.stored = [this](int row, int column, const std::string& value) { Stored(row, column, value); };
  hooks.spin = [this](int, int, bool up) { SpinArrayIndex(up); };
  hooks.validate = [this](int row, int column, std::string& text, std::string& warning) {
    return Validate(row, column, text, warning);
  };
  hooks.may_fill = [this](const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
    return MayFill(source, target);
  };
  // After a sort the rows stand in other places, so the hidden marks no longer fit them.
  // Everything is shown first because ApplyRowFilter skips rows without a record and would leave
  // an old mark on them.
  hooks.sorted = [this] {
    const bool undo = grid_.undo_enabled();
    grid_.set_undo_enabled(false);
    grid_.hold_redraw();
    if (grid_.row_count() > 0) grid_.set_rows_hidden(1, grid_.row_count(), false);
    ApplyRowFilter();
    grid_.release_redraw();
    grid_.set_undo_enabled(undo);
  };
  hooks.selection_changed = [this] { HighlightSelectedRowHeaders(grid_, highlighted_); };
  grid_.release_redraw();
  grid_.set_undo_enabled(true);
}

int CChanView::KindOf(int column) const { return ColumnNumber(grid_, column); }

int CChanView::ColumnOfKind(int kind) const { return FindColumnNumbered(grid_, kind, kChanColumnCount + 1); }

ChannelRow* CChanView::GetRowRecord(int row) const { return RowRecord<ChannelRow>(grid_, row); }

void CChanView::SetRowRecord(int row, std::shared_ptr<ChannelRow> record) {
  SetRowRecordItem(grid_, row, std::move(record));
}

void CChanView::Modified() { doc_.SetModifiedFlag(true); }

// Refuses the row header column 0 and whatever lies outside the grid, so a kind that has no column
// at present can be looked up and then ignored.
bool CChanView::HasColumn(int column) const { return column >= 1 && column <= grid_.column_count(); }

void CChanView::LockCell(int row, int column, bool locked) {
  if (HasColumn(column)) SetCellLocked(grid_, row, column, locked);
}

// Returns 0 so that AddChannelRow can pass it straight on as its "no new row" result.
int CChanView::ServerFailed(platform::HRESULT hr) {
  doc_.Window().Boxes().warn(converters::format_text(texts::kServerFailed, static_cast<unsigned>(hr)));
  return 0;
}

// Called for a cell's look and value; the record is the source, so a change to the record shows at
// the next fetch without a write to the cell. Row 0 holds the titles, and a row without a record
// keeps its base style.
void CChanView::FetchStyle(int row, int column, CellStyle& style) const {
  if (row == 0) {
    const int kind = KindOf(column);
    if (column >= 0 && kind <= kChanColumnCount) style.value = kColumns[kind].title;
    return;
  }
  if (column < 1) return;
  const ChannelRow* record = GetRowRecord(row);
  if (!record) return;
  const asciicore::tChannel& c = record->record;
  switch (KindOf(column)) {
    case kChanInclude:
      style.value = record->include ? "1" : "0";
      break;
    case kChanDlisName:
      style.value = c.OtherName[0];
      // Grey marks a channel of the file that is no array, whose name cell is locked as well.
      if (record->fromDlis && c.Size == -1) style.interior = kGrey;
      // An array row's name steps through the elements with its buttons.
      if (record->limits) style.kind = platform::ui::CellKind::spin_edit;
      break;
    case kChanUnit:
      StyleUnitCell(style, c.RequiredUnit, c.LISUnit, grid_, row, column, doc_.Units());
      break;
    case kChanFormat:
      style.value = IndexFormatToDigits(c.Precision);
      break;
    case kChanAvailability:
      style.value = c.Attributes;
      break;
    case kChanLongName:
      style.value = c.Description;
      break;
    case kChanTool:
      style.value = c.Tool;
      break;
    case kChanDisplayName:
      if (!c.Name.empty()) style.value = c.Name;
      break;
    case kChanInterpolation:
      // A method other than these three leaves the cell's value as it came in.
      if (c.AveMethod == asciicore::eStraightLine) style.value = texts::kStraightLine;
      if (c.AveMethod == asciicore::eAverage) style.value = texts::kAverage;
      if (c.AveMethod == asciicore::eClosest) style.value = texts::kClosest;
      break;
    default:
      break;
  }
}

// The counterpart of FetchStyle: puts an accepted value into the record. The document is marked
// modified just when a field really changes, so storing the same text again has no effect.
void CChanView::Stored(int row, int column, const std::string& value) {
  // Rows hidden by the filter are left alone, so a value stored over a stretch of rows does not
  // alter ones the user cannot see.
  if (row < 1 || column < 1 || grid_.is_row_hidden(row)) return;
  ChannelRow* record = GetRowRecord(row);
  if (!record) return;
  asciicore::tChannel& c = record->record;
  bool changed = false;
  const auto take = [&changed](std::string& field, const std::string& text) {
    if (field == text) return;
    field = text;
    changed = true;
  };
  switch (KindOf(column)) {
    case kChanInclude: {
      const int include = value == "1" ? 1 : 0;
      changed = include != record->include;
      record->include = include;
      break;
    }
    case kChanDlisName: {
      // An emptied name is dropped and the record keeps its old one.
      if (value.empty()) break;
      take(c.OtherName[0], trim(upper(value)));
      // For a row the user added, the typed name decides whether it is an array: an element or
      // whole-array form turns a Size of -1 into 1000, and a plain name turns 1000 back into -1.
      // Another size is left as it is.
      if (record->userAdded) {
        int first = -1;
        int second = -1;
        const ArraySpec spec = parse(c.OtherName[0], false, first, second);
        if ((spec == ArraySpec::elements || spec == ArraySpec::all) && c.Size == -1) c.Size = kUnknownSize;
        if (spec == ArraySpec::plain && c.Size == kUnknownSize) c.Size = -1;
      }
      break;
    }
    case kChanUnit:
      take(c.RequiredUnit, upper(value));
      break;
    case kChanFormat:
      take(c.Precision, DigitsToIndexFormat(value));
      break;
    case kChanAvailability:
      take(c.Attributes, value);
      break;
    case kChanLongName:
      take(c.Description, value);
      break;
    case kChanDisplayName:
      take(c.Name, trim(value));
      break;
    case kChanInterpolation: {
      // Starts from the present method, so text holding none of the three words changes nothing.
      asciicore::AverageMethod method = c.AveMethod;
      if (value.find("Straight") != std::string::npos) {
        method = asciicore::eStraightLine;
      } else if (value.find("Average") != std::string::npos) {
        method = asciicore::eAverage;
      } else if (value.find("Closest") != std::string::npos) {
        method = asciicore::eClosest;
      }
      changed = method != c.AveMethod;
      c.AveMethod = method;
      break;
    }
    default:
      break;
  }
  if (changed) Modified();
}

// An empty warning means the text is accepted. Empty text passes at once; Stored then ignores it
// for a DLIS name and clears the field for a unit or a display name.
bool CChanView::Validate(int row, int column, std::string& text, std::string& warning) const {
  if (text.empty()) return true;
  switch (KindOf(column)) {
    case kChanDlisName: {
      // Checked in a copy, so that nothing the check does to the name reaches the typed text; the
      // array check then gets that same copy.
      std::string name = text;
      warning = CheckTypedName(name);
      if (warning.empty()) {
        const ChannelRow* record = GetRowRecord(row);
        if (record && record->limits) warning = ValidateArrayName(*record, name);
      }
      break;
    }
    case kChanDisplayName: {
      std::string name = text;
      warning = CheckTypedName(name);
      break;
    }
    case kChanUnit:
      warning = CheckTypedUnit(text, doc_.Units());
      break;
    case kChanFormat:
      warning = CheckTypedFormat(text);
      break;
    default:
      break;
  }
  return warning.empty();
}

// The row must have limits, as they are read without a test; Validate calls this just for such
// rows. An empty result means the name is accepted.
std::string CChanView::ValidateArrayName(const ChannelRow& row, const std::string& text) const {
  const asciicore::tChannel& c = row.record;
  int first = -1;
  int second = -1;
  switch (parse(text, c.Size != -1 && !row.userAdded, first, second)) {
    case ArraySpec::invalid:
      return texts::kArrayNameForms;
    case ArraySpec::plain:
    case ArraySpec::all:
      return {};
    case ArraySpec::elements:
      break;
  }
  const ArrayNameLimits& limits = *row.limits;
  for (int index : {first, second}) {
    // An index of -1 was not typed and is skipped. With a size of 60 the limits are 0 and 59, so
    // element 60 gets the row's message.
    if (index != -1 && (index < limits.minimum || index > limits.maximum)) return limits.message;
  }
  // In an element form, a row that came from a server channel may change its indexes but not the
  // name before the bracket. The typed side is put in capitals first, as Stored does with names.
  if (!row.userAdded && upper(StripArraySpec(trim(text))) != StripArraySpec(c.OtherName[0])) {
    return texts::kArrayNameFixed;
  }
  return {};
}

// Decides whether a drag may go on to its present end. The status text is cleared first, so the
// reason for an earlier refusal does not linger.
bool CChanView::MayFill(const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
  const int kind = KindOf(source.left);
  if (kind == kChanAvailability || kind == kChanTool) return false;
  doc_.Window().SetStatusText("");
  // A fill runs down or up the rows, not across columns of other kinds.
  if (target.column_count() > source.column_count()) return false;
  const int row = DraggedEndRow(source, target);
  // The drag ended inside the source range, so no further cell would be filled.
  if (source.contains({row, source.left})) return true;
  if (grid_.is_read_only(row, source.left)) return false;
  if (kind == kChanDlisName) {
    int first = -1;
    int second = -1;
    // Leans on the order of ArraySpec's values: a row whose name parses as elements, or as a value
    // after it, stops the fill, since its indexes belong to that row.
    return parse(grid_.value(row, source.left), true, first, second) < ArraySpec::elements;
  }
  if (kind == kChanUnit) {
    std::string refusal;
    if (!UnitFillAllowed(grid_.value(row, source.left), grid_.value(OtherEndRow(source, target), source.left),
                         doc_.Units(), refusal)) {
      doc_.Window().SetStatusText(refusal);
      return false;
    }
  }
  return true;
}

// Returns 0 when nothing matches, which is free for this since row 0 holds the titles. Passing the
// last hit plus 1 as first continues the search, as AddChannelRow does.
int CChanView::FindChannelRow(const asciicore::tChannel& record, int first, bool byBaseName) const {
  const std::string& name = record.OtherName[0];
  if (name.empty()) return 0;
  const int column = ColumnOfKind(kChanDlisName);
  for (int row = std::max(first, 1); row <= grid_.row_count(); ++row) {
    const ChannelRow* candidate = GetRowRecord(row);
    if (!candidate) continue;
    const std::string shown = HasColumn(column) ? grid_.value(row, column) : candidate->record.OtherName[0];
    const bool named = shown == name || (byBaseName && StripArraySpec(shown) == StripArraySpec(name));
    const std::string& tool = candidate->record.Tool;
    // A blank tool on either side matches whatever tool the other names; two tools that are both
    // given must be equal.
    if (named && (tool.empty() || record.Tool.empty() || tool == record.Tool)) return row;
  }
  return 0;
}

// With rows 2 to 4 selected the new row is 5; without a selection it goes to the end. The result
// is kept within 1 and one past the last row.
int CChanView::InsertRowAfterSelection() {
  int at = grid_.row_count() + 1;
  const std::vector<platform::ui::RowRange> selected = grid_.selected_rows();
  if (!selected.empty()) at = std::min(selected.back().last + 1, grid_.row_count() + 1);
  at = std::max(at, 1);
  grid_.insert_rows(at, 1);
  return at;
}

// Brings a row up to date with a scanned channel. An included row carries the user's settings and
// takes over little; a row not included takes the scanned record, keeping its format and its array
// indexes.
void CChanView::RefreshRow(int row, const asciicore::tChannel& scanned) {
  ChannelRow* record = GetRowRecord(row);
  if (!record) return;
  asciicore::tChannel& c = record->record;
  if (record->include) {
    // The unit is filled in just when the row has none, so a unit the user chose outlives the
    // scan.
    if (c.RequiredUnit.empty()) {
      if (!scanned.RequiredUnit.empty()) {
        c.RequiredUnit = scanned.RequiredUnit;
      } else {
        c.LISUnit = scanned.LISUnit;
      }
    }
    // The availability is the file's, not the user's: the row shows it.
    if (!scanned.Attributes.empty()) c.Attributes = scanned.Attributes;
    return;
  }
  asciicore::tChannel working = scanned;
  const int nameColumn = ColumnOfKind(kChanDlisName);
  if (working.Size < 0) {
    LockCell(row, nameColumn, true);
  } else {
    int first = -1;
    int second = -1;
    const ArraySpec spec = parse(c.OtherName[0], true, first, second);
    const std::string base = StripArraySpec(c.OtherName[0]);
    if (spec == ArraySpec::elements) {
      // The row's indexes are cut to the scanned size: with 60 elements, [70 - 80] becomes [59 -
      // 59]. The limits below are replaced to match, keeping their minimum.
      first = std::min(first, working.Size - 1);
      if (second != -1) second = std::min(second, working.Size - 1);
      working.OtherName[0] = base + "[" + std::to_string(first) +
                             (second != -1 ? " - " + std::to_string(second) : std::string()) + "]";
      const int minimum = record->limits ? record->limits->minimum : 0;
      record->limits = std::make_shared<ArrayNameLimits>(ArrayNameLimits{
          minimum, working.Size - 1, limits_message(base, working.Size - 1, texts::kArrayIndexFormsOnRefresh)});
    } else if (spec == ArraySpec::all) {
      working.OtherName[0] = c.OtherName[0];
    }
  }
  if (!c.Precision.empty()) working.Precision = c.Precision;
  asciicore::tChannel refreshed;
  // Goes through the row's server object, so that object and record hold the same data. The result
  // lands in a separate record first, so a failure leaves the row's record as it was.
  const platform::HRESULT copied = set_and_get(*record->channel.get(), working, refreshed);
  if (platform::failed(copied)) {
    ServerFailed(copied);
    return;
  }
  c = refreshed;
  record->fromDlis = 1;
  if (has_no_unit(c)) LockCell(row, ColumnOfKind(kChanUnit), true);
}

// Returns the number of the row inserted, or 0 when existing rows were refreshed or the server
// failed. A null channel asks for an empty row of the user's own, for which an object is made
// here.
int CChanView::AddChannelRow(ComPtr<asciicore::IasciioutChannel> channel, int find, int update, int byBaseName,
                             int include, int fromDlis) {
  int userAdded = 0;
  if (!channel) {
    const platform::HRESULT made = MakeServerObject(doc_.Objects(), asciicore::CLSID_Channel, channel);
    if (platform::failed(made)) return ServerFailed(made);
    userAdded = 1;
  }
  asciicore::tChannel working;
  const platform::HRESULT read = channel->GetChannel(&working);
  if (platform::failed(read)) return ServerFailed(read);
  if (working.Precision.empty()) working.Precision = texts::kDefaultFormat;
  int first = -1;
  int second = -1;
  const ArraySpec spec = parse(working.OtherName[0], working.Size >= 0, first, second);
  const bool arrayForm = spec == ArraySpec::elements || spec == ArraySpec::all;
  // An array name without a size, such as X[3] with Size -1, gets 1000 and so limits of 0 to 999.
  if (working.Size == -1 && arrayForm) working.Size = kUnknownSize;

  const ProgramEdit edit(grid_);
  if (find || update) {
    // With update set, a match is refreshed in place and no row is inserted. byBaseName affects
    // this first search; the loop after it goes by base name regardless.
    int row = FindChannelRow(working, 1, byBaseName != 0);
    if (update && row != 0) {
      grid_.hold_redraw();
      RefreshRow(row, working);
      // Every row of the same base name takes the scanned channel too.
      for (row = FindChannelRow(working, 1, true); row != 0; row = FindChannelRow(working, row + 1, true)) {
        RefreshRow(row, working);
      }
      grid_.release_redraw();
      return 0;
    }
  }

  auto made = std::make_shared<ChannelRow>();
  made->channel = channel;
  // Done before the grid is touched, so a server failure leaves no half-made row behind.
  const platform::HRESULT copied = set_and_get(*channel.get(), working, made->record);
  if (platform::failed(copied)) return ServerFailed(copied);
  grid_.hold_redraw();
  const int row = InsertRowAfterSelection();
  if (made->record.Precision.empty()) made->record.Precision = texts::kDefaultFormat;
  made->include = include;
  made->fromDlis = fromDlis;
  made->userAdded = userAdded;
  const int nameColumn = ColumnOfKind(kChanDlisName);
  if (!arrayForm) {
    // The name of a plain channel from the file is fixed, while that of other plain rows stays
    // open to typing. Array names stay open in both cases, since their indexes can be changed.
    LockCell(row, nameColumn, fromDlis != 0);
  } else {
    const int maximum = working.Size >= 0 ? working.Size - 1 : 999;
    std::string base = StripArraySpec(trim(working.OtherName[0]));
    if (base.empty()) base = texts::kArrayChannelWord;
    made->limits = std::make_shared<ArrayNameLimits>(
        ArrayNameLimits{0, maximum, limits_message(base, maximum, texts::kArrayIndexFormsOnInsert)});
    LockCell(row, nameColumn, false);
  }
  if (has_no_unit(made->record) && fromDlis) LockCell(row, ColumnOfKind(kChanUnit), true);
  // The record is moved into the grid, so made is empty from here on and must not be read below.
  SetRowRecord(row, std::move(made));
  Modified();
  grid_.release_redraw();
  return row;
}

// An open cell edit is committed first so that its value is in the copies; if the grid refuses it,
// the result is empty, just as for no rows. Callers get separate server objects, so changing them
// leaves the grid's rows alone.
std::vector<ChannelRowCopy> CChanView::GetChannelRows(int includedOnly) {
  std::vector<ChannelRowCopy> rows;
  if (!grid_.commit_edit()) return rows;
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ChannelRow* record = GetRowRecord(row);
    if (!record || (includedOnly && !record->include)) continue;
    ChannelRowCopy copy;
    const platform::HRESULT hr = copy_into_new_channel(doc_.Objects(), record->record, copy.channel, copy.record);
    if (platform::failed(hr)) {
      ServerFailed(hr);
      // A failure gives back nothing, not the rows copied so far, so a partial list cannot be
      // taken for the whole.
      return {};
    }
    copy.include = record->include;
    copy.userAdded = record->userAdded;
    copy.fromDlis = record->fromDlis;
    rows.push_back(std::move(copy));
  }
  return rows;
}

// With no included row it returns 0 and leaves the caller's list as it was; otherwise the list is
// replaced. The count is that of the list, so an object that does not yield its base interface is
// not counted.
int16_t CChanView::GetIncludedChannels(platform::UnknownList& channels) {
  const std::vector<ChannelRowCopy> rows = GetChannelRows(1);
  if (rows.empty()) return 0;
  channels.clear();
  for (const ChannelRowCopy& row : rows) {
    ComPtr<platform::IUnknown> object;
    if (!platform::failed(row.channel.query(object))) channels.push_back(object);
  }
  return static_cast<int16_t>(channels.size());
}

void CChanView::LockIncludedRows(int lock) {
  doc_.Window().SetWaitCursor(true);
  const ProgramEdit edit(grid_);
  grid_.hold_redraw();
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ChannelRow* record = GetRowRecord(row);
    if (!record || !record->include) continue;
    for (int kind : {kChanUnit, kChanFormat, kChanInclude, kChanLongName, kChanDisplayName, kChanInterpolation}) {
      LockCell(row, ColumnOfKind(kind), lock != 0);
    }
    // The name cell is touched for array rows alone: AddChannelRow locked the plain names of the
    // file, and unlocking here must not open them.
    if (record->record.Size >= 0) LockCell(row, ColumnOfKind(kChanDlisName), lock != 0);
  }
  grid_.release_redraw();
  doc_.Window().SetWaitCursor(false);
}

// A row is hidden when at least one filter excludes it; an empty tool means no tool filter. Stored
// does not call this, so a row excluded by the user while included rows alone are shown stays
// visible until the filter next runs. Undo is off so that hiding does not become a step to undo.
void CChanView::ApplyRowFilter() {
  const bool undo = grid_.undo_enabled();
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  const std::string tool = pane_.GetToolFilter();
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ChannelRow* record = GetRowRecord(row);
    if (!record) continue;
    const std::string& availability = record->record.Attributes;
    bool hidden = includedOnly_ && !record->include;
    if (!showProducer_ && (availability == texts::kProducer || availability == texts::kInternal)) hidden = true;
    if (!tool.empty() && tool != record->record.Tool) hidden = true;
    grid_.set_rows_hidden(row, row, hidden);
  }
  grid_.release_redraw();
  grid_.set_undo_enabled(undo);
}

void CChanView::ToggleIncludedOnly() {
  includedOnly_ = includedOnly_ ? 0 : 1;
  pane_.SetIncludedOnly(includedOnly_);
  ApplyRowFilter();
}

// Drops the included-only filter, so that newly scanned rows, which may not be included, can be
// seen.
void CChanView::RefreshAfterScan() {
  includedOnly_ = 0;
  pane_.SetIncludedOnly(0);
  ApplyRowFilter();
}

// Stored reads "1" as included and other text as not included. Selected rows that the filter hides
// are skipped.
void CChanView::SetIncludeOfSelected(const std::string& value) {
  const bool undo = grid_.undo_enabled();
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  const int column = ColumnOfKind(kChanInclude);
  for (int row : SelectedRowsDownward(grid_)) {
    if (HasColumn(column) && !grid_.is_row_hidden(row)) grid_.set_value(row, column, value);
  }
  grid_.release_redraw();
  grid_.set_undo_enabled(undo);
}

void CChanView::RemoveSelectedRows() {
  RemoveShownSelectedRows(grid_, [this](int row) { SetRowRecord(row, nullptr); });
}

void CChanView::RemoveAllRows() {
  grid_.clear_selection();
  if (grid_.row_count() > 0) grid_.remove_rows(1, grid_.row_count());
  // The undo steps refer to rows that are gone, so they go too.
  grid_.clear_undo();
  includedOnly_ = 0;
}

void CChanView::PreparePrint() {
  // Must come first: the tool filter read for the header may still be in an open edit.
  pane_.CommitEdit();
  SetSelectionPrintHeader(grid_, texts::kChannelsHeader, pane_.GetToolFilter());
}

bool CChanView::CanAddArrayRows() const {
  if (!grid_.has_single_selected_row()) return false;
  const ChannelRow* record = GetRowRecord(grid_.selected_rows().front().first);
  // A size of 0 or more marks an array; this takes in arrays of unknown size, which carry 1000.
  return record && record->record.Size >= 0;
}

void CChanView::AddArrayRows() {
  const std::vector<platform::ui::RowRange> selected = grid_.selected_rows();
  if (selected.empty()) return;
  const ChannelRow* source = GetRowRecord(selected.front().first);
  if (!source) return;
  // Copied because AddChannelRow below may refresh the very row this came from and rewrite its
  // record in the middle of the loop.
  const asciicore::tChannel original = source->record;
  const int include = source->include;
  const int fromDlis = source->fromDlis;
  int first = -1;
  int second = -1;
  const ArraySpec spec = parse(original.OtherName[0], true, first, second);
  WindowServices& window = doc_.Window();
  if (spec < ArraySpec::elements) {
    window.Boxes().warn(texts::kNotArrayChannel);
    return;
  }
  ArrayRowsChoice choice;
  choice.name = StripArraySpec(trim(original.OtherName[0]));
  choice.count = original.Size;
  const int last = original.Size - 1;
  // Proposes the element after those the row names, held to the last one: of 60 elements, [3]
  // proposes 4, [3 - 7] proposes 8 and [59] stays at 59.
  const int start = std::min(second != -1 ? second + 1 : first + 1, last);
  choice.single = start;
  choice.first = start;
  choice.last = last;
  choice.choice = 4;
  if (!arrayDialog_ || !arrayDialog_(choice)) return;

  int from = 0;
  int to = 0;
  if (choice.choice == 1) from = to = choice.single;
  // These choices make one row, so the loop runs once; the index matters to choice 2 as the start
  // of its range and is not used by choice 4.
  if (choice.choice == 2 || choice.choice == 4) from = to = choice.first;
  if (choice.choice == 3) {
    from = choice.first;
    to = choice.last;
  }
  // A range whose start lies above its end counts as 0, and the loop below then makes no pass.
  const int count = choice.choice == 3 ? std::max(to - from + 1, 0) : 1;
  // The bar steps once every twentieth element.
  constexpr int kArrayProgressStep = 20;
  window.BeginProgress(0, count, kArrayProgressStep);
  if (count > 1) {
    window.SetStatusText(converters::format_text(texts::kAddingArrayRows, count, choice.name.c_str(), from, to));
  }
  grid_.hold_redraw();
  for (int index = from; index <= to; ++index) {
    ComPtr<asciicore::IasciioutChannel> channel;
    asciicore::tChannel record;
    // A new server object for each pass, since the row added keeps the object; sharing one would
    // tie the rows together.
    const platform::HRESULT copied = copy_into_new_channel(doc_.Objects(), original, channel, record);
    if (platform::failed(copied)) {
      ServerFailed(copied);
      // Leaves the loop instead of returning, because the progress bar must still be ended and
      // redraw released. Rows added before the failure stay.
      break;
    }
    const std::string base = StripArraySpec(record.OtherName[0]);
    if (choice.choice == 4) {
      record.OtherName[0] = base + "[all]";
    } else if (choice.choice == 2) {
      record.OtherName[0] = base + "[" + std::to_string(index) + " - " + std::to_string(choice.last) + "]";
    } else {
      record.OtherName[0] = base + "[" + std::to_string(index) + "]";
    }
    platform::HRESULT hr = platform::S_OK;
    const platform::HRESULT call = channel->SetChannel(&record, &hr);
    if (platform::failed(call) || platform::failed(hr)) {
      ServerFailed(platform::failed(call) ? call : hr);
      break;
    }
    const int row = AddChannelRow(channel, 1, 1, 0, include, fromDlis);
    // The new row becomes selected, so that InsertRowAfterSelection puts the next element below it
    // and the elements stay in order. A result of 0 means no row was inserted.
    if (row != 0) grid_.select_rows(row, row, false);
    // Tests the index, not the number of passes: from 5 to 45 the bar steps at 20 and 40.
    if (index % kArrayProgressStep == 0) window.StepProgress();
  }
  window.EndProgress();
  grid_.release_redraw();
  if (count > 1) {
    window.SetStatusText(converters::format_text(texts::kFinishedArrayRows, count, choice.name.c_str(), from, to));
  }
}

// Works on the text being edited, opening an edit if there is none; the record changes when that
// edit is stored.
void CChanView::SpinArrayIndex(bool up) {
  if (!grid_.editing() && !grid_.begin_edit()) return;
  const platform::ui::CellPos cell = *grid_.current();
  const ChannelRow* record = GetRowRecord(cell.row);
  if (!record || !record->limits || grid_.is_read_only(cell.row, cell.column)) return;
  const std::string text = grid_.edit_text();
  int first = -1;
  int second = -1;
  // A name with one index can be stepped; a range, a whole array or a plain name is left as typed.
  if (parse(text, record->record.Size >= 0, first, second) != ArraySpec::elements || second != -1) return;
  // The index stops at either limit and does not wrap round: with limits 0 and 59, up from 59
  // stays at 59.
  if (up && first < record->limits->maximum) ++first;
  if (!up && first > record->limits->minimum) --first;
  grid_.set_edit_text(StripArraySpec(trim(text)) + "[" + std::to_string(first) + "]");
}

}  // namespace asciiout

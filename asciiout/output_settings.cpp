/*
 * Holds the values of the output settings strip and applies both the user's edits and the
 * document's calls to them. An edit is kept as pending text by OnTextChanged; CommitEdit, run
 * directly or from a posted message, passes it through StoreCell, which validates, to Store. Calls
 * such as SetStepRate and SetStyle skip the validation. The step is kept once per unit family, so
 * units_ decides which step is read or written. Posted messages wait for DeliverPosted, which also
 * tells the file table about new styles and units.
 */
#include "asciiout/output_settings.h"

#include <algorithm>
#include <cstdlib>

#include "asciicore/unit_table.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/d2l_doc.h"
#include "asciiout/las_view.h"
#include "asciiout/window_texts.h"
#include "converters/shell/text_format.h"

namespace asciiout {

using converters::format_text;

namespace {

constexpr char kTimeKey[] = "S";
constexpr char kFeetKey[] = "F";
constexpr char kMetersKey[] = "M";

// GetFormatCode reads these names back by their words and version numbers, so a changed or added
// name must be matched there too.
constexpr const char* kStyleNames[] = {"LAS v3.0 Canadian", "LAS v3.0", "LAS v2.0 Canadian", "LAS v2.0", "LAS v1.2 Canadian",
                                       "LAS v1.2", "Tab-delimited", "Comma-delimited", "Space-delimited"};

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Left-trimmed and lower-cased (ASCII letters only).
std::string folded(const std::string& text) {
  // Text of blanks only gives npos, which min turns into the size, so substr returns an empty
  // string instead of throwing.
  std::string out = text.substr(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool zoned_text(const std::string& text) {
  const std::string f = folded(text);
  return !f.empty() && f.front() == 'z';
}

bool wrapping_style(const std::string& code) {
  return contains(code, texts::kStyleLas12) || contains(code, texts::kStyleLas20);
}

// The three digits of an index format given as "F12.4" or as "124".
std::string format_digits(const std::string& text) {
  return text.size() == 3 && text.find('.') == std::string::npos ? text : IndexFormatToDigits(text);
}

}  // namespace

// The default step takes the same path as a later one and so marks the document modified; the flag
// is put back so that a new strip does not count as a change.
OutputSettings::OutputSettings(CD2lDoc& doc) : doc_(doc) {
  const bool modified = doc_.IsModified();
  SetStepRate(0.5, kFeetKey);
  posted_.clear();
  doc_.SetModifiedFlag(modified);
}

void OutputSettings::Modified() { doc_.SetModifiedFlag(true); }

void OutputSettings::Post(int message) {
  posted_.push_back(message);
  if (postHook_) postHook_();
}

void OutputSettings::DeliverPosted() {
  while (!posted_.empty()) {
    const int message = posted_.front();
    // Removed before it is handled, because handling can post again: committing a style posts
    // kOutputStyleChanged, which this same loop then delivers after the messages already waiting.
    posted_.erase(posted_.begin());
    CLasView* table = doc_.GetLasView();
    switch (message) {
      case kOutputStyleChanged:
        if (table) table->RenameOutputExtensions();
        break;
      case kIndexUnitsChanged:
        if (table) table->OnChangeAllUnits();
        break;
      case kCommitCurrentCell:
        CommitEdit();
        break;
      case kCheckIndexFormat:
        CorrectIndexFormat(StepDecimals());
        break;
      default:
        break;
    }
  }
}

// ---- what the cells show

std::string OutputSettings::CellText(int column) const {
  switch (column) {
    case kStyleColumn:
      return GetStyleDisplayName(code_, canadian_ != 0);
    case kWrapColumn:
      return wrap_ ? "1" : "0";
    case kStepColumn:
      return zoned_ ? std::string(texts::kZonedChoice) : LeadingNumber(GetStepText());
    case kUnitsColumn:
      return units_;
    case kDirectionLabelColumn:
      return doc_.Units().GetIndexUnitKind() ? texts::kIndexDirectionLabel : texts::kIndexTimeLabel;
    case kDirectionColumn:
      return direction_ == 0 ? texts::kSameAsDlis : direction_ > 0 ? texts::kIncreasingName : texts::kDecreasingName;
    case kFormatColumn:
      return DigitsToIndexFormat(format_);
    default:
      return {};
  }
}

std::string OutputSettings::Choices(int column) const {
  switch (column) {
    case kStyleColumn: {
      std::string list;
      for (const char* name : kStyleNames) list += std::string(name) + "\n";
      return list;
    }
    case kStepColumn: {
      const std::string steps = StepChoicesFor(units_);
      return steps.empty() ? steps : std::string(texts::kZonedChoice) + "\n" + steps + "\n";
    }
    case kUnitsColumn:
      if (contains(units_, kTimeKey)) return "S\n";
      if (contains(units_, kFeetKey) || contains(units_, kMetersKey)) return "F\nM\n";
      return {};
    case kDirectionColumn:
      return std::string(texts::kSameAsDlis) + "\n" + texts::kIncreasingName + "\n" + texts::kDecreasingName + "\n";
    default:
      return {};
  }
}

bool OutputSettings::IsReadOnly(int column) const {
  switch (column) {
    case kWrapColumn:
      // wrapReadOnly_ locks the cell for styles that do not wrap, readOnly_ locks the strip as a
      // whole; either is enough.
      return wrapReadOnly_ || (readOnly_ && wrapApplies_);
    case kStyleColumn:
    case kStepColumn:
    case kUnitsColumn:
    case kDirectionColumn:
    case kFormatColumn:
      return readOnly_;
    default:
      return true;
  }
}

std::string OutputSettings::GetFormatCode(const std::string& name, int& canadian) const {
  // An empty name stands for the style now shown. "LAS v2.0 Canadian" gives the 2.0 code with
  // canadian 1; a LAS name with neither 2.0 nor 3.0 counts as 1.2. Callers take an empty result as
  // "not a style".
  const std::string style = name.empty() ? CellText(kStyleColumn) : name;
  canadian = 0;
  if (contains(style, "LAS")) {
    canadian = contains(style, "Canadian") ? 1 : 0;
    if (contains(style, "2.0")) return std::string(texts::kStyleLas20);
    return std::string(contains(style, "3.0") ? texts::kStyleLas30 : texts::kStyleLas12);
  }
  if (style == "Tab-delimited") return std::string(texts::kStyleTab);
  if (style == "Comma-delimited") return std::string(texts::kStyleComma);
  if (style == "Space-delimited") return std::string(texts::kStyleSpace);
  return {};
}

// ---- the document's calls

void OutputSettings::SetWrap(int wrap, bool disable) {
  wrap_ = wrap;
  wrapReadOnly_ = disable;
}

void OutputSettings::SetStepRate(double step, const std::string& units) {
  // The units go first, since the step is stored in the family that units_ selects.
  Store(kUnitsColumn, units);
  const std::string shown = CellText(kStepColumn);
  // Numbers are compared, not texts: a shown "0.50" stays for a step of 0.5. While zones are on,
  // the cell holds a word that atof reads as 0, so a positive step is stored and ends the zones.
  if (shown.empty() || std::atof(shown.c_str()) != step) StoreStep(format_text("%.13g", step));
}

// Tested in the order S, F, M, so a unit text with both S and M uses the seconds step. Units with
// none of the three have no step, and callers must expect null.
std::string* OutputSettings::FamilyStep(const std::string& units) {
  if (contains(units, kTimeKey)) return &secondsStep_;
  if (contains(units, kFeetKey)) return &feetStep_;
  if (contains(units, kMetersKey)) return &metersStep_;
  return nullptr;
}

const std::string* OutputSettings::FamilyStep(const std::string& units) const {
  return const_cast<OutputSettings*>(this)->FamilyStep(units);
}

std::string OutputSettings::GetStepText() const {
  const std::string* step = FamilyStep(units_);
  return step ? *step : std::string();
}

void OutputSettings::SetStepText(const std::string& text) {
  // Only switches the zones on; the same text arriving through Store also runs the zones dialog
  // and marks the document modified.
  if (zoned_text(text)) {
    zoned_ = 1;
    return;
  }
  StoreStep(text);
}

// depthUnit_ keeps the last depth unit while the index is time, so going back to depth restores F
// or M as it was.
void OutputSettings::SetIndexKind(int depth) { Store(kUnitsColumn, depth ? depthUnit_ : kTimeKey); }

void OutputSettings::SetStyle(bool canadian, const std::string& code) {
  StoreStyle(GetStyleDisplayName(code, canadian));
}

std::string OutputSettings::GetStyle(int& canadian) const {
  canadian = canadian_;
  return code_;
}

// ---- the user's edits

void OutputSettings::OnTextChanged(int column, const std::string& text, bool listOpen) {
  // Format text is only held, even when empty, and nothing is posted: it is checked when
  // CommitEdit runs.
  if (column == kFormatColumn) {
    editing_ = true;
    editColumn_ = column;
    editText_ = text;
    return;
  }
  if (text.empty() || listOpen) return;
  editing_ = true;
  editColumn_ = column;
  editText_ = text;
  int canadian = 0;
  switch (column) {
    case kStyleColumn:
      if (!GetFormatCode(text, canadian).empty()) {
        Post(kCommitCurrentCell);
      } else {
        // Text that names no style drops the pending edit, so a later CommitEdit leaves the cell's
        // value alone.
        editing_ = false;
      }
      break;
    case kStepColumn:
      // A typed number may still be incomplete, so it waits for CommitEdit; the zones choice is
      // whole at once.
      if (zoned_text(text)) Post(kCommitCurrentCell);
      break;
    case kUnitsColumn:
      if (doc_.Units().IsDepthUnit(text) || doc_.Units().IsTimeUnit(text)) {
        // The order counts: the commit converts the step, the format check then sees the new
        // step's decimals, and the file table is told last.
        Post(kCommitCurrentCell);
        Post(kCheckIndexFormat);
        Post(kIndexUnitsChanged);
      } else {
        editing_ = false;
      }
      break;
    default:
      break;
  }
}

bool OutputSettings::CommitEdit() {
  if (!editing_) return true;
  // Cleared before storing, so a text that StoreCell refuses is not tried and warned about again
  // at the next commit.
  editing_ = false;
  return StoreCell(editColumn_, editText_);
}

std::string OutputSettings::Validate(int column, const std::string& text) const {
  if (column == kStepColumn) {
    const std::string run = LeadingNumber(text);
    int decimals = 0;
    if (!run.empty()) {
      decimals = CountDecimals(run);
      // Nine is the limit because the index format keeps its decimal places in a single digit.
      if (decimals > 9) return format_text(texts::kStepTooManyDecimals, decimals);
      const double step = std::atof(run.c_str());
      if (step == asciicore::kAbsentValue || step <= 0.0) return texts::kStepNotPositive;
    } else if (!zoned_text(text)) {
      return texts::kStepBadCharacters;
    }
  } else if (column == kFormatColumn) {
    if (contains(text, "_")) return text + texts::kFormatUnfilled;
    if (!IndexFormatFits(format_digits(text), StepDecimals())) return texts::kFormatOutOfRange;
  }
  return {};
}

bool OutputSettings::StoreCell(int column, const std::string& text) {
  const std::string message = Validate(column, text);
  if (!message.empty()) {
    doc_.Window().Boxes().warn(message);
    return false;
  }
  // The new step is not stored yet, so its decimals are taken from the text. The format is widened
  // first and can then show the step in full.
  if (column == kStepColumn) CorrectIndexFormat(doc_.Units().GetMaxStepDecimals(text));
  Store(column, text);
  return true;
}

void OutputSettings::Store(int column, const std::string& text) {
  switch (column) {
    case kStyleColumn:
      StoreStyle(text);
      break;
    case kWrapColumn: {
      const int wrap = contains(text, "1") ? 1 : 0;
      if (wrap != wrap_) {
        wrap_ = wrap;
        Modified();
      }
      break;
    }
    case kStepColumn:
      if (zoned_text(text)) {
        zoned_ = 1;
        RunZonesDialog();
        Modified();
      } else {
        StoreStep(text);
      }
      break;
    case kUnitsColumn:
      StoreUnits(text);
      break;
    case kDirectionColumn:
      if (!text.empty()) {
        // The DLIS choice is tested first; a text that is neither it nor the increasing name is
        // stored as decreasing.
        const int direction = contains(text, "DLIS") ? 0 : contains(text, texts::kIncreasingName) ? 1 : -1;
        if (direction != direction_) {
          direction_ = direction;
          Modified();
        }
      }
      break;
    case kFormatColumn: {
      const std::string digits = format_digits(text);
      if (digits != format_) {
        format_ = digits;
        Modified();
      }
      break;
    }
    default:
      break;
  }
}

void OutputSettings::StoreStyle(const std::string& text) {
  int canadian = 0;
  const std::string code = GetFormatCode(text, canadian);
  if (code.empty() || (code == code_ && canadian == canadian_)) return;
  code_ = code;
  // The wrap is saved when leaving a wrapping style and restored on return: LAS 2.0 with wrap 1,
  // then tab-delimited, shows 0 and is locked; LAS 1.2 afterwards shows 1 again. wrapApplies_
  // keeps a move from tab to comma from overwriting the saved value.
  if (!wrapping_style(code) && wrapApplies_) {
    savedWrap_ = wrap_;
    wrapApplies_ = 0;
    SetWrap(0, true);
  } else if (wrapping_style(code) && !wrapApplies_) {
    wrapApplies_ = 1;
    SetWrap(savedWrap_, false);
  }
  Modified();
  canadian_ = canadian;
  Post(kOutputStyleChanged);
}

void OutputSettings::StoreStep(const std::string& text) {
  if (text.empty()) return;
  // Storing a number ends the zones, so code that must keep them writes through SetFamilyStep
  // instead.
  zoned_ = 0;
  SetFamilyStep(text, units_);
  Modified();
}

void OutputSettings::SetFamilyStep(const std::string& text, const std::string& units) {
  if (std::string* step = FamilyStep(units)) *step = text;
}

void OutputSettings::StoreUnits(const std::string& text) {
  if (text.empty()) return;
  UnitsAndZones& kinds = doc_.Units();
  std::string newStep;
  // The first units set are taken as they are; conversion needs earlier units that differ.
  if (!units_.empty() && units_ != text) {
    // A depth step has no equivalent in seconds, so a change to time starts again at 1 and leaves
    // the zones unconverted.
    if (text == kTimeKey) {
      newStep = "1";
    } else {
      std::vector<StepZone> zones = kinds.GetZones();
      for (StepZone& zone : zones) {
        zone.start = kinds.ConvertIndexValue(zone.start, units_, text);
        zone.spacing = kinds.ConvertIndexValue(zone.spacing, units_, text);
      }
      kinds.SetZones(zones);
      // Read while units_ still names the old family. From F to M a step of 0.5 becomes
      // "0.152400".
      const double step = std::atof(GetStepText().c_str());
      newStep = format_text("%f", kinds.ConvertIndexValue(step, depthUnit_, text));
    }
    Modified();
  }
  if (kinds.GetIndexUnitKind()) depthUnit_ = text;
  units_ = text;
  // Runs after units_ has changed, so the value goes to the new family. With zones on it is
  // skipped, because StoreStep would switch them off.
  if (!newStep.empty() && !zoned_) StoreStep(newStep);
}

// ---- zones

bool OutputSettings::OnCellClicked(int column) {
  if (suppressNextClick_) {
    suppressNextClick_ = false;
    return false;
  }
  if (!zoned_ || column != kStepColumn || readOnly_) return false;
  RunZonesDialog();
  // The dialog has settled the step, so text still pending in the cell must not be committed over
  // it.
  editing_ = false;
  return true;
}

void OutputSettings::RunZonesDialog() {
  UnitsAndZones& kinds = doc_.Units();
  // Made for each run: the window's boxes may not exist yet when the strip is made.
  ZoneGrid grid(doc_.Window().Boxes());
  grid.SetUnits(units_);
  std::vector<StepZone> zones = kinds.GetZones();
  // The grid is given at least one zone: with none stored, a first one with an absent start is
  // made, and its spacing comes from the strip's step below.
  if (zones.empty()) {
    StepZone first;
    first.start = ZoneGrid::kAbsent;
    zones.push_back(first);
  }
  zones.front().spacing = std::atof(GetStepText().c_str());
  grid.SetZones(zones);
  grid.LoadZones();
  if (!zonesDialog_ || !zonesDialog_(grid)) return;
  kinds.SetZones(grid.GetZones());
  // The first zone's spacing becomes the strip's step, so the two agree when the dialog next
  // opens.
  if (!kinds.GetZones().empty()) SetFamilyStep(format_text("%f", kinds.GetZones().front().spacing), units_);
  CorrectIndexFormat(StepDecimals());
}

// ---- the index format

int OutputSettings::StepDecimals() const { return doc_.Units().GetMaxStepDecimals(CellText(kStepColumn)); }

bool IndexFormatFits(const std::string& digits, int decimals) {
  if (digits.size() != 3) return false;
  const int total = std::atoi(digits.substr(0, 2).c_str());
  const int places = digits[2] - '0';
  // For "124" the width is 12 and the places 4: it fits steps of up to 4 decimals and is refused
  // at 5. A last character that is no digit falls outside the range and fails too.
  return std::clamp(decimals, 0, 9) <= places && places <= 9 && total >= 10 && total <= 17;
}

void OutputSettings::CorrectIndexFormat(int decimals) {
  if (format_.size() != 3) return;
  const int total = std::clamp(std::atoi(format_.substr(0, 2).c_str()), 10, 17);
  // Places are only ever raised: "124" with 5 decimals becomes "125", while with 2 it stays "124".
  // The width is held to 10 to 17, so it always fills the two characters that the format text
  // reserves for it.
  const int places = std::max(format_[2] - '0', std::clamp(decimals, 0, 9));
  Store(kFormatColumn, format_text("%2d%d", total, std::min(places, 9)));
}



}  // namespace asciiout

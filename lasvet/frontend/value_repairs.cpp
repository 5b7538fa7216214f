/*
 * Works out what a header value should be from the rest of the file and writes it through one edit
 * helper. Version, wrap, index values and units each have an inner routine that gathers its
 * evidence first and edits last. The outer functions run these routines inside orFailure, with 0
 * as the fallback answer. The unit repair rests on the public comparison, whose list of units it
 * takes apart again to pick the one to write.
 */
#include "lasvet/frontend/value_repairs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/header_line_editor.h"
#include "lasvet/rules/index_scans.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/value_routines.h"
#include "lasvet/rules/wrap_structure.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

using platform::formsrt::contains_nocase;
using platform::formsrt::trim;

constexpr int16_t kDone = -1;
constexpr int16_t kFailed = 0;

// One field of one line through editHeaderLine; a line it did not find
// counts as done.
bool edit(const std::string& path, std::string_view mnemonic, char field, std::string_view text,
          std::string_view section) {
  std::string mnemonicText(mnemonic);
  std::string sectionText(section);
  return editHeaderLine(path, mnemonicText, std::string_view(&field, 1), text, sectionText) != 0;
}

// The section under its full name, else its short one: the editor finds a
// "~W" section by neither "Well" nor a fallback.
std::string_view sectionName(std::string_view fullName, std::string_view shortName) {
  // Without a reader the call only asks whether the section is there; 0 means it is not.
  return seekSection(nullptr, fullName) != 0 ? fullName : shortName;
}

struct WrapShape {
  int16_t answer = kWrapScanFailed;
  int16_t linesPerRecord = 0;
  int32_t recordLength = 0;
  int16_t fieldsPerRecord = 0;
};

// The data's shape, the channel count taken from the curve section.
WrapShape wrapShape(const std::string& path) {
  WrapShape shape;
  shape.answer = scanWrapStructure(path, shape.linesPerRecord, shape.recordLength, shape.fieldsPerRecord, 0);
  return shape;
}

// An empty answer marks a mnemonic without a phrase. versionValue tests for it, so such a row can
// score only by a date or as the province line.
std::string_view phraseOf(std::string_view mnemonic) {
  for (const ft::MnemonicPhrase& entry : ft::kWellPhrases) {
    if (entry.mnemonic == mnemonic) return entry.phrase;
  }
  return {};
}

// Each sign adds one point, and a row can score on both sides: a date word in both description and
// value is a tie by itself and gives 2.0. Three points to one for the descriptions gives 2.0, one
// to three gives 1.2. Without any point the version stays empty, and that empty text is written as
// the value.
int16_t versionValue(const std::string& path) {
  TextTable well(6, 1);
  (void)readSectionTable(well, path, texts::kShortWell);
  int scores20 = 0;
  int scores12 = 0;
  for (int row = 0; row < well.rows(); ++row) {
    const std::string& mnemonic = well.cell(0, row);
    const std::string& value = well.cell(2, row);
    const std::string& description = well.cell(3, row);
    const std::string_view phrase = phraseOf(mnemonic);
    if (mnemonic == ft::kProvinceMnemonic) ++scores20;
    if (!phrase.empty() && contains_nocase(description, phrase)) ++scores20;
    if (contains_nocase(description, ft::kDatePhrase)) ++scores20;
    if (!phrase.empty() && contains_nocase(value, phrase)) ++scores12;
    if (contains_nocase(value, ft::kDatePhrase)) ++scores12;
  }
  std::string_view version;
  if (scores20 > scores12 || (scores20 == scores12 && scores20 != 0)) {
    version = ft::kVersion20;
  } else if (scores20 < scores12) {
    version = ft::kVersion12;
  }
  return edit(path, texts::kVersMnemonic, texts::kValueField, version, texts::kShortVersion) ? kDone : kFailed;
}

// The scan of the data decides, not the present WRAP text. The description is edited only after
// the value went through, so a failing second edit leaves the new value in place.
int16_t wrapValue(const std::string& path) {
  const int16_t shape = wrapShape(path).answer;
  if (shape != kOneLineRecords && shape != kWrappedRecords) return kFailed;
  const bool wrapped = shape == kWrappedRecords;
  return edit(path, texts::kWrapMnemonic, texts::kValueField, wrapped ? texts::kYes : texts::kNo,
              texts::kShortVersion) &&
                 edit(path, texts::kWrapMnemonic, texts::kDescriptionField,
                      wrapped ? ft::kWrappedDescription : ft::kOneLineDescription, texts::kShortVersion)
             ? kDone
             : kFailed;
}

// Everything is read and scanned before the first edit, so a file whose index cannot be worked out
// keeps its header unchanged. An empty WRAP value also stops the repair, although its text is not
// used further.
int16_t indexValues(const std::string& path, int16_t mode) {
  TextTable wellIndex;
  if (readWellIndexValues(path, wellIndex).empty()) return kFailed;
  std::string status;
  std::string unit;
  if (getParamValue(path, texts::kWrapMnemonic, texts::kShortVersion, status, unit).empty()) return kFailed;
  const WrapShape shape = wrapShape(path);
  if (shape.answer == kWrapScanFailed) return kFailed;
  std::array<double, 2> range{};
  if (readIndexRange(path, shape.fieldsPerRecord, shape.recordLength, range) == 0) return kFailed;
  double step = 0;
  const int16_t steps = scanIndexSteps(path, shape.fieldsPerRecord, shape.linesPerRecord, shape.recordLength, step);
  if (steps == 0) return kFailed;
  // Answer 3 stands for a step that changes, which the header records as 0.
  if (steps == 3) step = 0;

  // Mode 11 queues four edits, mode 15 only STRT; a mode outside the four named ones queues none
  // and is answered as failed. The first failing edit ends the loop, and lines written before it
  // stay written.
  std::vector<std::pair<std::string_view, double>> values;
  if (mode == kAllIndexValues || mode == kStrtValue) values.emplace_back(texts::kStrtMnemonic, range[0]);
  if (mode == kAllIndexValues || mode == kStopValue) values.emplace_back(texts::kStopMnemonic, range[1]);
  if (mode == kAllIndexValues || mode == kStepValue) values.emplace_back(texts::kStepMnemonic, step);
  if (mode == kAllIndexValues) values.emplace_back(texts::kNullMnemonic, ft::kNullValue);
  for (const auto& [mnemonic, value] : values) {
    if (!edit(path, mnemonic, texts::kValueField, fiveDecimalText(value), texts::kShortWell)) return kFailed;
  }
  return values.empty() ? kFailed : kDone;
}

// The text after the first "." of a piece of the unit list.
std::string unitOf(const std::string& piece) {
  // "STRT.M" gives "M" and "STRT." an empty text; in "STRT..1IN" only the first dot separates,
  // which leaves ".1IN".
  const size_t dot = piece.find('.');
  return dot == std::string::npos ? std::string() : piece.substr(dot + 1);
}

// No value means that the units match or a line was not found, and the repair then answers 0
// without an edit. An empty text is a real answer and gets written.
std::optional<std::string> unitToWrite(const std::string& path, const TextTable& curve) {
  std::string unitList;
  const int16_t answer = compareIndexUnits(path, curve, unitList);
  if (answer == kUnitsDiffer || answer == kUnitsPartlyMissing) {
    // From "STRT.M STOP.M STEP.FT DEPT.M" the pieces are cut down to their units, and M, the most
    // frequent, goes to all four lines.
    std::string separator = " ";
    std::vector<std::string> units;
    (void)splitLine(unitList, separator, units);
    for (size_t i = 1; i < units.size(); ++i) units[i] = unitOf(units[i]);
    int32_t count = 0;
    const int16_t most = mostFrequentIndex(units, count);
    return most >= 0 && static_cast<size_t>(most) < units.size() ? units[static_cast<size_t>(most)] : std::string();
  }
  if (answer != kUnitsMissingOnDepth) return std::nullopt;
  RunState& state = runState();
  // Batch mode has nobody to ask. A cancelled box and a blank entry both become the empty text, so
  // the edits still run.
  if (state.batchMode) return std::string(ft::kDefaultIndexUnit);
  const std::optional<std::string> typed = state.host->inputBox(
      {std::string(ft::kIndexUnitsPrompt), std::string(ft::kIndexUnitsTitle), std::string(ft::kDefaultIndexUnit)});
  return typed ? std::string(trim(*typed)) : std::string();
}

int16_t indexUnits(const std::string& path) {
  TextTable curve(6, 1);
  if (readSectionTable(curve, path, texts::kShortCurve) != -1) return kFailed;
  const std::optional<std::string> unit = unitToWrite(path, curve);
  if (!unit) return kFailed;
  const std::string_view well = sectionName(texts::kWellSection, texts::kShortWell);
  for (std::string_view mnemonic : {texts::kStrtMnemonic, texts::kStopMnemonic, texts::kStepMnemonic}) {
    if (!edit(path, mnemonic, texts::kUnitField, *unit, well)) return kFailed;
  }
  return edit(path, curve.cell(0, 0), texts::kUnitField, *unit,
              sectionName(texts::kCurveSection, texts::kShortCurve))
             ? kDone
             : kFailed;
}

}  // namespace

// The first row of curveTable has to be the index curve. When a line is not found, unitList ends
// before it: with STOP absent it holds only the entry of STRT.
int16_t compareIndexUnits(const std::string& path, const TextTable& curveTable, std::string& unitList) {
  std::array<std::string, 4> units;
  const std::array<std::string_view, 3> mnemonics = {texts::kStrtMnemonic, texts::kStopMnemonic,
                                                     texts::kStepMnemonic};
  unitList.clear();
  for (size_t i = 0; i < mnemonics.size(); ++i) {
    std::string status;
    (void)getParamValue(path, mnemonics[i], texts::kShortWell, status, units[i]);
    if (status == texts::kNotFoundStatus) return kUnitsNotFound;
    unitList += std::string(i == 0 ? "" : " ") + std::string(mnemonics[i]) + "." + units[i];
  }
  const std::string& indexMnemonic = curveTable.cell(0, 0);
  units[3] = curveTable.cell(1, 0);
  unitList += " " + indexMnemonic + "." + units[3];

  const bool anyGiven = std::any_of(units.begin(), units.end(), [](const std::string& u) { return !u.empty(); });
  if (anyGiven) {
    const bool allGiven = std::none_of(units.begin(), units.end(), [](const std::string& u) { return u.empty(); });
    // Missing is judged before different: M, blank, FT, M counts as partly missing, while M, M,
    // FT, M differ.
    if (!allGiven) return kUnitsPartlyMissing;
    const bool allEqual = std::all_of(units.begin(), units.end(), [&](const std::string& u) { return u == units[0]; });
    return allEqual ? kUnitsMatch : kUnitsDiffer;
  }
  // With four blank units only the index mnemonic decides. It must equal a listed name exactly; an
  // index with another name passes as a match.
  const bool depthOrTime = std::find(std::begin(ft::kDepthOrTimeIndexMnemonics), std::end(ft::kDepthOrTimeIndexMnemonics),
                                     indexMnemonic) != std::end(ft::kDepthOrTimeIndexMnemonics);
  return depthOrTime ? kUnitsMissingOnDepth : kUnitsMatch;
}

int16_t repairVersionValue(const std::string& path) {
  return orFailure(kFailed, [&] { return versionValue(path); });
}

int16_t repairWrapValue(const std::string& path) {
  return orFailure(kFailed, [&] { return wrapValue(path); });
}

int16_t repairIndexValues(const std::string& path, int16_t mode) {
  return orFailure(kFailed, [&] { return indexValues(path, mode); });
}

int16_t repairIndexUnits(const std::string& path) {
  return orFailure(kFailed, [&] { return indexUnits(path); });
}

}  // namespace lasvet

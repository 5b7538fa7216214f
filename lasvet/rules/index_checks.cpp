#include "lasvet/rules/index_checks.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/header_line_editor.h"
#include "lasvet/rules/index_scans.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/wrap_structure.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::CDbl;
using platform::formsrt::equals_nocase;
using platform::formsrt::general_text;
using platform::formsrt::trim;

constexpr size_t kPresenceSlot = 0;
constexpr size_t kStrtSlot = 1;
constexpr size_t kStopSlot = 2;
constexpr size_t kStepSlot = 3;
constexpr size_t kPrecisionSlot = 4;
constexpr size_t kRoundingSlot = 5;
constexpr size_t kUnitsSlot = 6;

// What the walk over wellTable found.
struct WellIndex {
  double strt = 0;
  double stop = 0;
  std::string strtUnit;
  std::string stopUnit;
  std::string stepUnit;
  std::string stepText;
  double stepTolerance = 0;
};

// 10 to the minus the number of decimals STEP is written with, leading and
// trailing zeros left out; 1 for a whole STEP.
double stepTolerance(std::string_view stepText) {
  const std::string digits = stripEnds(stepText, "0");
  const size_t point = digits.find('.');
  if (point == std::string::npos || point + 1 == digits.size()) return 1;
  return std::pow(10.0, -static_cast<double>(digits.size() - point - 1));
}

WellIndex walkWellTable(const std::string& givenStep) {
  WellIndex found;
  found.stepText = givenStep;
  const TextTable& well = runState().wellTable;
  for (int row = 1; row < well.rows(); ++row) {
    const std::string& mnemonic = well.cell(0, row);
    const std::string& unit = well.cell(1, row);
    const std::string& value = well.cell(2, row);
    if (equals_nocase(mnemonic, texts::kStrtMnemonic)) {
      found.strt = leadingNumber(value);
      found.strtUnit = unit;
    } else if (equals_nocase(mnemonic, texts::kStopMnemonic)) {
      found.stop = leadingNumber(value);
      found.stopUnit = unit;
    } else if (equals_nocase(mnemonic, texts::kStepMnemonic)) {
      found.stepUnit = unit;
      found.stepText = value;
      if (!value.empty() && CDbl(value) != 0) found.stepTolerance = stepTolerance(value);
    }
  }
  return found;
}

std::string unitShown(const std::string& unit) { return unit.empty() ? std::string(texts::kAbsentUnit) : unit; }

// STRT, STOP and STEP against each other and against the index channel,
// the first curve line. A curve section without curve lines has no index
// channel to compare: that is the channel count's finding (7.1), which the
// run then reaches (the design read a row that was not there and ended the
// run in an error).
std::string unitsFinding(const WellIndex& well) {
  const TextTable& curves = runState().curveTable;
  const bool hasIndexChannel = curves.rows() > 1;
  const std::string indexMnemonic = hasIndexChannel ? curves.cell(0, 1) : std::string();
  const std::string indexUnit = hasIndexChannel ? curves.cell(1, 1) : std::string();
  if (equals_nocase(well.strtUnit, well.stopUnit) && equals_nocase(well.strtUnit, well.stepUnit) &&
      (!hasIndexChannel || equals_nocase(well.strtUnit, indexUnit))) {
    return {};
  }
  return std::string(texts::kUnitsLead) + unitShown(well.strtUnit) + std::string(texts::kUnitsStop) +
         unitShown(well.stopUnit) + std::string(texts::kUnitsStep) + unitShown(well.stepUnit) +
         std::string(texts::kUnitsSeparator) + indexMnemonic + std::string(texts::kUnitsEquals) +
         unitShown(indexUnit);
}

// Writes the last index as the value of the ~Well STOP line: true when
// written. The section is named as the sequence loaded it, "Well" or "W".
bool rewriteNullStop(const std::string& path, double lastIndex) {
  std::string found;
  std::string section(lookupSection(path, texts::kWellSection, found) != 0 ? texts::kWellSection
                                                                             : texts::kShortWell);
  std::string mnemonic(texts::kStopMnemonic);
  const std::string field(1, texts::kValueField);
  return editHeaderLine(path, mnemonic, field, fiveDecimalText(lastIndex), section) == -1;
}

void showStopRepairFailure() {
  RunState& state = runState();
  if (state.batchMode) return;
  state.host->messageBox({std::string(texts::kStopRepairLead) + state.dataSectionName +
                              std::string(texts::kStopRepairTail),
                          std::string(texts::kStopRepairTitle), BoxIcon::critical, BoxButtons::ok,
                          BoxAnswer::ok});
}

// "Index has 1 decimals while STEP has 2": the first index text counts its
// trailing zeros, STEP does not.
std::string precisionFinding(const std::string& stepText, const std::string& firstIndexText) {
  const std::string step = stripEnds(stepText, "0");
  const size_t stepPoint = step.find('.');
  const size_t indexPoint = firstIndexText.find('.');
  if (stepPoint == std::string::npos || indexPoint == std::string::npos) return {};
  const size_t indexDecimals = firstIndexText.size() - indexPoint - 1;
  const size_t stepDecimals = step.size() - stepPoint - 1;
  if (indexDecimals >= stepDecimals) return {};
  return std::string(texts::kPrecisionLead) + std::string(texts::kPrecisionIndex) + std::to_string(indexDecimals) +
         std::string(texts::kPrecisionStep) + std::to_string(stepDecimals) + std::string(texts::kPrecisionTail);
}

}  // namespace

int16_t checkStrtStopStep(const std::string& path, const IndexParameters& given, const std::string& wrapValue,
                          GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    RunState& state = runState();
    slots[kPresenceSlot].clear();
    const std::pair<const std::string*, std::string_view> required[] = {
        {&given.strt, texts::kStrtMissing},
        {&given.stop, texts::kStopMissing},
        {&given.step, texts::kStepMissing},
        {&given.null, texts::kNullMissing}};
    for (const auto& [value, missing] : required) {
      if (trim(*value).empty()) slots[kPresenceSlot] += std::string(missing) + std::string(texts::kCrLf);
    }
    if (!slots[kPresenceSlot].empty()) return 1;

    int16_t linesPerRecord = 0;
    int32_t recordLength = 0;
    int16_t fieldsPerRecord = 0;
    (void)scanWrapStructure(path, linesPerRecord, recordLength, fieldsPerRecord, curveChannelCount());

    WellIndex well = walkWellTable(given.step);
    slots[kUnitsSlot] = unitsFinding(well);

    std::array<double, 2> range{};
    std::string firstIndexText;
    if (readFirstLastIndex(path, wrapValue, range, firstIndexText) == 0) return 0;

    slots[kStrtSlot].clear();
    if (roundedValue(well.strt) != range[0]) {
      slots[kStrtSlot] = std::string(texts::kStrtMismatchLead) + general_text(well.strt) +
                         std::string(texts::kStrtMismatchData) + general_text(range[0]);
    }

    slots[kStopSlot].clear();
    // The NULL value is converted whether or not STOP could equal it.
    const double null = CDbl(given.null);
    if (null == well.stop && equals_nocase(given.null, given.stop)) {
      // A STOP left at NULL (a file written while logging): the last index
      // stands for it.
      if (!state.batchMode && !rewriteNullStop(path, range[1])) {
        showStopRepairFailure();
        return 0;
      }
      well.stop = range[1];
      state.stopRepaired = true;
    } else if (fiveDecimalText(well.stop) != fiveDecimalText(range[1])) {
      slots[kStopSlot] = std::string(texts::kStopMismatchLead) + general_text(well.stop) +
                         std::string(texts::kStopMismatchData) + general_text(range[1]);
    }

    slots[kStepSlot].clear();
    slots[kRoundingSlot].clear();
    float increment = 0;
    std::string incrementAt;
    const int16_t steps = scanIndexIncrement(path, linesPerRecord, increment, incrementAt);
    slots[kPrecisionSlot] = precisionFinding(well.stepText, firstIndexText);

    const double step = leadingNumber(well.stepText);
    const double last = increment;
    if (steps == -1) {
      if (step == 0) {
        slots[kStepSlot] = std::string(texts::kZeroStepLead) + state.dataSectionName +
                           std::string(texts::kZeroStepTail) + fiveDecimalText(last);
      } else if (fiveDecimalText(last) != fiveDecimalText(step)) {
        slots[kStepSlot] = std::string(texts::kStepMismatchLead) + fiveDecimalText(step) +
                           std::string(texts::kStepMismatchAt) + incrementAt + std::string(texts::kStepMismatchWas) +
                           fiveDecimalText(last);
      }
    } else if (steps == 3) {
      // A zero STEP declares a changing step. Otherwise a change within
      // STEP's last decimal may be STEP rounded when it was written.
      if (step != 0 && std::fabs(step - last) <= well.stepTolerance) {
        slots[kRoundingSlot] = std::string(texts::kRoundingLead) + quotedLine(well.stepText) +
                               std::string(texts::kStepMismatchAt) + incrementAt +
                               std::string(texts::kStepMismatchWas) + fiveDecimalText(last);
      } else if (step != 0) {
        slots[kStepSlot] = std::string(texts::kStepChangedLead) + fiveDecimalText(leadingNumber(incrementAt)) +
                           std::string(texts::kStepChangedOpen) + fiveDecimalText(last) +
                           std::string(texts::kStepChangedClose);
      }
    } else {
      return 0;
    }

    for (size_t slot = kPresenceSlot; slot <= kUnitsSlot; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet

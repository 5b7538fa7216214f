/*
 * Answers questions about index units and step sizes, mostly by looking a unit up in the family
 * the units object lists for it. The depth and time families are read once, when the object is
 * built; other families are asked for on each call. The units object must not be null, as the
 * constructor already uses it.
 */
#include "asciiout/units_and_zones.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "asciicore/unit_table.h"
#include "asciiout/asciiout_texts.h"
#include "converters/shell/text_format.h"
#include "platform/formsrt/text_rules.h"

namespace asciiout {

namespace {

using platform::formsrt::trim;
using platform::formsrt::trim_left;

// The decimals an index value is rounded to after a conversion.
constexpr int kIndexDecimals = 5;

std::vector<std::string> family_of(asciicore::IasciioutUnits& units, const std::string& unit) {
  int16_t count = 0;
  std::vector<std::string> family;
  units.UnitFamily(&count, unit, &family);
  // Trusts the smaller of the count and the list: a count of 5 with 3 names keeps 3 and adds no
  // blank ones, and a negative count gives none.
  family.resize(std::min(family.size(), static_cast<size_t>(std::max<int16_t>(count, 0))));
  return family;
}

bool holds(const std::vector<std::string>& family, const std::string& unit) {
  return std::find(family.begin(), family.end(), unit) != family.end();
}

}  // namespace

// units_ has to be set before the families, which are read through it.
UnitsAndZones::UnitsAndZones(platform::ComPtr<asciicore::IasciioutUnits> units)
    : units_(std::move(units)),
      depthFamily_(family_of(*units_.get(), texts::kDepthKeyUnit)),
      timeFamily_(family_of(*units_.get(), texts::kTimeKeyUnit)) {}

bool UnitsAndZones::IsDepthUnit(const std::string& unit) const { return holds(depthFamily_, unit); }

bool UnitsAndZones::IsTimeUnit(const std::string& unit) const { return holds(timeFamily_, unit); }

// A unit of neither kind returns false but leaves the same 0 as a time unit, so the result must be
// checked.
bool UnitsAndZones::SetIndexUnitKind(const std::string& unit) {
  depthIndex_ = IsDepthUnit(unit) ? 1 : 0;
  return depthIndex_ == 1 || IsTimeUnit(unit);
}

bool UnitsAndZones::Convertible(const std::string& from, const std::string& to) const {
  // Two blank units match each other; a blank one never matches a named one.
  if (from.empty() || to.empty()) return from.empty() && to.empty();
  return holds(family_of(*units_.get(), from), to);
}

bool UnitsAndZones::CheckUnits(const std::string& unit) const {
  bool known = false;
  return !platform::failed(units_->CheckUnits(unit, &known)) && known;
}

std::string UnitsAndZones::GetUnitFamilyText(const std::string& unit) const {
  if (unit.empty()) return {};
  return MakeUnitListText(family_of(*units_.get(), unit));
}

double UnitsAndZones::ConvertIndexValue(double value, const std::string& fromUnits,
                                        const std::string& toUnits) const {
  if (value == asciicore::kAbsentValue || fromUnits.empty()) return value;
  // Starts as the input, so a conversion that writes nothing gives back the value, rounded.
  double converted = value;
  units_->UnitConvert(value, fromUnits, toUnits, &converted);
  return RoundToDecimals(converted, kIndexDecimals);
}

int UnitsAndZones::GetMaxStepDecimals(const std::string& stepText) const {
  const std::string_view text = trim_left(stepText);
  if (text.empty()) return 0;
  // A text starting with "z" stands for the zones, so their spacings decide.
  if (text.front() == 'z' || text.front() == 'Z') return MaxZoneDecimals(zones_);
  // Cuts off a label: "0.1250 (x)" leaves "0.1250", which has 3 decimals.
  const size_t number_end = text.find_first_not_of("0123456789.");
  return CountDecimals(std::string(trim(text.substr(0, number_end))));
}

namespace {

// A unit's kind as an index: a depth, a time or another kind.
const char* index_kind(const UnitsAndZones* units, const std::string& unit) {
  if (units == nullptr) return texts::kIndexOther;
  return units->IsDepthUnit(unit) ? texts::kIndexDepth : units->IsTimeUnit(unit) ? texts::kIndexTime
                                                                                 : texts::kIndexOther;
}

// A unit as the line names it, a blank one said to be blank.
const char* unit_text(const std::string& unit) { return unit.empty() ? texts::kNoUnit : unit.c_str(); }

}  // namespace

// The file's units are shown as given, but their kind is judged by the LAS name.
std::string StepUnitsRefusal(const UnitsAndZones* units, const std::string& fileUnits,
                             const std::string& fileUnitsLasName, const std::string& stepUnits) {
  return converters::format_text(texts::kIndexUnitsReason, unit_text(fileUnits), index_kind(units, fileUnitsLasName),
                                 unit_text(stepUnits), index_kind(units, stepUnits));
}

}  // namespace asciiout

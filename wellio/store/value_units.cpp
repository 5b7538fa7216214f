/*
 * Works out how a stored value turns into the units a caller asks for. change_to_units resolves
 * the attribute's units and the asked ones to indexes, change_between turns the pair into a
 * UnitChange, and applied does the arithmetic. Success leaves status untouched, so the returned
 * bool tells the outcome.
 */
#include "wellio/store/value_units.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

constexpr int32_t kUnitsLength = 255;
constexpr int32_t kDlisThenLis = 0;

}  // namespace

bool is_as_stored(std::string_view units) {
  return without_trailing_blanks(units) == store_texts::kAsStoredUnits;
}

long double UnitChange::applied(long double value) const {
  const long double v = static_cast<long double>(factor) * value + offset;
  // With factor 2, offset 1 and value 3, v is 7 and a reciprocal change gives 1/7.
  return reciprocal && v != 0 ? 1 / v : v;
}

bool change_between(int32_t from, int32_t to, UnitChange& change, int32_t& status) {
  change = {};
  if (from == 0 || to == 0 || from == to) return true;
  int32_t converted = 0;
  // The target index goes first. The local code keeps a non-failure result such as kReciprocal out
  // of the caller's status.
  UNICVT(to, from, change.factor, change.offset, converted);
  if (is_failure(converted)) {
    status = converted;
    // Drops anything UNICVT wrote, so a failed change is the identity.
    change = {};
    return false;
  }
  change.reciprocal = converted == unit_codes::kReciprocal;
  return true;
}

bool change_to_units(int32_t context, std::string_view units, int32_t kind, UnitChange& change,
                     int32_t& status) {
  change = {};
  // Returns before any lookup, so unknown stored units cannot fail here.
  if (is_as_stored(units)) return true;
  TextBuffer<kUnitsLength> stored;
  int32_t looked = 0;
  SCGTUT(stored.text_arg(), context, store_texts::kCursorKey, looked);
  if (is_failure(looked)) {
    status = looked;
    return false;
  }
  const int32_t from = UNCTOI(stored.view(), kind, looked);
  if (is_failure(looked)) {
    status = looked;
    return false;
  }
  // The units asked of LIS units are LIS units first.
  const int32_t to = asked_unit_index(units, from, kDlisThenLis, looked);
  if (is_failure(looked)) {
    status = looked;
    return false;
  }
  return change_between(from, to, change, status);
}

}  // namespace wellio

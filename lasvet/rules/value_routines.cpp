/*
 * Range tests, sorting and counting for the rules. Numbers and texts run through the same
 * templates, and the compareValues overloads supply the order, which ignores letter case for
 * texts. Only mostFrequentIndex touches the run state, where it keeps its result.
 */
#include "lasvet/rules/value_routines.h"

#include <utility>

#include "lasvet/rules/run_state.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

// The largest index that fits the int16_t result.
constexpr size_t kLastCandidate = 32767;

int compareValues(double first, double second) { return first < second ? -1 : (first > second ? 1 : 0); }

int compareValues(std::string_view first, std::string_view second) {
  return platform::formsrt::compare_nocase(first, second);
}

template <typename Value>
bool between(const Value& bound1, const Value& bound2, const Value& value) {
  // The bounds may come in either order: 5 and 1 become low 1 and high 5, and both ends belong to
  // the range.
  const bool ascending = compareValues(bound1, bound2) <= 0;
  const Value& low = ascending ? bound1 : bound2;
  const Value& high = ascending ? bound2 : bound1;
  return compareValues(low, value) <= 0 && compareValues(value, high) <= 0;
}

// Passes over neighbouring pairs, exchanging those out of order, while a pass
// exchanged something; a pass makes `last` comparisons, and no more than
// last * last are made in all, which is as many as any order needs.
template <typename Value>
void bubbleSort(std::vector<Value>& array) {
  // For an empty array, size() - 1 would wrap round to a huge number.
  if (array.size() < 2) return;
  const size_t last = array.size() - 1;
  size_t comparisons = 0;
  bool exchanged = true;
  while (exchanged && comparisons <= last * last) {
    exchanged = false;
    for (size_t i = 0; i < last; ++i) {
      ++comparisons;
      // Equal elements are left alone; exchanging them would keep `exchanged` true on every pass,
      // and would change the order of texts such as "Ab" and "AB".
      if (compareValues(array[i], array[i + 1]) > 0) {
        std::swap(array[i], array[i + 1]);
        exchanged = true;
      }
    }
  }
}

}  // namespace

bool isBetween(double bound1, double bound2, double value) { return between(bound1, bound2, value); }

bool isBetween(std::string_view bound1, std::string_view bound2, std::string_view value) {
  return between(bound1, bound2, value);
}

// Only the first character counts: "A1" passes, "1A" does not.
bool isLetter(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}

int16_t mostFrequentIndex(const std::vector<std::string>& array, int32_t& count) {
  // A reference into the run state: when no candidate is found, count is 0 and the index returned
  // is the one already stored there.
  int16_t& result = runState().mostFrequent;
  count = 0;
  // Element 0 is never a candidate but is counted as a match: in {"a", "b", "A"} candidate 2
  // matches twice, so the result is 2.
  for (size_t candidate = 1; candidate < array.size() && candidate <= kLastCandidate; ++candidate) {
    if (array[candidate].empty()) continue;
    int32_t equals = 0;
    for (const std::string& element : array) {
      if (platform::formsrt::equals_nocase(element, array[candidate])) ++equals;
    }
    // On a tie the lower index stays.
    if (equals > count) {
      count = equals;
      result = static_cast<int16_t>(candidate);
    }
  }
  return result;
}

void sortArray(std::vector<std::string>& array) { bubbleSort(array); }

void sortArray(std::vector<double>& array) { bubbleSort(array); }

}  // namespace lasvet

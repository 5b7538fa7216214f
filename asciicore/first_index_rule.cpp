/*
 * Judges a first index by one or two later ones; an answer of false lets the first frame stand. A
 * step back within the tolerance counts as in order.
 */
#include "asciicore/first_index_rule.h"

#include <algorithm>
#include <cmath>

namespace asciicore {

bool IndexPassedBy(double index, double later, bool decreasing) {
  return decreasing ? later < index - kSampleTolerance : later > index + kSampleTolerance;
}

bool FirstIndexIsWild(double first, double declaredSpacing, bool decreasing,
                      const NextFrameIndex& next) {
  const std::optional<double> second = next();
  if (!second) return false;
  const bool back = IndexPassedBy(*second, first, decreasing);
  const auto leap = [&](double spacing) { return std::fabs(*second - first) > kLongestGap * spacing; };
  if (!back && !leap(declaredSpacing)) return false;
  const std::optional<double> third = next();
  // The two frames after the first must be in order between themselves.
  if (!third || IndexPassedBy(*third, *second, decreasing)) return false;
  if (back) return IndexPassedBy(*third, first, decreasing);
  // With spacing 0.5 declared and frames at 0, 600000 and 600002, the leap passes 500000 but not
  // 2000000, so the first stands.
  return leap(std::max(declaredSpacing, std::fabs(*third - *second)));
}

}  // namespace asciicore

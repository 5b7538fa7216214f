#pragma once
// What compiling a regular expression may cost. The C library's compiler
// copies a repeated piece for each repetition around it: every further "+"
// on "a+" or every bounded count nested in another ("a{100}{100}") doubles
// or multiplies its work and memory, so a dozen keys typed into the search
// field could take the machine's memory. A pattern is weighed before it is
// compiled: each ordinary character or bracket expression weighs 1, a
// sequence or an alternation the sum of its parts, a repeated piece its
// weight times 2 for "*", "+" or "?" and times its largest count plus 1
// for a counted repetition. Both the plain and the backslashed spellings of
// the operators count, whatever the syntax, so the weight never falls
// short of what any preset makes of the pattern.

#include <cstdint>
#include <string_view>

namespace tailpane {

// The heaviest pattern compiled: a few tens of megabytes in the library.
inline constexpr uint64_t kMostPatternWeight = uint64_t{1} << 16;

// The pattern's weight, at most kMostPatternWeight + 1.
uint64_t PatternWeight(std::string_view pattern);

}  // namespace tailpane

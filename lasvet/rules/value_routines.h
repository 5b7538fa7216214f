#pragma once
// Small general tests and searches over values: between, letter, the most
// frequent element and a sort. Texts compare without regard to ASCII letter
// case, numbers as numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lasvet {

// True when the value lies between the bounds, both included, whichever
// bound is the larger.
bool isBetween(double bound1, double bound2, double value);
bool isBetween(std::string_view bound1, std::string_view bound2, std::string_view value);

// True when the first character is an ASCII letter; false for empty text.
bool isLetter(std::string_view text);

// The index of the most frequent non-empty element among elements 1 and up,
// counting its equals among all elements (element 0 included, so it is a
// partner but never a candidate); the first of equal counts wins, and
// `count` gets its count. When every candidate is empty the previous result
// comes back with a count of 0. The result is kept in the run state and is
// 16-bit: elements past index 32767 are partners only.
int16_t mostFrequentIndex(const std::vector<std::string>& array, int32_t& count);

// Ascending order, in place.
void sortArray(std::vector<std::string>& array);
void sortArray(std::vector<double>& array);

}  // namespace lasvet

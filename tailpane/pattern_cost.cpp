#include "tailpane/pattern_cost.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tailpane {

namespace {

constexpr uint64_t kOverweight = kMostPatternWeight + 1;

uint64_t capped(uint64_t weight) { return std::min(weight, kOverweight); }

// One level of grouping: the weight of what it holds so far and of its
// last piece, which a repetition operator applies to.
struct Level {
  uint64_t total = 0;
  uint64_t last = 0;

  void add(uint64_t piece) {
    last = piece;
    total = capped(total + piece);
  }
  void repeat(uint64_t factor) {
    if (last == 0) {  // nothing to repeat: the operator is a character
      add(1);
      return;
    }
    total -= last;
    last = capped(last * factor);
    total = capped(total + last);
  }
};

// The end of a bracket expression that starts at `at` ("["), past its "]".
size_t bracket_end(std::string_view pattern, size_t at) {
  size_t i = at + 1;
  if (i < pattern.size() && pattern[i] == '^') ++i;
  if (i < pattern.size() && pattern[i] == ']') ++i;
  while (i < pattern.size() && pattern[i] != ']') {
    // "[:alpha:]", "[.a.]" and "[=a=]" hold a "]" of their own.
    if (pattern[i] == '[' && i + 1 < pattern.size() &&
        (pattern[i + 1] == ':' || pattern[i + 1] == '.' || pattern[i + 1] == '=')) {
      const size_t close = pattern.find(std::string(1, pattern[i + 1]) + ']', i + 2);
      i = close == std::string_view::npos ? pattern.size() : close + 2;
      continue;
    }
    ++i;
  }
  return std::min(i + 1, pattern.size());
}

// A count "{n}", "{n,}" or "{n,m}" (or "\{...\}" when `escaped`) starting at
// `at` just past the opening brace: the factor it repeats by and its end;
// factor 0 when the text there is no count.
struct Count {
  uint64_t factor = 0;
  size_t end = 0;
};

Count read_count(std::string_view pattern, size_t at, bool escaped) {
  uint64_t largest = 0;
  uint64_t number = 0;
  bool digits = false;
  size_t i = at;
  for (; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      number = capped(number * 10 + static_cast<uint64_t>(c - '0'));
      digits = true;
    } else if (c == ',') {
      largest = std::max(largest, number);
      number = 0;
    } else {
      break;
    }
  }
  largest = std::max(largest, number);
  const std::string_view close = escaped ? "\\}" : "}";
  if (!digits || pattern.substr(i, close.size()) != close) return {};
  return {capped(largest + 1), i + close.size()};
}

}  // namespace

uint64_t PatternWeight(std::string_view pattern) {
  std::vector<Level> levels(1);
  auto close_group = [&] {
    const uint64_t group = std::max<uint64_t>(levels.back().total, 1);
    levels.pop_back();
    levels.back().add(group);
  };
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    const bool escaped = c == '\\' && i + 1 < pattern.size();
    const char op = escaped ? pattern[i + 1] : c;
    const size_t next = i + (escaped ? 2 : 1);
    Level& level = levels.back();
    if (op == '(') {
      levels.emplace_back();
    } else if (op == ')' && levels.size() > 1) {
      close_group();
    } else if (op == '*' || op == '+' || op == '?') {
      level.repeat(2);
    } else if (op == '{') {
      const Count count = read_count(pattern, next, escaped);
      if (count.factor != 0) {
        level.repeat(count.factor);
        i = count.end;
        continue;
      }
      level.add(1);
    } else if (!escaped && c == '[') {
      level.add(1);
      i = bracket_end(pattern, i);
      continue;
    } else if (op != '|') {
      level.add(1);
    }
    i = next;
  }
  while (levels.size() > 1) close_group();
  return levels.back().total;
}

}  // namespace tailpane

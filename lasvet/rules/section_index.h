#pragma once
// The section index of a LAS file: one entry per title line, in file order,
// numbered from 1 (entry 0 exists and is never used).

#include <cstdint>
#include <string>
#include <vector>

namespace lasvet {

struct SectionEntry {
  std::string name;         // as written in the title, with any [n]
  std::string association;  // the text after "|"
  int64_t bodyStart = 0;    // 1-based position of the line after the title
  int16_t indexNumber = -1;  // the n of a [n] suffix, -1 for none
  int16_t kind = 0;          // 0 header, 1 data, 2 curve definition, 3 parameter, 4 other
};

using SectionIndex = std::vector<SectionEntry>;

}  // namespace lasvet

#pragma once
// The section index of a LAS file: one entry per title line, in file order,
// duplicates kept, numbered from 1 (entry 0 exists and is never used). It is
// built in one pass over the file and then answers every lookup of a run
// without reading the file again, whatever path a caller passes, until the
// next build. The version 3.0 section groups are made with it.
//
// Kinds of section, tried in this order (the short names only outside
// version 3.0): 0 header ("Version", "Well", "W", "V", "Other", "O"), 1 data
// ("ASCII", a name holding "_Data", "A"), 2 curve definition ("Curve",
// "_Definition", "C"), 3 parameter ("Parameter", "_Parameter", "P"), 4 any
// other name.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/formsrt/line_reader.h"

namespace lasvet {

inline constexpr int16_t kHeaderKind = 0;
inline constexpr int16_t kDataKind = 1;
inline constexpr int16_t kCurveDefinitionKind = 2;
inline constexpr int16_t kParameterKind = 3;
inline constexpr int16_t kOtherKind = 4;

struct SectionEntry {
  std::string name;          // as written in the title, with any [n]
  std::string association;   // the text after "|" (one blank after a bare "|")
  int64_t bodyStart = 0;     // 1-based position of the line after the title
  int16_t indexNumber = -1;  // the n of a [n] suffix, -1 for none
  int16_t kind = kHeaderKind;
};

using SectionIndex = std::vector<SectionEntry>;

// A version 3.0 section group: the sections whose names share the text
// before their first "_" ("Log" for Log_Parameter, Log_Definition,
// Log_Data), and which kinds of section it has.
struct SectionGroup {
  std::string name;
  bool hasData = false;
  bool hasCurveDefinition = false;
  bool hasParameter = false;
};

using SectionGroups = std::vector<SectionGroup>;

// Builds the index and the groups of the run state afresh from the file
// (a missing file gives an empty index and still counts as built): -1 when
// built, 0 when reading failed, which leaves both empty. In a version 3.0
// file an "ASCII" section without association is associated with "Curve";
// in other files the first "ASCII" or "A" section is associated with the
// last section whose name starts with "C".
int16_t buildSectionIndex(const std::string& path);

// The body start of the first entry with that name (letters folded), and
// its name as written in `foundName`; 0 when there is none (`foundName`
// stays). An empty index is built from `path` first.
int64_t lookupSection(const std::string& path, std::string_view name, std::string& foundName);

// Builds the index afresh and sets the run state's curve-definition, data
// and parameter section names and sectionsFound: -1, or 0 when the index
// could not be built (the names then stay empty).
int16_t findLogSections(const std::string& path);

// Moves `file` (none: nullptr) to the body of the section and answers its
// body start; 0 when the section is not in the index. An empty name moves
// the file to its start and answers 0. While the index is empty the file is
// read from its start for the first line whose left-trimmed text starts
// with "~" and the name; then the answer is that title line's own position
// and the file stands after it. The index is looked up with the run state's
// lasFile. After a failure the file is at its start and the answer is 0.
int64_t seekSection(platform::formsrt::LineReader* file, std::string_view name);

// seekSection; when that answers 0 for one of the short names "W", "P", "V"
// and "C", seekSection of "Well", "Parameter", "Version" or "Curve".
int64_t seekSectionOrFullName(platform::formsrt::LineReader& file, std::string_view name);

}  // namespace lasvet

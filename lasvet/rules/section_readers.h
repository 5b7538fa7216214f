#pragma once
// Reading one section of a LAS file through the section index: its body as
// one text, and its first content line.

#include <cstdint>
#include <string>
#include <string_view>

namespace lasvet {

// The body of the first section of that name in the index: from its body
// start to the next title line, which is dropped with the LF before it (a
// CR before it stays). The last section's body runs to the end of the
// file, cut before its last "~" when it holds one. A name not in the index,
// an empty section or a failure give empty text. The body is read line by
// line, each line with its own line end and kept up to kLongestLineKept
// (long_lines.h), so one huge line costs no more than that.
std::string readSectionText(const std::string& path, std::string_view name);

// The first line of the section's body that is neither empty nor a comment
// (a title line counts: an empty section gives the next section's title)
// into `line`, and in `count` its number of fields at the run state's
// dlmChar (the blank when that is empty): a line without quotes is split at
// every delimiter other than the blank, empty pieces counted; any other is
// trimmed and split by splitTrimmed. Answers -1 (a line without the
// delimiter leaves `count` as it was); 1 when the file ends before such a
// line; 0 when the section is not in the index, reading fails or the line
// has more than 32767 fields.
int16_t readFirstDataLine(const std::string& path, std::string_view name, int16_t& count,
                          std::string& line);

}  // namespace lasvet

#pragma once
// The class of one line of a LAS file. The tests run in this order on the
// trimmed line; the first that applies decides:
//
//   3  empty
//   1  comment: starts with "#" (a TAB before it makes it no comment)
//   2  section title: starts with "~"
//   7  no parameter line: no "." or no ":", or no character between the
//      first "." and the last ":"
//   5  parameter shape holding a TAB
//   4  parameter shape without mnemonic: the "." comes first
//   6  parameter shape whose mnemonic (the text before the ".") holds a blank
//  -1  a well-formed parameter line
//
// Units, values and descriptions may themselves hold "." and ":".

#include <cstdint>
#include <string_view>

namespace lasvet {

inline constexpr int16_t kWellFormedLine = -1;
inline constexpr int16_t kCommentLine = 1;
inline constexpr int16_t kTitleLine = 2;
inline constexpr int16_t kEmptyLine = 3;
inline constexpr int16_t kNoMnemonicLine = 4;
inline constexpr int16_t kTabLine = 5;
inline constexpr int16_t kBrokenMnemonicLine = 6;
inline constexpr int16_t kNoParameterLine = 7;

int16_t classifyLine(std::string_view line);

}  // namespace lasvet

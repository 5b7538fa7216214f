#pragma once
// The start of a conversion of a version 2.0 LAS file towards version 3.0:
// a wrapped file is unwrapped into a copy with one data line per depth
// step. Writing version 3.0 content is not built, so no conversion target
// is ever made.

#include <cstdint>
#include <string>

namespace lasvet {

// Answers of unwrapLasFile.
inline constexpr int16_t kUnwrapDone = -1;  // unwrapped, or nothing to unwrap
inline constexpr int16_t kUnwrapCancelled = 1;
inline constexpr int16_t kUnwrapFailed = 0;

// Reads lasFile's WRAP value (~Version, else ~V) and unwraps a file whose
// WRAP is YES into the work folder's "un_wrapped_temp~.las". Then it stops
// where the version 3.0 content would be written: `target` is neither
// created nor changed, and the answer is always 1 (not created).
int16_t convertToVersion3(const std::string& target);

// Writes `source` to `target` with each wrapped record of its data section
// ("ASCII", else "Log_Data", else "A") on one line: the header lines as
// they are (each ended by CR LF) up to and with the data section's title,
// then per record its lines (blank and comment lines left out), the first
// padded to 13 characters, each after the text before it, after a blank
// unless it begins with one, trimmed; WRAP of ~Version then becomes "NO".
// A target that is the source itself (the same file) is written in the work
// folder first and replaces the source when complete. The target is
// written whole or not at all.
//
// Answers kUnwrapDone, also without writing anything when the data are not
// wrapped regularly (the wrap scan finds no records of several lines);
// kUnwrapCancelled when escPressed is on at a record's end (the host gets
// a turn after each record); kUnwrapFailed for a missing source or data
// section and any failure. A cancel or failure shows "Un-expected Error"
// with the error's text outside batch mode. The busy pointer shows
// meanwhile.
int16_t unwrapLasFile(const std::string& source, const std::string& target);

}  // namespace lasvet

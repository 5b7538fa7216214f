#pragma once
// The conversion of a LAS 1.2 or 2.0 file to version 3.0: a wrapped file is
// first unwrapped into a copy with one data line per depth step, then the
// 3.0 file is written (version3_file.h).

#include <cstdint>
#include <string>

#include "lasvet/frontend/version3_file.h"

namespace lasvet {

// Answers of unwrapLasFile.
inline constexpr int16_t kUnwrapDone = -1;  // unwrapped, or nothing to unwrap
inline constexpr int16_t kUnwrapCancelled = 1;
inline constexpr int16_t kUnwrapFailed = 0;

// Converts lasFile, which must be of version 1.2 or 2.0, into the LAS 3.0
// file `target` (any other file than lasFile). A file whose WRAP value
// (~Version, else ~V) is YES is unwrapped into the work folder's
// "un_wrapped_temp~.las" first, and that copy is converted; when its data
// are not wrapped regularly the unwrap writes no copy and lasFile itself is
// converted, each record taking as many values as it has curves. Answers 0
// when the target was written; else 1, with the record "Error: Version 3.0
// file, TARGET, was not written: " and the reason in command.log, and the
// target as it was (a cancelled or failed unwrap writes none). lasFile is
// never changed. With `watch`, an interruption removes the target from the
// moment it takes its name (writeVersion3File).
int16_t convertToVersion3(const std::string& target, const Version3Options& options = {},
                          platform::RemovedIfInterrupted* watch = nullptr);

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

#pragma once
// Output units: small integers that name an output stream of the process.
// Messages reach standard output, the library's log file and the callers'
// own destinations through them.
//
// Units 0 and 6 start out on standard output (0 is the console after the
// library's start-up, 6 before it). The library opens its log file on a
// unit from GETFLU; a caller that wants messages on a unit of its own
// attaches a stream to the unit number before WRTLOG(unit, level). A unit
// without a stream swallows what is written to it.

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// Attaches a caller's stream to a unit (nullptr detaches it). The caller
// keeps the stream and closes it; the library only writes and flushes.
WELLIO_API void attach_unit(int32_t unit, std::FILE* stream);

// The stream on a unit, nullptr when there is none.
std::FILE* unit_stream(int32_t unit);

// Creates (or empties) a file and puts it on a unit; false when it cannot be
// opened. The library owns the file until close_unit_file.
bool open_unit_file(int32_t unit, const char* path);

// Closes the library's file on a unit; false when closing failed or a line
// written to it before was refused.
bool close_unit_file(int32_t unit);

// Writes one record: a blank, the line up to its last non-blank character
// (at least one character), a line feed. A write error is not answered
// here: a library file remembers it until close_unit_file.
void write_record(int32_t unit, std::string_view line);

// Flushes every unit's stream.
void flush_units();

}  // namespace wellio

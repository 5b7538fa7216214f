#pragma once
// Standard output as the programs' results reach it. A program calls
// keep_standard_descriptors() first thing in main and returns through
// end_standard_output(...): the results written through std::cout either
// all reached descriptor 1, or the program says on standard error that
// they could not be written and ends with its failure status.
//
// A descriptor 0, 1 or 2 the program was started without is opened on
// /dev/null, so that no file the program opens later takes its number (a
// log opened as descriptor 1 would receive the results). Descriptor 1
// closed at the start counts as standard output not written: /dev/null
// takes the results, but nobody receives them.
//
// std::cout writes straight to descriptor 1 through a buffer of its own
// that keeps the system's reason for the first write that failed; after
// it, nothing more is written (the stream is bad). stdio's stdout (where
// the reading libraries print their messages) writes through the same
// check. What reaches descriptors 1 and 2 (std::cout, std::cerr, stdio's
// stdout and stderr) is made safe for a terminal on the way
// (platform/files/terminal_text.h): a file name's control bytes and bytes
// of another encoding print as \xHH.

#include <string_view>

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and
// puts the buffers of std::cout and std::cerr, and stdio's stdout and
// stderr, in place.
void keep_standard_descriptors();

// Writes out what std::cout still holds and closes descriptor 1. Gives
// `status` when every result reached standard output; else it says
// "PROGRAM: standard output could not be written: REASON" on standard
// error and gives `failure_status`.
int end_standard_output(std::string_view program, int status, int failure_status);

}  // namespace platform

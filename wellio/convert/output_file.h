#pragma once
// The output of a conversion on disk is written beside the name asked for,
// under a hidden name of its own in the same folder, and takes that name
// only when the conversion closes it without a failure: a conversion that
// fails leaves no new output, and a file of that name as it was. A tape is
// written as it stands.
//
// One output at a time, as one conversion runs per process.

#include <string>

#include "wellio/foundation/export.h"

namespace wellio {

// The name to open the output unit under for `target`: the target itself
// for a tape; else a new empty file beside it (platform::AtomicWriter,
// which gives it the permissions of an existing target). Empty when that
// file cannot be made. Every call starts a new output.
std::string output_file_beside(const std::string& target, bool tape);

// Whether a file another process put under the target's name while the
// conversion ran is replaced (the default: the window asked before it
// replaces an output) or kept, the output then failing with "File exists"
// (the batch runs, which refuse an output that exists).
WELLIO_API void replace_outputs_made_meanwhile(bool replace);

// A conversion into the output failed: it does not take its name.
void output_failed();

// The output unit is closed (`closed` false when that failed): the file
// written beside takes its name unless a conversion into it or the close
// failed; otherwise it is removed. False when the renaming fails: the file
// beside is removed and the log says so, with the output's name and why.
bool finish_output(bool closed);

// The system's reason why the last output written beside did not take its
// name at finish_output ("File name too long"); empty when it did, or when
// the last finish_output had no file beside to name (none was made).
WELLIO_API std::string output_naming_refusal();

}  // namespace wellio

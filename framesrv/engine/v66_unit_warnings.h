#pragma once
// A warning about a unit's own bytes (a label field that does not read, a
// visible record longer than the label allows, a FILE-HEADER whose sequence
// number is unusable) is printed once a process
// for each file: the programs open one input several times (to list it, to
// check it, to convert it), and every open met the same fault again. A file
// is known by its device, inode, size and modification time, so a file
// changed between two opens is warned about again.

#include <cstdint>
#include <optional>
#include <string_view>

namespace framesrv {

struct v66_UnitIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified_seconds = 0;
  int64_t modified_nanoseconds = 0;
};

// The identity of the regular file open on that descriptor; none for
// anything else (a pipe, a terminal) or when the system cannot tell it.
std::optional<v66_UnitIdentity> v66_IdentifyUnit(int descriptor);

// True the first time this process asks about that warning on that unit
// (`warning` holds whatever tells it apart: its place and its text), false
// afterwards. Safe from any thread. The warnings remembered are bounded:
// past the bound a new one is not remembered and answers true every time,
// as if no open had come before.
bool v66_FirstWarningOnUnit(const v66_UnitIdentity& unit, std::string_view warning);

}  // namespace framesrv

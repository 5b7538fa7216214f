#pragma once
// The tape module of the programs that handle tapes (tolis, todlis, plexmoor,
// dlispeek): open a drive with its tape loaded, rewind and unload it, and
// tell from its first two blocks what the tape holds.
//
// Drives are named as the programs name them ("\\.\Tape0", platform/tape's
// tape_names.h maps them to a device or a tape image). The module keeps no
// state but the size of the first block of the last probe.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/tape/tape_device.h"

namespace converters {

// What ProbeTapeFormat tells, by the sizes of the first two blocks (a file
// mark, or nothing recorded, counts as 0 bytes) and a test of their bytes:
enum class TapeFormat : int {
  tar = 0,         // 1024 and 1024 or 10240 and 10240, a tar header first
  vms_backup = 2,  // 80 and 80, a VMS backup label second
  dlis = 3,        // 0 and 80 with a DLIS tape label second, or 80 and 0 with it first
  empty = 4,       // 0 and 0: two file marks, or a blank tape
  unknown = 5,     // anything else, also a size pair above whose test fails
  nt_backup = 7,   // 512 and 512 or 16384 and 0, an NT backup header first
  lis = 8,         // 136 and 136, or 132 and 132
};

// Opens the drive for reading, without sharing; loads the tape and asks the
// drive's status until it stops answering media changed or bus reset, at most
// 100 times (the last answer is not judged: the next operation tells).
// With `variable_blocks` the drive must take variable-length blocks and is
// switched to them. Null when the drive cannot be opened or, with the flag,
// does not take them.
std::unique_ptr<platform::TapeDevice> OpenTapeDrive(std::string_view device_path, bool variable_blocks);
// The same on a drive not yet opened.
std::unique_ptr<platform::TapeDevice> OpenTapeDrive(std::unique_ptr<platform::TapeDevice> drive,
                                                    bool variable_blocks);

// Rewinds to the beginning of the tape; done when the call returns.
platform::TapeResult RewindTape(platform::TapeDevice& drive);
// Rewinds and takes the tape out; done when the call returns.
platform::TapeResult UnloadTape(platform::TapeDevice& drive);

// Rewinds, reads the first two blocks, tells the format and rewinds again.
// A read that fails (other than at a file mark or the end of the recorded
// data) makes the format unknown.
TapeFormat ProbeTapeFormat(platform::TapeDevice& drive);
// The byte count of the first block of the last probe (0 for a file mark or
// a failed read).
int GetProbeBlockSize();

// The tests of a block's bytes (only the bytes read are looked at).
// The modification-time and size fields of a tar header (offsets 136 and
// 124, 12 bytes each) hold only blanks and decimal digits, up to a NUL that
// may end a field after at least one of them.
bool IsTarHeader(std::span<const uint8_t> block);
// ".FLD" or ".BCK", and "VMSBACKUP".
bool IsVmsBackupLabel(std::span<const uint8_t> block);
// "1V1.00" and "RECORD", and the four characters seven after the start of
// "RECORD" read as 1024 or 8192: an RP66 version 1 storage-unit label.
bool IsDlisTapeLabel(std::span<const uint8_t> block);
// Begins with "TAPE".
bool IsNtBackupHeader(std::span<const uint8_t> block);

// Copies `source` without its leading white space, each later run of white
// space as one blank, at most `size` - 1 characters, and ends the copy with
// a NUL (nothing is written when `size` is 0).
void CopyCompactBlanks(char* destination, const char* source, size_t size);

}  // namespace converters

#pragma once
// Storage units on an allocated LU: open one on disk or tape, find out
// whether an input holds LIS or DLIS data and read its storage-unit label
// (storage_unit_label.h), rewind it, close it. The LU keeps, across a close,
// its sequence number, storage-set identifier, open parameters and block
// size, so that the next unit opened on it continues the storage set.
//
// Open-parameter array (copied into the LU's row, words 1 to 6 after
// GETDLU's open-mode word):
//   0  option bits: 0x40000000 LU flag 0x1000; 0x20000000 device flag 0x4;
//      0x10000000 device flag 0x400; 0x08000000 rewind a tape at open;
//      0x2 segment checksums; exactly 0x300 on an input: no format probing
//   1  block size: 0 or less 1024, below 132 132, above 16384 16384, else
//      up to a multiple of 4; written back when the open changed it
//   2  tape density; written back when the device changed it
//   3  record limit: 0 or less 512, above 65535 65535
//   4  second limit: 0 or less 128
//   5  user word
//
// Close-option word: 0x200000 unloads the tape (device flags 0x80 and 0x2);
// otherwise 0x100000 gives device flag 0x2 and 0x8000000 rewinds the tape
// at close (device flag 0x1000); 0 closes plainly.
//
// Between two units of a storage set an end-of-storage-unit handler
// (unit_switch.h) runs CLSSU, OPENSU and, on DLIS outputs, WRTSUL on the
// same LU; LU flag 0x800 tells them to leave the LU's records alone.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

inline constexpr int32_t kOpenParameterCount = 6;
// LU descriptor word: the number of the first logical file met on the unit
// now open (0 until one is met); a file below it lies on an earlier unit.
inline constexpr int32_t kFirstFileOnUnit = 21;

// Opens the named disk file or tape on an allocated LU. `format` is 1 for
// LIS, 2 for DLIS and 0 when the open failed. The device text is handed to
// the device layer unchanged.
WELLIO_API void OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name,
                       std::string_view device_text, int32_t& format, int32_t& status);
// Classifies an opened input unit and reads its DLIS label; `continuation`
// tells whether the unit continues the storage set last seen on the LU.
void LSORDL(const int32_t& lu, const int32_t& lu_descriptor, const int32_t& device_control,
            int32_t* parameters, int32_t& format, int32_t& continuation, int32_t& status);
// Closes the unit; the LU stays allocated with its storage-set data. What
// was pending goes out first; records that could not go out (now or, on a
// disk, before: gathered_writes.h) fail the close.
WELLIO_API void CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status);
// Rewinds the unit and puts the LU back at its start.
WELLIO_API void REWSU(const int32_t& lu, int32_t& status);

}  // namespace wellio

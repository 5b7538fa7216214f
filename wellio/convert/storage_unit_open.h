#pragma once
// CVOPEN: every storage unit both converters read or write is opened here,
// on an LU the caller allocated, from the names and sizes of the converter
// state block.
//
// The direction is the open-mode word's: output with 0x100 (LIS) or 0x200
// (DLIS), else input. A name loses an enclosing pair of double quotes (or a
// leading one alone); a name ending in ":" is a tape drive, as is any name
// the platform takes for a tape (platform::is_tape_name). An input name
// "@file" names a text file whose lines are the names of the input units
// in turn; the file is only read, each line taken as a file name as it
// stands. An input must be DLIS for the DLIS-to-LIS direction and LIS for
// the other; a LIS output gets its reel and tape headers (CVLHDR), a DLIS
// output its storage-unit label (sequence 1). Lines go to the conversion
// log only.
//
// Open parameters handed to OPENSU: 0x28000000 plus the direction's extra
// open flags, the direction's block size, the density of an output tape
// (6250, 800 or 1600; any other is logged and the device's default
// used), then 0, 0, 0.
//
// One open per unit. A call on an input LU whose unit has ended (as from
// the END OF STORAGE UNIT handler of the option driver) opens the next unit
// of the input's set on it: the next name of its list, or the next tape
// (alternating with the state block's alternate drive when one is named)
// while further input tapes remain; the storage-unit layer compares the
// new unit's label with the set's. None left: END OF STORAGE SET (66035).
// A call on an LU whose unit is still open and has not ended opens nothing
// (status 3).

#include <cstdint>

namespace wellio {

void CVOPEN(const int32_t& lu, const int32_t& mode, int32_t& status);

}  // namespace wellio

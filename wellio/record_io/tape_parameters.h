#pragma once
// The two tape-parameter routines: whether a drive takes variable-length
// blocks, and setting its block size. The device layer uses them when it
// opens a tape, and the programs that open tapes themselves use the same
// routines unchanged (static library tape_parameters, which needs only
// platform/tape).

#include <cstdint>

#include "platform/tape/tape_device.h"

namespace wellio {

// 1 when the drive answers its parameters (asked again while it reports a
// changed medium or a bus reset, at most 100 further times) and takes
// variable-length blocks; else 0.
int32_t dls_TapeVariableBlock(platform::TapeDevice& tape);

// Sets the drive's block size (0: variable); 1 when the drive took it.
int32_t dls_SetTapeBlockSize(platform::TapeDevice& tape, uint32_t block_size);

}  // namespace wellio

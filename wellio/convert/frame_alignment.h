#pragma once
// Where each frame type of a pass starts, and its fit to the pass's output
// grid: output frame j has the index output index + (j - 1) x the
// primary's spacing; a frame type of m samples contributes m frames to
// each output frame, the last of them at the output frame's index.

#include <cstdint>

namespace wellio {

// The frame types of the next pass: table, selection, first frames, output
// index and alignment. 0; 10 or 7 without FRAME or CHANNEL sets; 5 when
// every frame type is finished; a negative status of DLRFF.
void DLDATA(int32_t& status);

// Reads until every frame type of the pass has shown its first frame (or
// has none), then goes back to the first frame record (a pass of one frame
// type stays after its first frame). 0; -5 after more than 1000 unusable
// reads in a row; -16 when the first frame record cannot be found again.
void DLRFF(int32_t& status);

// Drops frame types without frames or off the grid, may move the output
// start earlier, and gives each frame type its lead frame and phase. 0.
void DLALGN(int32_t& status);

// Reads on past the pass's frames (sets met go into the store) and decides
// whether a further pass is needed. 0; -19 at the end of the storage set;
// -5 after more than 1000 failed reads in a row.
void DLSCAN(int32_t& status);

}  // namespace wellio

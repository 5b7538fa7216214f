#pragma once
// LIS to DLIS: the frames of one file. LDWRIT reads the LIS frames one by
// one and writes, for each, m DLIS frames of every output frame type that
// LDFRAM made (lis_to_dlis_frames.h): the j-th at the index x - (m - j) x s,
// the last at the LIS frame's own index x. No value passes through it: the
// input bindings fill the channel buffers and the index values, the output
// bindings take them from there. Transient records among the frames become
// MESSAGE or COMMENT sets written between the frames; every output frame
// type ends with its end-of-data record.

#include <cstdint>

namespace wellio {

// -19 when the frame data ended (end of file, end of storage set, no
// further frame, or the LIS stop request); -5 when it gave up after more
// than 1000 read errors in a row or 20000 in all; -8 when a frame or an
// end-of-data record could not be written (the file is finished all the
// same); -1 when the channel buffers cannot be allocated (nothing read).
// Else the end lines are logged in every case.
void LDWRIT(int32_t& status);

}  // namespace wellio

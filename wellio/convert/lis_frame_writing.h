#pragma once
// The LIS frame writer of the DLIS-to-LIS converter: one pass writes the
// LIS frames of one output logical file from the frame types of the pass
// plan (frame_type_table.h). The primary frame type sets the output steps;
// a faster frame type gives several samples to each LIS frame, a slower
// one holds its values over several. Each frame read is stored in its
// frame type's channel buffers (channel_buffers.h); gaps take the values
// of the frame after them, frame types that end early or start late give
// absent values (-999.25, integers 0). Sets met among the frames go into
// the store in the final pass over those records, MESSAGE and COMMENT sets
// become LIS comment records in every pass.

#include <cstdint>

namespace wellio {

// Runs one pass. 0; -2 after eleven failures in a row of the frame queue
// (or of reads with a status the pass does not expect); -7 when a read ran
// out of memory (198147); -18 when a LIS frame could not be written; -19
// when the end of the storage set was met or a stop was requested.
void DLWRIT(int32_t& status);

// The log line of a frame the frame queue could not read: the FTID and the
// status. The frame's record is skipped, its sample left absent; the run
// counts it (it then ends as an input error).
void log_frame_queue_error(int32_t ftid, int32_t status);

}  // namespace wellio

#pragma once
// The frame layer's registering routine: hands the layers below the frame
// layer's routines they call (upper_layer_services.h): dropping an LU's or
// a file's frame descriptors, flushing an LU's frame output, the descriptor
// and map of a LIS FRAME object for the LIS reader and writer, the data
// format specifications of a LIS output file for the set writer, and the
// channel updates of the UPDATE objects the reader reads and the writer
// writes. LISINI calls it after the store's and the reader's.

namespace wellio {

void register_frame_services();

}  // namespace wellio

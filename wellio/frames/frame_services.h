#pragma once
// The frame layer's registering routine: hands the layers below the frame
// layer's routines they call (upper_layer_services.h): dropping an LU's or
// a file's frame descriptors, the descriptor and map of a LIS FRAME object
// for the LIS reader and writer, and the data format specifications of a
// LIS output file for the set writer. LISINI calls it after the store's and
// the reader's.

namespace wellio {

void register_frame_services();

}  // namespace wellio

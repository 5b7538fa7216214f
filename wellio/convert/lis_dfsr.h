#pragma once
// The LIS data format specification of a DLIS-to-LIS pass, built in the
// output logical file's store in the form the LIS writer renders as the
// record: a FRAME set of one object "LIS" (the entry blocks) and a CHANNEL
// set of one object per output channel (the datum specification blocks),
// with an OUTP table of the channels' descriptions; then the output frame
// type with its channel variables bound to the pass's channel buffers, so
// that each LIS frame written takes the buffers as they stand.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The DFSR of the current pass. 0, or the status of the last
// channel that could not be made (-17, 16); the other channels are made.
void DLDFSR(int32_t& status);

// The output objects of one channel: OUTP row, CHANNEL object and its LIS
// name (4 characters). The contexts are the input channel set, a block on
// the input file (for its ORIGIN objects), the OUTP table, the output
// CHANNEL set and the input's LIS API-code set (-1 when none). 0; -17
// when the DLIS channel is not in the input channel set (nothing made); 16
// when the long names ran out (made under the first 4 characters).
void DLPRCH(const int32_t& origin, const int32_t& copy_number, std::string_view name,
            const int32_t& elements, const int32_t& samples, const int32_t& dlis_code,
            const int32_t& channel_set, const int32_t& origin_context, const int32_t& outp,
            const int32_t& output_channels, const int32_t& api_codes, FixedText lis_name,
            int32_t& status);

// The smallest TOOL-ZERO-OFFSET in inches over the PATH objects of the
// input file (rounded to a whole inch); 0 when none has one.
int32_t DLTZOF();

}  // namespace wellio

#pragma once
// Scheduled range changes of channel variables (MODCVR) put in force when
// their frame comes.

#include <cstdint>

namespace wellio {

// Applies the descriptor's pending modifications whose frame number is at
// most its last frame number: each sets its record's first element and
// requested elements, the record is recomputed and the modification freed.
void FMACVM(const int32_t& descriptor, int32_t& status);

}  // namespace wellio

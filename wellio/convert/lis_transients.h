#pragma once
// LIS to DLIS: the transient records of the input logical file (the LIS
// reader's "TR" sets, one object per record named by its record type) as
// MESSAGE objects (operator commands 224, responses 225, system output 227)
// and COMMENT objects (comments 232), named "0", "1" ... in file order.

#include <cstdint>

namespace wellio {

// 0, or 13 when the file has no TR set. Starts the state block's transient
// counter at 0 for every file (the frame writing continues it).
void LDTRAN(int32_t& status);

}  // namespace wellio

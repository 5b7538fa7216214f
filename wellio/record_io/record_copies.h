#pragma once
// Copying a logical record from one LU to another: the data are put into a
// new record of the target LU, which re-segments them for its own block
// size; nothing of the source's segment layout is kept.

#include <cstdint>

namespace wellio {

void LR2CPY(const int32_t& source_lu_descriptor, const int32_t& target_lu_descriptor,
            const int32_t& source_record, int32_t& status);
void LRCOPY(const int32_t& source_lu_descriptor, const int32_t& target_lu_descriptor,
            const int32_t& source_record, int32_t& status);

}  // namespace wellio

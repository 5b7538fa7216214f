#pragma once
// The end-of-storage-unit exchange. When a record layer meets the end of a
// unit (the end of a tape or disk file on input, the end of the medium on
// output) it sets LU flags 0x400 and 0x800 and signals 66019 ("END OF STORAGE
// UNIT") with the LU, its open-mode word and a copy of its six open
// parameters. A handler of the application may close the unit, open the next
// one of the storage set on the same LU and answer 0 (input) or a code of at
// most 2 (output); the layer then goes on on the new unit. Any other answer
// ends the storage set with 66035.

#include <cstdint>
#include <string_view>

namespace wellio {

// Input: true when a handler mounted the next unit; `pr` is then the record
// that comes next (read now when none is queued) and `status` that read's.
// False with 66035 when the set ends. `lis` also sets LU flag 0x100 (the
// sequence check starts afresh on the new unit).
bool switch_input_unit(int32_t lu_descriptor, std::string_view routine, bool lis, int32_t& pr,
                       int32_t& status);
// Output: true when a handler continued the set (write the same record
// again); false with 66035 when the set ends, and an output disk is then
// marked refused (gathered_writes.h): its close fails.
bool switch_output_unit(int32_t lu_descriptor, std::string_view routine, int32_t& status);

}  // namespace wellio

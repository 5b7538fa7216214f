#pragma once
// The one-call DLIS-to-LIS conversion: log, options, alias file, input and
// output, the input logical files chosen by number, count or skip, the LIS
// trailers, and everything given back on every path.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/signal.h"

namespace wellio {

// Converts the input's logical files: only file `file_number` when it is 1
// or more (then `files_to_convert` becomes 1), else `files_to_convert` of
// them after skipping `files_to_skip`; `files_to_convert` is counted down.
// The log name becomes "*" when the log cannot be opened. `reserved` is
// read nowhere.
void DLDRV(std::string_view input_name, const int32_t& input_block_size,
           std::string_view alternate_input_drive, std::string_view input_device,
           const int32_t& further_input_tapes, int32_t& files_to_convert,
           const int32_t& files_to_skip, const int32_t& file_number, std::string_view output_name,
           const int32_t& output_block_size, std::string_view alternate_output_drive,
           std::string_view output_device, const int32_t& tape_density, const int32_t& reserved,
           const int32_t& encrypted_channels_skipped, const int32_t& repeat_passes_refused,
           FixedText log_name, std::string_view alias_name, int32_t& status);

// The option driver's message levels: the state block's input and output
// LU back to 0, and the conditions a conversion meets as normal events
// while it reads frames hidden (level -1). Status 0.
void DLDLVL(int32_t& status);

// The handler of "END OF STORAGE UNIT" while DLDRV runs: CVOPEN with the
// LU and open-mode word, whose answer it gives. An input goes on with the
// next unit of its set (the next name of its list, or a further tape, the
// alternate drive taking turns when named) or ends its storage set (END OF
// STORAGE SET) when there is none; an output is not continued.
int32_t CVEOSU(const PackedArgs& args, int32_t& code, std::string_view routine,
               std::string_view types, const ArgWords& words);

}  // namespace wellio

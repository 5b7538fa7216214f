#pragma once
// The main loop of the DLIS-to-LIS conversion: per input logical file
// DLOPNF opens it and reads its static data up to the first frame record;
// DLPRLF writes one LIS logical file per pass over it (a LIS file holds
// one frame layout), going back to the first frame record for each further
// pass; DLOPOF opens the LIS output file of a pass.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// 0 opened (with or without frame data), 11 no further file, -9 failure.
void DLOPNF(std::string_view file_id, FixedText file_name, int32_t& status);
// 0 done, 11 the storage set ended while frames were read, 15 a further
// pass refused, -20 a set or the file header not written, -16 the position
// of a further pass not restored, or the frame writer's negative status.
void DLPRLF(const int32_t& block_size, int32_t& status);
// 0, or -20 when the file header, or the reel and tape headers the output
// still owes (lis_headers_out.h), could not be made or written.
void DLOPOF(const int32_t& file_number, const int32_t& block_size, int32_t& status);

// The LIS file name of an output file number: the service name, "." and the
// number in three digits (its first three digits when it has more).
std::string lis_file_name(std::string_view service_name, int32_t file_number);

}  // namespace wellio

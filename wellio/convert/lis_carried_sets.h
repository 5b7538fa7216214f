#pragma once
// LIS to DLIS, the LIS header step: what DLIS has no standard set for is
// kept in sets of the organisation's own types (the prefix "372-"): the
// reel and tape headers (each copied once per run), every LIS table as it
// was (encrypted ones under "ELIS-" when a plain table of the type exists),
// the channels' API codes and the data format specification's FRAME values.

#include <cstdint>
#include <string_view>

namespace wellio {

void LDHDRS(int32_t& status);
// The newest object of the header sets of the type ("RHR", "THR") of the
// input LU's header file, unless a file of the run copied it before; -1
// when there is no such set. `headers` stands on that file.
void LDHSET(const int32_t& headers, std::string_view type, int32_t& status);
void LDTABS(int32_t& status);
void LDAPIC(int32_t& status);
void LDDFEB(int32_t& status);

}  // namespace wellio

#pragma once
// The message catalogue: 432 numbered texts in 16 facilities, each with a
// default level. Texts hold placeholders (%I1, %C2, %R3, %D3, %H1, %O1, %T,
// %B, %L) that the message formatter expands. The texts never change at run
// time; the current levels live with the log destinations.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

inline constexpr int32_t kMessageCount = 432;
inline constexpr int32_t kFacilityCount = 16;

// The text and default level of message `number` (0 to 431).
std::string_view catalogue_text(int32_t number);
int32_t default_level(int32_t number);

// The name of facility `facility` (0 to 15), the first word of a message line.
std::string_view facility_name(int32_t facility);

// True when the code's message number lies in the catalogue.
bool VALIEC(const int32_t& code);

// Copies the catalogue text of the code's message into `text`. A message
// number beyond the catalogue is signalled (858595) and leaves `text` alone.
// On success the status word keeps what the caller passed.
void GTEMSG(const int32_t& code, FixedText text, int32_t& status);

}  // namespace wellio

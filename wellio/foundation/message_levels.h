#pragma once
// Message levels and log destinations. Every catalogue message has a current
// level (its default until MODLVL changes it) and so has every destination:
// standard output (destination -1, on the console unit), the log file
// "WELLIO.LOG" (destination -2) and up to ten units of the caller (any other
// destination code). A message reaches an open destination when its level is
// at least the destination's; a destination at level 6 is closed.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// Opens a destination or changes its level.
WELLIO_API void WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status);
// Closes a destination; the log file is closed, a caller's unit is not.
WELLIO_API void ENDLOG(const int32_t& destination, int32_t& status);
// Sets / reads the current level of the code's message.
WELLIO_API void MODLVL(const int32_t& code, const int32_t& level, int32_t& status);
WELLIO_API void GETLVL(const int32_t& code, int32_t& level, int32_t& status);

// Unit numbers for the library's own files: 50 to 99 in rising order, -1
// with status 858611 when all are out. RETFLU takes back only the latest.
int32_t GETFLU(int32_t& status);
void RETFLU(const int32_t& unit, int32_t& status);

// The console's unit number, 0.
int32_t GETCON();

// The unit of standard output and of direct reports: 6 when the library is
// loaded, the console (GETCON) once the start-up has set it.
int32_t console_unit();
void set_console_unit(int32_t unit);

// The current level of message `number` (0 to 431).
int32_t message_level(int32_t number);

// The lowest level over all destinations: messages below it are not even
// formatted.
int32_t log_threshold();

// Writes the line buffer to every open destination the level reaches, all
// destinations line by line; a stream receives each line once, however many
// destinations share it.
void write_formatted_message(int32_t level);

}  // namespace wellio

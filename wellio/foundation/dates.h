#pragma once
// Dates and times: the local date and time as integer parts, the 31-character
// date text, the time elapsed since a date in any time unit, the library's
// default time zone and its one named limit.
//
// A date travels as eight integers: zone (0 local standard time, 1 local
// daylight-saving time, 2 GMT, -1 the library's default), year since 1900
// (0 to 255), month, day, hour, minute, second, millisecond.
//
// "Now" is current_clock()'s (platform/clock), so tests fix it. Seconds are
// 64-bit inside; the routines whose result is a 32-bit integer saturate it.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The local time into eight words: second, minute, hour, day, month (1 to
// 12), year since 1900, weekday (1 Sunday to 7 Saturday), 0. The second
// argument is not used.
void LOCTIM(int32_t* record, const int32_t& unused);

// Seconds since 1970-01-01 00:00 UTC: the low 32 bits of the 64-bit count,
// so the value keeps changing after 2038 (callers seed with it).
int32_t ITIME(const int32_t& unused);

// Seconds from a local date and time to now, both taken without
// daylight-saving shift. A date after now gives 0 and 132403 (set without a
// message). The text is not read. ELAPSI saturates at 2147483647; ELAPSD
// gives the 64-bit count as a real.
int32_t ELAPSI(std::string_view text, const int32_t& year, const int32_t& month, const int32_t& day,
               const int32_t& hour, const int32_t& minute, const int32_t& second, int32_t& status);
double ELAPSD(std::string_view text, const int32_t& year, const int32_t& month, const int32_t& day,
              const int32_t& hour, const int32_t& minute, const int32_t& second, int32_t& status);

// The local date and time now; a part out of range is signalled (132290)
// and replaced. The millisecond is 0; the zone is neither read nor written.
void GETDT(const int32_t& zone, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
           int32_t& minute, int32_t& second, int32_t& millisecond, int32_t& status);

// The 31-character text "05 JAN 1999 (LST), 13:04:07.045" of the parts.
// Parts out of range are signalled (132290) and replaced; a text shorter than
// 31 characters is signalled (330850) and holds the whole fields that fit.
// A later step that succeeds does not clear an earlier warning.
WELLIO_API void CGTDTE(FixedText text, const int32_t& zone, const int32_t& year,
                       const int32_t& month, const int32_t& day, const int32_t& hour,
                       const int32_t& minute, const int32_t& second, const int32_t& millisecond,
                       int32_t& status);

// Time elapsed since the date in the unit (a time unit, or a reciprocal one
// such as "Hz"; the no-conversion unit gives seconds). A failed conversion
// gives the unconverted seconds with its status.
double DGTET(const int32_t& zone, const int32_t& year, const int32_t& month, const int32_t& day,
             const int32_t& hour, const int32_t& minute, const int32_t& second,
             const int32_t& millisecond, std::string_view unit, int32_t& status);
// The same truncated to an integer (a reciprocal by integer division).
int32_t IGTET(const int32_t& zone, const int32_t& year, const int32_t& month, const int32_t& day,
              const int32_t& hour, const int32_t& minute, const int32_t& second,
              const int32_t& millisecond, std::string_view unit, int32_t& status);
// The same as a number text; on failure the result is left as it was.
void CGTET(FixedText result, const int32_t& zone, const int32_t& year, const int32_t& month,
           const int32_t& day, const int32_t& hour, const int32_t& minute, const int32_t& second,
           const int32_t& millisecond, std::string_view unit, int32_t& status);

// The time since the creation of a logical file of the static-data store:
// the file reader's DGTFET, which the library's start-up installs here (the
// store and the reader lie above the foundation). Until one is installed
// no context names a file: "FILE CURSOR UNPOSITIONED" (GDB 159), set
// without a message, and 0.
using FileElapsedTime = double (*)(const int32_t& context, std::string_view unit, int32_t& status);
// nullptr takes the routine out again.
void install_file_elapsed_time(FileElapsedTime routine);
// The time since the creation of the context's file (DGTFET) as a number
// text, cut or blank-padded; a result shorter than 31 characters is
// signalled (330850). The text is written whatever DGTFET answered (0 after
// a failure, which the status tells).
void CGTFET(FixedText result, const int32_t& context, std::string_view unit, int32_t& status);

// The library's default time zone: -1, 0, 1 or 2; any other value is
// signalled (858691) and leaves it unchanged.
WELLIO_API void SETDTZ(const int32_t& zone, int32_t& status);
WELLIO_API int32_t GETDTZ(int32_t& status);

// The value of a named limit ("MAXLU": 32); -1 and 132387 for another name.
int32_t IGTLIM(std::string_view name, int32_t& status);

}  // namespace wellio

#pragma once
// Encoders for the RP66 V1 representation codes the fixtures need. Each
// appends one element, big-endian, to a byte vector.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::rp66 {

// Representation code numbers.
enum RepCode : uint8_t {
  FSINGL = 2,
  FDOUBL = 7,
  SSHORT = 12,
  SNORM = 13,
  SLONG = 14,
  USHORT = 15,
  UNORM = 16,
  ULONG = 17,
  UVARI = 18,
  IDENT = 19,
  ASCII = 20,
  DTIME = 21,
  ORIGIN = 22,
  OBNAME = 23,
  STATUS = 26,
  UNITS = 27,
};

// An object name: origin (UVARI), copy number (USHORT; RP66 V2: UVARI),
// identifier (IDENT).
struct ObName {
  uint32_t origin = 0;
  uint32_t copy = 0;
  std::string identifier{};
};

// A date and time as DTIME holds it; the year is the full year (1900-2155).
// Time zone: 0 local standard, 1 local daylight saving, 2 GMT.
struct DateTime {
  int year = 1900;
  uint8_t time_zone = 0;
  uint8_t month = 1;
  uint8_t day = 1;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint16_t millisecond = 0;
};

void put_ushort(Bytes& out, uint8_t value);
void put_unorm(Bytes& out, uint16_t value);
void put_ulong(Bytes& out, uint32_t value);
void put_sshort(Bytes& out, int8_t value);
void put_snorm(Bytes& out, int16_t value);
void put_slong(Bytes& out, int32_t value);
// The shortest form: 1 byte up to 127, 2 bytes up to 16383, else 4 bytes.
// Values above 2^30 - 1 throw.
void put_uvari(Bytes& out, uint32_t value);
// A chosen width (1, 2 or 4 bytes); RP66 allows a longer form than needed.
void put_uvari(Bytes& out, uint32_t value, int width);
// Length as USHORT, then the characters (at most 255).
void put_ident(Bytes& out, std::string_view text);
// UNITS is laid out as IDENT.
void put_units(Bytes& out, std::string_view text);
// Length as UVARI, then the characters.
void put_ascii(Bytes& out, std::string_view text);
void put_obname(Bytes& out, const ObName& name);
void put_fsingl(Bytes& out, float value);
void put_fdoubl(Bytes& out, double value);
// Year - 1900, time zone (high 4 bits) with month, day, hour, minute, second
// as single bytes, then milliseconds as UNORM: 8 bytes.
void put_dtime(Bytes& out, const DateTime& value);

// RP66 V2 forms. An object name whose copy number is a UVARI (put_obname
// refuses a copy number above 255); TIDENT, a tag (an origin, laid out as
// UVARI) then an IDENT.
void put_obname_v2(Bytes& out, const ObName& name);
void put_tident(Bytes& out, uint32_t tag, std::string_view text);

// One element for `encode`: an integer, a real, a text, an object name or a time.
using Element = std::variant<int64_t, double, std::string, ObName, DateTime>;

// Elements encoded one after another in one representation code: integers for
// the integer codes (range-checked), reals (or integers) for FSINGL and FDOUBL,
// texts for IDENT, ASCII and UNITS, object names for OBNAME, times for DTIME.
// A mismatch or another code throws.
Bytes encode(RepCode code, const std::vector<Element>& elements);

}  // namespace testsupport::rp66

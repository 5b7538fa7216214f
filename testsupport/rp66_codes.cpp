/*
 * Encodes RP66 values by appending their big-endian bytes to a vector. Larger forms are built from
 * smaller ones: an object name, for instance, is a UVARI, a copy number and an IDENT. encode()
 * takes a list of variant elements and sends each through put_element, which checks its type, and
 * for integer codes its range, before calling the encoder for the code. Values that do not fit
 * throw instead of being cut short.
 */
#include "testsupport/rp66_codes.h"

#include <bit>
#include <stdexcept>

namespace testsupport::rp66 {

void put_ushort(Bytes& out, uint8_t value) { put_u8(out, value); }
void put_unorm(Bytes& out, uint16_t value) { put_be16(out, value); }
void put_ulong(Bytes& out, uint32_t value) { put_be32(out, value); }
void put_sshort(Bytes& out, int8_t value) { put_u8(out, static_cast<uint8_t>(value)); }
void put_snorm(Bytes& out, int16_t value) { put_be16(out, static_cast<uint16_t>(value)); }
void put_slong(Bytes& out, int32_t value) { put_be32(out, static_cast<uint32_t>(value)); }

void put_uvari(Bytes& out, uint32_t value) {
  // A value above 0x3FFFFFFF also gets width 4 here, and the overload below then throws.
  put_uvari(out, value, value <= 0x7F ? 1 : value <= 0x3FFF ? 2 : 4);
}

// The top bits of the first byte tell a reader the width: 0 for one byte, 10 for two, 11 for four.
// So 300 (0x012C) in two bytes becomes 81 2C, and 5 forced into four becomes C0 00 00 05. A width
// other than 1, 2 or 4 ends in the throw, as does a value too large for its width.
void put_uvari(Bytes& out, uint32_t value, int width) {
  if (width == 1 && value <= 0x7F) {
    put_u8(out, static_cast<uint8_t>(value));
  } else if (width == 2 && value <= 0x3FFF) {
    put_be16(out, static_cast<uint16_t>(0x8000 | value));
  } else if (width == 4 && value <= 0x3FFFFFFF) {
    put_be32(out, 0xC0000000u | value);
  } else {
    throw std::invalid_argument("UVARI " + std::to_string(value) + " does not fit " +
                                std::to_string(width) + " bytes");
  }
}

void put_ident(Bytes& out, std::string_view text) {
  // The length goes into a single byte, so a longer text would get a wrong count without this
  // check.
  if (text.size() > 255) throw std::invalid_argument("IDENT longer than 255 characters");
  put_u8(out, static_cast<uint8_t>(text.size()));
  put_text(out, text);
}

void put_units(Bytes& out, std::string_view text) { put_ident(out, text); }

void put_ascii(Bytes& out, std::string_view text) {
  put_uvari(out, static_cast<uint32_t>(text.size()));
  put_text(out, text);
}

void put_obname(Bytes& out, const ObName& name) {
  // Checked before anything is appended; the cast below would otherwise turn copy 256 into 0.
  if (name.copy > 0xFF) {
    throw std::invalid_argument("OBNAME copy number " + std::to_string(name.copy) +
                                " does not fit a USHORT");
  }
  put_uvari(out, name.origin);
  put_ushort(out, static_cast<uint8_t>(name.copy));
  put_ident(out, name.identifier);
}

void put_obname_v2(Bytes& out, const ObName& name) {
  put_uvari(out, name.origin);
  // The one difference from put_obname: copy number 300, which is refused there, is written here
  // as 81 2C.
  put_uvari(out, name.copy);
  put_ident(out, name.identifier);
}

void put_tident(Bytes& out, uint32_t tag, std::string_view text) {
  put_uvari(out, tag);
  put_ident(out, text);
}

// The bits of the float are written as they are, so 1.0 becomes 3F 80 00 00.
void put_fsingl(Bytes& out, float value) { put_be32(out, std::bit_cast<uint32_t>(value)); }

void put_fdoubl(Bytes& out, double value) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  // The high half goes first, which keeps all eight bytes big-endian: 1.0 starts with 3F F0.
  put_be32(out, static_cast<uint32_t>(bits >> 32));
  put_be32(out, static_cast<uint32_t>(bits));
}

void put_dtime(Bytes& out, const DateTime& value) {
  // The year must fit one byte as an offset from 1900 (2155 gives 255), and time zone and month
  // four bits each. The other fields are written as given, without a check against the calendar or
  // the clock.
  if (value.year < 1900 || value.year > 2155 || value.time_zone > 15 || value.month > 15) {
    throw std::invalid_argument("DTIME field out of range");
  }
  put_u8(out, static_cast<uint8_t>(value.year - 1900));
  // Time zone 2 with month 11 gives 0x2B.
  put_u8(out, static_cast<uint8_t>(value.time_zone << 4 | value.month));
  put_u8(out, value.day);
  put_u8(out, value.hour);
  put_u8(out, value.minute);
  put_u8(out, value.second);
  put_unorm(out, value.millisecond);
}

namespace {

// The element must hold exactly the type T; nothing is converted. The code serves just for the
// message.
template <class T>
const T& element_as(const Element& element, RepCode code) {
  if (const T* value = std::get_if<T>(&element)) return *value;
  throw std::invalid_argument("element does not suit representation code " +
                              std::to_string(static_cast<int>(code)));
}

// The range is tested on the 64-bit value before the caller narrows it, so 256 for a USHORT throws
// instead of turning into 0.
int64_t integer_in(const Element& element, RepCode code, int64_t low, int64_t high) {
  int64_t value = element_as<int64_t>(element, code);
  if (value < low || value > high) {
    throw std::invalid_argument(std::to_string(value) + " out of range for representation code " +
                                std::to_string(static_cast<int>(code)));
  }
  return value;
}

// Integers are accepted for the real codes, so a test may write 5 for 5.0; one beyond 2^53 may be
// rounded. Other types throw in element_as.
double real_of(const Element& element, RepCode code) {
  if (const int64_t* value = std::get_if<int64_t>(&element)) return static_cast<double>(*value);
  return element_as<double>(element, code);
}

void put_element(Bytes& out, RepCode code, const Element& element) {
  switch (code) {
    // Narrowing to float rounds a value that has no exact single-precision form, such as 0.1.
    case FSINGL: put_fsingl(out, static_cast<float>(real_of(element, code))); return;
    case FDOUBL: put_fdoubl(out, real_of(element, code)); return;
    case SSHORT: put_sshort(out, static_cast<int8_t>(integer_in(element, code, -128, 127))); return;
    case SNORM:
      put_snorm(out, static_cast<int16_t>(integer_in(element, code, -32768, 32767)));
      return;
    case SLONG:
      put_slong(out, static_cast<int32_t>(integer_in(element, code, INT32_MIN, INT32_MAX)));
      return;
    case USHORT:
    case STATUS: put_ushort(out, static_cast<uint8_t>(integer_in(element, code, 0, 255))); return;
    case UNORM: put_unorm(out, static_cast<uint16_t>(integer_in(element, code, 0, 65535))); return;
    case ULONG:
      put_ulong(out, static_cast<uint32_t>(integer_in(element, code, 0, UINT32_MAX)));
      return;
    case UVARI:
    case ORIGIN:
      // The upper bound is the largest value a four-byte UVARI can hold, 30 bits, and not that of
      // uint32_t.
      put_uvari(out, static_cast<uint32_t>(integer_in(element, code, 0, 0x3FFFFFFF)));
      return;
    case IDENT: put_ident(out, element_as<std::string>(element, code)); return;
    case UNITS: put_units(out, element_as<std::string>(element, code)); return;
    case ASCII: put_ascii(out, element_as<std::string>(element, code)); return;
    case OBNAME: put_obname(out, element_as<ObName>(element, code)); return;
    case DTIME: put_dtime(out, element_as<DateTime>(element, code)); return;
  }
  // Each case returns, so this is reached just for a number that has no case above.
  throw std::invalid_argument("no encoder for representation code " +
                              std::to_string(static_cast<int>(code)));
}

}  // namespace

// No element count is written, and an empty list gives no bytes. All elements share one code, and
// a throw on one of them discards the whole result.
Bytes encode(RepCode code, const std::vector<Element>& elements) {
  Bytes out;
  for (const Element& element : elements) put_element(out, code, element);
  return out;
}

}  // namespace testsupport::rp66

/*
 * Builds byte sequences piece by piece and converts them to and from hex text. The put functions
 * append to the caller's buffer, so the order of calls is the layout of the result, and the wider
 * integers are composed from the 16-bit ones. Input that does not fit or cannot be parsed raises
 * std::invalid_argument.
 */
#include "testsupport/bytes.h"

#include <cctype>
#include <stdexcept>

namespace testsupport {

void put_u8(Bytes& out, uint8_t value) { out.push_back(value); }

void put_be16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// The high half goes first: 0x12345678 becomes 12 34 56 78, while put_le32 gives 78 56 34 12.
void put_be32(Bytes& out, uint32_t value) {
  put_be16(out, static_cast<uint16_t>(value >> 16));
  put_be16(out, static_cast<uint16_t>(value));
}

void put_le16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put_le32(Bytes& out, uint32_t value) {
  put_le16(out, static_cast<uint16_t>(value));
  put_le16(out, static_cast<uint16_t>(value >> 16));
}

void put_bytes(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

void put_text(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void put_field(Bytes& out, std::string_view text, std::size_t width) {
  // The check precedes any write, so a text that is too long leaves the buffer unchanged.
  if (text.size() > width) {
    throw std::invalid_argument("text '" + std::string(text) + "' does not fit a field of " +
                                std::to_string(width));
  }
  put_text(out, text);
  out.insert(out.end(), width - text.size(), ' ');
}

void put_right_number(Bytes& out, int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  // A minus sign takes up width too: -42 in a field of 5 becomes two spaces and "-42".
  if (digits.size() > width) {
    throw std::invalid_argument("number " + digits + " does not fit a field of " +
                                std::to_string(width));
  }
  out.insert(out.end(), width - digits.size(), ' ');
  put_text(out, digits);
}

Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes from_hex(std::string_view hex) {
  Bytes out;
  // Holds the first digit of a pair, or -1 between pairs. White space is skipped even inside a
  // pair, so "4 1" yields the single byte 0x41.
  int high = -1;
  for (char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) {
      throw std::invalid_argument("not a hex digit: '" + std::string(1, c) + "'");
    }
    int digit = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    if (high < 0) {
      high = digit;
    } else {
      out.push_back(static_cast<uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return out;
}

std::string to_hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Spaces stand only between bytes, and from_hex reads the result back.
    if (i > 0) out.push_back(' ');
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xF]);
  }
  return out;
}

}  // namespace testsupport

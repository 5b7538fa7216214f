#pragma once
// Byte vectors and the appenders every fixture is built from.
//
// The fixtures write file bytes straight from the formats, so a test can
// compare a writer's output with them byte for byte and hand a reader any
// malformed variant. Misuse of a builder (a value that does not fit its
// field) throws std::invalid_argument: a fixture never cuts silently.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

using Bytes = std::vector<uint8_t>;

void put_u8(Bytes& out, uint8_t value);
void put_be16(Bytes& out, uint16_t value);
void put_be32(Bytes& out, uint32_t value);
void put_le16(Bytes& out, uint16_t value);
void put_le32(Bytes& out, uint32_t value);
void put_bytes(Bytes& out, const Bytes& more);
// The characters as they stand, no length.
void put_text(Bytes& out, std::string_view text);
// A fixed-width text field, left-justified and blank-padded; a longer text throws.
void put_field(Bytes& out, std::string_view text, std::size_t width);
// A fixed-width decimal field, right-justified behind blanks; a longer number throws.
void put_right_number(Bytes& out, int64_t value, std::size_t width);

// The bytes of a text.
Bytes text_bytes(std::string_view text);
// "40 C0 00 00" (blanks optional between pairs); anything but hex digits and
// white space throws.
Bytes from_hex(std::string_view hex);
// "40 C0 00 00", for failure messages.
std::string to_hex(const Bytes& bytes);

}  // namespace testsupport

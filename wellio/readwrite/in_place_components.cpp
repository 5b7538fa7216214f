/*
 * Decodes a record's components straight from the bytes at its cursor, giving texts as views of
 * those bytes, not copies. The readers take the bytes and the count left from at_cursor, and step
 * the cursor only once the whole component is known to fit. check_extent keeps the cached byte
 * range in line with the record's cursor extent.
 */
#include "wellio/readwrite/in_place_components.h"

namespace wellio {
namespace {

using namespace dlis_codes;

// The text without its trailing blanks, as FixedText::trimmed gives it.
std::string_view without_blanks_after(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

}  // namespace

void InPlaceComponents::check_extent() {
  namespace xw = extent_words;
  const int32_t x = at(record_, lr_words::kCursorExtent);
  // One difference is enough to look the bytes up again; the buffer word and move count catch
  // storage that changed while the extent's own words stayed equal.
  if (!found_ || x != extent_ || at(x, xw::kPosition) != position_ ||
      at(x, xw::kRecord) != physical_record_ || at(x, xw::kDataBytes) != data_bytes_ ||
      at(x, xw::kDataEnd) != data_end_ ||
      at(physical_record_, pr_words::kBuffer) != buffer_word_ ||
      moves_ != pointer_value_move_count) {
    extent_ = x;
    position_ = at(x, xw::kPosition);
    physical_record_ = at(x, xw::kRecord);
    data_bytes_ = at(x, xw::kDataBytes);
    data_end_ = at(x, xw::kDataEnd);
    buffer_word_ = at(physical_record_, pr_words::kBuffer);
    moves_ = pointer_value_move_count;
    bytes_ = cursor_extent_bytes(lu_descriptor_, record_);
    found_ = true;
  }
  offset_of_position_ = at(x, xw::kDataStart) - position_;
  // Taken on every check, since the cursor moves within an unchanged extent.
  bytes_.cursor = at(record_, lr_words::kCursorPosition);
  checked_ = true;
}

bool InPlaceComponents::short_text(const uint8_t* bytes, int32_t left, std::string_view& text,
                                   int32_t& field) {
  // The count is tested before the length byte is read. Length 3 with "AB " needs 4 bytes: text
  // "AB", field 4, as trimmed blanks still count.
  if (left < 1 || 1 + bytes[0] > left) return false;
  text = without_blanks_after({reinterpret_cast<const char*>(bytes + 1), bytes[0]});
  field = 1 + bytes[0];
  return true;
}

bool InPlaceComponents::object_name(int32_t& origin, int32_t& copy,
                                    std::string_view& identifier) {
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  if (bytes == nullptr) return false;
  int32_t number = 0;
  const int32_t origin_size = uvari_at(bytes, left, number);
  // The extra byte is the copy number, between origin and identifier.
  if (origin_size == 0 || origin_size + 1 > left) return false;
  int32_t field = 0;
  if (!short_text(bytes + origin_size + 1, left - origin_size - 1, identifier, field)) {
    return false;
  }
  // Set only after the identifier fits, so a failure leaves all three results untouched.
  origin = number;
  copy = bytes[origin_size];
  step(origin_size + 1 + field);
  return true;
}

bool InPlaceComponents::count(int32_t& count) { return integer(kUvari, count); }

bool InPlaceComponents::code(int32_t& code) { return integer(kUshort, code); }

bool InPlaceComponents::units(std::string_view& units) {
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  int32_t field = 0;
  if (bytes == nullptr || !short_text(bytes, left, units, field)) return false;
  step(field);
  return true;
}

}  // namespace wellio

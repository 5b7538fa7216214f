#include "wellio/readwrite/in_place_components.h"

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/readwrite/record_components.h"

namespace wellio {
namespace {

using namespace dlis_codes;

// The text without its trailing blanks, as FixedText::trimmed gives it.
std::string_view without_blanks_after(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// A packed UVARI at `bytes` of `left`; its size, 0 when it does not fit.
int32_t uvari_at(const uint8_t* bytes, int32_t left, int32_t& value) {
  if (left < 1) return 0;
  const int32_t size = packed_uvari_size(bytes[0]);
  if (size > left) return 0;
  value = decode_packed_uvari(bytes, size);
  return size;
}

}  // namespace

const uint8_t* InPlaceComponents::at_cursor(int32_t& left) {
  if (!checked_ || moves_ != pointer_value_move_count) check_extent();
  left = bytes_.data == nullptr ? 0 : bytes_.after_cursor();
  return left > 0 ? bytes_.at_cursor() : nullptr;
}

void InPlaceComponents::check_extent() {
  namespace xw = extent_words;
  const int32_t x = at(record_, lr_words::kCursorExtent);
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
  bytes_.cursor = at(record_, lr_words::kCursorPosition);
  checked_ = true;
}

void InPlaceComponents::step(int32_t bytes) {
  // As leave_cursor_in_extent leaves it, from the extent's words as checked.
  bytes_.cursor += bytes;
  at(record_, lr_words::kCursorOffset) = offset_of_position_ + bytes_.cursor;
  at(record_, lr_words::kCursorPosition) = bytes_.cursor;
}

bool InPlaceComponents::short_text(const uint8_t* bytes, int32_t left, std::string_view& text,
                                   int32_t& field) {
  if (left < 1 || 1 + bytes[0] > left) return false;
  text = without_blanks_after({reinterpret_cast<const char*>(bytes + 1), bytes[0]});
  field = 1 + bytes[0];
  return true;
}

bool InPlaceComponents::descriptor(int32_t& role, int32_t& format) {
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  if (bytes == nullptr) return false;
  decode_component(bytes[0], role, format);
  step(1);
  return true;
}

bool InPlaceComponents::object_name(int32_t& origin, int32_t& copy,
                                    std::string_view& identifier) {
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  if (bytes == nullptr) return false;
  int32_t number = 0;
  const int32_t origin_size = uvari_at(bytes, left, number);
  if (origin_size == 0 || origin_size + 1 > left) return false;
  int32_t field = 0;
  if (!short_text(bytes + origin_size + 1, left - origin_size - 1, identifier, field)) {
    return false;
  }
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

bool InPlaceComponents::integer(int32_t code, int32_t& value) {
  if (code != kUshort && code != kUvari && code != kOrigin) return false;
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  if (bytes == nullptr) return false;
  if (code == kUshort) {
    value = bytes[0];
    step(1);
    return true;
  }
  const int32_t size = uvari_at(bytes, left, value);
  if (size == 0) return false;
  step(size);
  return true;
}

bool InPlaceComponents::text_length(int32_t code, int32_t& length) {
  if (code != kIdent && code != kAscii && code != kUnits) return false;
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  if (bytes == nullptr) return false;
  if (code != kAscii) {
    length = bytes[0];
    step(1);
    return true;
  }
  const int32_t size = uvari_at(bytes, left, length);
  if (size == 0) return false;
  step(size);
  return true;
}

bool InPlaceComponents::characters(int32_t count, std::string_view& text) {
  constexpr int32_t kLongest = 255;
  if (count < 1 || count > kLongest) return false;
  int32_t left = 0;
  const uint8_t* bytes = at_cursor(left);
  if (bytes == nullptr || count > left) return false;
  text = {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)};
  step(count);
  return true;
}

}  // namespace wellio

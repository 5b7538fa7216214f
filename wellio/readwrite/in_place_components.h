#pragma once
// The fields of an input record's components read where they lie: the bytes
// from the record's cursor to the end of the extent it stands in, decoded in
// place, the cursor then left past them as a get leaves it. A set reader
// reads an object's name and its attribute components (descriptor, count,
// code, units, values) this way in one pass over the record's bytes,
// without the LU check, the routine's refusal of a LIS LU and the byte
// layer's transfer for every field (GETCD, IGCOR, IGCCN, CGCID... each make
// them).
//
// Every reader gives false, the cursor where it was, when the field does not
// lie wholly in the extent (it goes on in the next one, or the record ends
// there) or is of a code it does not decode: the caller then reads the field
// with the routine that handles every case, and reports what that routine
// finds. What a reader gives is what that routine gives for the same bytes.
//
// The readers of every attribute's fields (descriptor, integer, text length
// and characters) are inline: a set reader asks them several times an
// attribute.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {

class InPlaceComponents {
 public:
  // A DLIS input record of the LU descriptor; it lives no longer than the
  // step that reads the record (the set reader).
  InPlaceComponents(int32_t lu_descriptor, int32_t record)
      : lu_descriptor_(lu_descriptor), record_(record) {}

  // A descriptor byte, as GETCD decodes it.
  bool descriptor(int32_t& role, int32_t& format) {
    int32_t left = 0;
    const uint8_t* bytes = at_cursor(left);
    if (bytes == nullptr) return false;
    decode_component(bytes[0], role, format);
    step(1);
    return true;
  }
  // An object's name: origin (ORIGIN), copy number (USHORT) and identifier
  // (IDENT, without trailing blanks), as IGCOR, IGCCN and CGCID read them;
  // all three or none.
  bool object_name(int32_t& origin, int32_t& copy, std::string_view& identifier);
  // A count (UVARI), as IGCAC reads it; a representation code (USHORT), as
  // IGCAR reads it.
  bool count(int32_t& count);
  bool code(int32_t& code);
  // Units (UNITS), without trailing blanks, as CGCAU reads them.
  bool units(std::string_view& units);

  // One integer element of USHORT (15), UVARI (18) or ORIGIN (22), as
  // RPGIBL reads it; false for any other code.
  bool integer(int32_t code, int32_t& value) {
    using namespace dlis_codes;
    if (code != kUshort && code != kUvari && code != kOrigin) return false;
    return byte_or_uvari(code == kUshort, value);
  }
  // The length field of a text element of IDENT (19), ASCII (20) or UNITS
  // (27), as text_element_length reads it; false for any other code.
  bool text_length(int32_t code, int32_t& length) {
    using namespace dlis_codes;
    if (code != kIdent && code != kAscii && code != kUnits) return false;
    return byte_or_uvari(code != kAscii, length);
  }
  // `count` characters (1 to 255), as LRGCBL reads them. The text lies in
  // the record's buffer: it is valid while the record is.
  bool characters(int32_t count, std::string_view& text) {
    constexpr int32_t kLongest = 255;
    if (count < 1 || count > kLongest) return false;
    int32_t left = 0;
    const uint8_t* bytes = at_cursor(left);
    if (bytes == nullptr || count > left) return false;
    text = {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)};
    step(count);
    return true;
  }

  // Said by the caller after each routine it calls that may move the
  // record's cursor or read on into another extent (the descriptor and
  // component getters, the block readers, the length and character reads):
  // the extent is checked again before the next field. Between two such
  // routines only these readers move the cursor, and never out of its
  // extent, so the fields in between are read without the check.
  void cursor_may_have_moved() { checked_ = false; }

 private:
  // The bytes after the cursor in its extent, and how many.
  const uint8_t* at_cursor(int32_t& left) {
    if (!checked_ || moves_ != pointer_value_move_count) check_extent();
    left = bytes_.data == nullptr ? 0 : bytes_.after_cursor();
    return left > 0 ? bytes_.at_cursor() : nullptr;
  }
  // The extent at the cursor compared with the one last found, and found
  // again when it differs; the cursor's position read.
  void check_extent();
  // The cursor moved over `bytes` of them, as leave_cursor_in_extent leaves
  // it, from the extent's words as checked.
  void step(int32_t bytes) {
    bytes_.cursor += bytes;
    at(record_, lr_words::kCursorOffset) = offset_of_position_ + bytes_.cursor;
    at(record_, lr_words::kCursorPosition) = bytes_.cursor;
  }
  // A packed UVARI at `bytes` of `left`; its size, 0 when it does not fit.
  static int32_t uvari_at(const uint8_t* bytes, int32_t left, int32_t& value) {
    if (left < 1) return 0;
    const int32_t size = packed_uvari_size(bytes[0]);
    if (size > left) return 0;
    value = decode_packed_uvari(bytes, size);
    return size;
  }
  // A one-byte number (`one_byte`) or a packed UVARI at the cursor, read
  // and stepped over; false when the extent holds none whole.
  bool byte_or_uvari(bool one_byte, int32_t& value) {
    int32_t left = 0;
    const uint8_t* bytes = at_cursor(left);
    if (bytes == nullptr) return false;
    if (one_byte) {
      value = bytes[0];
      step(1);
      return true;
    }
    const int32_t size = uvari_at(bytes, left, value);
    if (size == 0) return false;
    step(size);
    return true;
  }
  // A field of a one-byte length and that many characters (IDENT, UNITS),
  // its bytes in all.
  static bool short_text(const uint8_t* bytes, int32_t left, std::string_view& text,
                         int32_t& field);

  const int32_t lu_descriptor_;
  const int32_t record_;
  // The extent's bytes as last found: they hold while the cursor stands in
  // the same extent (the same position, physical record, buffer word and
  // data's size) and no pointer value was moved or released since. Storing
  // the values read registers new ones (texts outside the pool), which
  // moves none, so the extent is found once and not again after each text.
  bool found_ = false;
  // The extent was checked since the caller last called a routine that may
  // move the cursor; bytes_.cursor is then the record's cursor.
  bool checked_ = false;
  // The extent's data start less its position: the record's cursor offset
  // for a position in it.
  int32_t offset_of_position_ = 0;
  int32_t extent_ = 0;
  int32_t position_ = 0;
  int32_t physical_record_ = 0;
  int32_t buffer_word_ = 0;
  int32_t data_bytes_ = 0;
  int32_t data_end_ = 0;
  uint64_t moves_ = 0;
  ExtentBytes bytes_;
};

}  // namespace wellio

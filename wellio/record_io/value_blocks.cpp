/*
 * Moves one element at a time between a record's cursor and the value cell, and holds the length,
 * report and byte helpers that go with it. RPGVL refuses codes without an element form, gets the
 * bytes through separate branches for single bytes, texts, UVARIs and fixed sizes, and stores the
 * result in the cell. RPPVL runs the other way: it converts the cell when its code differs,
 * encodes the value and puts the bytes. Both work on the cell that value_cell() gives, so a read
 * followed by a write carries the value over. A failed get or put is signalled as a short read or
 * short write.
 */
#include "wellio/record_io/value_blocks.h"

#include <algorithm>
#include <array>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/current_record_queries.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

// A four-byte UVARI spends its top two bits on marking its size, which leaves 30 bits for the
// value.
constexpr int32_t kUvariMax = 0x3FFFFFFF;
constexpr int32_t kLongestLengthByte = 255;
constexpr int32_t kStatusCode = 26;
constexpr int32_t kIdent = 19;
constexpr int32_t kAscii = 20;
constexpr int32_t kCode65 = 65;
constexpr int32_t kCode68 = 68;

int32_t record_type_of(int32_t record) { return at(record, lr_words::kType); }

// Codes whose element the family decodes and encodes itself, besides the
// byte, text and UVARI codes.
constexpr std::array<int32_t, 23> kFixedForms = {1,  2,  5,  6,  7,  12, 13, 14, 16, 17, 21, 26,
                                                 49, 50, 56, 65, 68, 69, 70, 73, 78, 79, 80};

// Decides which codes RPGVL and RPPVL accept. A code added to kFixedForms also needs its decoding
// and encoding, because the switches below do nothing for a code they don't list.
bool has_element_form(int32_t code) {
  return is_byte_code(code) || has_length_field(code) || is_uvari_code(code) ||
         std::find(kFixedForms.begin(), kFixedForms.end(), code) != kFixedForms.end();
}

// Reads n characters into the cell's text (it keeps the first 4096).
void read_cell_text(int32_t ld, int32_t record, int32_t n, int32_t& bytes_read, int32_t& status) {
  ValueCell& cell = value_cell();
  int32_t got = 0;
  LRGCBL(ld, record, n, got, cell.text_arg(), status);
  bytes_read = got;
  // bytes_read keeps the full count while the cell's length stops at its capacity: for 5000
  // characters got they are 5000 and 4096.
  cell.length = std::min(got, ValueCell::kTextLength);
}

// The n bytes at the cursor, where they lie, when its extent holds them all:
// the cursor is moved past them, as a get of them moves it. Nullptr (the
// cursor where it was) otherwise.
const uint8_t* value_in_place(int32_t ld, int32_t record, int32_t n) {
  // A zero index or a size outside 1 to 8 is left to the ordinary get, whose status the caller
  // then checks.
  if (ld == 0 || record == 0 || n < 1 || n > 8) return nullptr;
  const ExtentBytes extent = cursor_extent_bytes(ld, record);
  if (extent.after_cursor() < n) return nullptr;
  // The extent was taken before this move, so at_cursor() still points at the value's first byte
  // and not behind it.
  leave_cursor_in_extent(ld, record, extent.cursor + n);
  return extent.at_cursor();
}

// The value of one fixed-size element (one byte a word) into the cell.
void decode_into_cell(int32_t code, const int32_t* b, int32_t& status) {
  ValueCell& cell = value_cell();
  int32_t decoded = 0;
  switch (code) {
    case 12:
    case 56:
      cell.set_integer(read_signed8(b));
      break;
    case 13:
    case 79:
      cell.set_integer(read_signed16(b));
      break;
    case 16:
    case 78:
      cell.set_integer(read_unsigned16(b));
      break;
    case 14:
    case 73:
    case 17:
      // ULONG shares the signed 32-bit read, so the bytes FF FF FF FF come out as -1.
      cell.set_integer(read_word32(b));
      break;
    case 1:
    case 49: {
      float v = 0;
      decode_lis49(b, v);
      cell.set_real(v);
      break;
    }
    case 2: {
      float v = 0;
      // RPD02 reports into decoded and not into status; settle_ieee_single then picks the value to
      // keep and the status to give. Code 7 works the same way with doubles.
      RPD02(b, v, decoded);
      cell.set_real(settle_ieee_single(v, decoded, code, "RPGVL", status));
      break;
    }
    case 5: {
      float v = 0;
      RPD05(b, v, status);
      cell.set_real(v);
      break;
    }
    case 6: {
      float v = 0;
      RPD06(b, v, status);
      cell.set_real(v);
      cell.length = 4;
      break;
    }
    case 7: {
      double v = 0;
      RPD07(b, v, decoded);
      cell.set_double(settle_ieee_double(v, decoded, code, "RPGVL", status));
      break;
    }
    case 50: {
      float v = 0;
      RPI50(b, v, status);
      cell.set_real(v);
      break;
    }
    case 70: {
      double v = 0;
      decode_lis70(b, v);
      cell.set_double(v);
      break;
    }
    case 80:
      cell.set_real(read_lis80(b));
      break;
    case 21:
    case 69:
      // The eight bytes become two words, bytes 0 to 3 in word 0 and bytes 4 to 7 in word 1, and
      // are not turned into a number.
      cell.set_word(0, read_swapped_word(b));
      cell.set_word(1, read_swapped_word(b + 4));
      break;
    default:
      break;
  }
  if (code == 17) cell.length = 4;
}

// The bytes of one fixed-size element from the cell; the count written.
int32_t encode_from_cell(const int32_t& code, int32_t* b, int32_t& status) {
  ValueCell& cell = value_cell();
  switch (code) {
    case 12:
    case 56:
      RPE56(cell.integer(), b, status);
      return 1;
    case 13:
    case 79:
      RPE79(cell.integer(), b, status);
      return 2;
    case 16:
    case 78: {
      // Every value outside 0..65535 is reported, not only those with bit 16 set.
      const int32_t v = cell.integer();
      // The report gives the low 16 bits as the value used: 65537 is reported with 1, and -1 with
      // 65535.
      if (v < 0 || v > 0xFFFF) status = signal_integer_overflow("RPPVL", code, v & 0xFFFF);
      write_16(v, b);
      return 2;
    }
    case 14:
    case 73:
    case 17:
      write_32(cell.integer(), b);
      return 4;
    case 2:
      RPE02(cell.real(), b, status);
      return 4;
    case 5:
      RPE05(cell.real(), b, status);
      return 4;
    case 6:
      RPE06(cell.real(), b, status);
      return 4;
    case 7:
      RPE07(cell.double_value(), b, status);
      return 8;
    case 50:
      RPE50(cell.real(), b, status);
      return 4;
    case 70:
      RPE70(cell.double_value(), b, status);
      return 4;
    case 80:
      write_lis80(cell.real(), b);
      return 4;
    case 21:
    case 69:
      write_swapped_word(cell.word(0), b);
      write_swapped_word(cell.word(1), b + 4);
      return 8;
    default:
      return 0;
  }
}

// A failed element read: message 222 for one element; the layer's failure
// stays the status.
void fail_one_read(int32_t ld, int32_t record, int32_t code, int32_t& status) {
  const int32_t failure = status;
  signal_short_read("RPGVL", ld, record, code, 1, 0);
  // A get that merely came up short has no failure of its own, so kStatusShortRead stands in for
  // it.
  status = is_failure(failure) ? failure : kStatusShortRead;
}

void fail_one_write(int32_t ld, int32_t record, int32_t code, int32_t& status) {
  const int32_t failure = status;
  signal_short_write("RPPVL", ld, record, code, 1, 0);
  // No fallback as in fail_one_read: RPPVL comes here only when the put itself has failed, and
  // that failure goes back to the caller.
  status = failure;
}

}  // namespace

int32_t element_class(int32_t code) {
  if (is_one_byte_code(code)) return kInternalInteger;
  const RepCodeRow* row = rep_code_row(code);
  return row == nullptr ? -1 : row->internal;
}

bool is_byte_code(int32_t code) {
  return code == 15 || code == 66 || code == 77 || code == 85 || is_one_byte_code(code);
}

bool has_length_field(int32_t code) {
  return code == kIdent || code == kAscii || code == 27 || code == 83;
}

int32_t text_element_length(int32_t lu_descriptor, int32_t record, int32_t code, int32_t& status) {
  // Taken before the query because SIGLSD moves the cursor, and the distance moved is compared
  // with the field's size below.
  const int32_t before = at(record, lr_words::kCursorPosition);
  int32_t n = SIGLSD(lu_descriptor, record, code, status);
  if (is_failure(status)) return -1;
  // The length field takes 1 byte; an ASCII length at least the bytes of its
  // shortest UVARI form. The size query reads missing bytes as 0 without
  // moving the cursor, so a cut-off field shows as a cursor that moved less.
  int32_t field = 1;
  // With 0x81 as the record's last byte, the missing second byte counts as 0 and n becomes 0x100.
  // That needs a field of 2 bytes, but the cursor moved by 1, so the element is refused.
  if (code == kAscii && n >= 0x80) field = n > 0x3FFF ? 4 : 2;
  if (at(record, lr_words::kCursorPosition) - before < field) {
    status = record_layer_codes::kEndOfRecord;
    return -1;
  }
  return n;
}

bool no_elements(int32_t count, int32_t& status) {
  // A count of 1 or more leaves status as it was.
  if (count >= 1) return false;
  status = kStatusNoDataTransferred;
  return true;
}

int32_t signal_illegal_code(std::string_view routine, const int32_t& code) {
  return SIGNLI(GETEDT(), kStatusIllegalRepCode, routine, "I ", code);
}

int32_t signal_short_read(std::string_view routine, int32_t lu_descriptor, int32_t record,
                          int32_t code, int32_t count, int32_t done) {
  return SIGNLIIIII(GETEDT(), kStatusShortRead, routine, "IIIII ", code, count, done,
                    lu_number_of(lu_descriptor), record_type_of(record));
}

int32_t signal_short_write(std::string_view routine, int32_t lu_descriptor, int32_t record,
                           int32_t code, int32_t count, int32_t done) {
  return SIGNLIIIII(GETEDT(), kStatusShortWrite, routine, "IIIII ", code, count, done,
                    lu_number_of(lu_descriptor), record_type_of(record));
}

int32_t signal_invalid_status(std::string_view routine, int32_t lu_descriptor, int32_t record) {
  return SIGNLII(GETEDT(), kStatusInvalidStatusValue, routine, "II ", lu_number_of(lu_descriptor),
                 record_type_of(record));
}

int32_t signal_unknown_conversion(std::string_view routine, int32_t lu_descriptor, int32_t record,
                                  int32_t code) {
  return SIGNLIII(GETEDT(), kStatusUnknownConversion, routine, "III ", code,
                  lu_number_of(lu_descriptor), record_type_of(record));
}

int32_t signal_integer_overflow(std::string_view routine, int32_t code, int32_t used) {
  return SIGNLII(GETEDT(), kStatusIntegerOverflow, routine, "II ", code, used);
}

int32_t signal_truncated(std::string_view routine) {
  return SIGNL0(GETEDT(), kStatusCharacterTruncated, routine, " ");
}

int32_t signal_not_numeric(std::string_view routine, std::string_view text) {
  // Only the part of the text that LENSTR counts goes into the message.
  const int32_t n = LENSTR(text);
  return SIGNLC(GETEDT(), kStatusTextNotNumber, routine, "C ",
                text.substr(0, static_cast<std::size_t>(n)));
}

void report_internal_error(std::string_view routine, int32_t code, int32_t& status) {
  SIGTXTII(status, kInternalErrorReport, routine, report_texts::kInternalRpirpError, code,
           element_class(code));
}

// A value of -5 is stored as 0 and 0x40000000 as 0x3FFFFFFF; the report carries both the value
// given and the value used.
void put_uvari(std::string_view routine, int32_t lu_descriptor, int32_t record, int32_t value,
               int32_t& length, int32_t& status) {
  int32_t used = value;
  if (value < 0 || value > kUvariMax) {
    used = value < 0 ? 0 : kUvariMax;
    SIGNLCII(GETEDT(), kStatusValueReplaced, routine, "CII ", "UVARI", value, used);
  }
  int32_t bytes[4] = {};
  int32_t ignored = 0;
  RPE18(used, bytes, length, ignored);
  // Only the put decides the status from here on. RPE18's own status is dropped, since used is
  // already within the range.
  status = 0;
  put_bytes(lu_descriptor, record, length, bytes, status);
}

void put_text_element(std::string_view routine, int32_t lu_descriptor, int32_t record, int32_t code,
                      std::string_view text, int32_t n, int32_t& status) {
  n = std::max(n, 0);
  status = 0;
  // ASCII must be tested first: has_length_field is true for it too, and the other branch would
  // write a one-byte length.
  if (code == kAscii) {
    int32_t length = 0;
    // put_uvari gets the uncut n so that it can report the replacement. n is then cut to the same
    // limit, which keeps the characters in step with the length written.
    put_uvari(routine, lu_descriptor, record, n, length, status);
    n = std::min(n, kUvariMax);
  } else if (has_length_field(code)) {
    if (n > kLongestLengthByte) {
      TextBuffer<8> name;
      int32_t ignored = 0;
      CGTSRC(name.text_arg(), code, ignored);
      SIGNLCII(GETEDT(), kStatusValueReplaced, routine, "CII ", name.trimmed(), n,
               kLongestLengthByte);
      n = kLongestLengthByte;
    }
    // Byte blocks hold one byte a word, so n itself, at most 255 here, serves as an array of one.
    put_bytes(lu_descriptor, record, 1, &n, status);
  }
  // Characters put after a failed length field would be read back as something else, so nothing
  // more is written.
  if (is_failure(status)) return;
  LRPCBL(lu_descriptor, record, n, text, status);
}

bool get_uvari(int32_t lu_descriptor, int32_t record, int32_t& value, int32_t& size,
               int32_t& status) {
  int32_t bytes[4] = {};
  int32_t got = 0;
  // The first byte is read alone because it tells the size; asking for four at once could take
  // bytes of the next element.
  get_bytes(lu_descriptor, record, 1, got, bytes, status);
  if (got < 1 || is_failure(status)) return false;
  // The top bits of the first byte give the size: 0x05 stands alone, 0x90 has one more byte and
  // 0xC1 three more.
  size = bytes[0] < 0x80 ? 1 : bytes[0] < 0xC0 ? 2 : 4;
  if (size > 1) {
    get_bytes(lu_descriptor, record, size - 1, got, bytes + 1, status);
    if (got < size - 1 || is_failure(status)) return false;
  }
  int32_t ignored = 0;
  RPD18(bytes, value, size, ignored);
  return true;
}

void* reach_block(std::string_view routine, int32_t address, int64_t count, std::size_t size,
                  int32_t& status) {
  // status stays untouched here, so a caller that gets nullptr must look at count to tell an empty
  // block from one out of reach, as through_address does.
  if (count < 1) return nullptr;
  // The size is worked out in 64 bits, so a large count times the element size does not wrap at
  // 32.
  std::byte* at = reach_pointer_value(routine, address, 0, count * static_cast<int64_t>(size));
  if (at == nullptr) status = memory_codes::kReportSevere;
  return at;
}

// count goes on as it is; keeping to kChunkBytes a call is up to the caller.
void get_bytes(int32_t lu_descriptor, int32_t record, int32_t count, int32_t& count_out,
               int32_t* bytes, int32_t& status) {
  LRGBBL(lu_descriptor, record, count, count_out, bytes, status);
}

void put_bytes(int32_t lu_descriptor, int32_t record, int32_t count, const int32_t* bytes,
               int32_t& status) {
  LRPBBL(lu_descriptor, record, count, bytes, status);
}

// The code decides the branch, and the order matters: bytes, texts and UVARIs leave early, so the
// end of the routine deals with fixed-size forms only. An illegal code is refused before the cell
// or the cursor is touched.
void RPGVL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
           const int32_t& length, int32_t& bytes_read, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (!RPISVL(code) || !has_element_form(code)) {
    status = signal_illegal_code("RPGVL", code);
    return;
  }
  status = 0;
  ValueCell& cell = value_cell();
  // RPPVL compares this code with its own to decide whether the cell needs converting.
  cell.code = code;
  if (is_byte_code(code) || code == kStatusCode) {
    int32_t byte = 0;
    get_bytes(ld, record, 1, bytes_read, &byte, status);
    if (bytes_read < 1 || is_failure(status)) return fail_one_read(ld, record, code, status);
    cell.set_integer(byte);
    // The byte stays in the cell as read, so a stored 7 gives the integer 7 along with the report.
    if (code == kStatusCode && byte > 1) status = signal_invalid_status("RPGVL", ld, record);
    return;
  }
  if (code == kCode65 || has_length_field(code)) {
    int32_t n = length < 0 ? ValueCell::kTextLength : length;
    if (code != kCode65) {
      // For codes with a length field the stored length replaces the caller's argument, and the
      // cursor now stands at the first character.
      n = text_element_length(ld, record, code, status);
      if (is_failure(status)) return fail_one_read(ld, record, code, status);
      // The signal's result is not kept in status, and n is not cut: the read below still asks for
      // all n characters, so the cursor passes the whole element.
      if (n > ValueCell::kTextLength) signal_truncated("RPGVL");
    }
    read_cell_text(ld, record, n, bytes_read, status);
    if (is_failure(status)) return fail_one_read(ld, record, code, status);
    return;
  }
  if (is_uvari_code(code)) {
    int32_t value = 0;
    if (!get_uvari(ld, record, value, bytes_read, status)) {
      return fail_one_read(ld, record, code, status);
    }
    cell.set_integer(value);
    // The cell's length is the size of the stored form, 1, 2 or 4 bytes, and not a text length.
    cell.length = bytes_read;
    return;
  }
  int32_t bytes[8] = {};
  // A read that fails (ULONG too) leaves nothing in the cell: the bytes of an
  // earlier element must not come out as this one.
  const int32_t size = rep_code_row(code)->size;
  // The value's bytes where they lie when the cursor's extent holds them
  // (as a get would read them), else through a get.
  const uint8_t* in_place = value_in_place(ld, record, size);
  // Code 68 goes its own way because RPD68 takes packed bytes, not one byte a word.
  if (code == kCode68) {
    uint8_t packed[4] = {};
    if (in_place != nullptr) {
      std::copy_n(in_place, 4, packed);
      bytes_read = size;
    } else {
      LRGPBL(ld, record, size, 0, bytes_read, packed, status);
      if (bytes_read < size || is_failure(status)) return fail_one_read(ld, record, code, status);
    }
    float v = 0;
    RPD68(packed, 1, &v, status);
    cell.set_real(v);
    return;
  }
  if (in_place != nullptr) {
    // Each stored byte is widened into a word of its own, the layout get_bytes gives and
    // decode_into_cell expects.
    std::copy_n(in_place, size, bytes);
    bytes_read = size;
  } else {
    get_bytes(ld, record, size, bytes_read, bytes, status);
    if (bytes_read < size || is_failure(status)) return fail_one_read(ld, record, code, status);
  }
  decode_into_cell(code, bytes, status);
}

// The cell is converted first, then the code is checked, and only then are bytes put. Warnings
// from the conversion, the encoding and the put are gathered in kept, and the most severe one
// comes back when the put succeeds.
void RPPVL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
           const int32_t& length, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  ValueCell& cell = value_cell();
  if (cell.code != code) {
    RPCNVD(code, status);
    if (is_failure(status)) return;
    // A missing conversion is not passed on as a warning; the check of the code below still
    // applies.
    if (status == kStatusNoConversion) status = 0;
  }
  if (!RPISVL(code) || !has_element_form(code)) {
    status = signal_illegal_code("RPPVL", code);
    return;
  }
  KeptStatus kept;
  // Saved now because the puts below reuse status and would lose a warning from the conversion.
  kept.keep(status);
  int32_t bytes[8] = {};
  if (is_byte_code(code) || code == kStatusCode) {
    // STATUS is reduced to 0 or 1, while the byte codes keep the low eight bits: 300 is written as
    // 44.
    bytes[0] = code == kStatusCode ? (cell.integer() != 0 ? 1 : 0) : (cell.integer() & 0xFF);
    put_bytes(ld, record, 1, bytes, status);
  } else if (code == kCode65) {
    const int32_t n = length < 0 ? ValueCell::kTextLength : length;
    LRPCBL(ld, record, n, cell.text_view(), status);
  } else if (has_length_field(code)) {
    const int32_t n = code == kIdent ? LENID(cell.text_view()) : LENSTR(cell.text_view());
    put_text_element("RPPVL", ld, record, code, cell.text_view(), n, status);
  } else if (is_uvari_code(code)) {
    // The cell's length is passed by reference and ends up as the number of bytes written.
    put_uvari("RPPVL", ld, record, cell.integer(), cell.length, status);
  } else if (code == 1 || code == 49 || code == kCode68) {
    uint8_t packed[4] = {};
    const float v = cell.real();
    int32_t done = 0;
    // The encoder's result has its own variable, as the put that follows writes to status.
    int32_t coded = 0;
    if (code == kCode68) {
      RPE68(&v, 1, packed, coded);
    } else {
      RPE49(&v, 1, packed, done, coded);
    }
    kept.keep(coded);
    // Code 68 takes four packed bytes, codes 1 and 49 take two.
    LRPPBL(ld, record, code == kCode68 ? 4 : 2, packed, 0, status);
  } else {
    int32_t coded = 0;
    const int32_t n = encode_from_cell(code, bytes, coded);
    kept.keep(coded);
    put_bytes(ld, record, n, bytes, status);
  }
  // A failed put outranks any warning gathered so far, which is then dropped.
  if (is_failure(status)) return fail_one_write(ld, record, code, status);
  kept.keep(status);
  status = kept.value;
}

}  // namespace wellio

#pragma once
// Values between the current logical record of an LU and the caller, one
// element of a representation code at the record's cursor: RPGVL reads one
// element into the value cell (value_cell.h), RPPVL writes the cell as one
// element. The block readers (block_readers.h) and writers
// (block_writers.h) stand on these and on the shared rules below.
//
// These routines sit in the foundation but work through the record layers
// (wellio/record_io): the cursor, byte blocks and the size query of a text
// element. The LU descriptor and the record are pool indexes of those layers.
//
// Stored forms (big-endian, b0 first in the record):
//   15 USHORT, 66, 77, 85, 128..255   1 byte, 0..255
//   26 STATUS                         1 byte, written 1 for any non-zero value
//   12 SSHORT, 56                     signed byte
//   13 SNORM, 79 / 16 UNORM, 78       signed / unsigned 16 bits
//   14 SLONG, 73 / 17 ULONG           32 bits (ULONG from 2^31 reads negative)
//   18 UVARI, 22 ORIGIN               1, 2 or 4 bytes (number_codecs.h)
//   1 FSHORT, 49 / 50 / 68 / 70       the LIS float and fixed-point forms
//   2 FSINGL, 7 FDOUBL                IEEE; NaN and infinities replaced
//   5 ISINGL, 6 VSINGL                IBM and VAX singles
//   80, 21 DTIME, 69                  half-swapped words (element_forms.h)
//   19 IDENT, 27 UNITS, 83            one length byte, then the characters
//   20 ASCII                          a UVARI length, then the characters
//   65                                as many characters as the length
//                                     argument says (negative: 4096)
// Compound codes, the internal codes 41 to 46 and invalid codes have no
// element form here (message 224).

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Status words of the value routines.
inline constexpr int32_t kStatusValueReplaced = make_code(2, 76, 2);        // 0x204C2
inline constexpr int32_t kStatusNoDataTransferred = make_code(5, 182, 2);   // 0x50B62
inline constexpr int32_t kStatusCharacterTruncated = make_code(5, 198, 2);  // 0x50C62
inline constexpr int32_t kStatusInvalidStatusValue = make_code(5, 199, 2);  // 0x50C72
inline constexpr int32_t kStatusShortRead = make_code(5, 222, 3);           // 0x50DE3
inline constexpr int32_t kStatusShortWrite = make_code(5, 223, 3);          // 0x50DF3
inline constexpr int32_t kStatusCompoundLength = make_code(5, 226, 3);      // 0x50E23
// The direct report of a value whose class a routine cannot take. Only a
// DTIME element reaches it, and that can come from any file, so it is a bad
// error (code 4) and never ends the process.
inline constexpr int32_t kInternalErrorReport = 4;

// Reads one element of `code` at the cursor into the value cell; the cell's
// code becomes `code`. `length` matters for code 65 only. `bytes_read` is
// the count of the last read made.
void RPGVL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
           const int32_t& length, int32_t& bytes_read, int32_t& status);
// Writes the value cell as one element of `code`, converting it to the
// code's class first when the cell holds another code.
void RPPVL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
           const int32_t& length, int32_t& status);

// A text array argument of the block routines: `elements` texts of
// `element_length` characters, one after the other.
class TextArray {
 public:
  TextArray(char* data, int32_t element_length, int32_t elements)
      : data_(data), length_(std::max(element_length, 0)), elements_(std::max(elements, 0)) {}
  // One text as an array of one element.
  explicit TextArray(FixedText text) : TextArray(text.data(), text.length(), 1) {}
  int32_t element_length() const { return length_; }
  int32_t elements() const { return elements_; }
  FixedText element(int32_t k) const { return FixedText(data_ + k * length_, length_); }

 private:
  char* data_;
  int32_t length_;
  int32_t elements_;
};

// ---- What the block members share ----

// One record-layer call moves at most this many bytes, one a word.
inline constexpr int32_t kChunkBytes = 64;
// The LIS-float paths move packed bytes, this many a call.
inline constexpr int32_t kPackedChunkBytes = 256;

// The class a code's value is held in: the table's internal code, 41 for the
// one-byte codes 128 to 255, -1 for invalid codes.
int32_t element_class(int32_t code);
// The codes of one unsigned byte: 15 USHORT, 66, 77, 85 and 128 to 255.
bool is_byte_code(int32_t code);
// The text codes with a length field: 19 IDENT, 20 ASCII, 27 UNITS, 83.
bool has_length_field(int32_t code);
inline bool is_uvari_code(int32_t code) { return code == 18 || code == 22; }

// The size query of a text element at the cursor: the characters that
// follow its length field, which it passes over. A length field cut off by
// the end of the record gives -1 with the end of the record as the status
// (the size query itself sees nothing wrong there); a refused query keeps
// its failure.
int32_t text_element_length(int32_t lu_descriptor, int32_t record, int32_t code, int32_t& status);

// A count below 1: status 182 (set, not signalled); true when nothing is to
// be moved.
bool no_elements(int32_t count, int32_t& status);

// The reports of the family, under the routine's own name; each gives the
// signal's result.
int32_t signal_illegal_code(std::string_view routine, const int32_t& code);
int32_t signal_short_read(std::string_view routine, int32_t lu_descriptor, int32_t record,
                          int32_t code, int32_t count, int32_t done);
int32_t signal_short_write(std::string_view routine, int32_t lu_descriptor, int32_t record,
                           int32_t code, int32_t count, int32_t done);
int32_t signal_invalid_status(std::string_view routine, int32_t lu_descriptor, int32_t record);
int32_t signal_unknown_conversion(std::string_view routine, int32_t lu_descriptor, int32_t record,
                                  int32_t code);
int32_t signal_integer_overflow(std::string_view routine, int32_t code, int32_t used);
int32_t signal_truncated(std::string_view routine);
// A text that holds no number ("ERROR CONVERTING %C1 TO NUMERIC").
int32_t signal_not_numeric(std::string_view routine, std::string_view text);
// The direct report of a value of a class the routine cannot take.
void report_internal_error(std::string_view routine, int32_t code, int32_t& status);

// Writes a UVARI (or ORIGIN) element. Values below 0 and above 2^30 - 1 are
// written as 0 and 2^30 - 1, reported with message 76 (not kept in the
// status); `length` gets the bytes written.
void put_uvari(std::string_view routine, int32_t lu_descriptor, int32_t record, int32_t value,
               int32_t& length, int32_t& status);
// Writes a text element: the length field of its code (ASCII a UVARI, IDENT,
// UNITS and 83 one byte, 65 and the internal text code none) and then `n`
// characters of the text, zero bytes after its end. A one-byte length field
// holds at most 255: a longer text is cut to 255 characters and reported
// with message 76.
void put_text_element(std::string_view routine, int32_t lu_descriptor, int32_t record, int32_t code,
                      std::string_view text, int32_t n, int32_t& status);

// The most severe warning or information met while writing a block; a later
// one of the same severity replaces an earlier one.
struct KeptStatus {
  int32_t value = 0;
  void keep(int32_t status) {
    if (status != 0 && !is_failure(status) && severity_of(status) >= severity_of(value)) {
      value = status;
    }
  }
};

// Reads a UVARI (or ORIGIN) element: its value and its size, 1, 2 or 4
// bytes; false when the record ends first or the read fails.
bool get_uvari(int32_t lu_descriptor, int32_t record, int32_t& value, int32_t& size,
               int32_t& status);
// The caller's array of `count` elements of `size` bytes behind a pointer
// value. nullptr for a count below 1, and for an array the pointer value
// does not cover: that is reported under `routine` and `status` gets the
// report's code.
void* reach_block(std::string_view routine, int32_t address, int64_t count, std::size_t size,
                  int32_t& status);
// An address front: the array of `count` elements behind the pointer value
// `address` handed to `block`, or nothing done when it does not cover them.
template <class T>
void through_address(std::string_view routine, int32_t address, int64_t count, int32_t& status,
                     auto block) {
  T* values = static_cast<T*>(reach_block(routine, address, count, sizeof(T), status));
  if (values == nullptr && count >= 1) return;
  block(values);
}

// The record layer's byte-block get and put.
void get_bytes(int32_t lu_descriptor, int32_t record, int32_t count, int32_t& count_out,
               int32_t* bytes, int32_t& status);
void put_bytes(int32_t lu_descriptor, int32_t record, int32_t count, const int32_t* bytes,
               int32_t& status);

// Reads `count` elements of `size` bytes in chunks of at most 64 bytes, one
// record-layer call each, and hands every chunk to take(bytes, first, n)
// (one byte a word; `first` the index of its first element). On a failure
// the whole elements of the failing chunk are handed over too, `out_count`
// becomes the elements delivered, message 222 is signalled and false comes
// back with the failure in `status`.
bool read_element_chunks(std::string_view routine, int32_t lu_descriptor, int32_t record,
                         int32_t code, int32_t count, int32_t size, int32_t& out_count,
                         int32_t& status, auto take) {
  int32_t bytes[kChunkBytes];
  const int32_t per_chunk = kChunkBytes / size;
  for (int32_t done = 0; done < count;) {
    const int32_t n = std::min(per_chunk, count - done);
    int32_t got = 0;
    get_bytes(lu_descriptor, record, n * size, got, bytes, status);
    const int32_t whole = std::clamp(got / size, 0, n);
    take(bytes, done, whole);
    if (is_failure(status) || whole < n) {
      out_count = done + whole;
      const int32_t failure = status;
      signal_short_read(routine, lu_descriptor, record, code, count, out_count);
      status = is_failure(failure) ? failure : kStatusShortRead;
      return false;
    }
    done += n;
  }
  out_count = count;
  return true;
}

// The same for writing: fill(bytes, first, n) lays out a chunk, which one
// record-layer call writes; a failure signals 223 with the elements of the
// finished chunks.
bool write_element_chunks(std::string_view routine, int32_t lu_descriptor, int32_t record,
                          int32_t code, int32_t count, int32_t size, int32_t& status, auto fill) {
  int32_t bytes[kChunkBytes];
  const int32_t per_chunk = kChunkBytes / size;
  for (int32_t done = 0; done < count;) {
    const int32_t n = std::min(per_chunk, count - done);
    fill(bytes, done, n);
    put_bytes(lu_descriptor, record, n * size, bytes, status);
    if (is_failure(status)) {
      const int32_t failure = status;
      signal_short_write(routine, lu_descriptor, record, code, count, done);
      status = failure;
      return false;
    }
    done += n;
  }
  return true;
}

}  // namespace wellio

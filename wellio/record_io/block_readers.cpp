/*
 * Decodes blocks of elements from a logical record into arrays of integers, reals, doubles,
 * logicals or texts. A block reader checks the count, refuses codes outside its range, and decodes
 * the commoner layouts directly. What has no direct path goes through read_general, which fills a
 * shared value cell one element at a time and converts from there. The single-value entry points
 * call the block readers with a count of one, and the address entry points call them on an array
 * reached through an address. Reading moves along the record, so the order of the reads is the
 * order of the elements.
 */
#include "wellio/record_io/block_readers.h"

#include <string_view>
#include <type_traits>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/record_bytes.h"

namespace wellio {
namespace {

// A one-byte code whose values should be 0 or 1. A larger byte is reported as invalid, but the
// element is still delivered.
constexpr int32_t kStatusCode = 26;
// Text without a length field in the record: its length comes from the caller, where the codes
// with a length field bring their own.
constexpr int32_t kCode65 = 65;
constexpr int32_t kCode68 = 68;
// Room for the longest 32-bit integer: -2147483648 takes 11 characters.
constexpr int32_t kIntegerTextLength = 12;
constexpr int32_t kRealTextLength = 25;

// Codes above the table that are no one-byte code: refused on entry by the
// readers into integers, logicals and texts.
bool beyond_table(int32_t code) { return code > kLastTableCode && !is_one_byte_code(code); }
// The readers into reals refuse every code above 255 and 87 to 127.
bool beyond_real_codes(int32_t code) { return code > 255 || (code > kLastTableCode && code < 128); }

// The count is cleared with the refusal, so a caller looping over out_count does not touch values
// that were never read.
void refuse(std::string_view routine, int32_t code, int32_t& out_count, int32_t& status) {
  status = signal_illegal_code(routine, code);
  out_count = 0;
}

// The cell's text as read (its length counts the characters read).
std::string_view cell_text() {
  const ValueCell& cell = value_cell();
  // The clamp holds the length within the cell's text buffer; a negative length cast to size_t
  // would otherwise take in all of it.
  return cell.text_view().substr(
      0, static_cast<std::size_t>(std::clamp(cell.length, 0, ValueCell::kTextLength)));
}

// The value cell's number as a T, by the class it is held in: a real into an
// integer rounded halves away from zero, a double into a real rounded to the
// nearest single, a text read as a number (an unreadable one gives 0, is
// reported, and its status goes into `status`).
template <class T>
T cell_number(std::string_view routine, int32_t type, int32_t& status) {
  // The cell is shared and refilled by the next element read, so the number has to be taken out
  // before the reader moves on, as read_general does by calling take straight after RPGVL.
  const ValueCell& cell = value_cell();
  auto from = [](double v) -> T {
    if constexpr (std::is_same_v<T, int32_t>) return nearest_integer(v);
    if constexpr (std::is_same_v<T, float>) return nearest_single(v);
    return v;
  };
  switch (type) {
    case kInternalReal:
      return from(cell.real());
    case kInternalDouble:
      return from(cell.double_value());
    case kInternalText: {
      int32_t s = 0;
      const std::string_view text = cell_text();
      // One of the three conversions below is compiled for each T in use, so the value is set
      // before it is returned.
      T value;
      if constexpr (std::is_same_v<T, int32_t>) value = CTOI(text, s);
      if constexpr (std::is_same_v<T, float>) value = CTORF(text, s);
      if constexpr (std::is_same_v<T, double>) value = CTOD(text, s);
      if (s != 0) status = signal_not_numeric(routine, text);
      return value;
    }
    default:
      return static_cast<T>(cell.integer());
  }
}

// The general path: each element through RPGVL, taken from the value cell by
// take(k, class, status). A value of a class the reader cannot take (DTIME)
// is reported, nothing is stored for it and the block goes on; the block
// then ends with that report's status.
template <class Take>
void read_general(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                  int32_t length, int32_t count, int32_t& out_count, int32_t& status, Take take) {
  out_count = 0;
  int32_t internal = 0;
  for (int32_t k = 0; k < count; ++k) {
    int32_t bytes = 0;
    RPGVL(ld, record, code, length, bytes, status);
    if (is_failure(status)) {
      // The read's own status is put back after the report, so the caller learns why the block
      // ended. Elements already taken stay in the caller's array, and out_count tells how many
      // there are.
      const int32_t failure = status;
      signal_short_read(routine, ld, record, code, count, out_count);
      status = failure;
      return;
    }
    // The class follows the code the cell was filled under, which need not be the code the caller
    // asked for.
    const int32_t type = element_class(value_cell().code);
    if (type == kInternalCompound) {
      report_internal_error(routine, code, internal);
      continue;
    }
    take(k, type, status);
    ++out_count;
  }
  // Set last, because the reads that follow a refused element write their own status. A block of 3
  // DTIME elements is read to its end, stores nothing, and finishes with out_count 0 and the
  // status of the report.
  if (internal != 0) status = internal;
}

// UVARI and ORIGIN one element at a time; a failed read ends the block.
template <class Store>
void read_uvaris(std::string_view routine, int32_t ld, int32_t record, int32_t code, int32_t count,
                 int32_t& out_count, int32_t& status, Store store) {
  out_count = 0;
  for (int32_t k = 0; k < count; ++k) {
    int32_t value = 0;
    int32_t size = 0;
    if (!get_uvari(ld, record, value, size, status)) {
      const int32_t failure = status;
      signal_short_read(routine, ld, record, code, count, out_count);
      // A read can come back false without a failure status. It is then turned into a short read,
      // so that a block cut off early does not look complete.
      status = is_failure(failure) ? failure : kStatusShortRead;
      return;
    }
    store(k, value);
    ++out_count;
  }
}

// Integers stored by the fixed-size integer paths shared by RPGIBL and
// RPGLBL; false for a code they do not read directly.
template <class Store>
bool read_integer_codes(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                        int32_t count, int32_t& out_count, int32_t& status, Store store) {
  auto chunks = [&](int32_t size, int32_t (*read)(const int32_t*)) {
    read_element_chunks(routine, ld, record, code, count, size, out_count, status,
                        [&](const int32_t* b, int32_t first, int32_t n) {
                          // A chunk holds one byte in each int32_t, so element i starts at b + i *
                          // size: for two-byte elements the third one (i = 2) begins at b[4]. The
                          // index first + i carries the position on from chunk to chunk.
                          for (int32_t i = 0; i < n; ++i) store(first + i, read(b + i * size));
                        });
  };
  switch (code) {
    case 14:
    case 73:
    case 17:
      chunks(4, read_word32);
      return true;
    case 13:
    case 79:
      chunks(2, read_signed16);
      return true;
    case 16:
    case 78:
      chunks(2, read_unsigned16);
      return true;
    case 18:
    case 22:
      read_uvaris(routine, ld, record, code, count, out_count, status, store);
      return true;
    default:
      // Nothing has been read and neither the count nor the status has been touched, so the caller
      // can still take the general path from the same place in the record.
      return false;
  }
}

// A direct path into the caller's values: chunks of `size`-byte elements,
// each converted by convert(bytes). When the block completes, the status
// becomes `kept` (the warnings the conversions left there).
template <class T>
void read_values(std::string_view routine, int32_t ld, int32_t record, int32_t code, int32_t count,
                 int32_t size, int32_t& out_count, int32_t& status, const int32_t& kept, T* values,
                 auto convert) {
  // kept is taken by reference and read after the chunks are done, because the conversions write
  // to it while they run; a copy would still hold its starting value. When the block does not
  // complete, the status from the chunk reader stands.
  if (read_element_chunks(routine, ld, record, code, count, size, out_count, status,
                          [&](const int32_t* b, int32_t first, int32_t n) {
                            for (int32_t i = 0; i < n; ++i)
                              values[first + i] = convert(b + i * size);
                          })) {
    status = kept;
  }
}

// ITOC works in a field of fixed length whatever the length of the caller's element, and fitting
// the result into that element is left to assign.
void decimal_text(int32_t value, FixedText element) {
  TextBuffer<kIntegerTextLength> text;
  int32_t ignored = 0;
  ITOC(text.text_arg(), value, ignored);
  element.assign(text.view());
}

}  // namespace

void RPGIBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, int32_t* values,
            int32_t& status) {
  constexpr std::string_view kRoutine = "RPGIBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (beyond_table(code)) return refuse(kRoutine, code, out_count, status);
  out_count = count;
  // get_bytes delivers one byte in each int32_t, which is already the form the caller wants, so no
  // conversion step follows.
  if (is_byte_code(code)) {
    get_bytes(ld, record, count, out_count, values, status);
    return;
  }
  if (code == kStatusCode) {
    get_bytes(ld, record, count, out_count, values, status);
    const int32_t read = status;
    // The check runs over the elements read, not over those asked for, since after a short read
    // the rest of the array holds nothing from this record.
    for (int32_t k = 0; k < out_count; ++k) {
      if (values[k] > 1) signal_invalid_status(kRoutine, ld, record);
    }
    // The values' reports are warnings that stay out of the status, but a
    // short read is no success.
    status = is_failure(read) ? read : 0;
    return;
  }
  auto store = [&](int32_t k, int32_t v) { values[k] = v; };
  // The values are stored unchanged here; RPGLBL uses the same integer paths with a store that
  // reduces them to 0 or 1.
  if (read_integer_codes(kRoutine, ld, record, code, count, out_count, status, store)) return;
  read_general(kRoutine, ld, record, code, length, count, out_count, status,
               [&](int32_t k, int32_t type, int32_t& s) {
                 values[k] = cell_number<int32_t>(kRoutine, type, s);
               });
}

void RPGRBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, float* values,
            int32_t& status) {
  constexpr std::string_view kRoutine = "RPGRBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (beyond_real_codes(code)) return refuse(kRoutine, code, out_count, status);
  // The path for code 68 relies on this: it changes out_count when it ends early and otherwise
  // leaves it at the full count.
  out_count = count;
  int32_t kept = 0;
  auto chunks = [&](int32_t size, auto convert) {
    read_values(kRoutine, ld, record, code, count, size, out_count, status, kept, values, convert);
  };
  switch (code) {
    case 1:
    case 49:
      return chunks(2, [](const int32_t* b) {
        float v = 0;
        decode_lis49(b, v);
        return v;
      });
    case kCode68: {
      uint8_t packed[kPackedChunkBytes];
      for (int32_t done = 0; done < count;) {
        // Elements of this code take four bytes. They are read in batches that fit the packed
        // buffer and are decoded straight into their place in the caller's array.
        const int32_t n = std::min(kPackedChunkBytes / 4, count - done);
        int32_t got = 0;
        LRGPBL(ld, record, n * 4, 0, got, packed, status);
        // A read may stop inside an element. If 3 elements are asked for and 10 bytes arrive,
        // whole is 2 and the two bytes left over are not decoded.
        const int32_t whole = std::clamp(got / 4, 0, n);
        int32_t decoded = 0;
        RPD68(packed, whole, values + done, decoded);
        // The batch ends the block on a failed read, on too few whole elements or on a failed
        // decoding. The read's failure is passed on before the decoder's, and missing elements
        // without either become a short read, so the status is a failure in each case.
        if (is_failure(status) || whole < n || is_failure(decoded)) {
          out_count = done + whole;
          const int32_t failure = is_failure(status) ? status : decoded;
          signal_short_read(kRoutine, ld, record, code, count, out_count);
          status = is_failure(failure) ? failure : kStatusShortRead;
          return;
        }
        done += n;
      }
      return;
    }
    case 6:
    case 5:
      // The decoders' warnings (out of range, reserved operands) are kept.
      return chunks(4, [&](const int32_t* b) {
        float v = 0;
        int32_t s = 0;
        if (code == 6) {
          RPD06(b, v, s);
        } else {
          RPD05(b, v, s);
        }
        // A later element that decodes cleanly does not clear an earlier warning; with several
        // warnings in a block the last one is kept.
        if (s != 0) kept = s;
        return v;
      });
    case 2:
      return chunks(4, [&](const int32_t* b) {
        float v = 0;
        int32_t decoded = 0;
        RPD02(b, v, decoded);
        kept = 0;
        return settle_ieee_single(v, decoded, code, kRoutine, kept);
      });
    case 7:
      return chunks(8, [&](const int32_t* b) {
        double v = 0;
        int32_t decoded = 0;
        RPD07(b, v, decoded);
        // The eight bytes are decoded as a double first and then brought to a single, so both the
        // decoder's status and the narrowing are dealt with in this one call.
        return settle_ieee_double_as_single(v, decoded, code, kRoutine, kept);
      });
    case 80:
      return chunks(4, read_lis80);
    case 13:
    case 79:
      return chunks(2, [](const int32_t* b) { return static_cast<float>(read_signed16(b)); });
    case 14:
    case 73:
      // A single has 24 significant bits, so a large integer may be rounded: 16777217 becomes
      // 16777216.
      return chunks(4, [](const int32_t* b) { return static_cast<float>(read_word32(b)); });
    default:
      break;
  }
  // Accepted codes without a case above, such as 16 or 18, are read here one at a time.
  read_general(kRoutine, ld, record, code, length, count, out_count, status,
               [&](int32_t k, int32_t type, int32_t&) {
                 // A text's status is no part of a real reader's.
                 int32_t ignored = 0;
                 values[k] = cell_number<float>(kRoutine, type, ignored);
               });
}

// Codes 69, 7 and 70 have direct paths. Other accepted codes, the two-byte and four-byte integers
// among them, go through the value cell and are widened to double from there.
void RPGDBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, double* values,
            int32_t& status) {
  constexpr std::string_view kRoutine = "RPGDBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (beyond_real_codes(code)) return refuse(kRoutine, code, out_count, status);
  // One-byte codes that pass the check above are turned away here before anything is read from the
  // record. RPGRBL has no such test.
  if (is_one_byte_code(code)) {
    status = signal_unknown_conversion(kRoutine, ld, record, code);
    out_count = 0;
    return;
  }
  out_count = count;
  int32_t kept = 0;
  auto chunks = [&](int32_t size, auto convert) {
    read_values(kRoutine, ld, record, code, count, size, out_count, status, kept, values, convert);
  };
  switch (code) {
    case 69:
      return chunks(8, read_lis69);
    case 7:
      return chunks(8, [&](const int32_t* b) {
        double v = 0;
        int32_t decoded = 0;
        RPD07(b, v, decoded);
        return settle_ieee_double(v, decoded, code, kRoutine, kept);
      });
    case 70:
      return chunks(4, [](const int32_t* b) {
        double v = 0;
        decode_lis70(b, v);
        return v;
      });
    default:
      break;
  }
  read_general(kRoutine, ld, record, code, length, count, out_count, status,
               [&](int32_t k, int32_t type, int32_t&) {
                 // A text's status is no part of a real reader's.
                 int32_t ignored = 0;
                 values[k] = cell_number<double>(kRoutine, type, ignored);
               });
}

void RPGLBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, int32_t* values,
            int32_t& status) {
  constexpr std::string_view kRoutine = "RPGLBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (beyond_table(code)) return refuse(kRoutine, code, out_count, status);
  out_count = 0;
  // Any nonzero value becomes 1, so a stored 5 and a stored -1 both read as 1.
  auto store = [&](int32_t k, int32_t v) { values[k] = v != 0 ? 1 : 0; };
  if (is_byte_code(code) || code == kStatusCode) {
    read_element_chunks(kRoutine, ld, record, code, count, 1, out_count, status,
                        [&](const int32_t* b, int32_t first, int32_t n) {
                          for (int32_t i = 0; i < n; ++i) {
                            // The test has to look at the raw byte: once stored, a 2 could not be
                            // told from a 1.
                            if (code == kStatusCode && b[i] > 1) {
                              signal_invalid_status(kRoutine, ld, record);
                            }
                            store(first + i, b[i]);
                          }
                        });
    return;
  }
  if (read_integer_codes(kRoutine, ld, record, code, count, out_count, status, store)) return;
  read_general(kRoutine, ld, record, code, length, count, out_count, status,
               [&](int32_t k, int32_t type, int32_t& s) {
                 // A real is rounded to an integer before it is reduced to a logical, so 0.4 gives
                 // 0 while 0.5, rounded away from zero, gives 1.
                 store(k, cell_number<int32_t>(kRoutine, type, s));
               });
}

void RPGCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, TextArray texts,
            int32_t& status) {
  constexpr std::string_view kRoutine = "RPGCBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (beyond_table(code)) return refuse(kRoutine, code, out_count, status);
  // The caller's array limits the block: a count of 10 into an array of 4 texts reads 4 elements,
  // and the remaining 6 are left unread in the record.
  const int32_t elements = std::min(count, texts.elements());
  const int32_t L = texts.element_length();
  out_count = 0;
  if (code == kCode65 || has_length_field(code)) {
    for (int32_t k = 0; k < elements; ++k) {
      // A negative length means the length of the caller's element. This matters for code 65
      // alone, as the other codes here replace it with the length found in the record.
      int32_t n = length < 0 ? L : length;
      if (code != kCode65) {
        n = text_element_length(ld, record, code, status);
        // A text too long for the caller is signalled, but the read below still asks for all n
        // characters. Asking for L would leave the rest of the text to be taken for the next
        // element's length field.
        if (n > L && !is_failure(status)) signal_truncated(kRoutine);
      }
      if (!is_failure(status)) {
        int32_t got = 0;
        LRGCBL(ld, record, n, got, texts.element(k), status);
      }
      // Catches a failure of the length field as well as one of the characters. The element in
      // hand is not counted, so out_count covers the texts read in full.
      if (is_failure(status)) {
        const int32_t failure = status;
        signal_short_read(kRoutine, ld, record, code, count, out_count);
        status = failure;
        return;
      }
      ++out_count;
    }
    return;
  }
  if (is_byte_code(code) || code == kStatusCode) {
    int32_t kept = 0;
    if (read_element_chunks(kRoutine, ld, record, code, elements, 1, out_count, status,
                            [&](const int32_t* b, int32_t first, int32_t n) {
                              for (int32_t i = 0; i < n; ++i) {
                                if (code == kStatusCode && b[i] > 1) {
                                  // Here the report of an invalid value becomes the status of a
                                  // block that completes, where RPGIBL and RPGLBL leave it out of
                                  // theirs.
                                  kept = signal_invalid_status(kRoutine, ld, record);
                                }
                                decimal_text(b[i], texts.element(first + i));
                              }
                            })) {
      status = kept;
    }
    return;
  }
  read_general(kRoutine, ld, record, code, length, elements, out_count, status,
               [&](int32_t k, int32_t type, int32_t&) {
                 const ValueCell& cell = value_cell();
                 if (type != kInternalReal && type != kInternalDouble) {
                   decimal_text(cell.integer(), texts.element(k));
                   return;
                 }
                 int32_t ignored = 0;
                 // The number of digits follows the element's code, not the class the cell holds
                 // it in. Singles are widened to double below, so one formatter serves both
                 // classes.
                 const int32_t precision = RPPRE(code, ignored);
                 const double v = type == kInternalReal ? cell.real() : cell.double_value();
                 TextBuffer<kRealTextLength> text;
                 DTOCP(text.text_arg(), v, precision, ignored);
                 texts.element(k).assign(text.view());
               });
}

// With a count of one, a plain variable can stand in for the array. The count read is dropped,
// which leaves the status to tell whether the value was delivered. The other single-value readers
// below work the same way.
void RPGIV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, int32_t& value, int32_t& status) {
  int32_t out_count = 0;
  RPGIBL(lu_descriptor, record, code, length, 1, out_count, &value, status);
}

void RPGRV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, float& value, int32_t& status) {
  int32_t out_count = 0;
  RPGRBL(lu_descriptor, record, code, length, 1, out_count, &value, status);
}

void RPGDV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, double& value, int32_t& status) {
  int32_t out_count = 0;
  RPGDBL(lu_descriptor, record, code, length, 1, out_count, &value, status);
}

void RPGLV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, int32_t& value, int32_t& status) {
  int32_t out_count = 0;
  RPGLBL(lu_descriptor, record, code, length, 1, out_count, &value, status);
}

void RPGCV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, FixedText text, int32_t& status) {
  int32_t out_count = 0;
  // The text is wrapped as an array, so its own length acts as the element length, both for the
  // truncation report and for a negative length.
  RPGCBL(lu_descriptor, record, code, length, 1, out_count, TextArray(text), status);
}

void RPGIBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status) {
  // The reading sits in the lambda, so it takes place when through_address calls it with a pointer
  // made from the address. The element type and the count describe the array expected there, and
  // the readers below differ in these and in the reader called.
  through_address<int32_t>("RPGIBP", address, count, status, [&](int32_t* values) {
    RPGIBL(lu_descriptor, record, code, length, count, out_count, values, status);
  });
}

void RPGRBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status) {
  through_address<float>("RPGRBP", address, count, status, [&](float* values) {
    RPGRBL(lu_descriptor, record, code, length, count, out_count, values, status);
  });
}

void RPGDBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status) {
  through_address<double>("RPGDBP", address, count, status, [&](double* values) {
    RPGDBL(lu_descriptor, record, code, length, count, out_count, values, status);
  });
}

void RPGLBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count, const int32_t& address,
            int32_t& status) {
  through_address<int32_t>("RPGLBP", address, count, status, [&](int32_t* values) {
    RPGLBL(lu_descriptor, record, code, length, count, out_count, values, status);
  });
}

void RPGCBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, int32_t& out_count,
            const int32_t& element_length, const int32_t& address, int32_t& status) {
  // A negative element length is treated as 0, so the extent worked out below cannot turn negative
  // because of it.
  const int32_t L = std::max(element_length, 0);
  // The extent is counted in characters, not elements, and multiplied in 64 bits: 70000 texts of
  // 40000 characters make 2800000000, more than an int32_t holds.
  through_address<char>("RPGCBP", address, int64_t{count} * L, status, [&](char* texts) {
    RPGCBL(lu_descriptor, record, code, length, count, out_count, TextArray(texts, L, count),
           status);
  });
}

}  // namespace wellio

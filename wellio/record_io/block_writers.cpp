/*
 * Writes blocks of integers, logicals, reals, doubles or texts into a logical record as elements
 * of one representation code. Each block routine sets the status to 0, ends early when there are
 * no elements, refuses codes it can't take, and then chooses a path by code: byte runs, chunks
 * encoded straight from the caller's array, text elements, or the general path. The general path
 * passes one value at a time through the shared value cell to RPPVL, so the cell must be filled
 * before each call. Warnings gather in a KeptStatus and become the status only when the block
 * completes, while a failure ends the block at once and is returned itself. The single-value and
 * pointer-value fronts hand over to the block routines and convert nothing themselves.
 */
#include "wellio/record_io/block_writers.h"

#include <algorithm>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/record_bytes.h"

namespace wellio {
namespace {

constexpr int32_t kStatusCode = 26;
constexpr int32_t kIdent = 19;
constexpr int32_t kCode65 = 65;
constexpr int32_t kCode68 = 68;
constexpr int32_t kNumberTextLength = 25;

// Decides whether a number is written as its printed text. The write paths with a direct encoding
// are tried first, so this matters only for codes that they left over.
bool is_text_code(int32_t code) { return element_class(code) == kInternalText; }

// A value's failure in the middle of a block: message 223 with the elements
// done before it; the failure stays the status.
void stop_block(std::string_view routine, int32_t ld, int32_t record, int32_t code, int32_t count,
                int32_t done, int32_t& status) {
  // Must be entered with the failure still in `status`; it is saved before the report and put back
  // after it. `done` counts only elements known to be finished, so a caller that writes in chunks
  // passes the index where the failing chunk began.
  const int32_t failure = status;
  signal_short_write(routine, ld, record, code, count, done);
  status = failure;
}

// The general path: per element put(k, class) sets the value cell in the
// class of the code, and RPPVL writes it. A code of a class no number goes
// into (DTIME) is reported and ends the block before anything is written
// for its element.
template <class Put>
void write_general(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                   int32_t length, int32_t count, KeptStatus& kept, int32_t& status, Put put) {
  // The class depends on the code alone, so it is looked up once and an unsuitable code is always
  // caught at the first element, with 0 reported as done.
  const int32_t type = element_class(code);
  ValueCell& cell = value_cell();
  for (int32_t k = 0; k < count; ++k) {
    if (type != kInternalInteger && type != kInternalReal && type != kInternalDouble &&
        type != kInternalLogical) {
      // Sets the failure into `status` first, because stop_block returns whatever `status` holds
      // when it is called.
      report_internal_error(routine, code, status);
      return stop_block(routine, ld, record, code, count, k, status);
    }
    // `put` runs only for the four classes accepted above, so its last branch may take integer and
    // logical together without a further test.
    put(k, type);
    cell.code = code;
    // RPPVL gets no value argument: it takes the element from the cell, which is why the cell is
    // filled anew on every pass.
    RPPVL(ld, record, code, length, status);
    if (is_failure(status)) return stop_block(routine, ld, record, code, count, k, status);
    kept.keep(status);
  }
  status = kept.value;
}

// A number into the value cell in the class of the code it is written as:
// integers rounded halves away from zero, reals to the nearest single.
void set_cell_number(int32_t type, double v) {
  // Every 32-bit integer and every single is exact as a double, so one parameter type serves all
  // numeric callers and rounding happens only here. An integer beyond 2^24 can still lose low
  // digits when the code's class is real, and 2.5 goes into an integer class as 3, -2.5 as -3.
  ValueCell& cell = value_cell();
  if (type == kInternalReal) {
    cell.set_real(nearest_single(v));
  } else if (type == kInternalDouble) {
    cell.set_double(v);
  } else {
    // Logical codes land here too: the number is rounded but not reduced to 0 or 1.
    cell.set_integer(nearest_integer(v));
  }
}

// Numbers written as text elements: the number's text, `n` its length
// without trailing blanks within the first `within` characters.
void write_number_texts(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                        int32_t count, int32_t within, KeptStatus& kept, int32_t& status,
                        auto format) {
  for (int32_t k = 0; k < count; ++k) {
    // A new buffer for each element, so no characters of a longer number before it can remain
    // behind a shorter one.
    TextBuffer<kNumberTextLength> text;
    format(k, text.text_arg());
    // The limit cuts as well as trims: with `within` at 16, a text that fills 20 characters is
    // measured as 16 and its tail is not written.
    const int32_t n = LENSTN(text.view(), within);
    put_text_element(routine, ld, record, code, text.view(), n, status);
    if (is_failure(status)) return stop_block(routine, ld, record, code, count, k, status);
    kept.keep(status);
  }
  status = kept.value;
}

// Bytes of the byte codes: values outside 0..255 keep their low 8 bits and
// are reported.
int32_t low_byte(std::string_view routine, int32_t code, int32_t v, KeptStatus& kept) {
  // For example 300 gives 44 and -1 gives 255, each with an overflow warning that carries the
  // byte, not the original value. The warning goes to `kept`, so the block goes on.
  if (v < 0 || v > 255) kept.keep(signal_integer_overflow(routine, code, v & 0xFF));
  return v & 0xFF;
}

// RPPIBL and RPPLBL.
void write_integers(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                    int32_t length, int32_t count, const int32_t* values, int32_t& status) {
  // The order of the tests matters: the count is looked at before the code, so an empty block
  // never reports an illegal code, and the direct encodings come before the text and general
  // paths. `length` has an effect only on the general path.
  status = 0;
  if (no_elements(count, status)) return;
  if (!RPISVL(code)) {
    status = signal_illegal_code(routine, code);
    return;
  }
  KeptStatus kept;
  if (is_byte_code(code)) {
    // This pass is only for the overflow warnings; the returned bytes are dropped and the caller's
    // array itself goes to put_bytes, since it already holds one integer per byte.
    for (int32_t k = 0; k < count; ++k) low_byte(routine, code, values[k], kept);
    put_bytes(ld, record, count, values, status);
    // The whole run is a single write, so a failure can't be placed at an element and 0 is
    // reported as done.
    if (is_failure(status)) return stop_block(routine, ld, record, code, count, 0, status);
    kept.keep(status);
    status = kept.value;
    return;
  }
  if (code == kStatusCode) {
    for (int32_t k = 0; k < count; ++k) {
      // Any nonzero value becomes 1, so -1 and 5 are both written as 1. This is the one code for
      // which integers are reduced to a logical.
      const int32_t byte = values[k] != 0 ? 1 : 0;
      put_bytes(ld, record, 1, &byte, status);
      if (is_failure(status)) return stop_block(routine, ld, record, code, count, k, status);
    }
    return;
  }
  if (is_uvari_code(code)) {
    // The encoded size changes with the value, so these elements can't be laid out in fixed-size
    // chunks and go one by one.
    for (int32_t k = 0; k < count; ++k) {
      int32_t written = 0;
      put_uvari(routine, ld, record, values[k], written, status);
      if (is_failure(status)) return stop_block(routine, ld, record, code, count, k, status);
      kept.keep(status);
    }
    status = kept.value;
    return;
  }
  switch (code) {
    case 14:
    case 73:
    case 17:
      if (write_element_chunks(routine, ld, record, code, count, 4, status,
                               [&](int32_t* b, int32_t first, int32_t n) {
                                 // `first` is the index in the whole block of the chunk's first
                                 // value, and `b` takes four entries per value, one for each byte.
                                 // All 32 bits are written, so no overflow can arise here.
                                 for (int32_t i = 0; i < n; ++i)
                                   write_32(values[first + i], b + 4 * i);
                               })) {
        status = kept.value;
      }
      return;
    case 13:
    case 79:
      if (write_element_chunks(routine, ld, record, code, count, 2, status,
                               [&](int32_t* b, int32_t first, int32_t n) {
                                 for (int32_t i = 0; i < n; ++i) {
                                   // Out-of-range values are held at the nearest limit, not
                                   // wrapped as in the byte codes: 40000 is written as 32767 and
                                   // -40000 as -32768, each with a warning that carries the value
                                   // written.
                                   const int32_t v = std::clamp(values[first + i], -32768, 32767);
                                   if (v != values[first + i]) {
                                     kept.keep(signal_integer_overflow(routine, code, v));
                                   }
                                   write_16(v, b + 2 * i);
                                 }
                               })) {
        status = kept.value;
      }
      return;
    default:
      break;
  }
  // Numbers as text ignore the caller's `length`; each element is as long as its own trimmed text,
  // up to 16 characters.
  if (is_text_code(code)) {
    return write_number_texts(routine, ld, record, code, count, 16, kept, status,
                              [&](int32_t k, FixedText text) {
                                int32_t ignored = 0;
                                ITOC(text, values[k], ignored);
                              });
  }
  write_general(routine, ld, record, code, length, count, kept, status,
                [&](int32_t k, int32_t type) { set_cell_number(type, values[k]); });
}

// A direct path from the caller's values: chunks of `size`-byte elements,
// each encoded by encode(value, bytes, status); the encoders' warnings are
// kept, and become the status when the block completes.
template <class T>
void write_values(std::string_view routine, int32_t ld, int32_t record, int32_t code, int32_t count,
                  int32_t size, KeptStatus& kept, int32_t& status, const T* values, auto encode) {
  // `status` is set from the kept warnings only on a true return; otherwise it already holds the
  // failure, which must not be overwritten.
  if (write_element_chunks(routine, ld, record, code, count, size, status,
                           [&](int32_t* b, int32_t first, int32_t n) {
                             for (int32_t i = 0; i < n; ++i) {
                               // Cleared for every value, so a warning from one element isn't
                               // counted again for the next.
                               int32_t coded = 0;
                               encode(values[first + i], b + size * i, coded);
                               kept.keep(coded);
                             }
                           })) {
    status = kept.value;
  }
}

// Refusals of the writers from reals: invalid codes, and the one-byte codes.
bool refuse_for_reals(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                      int32_t& status) {
  // Both refusals come before any byte is written. One-byte codes are turned down whatever the
  // values are, so even a block of 0.0 and 1.0 is refused; integers and texts may use such codes.
  if (!RPISVL(code)) {
    status = signal_illegal_code(routine, code);
    return true;
  }
  if (is_one_byte_code(code)) {
    status = signal_unknown_conversion(routine, ld, record, code);
    return true;
  }
  return false;
}

// LIS 49 (FSHORT too) and 68, packed 256 bytes at a time. A failed write ends
// the block like any other (it used to go on writing later values after the
// gap).
void write_packed_reals(std::string_view routine, int32_t ld, int32_t record, int32_t code,
                        int32_t count, const float* values, KeptStatus& kept, int32_t& status) {
  // Every code other than 68 is packed as two bytes here, so a 256-byte chunk holds 128 values, or
  // 64 for code 68. A new code routed to this function needs its own size and encoder.
  const int32_t size = code == kCode68 ? 4 : 2;
  uint8_t packed[kPackedChunkBytes];
  for (int32_t done = 0; done < count;) {
    const int32_t n = std::min(kPackedChunkBytes / size, count - done);
    int32_t coded = 0;
    if (code == kCode68) {
      RPE68(values + done, n, packed, coded);
    } else {
      int32_t encoded = 0;
      RPE49(values + done, n, packed, encoded, coded);
    }
    kept.keep(coded);
    LRPPBL(ld, record, n * size, packed, 0, status);
    // `done` still excludes the current chunk. With 300 values of code 49, a failure in the third
    // write reports 256 done, although some bytes of that chunk may have been meant for later
    // elements.
    if (is_failure(status)) return stop_block(routine, ld, record, code, count, done, status);
    done += n;
  }
  status = kept.value;
}

}  // namespace

// The routine name passed on is the one shown in messages, also for calls that arrive through
// RPPIV1 or RPPIBP.
void RPPIBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t* values, int32_t& status) {
  write_integers("RPPIBL", lu_descriptor, record, code, length, count, values, status);
}

// Takes the same path as the integers, so logicals are not normalized except under code 26: a 5
// written with code 14 stays 5.
void RPPLBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t* values, int32_t& status) {
  write_integers("RPPLBL", lu_descriptor, record, code, length, count, values, status);
}

// Only codes with a direct encoder from singles are listed in the switch. The others, such as code
// 7, are widened without loss and go through the value cell.
void RPPRBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const float* values, int32_t& status) {
  constexpr std::string_view kRoutine = "RPPRBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (refuse_for_reals(kRoutine, ld, record, code, status)) return;
  KeptStatus kept;
  // All encoders used with this lambda produce four bytes; an encoder of another size would
  // misplace every element after the first.
  auto chunks = [&](auto encode) {
    write_values(kRoutine, ld, record, code, count, 4, kept, status, values, encode);
  };
  switch (code) {
    case 1:
    case 49:
    case kCode68:
      return write_packed_reals(kRoutine, ld, record, code, count, values, kept, status);
    case 6:
      return chunks(RPE06);
    case 5:
      return chunks(RPE05);
    case 2:
      return chunks(RPE02);
    default:
      break;
  }
  if (is_text_code(code)) {
    return write_number_texts(kRoutine, ld, record, code, count, 16, kept, status,
                              [&](int32_t k, FixedText text) {
                                int32_t ignored = 0;
                                RTOC(text, values[k], ignored);
                              });
  }
  write_general(kRoutine, ld, record, code, length, count, kept, status,
                [&](int32_t k, int32_t type) { set_cell_number(type, values[k]); });
}

// The direct encoders here take the double itself. Codes outside the switch go through the cell,
// where a code of real class first rounds the value to a single.
void RPPDBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const double* values, int32_t& status) {
  constexpr std::string_view kRoutine = "RPPDBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (refuse_for_reals(kRoutine, ld, record, code, status)) return;
  KeptStatus kept;
  // The size is a parameter here, unlike in RPPRBL, because code 70 takes four bytes and codes 69
  // and 7 take eight.
  auto chunks = [&](int32_t size, auto encode) {
    write_values(kRoutine, ld, record, code, count, size, kept, status, values, encode);
  };
  switch (code) {
    case 69:
      // write_lis69 gives no status, so the lambda supplies the third parameter that write_values
      // expects and leaves it at 0.
      return chunks(8, [](const double& v, int32_t* b, int32_t&) { write_lis69(v, b); });
    case 7:
      return chunks(8, RPE07);
    case 70:
      return chunks(4, RPE70);
    default:
      break;
  }
  if (is_text_code(code)) {
    // Doubles get up to 32 characters of text instead of 16, to leave room for their additional
    // digits.
    return write_number_texts(kRoutine, ld, record, code, count, 32, kept, status,
                              [&](int32_t k, FixedText text) {
                                int32_t ignored = 0;
                                DTOC(text, values[k], ignored);
                              });
  }
  write_general(kRoutine, ld, record, code, length, count, kept, status,
                [&](int32_t k, int32_t type) { set_cell_number(type, values[k]); });
}

// Text codes copy the characters, while all others read a number out of each text first. Byte
// codes and code 26 are allowed here, unlike in the writers from reals.
void RPPCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, TextArray texts, int32_t& status) {
  constexpr std::string_view kRoutine = "RPPCBL";
  const int32_t ld = lu_descriptor;
  status = 0;
  if (no_elements(count, status)) return;
  if (!RPISVL(code)) {
    status = signal_illegal_code(kRoutine, code);
    return;
  }
  // A count above the array's size is cut without a warning: 10 asked of an array of 4 writes 4.
  const int32_t elements = std::min(count, texts.elements());
  KeptStatus kept;
  // A text read as a number; an unreadable one is written as 0, reported,
  // and its status is not kept (the write replaces it).
  auto number = [&](int32_t k, auto read) {
    const std::string_view text = texts.element(k).view();
    int32_t s = 0;
    // The reader passed in decides the type of the result, so CTOI, CTORF and CTOD can share this
    // one lambda.
    auto v = read(text, s);
    if (s != 0) signal_not_numeric(kRoutine, text);
    return v;
  };
  if (code == kCode65 || has_length_field(code)) {
    for (int32_t k = 0; k < elements; ++k) {
      const std::string_view text = texts.element(k).view();
      int32_t n = length;
      // Only a negative length asks for measuring, separately for each text; 0 is taken as given.
      // Code 19 is measured by its own rule, LENID, instead of LENSTR.
      if (n < 0) n = code == kIdent ? LENID(text) : LENSTR(text);
      put_text_element(kRoutine, ld, record, code, text, n, status);
      if (is_failure(status)) return stop_block(kRoutine, ld, record, code, count, k, status);
      kept.keep(status);
    }
    status = kept.value;
    return;
  }
  if (is_byte_code(code) || code == kStatusCode) {
    if (write_element_chunks(kRoutine, ld, record, code, elements, 1, status,
                             [&](int32_t* b, int32_t first, int32_t n) {
                               for (int32_t i = 0; i < n; ++i) {
                                 const int32_t v = number(first + i, CTOI);
                                 // Code 26 accepts any number and keeps only whether it is zero,
                                 // so "7" gives 1; the byte codes keep the low 8 bits, so "300"
                                 // gives 44 with a warning.
                                 b[i] = code == kStatusCode ? (v != 0 ? 1 : 0)
                                                            : low_byte(kRoutine, code, v, kept);
                               }
                             })) {
      status = kept.value;
    }
    return;
  }
  write_general(kRoutine, ld, record, code, length, elements, kept, status,
                [&](int32_t k, int32_t type) {
                  // The text is read directly in the class of the code, so a double keeps its
                  // digits and doesn't pass through a single.
                  if (type == kInternalReal) {
                    value_cell().set_real(number(k, CTORF));
                  } else if (type == kInternalDouble) {
                    value_cell().set_double(number(k, CTOD));
                  } else {
                    value_cell().set_integer(number(k, CTOI));
                  }
                });
}

// The value is treated as an array of one, so all conversions and refusals are exactly those of
// the block routine.
void RPPIV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& value, int32_t& status) {
  RPPIBL(lu_descriptor, record, code, length, 1, &value, status);
}

void RPPLV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& value, int32_t& status) {
  RPPLBL(lu_descriptor, record, code, length, 1, &value, status);
}

void RPPRV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const float& value, int32_t& status) {
  RPPRBL(lu_descriptor, record, code, length, 1, &value, status);
}

void RPPDV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const double& value, int32_t& status) {
  RPPDBL(lu_descriptor, record, code, length, 1, &value, status);
}

// The text becomes a one-element array whose element length is the text's own size, so a negative
// `length` measures within that text.
void RPPCV1(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, std::string_view text, int32_t& status) {
  // RPPCBL only reads its texts.
  RPPCBL(lu_descriptor, record, code, length, 1,
         TextArray(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()), 1), status);
}

// The block routine runs inside the callback, where the pointer value has been turned into a typed
// pointer for `count` elements. The other numeric BP fronts differ only in the element type.
void RPPIBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status) {
  through_address<const int32_t>("RPPIBP", address, count, status, [&](const int32_t* values) {
    RPPIBL(lu_descriptor, record, code, length, count, values, status);
  });
}

void RPPLBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status) {
  through_address<const int32_t>("RPPLBP", address, count, status, [&](const int32_t* values) {
    RPPLBL(lu_descriptor, record, code, length, count, values, status);
  });
}

void RPPRBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status) {
  through_address<const float>("RPPRBP", address, count, status, [&](const float* values) {
    RPPRBL(lu_descriptor, record, code, length, count, values, status);
  });
}

void RPPDBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& address, int32_t& status) {
  through_address<const double>("RPPDBP", address, count, status, [&](const double* values) {
    RPPDBL(lu_descriptor, record, code, length, count, values, status);
  });
}

void RPPCBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
            const int32_t& length, const int32_t& count, const int32_t& element_length,
            const int32_t& address, int32_t& status) {
  // A negative element length is taken as 0, so it can't make the extent below negative for a
  // positive count.
  const int32_t L = std::max(element_length, 0);
  // The extent is in characters, not elements, and is multiplied in 64 bits: 70000 texts of 40000
  // characters are 2800000000, which a 32-bit integer can't hold.
  through_address<const char>("RPPCBP", address, int64_t{count} * L, status,
                              [&](const char* texts) {
                                RPPCBL(lu_descriptor, record, code, length, count,
                                       TextArray(const_cast<char*>(texts), L, count), status);
                              });
}

}  // namespace wellio

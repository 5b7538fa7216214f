/*
 * Turns arrays of native values into text in a caller's buffer. e66_PrintValue looks up the code's
 * descriptor and passes its arguments on to the printer named there, or writes a fallback text
 * when there is none. The printers share one shape: print_each walks the array by the descriptor's
 * native size and calls a lambda that formats one element. Everything goes through TextOut, which
 * cuts at the buffer's size and counts what was really stored, so the lambdas need no bounds
 * checks of their own.
 */
#include "framesrv/engine/e66_print.h"

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {
namespace {

// The C locale, so a program's decimal comma never reaches a printed value.
locale_t c_locale() {
  // Built once, on the first call, and kept for the life of the process; the language makes this
  // initialisation safe when several threads print at the same time.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Text written into a caller's buffer, cut at its size (a NUL always ends
// what stands there).
class TextOut {
 public:
  // A null buffer is treated as a size of 0, which turns each later put into a no-op and leaves
  // written() at 0.
  TextOut(char* buffer, uint32_t size) : buffer_(buffer), size_(buffer != nullptr ? size : 0) {
    if (size_ != 0) buffer_[0] = '\0';
  }

  int32_t written() const { return static_cast<int32_t>(length_); }
  // True once only the closing NUL still fits, and also for a size of 0; callers can use it to
  // stop a long loop early.
  bool full() const { return length_ + 1 >= size_; }

  void put(const char* text) {
    if (size_ == 0 || text == nullptr) return;
    // length_ stays at or below size_ - 1, so this subtraction cannot wrap. With size_ 8 and
    // length_ 5 the room is 2: of "abcd" the "ab" is stored, length_ becomes 7 and the NUL goes to
    // buffer_[7], the last byte.
    const size_t room = size_ - 1 - length_;
    const size_t length = std::min(std::strlen(text), room);
    std::memcpy(buffer_ + length_, text, length);
    length_ += length;
    buffer_[length_] = '\0';
  }

  // printf-formatted under the C locale.
  void format(const char* format, ...) {
    // One formatted piece holds at most 511 characters; vsnprintf cuts a longer one here, whatever
    // room the caller's buffer still has.
    char text[512];
    // uselocale changes the calling thread alone, so other threads keep their locale; the previous
    // one must be put back before returning, or the program's own formatting on this thread would
    // change.
    const locale_t previous = uselocale(c_locale());
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    uselocale(previous);
    put(text);
  }

 private:
  char* buffer_;
  size_t size_;
  size_t length_ = 0;
};

// Copies the bytes instead of casting the pointer, so p needs no particular alignment and the read
// breaks no aliasing rule.
template <typename T>
T load(const unsigned char* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// A floating scalar of the code's native type at p, widened.
double real_at(const unsigned char* p, int32_t type) {
  return type == kNativeFloat64 ? load<double>(p) : static_cast<double>(load<float>(p));
}

// The byte distance between neighbouring floating members of one element; it has to agree with the
// type real_at loads.
int32_t real_size(int32_t type) { return type == kNativeFloat64 ? 8 : 4; }

void put_real(TextOut& out, double value) { out.format(kFloatFormat, value); }
void put_unsigned(TextOut& out, uint32_t value) { out.format(kUnsignedFormat, value); }
void put_signed(TextOut& out, int32_t value) { out.format(kSignedFormat, value); }
// The null test comes first because a null pointer must not reach a printf string conversion; a
// null text adds nothing.
void put_text(TextOut& out, const char* text) {
  if (text != nullptr) out.format(kTextFormat, text);
}

void put_obname(TextOut& out, const e66_OBNAME& name) {
  out.put(kPrintOpen);
  put_unsigned(out, name.origin);
  out.put(kPrintBlank);
  put_unsigned(out, name.copy);
  out.put(kPrintBlank);
  put_text(out, name.identifier);
  out.put(kPrintClose);
}

const char* line_separator(int32_t newline) { return newline != 0 ? kPrintLineFeed : kPrintBlank; }

// Prints elements first .. first + count - 1, each followed by the
// separator but the last.
template <typename Element>
int32_t print_each(const void* values, int32_t code, uint32_t count, char* buffer, uint32_t size,
                   const char* separator, uint32_t first, Element element) {
  TextOut out(buffer, size);
  // The step comes from the code's descriptor, not from the type a lambda loads, so each lambda
  // must read no further than nativeSize bytes from its p. The offset is computed in 64 bits, so a
  // large `first` times the size does not wrap at 32.
  const uint64_t stride = static_cast<uint64_t>(repcode_info(code).nativeSize);
  const auto* base = static_cast<const unsigned char*>(values) + uint64_t{first} * stride;
  // A full buffer does not end the walk: the remaining elements are still visited, but put stores
  // nothing more. A count of 0 leaves an empty string and answers 0.
  for (uint64_t i = 0; i < count; ++i) {
    element(out, base + i * stride);
    // The separator follows the element's position, not its text, so an element that printed
    // nothing still has its separator: three elements with an empty middle one give two separators
    // in a row.
    if (i + 1 < count) out.put(separator);
  }
  return out.written();
}

}  // namespace

int32_t e66_PrintValue(e66_Root* ctx, const void* values, int32_t code, uint32_t count,
                       char* buffer, uint32_t size, int32_t newline, uint32_t first) {
  // Made before the null test so that the buffer holds an empty string even when there are no
  // values. A printer called below that makes its own TextOut begins again at the buffer's start.
  TextOut out(buffer, size);
  if (values == nullptr) return 0;
  const e66_RepcodeInfo& info = repcode_info(code);
  if (info.print != nullptr)
    return info.print(ctx, values, code, count, buffer, size, newline, first);
  // For a code without a printer the text tells its name instead of any value; count, first and
  // newline play no part.
  out.format(kNoPrintHandlerFormat, e66_RepcodeName(ctx, info.code));
  return out.written();
}

// Loads a 4-byte float whatever the descriptor's native type says, unlike print_float, so it suits
// codes whose elements start with a float.
int32_t print_short_float(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                          uint32_t size, int32_t newline, uint32_t first) {
  return print_each(values, code, count, buffer, size, line_separator(newline), first,
                    [](TextOut& out, const unsigned char* p) {
                      out.format(kShortFloatFormat, static_cast<double>(load<float>(p)));
                    });
}

int32_t print_float(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                    uint32_t size, int32_t newline, uint32_t first) {
  // Looked up once here and captured, so the lambda does not search the descriptor again for each
  // element.
  const int32_t type = repcode_info(code).nativeType;
  return print_each(
      values, code, count, buffer, size, line_separator(newline), first,
      [type](TextOut& out, const unsigned char* p) { put_real(out, real_at(p, type)); });
}

// "{" and the two or three members separated by blanks, "}".
int32_t print_members(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                      uint32_t size, int32_t newline, uint32_t first) {
  const int32_t type = repcode_info(code).nativeType;
  const int32_t members = repcode_multiplicity(code);
  return print_each(values, code, count, buffer, size, line_separator(newline), first,
                    [type, members](TextOut& out, const unsigned char* p) {
                      out.put(kPrintOpen);
                      for (int32_t i = 0; i < members; ++i) {
                        if (i != 0) out.put(kPrintBlank);
                        // The members lie side by side without gaps: for doubles, members 0, 1 and
                        // 2 are read at offsets 0, 8 and 16, for floats at 0, 4 and 8.
                        put_real(out, real_at(p + i * real_size(type), type));
                      }
                      out.put(kPrintClose);
                    });
}

// Signed types print as "%d", unsigned ones as "%u".
int32_t print_integer(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                      uint32_t size, int32_t newline, uint32_t first) {
  const int32_t type = repcode_info(code).nativeType;
  return print_each(values, code, count, buffer, size, line_separator(newline), first,
                    [type](TextOut& out, const unsigned char* p) {
                      // The width loaded must match the native type, since it decides the sign as
                      // well: the byte FF prints as -1 for kNativeInt8 and as 255 for
                      // kNativeUint8.
                      switch (type) {
                        case kNativeInt8:
                          put_signed(out, load<int8_t>(p));
                          return;
                        case kNativeInt16:
                          put_signed(out, load<int16_t>(p));
                          return;
                        case kNativeInt32:
                          put_signed(out, load<int32_t>(p));
                          return;
                        case kNativeUint8:
                          put_unsigned(out, load<uint8_t>(p));
                          return;
                        case kNativeUint16:
                          put_unsigned(out, load<uint16_t>(p));
                          return;
                        // Any native type not named above is read as 32 unsigned bits, so a new
                        // narrower or signed type needs its own case.
                        default:
                          put_unsigned(out, load<uint32_t>(p));
                          return;
                      }
                    });
}

int32_t print_text(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                   uint32_t size, int32_t newline, uint32_t first) {
  // The element is a pointer to the text, not the characters themselves; a null pointer prints as
  // nothing between its separators.
  return print_each(values, code, count, buffer, size, line_separator(newline), first,
                    [](TextOut& out, const unsigned char* p) { put_text(out, load<char*>(p)); });
}

// The newline argument is left unnamed because this form ignores it: elements are separated by a
// blank either way.
int32_t print_dtime(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                    uint32_t size, int32_t, uint32_t first) {
  return print_each(values, code, count, buffer, size, kPrintBlank, first,
                    [](TextOut& out, const unsigned char* p) {
                      // The string dtime_text returns lives until the end of this statement, long
                      // enough for put to copy its characters.
                      out.put(dtime_text(load<e66_DTIME>(p)).c_str());
                    });
}

int32_t print_obname(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                     uint32_t size, int32_t newline, uint32_t first) {
  return print_each(
      values, code, count, buffer, size, line_separator(newline), first,
      [](TextOut& out, const unsigned char* p) { put_obname(out, load<e66_OBNAME>(p)); });
}

// An ATTREF starts as an OBJREF does.
static_assert(offsetof(e66_ATTREF, type) == offsetof(e66_OBJREF, type) &&
              offsetof(e66_ATTREF, name) == offsetof(e66_OBJREF, name));

// "{ " type, the name, for ATTREF a blank and the label, " }"; nothing
// without a type.
int32_t print_reference(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                        uint32_t size, int32_t, uint32_t first) {
  // Decides whether a label follows the name; the step between elements comes from the code's own
  // size in print_each.
  const bool attribute = code == ATTREF;
  return print_each(values, code, count, buffer, size, kPrintBlank, first,
                    [attribute](TextOut& out, const unsigned char* p) {
                      // Both kinds are read as an OBJREF first, which the assertion on the shared
                      // offsets allows. The label is loaded below for an ATTREF alone, because an
                      // OBJREF element need not have bytes there.
                      const auto value = load<e66_OBJREF>(p);
                      if (value.type == nullptr) return;
                      out.put(kPrintOpenSpaced);
                      put_text(out, value.type);
                      out.put(kPrintBlank);
                      put_obname(out, value.name);
                      if (attribute) {
                        out.put(kPrintBlank);
                        put_text(out, load<e66_ATTREF>(p).label);
                      }
                      out.put(kPrintCloseSpaced);
                    });
}

// "{ " numerator "/" denominator " }"; RLONG and IRLONG print nothing for a
// numerator of 0.
int32_t print_ratio(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                    uint32_t size, int32_t, uint32_t first) {
  // Picks the layout to load: these two codes are read as e66_RLONG, any other code as e66_RNORM.
  // Both are then widened to the same 32-bit pair, so one output path serves them.
  const bool wide = code == RLONG || code == IRLONG;
  return print_each(values, code, count, buffer, size, kPrintBlank, first,
                    [wide](TextOut& out, const unsigned char* p) {
                      int32_t numerator = 0;
                      uint32_t denominator = 0;
                      if (wide) {
                        const auto value = load<e66_RLONG>(p);
                        // Leaves before the opening brace, so no half-written form remains. The
                        // other layout has no such test and prints its zero numerator.
                        if (value.numerator == 0) return;
                        numerator = value.numerator;
                        denominator = value.denominator;
                      } else {
                        const auto value = load<e66_RNORM>(p);
                        numerator = value.numerator;
                        denominator = value.denominator;
                      }
                      out.put(kPrintOpenSpaced);
                      put_signed(out, numerator);
                      out.put(kPrintRatioBar);
                      put_unsigned(out, denominator);
                      out.put(kPrintCloseSpaced);
                    });
}

// "{" tag, " ", the text or number, "}".
int32_t print_tagged(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                     uint32_t size, int32_t newline, uint32_t first) {
  // Picks the layout behind the tag: a number for TUNORM, a text pointer for any other code.
  const bool number = code == TUNORM;
  return print_each(values, code, count, buffer, size, line_separator(newline), first,
                    [number](TextOut& out, const unsigned char* p) {
                      out.put(kPrintOpen);
                      if (number) {
                        const auto value = load<e66_TUNORM>(p);
                        put_unsigned(out, value.tag);
                        out.put(kPrintBlank);
                        put_unsigned(out, value.value);
                      } else {
                        const auto value = load<e66_TaggedText>(p);
                        put_unsigned(out, value.tag);
                        out.put(kPrintBlank);
                        put_text(out, value.text);
                      }
                      out.put(kPrintClose);
                    });
}

// "{ " length " " lead byte " ", the data bytes, " }"; nothing for a length
// of 0. The data shown are the first length - 2 bytes of the block (none
// below a length of 2); a record without a block shows its lead byte in
// their place.
int32_t print_binary(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                     uint32_t size, int32_t newline, uint32_t first) {
  // Here newline acts inside an element: it separates the data bytes, while the elements
  // themselves are separated by a blank.
  const char* data_separator = line_separator(newline);
  return print_each(values, code, count, buffer, size, kPrintBlank, first,
                    [data_separator](TextOut& out, const unsigned char* p) {
                      const auto value = load<e66_BINARY>(p);
                      if (value.length == 0) return;
                      out.put(kPrintOpenSpaced);
                      put_unsigned(out, value.length);
                      out.put(kPrintBlank);
                      put_unsigned(out, value.lead);
                      out.put(kPrintBlank);
                      // Guards the unsigned subtraction below, which would wrap to a huge count
                      // for a length of 1.
                      if (value.length >= 2) {
                        if (value.data == nullptr) {
                          put_unsigned(out, value.lead);
                        } else {
                          uint64_t shown = value.length - 2;
                          // The stated length is held to the size values_block_size gives for the
                          // block: a length of 10 asks for 8 bytes, but a block of 4 shows 4. An
                          // answer of 0 sets no limit, and the length alone decides.
                          if (const uint64_t block = values_block_size(value.data); block != 0) {
                            shown = std::min(shown, block);
                          }
                          // Stopping at a full buffer spares formatting the rest of a large block,
                          // whose bytes could not be stored anyway.
                          for (uint64_t i = 0; i < shown && !out.full(); ++i) {
                            if (i != 0) out.put(data_separator);
                            put_unsigned(out, value.data[i]);
                          }
                        }
                      }
                      out.put(kPrintCloseSpaced);
                    });
}

// Reads two floating values of the same native type, the second directly behind the first, and
// puts the ratio bar between them.
int32_t print_float_ratio(e66_Root*, const void* values, int32_t code, uint32_t count, char* buffer,
                          uint32_t size, int32_t, uint32_t first) {
  const int32_t type = repcode_info(code).nativeType;
  return print_each(values, code, count, buffer, size, kPrintBlank, first,
                    [type](TextOut& out, const unsigned char* p) {
                      out.put(kPrintOpenSpaced);
                      put_real(out, real_at(p, type));
                      out.put(kPrintRatioBar);
                      put_real(out, real_at(p + real_size(type), type));
                      out.put(kPrintCloseSpaced);
                    });
}

}  // namespace framesrv

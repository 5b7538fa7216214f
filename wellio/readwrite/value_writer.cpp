#include "wellio/readwrite/value_writer.h"

#include <algorithm>

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/sequential_values.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace gdb = store_codes;

constexpr std::string_view kHere = store_texts::kCursorKey;
constexpr int32_t kLongestPiece = 255;
using namespace dlis_codes;
// The element size a block writer takes from the code itself.
constexpr int32_t kCodeSize = -1;

// Where the values go: the attribute at the context's cursors into the LU's
// current record.
struct ValueSink {
  int32_t context;
  int32_t lu;
  int32_t ld;
  int32_t record;
  std::string_view units;
  codes::WorstStatus worst;
  void keep(int32_t status) { worst.keep(status); }
};

// The special float a getter's status names (the template's or the
// object's), as RPPSPV's kind: 0 +infinity, 1 -infinity, 2 not a number;
// -1 for none.
int32_t special_kind(int32_t status) {
  const int32_t object = special_float_named(status, gdb::kObjectNotANumber,
                                             gdb::kObjectPlusInfinity, gdb::kObjectMinusInfinity);
  if (object != -1) return object;
  return special_float_named(status, gdb::kTemplateNotANumber, gdb::kTemplatePlusInfinity,
                             gdb::kTemplateMinusInfinity);
}

bool has_special_values(int32_t code) { return code == kFsingl || code == kFdoubl; }

// A text longer than one piece, in ASCII: its length, then its characters.
void put_long_text(ValueSink& sink, int32_t subfield, int32_t element, int32_t length) {
  int32_t status = 0;
  RPPIV1(sink.ld, sink.record, kUvari, kCodeSize, length, status);
  sink.keep(status);
  TextBuffer<kLongestPiece> piece;
  for (int32_t first = 1, pieces = 0; first <= length && pieces < kMaxSteps;
       first += kLongestPiece, ++pieces) {
    const int32_t count = std::min(kLongestPiece, length - first + 1);
    int32_t total = 0;
    GETLSA(sink.context, kHere, subfield, element, first, count, piece.text_arg(), total, status);
    sink.keep(status);
    // A piece the store cannot give is written as zero bytes: the length
    // written before it stays true.
    if (is_failure(status)) piece.text_arg().fill();
    LRPCBL(sink.ld, sink.record, count, piece.view().substr(0, static_cast<std::size_t>(count)),
           status);
    sink.keep(status);
  }
}

void put_text(ValueSink& sink, int32_t code, int32_t subfield, int32_t element) {
  int32_t status = 0;
  const int32_t length = IGTSL(sink.context, kHere, subfield, element, status);
  if (length > kLongestPiece && code == kAscii) {
    put_long_text(sink, subfield, element, length);
    return;
  }
  TextBuffer<kLongestPiece> text;
  SCGTVL(text.text_arg(), sink.context, kHere, subfield, sink.units, element, status);
  // A text of no characters that is not null is written with one: one
  // that is not blank (as designed), and a blank one, which the store keeps
  // apart from null and which must not read back as null (an empty text
  // is stored null).
  int32_t written = std::max(length, 0);
  const bool kept_blank = status == memory_codes::kBlankString;
  if (written == 0 && (kept_blank || (!text.trimmed().empty() && status != gdb::kNullValue))) {
    written = 1;
  }
  sink.keep(status);
  RPPCBL(sink.ld, sink.record, code, written, 1, TextArray(text.text_arg()), status);
  sink.keep(status);
}

template <class T>
void put_number(ValueSink& sink, int32_t code, int32_t subfield, int32_t element,
                T (*get)(const int32_t&, std::string_view, const int32_t&, std::string_view,
                         const int32_t&, int32_t&),
                void (*put)(const int32_t&, const int32_t&, const int32_t&, const int32_t&,
                            const int32_t&, const T*, int32_t&)) {
  int32_t status = 0;
  const T value = get(sink.context, kHere, subfield, sink.units, element, status);
  const int32_t kind = special_kind(status);
  if (kind != -1 && has_special_values(code)) {
    RPPSPV(sink.lu, code, kind, status);
  } else {
    sink.keep(status);
    put(sink.ld, sink.record, code, kCodeSize, 1, &value, status);
  }
  sink.keep(status);
}

void put_logical(ValueSink& sink, int32_t code, int32_t subfield, int32_t element) {
  int32_t status = 0;
  const int32_t value = SLGTVL(sink.context, kHere, subfield, element, status);
  sink.keep(status);
  RPPLBL(sink.ld, sink.record, code, kCodeSize, 1, &value, status);
  sink.keep(status);
}

// One element, or one subfield of a compound element, of a class.
void put_element(ValueSink& sink, int32_t kind, int32_t code, int32_t subfield, int32_t element) {
  switch (kind) {
    case kInternalText:
      put_text(sink, code, subfield, element);
      return;
    case kInternalReal:
      put_number<float>(sink, code, subfield, element, SRGTVL, RPPRBL);
      return;
    case kInternalDouble:
      put_number<double>(sink, code, subfield, element, SDGTVL, RPPDBL);
      return;
    case kInternalLogical:
      put_logical(sink, code, subfield, element);
      return;
    default:
      put_number<int32_t>(sink, code, subfield, element, SIGTVL, RPPIBL);
      return;
  }
}

void put_compound(ValueSink& sink, int32_t code, int32_t element) {
  int32_t status = 0;
  const int32_t subfields = IGNOSF(code, status);
  for (int32_t j = 1; j <= subfields; ++j) {
    const int32_t subfield_code = IGSFRC(code, j, status);
    if (is_failure(status)) continue;
    const int32_t kind = RPGIRP(subfield_code, 0, status);
    if (is_failure(status)) continue;
    put_element(sink, kind, subfield_code, j, element);
  }
}

// One DTIME element.
void put_date_time(int32_t context, int32_t lu_descriptor, int32_t element, std::string_view units,
                   int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  codes::WorstStatus worst;
  int32_t zone_bits = 0;
  for (int32_t s = 1; s <= kDateSubfields; ++s) {
    int32_t step = 0;
    int32_t value = SIGTVL(context, kHere, s, units, element, step);
    if (s == kMonthSubfield) value &= 0x0F;
    int32_t replaced = 0;
    value = checked_date_field(s, value, "GENWRT", replaced);
    worst.keep(replaced);
    // The zone is written with the month, in the high four bits of its byte.
    if (s == kZoneSubfield) {
      zone_bits = (value << 4) & 0xF0;
      continue;
    }
    if (s == kMonthSubfield) value |= zone_bits;
    const int32_t code = IGSFRC(kDateTimeCode, s, step);
    RPPIBL(ld, record, code, kCodeSize, 1, &value, step);
    worst.keep(step);
  }
  status = worst.value;
}

}  // namespace

void put_attribute_values(int32_t context, int32_t lu, int32_t code, int32_t count,
                          std::string_view units, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  ValueSink sink{context, lu, ld, at(ld, lu_words::kCurrentRecord), units, {}};
  int32_t step = 0;
  const int32_t kind = RPGIRP(code, 0, step);
  const int32_t mapped = RPDMAP(code, step);
  for (int32_t e = 1; e <= count; ++e) {
    if (kind == kInternalCompound && code == kDateTimeCode) {
      put_date_time(context, ld, e, units, step);
      sink.keep(step);
    } else if (kind == kInternalCompound) {
      put_compound(sink, code, e);
    } else {
      put_element(sink, kind, mapped, 0, e);
    }
  }
  status = sink.worst.value;
}

}  // namespace wellio

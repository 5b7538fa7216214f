/*
 * Reads, writes and skips values one after another in the current record of a DLIS LU, and
 * converts units on the way in. Apart from the writer of special values, the public routines start
 * in current_record, which turns the LU number into its descriptor and current record; a record of
 * 0 ends the call with the status already set. The getters then read through a block routine and,
 * unless the units need no conversion, replace the value with the converted one. The calls share
 * the record and its cursor, so they have to follow the order of the values in the record.
 */
#include "wellio/record_io/sequential_values.h"

#include <array>

#include "wellio/foundation/number_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/current_record_queries.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisUnits = 2;
constexpr int32_t kWorkTextLength = 255;

// An LU without a row counts as not LIS, so an unknown LU falls through to lu_check, which reports
// it, rather than being refused for its format.
bool is_lis(int32_t lu) {
  const LuRow* row = lu_row(lu);
  return row != nullptr && row->format == kLisFormat;
}

// The LU check and the LU's current record; 0 with the failure signalled.
int32_t checked_record(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  // A failed LU check is signalled under this fixed name; only a missing current record is
  // signalled under the calling routine's name.
  ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return 0;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  if (record == 0) status = SIGNLI(GETEDT(), codes::kRecordNotOpen, routine, "I ", lu);
  return record;
}

// The common start: a LIS LU is refused, then the LU is checked.
int32_t current_record(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  status = 0;
  if (is_lis(lu)) {
    status =
        SIGNLCC(GETEDT(), codes::kOnlyOnFormat, routine, "CC ", routine, report_texts::kDlisKind);
    return 0;
  }
  return checked_record(lu, routine, ld, status);
}

// The const_cast only serves FixedText's constructor; the text is trimmed and compared here, not
// written.
bool is_ditto(std::string_view unit) {
  return FixedText(const_cast<char*>(unit.data()), static_cast<int32_t>(unit.size())).trimmed() ==
         report_texts::kNoConversionUnit;
}

bool is_blank(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// Factor and offset from the stored to the wanted unit; false when there is
// nothing to convert (ditto, the same unit) or a step failed (the status
// says which). A reciprocal conversion leaves 463986 in the status.
bool unit_conversion(std::string_view stored, std::string_view wanted, double& factor,
                     double& offset, int32_t& status) {
  // Only the wanted unit can be a ditto; a ditto as the stored unit goes on to UNCTOI like any
  // other text.
  if (is_ditto(wanted)) return false;
  const int32_t from = UNCTOI(stored, kDlisUnits, status);
  if (is_failure(status)) return false;
  const int32_t to = UNCTOI(wanted, kDlisUnits, status);
  if (is_failure(status)) return false;
  if (from == to) return false;
  // The target unit comes first: factor and offset lead from `from` to `to`, and swapping the two
  // would invert the conversion.
  UNICVT(to, from, factor, offset, status);
  return !is_failure(status);
}

// f * x + o, in extended precision, and its reciprocal when asked for.
long double converted(long double x, double factor, double offset, bool reciprocal) {
  // A result of 0 has no reciprocal and is returned as 0. With x = 8, factor 0.5 and offset 0, v
  // is 4, and the reciprocal is 0.25.
  const long double v = static_cast<long double>(factor) * x + offset;
  return reciprocal && v != 0 ? 1 / v : v;
}

// Moves the cursor `count` bytes on (a DLIS LU: LR2POS).
void move_on(int32_t lu, int32_t count, int32_t& status) {
  // LUCPOS takes a target position, not a distance, so the current position is fetched first and
  // count added to it. If that first call fails, the cursor is not asked to move.
  int32_t position = 0;
  LUCPOS(lu, 0, position, status);
  if (is_failure(status)) return;
  int32_t moved = 0;
  LUCPOS(lu, position + count, moved, status);
}

}  // namespace

// Reads one value and converts it as an integer. If the unit step fails, value still holds the
// number in the stored unit, so callers must look at status before using it. After a reciprocal
// conversion the status stays nonzero although the value is good.
void IGSDAT(const int32_t& lu, const int32_t& code, int32_t& value, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "IGSDAT", ld, status);
  if (record == 0) return;
  int32_t out_count = 0;
  RPGIBL(ld, record, code, 0, 1, out_count, &value, status);
  if (is_failure(status)) return;
  double factor = 1;
  double offset = 0;
  if (!unit_conversion(stored_unit, wanted_unit, factor, offset, status)) return;
  const bool reciprocal = status == unit_codes::kReciprocal;
  // Rounding comes last, after the reciprocal. With value 1 and factor 0.25 the result is 1 / 0.25
  // = 4; rounding 0.25 first would give 0.
  value = nearest_integer(static_cast<double>(converted(value, factor, offset, reciprocal)));
}

// Works like IGSDAT but for single precision, with the same meaning of status and of an
// unconverted value.
void RGSDAT(const int32_t& lu, const int32_t& code, float& value, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "RGSDAT", ld, status);
  if (record == 0) return;
  int32_t out_count = 0;
  RPGRBL(ld, record, code, 0, 1, out_count, &value, status);
  if (is_failure(status)) return;
  double factor = 1;
  double offset = 0;
  if (!unit_conversion(stored_unit, wanted_unit, factor, offset, status)) return;
  // The product is rounded to single before the reciprocal is taken, so its last digit can differ
  // from a reciprocal formed in extended precision. A zero stays zero instead of becoming
  // infinite.
  float v = nearest_single(static_cast<double>(converted(value, factor, offset, false)));
  if (status == unit_codes::kReciprocal && v != 0) v = 1 / v;
  value = v;
}

// The double precision counterpart of RGSDAT: the scaled value is rounded to double first, and the
// reciprocal is then taken in double.
void DGSDAT(const int32_t& lu, const int32_t& code, double& value, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "DGSDAT", ld, status);
  if (record == 0) return;
  int32_t out_count = 0;
  RPGDBL(ld, record, code, 0, 1, out_count, &value, status);
  if (is_failure(status)) return;
  double factor = 1;
  double offset = 0;
  if (!unit_conversion(stored_unit, wanted_unit, factor, offset, status)) return;
  double v = static_cast<double>(converted(value, factor, offset, false));
  if (status == unit_codes::kReciprocal && v != 0) v = 1 / v;
  value = v;
}

// Reads a value as text and, when a conversion applies, parses the text, converts the number and
// writes it back as text. A blank wanted unit means no conversion here, whereas the numeric
// getters pass it on to the unit lookup.
void CGSDAT(const int32_t& lu, const int32_t& code, FixedText text, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "CGSDAT", ld, status);
  if (record == 0) return;
  int32_t out_count = 0;
  RPGCBL(ld, record, code, 0, 1, out_count, TextArray(text), status);
  if (is_failure(status) || is_blank(wanted_unit)) return;
  double factor = 1;
  double offset = 0;
  if (!unit_conversion(stored_unit, wanted_unit, factor, offset, status)) return;
  const bool reciprocal = status == unit_codes::kReciprocal;
  // An identity conversion leaves the text exactly as read; going through a number and back could
  // change its digits or layout.
  if (factor == 1 && offset == 0 && !reciprocal) return;
  int32_t read = 0;
  const double d = CTOD(text.view(), read);
  if (read != 0) {
    // A text that holds no number keeps its value: converting it would
    // replace it with 0.
    status = signal_not_numeric("CGSDAT", text.view());
    return;
  }
  TextBuffer<kWorkTextLength> work;
  // Clears what the unit step left, including the reciprocal status, so that the status returned
  // is that of the formatting. The reciprocal flag was saved above for this reason.
  status = 0;
  // The class of the stored code picks the precision: integers round as in IGSDAT and reals as in
  // RGSDAT, while the other classes are formatted as doubles with the reciprocal taken in extended
  // precision.
  switch (element_class(code)) {
    case kInternalInteger: {
      const int32_t n =
          nearest_integer(static_cast<double>(converted(d, factor, offset, reciprocal)));
      ITOC(work.text_arg(), n, status);
      break;
    }
    case kInternalReal: {
      float r = nearest_single(static_cast<double>(converted(d, factor, offset, false)));
      if (reciprocal && r != 0) r = 1 / r;
      RTOC(work.text_arg(), r, status);
      break;
    }
    default:
      DTOC(work.text_arg(), static_cast<double>(converted(d, factor, offset, reciprocal)), status);
      break;
  }
  text.assign(work.view());
}

// A logical value is never scaled. The units are only compared, and a conversion that would change
// a number is reported in the status while value stays as read.
void LGSDAT(const int32_t& lu, const int32_t& code, int32_t& value, std::string_view stored_unit,
            std::string_view wanted_unit, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "LGSDAT", ld, status);
  if (record == 0) return;
  int32_t out_count = 0;
  RPGLBL(ld, record, code, 1, 1, out_count, &value, status);
  if (is_failure(status) || is_ditto(wanted_unit)) return;
  TextBuffer<kWorkTextLength> stored(stored_unit);
  TextBuffer<kWorkTextLength> wanted(wanted_unit);
  if (stored.view() == wanted.view()) return;
  double factor = 1;
  double offset = 0;
  UNUCVT(wanted_unit, stored_unit, factor, offset, status);
  if (is_failure(status)) return;
  if (factor != 1 || offset != 0) status = SIGNL0(GETEDT(), kStatusLogicalUnits, "LGSDAT", " ");
}

// Reads n bytes as they stand; the code argument is not used. When text is shorter than n, only
// its length is read and the cursor is still taken past all n bytes, so the next call starts at
// the following value. With n = 10 and a text of 6, 6 bytes are read and 4 are skipped.
void GETSD(const int32_t& lu, const int32_t&, const int32_t& n, FixedText text, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "GETSD", ld, status);
  if (record == 0) return;
  int32_t truncated = 0;
  int32_t m = n;
  if (n > text.length()) {
    truncated = signal_truncated("GETSD");
    m = text.length();
  }
  int32_t got = 0;
  LRGCBL(ld, record, m, got, text, status);
  if (is_failure(status)) return;
  if (n > got) {
    int32_t position = 0;
    LR2MOV(ld, record, n - got, position, status);
    if (is_failure(status)) return;
  }
  // The truncation is held back until the reading is done, and replaces the status only if it is
  // the more severe of the two.
  if (severity_of(truncated) > severity_of(status)) status = truncated;
}

void SKIPD(const int32_t& lu, const int32_t& code, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "SKIPD", ld, status);
  if (record == 0) return;
  const int32_t size = SIGLSD(ld, record, code, status);
  // A code without a size of its own (the internal text code) moves nothing.
  if (status != 0 || size < 0) return;
  move_on(lu, size, status);
}

// Skips n values of one code; n of 0 or less moves nothing. The size is asked for again at each
// value, since texts of the same code can differ in length.
void SKIPV(const int32_t& lu, const int32_t& n, const int32_t& code, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "SKIPV", ld, status);
  if (record == 0) return;
  for (int32_t k = 0; k < n; ++k) {
    int32_t size = SIGLSD(ld, record, code, status);
    if (size >= 0 && status == 0) {
      // An empty text (size 0) is whole once its length field is passed.
      move_on(lu, size, status);
      if (status != 0) return;
      continue;
    }
    // Only a compound code goes on from here; another status ends the skip and is returned.
    if (status != codes::kCompoundRepCode) return;
    int32_t ignored = 0;
    // A compound value is passed subfield by subfield, each sized by its own code: 3 values of 2
    // subfields take 6 moves. A code beyond the table counts as one subfield.
    const int32_t subfields = code > kLastTableCode ? 1 : IGNOSF(code, ignored);
    for (int32_t j = 1; j <= subfields; ++j) {
      const int32_t subcode = IGSFRC(code, j, status);
      size = SIGLSD(ld, record, subcode, status);
      if (size < 0) return;
      move_on(lu, size, status);
      if (status != 0) return;
    }
  }
}

void IPSDAT(const int32_t& lu, const int32_t& code, const int32_t& value, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "IPSDAT", ld, status);
  if (record == 0) return;
  RPPIBL(ld, record, code, -1, 1, &value, status);
}

void RPSDAT(const int32_t& lu, const int32_t& code, const float& value, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "RPSDAT", ld, status);
  if (record == 0) return;
  RPPRBL(ld, record, code, -1, 1, &value, status);
}

void DPSDAT(const int32_t& lu, const int32_t& code, const double& value, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "DPSDAT", ld, status);
  if (record == 0) return;
  RPPDBL(ld, record, code, -1, 1, &value, status);
}

// An empty text counts as blank too, and takes the same path as one made of spaces.
void CPSDAT(const int32_t& lu, const int32_t& code, std::string_view text, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "CPSDAT", ld, status);
  if (record == 0) return;
  RPPCV1(ld, record, code, is_blank(text) ? 1 : -1, text, status);
}

void LPSDAT(const int32_t& lu, const int32_t& code, const int32_t& value, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "LPSDAT", ld, status);
  if (record == 0) return;
  RPPLBL(ld, record, code, 1, 1, &value, status);
}

// Writes only the length field that precedes a text, not the characters. A code without a length
// field writes nothing and leaves status 0; a compound code is refused.
void PLSTRD(const int32_t& lu, const int32_t& code, const int32_t& n, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "PLSTRD", ld, status);
  if (record == 0) return;
  if (code >= 1 && code <= kLastTableCode && element_class(code) == kInternalCompound) {
    status = kStatusCompoundLength;
    return;
  }
  constexpr int32_t kUvari = 18;
  constexpr int32_t kUshort = 15;
  int32_t field = 0;
  if (code == 20) {
    field = kUvari;
  } else if (has_length_field(code)) {
    field = kUshort;
  } else {
    return;
  }
  // A one-byte length field holds 0 to 255; another n is not written (its
  // low byte would announce a wrong length).
  if (field == kUshort && (n < 0 || n > 255)) {
    status = kStatusShortWrite;
  } else {
    // RPPVL takes no value argument: the number and its code travel in the shared value cell,
    // which must be filled just before the call.
    ValueCell& cell = value_cell();
    cell.set_integer(n);
    cell.code = field;
    RPPVL(ld, record, field, -1, status);
  }
  if (severity_of(status) > 0) {
    status = SIGNLIIIII(GETEDT(), kStatusShortWrite, "PLSTRD", "IIIII ", code, n, 0,
                        lu_number_of(ld), at(record, lr_words::kType));
  }
}

void PUTSD(const int32_t& lu, const int32_t&, const int32_t& n, std::string_view text,
           int32_t& status) {
  int32_t ld = 0;
  const int32_t record = current_record(lu, "PUTSD", ld, status);
  if (record == 0) return;
  LRPCBL(ld, record, n, text, status);
}

// Writes an infinity or a not-a-number as raw bytes, for codes 2 and 7 only; another code or a
// kind outside 0 to 2 writes nothing. It starts in checked_record, so the format test of
// current_record does not apply.
void RPPSPV(const int32_t& lu, const int32_t& code, const int32_t& kind, int32_t& status) {
  status = 0;
  int32_t ld = 0;
  const int32_t record = checked_record(lu, "RPPSPV", ld, status);
  if (record == 0 || kind < 0 || kind > 2) return;
  // In record order: +infinity, -infinity, not a number.
  static constexpr std::array<std::array<int32_t, 4>, 3> kSingles = {
      {{0x7F, 0x80, 0x00, 0x00}, {0xFF, 0x80, 0x00, 0x00}, {0x7F, 0x80, 0x00, 0x01}}};
  // Each element holds one byte, the most significant first. All exponent bits are set in every
  // pattern; a zero fraction makes an infinity, and the final 1 makes it not a number.
  static constexpr std::array<std::array<int32_t, 8>, 3> kDoubles = {
      {{0x7F, 0xF0, 0, 0, 0, 0, 0, 0x00},
       {0xFF, 0xF0, 0, 0, 0, 0, 0, 0x00},
       {0x7F, 0xF0, 0, 0, 0, 0, 0, 0x01}}};
  if (code == 2) {
    LRPBBL(ld, record, 4, kSingles[static_cast<std::size_t>(kind)].data(), status);
  } else if (code == 7) {
    LRPBBL(ld, record, 8, kDoubles[static_cast<std::size_t>(kind)].data(), status);
  }
}

}  // namespace wellio

/*
 * Answers questions about representation codes: size, internal class, precision, subfields, names
 * and the matching code of the other format. The facts are columns of one constant table, reached
 * mostly through valid_row, which turns down empty rows; one-byte codes get fixed answers instead.
 * Compound codes list their subfields' codes in the table and take the subfields' names from a
 * second list, so the two must agree. Where an illegal code is signalled, the signal's answer
 * becomes the status and the caller gets a fallback value.
 */
#include "wellio/foundation/representation_codes.h"

#include <cmath>

#include "wellio/foundation/number_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/wildcard_pattern.h"

namespace wellio {
namespace {

constexpr std::string_view kUnknown = "UNKNOWN";
constexpr std::string_view kOrigin = "ORIGIN";

// The subfield codes come last so that simple codes can leave them out, in which case they are
// zeros. RepCodeRow itself holds them before the name, as the return below shows.
constexpr RepCodeRow row(int32_t size, int32_t internal, int32_t precision, int32_t primary,
                         int32_t subfields, int32_t unpacked, int32_t equivalent,
                         std::string_view name, std::array<int32_t, kMaxSubfields> codes = {}) {
  return {size, internal, precision, primary, subfields, unpacked, equivalent, codes, name};
}

// Internal class -1 is what marks a row as unused; valid_row tests that and not the size.
constexpr RepCodeRow kEmptyRow = row(0, -1, 0, 0, 0, 0, 0, kUnknown);
// A size the code alone does not fix. RPS hands it out as -1, so a caller must test for it before
// adding up bytes.
constexpr int32_t kVariable = -1;
// In the equivalent column this makes RPMAP and RPDMAP give their fallback code with an
// illegal-code status.
constexpr int32_t kNone = 0;
// Carried by codes 41 to 46, 69 and 78. IGPRSF signals these as illegal although RPISVL accepts
// them.
constexpr int32_t kNoPrimary = -1;

// Unpacked sizes follow the internal code everywhere: one word per integer,
// real, text or logical, two per double, the sum of the subfields for a
// compound code. LIS 70 is held as a double and takes two words, and the
// codes 69, 78, 80 and 85, which the value routines do read and write, take
// the words of their class; a zero here would let the store and the frame
// layer size arrays too small for the values they then put in them.
}  // namespace

// clang-format off
constexpr std::array<RepCodeRow, kLastTableCode> kRepCodeTable = {{
    /*  1 */ row(2, 42, 11, 1, 1, 1, 49, "FSHORT"),
    /*  2 */ row(4, 42, 23, 1, 1, 1, 68, "FSINGL"),
    /*  3 */ row(8, 46, 23, 1, 2, 2, 68, "FSING1", {2, 2}),
    /*  4 */ row(12, 46, 23, 1, 3, 3, 68, "FSING2", {2, 2, 2}),
    /*  5 */ row(4, 42, 24, 1, 1, 1, 68, "ISINGL"),
    /*  6 */ row(4, 42, 23, 1, 1, 1, 68, "VSINGL"),
    /*  7 */ row(8, 43, 52, 1, 1, 2, 68, "FDOUBL"),
    /*  8 */ row(16, 46, 52, 1, 2, 4, 68, "FDOUB1", {7, 7}),
    /*  9 */ row(24, 46, 52, 1, 3, 6, 68, "FDOUB2", {7, 7, 7}),
    /* 10 */ row(8, 46, 23, 1, 2, 2, kNone, "CSINGL", {2, 2}),
    /* 11 */ row(16, 46, 52, 1, 2, 4, kNone, "CDOUBL", {7, 7}),
    /* 12 */ row(1, 41, 7, 1, 1, 1, 56, "SSHORT"),
    /* 13 */ row(2, 41, 15, 1, 1, 1, 79, "SNORM"),
    /* 14 */ row(4, 41, 31, 1, 1, 1, 73, "SLONG"),
    /* 15 */ row(1, 41, 8, 1, 1, 1, 66, "USHORT"),
    /* 16 */ row(2, 41, 16, 1, 1, 1, 79, "UNORM"),
    /* 17 */ row(4, 41, 32, 1, 1, 1, 73, "ULONG"),
    /* 18 */ row(kVariable, 41, 30, 1, 1, 1, 73, "UVARI"),
    /* 19 */ row(kVariable, 44, 0, 1, 1, 1, 65, "IDENT"),
    /* 20 */ row(kVariable, 44, 0, 1, 1, 1, 65, "ASCII"),
    // The time zone and the month share one byte of the 8-byte element.
    /* 21 */ row(8, 46, 64, 1, 8, 8, 65, "DTIME", {15, 15, 15, 15, 15, 15, 15, 16}),
    /* 22 */ row(kVariable, 41, 30, 1, 1, 1, kNone, kOrigin),
    /* 23 */ row(kVariable, 46, 0, 3, 3, 3, kNone, "OBNAME", {22, 15, 19}),
    /* 24 */ row(kVariable, 46, 0, 4, 4, 4, kNone, "OBJREF", {19, 22, 15, 19}),
    /* 25 */ row(kVariable, 46, 0, 5, 5, 5, kNone, "ATTREF", {19, 22, 15, 19, 19}),
    /* 26 */ row(1, 45, 8, 1, 1, 1, 66, "STATUS"),
    /* 27 */ row(kVariable, 44, 0, 1, 1, 1, 65, "UNITS"),
    /* 28 */ kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
    /* 35 */ kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
    /* 41 */ row(4, 41, 31, kNoPrimary, 1, 1, kNone, "KIRPI"),
    /* 42 */ row(4, 42, 22, kNoPrimary, 1, 1, kNone, "KIRPR"),
    /* 43 */ row(8, 43, 51, kNoPrimary, 1, 2, kNone, "KIRPD"),
    /* 44 */ row(kVariable, 44, 31, kNoPrimary, 1, 1, kNone, "KIRPC"),
    /* 45 */ row(4, 45, 0, kNoPrimary, 1, 1, kNone, "KIRPL"),
    /* 46 */ row(kVariable, 46, 31, kNoPrimary, 0, 0, kNone, "KCPD"),
    /* 47 */ kEmptyRow, kEmptyRow,
    /* 49 */ row(2, 42, 11, 1, 1, 1, 1, "RPC49"),
    /* 50 */ row(4, 42, 15, 1, 1, 1, 2, "RPC50"),
    /* 51 */ kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
    /* 56 */ row(1, 41, 7, 1, 1, 1, 12, "RPC56"),
    /* 57 */ kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
    // 65 is a text of one byte a character.
    /* 65 */ row(1, 44, 0, 1, 1, 1, 20, "RPC65"),
    /* 66 */ row(1, 41, 8, 1, 1, 1, 15, "RPC66"),
    /* 67 */ kEmptyRow,
    /* 68 */ row(4, 42, 23, 1, 1, 1, 2, "RPC68"),
    /* 69 */ row(8, 43, 51, kNoPrimary, 1, 2, kNone, kUnknown),
    /* 70 */ row(4, 43, 31, 1, 1, 2, 7, "RPC70"),
    /* 71 */ kEmptyRow, kEmptyRow,
    /* 73 */ row(4, 41, 31, 1, 1, 1, 14, "RPC73"),
    /* 74 */ kEmptyRow, kEmptyRow, kEmptyRow,
    /* 77 */ row(1, 41, 8, 1, 1, 1, 15, "RPC77"),
    /* 78 */ row(2, 41, 31, kNoPrimary, 1, 1, kNone, kUnknown),
    /* 79 */ row(2, 41, 15, 1, 1, 1, 13, "RPC79"),
    /* 80 */ row(4, 42, 22, 1, 1, 1, kNone, kUnknown),
    /* 81 */ kEmptyRow, kEmptyRow,
    /* 83 */ row(kVariable, 44, 31, 1, 1, 1, 20, "RPC83"),
    // An empty row that still names a DLIS equivalent; nothing uses it.
    /* 84 */ row(kVariable, -1, 0, 0, 0, 0, 21, kUnknown),
    /* 85 */ row(1, 41, 31, 1, 1, 1, kNone, kUnknown),
    /* 86 */ kEmptyRow,
}};
// clang-format on

namespace {

// Subfield names of the compound codes; positions after the last real
// subfield read as "NONE", so a pattern matching it finds the first free one.
constexpr std::string_view kNoSubfield = "NONE";
// Also the name CGTSFN gives for a code without an entry in kCompoundCodes.
constexpr std::string_view kValue = "VALUE";
constexpr std::string_view kType = "TYPE";
constexpr std::string_view kCopyNumber = "COPY-NUMBER";
constexpr std::string_view kIdentifier = "IDENTIFIER";
using SubfieldNames = std::array<std::string_view, kMaxSubfields>;
// Names stand in the order of the subfield codes in the table row. Positions left out are empty,
// and subfield_name reads them as NONE.
constexpr SubfieldNames kValueVariation = {kValue, "VARIATION"};
constexpr SubfieldNames kValueBelowAbove = {kValue, "BELOW", "ABOVE"};
constexpr SubfieldNames kRealImaginary = {"REAL", "IMAGINARY"};
constexpr SubfieldNames kObjectName = {kOrigin, kCopyNumber, kIdentifier};
constexpr SubfieldNames kObjectReference = {kType, kOrigin, kCopyNumber, kIdentifier};
constexpr SubfieldNames kAttributeReference = {kType, kOrigin, kCopyNumber, kIdentifier, "LABEL"};
constexpr SubfieldNames kDateTime = {"YEAR", "TIME-ZONE", "MONTH",  "DAY",
                                     "HOUR", "MINUTE",    "SECOND", "MILLISECOND"};

struct CompoundCode {
  int32_t code;
  const SubfieldNames* names;
};
// A code missing here is not compound for IGTSFI and CGTSFN, whatever its table row says, so a new
// compound code needs both a row and an entry. The search compares codes, so the order of entries
// is free.
constexpr std::array<CompoundCode, 10> kCompoundCodes = {{
    {3, &kValueVariation},
    {4, &kValueBelowAbove},
    {8, &kValueVariation},
    {9, &kValueBelowAbove},
    {10, &kRealImaginary},
    {11, &kRealImaginary},
    {23, &kObjectName},
    {24, &kObjectReference},
    {25, &kAttributeReference},
    {21, &kDateTime},
}};

// nullptr covers simple and invalid codes alike; callers cannot tell them apart from this answer.
const SubfieldNames* compound_names(int32_t code) {
  for (const CompoundCode& entry : kCompoundCodes) {
    if (entry.code == code) return entry.names;
  }
  return nullptr;
}

// index counts from 0 and is not checked here; callers keep it below kMaxSubfields.
std::string_view subfield_name(const SubfieldNames& names, int32_t index) {
  return names[index].empty() ? kNoSubfield : names[index];
}

// The row of a valid table code, nullptr for one-byte and invalid codes.
const RepCodeRow* valid_row(int32_t code) {
  // Code 84 has a size and an equivalent but internal class -1, so it is as invalid as an empty
  // row.
  const RepCodeRow* r = rep_code_row(code);
  return r != nullptr && r->internal != -1 ? r : nullptr;
}

// Returns what the signal comes to, which a handler may have settled as 0. A zero status therefore
// does not prove that the code was legal.
int32_t signal_illegal_code(std::string_view routine, const int32_t& code) {
  return SIGNLI(GETEDT(), kStatusIllegalRepCode, routine, "I ", code);
}

int32_t signal_invalid_subfield(std::string_view routine, const int32_t& subfield,
                                const int32_t& code) {
  return SIGNLII(GETEDT(), kStatusInvalidSubfield, routine, "II ", subfield, code);
}

// The plain lookups: one-byte codes give `one_byte`, valid table codes their
// column, invalid codes are signalled under the routine's name and give
// `invalid`.
template <class T, class Column>
T lookup(std::string_view routine, const int32_t& code, int32_t& status, T one_byte, T invalid,
         Column column) {
  status = 0;
  // Tested before the table, so `column` is called with a valid row only and the callers' lambdas
  // need no null check.
  if (is_one_byte_code(code)) return one_byte;
  if (const RepCodeRow* r = valid_row(code)) return column(*r);
  status = signal_illegal_code(routine, code);
  return invalid;
}

}  // namespace

bool RPISVL(const int32_t& code) { return is_one_byte_code(code) || valid_row(code) != nullptr; }

// The range test comes first because rep_code_row can give nullptr for other codes. Empty rows in
// the range, such as 51, have size 0 and fail the last test.
bool RPISLF(const int32_t& code) {
  return code >= 49 && code <= 80 && code != 69 && rep_code_row(code)->size > 0;
}

int32_t RPS(const int32_t& code, int32_t& status) {
  // A variable-length code such as 19 gives -1 here with status 0.
  return lookup("RPS", code, status, 1, 1, [](const RepCodeRow& r) { return r.size; });
}

int32_t RPGIRP(const int32_t& code, const int32_t& subfield, int32_t& status) {
  status = 0;
  if (is_one_byte_code(code)) return kInternalInteger;
  const RepCodeRow* r = valid_row(code);
  if (r == nullptr) {
    status = signal_illegal_code("RPGIRP", code);
    return kInternalInteger;
  }
  // Subfield 0 means the code as a whole, not its primary subfield as in IGSFRC. Code 23 gives 46
  // for subfield 0, and for subfield 3, which is code 19, it gives 44.
  if (subfield == 0) return r->internal;
  // A handler may settle IGSFRC's signal with 0; its -1 still names no row.
  const RepCodeRow* subfield_row = valid_row(IGSFRC(code, subfield, status));
  if (status != 0 || subfield_row == nullptr) return kInternalInteger;
  return subfield_row->internal;
}

int32_t RPPRE(const int32_t& code, int32_t& status) {
  return lookup("RPPRE", code, status, 31, 31, [](const RepCodeRow& r) { return r.precision; });
}

double RPEPS(const int32_t& code, int32_t& status) {
  // The step is 2 to the power of minus the precision: code 49 with 11 bits gives 1/2048. A text
  // code with precision 0 gives 1. One-byte and invalid codes get a fixed value that is not
  // derived from the 31 RPPRE gives them.
  return lookup("RPEPS", code, status, 0x1p-51, 0x1p-51,
                [](const RepCodeRow& r) { return std::ldexp(1.0, -r.precision); });
}

int32_t IGNOSF(const int32_t& code, int32_t& status) {
  // Code 46 is valid and gives 0, so only -1 stands for an invalid code.
  return lookup("IGNOSF", code, status, 1, -1, [](const RepCodeRow& r) { return r.subfields; });
}

int32_t IGPRSF(const int32_t& code, int32_t& status) {
  status = 0;
  if (is_one_byte_code(code)) return 1;
  const RepCodeRow* r = valid_row(code);
  // The null test must come first, since the second half reads the row.
  if (r == nullptr || r->primary == kNoPrimary) {
    status = signal_illegal_code("IGPRSF", code);
    return -1;
  }
  return r->primary;
}

int32_t IGSFRC(const int32_t& code, const int32_t& subfield, int32_t& status) {
  status = 0;
  if (!RPISVL(code)) {
    status = signal_illegal_code("IGSFRC", code);
    return -1;
  }
  // RPISVL has passed the code, so a null row can only mean a one-byte code, which counts as one
  // subfield that is its own primary.
  const RepCodeRow* r = valid_row(code);
  const int32_t subfields = r != nullptr ? r->subfields : 1;
  const int32_t primary = r != nullptr ? r->primary : 1;
  // For code 24 and subfield 0, m becomes 4 and the result is 19, the code of its identifier.
  const int32_t m = subfield == 0 ? primary : subfield;
  // The lower bound holds for compound codes only. Code 41 has primary -1, so subfield 0 makes m =
  // -1, and it must still come back as 41.
  if (m > subfields || (subfields > 1 && m < 1)) {
    status = signal_invalid_subfield("IGSFRC", subfield, code);
    return -1;
  }
  // A simple code is its own only subfield, whatever number was asked for.
  if (subfields > 1) return r->subfield_codes[static_cast<std::size_t>(m - 1)];
  return code;
}

int32_t RPGGSZ(const int32_t& code, int32_t& status) {
  // Counted in 32-bit words of the unpacked value, not in bytes of the stored one: code 70 takes 4
  // bytes but 2 words.
  return lookup("RPGGSZ", code, status, 1, 1, [](const RepCodeRow& r) { return r.unpacked; });
}

// Gives the word offset of a subfield inside the unpacked value, to go with RPGGSZ's total. The
// subfield comes before the code here, the reverse of IGSFRC.
int32_t RPGGSO(const int32_t& subfield, const int32_t& code, int32_t& status) {
  status = 0;
  // The first subfield starts at 0 whatever the code is, so an invalid code with subfield 1 is not
  // signalled.
  if (subfield == 1 || is_one_byte_code(code)) return 0;
  const RepCodeRow* r = valid_row(code);
  if (r == nullptr) {
    status = signal_illegal_code("RPGGSO", code);
    return 0;
  }
  // Answered here because IGPRSF would signal simple codes without a primary subfield, such as 41.
  if (r->subfields == 1 && subfield == 0) return 0;
  const int32_t s = subfield == 0 ? IGPRSF(code, status) : subfield;
  if (s < 1 || s > r->subfields) {
    status = signal_invalid_subfield("RPGGSO", subfield, code);
    return 0;
  }
  // Adds the words of the subfields before s: for code 9 and subfield 3 that is 2 + 2 = 4.
  int32_t offset = 0;
  for (int32_t i = 0; i < s - 1; ++i) {
    // The row is used without a null test, so each subfield code listed in the table must itself
    // be a valid table code.
    offset += valid_row(r->subfield_codes[static_cast<std::size_t>(i)])->unpacked;
  }
  return offset;
}

int32_t IGTSFI(const int32_t& code, std::string_view name, int32_t& status) {
  status = 0;
  const SubfieldNames* names = compound_names(code);
  if (names == nullptr) {
    // Set directly and not signalled, so no handler sees it.
    status = kStatusNotCompound;
    return -1;
  }
  for (int32_t i = 0; i < kMaxSubfields; ++i) {
    // `name` is a pattern and the first match wins, counted from 1. NONE on code 3 gives 3, the
    // first position after its two subfields.
    if (PATMAT(name, subfield_name(*names, i), status)) return i + 1;
  }
  return -1;
}

void CGTSRC(FixedText result, const int32_t& code, int32_t& status) {
  if (is_one_byte_code(code)) {
    TextBuffer<6> name("RPC");
    // The number conversion has its own status, so its outcome does not reach the caller.
    int32_t digits_status = 0;
    ITOC(name.text_arg().sub(3, 3), code, digits_status);
    result.assign(name.view());
  } else if (const RepCodeRow* r = valid_row(code)) {
    // Codes 69, 78, 80 and 85 are valid but named UNKNOWN, so that name alone does not mean an
    // illegal code.
    result.assign(r->name);
  } else {
    status = signal_illegal_code("CGTSRC", code);
    result.fill(' ');
  }
}

void CGTSFN(FixedText result, const int32_t& code, const int32_t& subfield, int32_t& status) {
  status = 0;
  const SubfieldNames* names = compound_names(code);
  if (names == nullptr) {
    status = kStatusNotCompound;
    result.assign(kValue);
    return;
  }
  // The row is not tested for null: each code in kCompoundCodes must have a valid table row. For
  // code 23 the primary is 3, which gives IDENTIFIER.
  const int32_t n = subfield == 0 ? valid_row(code)->primary : subfield;
  // The limit is the length of the name list and not the code's own subfield count, so subfield 4
  // of code 23 gives NONE with status 0.
  if (n < 1 || n > kMaxSubfields) {
    status = signal_invalid_subfield("CGTSFN", subfield, code);
    result.fill(' ');
    return;
  }
  result.assign(subfield_name(*names, n - 1));
}

int32_t RPMAP(const int32_t& code, int32_t& status) {
  constexpr int32_t kFallback = 66;
  // Inside this function the number hides the list of subfield names that has the same name.
  constexpr int32_t kDateTime = 21;
  status = 0;
  // Codes above 27 come back unchanged and unchecked, even those with an empty row.
  if (code > 27) return code;
  const RepCodeRow* r = valid_row(code);
  if (r == nullptr) {
    status = signal_illegal_code("RPMAP", code);
    return kFallback;
  }
  // LIS has no date code: a DTIME becomes text, and the caller is told.
  if (code == kDateTime) status = kStatusDateTimeConversion;
  // Reached by codes 10, 11 and 22 to 25. The status is set without a signal, so the caller must
  // look at it to tell this 66 from a true equivalent.
  if (r->equivalent == kNone) {
    status = kStatusIllegalRepCode;
    return kFallback;
  }
  return r->equivalent;
}

// Not an exact inverse of RPMAP, since several codes share one equivalent: RPMAP turns 5 into 68,
// and 68 comes back from here as 2.
int32_t RPDMAP(const int32_t& code, int32_t& status) {
  constexpr int32_t kFallback = 15;
  status = 0;
  if (is_one_byte_code(code)) return kFallback;
  // Everything up to 27 passes through unchecked, zero and negative numbers included, so only
  // higher codes can be signalled below.
  if (code <= 27) return code;
  const RepCodeRow* r = valid_row(code);
  if (r == nullptr) {
    status = signal_illegal_code("RPDMAP", code);
    return kFallback;
  }
  // The internal codes 41 to 46 have no DLIS equivalent either.
  if (r->equivalent == kNone) {
    status = kStatusIllegalRepCode;
    return kFallback;
  }
  return r->equivalent;
}

}  // namespace wellio

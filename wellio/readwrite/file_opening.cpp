/*
 * Opens the next or a chosen logical file on an LU and puts its FILE-HEADER and ORIGIN sets into
 * the store. OPNFIL hands a LIS LU to the LIS routines; for the rest it attaches the context to
 * the LU, makes a FILE-HEADER the current record and lets make_file_from_header build the file and
 * its header set from it. It then reads the next record and passes it to GENSET if it is an ORIGIN
 * set. The component calls read forward from the record's cursor, so their order follows the order
 * of the bytes.
 */
#include "wellio/readwrite/file_opening.h"

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/readwrite/lis_file_routines.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/readwrite/set_builder.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/sequential_values.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace roles = component_roles;
namespace formats = component_formats;
namespace io_codes = record_io_codes;
namespace su_codes = storage_unit_codes;
namespace layer_codes = record_layer_codes;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kNameLength = 255;
constexpr int32_t kFileNameLength = 65;
constexpr int32_t kNumberLength = 10;
constexpr int32_t kIdent = 19;
constexpr std::string_view kAtCursor = store_texts::kCursorKey;
// A LIS unit's record sequence has met a tape header from state 2 on (see
// record_sequence.h: 2 after a tape trailer, 3 after a tape header, and the
// states inside its files after that).
constexpr int32_t kFirstStateWithTape = 2;
constexpr int32_t kSequenceStateBits = 0xF;

bool at_end_of_set(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kAtEndOfUnit); }

// The statuses at which reading stops without a report: the end of the
// set, of the unit, of a file (a mark, a software end of file), of a tape.
bool is_end_status(int32_t status) {
  return status == io_codes::kEndOfStorageSet || status == layer_codes::kStorageUnitEnded ||
         status == layer_codes::kSoftwareEndOfFile || status == io_codes::kEndOfFile ||
         status == io_codes::kEndOfTape;
}

void report_file_not_found(int32_t lu, std::string_view name) {
  SIGNLIC(GETEDT(), codes::kFileNotFound, "OPNFIL", "IC ", lu, name);
}

// Skips the fields of an attribute component (its values with the count and
// code it gives, or the defaults 1 and IDENT).
bool skip_attribute(int32_t lu, int32_t format, int32_t& status) {
  TextBuffer<kNameLength> text;
  int32_t count = 1;
  int32_t code = kIdent;
  if ((format & formats::kLabel) != 0) CGCAL(lu, text.text_arg(), status);
  // The fields lie in the component in this order, each present only when its format bit is set.
  // Count and code must be read even when skipping, since they give the size of the values: count
  // 2 with a code of 4-byte values means 8 bytes to pass.
  if (!is_failure(status) && (format & formats::kCount) != 0) IGCAC(lu, count, status);
  if (!is_failure(status) && (format & formats::kCode) != 0) IGCAR(lu, code, status);
  if (!is_failure(status) && (format & formats::kUnits) != 0) CGCAU(lu, text.text_arg(), status);
  if (!is_failure(status) && (format & formats::kValue) != 0) SKIPV(lu, count, code, status);
  return !is_failure(status) && status != layer_codes::kCannotGoToPosition;
}

// Our writers' FILE-HEADER (file_header_facts.h): the object component
// (0x70) at body byte 37, its name from byte 38 with a one-character
// identifier, and the two values as value-only attribute components (0x21)
// of 10 and 65 characters from bytes 44 and 56.
constexpr int32_t kStandardObjectName = 38;
constexpr std::size_t kStandardBytes = 56;
constexpr int32_t kObjectWithName = 0x70;
constexpr int32_t kValueOnly = 0x21;

// Body byte n lands in bytes[n - 1]. With a one-byte origin, a copy number and a one-character
// identifier, the name takes bytes 38 to 41, so the first value component is byte 42 (bytes[41])
// with its length 10 in byte 43; ten characters later the second stands at byte 54 (bytes[53])
// with its length 65 in byte 55.
bool standard_file_header(int32_t lu) {
  int32_t position = 0;
  int32_t status = 0;
  LUCPOS(lu, 1, position, status);
  if (is_failure(status)) return false;
  int32_t bytes[kStandardBytes] = {};
  int32_t count = 0;
  LUGBBL(lu, static_cast<int32_t>(kStandardBytes), count, bytes, status);
  return count == static_cast<int32_t>(kStandardBytes) &&
         bytes[kStandardObjectName - 2] == kObjectWithName && bytes[41] == kValueOnly &&
         bytes[42] == kNumberLength && bytes[53] == kValueOnly && bytes[54] == kFileNameLength;
}

// Puts the cursor of the LU's current record on its first object's name:
// byte 38 of the body in our writers' FILE-HEADER, else after the set
// component and the template, whatever they hold.
bool at_first_object_name(int32_t lu, int32_t& status) {
  int32_t position = 0;
  if (standard_file_header(lu)) {
    LUCPOS(lu, kStandardObjectName, position, status);
    return !is_failure(status);
  }
  LUCPOS(lu, 1, position, status);
  if (is_failure(status)) return false;
  int32_t role = 0;
  int32_t format = 0;
  GETCD(lu, role, format, status);
  if (is_failure(status) || (role != roles::kSet && role != roles::kRedundantSet &&
                             role != roles::kReplacementSet)) {
    return false;
  }
  TextBuffer<kNameLength> text;
  if ((format & formats::kSetType) != 0) GETST(lu, text.text_arg(), status);
  if (!is_failure(status) && (format & formats::kSetName) != 0) CGCSN(lu, text.text_arg(), status);
  // The template ends at the first object, and kMaxSteps bounds the walk. Running out of steps
  // returns false whatever the status holds, so a caller must test the result as well.
  for (int32_t steps = 0; !is_failure(status) && steps < kMaxSteps; ++steps) {
    GETCD(lu, role, format, status);
    if (is_failure(status)) return false;
    // GETCD has consumed the object's component byte, so the cursor is on the name, the same place
    // as byte 38 after the 0x70 at byte 37.
    if (role == roles::kObject) return true;
    if (role != roles::kAttribute && role != roles::kInvariantAttribute &&
        role != roles::kAbsentAttribute) {
      return false;
    }
    if (!skip_attribute(lu, format, status)) return false;
  }
  return false;
}

}  // namespace

// The record current on lu must be the FILE-HEADER. It supplies the object's origin, copy number
// and identifier, while the two values are written from sequence and name.
void make_file_from_header(int32_t context, int32_t lu, int32_t sequence, std::string_view name,
                           bool& file_made, int32_t& status) {
  status = 0;
  file_made = false;
  int32_t row = -1;
  CRSTAI(row, status);
  if (is_failure(status)) return;
  CRSTCX(context, row, store_texts::kFileHeaderType, lu, status);
  if (is_failure(status)) {
    give_row_back(row);
    return;
  }
  const std::string_view trimmed = without_trailing_blanks(name);
  build_file_header_set(context, lu, sequence, trimmed, row, status);
  if (is_failure(status)) return;
  // Set before the template and the object are made, so the caller learns that the file exists
  // even when a later step fails; OPNFIL goes on by this flag and not by status.
  file_made = true;
  // The template: SEQUENCE-NUMBER and ID, ASCII without units.
  for (const store_texts::StandardAttribute& a : store_texts::kFileHeaderTemplate) {
    SCRTAB(context, a.label, texts::kBlank, a.code, a.count, 0, status);
    if (is_failure(status)) return;
  }

  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  int32_t origin = 0;
  int32_t copy = 0;
  TextBuffer<kNameLength> identifier;
  bool read = at_first_object_name(lu, status);
  if (read) IGCOR(lu, origin, status);
  if (read && !is_failure(status)) IGCCN(lu, copy, status);
  if (read && !is_failure(status)) CGCID(lu, identifier.text_arg(), status);
  // A layout that is not understood and a failed read end alike, in one signal under RDFHLR, also
  // when OPNFIL is the caller.
  if (!read || is_failure(status)) {
    status = SIGNLI(GETEDT(), layer_codes::kErrorReadingRecord, "RDFHLR", "I ", lu);
    return;
  }

  SCRTOB(context, origin, copy, identifier.trimmed(), status);
  if (is_failure(status)) return;
  // SINATB and SNXATB put the attribute cursor on SEQUENCE-NUMBER and then on ID, so the two
  // values must be stored in template order.
  SINATB(context, status);
  TextBuffer<kNumberLength> number;
  int32_t ignored = 0;
  ITOC(number.text_arg(), sequence, ignored);
  SSTCVL(context, number.view(), kNumberLength, kAtCursor, 0, 1, kAtCursor, status);
  if (is_failure(status)) return;
  SNXATB(context, status);
  // ID is stored at its full 65 characters, the length given to SSTCVL: a name of 6 characters
  // gets 59 of padding.
  const TextBuffer<kFileNameLength> padded(trimmed);
  SSTCVL(context, padded.view(), kFileNameLength, kAtCursor, 0, 1, kAtCursor, status);
}

void RDFHLR(const int32_t& context, const int32_t& lu, const int32_t& sequence,
            std::string_view name, int32_t& status) {
  bool file_made = false;
  make_file_from_header(context, lu, sequence, name, file_made, status);
}

void OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
            std::string_view file_name, int32_t& sequence, FixedText name, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    report_file_not_found(lu, file_name);
    return;
  }
  if (lu_format_of(ld) == kLisFormat) {
    const int32_t state = at(ld, lu_words::kSequenceState) & kSequenceStateBits;
    if (state < kFirstStateWithTape && !has(ld, lu_words::kFlags, lu_flags::kNoSequenceCheck)) {
      status = SIGNLI(GETEDT(), codes::kTapeNotOpen, "OPNFIL", "I ", lu);
      return;
    }
    lis_file_routines().LSOPNF(context, lu, ld, file_number, file_name, sequence, name, status);
    return;
  }

  LUTOCX(ld, context, status);
  if (is_failure(status)) {
    report_file_not_found(lu, file_name);
    return;
  }
  // If no header is found the caller gets these values. Once one is found, both are set from it
  // and stay so even when the ORIGIN step fails.
  sequence = -1;
  name.fill();

  // The FILE-HEADER: the next record when it is one, else skipped or
  // searched to.
  int32_t number = 0;
  TextBuffer<kFileNameLength> found;
  if (is_any_key(file_number) && is_any_key(file_name)) {
    // Looks at the record at the head of the LU's list without reading it, so nothing is consumed
    // when it is not a file header.
    const int32_t next = at(ld, lu_record_words::kRecordListHead);
    if (next != 0 && is_waiting_file_header(ld, next)) {
      int32_t type = 0;
      SLUREA(ld, type, status);
      if (!is_failure(status)) {
        const FileHeaderFacts facts = current_header_facts(ld, false);
        number = facts.number;
        found.text_arg().assign(facts.name);
      }
    } else {
      const bool after_mark =
          (device_control_of(ld)[device_words::kFlags] & device_flags::kAtTapeMark) != 0;
      // The number of files to skip: 0 when the device already stands at a mark, since the file
      // before has been left, otherwise 1. At the end of the set the mark does not count and 1 is
      // passed.
      const int32_t files = after_mark && !at_end_of_set(ld) ? 0 : 1;
      SKPFLW(ld, files, number, found.text_arg(), status);
      // Both statuses become kFileNotOnLu after the signal, whose result is dropped; the test
      // after these branches then turns that into the end of the storage set when the LU stands
      // there.
      if (status == su_codes::kNotOnStorageUnit || status == io_codes::kEndOfStorageSet) {
        const LuRow* row = lu_row(lu);
        SIGNLCI(GETEDT(), su_codes::kNotOnStorageUnit, "OPNFIL", "CI ",
                record_io_texts::kFileHeaderKind, row->suSequence);
        status = codes::kFileNotOnLu;
      }
    }
  } else {
    SFNDFH(ld, file_number, file_name, number, found.text_arg(), status);
  }
  if (at_end_of_set(ld) && status != 0) status = io_codes::kEndOfStorageSet;
  if (is_failure(status)) return;
  sequence = number;
  name.assign(found.trimmed());

  bool file_made = false;
  make_file_from_header(context, lu, number, found.trimmed(), file_made, status);
  // Without its file the ORIGIN set would go into the LU's file before.
  if (!file_made) return;

  int32_t type = 0;
  SLUREA(ld, type, status);
  // Tested before the failures, so a file that ends after its header is returned with its end
  // status and no report.
  if (is_end_status(status)) return;
  if (is_failure(status)) {
    report_file_not_found(lu, file_name);
    return;
  }

  // The ORIGIN set.
  int32_t role = 0;
  int32_t format = 0;
  int32_t ignored = 0;
  GETCD(lu, role, format, status);
  if (is_failure(status) || role != roles::kSet) {
    status = SIGNL0(GETEDT(), codes::kMustBeSet, "OPNFIL", " ");
    // The record goes back to the LU for the next read; the status of that goes to ignored so that
    // the signal's is returned.
    SLURET(ld, ignored);
    return;
  }
  if ((format & formats::kSetType) == 0) return;
  TextBuffer<kNameLength> set_type;
  GETST(lu, set_type.text_arg(), status);
  if (is_failure(status)) return;
  if (!IDPATM(set_type.view(), store_texts::kOriginType, ignored)) {
    status = SIGNLC(GETEDT(), codes::kMustBeOrigin, "OPNFIL", "C ", set_type.trimmed());
    SLURET(ld, ignored);
    return;
  }
  TextBuffer<kNameLength> set_name;
  if ((format & formats::kSetName) != 0) {
    CGCSN(lu, set_name.text_arg(), status);
    if (is_failure(status)) return;
  }
  // The cursor is past the set's type and name by now, so both are handed over as arguments; an
  // unnamed set passes the name buffer as it was made.
  GENSET(context, lu, set_type.view(), set_name.view(), 0, status);
}

}  // namespace wellio

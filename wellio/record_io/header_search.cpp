/*
 * Finds LIS and DLIS headers by what they hold: file headers by number and name, LIS reel and tape
 * headers by name. FNDFHR wraps SFNDFH, which tries the headers already met and then moves on file
 * by file through SKPFLW, comparing what each header reports. LUFREL and LUFTAP share one search
 * that reads logical records through SLUFHD. A header found is left current, except that FNDFHR
 * pushes it back for the next read.
 */
#include "wellio/record_io/header_search.h"

#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/file_header_table.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/storage_unit_codes.h"

namespace wellio {
namespace {

namespace codes = storage_unit_codes;
namespace io_codes = record_io_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;

constexpr int32_t kLisFileHeader = 128;
constexpr int32_t kTapeHeader = 130;
constexpr int32_t kLastHeaderType = 133;
constexpr int32_t kReelHeader = 132;
constexpr int32_t kReelTrailer = 133;
constexpr int32_t kNameLength = 65;
constexpr int32_t kReelNamePosition = 29;
constexpr int32_t kReelNameLength = 8;
// Faults of the pool or of a runaway read: reported, not fatal.
constexpr int32_t kReportSevere = 4;
constexpr std::string_view kAny = texts::kAnyText;

bool after_mark(int32_t ld) {
  return (device_control_of(ld)[device_words::kFlags] & device_flags::kAtTapeMark) != 0;
}

bool matches(std::string_view pattern, std::string_view name) {
  // The any-text pattern is settled here, so it accepts every name, a blank one included, without
  // PATMAT.
  if (without_trailing_blanks(pattern) == kAny) return true;
  int32_t ignored = 0;
  return PATMAT(pattern, name, ignored);
}

// The number and name of the header now current.
void take_values(int32_t ld, bool announce, int32_t& sequence, FixedText name) {
  const FileHeaderFacts facts = current_header_facts(ld, announce);
  sequence = facts.number;
  name.assign(facts.name);
}

// The header is not on the unit: the record pushed back, 66323 signalled,
// and the LU back at `back`.
void not_on_unit(int32_t ld, const RecordAddress& back, int32_t& status) {
  int32_t ignored = 0;
  if (at(ld, lu_words::kCurrentRecord) != 0) SLURET(ld, ignored);
  status = SIGNLCI(GETEDT(), codes::kNotOnStorageUnit, "FNDFHR", "CI ", texts::kFileHeaderKind,
                   lu_row(lu_number_of(ld))->suSequence);
  return_to(ld, back, ignored);
}

// An entry's name as a header's name field holds it: blank-padded to its
// length, without leading blanks.
std::string entry_name(int32_t name) {
  std::string text = header_name(name);
  // A stored name has lost its trailing blanks, so they are put back before leading ones are cut:
  // a name with 2 leading blanks becomes 63 characters starting at its first letter. An all-blank
  // name gives an empty string.
  text.resize(kNameLength, ' ');
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Reads on to a header of `wanted` type by name; see LUFREL and LUFTAP.
void find_named(int32_t ld, std::string_view routine, int32_t wanted, std::string_view name,
                int32_t occurrence, int32_t& status) {
  int32_t count = -1;
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    int32_t type = 0;
    int32_t record = 0;
    SLUFHD(ld, type, record, status);
    if (is_failure(status)) return;
    if (type == wanted) {
      // Counts headers of the wanted type whatever their names. As the count starts at -1,
      // occurrence 0 tests the first header, while occurrence 2 passes over two and tests names
      // from the third on.
      if (++count < occurrence) continue;
      int32_t position = 0;
      LRCPOS(ld, record, kReelNamePosition, position, status);
      TextBuffer<kReelNameLength> found;
      int32_t got = 0;
      LRGCBL(ld, record, kReelNameLength, got, found.text_arg(), status);
      int32_t ignored = 0;
      if (PATMAT(name, found.view(), ignored)) {
        // The cursor was moved to position 29 for the name, so it is set back to 1 for whoever
        // reads the header next.
        LRCPOS(ld, record, 1, position, status);
        return;
      }
      continue;
    }
    int32_t ignored = 0;
    // A header of another type ends the search and is pushed back, so the next read meets it
    // again. For a tape search a reel header or trailer (132, 133) gives kTapeNotFound, and
    // another type, such as a file header (128), gives kLogicalTapeNotFound.
    SLURET(ld, ignored);
    if (wanted == kReelHeader) {
      status = codes::kLogicalReelNotFound;
    } else {
      status = type == kReelHeader || type == kReelTrailer ? codes::kTapeNotFound
                                                           : codes::kLogicalTapeNotFound;
    }
    return;
  }
  SIGTXT0(status, kReportSevere, routine, report_texts::kWildLoop100);
}

}  // namespace

void FNDFHR(const int32_t& lu, std::string_view number, std::string_view name, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  int32_t sequence = 0;
  TextBuffer<kNameLength> found;
  SFNDFH(ld, number, name, sequence, found.text_arg(), status);
  // Only a plain success with a record current is pushed back; otherwise the status of SFNDFH
  // stands and the sequence state is left alone.
  if (status != 0 || at(ld, lu_words::kCurrentRecord) == 0) return;
  SLURET(ld, status);
  at(ld, lu_words::kSequenceState) = sequence_states::kBeforeFileHeader;
}

// With both arguments open, the next file header will do. Otherwise the header table is searched
// in its own order, the first match winning, and only then are later files visited one at a time.
void SFNDFH(const int32_t& lu_descriptor, std::string_view number, std::string_view name,
            int32_t& sequence, FixedText name_out, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  int32_t ignored = 0;
  const RecordAddress back = address_of_lu(ld, ignored);
  const bool any_number = without_trailing_blanks(number) == kAny;
  const bool any_name = without_trailing_blanks(name) == kAny;

  if (any_number && any_name) {
    const int32_t waiting = at(ld, lw::kRecordListHead);
    // The waiting record is tested before it is read, so a record that is no file header stays in
    // the list for SKPFLW to deal with.
    const bool header = waiting != 0 && is_waiting_file_header(ld, waiting);
    if (header) {
      int32_t type = 0;
      SLUREA(ld, type, status);
      at(ld, lu_words::kHeaderType) = type;
      take_values(ld, true, sequence, name_out);
      status = 0;
      return;
    }
    // On tape the skip adds 1 itself after a mark, so 0 is passed there: with 3 files met the
    // target is 4 in both cases.
    SKPFLW(ld, after_mark(ld) ? 0 : 1, sequence, name_out, status);
    if (status == codes::kNotOnStorageUnit) not_on_unit(ld, back, status);
    return;
  }

  // From here on -1 stands for any number, in the table search and in the forward search alike.
  const int32_t wanted = any_number ? -1 : CTOI(number, ignored);
  std::vector<HeaderEntry> entries;
  if (!header_entries(ld, entries)) {
    SIGTXT0(status, kReportSevere, "FNDFHR", texts::kHeaderTableNotMapped);
    return;
  }
  for (const HeaderEntry& e : entries) {
    if ((wanted != -1 && wanted != e.number) || !matches(name, entry_name(e.name))) continue;
    SFNDLR(ld, e.address.data(), status);
    if (is_failure(status)) {
      not_on_unit(ld, back, status);
      return;
    }
    take_values(ld, false, sequence, name_out);
    status = 0;
    return;
  }
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    // Only the first step can start after a mark. Later steps start at the header just rejected,
    // so they must move on by 1 or they would find it again.
    const int32_t files = steps == 0 && after_mark(ld) ? 0 : 1;
    SKPFLW(ld, files, sequence, name_out, status);
    if (status == codes::kNotOnStorageUnit) {
      not_on_unit(ld, back, status);
      return;
    }
    if (is_failure(status)) {
      status = SIGNLCI(GETEDT(), codes::kNotOnStorageUnit, "FNDFHR", "CI ", texts::kFileHeaderKind,
                       lu_row(lu_number_of(ld))->suSequence);
      return;
    }
    if ((wanted == -1 || wanted == sequence) && matches(name, name_out.trimmed())) {
      status = 0;
      return;
    }
  }
  // Running out of steps is answered like a file that is not on the unit, with the LU taken back
  // to its start.
  not_on_unit(ld, back, status);
}

// Reads on until a record type from 128 to 133 comes up and leaves that record current. Failures
// below severity 4 are passed over, except the three end conditions, which go to the caller with
// their own status.
void SLUFHD(const int32_t& lu_descriptor, int32_t& type, int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    SLUREA(ld, type, status);
    if (severity_of(status) >= 4 || status == io_codes::kEndOfStorageSet ||
        status == io_codes::kEndOfTape || status == io_codes::kEndOfMedium) {
      return;
    }
    if (is_failure(status)) continue;
    if (type >= kLisFileHeader && type <= kLastHeaderType) {
      record = at(ld, lu_words::kCurrentRecord);
      status = 0;
      return;
    }
  }
  SIGTXT0(status, kReportSevere, "SLUFHD", report_texts::kWildLoop200);
}

void LUFREL(const int32_t& lu_descriptor, std::string_view name, const int32_t& occurrence,
            int32_t& status) {
  find_named(lu_descriptor, "LUFREL", kReelHeader, name, occurrence, status);
}

void LUFTAP(const int32_t& lu_descriptor, std::string_view name, const int32_t& occurrence,
            int32_t& status) {
  find_named(lu_descriptor, "LUFTAP", kTapeHeader, name, occurrence, status);
}

}  // namespace wellio

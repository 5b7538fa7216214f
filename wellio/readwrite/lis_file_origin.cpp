#include "wellio/readwrite/lis_file_origin.h"

#include <span>
#include <string>

#include "wellio/foundation/dates.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/readwrite/cursor_reset.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/lis_header_layout.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/number_sources.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace store = store_texts;
namespace origin = store_texts::origin_entries;

constexpr int32_t kNameLength = 255;
constexpr int32_t kSequenceLength = 10;
constexpr int32_t kIdLength = 65;
constexpr int32_t kServiceNameLength = 6;
constexpr int32_t kNumberAt = 7;  // characters 8-10 of a file name
constexpr int32_t kNumberLength = 3;
constexpr int32_t kLargeOriginRange = 0;
constexpr int32_t kDefiningOriginRange = 1;
constexpr int32_t kYearsBefore2000 = 70;
constexpr int32_t kNextCentury = 100;
constexpr std::string_view kAsStored = store::kAsStoredUnits;
constexpr std::string_view kAny = store::kAnyText;

std::string_view origin_label(std::size_t entry) { return store::kOriginTemplate[entry].label; }

// The most severe failure of the steps taken.
using Failures = codes::WorstFailure;

// Characters 8-10 of a file name as FILE-NUMBER and as the ORIGIN object's
// identifier; a name without a number there gives 0 and "0".
struct FileNumber {
  int32_t number = 0;
  std::string identifier = "0";
};

FileNumber file_number_of(std::string_view name) {
  FileNumber result;
  if (name.size() <= static_cast<std::size_t>(kNumberAt)) return result;
  const std::string_view digits = without_trailing_blanks(name.substr(kNumberAt, kNumberLength));
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return result;
  }
  int32_t status = 0;
  result.number = CTOI(digits, status);
  result.identifier = std::string(digits);
  return result;
}

void set_text(int32_t block, std::string_view label, std::string_view text, int32_t length,
              Failures& failures) {
  int32_t status = 0;
  SSTCVL(block, text, length, label, 0, 1, kAsStored, status);
  failures.keep(status);
}

void set_number(int32_t block, std::string_view label, int32_t value, Failures& failures,
                int32_t subfield = 0) {
  int32_t status = 0;
  SSTIVL(block, value, label, subfield, 1, kAsStored, status);
  failures.keep(status);
}

// Adds the template attributes the set at the block lacks.
void complete_template(int32_t block, std::span<const store::StandardAttribute> attributes,
                       Failures& failures) {
  for (const store::StandardAttribute& a : attributes) {
    int32_t status = 0;
    SFNTAB(block, a.label, 2, status);
    if (status == 0) continue;
    SCRTAB(block, a.label, texts::kBlank, a.code, a.count, 0, status);
    failures.keep(status);
  }
}

// CREATION-TIME from a "YY/MM/DD" date; false (nothing stored) when a field
// reads as no number.
bool set_creation_time(int32_t block, std::string_view date, Failures& failures) {
  const TextBuffer<8> padded(date);
  int32_t year_read = 0;
  int32_t month_read = 0;
  int32_t day_read = 0;
  int32_t year = CTOI(padded.view().substr(0, 2), year_read);
  const int32_t month = CTOI(padded.view().substr(3, 2), month_read);
  const int32_t day = CTOI(padded.view().substr(6, 2), day_read);
  if (is_failure(year_read) || is_failure(month_read) || is_failure(day_read)) return false;
  if (year >= 0 && year < kYearsBefore2000) year += kNextCentury;
  int32_t ignored = 0;
  const std::string_view label = origin_label(origin::kCreationTime);
  set_number(block, label, year, failures, kYearSubfield);
  set_number(block, label, GETDTZ(ignored), failures, kZoneSubfield);
  set_number(block, label, month, failures, kMonthSubfield);
  set_number(block, label, day, failures, kDaySubfield);
  return true;
}

// The FILE-HEADER object's values.
void set_file_header_values(int32_t block, int32_t lu_descriptor, std::string_view name,
                            Failures& failures) {
  TextBuffer<kSequenceLength> sequence;
  int32_t ignored = 0;
  ITOC(sequence.text_arg(), at(lu_descriptor, lu_words::kFilesMet), ignored);
  const std::size_t number_entry = store::kHeaderSequence;
  const std::size_t id_entry = store::kHeaderId;
  set_text(block, store::kFileHeaderTemplate[number_entry].label, sequence.view(), kSequenceLength,
           failures);
  const TextBuffer<kIdLength> id(without_trailing_blanks(name));
  set_text(block, store::kFileHeaderTemplate[id_entry].label, id.view(), kIdLength, failures);
}

// The ORIGIN object's values that come from the file header.
void set_origin_values(int32_t block, std::string_view name, std::string_view sub_level,
                       std::string_view version, Failures& failures) {
  int32_t status = 0;
  SETABS(block, origin_label(origin::kDescentNumber), status);
  failures.keep(status);
  set_text(block, origin_label(origin::kFileId), name, -1, failures);
  set_number(block, origin_label(origin::kFileNumber), file_number_of(name).number, failures);
  set_text(block, origin_label(origin::kFileType), sub_level, -1, failures);
  set_text(block, origin_label(origin::kVersion), version, -1, failures);
  set_text(block, origin_label(origin::kPrograms),
           name.substr(0, std::min<std::size_t>(name.size(), kServiceNameLength)), -1, failures);
  set_text(block, origin_label(origin::kNameSpaceName), report_texts::kLisKind, -1, failures);
  set_number(block, origin_label(origin::kNameSpaceVersion), 0, failures);
}

// A new FILE-HEADER object in the FILE-HEADER set at the block, then an
// ORIGIN object of the same origin in the next ORIGIN set; the block stands
// on it. False when an object could not be made.
bool make_header_objects(int32_t block, int32_t lu_descriptor, int32_t origin_number,
                         std::string_view name, Failures& failures) {
  TextBuffer<kNameLength> identifier;
  CNXTID(identifier.text_arg());
  int32_t status = 0;
  SCRTOB(block, origin_number, 0, identifier.trimmed(), status);
  failures.keep(status);
  if (is_failure(status)) return false;
  set_file_header_values(block, lu_descriptor, name, failures);
  SFNSET(block, kAny, store::kOriginType, 1, status);
  failures.keep(status);
  if (is_failure(status)) return false;
  complete_template(block, store::kOriginTemplate, failures);
  SCRTOB(block, origin_number, 0, file_number_of(name).identifier, status);
  failures.keep(status);
  return !is_failure(status);
}

// What a file holds of its headers.
enum class FileState { kEmpty, kHeaded, kNotHeaded };

// The file at the block: no set, a FILE-HEADER set without an object, or
// headed (its last FILE-HEADER set has an object, or it has none at all).
// The block stands on the last FILE-HEADER set found.
FileState state_of_file(int32_t block) {
  int32_t status = 0;
  SINSET(block, status);
  if (status != 0) return FileState::kEmpty;
  SFNSET(block, kAny, store::kFileHeaderType, 0, status);
  if (status != 0) return FileState::kHeaded;
  SINOBJ(block, status);
  if (status != 0) return FileState::kNotHeaded;
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    int32_t next = 0;
    SFNSET(block, kAny, store::kFileHeaderType, 1, next);
    if (next != 0) break;
  }
  SINOBJ(block, status);
  return status == 0 ? FileState::kHeaded : FileState::kNotHeaded;
}

// The unit's first tape header gives FILE-SET-NAME and PRODUCT and, for a
// file header without a date, CREATION-TIME.
void take_tape_header(int32_t block, int32_t lu, bool dated, Failures& failures) {
  int32_t status = 0;
  const ScratchBlock tape(block, status);
  if (!tape.made()) return;
  const int32_t t = tape.block();
  SFNLU(t, lu, 2, status);
  if (status == 0) SINFIL(t, status);
  if (status == 0) SFNSET(t, kAny, texts::kTapeHeaderType, 2, status);
  if (status == 0) SINOBJ(t, status);
  if (status != 0) return;
  auto field = [t](std::string_view label) {
    TextBuffer<kNameLength> text;
    int32_t read = 0;
    SCGTVL(text.text_arg(), t, label, 0, kAsStored, 1, read);
    return std::string(text.trimmed());
  };
  set_text(block, origin_label(origin::kFileSetName), field(texts::kTapeNameLabel), -1, failures);
  set_text(block, origin_label(origin::kProduct), field(texts::kOriginOfDataLabel), -1, failures);
  if (!dated) set_creation_time(block, field(texts::kDateLabel), failures);
}

// The first headers of a file (the block on its first set, a FILE-HEADER
// set without an object).
void head_file(int32_t block, int32_t lu_descriptor, std::string_view name, bool pseudo,
               std::string_view sub_level, std::string_view version, std::string_view date,
               Failures& failures) {
  const int32_t ld = lu_descriptor;
  const int32_t lu = lu_number_of(ld);
  int32_t status = 0;
  name_logical_file(block, pseudo ? -1 : at(ld, lu_words::kFilesMet), name, status);
  failures.keep(status);
  complete_template(block, store::kFileHeaderTemplate, failures);
  if (!make_header_objects(block, ld, IDNEXT(kDefiningOriginRange), name, failures)) return;
  set_origin_values(block, name, sub_level, version, failures);
  const int32_t defining = IGTDOR(block, status);
  for (const std::string_view type : {texts::kReelHeaderType, texts::kTapeHeaderType}) {
    ORGCHG(block, type, kAny, defining, status);
    failures.keep(status);
  }
  const bool dated = !is_blank(date);
  if (dated) set_creation_time(block, date, failures);
  take_tape_header(block, lu, dated, failures);
  set_number(block, origin_label(origin::kFileSetNumber), 0, failures);
}

// One constant of the file's CONS sets (the source block's file) copied as
// text into the ORIGIN attribute of the destination block's object: made
// absent when the constant is not found or its value is absent. A search
// for the CONS set that fails (none in the file) ends with its status and
// changes nothing.
void copy_constant(int32_t destination, int32_t source, std::string_view mnemonic,
                   std::string_view label, int32_t& status) {
  int32_t ignored = 0;
  UNPOSC(source, 0, ignored);
  SFNSET(source, kAny, texts::kConstantsType, 0, status);
  if (severity_of(status) != 0) return;
  UNPOSC(source, 3, ignored);
  SFNOBJ(source, mnemonic, -1, -1, 1, 0, status);
  TextBuffer<kNameLength> value;
  if (status == 0) {
    SCGTVL(value.text_arg(), source, texts::kConstantValueLabel, 0, kAsStored, 1, status);
  }
  if (status == store_codes::kAbsentValue || is_failure(status)) {
    SETABS(destination, label, ignored);
    return;
  }
  SSTCVL(destination, value.view(), -1, label, 0, 1, kAsStored, status);
}

}  // namespace

void build_file_headers(int32_t context, int32_t lu_descriptor, std::string_view name,
                        std::string_view sub_level, std::string_view version, std::string_view date,
                        bool& on_file, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t lu = lu_number_of(ld);
  on_file = false;
  status = 0;
  const StarWildcard star;
  Failures failures;
  const ScratchBlock child(context, status);
  if (!child.made()) return;
  const int32_t block = child.block();
  const bool pseudo = without_trailing_blanks(name) == store::kLisHeaderFile;
  if (pseudo) {
    int32_t found = 0;
    SFNLU(block, lu, 2, found);
    if (found == 0) SINFIL(block, found);
  }
  const FileState state = state_of_file(block);
  if (pseudo && state == FileState::kHeaded) {
    // One more FILE-HEADER and ORIGIN object for the pseudo file, with an
    // origin of the large range.
    if (make_header_objects(block, ld, IDNEXT(kLargeOriginRange), name, failures)) {
      set_origin_values(block, name, sub_level, version, failures);
    }
    on_file = true;
    status = failures.value;
    return;
  }
  if (state != FileState::kNotHeaded) {
    // A new logical file after the LU's last one.
    int32_t made = 0;
    LISHDR(block, lu, 0, made);
    failures.keep(made);
    if (is_failure(made)) {
      status = failures.value;
      return;
    }
    int32_t ignored = 0;
    CPYCXT(block, context, ignored);
    SINSET(block, ignored);
  }
  on_file = true;
  head_file(block, ld, name, pseudo, sub_level, version, date, failures);
  status = failures.value;
}

void R7HDRS(const int32_t& context, const int32_t& lu_descriptor, std::string_view name,
            std::string_view sub_level, std::string_view version, std::string_view date,
            int32_t& status) {
  bool on_file = false;
  build_file_headers(context, lu_descriptor, name, sub_level, version, date, on_file, status);
}

void R7CONS(const int32_t& context, int32_t& status) {
  status = 0;
  const StarWildcard star;
  const ScratchBlock destination(context, status);
  if (!destination.made()) return;
  const ScratchBlock source(context, status);
  if (!source.made()) return;
  const int32_t d = destination.block();
  const int32_t s = source.block();
  SFNSET(d, kAny, store::kOriginType, 2, status);
  if (status == 0) SINOBJ(d, status);
  if (status == 0) SINSET(s, status);
  if (status != 0) {
    // No ORIGIN object to complete.
    status = 0;
    return;
  }
  int32_t well_id = 0;
  for (const texts::ConstantForOrigin& constant : texts::kConstantsForOrigin) {
    if (constant.mnemonic == texts::kApiNumberMnemonic && well_id == 0) continue;
    copy_constant(d, s, constant.mnemonic, origin_label(constant.origin_entry), status);
    // Without a constant table no other constant is looked for.
    if (status == store_codes::kSetNotFound) {
      status = 0;
      return;
    }
    if (constant.mnemonic == texts::kWellIdMnemonic) well_id = status;
  }
  // A CONS table without rows (a record of its type component only) holds
  // none of the constants either.
  if (status == store_codes::kSetNotFound || status == store_codes::kObjectNotFound ||
      status == store_codes::kSetHasNoObjects) {
    status = 0;
  }
}

}  // namespace wellio

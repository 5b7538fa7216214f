#include "wellio/readwrite/set_record_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/readwrite/getter_texts.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/update_preparation.h"
#include "wellio/readwrite/value_writer.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace af = attribute_flags;
namespace codes = readwrite_codes;
namespace gdb = store_codes;
namespace roles = component_roles;
namespace formats = component_formats;

constexpr std::string_view kHere = store_texts::kCursorKey;
constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr int32_t kNameLength = 255;
constexpr int32_t kFileHeaderRecord = 0;
constexpr int32_t kUpdateRecord = 7;
constexpr int32_t kAscii = 20;
constexpr int32_t kDlisUnits = 2;
// The FILE-HEADER's two values: SEQUENCE-NUMBER right-justified in 10
// characters, ID in 65.
constexpr int32_t kSequenceField = 10;
constexpr int32_t kIdField = 65;

// The units an attribute component names, and the units its values are
// read in (the as-stored mark unless they are converted).
struct WrittenUnits {
  std::string text;
  std::string for_values{kAsStored};
};

// The units rule: an attribute of a set built from a LIS unit names the
// DLIS unit of its LIS units (its symbol, "ft" for "F"; UNGDLS), and a
// gauge-pressure unit ("KPAG", "PSIG") has its values converted into that
// absolute unit; units added at run time name their standard expression
// (UNGUNI); others are written as they are, as is a unit the tables cannot
// describe.
WrittenUnits written_units(std::string_view units, int32_t flags, int32_t units_status) {
  WrittenUnits written{std::string(units)};
  const bool lis = (flags & af::kLisAttribute) != 0;
  const bool non_standard =
      units_status == gdb::kTemplateUnitsNonStandard || units_status == gdb::kUnitsNonStandard;
  if (!lis && !non_standard) return written;
  TextBuffer<kNameLength> standard;
  int32_t status = 0;
  if (lis) {
    UNGDLS(standard.text_arg(), units, status);
  } else {
    TextBuffer<kNameLength> group;
    double factor = 1.0;
    double offset = 0.0;
    UNGUNI(units, kDlisUnits, standard.text_arg(), factor, offset, group.text_arg(), status);
  }
  if (is_failure(status) || standard.trimmed().empty()) return written;
  written.text = std::string(standard.trimmed());
  if (lis && status == unit_codes::kSpecialCase) written.for_values = written.text;
  return written;
}

// One GENWRT's record: the components written at the cursors of the
// caller's block, into the LU's current record.
class SetRecord {
 public:
  SetRecord(int32_t context, int32_t lu, int32_t ld) : context_(context), lu_(lu), ld_(ld) {}

  void put_set(int32_t mode, int32_t format, std::string_view type, std::string_view name);
  void put_template();
  void put_objects();
  // The FILE-HEADER record's components after its set component.
  void put_file_header();

  // The most severe warning or failure of the components.
  int32_t worst() const { return worst_.value; }

 private:
  void keep(int32_t status) { worst_.keep(status); }
  int32_t* block() const { return context_block(context_); }
  // An attribute component of the attribute at the cursors (label only for
  // the template's).
  void put_attribute(int32_t role, int32_t flags, std::string_view label, bool with_label);
  void put_object_name();
  void put_fixed_value(int32_t length, bool right_justified);

  const int32_t context_;
  const int32_t lu_;
  const int32_t ld_;
  codes::WorstStatus worst_;
};

void SetRecord::put_set(int32_t mode, int32_t format, std::string_view type,
                        std::string_view name) {
  int32_t status = 0;
  PUTCD(lu_, mode, format, status);
  keep(status);
  if ((format & formats::kSetType) != 0) {
    CPCST(lu_, type, status);
    keep(status);
  }
  if ((format & formats::kSetName) != 0) {
    CPCSN(lu_, name, status);
    keep(status);
  }
}

void SetRecord::put_attribute(int32_t role, int32_t flags, std::string_view label,
                              bool with_label) {
  int32_t format = with_label ? formats::kLabel : 0;
  int32_t status = 0;
  const int32_t count = SIGTCT(context_, kHere, status);
  if (status == 0) format |= formats::kCount;
  const int32_t code = SIGTRP(context_, kHere, status);
  if (status == 0) format |= formats::kCode;
  TextBuffer<kNameLength> units;
  SCGTUT(units.text_arg(), context_, kHere, status);
  const int32_t units_status = status;
  // Units of their own (standard or added at run time); for an object's
  // attribute GDB 112 says they are its template's.
  const bool own_units = status == 0 || status == (with_label ? gdb::kTemplateUnitsNonStandard
                                                              : gdb::kUnitsNonStandard);
  if (own_units) format |= formats::kUnits;
  if ((flags & af::kValueStored) != 0) format |= formats::kValue;

  PUTCD(lu_, role, format, status);
  keep(status);
  if ((format & formats::kLabel) != 0) {
    CPCAL(lu_, label, status);
    keep(status);
  }
  if ((format & formats::kCount) != 0) {
    IPCAC(lu_, count, status);
    keep(status);
  }
  if ((format & formats::kCode) != 0) {
    int32_t mapped = 0;
    const int32_t dlis_code = RPDMAP(code, mapped);
    IPCAR(lu_, dlis_code, status);
    keep(status);
  }
  // Values are converted by the units they have, also when an object's
  // attribute keeps its template's units and does not name them: its
  // values must be in the units the template's component names.
  const bool has_units = own_units || units_status == gdb::kTemplateValue ||
                         units_status == gdb::kTemplateUnitsNonStandard;
  const WrittenUnits written =
      has_units ? written_units(units.trimmed(), flags, units_status) : WrittenUnits{};
  if ((format & formats::kUnits) != 0) {
    CPCAU(lu_, written.text, status);
    keep(status);
  }
  if ((format & formats::kValue) != 0) {
    put_attribute_values(context_, lu_, code, count, written.for_values, status);
    keep(status);
  }
}

void SetRecord::put_template() {
  const int32_t* row = sdt_row(block()[cw::kSet]);
  TemplateWords sh;
  if (row == nullptr || !template_of(row, sh) || sh.empty()) return;
  // No object current: the getters answer for the template.
  block()[cw::kObject] = -1;
  block()[cw::kAttribute] = -1;
  int32_t status = 0;
  SINTAB(context_, status);
  for (int32_t n = 1; block()[cw::kTemplate] != -1 && n <= kStoreWalkLimit;
       ++n, SNXTAB(context_, status)) {
    if (!ENBLDA(context_, status)) continue;
    const int32_t* entry = entry_at_cursor(context_, "GENWRT", status);
    if (entry == nullptr) return;
    const int32_t flags = entry[entry_words::kFlags];
    const std::string label = stored_text(entry[entry_words::kLabel]);
    const int32_t role = INVAT(context_, status) ? roles::kInvariantAttribute : roles::kAttribute;
    if (label.empty()) {
      SIGNLII(GETEDT(), codes::kInvalidTemplateLabel, "WRTSET", "II ", n, 0);
      keep(SIGNL0(GETEDT(), codes::kResultsMayBeInvalid, "WRTSET", " "));
    }
    put_attribute(role, flags, label, true);
  }
}

void SetRecord::put_object_name() {
  int32_t status = 0;
  PUTCD(lu_, roles::kObject, formats::kObjectName, status);
  keep(status);
  int32_t ignored = 0;
  IPCOR(lu_, IGTOOR(context_, ignored), status);
  keep(status);
  IPCCN(lu_, IGTOCN(context_, ignored), status);
  keep(status);
  CPCID(lu_, text_from_getter(CGTOID, context_, ignored), status);
  keep(status);
}

void SetRecord::put_objects() {
  int32_t walked = 0;
  for (SINOBJ(context_, walked); walked == 0; SNXOBJ(context_, 0, walked)) {
    int32_t status = 0;
    if (!ENBLDO(context_, status)) continue;
    put_object_name();
    int32_t step = 0;
    SINATB(context_, step);
    if (step != 0 && step != gdb::kAbsentValue) continue;
    SINTAB(context_, status);
    for (int32_t n = 1; n <= kStoreWalkLimit; ++n) {
      if (ENBLDA(context_, status)) {
        const int32_t* ab = checked_attribute(block()[cw::kAttribute], "GENWRT", status);
        if (ab == nullptr) break;
        if (is_absent(ab_flags(ab))) {
          PUTCD(lu_, roles::kAbsentAttribute, 0, status);
          keep(status);
        } else {
          put_attribute(roles::kAttribute, ab_flags(ab), {}, false);
        }
      }
      SNXATB(context_, step);
      if (step != 0 && step != gdb::kAbsentValue) break;
      SNXTAB(context_, status);
    }
  }
}

// A value-only attribute component of the AB at the cursors: the first
// characters of its first element as ASCII of exactly `length` characters,
// right-justified behind blanks or blank-padded.
void SetRecord::put_fixed_value(int32_t length, bool right_justified) {
  TextBuffer<kNameLength> value;
  int32_t status = 0;
  SCGTVL(value.text_arg(), context_, kHere, 0, kAsStored, 1, status);
  std::string text(value.view().substr(0, static_cast<std::size_t>(length)));
  text.erase(text.find_last_not_of(' ') + 1);
  const std::size_t width = static_cast<std::size_t>(length);
  text = right_justified ? std::string(width - text.size(), ' ') + text
                         : text + std::string(width - text.size(), ' ');
  PUTCD(lu_, roles::kAttribute, formats::kValue, status);
  keep(status);
  RPPCBL(ld_, at(ld_, lu_words::kCurrentRecord), kAscii, length, 1,
         TextArray(text.data(), length, 1), status);
  keep(status);
}

void SetRecord::put_file_header() {
  int32_t status = 0;
  for (std::string_view label :
       {record_io_texts::kFileHeaderNumberLabel, record_io_texts::kFileHeaderIdLabel}) {
    PUTCD(lu_, roles::kAttribute, formats::kLabel | formats::kCode, status);
    keep(status);
    CPCAL(lu_, label, status);
    keep(status);
    IPCAR(lu_, kAscii, status);
    keep(status);
  }
  int32_t walked = 0;
  SINOBJ(context_, walked);
  if (walked != 0) return;
  put_object_name();
  SINATB(context_, walked);
  if (walked != 0 && walked != gdb::kAbsentValue) return;
  put_fixed_value(kSequenceField, true);
  SNXATB(context_, walked);
  // Without a second attribute the ID is blank.
  if (walked != 0 && walked != gdb::kAbsentValue) block()[cw::kAttribute] = -1;
  put_fixed_value(kIdField, false);
}

// The FILE-HEADER record: the LU's pending output written and an
// end-of-file mark before it, so that the file begins a visible record of
// its own.
int32_t write_file_header(int32_t context, int32_t lu, int32_t ld) {
  int32_t status = 0;
  SLUFLU(ld, status);
  if (is_failure(status)) return status;
  DCWEOF(device_control_of(ld), status);
  if (is_failure(status)) return status;
  LU2CRE(ld, kFileHeaderRecord, 1, 0, status);
  if (is_failure(status)) return status;
  SetRecord record(context, lu, ld);
  record.put_set(roles::kSet, formats::kSetType, store_texts::kFileHeaderType, {});
  record.put_file_header();
  SLUWRT(ld, status);
  return codes::worse(record.worst(), status);
}

// True when an object of the set at the context's cursor is enabled.
bool has_enabled_object(int32_t context, int32_t& status) {
  const ScratchBlock walker(context, status);
  if (!walker.made()) return false;
  int32_t walked = 0;
  for (SINOBJ(walker.block(), walked); walked == 0; SNXOBJ(walker.block(), 0, walked)) {
    int32_t ignored = 0;
    if (ENBLDO(walker.block(), ignored)) return true;
  }
  return false;
}

// Marks the set written unless its record was discarded or failed.
void mark_written(int32_t context, int32_t lu, int32_t written) {
  if (written == record_layer_codes::kRecordDiscarded || is_failure(written)) return;
  int32_t ignored = 0;
  PUTMKL(context, lu, ignored);
}

}  // namespace

void GENWRT(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    const std::string name = text_from_getter(CGTSNM, context, ignored);
    const std::string type = text_from_getter(CGTTYP, context, ignored);
    SIGNLICC(GETEDT(), codes::kErrorWritingSet, "GENWRT", "ICC ", lu, name, type);
    return;
  }
  if (!has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) {
    status = SIGNLI(GETEDT(), record_io_codes::kLuNotOpen, "WRTSET", "I ", lu);
    return;
  }
  // Explicitly formatted records are DLIS records (WRTMSG hands any LU).
  if (is_lis_lu(ld)) {
    status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, "GENWRT", "CC ", "GENWRT",
                     report_texts::kDlisKind);
    return;
  }
  if (!ENBLDS(context, status)) return;
  const CallersCursors callers(context, status);
  if (!callers.kept()) return;

  const int32_t* row = checked_row(context_block(context)[cw::kSet], "GENWRT", status);
  if (row == nullptr) return;
  const bool other_lu = row[row_words::kLu] != lu;
  const int32_t record_type = row[row_words::kRecordType];
  const int32_t set_sequence = row[row_words::kSequence];
  int32_t format = 0;
  int32_t read = 0;
  const std::string type = text_from_getter(CGTTYP, context, read);
  if (read == 0) format |= formats::kSetType;
  const std::string name = text_from_getter(CGTSNM, context, read);
  const bool named = read == 0;
  const bool encrypted = (SDTSF(context, 0, ignored) & row_flags::kCreationFlags) != 0;

  if (mode == roles::kSet && SETMKL(context, lu, ignored)) {
    status = SIGNLCCI(GETEDT(), codes::kAlreadyWritten, "GENWRT", "CCI ", name, type, lu);
    return;
  }
  if (record_type == kFileHeaderRecord) {
    status = write_file_header(context, lu, ld);
    if (severity_of(status) < 2) {
      int32_t fid = -1;
      GTIUFN(context, fid, ignored);
      at(ld, lu_words::kFileHeaderWritten) = other_lu ? -1 : fid;
    }
    mark_written(context, lu, status);
    return;
  }
  const int32_t file_sequence = IGTFSN(context, ignored);
  if (file_sequence != set_sequence) {
    status = SIGNLCCI(GETEDT(), codes::kNotOfFile, "GENWRT", "CCI ", name, type, file_sequence);
    return;
  }
  int32_t prepared = 0;
  if (record_type == kUpdateRecord) prepare_update_objects(context, lu, ld, prepared);
  if (named) format |= formats::kSetName;
  if (mode == roles::kRedundantSet || mode == roles::kReplacementSet) {
    SLUFLU(ld, status);
    if (is_failure(status)) return;
  }
  if (!has_enabled_object(context, status)) {
    if (!is_failure(status)) {
      status = SIGNLCC(GETEDT(), codes::kNoEnabledObjects, "WRTSET", "CC ", name, type);
    }
    return;
  }
  LU2CRE(ld, record_type, 1, encrypted ? 1 : 0, status);
  if (is_failure(status)) {
    status = SIGNLC(GETEDT(), gdb::kSetNotMade, "GENWRT", "C ", type);
    return;
  }
  SetRecord record(context, lu, ld);
  record.put_set(mode, format, type, name);
  record.put_template();
  record.put_objects();
  int32_t written = 0;
  SLUWRT(ld, written);
  mark_written(context, lu, written);
  status = codes::worse(codes::worse(prepared, record.worst()), written);
}

}  // namespace wellio

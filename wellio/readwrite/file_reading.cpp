#include "wellio/readwrite/file_reading.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/lis_file_routines.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/readwrite/set_builder.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace roles = component_roles;
namespace formats = component_formats;
namespace io_codes = record_io_codes;
namespace cw = context_words;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kNameLength = 255;
constexpr int32_t kShownFileName = 10;
constexpr int32_t kFileHeaderType = 0;
constexpr int32_t kUpdateType = 7;
constexpr int32_t kStopAtFrameData = 1;

bool is_lis(int32_t lu) {
  const LuRow* row = lu_row(lu);
  return row != nullptr && row->format == kLisFormat;
}

bool is_set_role(int32_t role) {
  return role == roles::kSet || role == roles::kRedundantSet || role == roles::kReplacementSet;
}

// The set the block stands on (-1 for none or a block the store does not
// hold).
int32_t set_cursor_of(int32_t context) {
  const int32_t* block = context_block(context);
  return block == nullptr ? -1 : block[cw::kSet];
}

// Hands an UPDATE set just stored to the frame layer: only a set that was
// made (the block moved onto it). A record that was not stored (filtered,
// cut short, refused) leaves the block on the set before it, whose updates
// the frame layer has already; handing that one over again would apply
// them twice.
void hand_update_set(int32_t context, int32_t set_before, int32_t& status) {
  status = 0;
  if (set_cursor_of(context) == set_before) return;
  upper_layer_services().FMRDUP(context, status);
}


// The set component of the LU's current record at its cursor: role, type
// and name (blank when absent). False when no descriptor could be read.
struct SetComponent {
  int32_t role = 0;
  int32_t format = 0;
  TextBuffer<kNameLength> type;
  TextBuffer<kNameLength> name;
  bool has_type() const { return (format & formats::kSetType) != 0; }
};

bool read_set_component(int32_t lu, SetComponent& set, int32_t& status) {
  GETCD(lu, set.role, set.format, status);
  if (is_failure(status)) return false;
  if (!is_set_role(set.role) || !set.has_type()) return true;
  GETST(lu, set.type.text_arg(), status);
  if (!is_failure(status) && (set.format & formats::kSetName) != 0) {
    CGCSN(lu, set.name.text_arg(), status);
  }
  return !is_failure(status);
}

// True when the context's file holds a set of the type and name (compared
// literally; a blank name matches any).
bool file_has_set(int32_t context, std::string_view type, std::string_view name) {
  int32_t scratch = -1;
  int32_t status = 0;
  ALLACX(context, scratch, status);
  if (is_failure(status)) return false;
  const std::string_view wanted_type = without_trailing_blanks(type);
  const std::string_view wanted_name = without_trailing_blanks(name);
  bool found = false;
  SINSET(scratch, status);
  for (int32_t steps = 0; status == 0 && steps < kStoreWalkLimit; ++steps) {
    const int32_t* row = sdt_row(context_block(scratch)[cw::kSet]);
    if (row == nullptr) break;
    if (stored_text(row[row_words::kSetType]) == wanted_type &&
        (wanted_name.empty() ||
         (row[row_words::kSetName] != -1 && stored_text(row[row_words::kSetName]) == wanted_name))) {
      found = true;
      break;
    }
    SNXSET(scratch, status);
  }
  int32_t ignored = 0;
  DEAACX(scratch, ignored);
  return found;
}

// The rule for redundant and replacement sets; true when the set is to be
// stored. RDFILE lets a handler of RD 386 decide the report of a replacement
// set that is passed over; RDGDB always reports it.
bool to_be_stored(int32_t context, int32_t lu, const SetComponent& set, std::string_view routine,
                  bool ask_handlers, int32_t& status) {
  const std::string_view type = set.type.trimmed();
  const std::string_view name = set.name.trimmed();
  if (file_has_set(context, type, name)) {
    if (set.role == roles::kRedundantSet) {
      status = SIGNLCCC(GETEDT(), codes::kSetSkipped, routine, "CCC ", texts::kRedundant, name,
                        type);
    } else if (ask_handlers) {
      status = SIGNLIICC(GETEDT(), codes::kReplacementSet, routine, "IICC ", context, lu, name,
                         type);
      if (status != 0) {
        status = SIGNLCCC(GETEDT(), codes::kSetSkipped, routine, "CCC ", texts::kReplacement, name,
                          type);
      }
    } else {
      status = SIGNLCCC(GETEDT(), codes::kSetSkipped, routine, "CCC ", texts::kReplacement, name,
                        type);
    }
    return false;
  }
  if (set.role == roles::kReplacementSet) {
    SIGNLCC(GETEDT(), codes::kReplacementUnmatched, routine, "CC ", type, texts::kStoredAnyway);
  }
  return true;
}

}  // namespace

// The report of a file that could not be read, with as much of the
// context's file name as the routine shows.
void report_logical_file_not_read(int32_t context, int32_t lu, std::string_view routine, int32_t shown) {
  TextBuffer<kNameLength> name;
  int32_t ignored = 0;
  CGTFIL(name.text_arg(), context, ignored);
  SIGNLIC(GETEDT(), codes::kFileNotFound, routine, "IC ", lu,
          name.view().substr(0, static_cast<std::size_t>(shown)));
}

int32_t start_reading_file(int32_t context, int32_t lu, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld != 0) LUTOCX(ld, context, status);
  if (ld != 0 && !is_failure(status)) return ld;
  report_logical_file_not_read(context, lu, "RDFILE", kShownFileName);
  return 0;
}

bool next_record_of_file(int32_t context, int32_t lu, int32_t lu_descriptor, bool data_seen,
                         int32_t& type, int32_t& status) {
  // The guard counts reads that failed in a row: records read are the
  // file's, however many it has (the original design counted every record).
  for (int32_t failed = 0;;) {
    SLUREA(lu_descriptor, type, status);
    if (status == io_codes::kEndOfTape || status == io_codes::kEndOfStorageSet) {
      if (!data_seen) status = codes::kNoData;
      return false;
    }
    if (codes::is_severe(status)) {
      report_logical_file_not_read(context, lu, "RDFILE", kShownFileName);
      return false;
    }
    if (!is_failure(status)) return true;
    if (++failed >= kMaxSteps) {
      SIGTXT0(status, codes::kReportFault, "RDFILE", texts::kWildLoop500);
      report_logical_file_not_read(context, lu, "RDFILE", kShownFileName);
      return false;
    }
  }
}

void RDFILE(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& last_type,
            int32_t& status) {
  status = 0;
  if (is_lis(lu)) {
    int32_t constants = 0;
    lis_file_routines().LSRDFL(context, lu, mode, last_type, status);
    lis_file_routines().R7CONS(context, constants);
    status = codes::worse(status, constants);
    return;
  }
  bool frame_data = false;
  last_type = -1;
  const int32_t ld = start_reading_file(context, lu, status);
  if (ld == 0) return;
  for (;;) {
    int32_t type = 0;
    if (!next_record_of_file(context, lu, ld, frame_data, type, status)) return;
    const int32_t record = at(ld, lu_words::kCurrentRecord);
    int32_t ignored = 0;
    if (at(record, lr_words::kExplicit) == 0) {
      if (mode == kStopAtFrameData) {
        last_type = type;
        SLURET(ld, status);
        return;
      }
      frame_data = true;
      continue;
    }
    if (type == kFileHeaderType) {
      SLURET(ld, ignored);
      last_type = -1;
      status = frame_data ? 0 : codes::kNoData;
      return;
    }
    SetComponent set;
    const bool whole = read_set_component(lu, set, ignored);
    if (!is_set_role(set.role)) {
      status = SIGNL0(GETEDT(), codes::kMustBeSet, "RDFILE", " ");
      return;
    }
    // A set component without a type, or cut off, is passed over.
    if (whole && set.has_type()) {
      if (set.role != roles::kSet && !to_be_stored(context, lu, set, "RDFILE", true, ignored)) {
        continue;
      }
      const int32_t set_before = set_cursor_of(context);
      GENSET(context, lu, set.type.view(), set.name.view(), 0, ignored);
      if (ignored == memory_codes::kInsufficientMemory) {
        status = ignored;  // the file is not read whole
        return;
      }
      if (type == kUpdateType) hand_update_set(context, set_before, ignored);
    }
    last_type = type;
  }
}

void RDGDB(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  if (is_lis(lu)) {
    lis_file_routines().LSRDGB(context, lu, status);
    return;
  }
  int32_t ld = 0;
  const int32_t record = current_record_of(lu, "RDGDB", ld, status);
  if (record == 0) return;
  const int32_t type = at(record, lr_words::kType);
  LUTOCX(ld, context, status);
  if (is_failure(status)) {
    report_logical_file_not_read(context, lu, "RDGDB", kNameLength);
    return;
  }
  int32_t position = 0;
  LR2POS(ld, record, 1, position, status);
  SetComponent set;
  if (is_failure(status) || at(record, lr_words::kExplicit) == 0 ||
      !read_set_component(lu, set, status) || !is_set_role(set.role) || !set.has_type()) {
    status = SIGNL0(GETEDT(), codes::kMustBeSet, "RDGDB", " ");
    return;
  }
  if (set.role != roles::kSet && !to_be_stored(context, lu, set, "RDGDB", false, status)) return;
  const int32_t set_before = set_cursor_of(context);
  if (upper_identifier(set.type.view()) == store_texts::kFileHeaderType) {
    const FileHeaderFacts facts = file_header_facts(ld, record);
    RDFHLR(context, lu, facts.number, facts.name, status);
  } else {
    GENSET(context, lu, set.type.view(), set.name.view(), 1, status);
  }
  if (type == kUpdateType) {
    int32_t applied = 0;
    hand_update_set(context, set_before, applied);
    status = codes::worse(status, applied);
  }
}

}  // namespace wellio

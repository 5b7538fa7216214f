/*
 * Builds the store objects that stand for LIS reel, tape and file headers, and copies some of
 * their fields into the LU table. The application entries CRTREL, CRTTAP and CRTFIL resolve the
 * LU, pass their texts on as one HeaderTexts array and see that a failure is signalled; the SCRT
 * routines do the work on a context. Reel and tape headers share one path on a scratch block,
 * while a file header is first recorded in the pseudo file and then given a logical file of its
 * own. Later steps often run after a failed one, and the worst failure is returned.
 */
#include "wellio/readwrite/lis_header_sets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/readwrite/lis_file_origin.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace store = store_texts;
namespace su_codes = storage_unit_codes;
namespace cw = context_words;
namespace rw = row_words;
using lis_headers::HeaderKind;

constexpr int32_t kFileHeaderRecordType = 0;
constexpr int32_t kOriginRecordType = 1;
constexpr int32_t kNameLength = 255;
constexpr int32_t kLargestSequence = 32767;
// Width of the identifier in the LU row; reel_or_tape_header fills exactly this many characters
// and adds no terminator.
constexpr int32_t kMaxSetIdentifier = 60;
constexpr std::string_view kAsStored = store::kAsStoredUnits;

// The labels of a header set's template (NNAM after PNAM) or a trailer
// set's (NNAM in place of PNAM).
std::vector<std::string_view> template_labels(const HeaderKind& kind, bool trailer) {
  // The neighbour position yields two labels for a header and one for a trailer, so seven fields
  // give eight labels or seven.
  std::vector<std::string_view> labels;
  for (int32_t f = 0; f < lis_headers::kFieldCount; ++f) {
    if (f == kind.neighbour) {
      if (!trailer) labels.push_back(texts::kPreviousNameLabel);
      labels.push_back(texts::kNextNameLabel);
      continue;
    }
    labels.push_back(kind.labels[static_cast<std::size_t>(f)]);
  }
  return labels;
}

// Positions a block on the LU's first file and its FILE-HEADER set.
bool on_first_file_header(int32_t block, int32_t lu, int32_t& status) {
  // Each step starts from the position the step before it reached, so a failure skips the rest.
  // The closing test is stricter than is_failure: a non-zero status that is no failure also
  // returns false.
  SFNLU(block, lu, 2, status);
  if (!is_failure(status)) SINFIL(block, status);
  if (!is_failure(status)) SFNSET(block, store::kAnyText, store::kFileHeaderType, 0, status);
  return status == 0;
}

// A reel or tape header: SCRTRL and SCRTTP.
void reel_or_tape_header(const HeaderKind& kind, int32_t context, int32_t lu,
                         const HeaderTexts& fields, int32_t& status) {
  status = 0;
  const StarWildcard star;
  // The cursor moves below happen on this child block, which keeps the caller's context where it
  // stands.
  const ScratchBlock child(context, status);
  if (!child.made()) return;
  const int32_t block = child.block();
  if (!on_first_file_header(block, lu, status)) return;
  // The search result goes to found and not to status, because a missing set is the normal case
  // for the first header and only leads to its creation.
  int32_t found = 0;
  SFNSET(block, store::kAnyText, kind.header_set, 0, found);
  codes::WorstFailure worst;
  if (found != 0) {
    // The set is named after the header that creates it; later headers find it and become further
    // objects under that first name. Without a set there is no place for an object, so a failure
    // here ends the call.
    SCRTST(block, lu, kind.header_type, fields[lis_headers::kNameField], kind.header_set, 0,
           status);
    if (is_failure(status)) return;
    // The file that holds the reel headers is the pseudo file.
    if (&kind == &lis_headers::kReel) {
      // A failed renaming is kept in worst but does not stop the header object from being added.
      int32_t named = 0;
      name_logical_file(block, -1, store::kLisHeaderFile, named);
      worst.keep(named);
    }
  }
  int32_t added = 0;
  add_header_object(block, kind, false, fields, added);
  worst.keep(added);

  // The LU row is updated whatever add_header_object returned, so a field that could not be stored
  // does not keep its value out of the table.
  LuRow* row = lu_row(lu);
  if (row != nullptr && &kind == &lis_headers::kReel) {
    int32_t ignored = 0;
    // The conversion status is dropped because the range test below decides alone whether the
    // number is taken.
    const int32_t number = CTOI(fields[lis_headers::kContinuationField], ignored);
    if (number > 0 && number <= kLargestSequence) row->suSequence = number;
  } else if (row != nullptr) {
    const std::string_view name = fields[lis_headers::kNameField];
    // Blanking first leaves no tail of an earlier, longer identifier: a name of 8 characters is
    // followed by 52 blanks, and one of 70 is cut to 60.
    std::fill_n(row->setIdentifier, kMaxSetIdentifier, ' ');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kMaxSetIdentifier),
                row->setIdentifier);
  }
  status = worst.value;
}

// CRTREL and CRTTAP.
void header_front(const HeaderKind& kind, std::string_view routine, int32_t failure_code,
                  int32_t lu, const HeaderTexts& fields, int32_t& status) {
  status = 0;
  if (refused_dlis_lu(lu, routine, status)) return;
  // lu_check answers zero for an LU it rejects and leaves the reason in status, so a rejected LU
  // reaches the same signal as a failed store step.
  if (lu_check(lu, "SLULDP", status) != 0) {
    const ScratchBlock block(-1, status);
    if (block.made()) reel_or_tape_header(kind, block.block(), lu, fields, status);
  }
  // A non-zero status that is no failure ends here as 0, so it does not reach the application.
  if (!is_failure(status)) {
    status = 0;
    return;
  }
  // The code is held across the signal, so the caller gets the failure that caused it.
  const int32_t failure = status;
  SIGNLIC(GETEDT(), failure_code, routine, "IC ", lu,
          without_trailing_blanks(fields[lis_headers::kNameField]));
  status = failure;
}

// The signal names CRTFIL as the routine even when the failure comes from a direct call of SCRFIL.
void report_file_not_written(int32_t lu, std::string_view name) {
  SIGNLIC(GETEDT(), su_codes::kErrorWritingFile, "CRTFIL", "IC ", lu,
          without_trailing_blanks(name));
}

}  // namespace

void name_logical_file(int32_t block, int32_t sequence, std::string_view name, int32_t& status) {
  status = 0;
  // Both the block and the row its file cursor points to must pass their checks; otherwise the
  // check's code is the status and no row is changed.
  if (checked_context(block, "LISHDR", status) == nullptr) return;
  const int32_t file_row = context_block(block)[cw::kFile];
  const int32_t* file = checked_row(file_row, "LISHDR", status);
  if (file == nullptr) return;
  int32_t si = 0;
  // The name is allocated once, and the rows visited below share its index. Doing this before the
  // walk means a failed allocation leaves the rows with their old sequence number and name.
  MMALSH(library_pool(), name, static_cast<int32_t>(name.size()), 0, file[rw::kFid], 0, si, status);
  if (is_failure(status)) return;
  status = 0;
  const int32_t last = sdt_row(file_row)[rw::kLastSet];
  // The walk starts at the file's own row and follows the set links, so a file with three set rows
  // gets three updates. The step limit ends it should the links form a loop.
  int32_t at_row = file_row;
  for (int32_t steps = 0; at_row != -1 && steps < kStoreWalkLimit; ++steps) {
    int32_t* row = sdt_row(at_row);
    if (row == nullptr) break;
    row[rw::kSequence] = sequence;
    row[rw::kFileName] = si;
    // The last set row is updated before this test ends the walk; without the test the walk would
    // follow the links past the file's last set.
    if (at_row == last) break;
    at_row = row[rw::kNextSet];
  }
  sdt_row(file_row)[rw::kContents] |= row_contents::kFileFacts;
}

void add_header_object(int32_t block, const HeaderKind& kind, bool trailer,
                       const HeaderTexts& fields, int32_t& status) {
  codes::WorstFailure worst;
  int32_t step = 0;
  // Only labels the set lacks are created: the first object of a set brings the whole template,
  // and a later one of the same kind normally finds every label and adds none. A failed label does
  // not stop the others.
  for (const std::string_view label : template_labels(kind, trailer)) {
    SFNTAB(block, label, 2, step);
    if (step == 0) continue;
    SCRTAB(block, label, texts::kBlank, lis_headers::kHeaderTextCode, 1, 0, step);
    worst.keep(step);
  }
  TextBuffer<kNameLength> identifier;
  // The generated identifier keeps objects apart even when two headers carry the same name. The
  // status of the origin lookup is not kept, since SCRTOB overwrites step.
  CNXTID(identifier.text_arg());
  const int32_t origin = IGTDOR(block, step);
  SCRTOB(block, origin, 0, identifier.trimmed(), step);
  // Without the new object the values below would have nothing to belong to, so the call ends with
  // the worst failure so far.
  if (is_failure(step)) {
    worst.keep(step);
    status = worst.value;
    return;
  }
  for (int32_t f = 0; f < lis_headers::kFieldCount; ++f) {
    const std::string_view field = fields[static_cast<std::size_t>(f)];
    const bool neighbour = f == kind.neighbour;
    // For a trailer the neighbour text is stored under NNAM; for a header it goes under the kind's
    // own label, and NNAM is marked absent further down.
    const std::string_view label =
        neighbour && trailer ? texts::kNextNameLabel : kind.labels[static_cast<std::size_t>(f)];
    SSTCVL(block, field, static_cast<int32_t>(field.size()), label, 0, 1, kAsStored, step);
    worst.keep(step);
    if (neighbour && !trailer) {
      SETABS(block, texts::kNextNameLabel, step);
      worst.keep(step);
    }
  }
  status = worst.value;
}

void LISHDR(const int32_t& context, const int32_t& lu, const int32_t& flag, int32_t& status) {
  status = 0;
  int32_t row = -1;
  // A row is reserved before the context is set up, so a failure of CRSTCX has to give it back
  // here.
  CRSTAI(row, status);
  if (is_failure(status)) return;
  CRSTCX(context, row, store::kFileHeaderType, lu, status);
  if (is_failure(status)) {
    give_row_back(row);
    return;
  }
  BLDSET(context, lu, kFileHeaderRecordType, row, texts::kBlank, store::kFileHeaderType, 0, status);
  if (is_failure(status)) return;
  // The renaming comes while the FILE-HEADER set has just been built; a failure returns before the
  // ORIGIN set is made.
  if (flag != 0) {
    name_logical_file(context, -1, store::kLisHeaderFile, status);
    if (is_failure(status)) return;
  }
  SCRTST(context, lu, kOriginRecordType, texts::kBlank, store::kOriginType, 0, status);
}

void SCRTRL(const int32_t& context, const int32_t& lu, const HeaderTexts& fields, int32_t& status) {
  reel_or_tape_header(lis_headers::kReel, context, lu, fields, status);
}

void SCRTTP(const int32_t& context, const int32_t& lu, const HeaderTexts& fields, int32_t& status) {
  reel_or_tape_header(lis_headers::kTape, context, lu, fields, status);
}

void SCRTFL(const int32_t& context, const HeaderTexts& fields, int32_t& status) {
  status = 0;
  int32_t step = 0;
  const int32_t lu = IGTLU(context, step);
  SCRTST(context, lu, lis_headers::kFile.header_type, fields[0], lis_headers::kFile.header_set, 0,
         status);
  if (is_failure(status)) return;
  add_header_object(context, lis_headers::kFile, false, fields, status);
  // The conversion reports into step, so a length that is no number sets the LU's maximum to 0
  // without changing the status left by add_header_object.
  if (LuRow* row = lu_row(lu)) {
    const int32_t length = CTOI(fields[lis_headers::kFileLengthField], step);
    row->maxRecordLength = is_failure(step) ? 0 : length;
  }
}

void make_lis_file(int32_t context, int32_t lu_descriptor, const HeaderTexts& fields,
                   int32_t& status) {
  const int32_t ld = lu_descriptor;
  const std::string_view name = fields[0];
  const std::string_view sub_level = fields[1];
  const std::string_view version = fields[2];
  const std::string_view date = fields[lis_headers::kFileDateField];
  codes::WorstFailure worst;
  int32_t step = 0;
  {
    // The pseudo file gets its objects through a scratch block whose scope ends before the
    // caller's context is used. If this part fails, the code is kept and the real file is still
    // attempted.
    const ScratchBlock header_file(context, step);
    if (header_file.made()) {
      bool ignored = false;
      build_file_headers(header_file.block(), ld, store::kLisHeaderFile, sub_level, version, date,
                         ignored, step);
    }
    worst.keep(step);
  }
  bool on_new_file = false;
  // on_new_file tells whether the context reached the new file; a failure code in step does not by
  // itself prevent the FHR set below.
  build_file_headers(context, ld, name, sub_level, version, date, on_new_file, step);
  worst.keep(step);
  // Without its file the FHR set would go into the file before it.
  if (on_new_file) {
    SCRTFL(context, fields, step);
    worst.keep(step);
  }
  status = worst.value;
}

void SCRFIL(const int32_t& context, const int32_t& lu_descriptor, const HeaderTexts& fields,
            int32_t& status) {
  make_lis_file(context, lu_descriptor, fields, status);
  if (is_failure(status)) report_file_not_written(lu_number_of(lu_descriptor), fields[0]);
}

void CRTREL(const int32_t& lu, std::string_view service_name, std::string_view date,
            std::string_view origin_of_data, std::string_view reel_name,
            std::string_view continuation, std::string_view previous_name,
            std::string_view comments, int32_t& status) {
  // The array is positional: each text is stored under the label at the same index in the kind, so
  // the order here must match the kind's label order.
  header_front(
      lis_headers::kReel, "CRTREL", su_codes::kErrorWritingReel, lu,
      {service_name, date, origin_of_data, reel_name, continuation, previous_name, comments},
      status);
}

void CRTTAP(const int32_t& lu, std::string_view service_name, std::string_view date,
            std::string_view origin_of_data, std::string_view tape_name,
            std::string_view continuation, std::string_view previous_name,
            std::string_view comments, int32_t& status) {
  header_front(
      lis_headers::kTape, "CRTTAP", codes::kErrorWritingTape, lu,
      {service_name, date, origin_of_data, tape_name, continuation, previous_name, comments},
      status);
}

void CRTFIL(const int32_t& context, const int32_t& lu, std::string_view file_name,
            std::string_view sub_level, std::string_view version, std::string_view date,
            std::string_view max_record_length, std::string_view file_type,
            std::string_view previous_name, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  // SCRFIL is not reached for a rejected LU, so the failure is signalled here. On the normal path
  // SCRFIL signals its own failure, and a second signal here would double it.
  if (ld == 0) {
    const int32_t failure = status;
    report_file_not_written(lu, file_name);
    status = failure;
    return;
  }
  SCRFIL(context, ld,
         {file_name, sub_level, version, date, max_record_length, file_type, previous_name},
         status);
}

}  // namespace wellio

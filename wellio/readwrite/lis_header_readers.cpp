/*
 * Turns the LU's current LIS header or trailer record into store objects. The body is copied into
 * a blank-filled text, cut into seven fields by the kind's slot table and handed to the set-making
 * routines. Reel and tape records share one header path and one trailer path, told apart by the
 * HeaderKind passed in, while file records have a path of their own for each. A header path goes
 * on to the store even when the body could not be read in full; a trailer path stops there. A
 * trailer also writes the next name into the matching header object, so that header must already
 * be in the store.
 */
#include "wellio/readwrite/lis_header_readers.h"

#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/lis_file_origin.h"
#include "wellio/readwrite/lis_header_layout.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace store = store_texts;
namespace lw = lu_record_words;
using lis_headers::HeaderKind;

constexpr std::string_view kAny = store::kAnyText;

// The body of the LU's current record from its first byte, blank beyond
// what the record holds; the status of the reading (the end of a record
// too short for the body is its failure).
struct Body {
  std::string text;
  int32_t status = 0;
};

Body body_of_current(int32_t ld, const HeaderKind& kind) {
  Body body;
  // The text gets its full length before anything can fail, so the cuts in fields_of stay inside
  // it even on an early return. The last slots end at 52 + 74 = 126 and 46 + 10 = 56, exactly the
  // body lengths.
  body.text.assign(static_cast<std::size_t>(kind.body_length), ' ');
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  if (record == 0) {
    body.status = record_layer_codes::kRecordNotOpen;
    return body;
  }
  int32_t position = 0;
  LRCPOS(ld, record, 1, position, body.status);
  if (is_failure(body.status)) return body;
  int32_t count = 0;
  LRGCBL(ld, record, kind.body_length, count, FixedText(body.text), body.status);
  return body;
}

// The fields of a body as its kind cuts them.
HeaderTexts fields_of(const std::string& body, const HeaderKind& kind) {
  HeaderTexts fields;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const lis_headers::Slot& slot = (*kind.slots)[f];
    // Slots are 0-based, so file field 5, {35, 5}, takes bytes 36-40 of the record. Blanks inside
    // the slot are kept.
    fields[f] = std::string_view(body).substr(static_cast<std::size_t>(slot.read_at),
                                              static_cast<std::size_t>(slot.read_length));
  }
  return fields;
}

// The file name as the store keeps it.
std::string stored_file_name(std::string_view field) {
  // An all-blank field gives npos, which substr would throw on, hence the empty view and a name of
  // 12 blanks. For example, two blanks followed by "RUN1.001" become "RUN1.001" and four blanks.
  const std::size_t first = field.find_first_not_of(' ');
  std::string name(first == std::string_view::npos ? std::string_view{} : field.substr(first));
  name.resize(lis_headers::kStoredFileNameLength, ' ');
  return name;
}

void announce_file_name(int32_t ld, std::string_view routine, const std::string& name,
                        const std::string& body) {
  // The message numbers its arguments by position across both kinds: name 1, body 2, LU 3, record
  // number 4. The body must stay in the list, though the text shows only %C1, or %I3 and %I4 would
  // pick the wrong values.
  SIGNLCCII(GETEDT(), storage_unit_codes::kFileNameRead, routine, "CCII ", name, body,
            lu_number_of(ld), current_lis_record_number(ld));
}

// RD 377 for a failure; its status stays.
void report_record_failure(int32_t ld, int32_t type, std::string_view routine, int32_t& status) {
  const int32_t failure = status;
  // The LU goes first because the text calls it %I1 and the record type %I2, although the type is
  // printed first.
  SIGNLII(GETEDT(), codes::kErrorProcessingLrt, routine, "II ", lu_number_of(ld), type);
  status = failure;
}

// RD132 and RD130.
void read_reel_or_tape_header(const HeaderKind& kind, std::string_view routine, int32_t context,
                              int32_t ld, int32_t& status) {
  const Body body = body_of_current(ld, kind);
  int32_t ignored = 0;
  LUTOCX(ld, context, ignored);
  const HeaderTexts fields = fields_of(body.text, kind);
  int32_t stored = 0;
  // The kind is recognised by its address, not its contents, so callers must pass
  // lis_headers::kReel itself; a copy of it would be stored as a tape header.
  if (&kind == &lis_headers::kReel) {
    SCRTRL(context, lu_number_of(ld), fields, stored);
  } else {
    SCRTTP(context, lu_number_of(ld), fields, stored);
  }
  // Runs whether or not the object was stored. Its status is what the caller receives unless the
  // body or the store failed, in which case the worse of those two replaces it below.
  upper_layer_services().SFMDEC(ld, status);
  CXTOLU(ld, context, ignored);
  const int32_t worse = codes::worse(body.status, stored);
  if (!is_failure(worse)) return;
  status = worse;
  report_record_failure(ld, kind.header_type, routine, status);
}

// RD131 and RD133.
void read_reel_or_tape_trailer(const HeaderKind& kind, std::string_view routine, int32_t context,
                               int32_t ld, int32_t& status) {
  const Body body = body_of_current(ld, kind);
  status = body.status;
  // Leaving here, before any search, keeps a cut-off trailer from putting a blank next name into a
  // good header.
  if (is_failure(status)) return report_record_failure(ld, kind.trailer_type, routine, status);
  const StarWildcard star;
  const HeaderTexts fields = fields_of(body.text, kind);
  const int32_t lu = lu_number_of(ld);
  {
    // The searches move this child block instead of the caller's context, which SCRTST needs
    // afterwards for the trailer set. CPYCXT therefore has to come before SFNLU and SINFIL move
    // the child away from the LU's place.
    const ScratchBlock child(context, status);
    if (!child.made()) return report_record_failure(ld, kind.trailer_type, routine, status);
    const int32_t block = child.block();
    LUTOCX(ld, block, status);
    if (!is_failure(status)) CPYCXT(block, context, status);
    // The last header of the kind in the pseudo file takes the next name.
    if (!is_failure(status)) SFNLU(block, lu, 2, status);
    if (!is_failure(status)) SINFIL(block, status);
    if (!is_failure(status)) SFNSET(block, kAny, kind.header_set, 2, status);
    if (!is_failure(status)) {
      SLSOBJ(block, status);
      if (is_failure(status)) status = resignal(status, routine);
    }
    // In a trailer the slot that holds PNAM in a header carries NNAM. For a reel or tape that is
    // index 5, body bytes 43-50, so the value stored is 8 characters long, blanks included.
    const std::string_view next = fields[static_cast<std::size_t>(kind.neighbour)];
    if (!is_failure(status)) {
      SSTCVL(block, next, static_cast<int32_t>(next.size()), texts::kNextNameLabel, 0, 1,
             store::kAsStoredUnits, status);
    }
    // A next name that could not be stored ends the routine before the trailer set is made.
    if (is_failure(status)) return report_record_failure(ld, kind.trailer_type, routine, status);
  }
  SCRTST(context, lu, kind.trailer_type, texts::kBlank, kind.trailer_set, 0, status);
  if (is_failure(status)) return;
  add_header_object(context, kind, true, fields, status);
  if (is_failure(status)) report_record_failure(ld, kind.trailer_type, routine, status);
}

}  // namespace

void RD132(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  read_reel_or_tape_header(lis_headers::kReel, "RD132", context, lu_descriptor, status);
}

void RD130(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  read_reel_or_tape_header(lis_headers::kTape, "RD130", context, lu_descriptor, status);
}

void RD133(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  read_reel_or_tape_trailer(lis_headers::kReel, "RD133", context, lu_descriptor, status);
}

void RD131(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  read_reel_or_tape_trailer(lis_headers::kTape, "RD131", context, lu_descriptor, status);
}

void RD128(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const HeaderKind& kind = lis_headers::kFile;
  const Body body = body_of_current(ld, kind);
  const std::string name = stored_file_name(std::string_view(body.text).substr(0, 10));
  announce_file_name(ld, "RD128", name, body.text);
  int32_t ignored = 0;
  LUTOCX(ld, context, ignored);
  HeaderTexts fields = fields_of(body.text, kind);
  // Replaces the raw 10-character cut with the 12-character stored form. RD129 does the same, so
  // header and trailer of one file hold the name in the same form.
  fields[0] = name;
  int32_t made = 0;
  make_lis_file(context, ld, fields, made);
  upper_layer_services().FMFLUS(ld, ignored);
  // Both bases are the numbers of the file header record itself, which is still the current
  // record: a header read as logical record 41 sets that base to 41.
  at(ld, lw::kRecordNumberBase) = at(ld, lu_words::kPhysicalRecordNumber);
  at(ld, lw::kLogicalRecordNumberBase) = at(ld, lu_words::kLogicalRecordNumber);
  CXTOLU(ld, context, ignored);
  // A header shorter than its 56 bytes still names the file it opens, which
  // is in the store now: the short body is reported and the file counts as
  // opened. Only a file the store could not make is a failure.
  int32_t reported = codes::worse(is_failure(body.status) ? body.status : 0, made);
  // The report gets a local status, the worse of body and store, so it cannot alter the result.
  // With a short body and a file that was made, RD 377 is signalled and the caller still receives
  // 0.
  if (is_failure(reported)) report_record_failure(ld, kind.header_type, "RD128", reported);
  status = is_failure(made) ? made : 0;
}

void RD129(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const HeaderKind& kind = lis_headers::kFile;
  // Works through its lifetime alone, so it has to stand ahead of the set search that passes kAny.
  const StarWildcard star;
  const Body body = body_of_current(ld, kind);
  status = body.status;
  if (is_failure(status)) return report_record_failure(ld, kind.trailer_type, "RD129", status);
  const std::string name = stored_file_name(std::string_view(body.text).substr(0, 10));
  announce_file_name(ld, "RD129", name, body.text);
  HeaderTexts fields = fields_of(body.text, kind);
  fields[0] = name;
  {
    const ScratchBlock child(context, status);
    if (!child.made()) return report_record_failure(ld, kind.trailer_type, "RD129", status);
    const int32_t block = child.block();
    LUTOCX(ld, block, status);
    if (!is_failure(status)) CPYCXT(block, context, status);
    // The file's header set takes the next name.
    if (!is_failure(status)) SFNSET(block, kAny, kind.header_set, 2, status);
    const std::string_view next = fields[static_cast<std::size_t>(kind.neighbour)];
    if (!is_failure(status)) {
      // Unlike the reel and tape path, the search stays in the LU's current file, without SFNLU or
      // SINFIL, because the file's own header set is wanted and not one in the pseudo file.
      SINOBJ(block, status);
      if (!is_failure(status)) {
        // The length comes from the cut, here 10 characters from bytes 47-56; unlike the file's
        // own name, the next name is neither shifted left nor padded to 12.
        SSTCVL(block, next, static_cast<int32_t>(next.size()), texts::kNextNameLabel, 0, 1,
               store::kAsStoredUnits, status);
      }
      if (is_failure(status)) status = resignal(status, "RD129");
    }
    if (is_failure(status)) return report_record_failure(ld, kind.trailer_type, "RD129", status);
  }
  // The set carries the file's stored name, where reel and tape trailer sets are given a blank
  // one.
  SCRTST(context, lu_number_of(ld), kind.trailer_type, name, kind.trailer_set, 0, status);
  if (is_failure(status)) return;
  add_header_object(context, kind, true, fields, status);
  if (is_failure(status)) report_record_failure(ld, kind.trailer_type, "RD129", status);
}

}  // namespace wellio

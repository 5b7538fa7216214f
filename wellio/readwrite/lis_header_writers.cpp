/*
 * Turns header objects in the store into LIS header and trailer records and writes them to an LU.
 * The entries that take only an LU find the current header object through a scratch block, while
 * WRT132, WRT130 and WRT128 work on a context that already stands on the set. body_from_object
 * lays out the fixed-length body for headers and trailers alike, and the record then passes
 * through the LU's current-record slot: created, filled, written. Steps run as a chain in which
 * the first failure skips the rest, is signalled and is returned unchanged.
 */
#include "wellio/readwrite/lis_header_writers.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/lis_header_layout.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace store = store_texts;
namespace lw = lu_record_words;
using lis_headers::HeaderKind;

constexpr int32_t kTextLength = 255;
// The block size is converted into a buffer of this many characters before it goes into the body's
// length field.
constexpr int32_t kBlockSizeLength = 7;
// Both lengths count from the start of the body; the announcement shows the first 12 characters
// and then the first 10 again as separate texts.
constexpr int32_t kShownFileName = 12;
constexpr int32_t kFileNameLength = 10;
constexpr std::string_view kAny = store::kAnyText;

// A field of the object at the block as text; blanks when absent.
std::string field_text(int32_t block, std::string_view label) {
  TextBuffer<kTextLength> text;
  int32_t status = 0;
  SCGTVL(text.text_arg(), block, label, 0, store::kAsStoredUnits, 1, status);
  // A failed read may stand for a field that is merely absent, so it becomes blanks and is not
  // passed on; a record is therefore written even when fields are missing.
  if (is_failure(status)) text.text_arg().fill();
  return std::string(text.view());
}

// The body of a header or trailer record from the object at the block: a
// trailer takes NNAM for PNAM; a file header or trailer the block size of
// the LU's device for MPRL.
std::string body_from_object(int32_t block, int32_t ld, const HeaderKind& kind, bool trailer) {
  // The body starts as blanks, so the gaps between slots and the unused end of a slot need no
  // further filling.
  std::string body(static_cast<std::size_t>(kind.body_length), ' ');
  const bool file = &kind == &lis_headers::kFile;
  for (int32_t f = 0; f < lis_headers::kFieldCount; ++f) {
    std::string text;
    if (file && f == lis_headers::kFileLengthField) {
      TextBuffer<kBlockSizeLength> size;
      // The conversion status is dropped, so a failed conversion does not stop the record.
      int32_t ignored = 0;
      ITOCS(size.text_arg(), device_control_of(ld)[device_words::kBlockSize], ignored);
      text = std::string(size.view());
    } else {
      const std::string_view label = trailer && f == kind.neighbour
                                         ? texts::kNextNameLabel
                                         : kind.labels[static_cast<std::size_t>(f)];
      text = field_text(block, label);
    }
    const lis_headers::Slot& slot = (*kind.slots)[static_cast<std::size_t>(f)];
    // The text is cut or padded to the slot's exact width: with a width of 10, a text of 4 gains 6
    // blanks and one of 14 loses its last 4. Replacing equal lengths keeps the body at
    // body_length, provided each slot lies within it; a slot reaching past the end would lengthen
    // the record.
    text.resize(static_cast<std::size_t>(slot.write_length), ' ');
    body.replace(static_cast<std::size_t>(slot.write_at), text.size(), text);
  }
  return body;
}

// A new record of the type holding the body, written; the LU's
// current-record slot is clear afterwards.
void write_new_record(int32_t ld, int32_t type, const std::string& body, int32_t& status) {
  SLUCRE(ld, type, 0, status);
  if (is_failure(status)) return;
  // The slot is read only after SLUCRE, which puts the new record there; an index taken earlier
  // would not be this record's.
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  LRPCBL(ld, record, static_cast<int32_t>(body.size()), body, status);
  if (!is_failure(status)) SLUWRT(ld, status);
}

void announce_file_name(int32_t ld, std::string_view routine, const std::string& body) {
  SIGNLCCII(GETEDT(), codes::kFileNameToBeWritten, routine, "CCII ",
            std::string_view(body).substr(0, kShownFileName),
            std::string_view(body).substr(0, kFileNameLength), lu_number_of(ld),
            current_lis_record_number(ld));
}

// WR 399 for a failure; its status stays.
void report_not_written(int32_t ld, int32_t type, std::string_view routine, int32_t& status) {
  const int32_t failure = status;
  SIGNLII(GETEDT(), codes::kErrorProcessingRecord, routine, "II ", lu_number_of(ld), type);
  status = failure;
}

// WR 393 for a failure; its status stays.
void report_end_not_written(int32_t lu, std::string_view routine, int32_t& status) {
  const int32_t failure = status;
  SIGNLI(GETEDT(), codes::kErrorWritingEndOfStructure, routine, "I ", lu);
  status = failure;
}

// WRT132 and WRT130.
void write_reel_or_tape_header(const HeaderKind& kind, std::string_view routine,
                               std::string_view signal_name, int32_t context, int32_t ld,
                               int32_t& status) {
  status = 0;
  if (refused_unless_lis(ld, routine, status)) return;
  // Pending output is flushed first, so that it precedes the header on the LU.
  SLUFLU(ld, status);
  if (!is_failure(status) && &kind == &lis_headers::kTape) {
    upper_layer_services().SFMDEC(ld, status);
  }
  // The last object is the current header, as add_header_object adds one object for each header
  // stated.
  if (!is_failure(status)) SLSOBJ(context, status);
  if (!is_failure(status)) {
    // The body is complete before write_new_record creates the record, so reading the fields does
    // not happen with a half-filled record in the slot.
    write_new_record(ld, kind.header_type, body_from_object(context, ld, kind, false), status);
  }
  // The failure signal carries the shorter name, such as WR132, while the refusal above uses the
  // full routine name.
  if (is_failure(status)) report_not_written(ld, kind.header_type, signal_name, status);
}

// The last object of the last set of a type in the LU's "LISHDR" file.
bool on_last_header(int32_t block, int32_t lu, std::string_view type, int32_t& status) {
  // LU, pseudo file and set are found in that order, each search starting from the position the
  // one before it reached.
  SFNLU(block, lu, 2, status);
  if (!is_failure(status)) SFNFIL(block, -1, store::kLisHeaderFile, 2, status);
  if (!is_failure(status)) SFNSET(block, kAny, type, 0, status);
  if (is_failure(status)) return false;
  // Steps from the first matching set to the next until a search finds no more. With three sets,
  // two steps succeed and the third ends the loop. The end code goes to next, so running out of
  // sets is not reported as a failure.
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    int32_t next = 0;
    SFNSET(block, kAny, type, 1, next);
    if (next != 0) break;
  }
  return true;
}

// WRTREL and WRTTAP.
void reel_or_tape_front(const HeaderKind& kind, std::string_view routine, int32_t failure_code,
                        int32_t lu, int32_t& status) {
  status = 0;
  if (refused_dlis_lu(lu, routine, status)) return;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld != 0) {
    const StarWildcard star;
    // The entry gets an LU but no context, so a scratch block serves as the context that WRT132 or
    // WRT130 expects.
    const ScratchBlock block(-1, status);
    if (block.made()) {
      int32_t found = 0;
      on_last_header(block.block(), lu, kind.header_set, found);
      // The routine called makes the LIS test, flushes the LU and moves to the last object itself;
      // this front only brings the block to the set.
      if (&kind == &lis_headers::kReel) {
        WRT132(block.block(), ld, status);
      } else {
        WRT130(block.block(), ld, status);
      }
    }
  }
  if (!is_failure(status)) return;
  const int32_t failure = status;
  SIGNLIC(GETEDT(), failure_code, routine, "IC ", lu, texts::kBlank);
  status = failure;
}

// WRTTTR and WRTRTR.
void write_reel_or_tape_trailer(const HeaderKind& kind, std::string_view routine, int32_t lu,
                                int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return report_end_not_written(lu, routine, status);
  std::string body;
  {
    const StarWildcard star;
    const ScratchBlock block(-1, status);
    // If the block cannot be made, its failure is already in status and the search is skipped; the
    // test below covers both cases.
    if (block.made() && on_last_header(block.block(), lu, kind.header_set, status)) {
      SLSOBJ(block.block(), status);
    }
    if (is_failure(status)) return report_end_not_written(lu, routine, status);
    // The body is copied out while the scratch block still exists, and before anything goes to the
    // device, so a missing header object leaves no stray mark behind.
    body = body_from_object(block.block(), ld, kind, true);
  }
  // Only the tape trailer is preceded by a mark; the reel trailer follows it directly.
  if (&kind == &lis_headers::kTape) DCWEOF(device_control_of(ld), status);
  if (!is_failure(status)) write_new_record(ld, kind.trailer_type, body, status);
  if (is_failure(status)) report_end_not_written(lu, routine, status);
}

}  // namespace

void WRT132(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  write_reel_or_tape_header(lis_headers::kReel, "WRT132", "WR132", context, lu_descriptor, status);
}

void WRT130(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  write_reel_or_tape_header(lis_headers::kTape, "WRT130", "WR130", context, lu_descriptor, status);
}

void WRT128(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const HeaderKind& kind = lis_headers::kFile;
  status = 0;
  if (refused_unless_lis(ld, "WRT128", status)) return;
  SLUFLU(ld, status);
  // The file header comes from the first object of the set, unlike the reel and tape headers,
  // which use the last.
  if (!is_failure(status)) SINOBJ(context, status);
  std::string body;
  if (!is_failure(status)) {
    body = body_from_object(context, ld, kind, false);
    // The record is created before the mark is written, so a failure to create it leaves the
    // device without an extra mark.
    SLUCRE(ld, kind.header_type, 0, status);
  }
  if (!is_failure(status)) {
    announce_file_name(ld, "WR128", body);
    // The mark goes out before the header, which waits in its record.
    DCWEOF(device_control_of(ld), status);
  }
  if (!is_failure(status)) {
    const int32_t record = at(ld, lu_words::kCurrentRecord);
    // The body is put into the waiting record only now; a failure here comes after the mark has
    // already gone out.
    LRPCBL(ld, record, static_cast<int32_t>(body.size()), body, status);
  }
  if (is_failure(status)) return report_not_written(ld, kind.header_type, "WR128", status);
  // The numbers the header is about to get start the file's.
  at(ld, lw::kRecordNumberBase) = at(ld, lu_words::kPhysicalRecordNumber) + 1;
  at(ld, lw::kLogicalRecordNumberBase) = at(ld, lu_words::kLogicalRecordNumber) + 1;
  SLUWRT(ld, status);
  if (is_failure(status)) return report_not_written(ld, kind.header_type, "WR128", status);
  // By now the header is written, so a failure to mark the set is ignored and does not turn the
  // call into a failure.
  int32_t ignored = 0;
  PUTMKL(context, lu_number_of(ld), ignored);
}

void WRTREL(const int32_t& lu, int32_t& status) {
  reel_or_tape_front(lis_headers::kReel, "WRTREL", storage_unit_codes::kErrorWritingReel, lu,
                     status);
}

void WRTTAP(const int32_t& lu, int32_t& status) {
  reel_or_tape_front(lis_headers::kTape, "WRTTAP", codes::kErrorWritingTape, lu, status);
}

void WRTFTR(const int32_t& lu, int32_t& status) {
  const HeaderKind& kind = lis_headers::kFile;
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return report_end_not_written(lu, "WRTFTR", status);
  std::string body;
  {
    const StarWildcard star;
    const ScratchBlock block(-1, status);
    if (block.made()) {
      const int32_t b = block.block();
      // The scratch block takes the LU's current position, so the search below runs in the file
      // being written and not in the pseudo file.
      LUTOCX(ld, b, status);
      if (!is_failure(status)) SFNSET(b, kAny, kind.header_set, 2, status);
      // Moves on to the last FHR set, as on_last_header does for reel and tape; the code that ends
      // the search stays in next.
      for (int32_t steps = 0; !is_failure(status) && steps < kStoreWalkLimit; ++steps) {
        int32_t next = 0;
        SFNSET(b, kAny, kind.header_set, 1, next);
        if (next != 0) break;
      }
      // Pending frames must go out before the trailer record is created, or data records would
      // follow the trailer of their own file. The set is found first, so a file without one fails
      // before the flush.
      if (!is_failure(status)) upper_layer_services().FMFLUS(ld, status);
      if (!is_failure(status)) SLSOBJ(b, status);
      if (!is_failure(status)) body = body_from_object(b, ld, kind, true);
    }
  }
  // The scratch block is gone by now; only the body is carried over, and it is empty only when
  // status already holds a failure.
  if (!is_failure(status)) SLUCRE(ld, kind.trailer_type, 0, status);
  if (!is_failure(status)) {
    announce_file_name(ld, "WRTFTR", body);
    const int32_t record = at(ld, lu_words::kCurrentRecord);
    LRPCBL(ld, record, static_cast<int32_t>(body.size()), body, status);
  }
  if (!is_failure(status)) SLUWRT(ld, status);
  // The order matters: the LU flush moves the trailer out ahead of the end-of-file mark, and the
  // device flush comes last so that it covers both.
  if (!is_failure(status)) SLUFLU(ld, status);
  if (!is_failure(status)) DCWEOF(device_control_of(ld), status);
  if (!is_failure(status)) SFLUSH(lu, status);
  if (is_failure(status)) return report_end_not_written(lu, "WRTFTR", status);
  // Clears a non-zero status that is no failure, so success is returned as 0.
  status = 0;
}

void WRTTTR(const int32_t& lu, int32_t& status) {
  write_reel_or_tape_trailer(lis_headers::kTape, "WRTTTR", lu, status);
}

void WRTRTR(const int32_t& lu, int32_t& status) {
  write_reel_or_tape_trailer(lis_headers::kReel, "WRTRTR", lu, status);
}

}  // namespace wellio

/*
 * Carries LIS text records into the store and back out. R7STR names a possible new set by the
 * record's place, moves the context to the last set of the LU's file, applies the read filters,
 * and lets store_text_record extend that set or create one, with one object per record. W7STR
 * walks the objects of a set, and write_text_object makes one record from each. Texts above 255
 * characters pass through a fixed buffer piece by piece in both directions. The object identifier
 * holds the record type, so it is what lets a set be written back.
 */
#include "wellio/readwrite/lis_text_sets.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/getter_texts.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace store = store_texts;

constexpr std::string_view kAsStored = store::kAsStoredUnits;
constexpr std::string_view kTr = store::kTrAttribute.label;
constexpr int32_t kSetNameLength = 6;
constexpr int32_t kTypeDigits = 6;
constexpr int32_t kLongestPiece = 255;

// The record's body from its cursor to its end.
bool read_body(int32_t ld, int32_t record, std::string& body, int32_t& status) {
  // Reads 255 bytes at a time until a short piece or the end of the record: a body of 600 bytes
  // comes as 255, 255 and 90. A body of exactly 510 needs a third call to learn that nothing is
  // left.
  TextBuffer<kLongestPiece> piece;
  for (int32_t pieces = 0; pieces < kMaxSteps; ++pieces) {
    int32_t got = 0;
    int32_t read = 0;
    LRGCBL(ld, record, kLongestPiece, got, piece.text_arg(), read);
    body.append(piece.view().substr(0, static_cast<std::size_t>(std::max(got, 0))));
    // The end-of-record code is tested before is_failure, so that it ends the body normally
    // whatever its severity.
    if (read == record_layer_codes::kEndOfRecord || (!is_failure(read) && got < kLongestPiece)) {
      return true;
    }
    if (is_failure(read)) {
      status = read;
      return false;
    }
  }
  return true;
}

// The body as TR of the object at the context: one text, a long one
// piece by piece.
void store_body(int32_t context, const std::string& body, int32_t& status) {
  const auto total = static_cast<int32_t>(body.size());
  if (total <= kLongestPiece) {
    SSTCVL(context, body, total, kTr, 0, 1, kAsStored, status);
    return;
  }
  // Positions count from 1. For 600 characters the pieces start at 1, 256 and 511 with counts 255,
  // 255 and 90, and each call also passes the total of 600.
  for (int32_t first = 1; first <= total && !is_failure(status); first += kLongestPiece) {
    const int32_t count = std::min(kLongestPiece, total - first + 1);
    PUTLSA(context, kTr, 0, 1, first, count,
           std::string_view(body).substr(static_cast<std::size_t>(first - 1),
                                         static_cast<std::size_t>(count)),
           total, status);
  }
}

// The file's last set when it is a "TR" set of the encryption state.
bool continues_text_set(int32_t context, bool encrypted) {
  int32_t ignored = 0;
  if (upper_identifier(text_from_getter(CGTTYP, context, ignored)) != store::kTrType) return false;
  // Adding flag 0 changes nothing and returns the set's present flags. The record type is not
  // compared, so one set can hold records of types 232 and 234 as long as both are encrypted or
  // both are not.
  return ((SDTSF(context, 0, ignored) & kLisEncryptedSet) != 0) == encrypted;
}

// The steps of R7STR from the set on; false after a failure (the status).
bool store_text_record(int32_t context, int32_t ld, int32_t record, const std::string& name,
                       int32_t& status) {
  // The set takes the type of the record that starts it; later records keep their own type only in
  // their object identifiers.
  const int32_t type = at(record, lr_words::kType);
  const bool encrypted = has(record, lr_words::kFlags, lr_flags::kEncrypted);
  if (!continues_text_set(context, encrypted)) {
    SCRTST(context, lu_number_of(ld), type, name, store::kTrType, 0, status);
    if (!is_failure(status)) {
      SCRTAB(context, kTr, texts::kBlank, store::kTrAttribute.code, store::kTrAttribute.count, 0,
             status);
    }
    // The flag must be on the set before the next record arrives, since continues_text_set
    // compares it to decide whether that record joins this set.
    if (!is_failure(status) && encrypted) {
      int32_t ignored = 0;
      SDTSF(context, kLisEncryptedSet, ignored);
    }
    if (is_failure(status)) return false;
  }
  int32_t ignored = 0;
  SCRTOB(context, IGTDOR(context, ignored), 0, std::to_string(type), status);
  if (is_failure(status)) return false;
  int32_t position = 0;
  // Comes before read_body, which starts wherever the record's cursor stands.
  LRCPOS(ld, record, 1, position, status);
  std::string body;
  if (is_failure(status) || !read_body(ld, record, body, status)) return false;
  // Drops any status short of a failure left by the steps above, so that the result reflects the
  // storing of the body alone.
  status = 0;
  if (!body.empty()) store_body(context, body, status);
  return !is_failure(status);
}

// An element of TR of the object at the block, whole (a long text piece by
// piece); false when it cannot be read. A default or blank element is an
// empty text.
bool element_text(int32_t block, int32_t element, std::string& text) {
  int32_t status = 0;
  // The length chooses the getter: up to 255 characters SCGTVL fetches the text whole, above that
  // GETLSA fetches it by position.
  const int32_t length = IGTSL(block, kTr, 0, element, status);
  text.clear();
  if (length > kLongestPiece) {
    TextBuffer<kLongestPiece> piece;
    for (int32_t first = 1; first <= length; first += kLongestPiece) {
      const int32_t count = std::min(kLongestPiece, length - first + 1);
      int32_t total = 0;
      GETLSA(block, kTr, 0, element, first, count, piece.text_arg(), total, status);
      if (status != 0) return false;
      text += piece.view().substr(0, static_cast<std::size_t>(count));
    }
    return true;
  }
  TextBuffer<kLongestPiece> value;
  SCGTVL(value.text_arg(), block, kTr, 0, kAsStored, element, status);
  if (is_failure(status)) return false;
  // Cuts the buffer to the element's own length; a negative length counts as 0 and gives an empty
  // text.
  text = value.view().substr(0, static_cast<std::size_t>(std::max(length, 0)));
  return true;
}

// The record of the object at the block; false when it cannot be made (its
// record type is the one to report).
bool write_text_object(int32_t block, int32_t ld, bool encrypted, int32_t& type, int32_t& status) {
  int32_t ignored = 0;
  std::string identifier = text_from_getter(CGTOID, block, ignored);
  identifier.resize(std::min<std::size_t>(identifier.size(), kTypeDigits));
  // Set before any of the returns, because W7STR names this type in its report when the object
  // cannot be written.
  type = CTOI(identifier, ignored);
  int32_t read = 0;
  // The class test stands before SLUCRE, so an identifier that is no number, or a type outside the
  // text class, makes no record for this object.
  if (is_failure(ignored) || (LUGLV(type, read) & kLisTextRecordClass) == 0) return false;
  SLUCRE(ld, type, encrypted ? 1 : 0, status);
  if (is_failure(status)) return false;
  const int32_t record = current_lis_record(ld);
  int32_t counted = 0;
  const int32_t count = SIGTCT(block, kTr, counted);
  const int32_t elements = is_failure(counted) ? 0 : count;
  for (int32_t element = 1; element <= elements; ++element) {
    std::string text;
    if (!element_text(block, element, text)) return false;
    // An even number of bytes, at least 2.
    text.resize(std::max<std::size_t>(2, text.size() + text.size() % 2), ' ');
    LRPCBL(ld, record, static_cast<int32_t>(text.size()), text, status);
    if (is_failure(status)) return false;
  }
  return true;
}

}  // namespace

void R7STR(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  const int32_t record = current_lis_record(ld);
  if (record == 0) {
    status = SIGNLI(GETEDT(), record_layer_codes::kRecordNotOpen, "R7STR", "I ", lu_number_of(ld));
    return;
  }
  // The name is made for every record but used only when a new set is created. The twelfth record
  // of the file gives "12" followed by four blanks.
  const std::string name = position_text(ld, kSetNameLength);
  // LUTOCX and SLSSET must run before the filter and the storing: continues_text_set looks at the
  // set where the context stands, which has to be the file's last one.
  LUTOCX(ld, context, status);
  if (!is_failure(status)) SLSSET(context, status);
  if (is_failure(status)) {
    status = resignal(status, texts::kTextSetFront);
    return;
  }
  // Filtering comes before anything is created, so a skipped record leaves neither a set nor an
  // object behind.
  if (lis_record_filtered(context, ld, store::kTrType, name, texts::kTextSetFront, status)) return;
  if (!store_text_record(context, ld, record, name, status)) {
    // The answer of the report is dropped on purpose, so the caller keeps the status of the step
    // that failed.
    report_record_not_processed(ld, "R7STR");
  }
}

void W7STR(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  if (refused_unless_lis(ld, texts::kTextSetWriterFront, status)) return;
  int32_t ignored = 0;
  const bool encrypted = (SDTSF(context, 0, ignored) & kLisWriteEncrypted) != 0;
  // The walk moves the scratch block, which leaves the caller's context on the set for PUTMKL at
  // the end.
  const ScratchBlock scratch(context, status);
  if (!scratch.made()) return;
  const int32_t n = scratch.block();
  int32_t type = 0;
  bool written = true;
  int32_t walked = 0;
  for (SINOBJ(n, walked); walked == 0 && written; SNXOBJ(n, 0, walked)) {
    written = write_text_object(n, ld, encrypted, type, status);
  }
  // Called once after the loop for the last object's record; between objects the next SLUCRE
  // follows with no SLUWRT of its own here.
  if (written) SLUWRT(ld, status);
  if (written && !is_failure(status)) {
    if (severity_of(status) < 2) PUTMKL(context, lu_number_of(ld), ignored);
    return;
  }
  status = SIGNLII(GETEDT(), codes::kRecordNotProcessed, "W7STR", "II ", lu_number_of(ld), type);
  // A record still current after the failure is written out so that it does not stay pending on
  // the LU. Its status goes to ignored, which keeps the report's status for the caller.
  if (current_lis_record(ld) != 0) SLUWRT(ld, ignored);
}

}  // namespace wellio

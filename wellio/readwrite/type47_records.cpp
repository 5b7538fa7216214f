/*
 * Moves LIS type-47 records between a logical unit and the store while keeping their M and T
 * blocks as raw pool memory. On reading, R747 parses the sizes, has CRT47S create the set, and
 * stores pool handles as integer attributes; a map private to the code records the length and file
 * of those blocks. On writing, W747 walks the objects and checks their handles against that map
 * before a record is created. Blocks stay allocated until free_type47_blocks is called for their
 * file, after which their handles are no longer accepted for writing.
 */
#include "wellio/readwrite/type47_records.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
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

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr int32_t kType47 = 47;
constexpr int32_t kIdentifierLength = 4;
constexpr int32_t kSetNameLength = 12;
constexpr int32_t kByteCode = 66;
constexpr int32_t kShortCode = 79;
constexpr int32_t kLongCode = 73;
// What the record's fields can hold: one byte, and a 16-bit signed size.
constexpr int32_t kLargestByte = 255;
constexpr int32_t kLargestTBlock = 32767;

// One row of the set's template: the attribute's label and the representation code CRT47S creates
// it with.
struct Type47Attribute {
  std::string_view label;
  int32_t code;
};
constexpr Type47Attribute kTemplate[] = {{texts::kFormLabel, kByteCode},
                                         {texts::kTBlockSizeLabel, kShortCode},
                                         {texts::kTBlocksLabel, kLongCode},
                                         {texts::kMBlockSizeLabel, kByteCode},
                                         {texts::kMBlockLabel, kLongCode}};

// A block the reader made: the bytes it holds and the FID of its file.
struct HeldBlock {
  // Bytes actually received. A writer may ask for fewer but not more: a block of 100 satisfies a
  // size of 80 and fails one of 120.
  int32_t length = 0;
  // The key free_type47_blocks matches on, so it must be the file whose objects carry the handle.
  int32_t fid = -1;
};

// The register of blocks, keyed by pool handle and shared by reading, writing and freeing. It is
// built on first use and lasts as long as the process. A handle has to be entered here once an
// attribute names it, or W747 will refuse it and free_type47_blocks will not find it.
std::unordered_map<int32_t, HeldBlock>& held_blocks() {
  static std::unordered_map<int32_t, HeldBlock> blocks;
  return blocks;
}

void free_pool_block(int32_t handle) {
  // MMDEOH writes over the block it frees; the handle travels as a copy.
  const int32_t copy = handle;
  // The status of the freeing is dropped, so a failure the caller is already reporting is not
  // overwritten.
  int32_t ignored = 0;
  MMDEOH(library_pool(), copy, ignored);
}

// True when the reader made the block and it holds `length` bytes.
bool holds_bytes(int32_t handle, int32_t length) {
  const auto found = held_blocks().find(handle);
  return found != held_blocks().end() && found->second.length >= length;
}

// One block of `count` bytes read at the record's cursor: its handle and
// the bytes it received (a block that received none is freed: handle 0).
// With LU flag 0x40 a block is never made larger than what the record has
// left.
int32_t read_block(int32_t ld, int32_t record, int32_t count, int32_t& got, int32_t& status) {
  int32_t wanted = count;
  if (has(ld, lu_words::kFlags, lu_flags::kBuffered)) {
    int32_t ignored = 0;
    // With 30 bytes left and a count of 100 this asks for 30, and with none left for 0. The caller
    // notices a short block by comparing got with its own count, not with this reduced figure.
    wanted = std::clamp(LRGREM(ld, record, ignored), 0, count);
  }
  int32_t handle = 0;
  got = 0;
  LRGBUF(ld, record, wanted, got, handle, status);
  // A handle can come back without any bytes. Freeing it here lets callers treat handle 0 as the
  // one sign that nothing was read.
  if (got <= 0 && handle != 0) {
    free_pool_block(handle);
    handle = 0;
  }
  return handle;
}

// A read that returned no block without failing also counts as the end, which covers a request
// that read_block reduced to 0 bytes.
bool at_end_of_record(int32_t status) {
  return status == record_layer_codes::kEndOfRecord || !is_failure(status);
}

// The fields before the M block; false when the record ends or fails first.
struct Type47Head {
  TextBuffer<kIdentifierLength> identifier;
  int32_t form = 0;
  int32_t t_size = 0;
  int32_t m_size = 0;
};

// Reads the fields in the order they stand in the record, each read continuing where the last
// stopped. A false result with a status that is no failure means the record was too short;
// read_type47 turns that case into its own error.
bool read_head(int32_t ld, int32_t record, Type47Head& head, int32_t& status) {
  int32_t got = 0;
  LRGCBL(ld, record, kIdentifierLength, got, head.identifier.text_arg(), status);
  if (is_failure(status) || got < kIdentifierLength) return false;
  LRGBBL(ld, record, 1, got, &head.form, status);
  if (is_failure(status) || got < 1) return false;
  RPGIBL(ld, record, kShortCode, -1, 1, got, &head.t_size, status);
  if (is_failure(status) || got < 1) return false;
  LRGBBL(ld, record, 1, got, &head.m_size, status);
  return !is_failure(status) && got == 1;
}

// Does nothing once the status is a failure, so calls can follow one another without tests in
// between and the first failure is the one that survives.
void store_integer(int32_t context, std::string_view label, int32_t value, int32_t element,
                   int32_t& status) {
  if (!is_failure(status)) SSTIVL(context, value, label, 0, element, kAsStored, status);
}

// The T blocks to the end of the record, each stored as the next element of
// OHT; false after a failure (a block cut short: R7 348).
bool read_t_blocks(int32_t context, int32_t ld, int32_t record, int32_t t_size, int32_t fid,
                   int32_t& status) {
  for (int32_t element = 1; element <= kMaxSteps; ++element) {
    int32_t got = 0;
    int32_t read = 0;
    const int32_t handle = read_block(ld, record, t_size, got, read);
    if (handle == 0) {
      if (at_end_of_record(read)) return true;
      status = read;
      return false;
    }
    // With a T size of 100 and 250 bytes left, elements 1 and 2 are stored and the third read gets
    // 50: that block is freed and the record fails, while the first two stay stored. With 200
    // bytes left the third read gets nothing and the record ends normally.
    if (got < t_size) {
      free_pool_block(handle);
      status = codes::kTemplateBuilt;
      return false;
    }
    // Entered before the store sees the handle. If storing then fails, the block is still owned by
    // the register and goes with its file, so it must not be freed here.
    held_blocks()[handle] = {got, fid};
    store_integer(context, texts::kTBlocksLabel, handle, element, status);
    if (is_failure(status)) return false;
  }
  return true;
}

// The steps of R747 after the filter; false after a failure (the status).
bool read_type47(int32_t context, int32_t ld, int32_t record, std::string_view name,
                 int32_t& status) {
  int32_t position = 0;
  LRCPOS(ld, record, 1, position, status);
  if (is_failure(status)) return false;
  Type47Head head;
  if (!read_head(ld, record, head, status)) {
    if (!is_failure(status)) status = codes::kTemplateBuilt;
    return false;
  }
  // The M block is read before the set is created, so a record cut short this early leaves nothing
  // in the store. Until it is entered in the register, this function owns the block and must free
  // it on failure. A size of 0 leaves the handle 0.
  int32_t m_block = 0;
  if (head.m_size > 0) {
    int32_t got = 0;
    m_block = read_block(ld, record, head.m_size, got, status);
    if (got < head.m_size) {
      if (m_block != 0) free_pool_block(m_block);
      status = codes::kTemplateBuilt;
      return false;
    }
  }
  int32_t fid = -1;
  GTIUFN(context, fid, status);
  if (!is_failure(status)) CRT47S(context, name, status);
  // Done only after CRT47S succeeded, because the context stands on the new set from then on. The
  // status is dropped, so this step cannot fail the read.
  if (!is_failure(status) && has(record, lr_words::kFlags, lr_flags::kEncrypted)) {
    int32_t ignored = 0;
    SDTSF(context, 1, ignored);
  }
  if (!is_failure(status)) {
    int32_t ignored = 0;
    SCRTOB(context, IGTDOR(context, ignored), 0, head.identifier.trimmed(), status);
  }
  store_integer(context, texts::kFormLabel, head.form, 1, status);
  store_integer(context, texts::kMBlockSizeLabel, head.m_size, 1, status);
  store_integer(context, texts::kMBlockLabel, m_block, 1, status);
  if (is_failure(status)) {
    if (m_block != 0) free_pool_block(m_block);
    return false;
  }
  // Ownership passes to the register here, once the attribute holds the handle. The failure exits
  // below therefore leave the block alone.
  if (m_block != 0) held_blocks()[m_block] = {head.m_size, fid};
  store_integer(context, texts::kTBlockSizeLabel, head.t_size, 1, status);
  if (is_failure(status)) return false;
  // Tested before the T loop because read_block clamps between 0 and the count, which requires a
  // count that is not negative. The sizes and the M block are already stored and remain so.
  if (head.t_size < 1) {
    status = codes::kTemplateBuilt;
    return false;
  }
  return read_t_blocks(context, ld, record, head.t_size, fid, status);
}

// An integer of the object at the block, as stored; false when it has none.
bool object_integer(int32_t block, std::string_view label, int32_t element, int32_t& value) {
  // The status stays local: callers learn only whether there is a usable integer. A severity up to
  // 1 is accepted, but a value that is merely the default counts as none.
  int32_t status = 0;
  value = SIGTVL(block, label, 0, kAsStored, element, status);
  return severity_of(status) <= 1 && status != store_codes::kDefaultValue;
}

// The record of the object at the block, on the LU's current record; false
// when the object cannot give one.
bool write_object(int32_t block, int32_t ld, int32_t& status) {
  int32_t form = 0;
  int32_t t_size = 0;
  int32_t m_size = 0;
  // Everything that can disqualify the object is checked before SLUCRE, so a refused object starts
  // no record. The limits are those of the fields: a form or M size of 255 passes and 256 does
  // not, and a T size of 32768 is refused.
  if (!object_integer(block, texts::kFormLabel, 1, form) ||
      !object_integer(block, texts::kTBlockSizeLabel, 1, t_size) ||
      !object_integer(block, texts::kMBlockSizeLabel, 1, m_size) || form < 0 ||
      form > kLargestByte || m_size < 0 || m_size > kLargestByte || t_size < 0 ||
      t_size > kLargestTBlock) {
    return false;
  }
  int32_t m_block = 0;
  if (m_size > 0 &&
      (!object_integer(block, texts::kMBlockLabel, 1, m_block) || !holds_bytes(m_block, m_size))) {
    return false;
  }
  int32_t counted = 0;
  const int32_t count = SIGTCT(block, texts::kTBlocksLabel, counted);
  // An absent OHT, or one whose count cannot be had, gives a record without T blocks rather than a
  // refusal.
  const int32_t t_count = counted == store_codes::kAbsentValue || is_failure(counted) ? 0 : count;
  // Handles are collected first, so a bad last element is found before anything has been written.
  std::vector<int32_t> t_blocks;
  for (int32_t element = 1; element <= t_count; ++element) {
    int32_t handle = 0;
    if (!object_integer(block, texts::kTBlocksLabel, element, handle) ||
        !holds_bytes(handle, t_size)) {
      return false;
    }
    t_blocks.push_back(handle);
  }

  SLUCRE(ld, kType47, 0, status);
  if (is_failure(status)) return false;
  const int32_t record = current_lis_record(ld);
  TextBuffer<kIdentifierLength> identifier;
  int32_t ignored = 0;
  CGTOID(identifier.text_arg(), block, ignored);
  // The fields go out in the order read_head takes them in, followed by the M block and the T
  // blocks. The two sequences must be changed together.
  LRPCBL(ld, record, kIdentifierLength, identifier.view(), status);
  if (!is_failure(status)) LRPBBL(ld, record, 1, &form, status);
  if (!is_failure(status)) RPPIBL(ld, record, kShortCode, -1, 1, &t_size, status);
  if (!is_failure(status)) LRPBBL(ld, record, 1, &m_size, status);
  if (!is_failure(status) && m_size > 0) LRPBUF(ld, record, m_size, m_block, status);
  for (const int32_t handle : t_blocks) {
    if (!is_failure(status)) LRPBUF(ld, record, t_size, handle, status);
  }
  // Returning before SLUWRT leaves the incomplete record current, where W747 can mark it as
  // dropped.
  if (is_failure(status)) return false;
  SLUWRT(ld, status);
  return !is_failure(status);
}

}  // namespace

void CRT47S(const int32_t& context, std::string_view set_name, int32_t& status) {
  status = 0;
  const int32_t lu = IGTLU(context, status);
  if (is_failure(status)) return;
  int32_t record_type = 0;
  int32_t explicit_flag = 0;
  LUGLRT(lu, record_type, explicit_flag, status);
  if (is_failure(status)) return;
  SCRTST(context, lu, record_type, set_name, texts::kType47Type, 0, status);
  // The first attribute that fails stops the rest from being created; the set and the attributes
  // made before it are not removed here.
  for (const Type47Attribute& a : kTemplate) {
    if (!is_failure(status)) SCRTAB(context, a.label, texts::kBlank, a.code, 1, 0, status);
  }
}

void R747(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  if (refused_unless_lis(ld, "R747", status)) return;
  const int32_t record = current_lis_record(ld);
  if (record == 0) {
    status = SIGNLI(GETEDT(), record_layer_codes::kRecordNotOpen, "R747", "I ", lu_number_of(ld));
    return;
  }
  const std::string name = position_text(ld, kSetNameLength);
  LUTOCX(ld, context, status);
  if (is_failure(status)) {
    report_record_not_processed(ld, "R747");
    return;
  }
  // A filtered record ends here with the status the filter set, before a set or block is made and
  // without the report of an unprocessed record.
  if (lis_record_filtered(context, ld, texts::kType47Type, name, "R747", status)) return;
  if (!read_type47(context, ld, record, name, status)) report_record_not_processed(ld, "R747");
}

void W747(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  if (refused_unless_lis(ld, "W747", status)) return;
  const ScratchBlock scratch(context, status);
  if (!scratch.made()) return;
  const int32_t n = scratch.block();
  int32_t walked = 0;
  // Walks a scratch block, so the caller's context keeps its place. The first object that fails
  // ends the walk; records written for earlier objects are not taken back.
  for (SINOBJ(n, walked); walked == 0; SNXOBJ(n, 0, walked)) {
    int32_t written = 0;
    if (write_object(n, ld, written)) continue;
    const int32_t record = current_lis_record(ld);
    if (record != 0) {
      // The drop flag has to be set before SLUWRT closes the record. That call's status is
      // ignored, since the caller gets the message signalled below.
      at(record, lr_words::kFlags) |= lr_flags::kDrop;
      int32_t ignored = 0;
      SLUWRT(ld, ignored);
    }
    status =
        SIGNLII(GETEDT(), codes::kRecordNotProcessed, "W747", "II ", lu_number_of(ld), kType47);
    return;
  }
  status = 0;
}

void free_type47_blocks(const int32_t& fid) {
  auto& blocks = held_blocks();
  for (auto k = blocks.begin(); k != blocks.end();) {
    if (k->second.fid == fid) {
      free_pool_block(k->first);
      // Erasing invalidates the iterator, so the walk goes on from the one erase returns, and the
      // handle is freed while its entry still exists.
      k = blocks.erase(k);
    } else {
      ++k;
    }
  }
}

std::size_t type47_blocks_held() { return held_blocks().size(); }

}  // namespace wellio

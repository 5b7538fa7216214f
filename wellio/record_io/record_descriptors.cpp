#include "wellio/record_io/record_descriptors.h"

#include <array>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;

constexpr int32_t kBlockType = 0x22000000;

// The free lists shared by every LU, and how many descriptors were made.
struct FreeLists {
  int32_t extents = 0;
  int32_t records = 0;
  int32_t extents_made = 0;
  int32_t records_made = 0;
};

FreeLists& free_lists() {
  static FreeLists lists;
  return lists;
}

// Below this log threshold every new descriptor is reported.
constexpr int32_t kDebugThreshold = -1;

int32_t take_from(int32_t& head, int32_t link_word, int32_t words, int32_t& made_count,
                  int32_t created_code, int32_t lu, std::string_view routine, bool report,
                  int32_t& status) {
  status = 0;
  if (head != 0) {
    const int32_t d = head;
    head = at(d, link_word);
    return d;
  }
  const int32_t d = new_pool_record(words, status);
  if (d == 0) return 0;
  ++made_count;
  if (report && log_threshold() < kDebugThreshold) {
    SIGNLII(GETEDT(), created_code, routine, "II ", made_count, lu);
  }
  return d;
}

}  // namespace

int32_t new_pool_record(int32_t words, int32_t& status) {
  int32_t* pool = library_pool();
  int32_t handle = 0;
  MMALOH(pool, words, kBlockType, handle, status);
  if (is_failure(status)) return 0;
  int32_t size = 0;
  const int32_t index = MMGMMP(pool, handle, 0, size, status);
  if (index == 0) return 0;
  for (int32_t k = 1; k < words; ++k) pool[index + k] = 0;
  pool[index] = handle;
  return index;
}

bool zero_descriptor(int32_t d, std::string_view routine, std::string_view text, int32_t& status) {
  if (d != 0) return false;
  SIGTXT0(status, codes::kReportFatal, routine, text);
  return true;
}

void report_wild_loop(std::string_view routine, std::string_view text, int32_t& status) {
  SIGTXT0(status, codes::kReportFatal, routine, text);
}

bool unit_not_open(int32_t ld, std::string_view routine, int32_t& status) {
  if (has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) return false;
  status = SIGNLI(GETEDT(), record_io_codes::kLuNotOpen, routine, "I ", lu_number_of(ld));
  return true;
}

int32_t take_extent(int32_t lu, std::string_view routine, bool report, int32_t& status) {
  FreeLists& lists = free_lists();
  return take_from(lists.extents, extent_words::kLink, extent_words::kSize, lists.extents_made,
                   codes::kExtentCreated, lu, routine, report, status);
}

void give_extent(int32_t x) {
  at(x, extent_words::kLink) = free_lists().extents;
  free_lists().extents = x;
}

int32_t take_logical_record(int32_t lu, std::string_view routine, bool report, int32_t& status) {
  FreeLists& lists = free_lists();
  return take_from(lists.records, lr_words::kLink, lr_words::kSize, lists.records_made,
                   codes::kRecordCreated, lu, routine, report, status);
}

void give_logical_record(int32_t r) {
  at(r, lr_words::kLink) = free_lists().records;
  free_lists().records = r;
}

std::span<uint8_t> record_buffer(int32_t pr) {
  // A record is read a few bytes at a time from the buffer of one physical
  // record after another, and a converter reads one unit's while it writes
  // another's: the two buffers looked up last are kept while no pointer
  // value is registered, moved or released.
  struct Seen {
    int32_t word = 0;
    uint64_t changes = ~uint64_t{0};
    std::span<std::byte> bytes;
  };
  static std::array<Seen, 2> seen;
  static std::size_t older = 0;
  const int32_t word = at(pr, pr_words::kBuffer);
  std::size_t k = 0;
  if (word != seen[0].word || seen[0].changes != pointer_value_change_count) {
    k = 1;
    if (word != seen[1].word || seen[1].changes != pointer_value_change_count) {
      k = older;
      seen[k] = {word, pointer_value_change_count, pointer_value_span(word)};
    }
  }
  older = 1 - k;
  return {reinterpret_cast<uint8_t*>(seen[k].bytes.data()), seen[k].bytes.size()};
}

int32_t get_be16(std::span<const uint8_t> buffer, int32_t offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) + 2 > buffer.size()) return 0;
  return buffer[static_cast<std::size_t>(offset)] * 256 +
         buffer[static_cast<std::size_t>(offset) + 1];
}

void put_be16(std::span<uint8_t> buffer, int32_t offset, int32_t value) {
  if (offset < 0 || static_cast<std::size_t>(offset) + 2 > buffer.size()) return;
  buffer[static_cast<std::size_t>(offset)] = static_cast<uint8_t>((value >> 8) & 0xFF);
  buffer[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(value & 0xFF);
}

int32_t lu_number_of(int32_t ld) { return at(ld, lu_words::kLuNumber); }

int32_t lu_format_of(int32_t ld) {
  const LuRow* row = lu_row(lu_number_of(ld));
  return row == nullptr ? 0 : row->format;
}

void set_lu_format(int32_t ld, int32_t format) {
  if (LuRow* row = lu_row(lu_number_of(ld)); row != nullptr) row->format = format;
}

}  // namespace wellio

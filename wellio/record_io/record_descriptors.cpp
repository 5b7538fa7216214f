/*
 * Makes the pool records behind the descriptors and holds the library-wide state that the header's
 * inline functions work on: the free lists and the two-entry buffer cache. The inline fast paths
 * come here only when a free list is empty or a buffer is not cached. The fatal reports and the
 * test for an open unit are shared by the record layers.
 */
#include "wellio/record_io/record_descriptors.h"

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

// Below this log threshold every new descriptor is reported.
constexpr int32_t kDebugThreshold = -1;

// The count rises only when a pool record was really made, so descriptors reused from a free list
// never change it.
int32_t new_descriptor(int32_t words, int32_t& made_count, int32_t created_code, int32_t lu,
                       std::string_view routine, bool report, int32_t& status) {
  status = 0;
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
  // The handle is resolved to a pool index; 0 means failure, since index 0 stands for no
  // descriptor.
  if (index == 0) return 0;
  // Words 1 and up are cleared because pool memory is not assumed to be zero, and links and flags
  // must start at 0.
  for (int32_t k = 1; k < words; ++k) pool[index + k] = 0;
  pool[index] = handle;
  return index;
}

void report_zero_descriptor(std::string_view routine, std::string_view text, int32_t& status) {
  SIGTXT0(status, codes::kReportFatal, routine, text);
}

void report_wild_loop(std::string_view routine, std::string_view text, int32_t& status) {
  SIGTXT0(status, codes::kReportFatal, routine, text);
}

bool unit_not_open(int32_t ld, std::string_view routine, int32_t& status) {
  if (has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) return false;
  status = SIGNLI(GETEDT(), record_io_codes::kLuNotOpen, routine, "I ", lu_number_of(ld));
  return true;
}

namespace descriptor_lists {

// One set serves all LUs, so a descriptor given back by one can be taken by another.
constinit FreeLists free_lists;

int32_t new_extent(int32_t lu, std::string_view routine, bool report, int32_t& status) {
  return new_descriptor(extent_words::kSize, free_lists.extents_made, codes::kExtentCreated, lu,
                        routine, report, status);
}

int32_t new_logical_record(int32_t lu, std::string_view routine, bool report, int32_t& status) {
  return new_descriptor(lr_words::kSize, free_lists.records_made, codes::kRecordCreated, lu,
                        routine, report, status);
}

}  // namespace descriptor_lists

namespace record_buffer_cache {

constinit Cache cache;

std::span<uint8_t> look_up(int32_t word) {
  const std::size_t k = cache.older;
  // The change count is stored with the span. Once a pointer value changes, the counts differ and
  // record_buffer looks the word up again instead of using an outdated address.
  cache.seen[k] = {word, pointer_value_change_count, pointer_value_span(word)};
  // The other entry is now the older one: after filling entry 0, the next miss replaces entry 1.
  cache.older = 1 - k;
  return {reinterpret_cast<uint8_t*>(cache.seen[k].bytes.data()), cache.seen[k].bytes.size()};
}

}  // namespace record_buffer_cache

void set_lu_format(int32_t ld, int32_t format) {
  // An LU without a table row is passed over silently, and lu_format_of then gives 0 for it.
  if (LuRow* row = lu_row(lu_number_of(ld)); row != nullptr) row->format = format;
}

}  // namespace wellio

#include "wellio/record_io/file_header_table.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/handles/handle_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace texts = record_io_texts;

constexpr int32_t kEntryWords = 7;
// The pool's faults here are reported without ending the process: a file
// with very many headers can exhaust the pool.
constexpr int32_t kPoolFault = 4;

// The names the entries hold, by handle. An entry's name lives as long as
// its table: kept as a string item of the library's group, every header of
// every file a process met stayed in the pool and on the heap (the text, its
// address word, its index slot: about 120 bytes a file of a listing batch,
// for as long as the process ran).
platform::HandleTable<std::string>& header_names() {
  static platform::HandleTable<std::string> names;
  return names;
}

// A handle for the name without its trailing blanks; 0 for a blank name.
int32_t keep_name(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  if (end == std::string_view::npos) return 0;
  return header_names().add(std::string(name.substr(0, end + 1)));
}

constexpr int32_t kLow16 = 0xFFFF;

// True when an entry names the header at `address`, met with `files` files
// counted: the same place on the same unit and LU, and the record number or
// the file count of then.
bool same_header(const int32_t* entry, int32_t files, const RecordAddress& address) {
  const int32_t* known = entry + 3;
  const auto high = [](int32_t word, int shift) { return static_cast<uint32_t>(word) >> shift; };
  return known[0] == address[0] && known[1] == address[1] &&
         high(known[2], 16) == high(address[2], 16) && high(known[3], 24) == high(address[3], 24) &&
         ((known[2] & kLow16) == (address[2] & kLow16) || entry[2] == files);
}

// Gives the header `record` a record number whose low 16 bits are `number`
// (addresses keep no more of it) and moves the numbers of the records queued
// behind it, and the LU's count, by as much.
void renumber_from(int32_t ld, int32_t record, int32_t number) {
  const int32_t shift = number - (at(record, lr_words::kNumber) & kLow16);
  if (shift == 0) return;
  at(record, lr_words::kNumber) += shift;
  for (int32_t r = at(ld, lu_record_words::kRecordListHead), steps = 0; r != 0 && steps < kMaxSteps;
       r = at(r, lr_words::kLink), ++steps) {
    at(r, lr_words::kNumber) += shift;
  }
  at(ld, lu_words::kLogicalRecordNumber) += shift;
}

void fill_entry(int32_t* entry, const FileHeaderFacts& facts, int32_t files,
                const RecordAddress& address) {
  entry[0] = facts.number;
  entry[1] = keep_name(facts.name);
  entry[2] = files;
  std::copy(address.begin(), address.end(), entry + 3);
}

}  // namespace

RecordAddress logical_record_address(int32_t lu_descriptor, int32_t record) {
  const int32_t ld = lu_descriptor;
  RecordAddress address{kMissingPosition, kMissingPosition, 0, 0};
  const int32_t first = at(record, lr_words::kFirstExtent);
  const int32_t pr = first != 0 ? at(first, extent_words::kRecord) : 0;
  if (pr != 0) {
    if (has(ld, lu_words::kFlags, lu_flags::kTapeLike)) {
      // The physical record's number in its file, which a search on a tape
      // counts from the file's header (not its count since the unit opened).
      address[0] = at(pr, pr_words::kNumberSinceHeader);
    } else {
      address[0] = at(pr, pr_words::kAddress);
      address[1] = at(pr, pr_words::kAddress + 1);
    }
  }
  const int32_t lu = lu_number_of(ld);
  const LuRow* row = lu_row(lu);
  const int32_t sequence = row != nullptr ? row->suSequence : 0;
  address[2] =
      static_cast<int32_t>(static_cast<uint32_t>(sequence) << 16 |
                           (static_cast<uint32_t>(at(record, lr_words::kNumber)) & 0xFFFFu));
  address[3] = static_cast<int32_t>(static_cast<uint32_t>(lu) << 24 |
                                    (static_cast<uint32_t>(at(ld, lu_words::kFilesMet)) & 0xFFFFu));
  return address;
}

void register_file_header(int32_t lu_descriptor, int32_t record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  int32_t* pool = library_pool();
  const int32_t handle = at(ld, lu_words::kHeaderTable);
  int32_t size = 0;
  int32_t step = 0;
  int32_t index = handle != 0 ? MMGMMP(pool, handle, 0, size, step) : 0;
  if (index == 0) {
    SIGTXT0(status, kPoolFault, "SLUREA", texts::kHeaderTableNotMapped);
    return;
  }
  const FileHeaderFacts facts = file_header_facts(ld, record);
  const RecordAddress address = logical_record_address(ld, record);
  const int32_t files = at(ld, lu_words::kFilesMet);
  const int32_t entries = size / kEntryWords;
  for (int32_t e = 0; e < entries; ++e) {
    int32_t* entry = pool + index + e * kEntryWords;
    if (entry[0] == kMissingPosition) return fill_entry(entry, facts, files, address);
    if (entry[0] == facts.number && same_header(entry, files, address)) {
      at(ld, lu_words::kFilesMet) = entry[2];
      renumber_from(ld, record, entry[5] & kLow16);
      return;
    }
  }
  const int32_t more = std::max(header_table_start_entries(), 1);
  MMEXOH(pool, handle, more * kEntryWords, step);
  index = is_failure(step) ? 0 : MMGMMP(pool, handle, 0, size, step);
  if (index == 0) {
    SIGTXT0(status, kPoolFault, "SLUREA", texts::kCannotExtendHeaderTable);
    return;
  }
  set_header_table_start_entries(entries + more);
  for (int32_t e = entries; e < entries + more; ++e)
    pool[index + e * kEntryWords] = kMissingPosition;
  fill_entry(pool + index + entries * kEntryWords, facts, files, address);
}

std::string header_name(int32_t name) {
  const std::string* text = header_names().find(name);
  return text == nullptr ? std::string() : *text;
}

void release_header_names(int32_t table_handle) {
  int32_t* pool = library_pool();
  int32_t size = 0;
  int32_t status = 0;
  const int32_t index = MMGMMP(pool, table_handle, 0, size, status);
  if (index == 0 || is_failure(status)) return;
  for (int32_t e = 0; e < size / kEntryWords; ++e) {
    int32_t* entry = pool + index + e * kEntryWords;
    if (entry[0] == kMissingPosition) break;
    header_names().remove(entry[1]);
    entry[1] = 0;
  }
}

}  // namespace wellio

/*
 * Decides whether a set found on an LU is to be read. RDFILT builds a filter block in the library
 * pool and puts it at the head of the LU's chain; RDENAB walks the chain, and the first filter
 * that matches gives the answer. The newest filter therefore wins over older ones, and a set that
 * no filter matches is read. LUENAB is the same test for a caller that has an LU number instead of
 * a descriptor. A few set types are read whatever the filters say.
 */
#include "wellio/readwrite/read_filter.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;

// Filter block words.
namespace filter_words {
// Word 0 is not named here: it holds the block's own handle, which RDFILT stores as the head of
// the chain.
constexpr int32_t kNext = 1;
constexpr int32_t kEnable = 2;
constexpr int32_t kFileName = 3;
constexpr int32_t kFileNumber = 4;
constexpr int32_t kRecordType = 5;
constexpr int32_t kSetType = 6;
constexpr int32_t kSetName = 7;
constexpr int32_t kSubstringWildcard = 8;
constexpr int32_t kSingleWildcard = 9;
constexpr int32_t kWords = 10;
}  // namespace filter_words
namespace fw = filter_words;

constexpr int32_t kLibraryGroup = 0;
constexpr std::size_t kLongestPattern = 255;

std::string_view first_255(std::string_view text) {
  return text.substr(0, std::min(text.size(), kLongestPattern));
}

// The words of the filter block of a handle; nullptr for a handle that
// names no block of a filter's size.
int32_t* filter_block(int32_t handle) {
  int32_t* pool = library_pool();
  int32_t size = 0;
  int32_t lookup = 0;
  const int32_t index = MMGMMP(pool, handle, 0, size, lookup);
  if (index == 0 || is_failure(lookup) || size < fw::kWords) return nullptr;
  return pool + index;
}

// Here -1 on either side means any number, so an unknown number of the set matches every filter: 3
// against -1 matches, 3 against 4 does not.
bool matches_number(int32_t wanted, int32_t given) {
  return wanted == -1 || given == -1 || wanted == given;
}

}  // namespace

bool always_read(std::string_view set_type) {
  const std::string upper = upper_identifier(set_type);
  return upper == store_texts::kUpdateType || upper == store_texts::kFileHeaderType ||
         upper == store_texts::kOriginType;
}

void RDFILT(const int32_t& lu, std::string_view set_type, std::string_view set_name,
            std::string_view file_number, std::string_view file_name,
            const int32_t& record_type, const int32_t& enable, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  const std::string type = upper_identifier(first_255(set_type));
  // Only switching off is refused, and only for a type given by its plain name. A pattern that
  // happens to cover such a type is accepted, and RDENAB makes the exception when it matches.
  if (enable == 0 && always_read(type)) {
    status = SIGNLC(GETEDT(), codes::kCannotFilter, "RDFILT", "C ", type);
    return;
  }
  const std::string name = upper_identifier(first_255(set_name));

  int32_t* pool = library_pool();
  int32_t file_si = 0;
  int32_t type_si = 0;
  int32_t name_si = 0;
  int32_t step = 0;
  // The file name is kept as given while type and name were put in upper case, in line with
  // RDENAB, which matches the file name with PATMAT and the other two with IDPATM.
  MMALSH(pool, first_255(file_name), -1, 0, kLibraryGroup, 0, file_si, step);
  if (!is_failure(step)) MMALSH(pool, type, -1, 1, kLibraryGroup, 0, type_si, step);
  if (!is_failure(step)) MMALSH(pool, name, -1, 1, kLibraryGroup, 0, name_si, step);
  if (is_failure(step)) {
    status = step;
    return;
  }
  const int32_t block = new_pool_record(fw::kWords, status);
  if (block == 0) return;
  status = 0;

  const Wildcards wildcards = wildcards_in_force();
  int32_t number = -1;
  // The substring wildcard alone stands for any file number and is stored as -1; other text is
  // converted, so "12" gives 12.
  if (!equal_padded(file_number, std::string_view(&wildcards.substring, 1))) {
    number = CTOI(file_number, status);
  }
  int32_t* words = pool + block;
  words[fw::kEnable] = enable != 0 ? 1 : 0;
  words[fw::kFileName] = file_si;
  words[fw::kFileNumber] = number;
  words[fw::kRecordType] = record_type;
  words[fw::kSetType] = type_si;
  words[fw::kSetName] = name_si;
  // Both wildcard characters are kept with the filter, so that its patterns keep their meaning if
  // the settings change later.
  words[fw::kSubstringWildcard] = static_cast<unsigned char>(wildcards.substring);
  words[fw::kSingleWildcard] = static_cast<unsigned char>(wildcards.single);
  // Linked in front of the older filters, after the words above are filled. If one filter switches
  // off all sets and a later one switches on the name A1, A1 meets the later filter first and is
  // read, while the others fall through to the older one and are skipped.
  int32_t& head = at(ld, lu_record_words::kPendingBlocks);
  words[fw::kNext] = head;
  head = words[0];
}

bool RDENAB(const int32_t& lu_descriptor, std::string_view set_type, std::string_view set_name,
            const int32_t& file_number, std::string_view file_name, const int32_t& record_type,
            int32_t& status) {
  status = 0;
  int32_t handle = at(lu_descriptor, lu_record_words::kPendingBlocks);
  if (handle == 0) return true;
  // Declared ahead of the loop because put_in_force changes the wildcards in force for each filter
  // it tests.
  const CallersWildcards callers;
  const std::string type = upper_identifier(set_type);
  const std::string name = upper_identifier(set_name);
  int32_t ignored = 0;
  for (int32_t steps = 0; handle != 0; ++steps) {
    // Bounds the walk in case the chain loops back on itself; the set is then read and the status
    // carries the report.
    if (steps >= kMaxSteps) {
      SIGTXT0(status, codes::kReportFault, "RDENAB", report_texts::kWildLoop100);
      return true;
    }
    const int32_t* words = filter_block(handle);
    // A handle that leads to no usable block ends the walk, and the set is read.
    if (words == nullptr) return true;
    // Taken before the tests, since each continue below relies on the handle already naming the
    // next filter.
    handle = words[fw::kNext];
    put_in_force({static_cast<char>(words[fw::kSubstringWildcard]),
                  static_cast<char>(words[fw::kSingleWildcard])});
    if (!PATMAT(stored_text(words[fw::kFileName]), file_name, ignored)) continue;
    if (!matches_number(words[fw::kFileNumber], file_number)) continue;
    if (!matches_number(words[fw::kRecordType], record_type)) continue;
    // Stands before the type pattern and the enable word, so a filter for all types that switches
    // reading off cannot hide these sets.
    if (always_read(type)) return true;
    if (!IDPATM(stored_text(words[fw::kSetType]), type, ignored)) continue;
    if (!IDPATM(stored_text(words[fw::kSetName]), name, ignored)) continue;
    return words[fw::kEnable] != 0;
  }
  return true;
}

bool LUENAB(const int32_t& lu, std::string_view set_type, std::string_view set_name,
            const int32_t& file_number, std::string_view file_name, const int32_t& record_type,
            int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  // An LU that fails the check counts as enabled; the caller learns of the failure from the status
  // alone.
  if (ld == 0) return true;
  return RDENAB(ld, set_type, set_name, file_number, file_name, record_type, status);
}

}  // namespace wellio

/*
 * Keeps the dimension groups added at run time and pairs groups whose numerator and denominator
 * are swapped. One numbering covers both kinds: 1 to kStaticGroupCount are the static table, and
 * record k of the pool object is kStaticGroupCount + k, by which group_name and group_reciprocal
 * choose the source. ADDDIM appends a record and ties it to its reciprocal in both directions;
 * SRCHAG searches the added records alone.
 */
#include "wellio/foundation/dimension_groups.h"

#include <algorithm>

#include "wellio/foundation/added_units.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_tables.h"

namespace wellio {
namespace {

constexpr int32_t kObjectWords = 1 + 25 * kAddedGroupWords;  // 101
constexpr int32_t kGrowthWords = 100;
constexpr int32_t kLongestText = 255;
constexpr int32_t kLibraryGroup = 0;

int32_t groups_handle = -1;

// Word offset in the object of word w (1 to 4) of record k.
int32_t word_of(int32_t k, int32_t w) { return 1 + kAddedGroupWords * (k - 1) + (w - 1); }

int32_t record_count(int32_t handle) {
  if (handle == -1) return 0;
  int32_t status = 0;
  return MMGIVL(library_pool(), handle, 0, status);
}

std::string record_text(int32_t handle, int32_t k, int32_t w, int32_t& status) {
  return object_text(handle, word_of(k, w), status);
}

bool is_added(int32_t g) {
  // The first test keeps the subtraction from overflowing for a very low g. With no object the
  // count is 0 and no g passes.
  return g > kStaticGroupCount && g - kStaticGroupCount <= added_group_count();
}

}  // namespace

int32_t& added_groups() { return groups_handle; }

int32_t added_group_count() { return record_count(groups_handle); }

bool group_name(int32_t g, std::string& name, int32_t& status) {
  status = 0;
  if (g >= 1 && g <= kStaticGroupCount) {
    name = static_group(g).name;
    return true;
  }
  if (!is_added(g)) {
    status = unit_codes::kInvalidIndex;
    return false;
  }
  name = record_text(groups_handle, g - kStaticGroupCount, 1, status);
  return !is_failure(status);
}

// A true answer can come with 0, which in an added record means that no reciprocal was found.
bool group_reciprocal(int32_t g, int32_t& reciprocal, int32_t& status) {
  status = 0;
  if (g >= 1 && g <= kStaticGroupCount) {
    reciprocal = static_reciprocal(g);
    return true;
  }
  if (!is_added(g)) {
    status = unit_codes::kInvalidIndex;
    return false;
  }
  reciprocal = MMGIVL(library_pool(), groups_handle, word_of(g - kStaticGroupCount, 4), status);
  return !is_failure(status);
}

int32_t ADDDIM(int32_t& handle, std::string_view name, std::string_view numerator,
               FixedText denominator, int32_t& status) {
  const int32_t k =
      next_record(handle, kAddedGroupWords, kObjectWords, kGrowthWords, "ADDDIM", status);
  if (k == 0) return 0;
  // The "1" goes into the caller's own text, and it is also what the reciprocal search below
  // compares.
  if (is_blank(denominator.view()) && denominator.length() > 0) denominator[0] = '1';

  int32_t* pool = library_pool();
  for (auto [w, text] : {std::pair{1, name}, {2, numerator}, {3, denominator.view()}}) {
    MMPCVL(pool, handle, word_of(k, w), text, -1, kLibraryGroup, 0, status);
    if (is_failure(status)) return 0;
  }
  MMPIVL(pool, handle, word_of(k, 4), 0, status);
  // The count is raised after the texts are stored, so a failed text leaves it as it was and the
  // next ADDDIM takes the same record.
  MMPIVL(pool, handle, 0, k, status);
  const int32_t n = kStaticGroupCount + k;

  // The reciprocal: numerator and denominator swapped.
  int32_t reciprocal = 0;
  // L over T looks for T over L, static groups first. The match also gets this group's number as
  // its own reciprocal, replacing the number it held.
  for (int32_t g = 1; g <= kStaticGroupCount && reciprocal == 0; ++g) {
    if (equal_padded(static_group(g).denominator, numerator) &&
        equal_padded(static_group(g).numerator, denominator.view())) {
      reciprocal = g;
      static_reciprocal(g) = n;
    }
  }
  // The new record itself is included: "1" over "1" is its own reciprocal, and both writes then
  // store n.
  for (int32_t j = 1; j <= k && reciprocal == 0; ++j) {
    int32_t read = 0;
    if (equal_padded(record_text(handle, j, 3, read), numerator) &&
        equal_padded(record_text(handle, j, 2, read), denominator.view())) {
      reciprocal = kStaticGroupCount + j;
      MMPIVL(pool, handle, word_of(j, 4), n, status);
    }
  }
  MMPIVL(pool, handle, word_of(k, 4), reciprocal, status);
  status = 0;
  return n;
}

int32_t SRCHAG(const int32_t& handle, std::string_view name, int32_t& status) {
  status = 0;
  const std::string_view wanted = name.substr(0, std::min<std::size_t>(name.size(), kLongestText));
  const int32_t count = record_count(handle);
  for (int32_t k = 1; k <= count; ++k) {
    int32_t read = 0;
    if (equal_padded(wanted, record_text(handle, k, 1, read))) return kStaticGroupCount + k;
  }
  return 0;
}

}  // namespace wellio

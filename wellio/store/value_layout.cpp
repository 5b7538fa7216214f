/*
 * Locates and grows the storage of attribute values, which sit inside the record or in a value
 * block of the pool. SCHKAE and SCHKTE turn a pool index into a ValueHolder, choose whether the
 * element may stay inside, and leave the work to make_value_room. Reads go through element_index,
 * which answers -1 for an element the storage does not hold.
 */
#include "wellio/store/value_layout.h"

#include <algorithm>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace ew = entry_words;
namespace ef = element_flags;

// The words of the element kept inside that the record holds.
int32_t inside_words(const ValueHolder& h) {
  // A negative stride gives 0 words and one larger than the record's remaining room is cut to that
  // room, so fills and copies stay inside the record.
  return static_cast<int32_t>(std::clamp<int64_t>(h.stride(), 0, h.inside_room()));
}

}  // namespace

void make_value_room(const ValueHolder& h, int32_t element, bool keep_inside,
                     std::string_view routine, std::string_view cannot_make, int32_t& status) {
  status = 0;
  int32_t* pool = library_pool();
  const int32_t old = std::max(h.count(), 0);
  const int64_t stride = h.stride();
  if (!h.has_block() && keep_inside) {
    if (old < 1) {
      std::fill_n(h.inside(), inside_words(h), 0);
      h.set_count(1);
    }
    return;
  }
  int32_t at = 0;
  int32_t size = 0;
  if (!h.has_block()) {
    // The block covers the old count too: count 3, element 2 and stride 5 ask for 15 words.
    const int64_t n = std::max<int64_t>(old, element);
    const int32_t block = value_block_with_room(kValueInside, n * stride, routine, status, cannot_make);
    if (block == 0) return;
    live_object(block, at, size);
    // Must run before set_block, which for a template entry zeroes the flag word tested here.
    if (old >= 1 && (h.inside()[0] & ef::kSet) != 0) {
      std::copy_n(h.inside(), inside_words(h), pool + at);
    }
    h.set_block(block);
    h.set_count(static_cast<int32_t>(n));
    return;
  }
  if (element <= old) return;
  // With old count 2, element 5 and stride 3 the block needs 15 words, and words 6 to 14 are
  // zeroed below. The count is raised last, so a refusal leaves it unchanged.
  if (value_block_with_room(h.block(), element * stride, routine, status, cannot_make) == 0) return;
  live_object(h.block(), at, size);
  // A smaller count keeps its block: what lies beyond the old count may be
  // what a larger one held.
  std::fill(pool + at + old * stride, pool + at + element * stride, 0);
  h.set_count(element);
}

void ValueHolder::set_block(int32_t block) const {
  if (object_) {
    set_ab_block(record_, block);
  } else {
    record_[ew::kValue] = 0;
    record_[ew::kValueBlock] = block;
  }
}

ValueHolder holder_of_attribute(int32_t* ab) {
  int32_t at = 0;
  int32_t size = 0;
  int32_t* pool = library_pool();
  if (ab == nullptr || !live_object(ab[ab_words::kOwnHandle], at, size) || pool + at != ab ||
      size < ab_words::kFixedWords) {
    return {};
  }
  return ValueHolder::of_attribute(ab, size);
}

ValueHolder holder_of_entry(int32_t* entry) { return ValueHolder::of_entry(entry); }

int32_t least_element_size(int32_t code) {
  int32_t ignored = 0;
  return RPISVL(code) ? RPGGSZ(code, ignored) : 0;
}

int32_t element_index(const ValueHolder& h, int32_t element) {
  return h.found() ? element_index(h, element, least_element_size(h.code())) : -1;
}

// Expects an element of at least 1, which element_index checks first. With stride 4, element 3
// needs 12 words and starts at offset 8.
int32_t element_index_in_block(const ValueHolder& h, int32_t element) {
  const int64_t stride = h.stride();
  int32_t at = 0;
  int32_t size = 0;
  if (!live_object(h.block(), at, size) || element * stride > size) return -1;
  return static_cast<int32_t>(at + (element - 1) * stride);
}

void SCHKAE(const int32_t& ab, const int32_t& element, int32_t& status) {
  const ValueHolder h = holder_of_attribute_at(ab);
  if (!h.found()) {
    status = signal_invalid_context("SCHKAE");
    return;
  }
  make_value_room(h, element, element == 1, "SCHKAE", store_texts::kCannotMakeObjectValues,
                  status);
}

void SCHKTE(const int32_t& entry, const int32_t& element, const int32_t& subfields,
            int32_t& status) {
  int32_t* pool = library_pool();
  if (!pool_layout::inside_pool(pool, entry, ew::kWords)) {
    status = signal_invalid_context("SCHKTE");
    return;
  }
  const ValueHolder h = holder_of_entry(pool + entry);
  // An entry counting several elements gets a block even when element 1 is asked for.
  const bool keep_inside = h.count() <= 1 && subfields == 1 && element == 1;
  make_value_room(h, element, keep_inside, "SCHKTE", store_texts::kCannotMakeTemplateValues,
                  status);
}

}  // namespace wellio

/*
 * Keeps, for each logical file used as a key, a list of number pairs and translates the first
 * number of a pair into the second. Adding goes through entry_of, which creates a missing entry,
 * while Translate and GetPairCount only search. Keys are compared by address, and both levels are
 * searched linearly.
 */
#include "framesrv/objects/r66_origin_translation.h"

#include <utility>

#include "framesrv/engine/e66_memory.h"

namespace framesrv {
namespace {

// The first room of the entry list and of a pair list, and what each grows
// by when full.
constexpr uint32_t kFirstEntries = 20;
constexpr uint32_t kFirstPairs = 10;
constexpr uint32_t kGrowth = 10;

// Room for one more element in a list of `count` of `capacity` elements.
template <typename T>
void make_room(e66_Root* owner, std::unique_ptr<T[]>& items, uint32_t count, uint32_t& capacity,
               uint32_t first) {
  if (count < capacity) return;
  // An entry list grows 20, 30, 40 and a pair list 10, 20, 30.
  const uint32_t larger = capacity == 0 ? first : capacity + kGrowth;
  std::unique_ptr<T[]> grown = allocate_array<T>(owner, larger);
  // Moving hands each entry's pair array to the new list. The old elements go away, so a reference
  // to an entry does not outlive the next growth.
  for (uint32_t index = 0; index < count; ++index) grown[index] = std::move(items[index]);
  items = std::move(grown);
  capacity = larger;
}

}  // namespace

r66_OriginTranslation::r66_OriginTranslation(e66_Root* owner) : owner_(owner) {}

r66_OriginTranslation::~r66_OriginTranslation() = default;

r66_OriginTranslation::Entry* r66_OriginTranslation::find(const r66_LogicalFile* key) const {
  for (uint32_t index = 0; index < entry_count_; ++index) {
    if (entries_[index].key == key) return &entries_[index];
  }
  return nullptr;
}

r66_OriginTranslation::Entry& r66_OriginTranslation::entry_of(const r66_LogicalFile* key) {
  if (Entry* found = find(key); found != nullptr) return *found;
  make_room(owner_, entries_, entry_count_, entry_capacity_, kFirstEntries);
  Entry& added = entries_[entry_count_++];
  added.key = key;
  return added;
}

void r66_OriginTranslation::AddEntry(const r66_LogicalFile* key) { entry_of(key); }

int32_t r66_OriginTranslation::AddPair(const r66_LogicalFile* key, uint32_t from, uint32_t to) {
  Entry& entry = entry_of(key);
  for (uint32_t index = 0; index < entry.count; ++index) {
    // The first pair for a number stands: after 3 to 5, adding 3 to 7 returns 0 and 3 still
    // translates to 5.
    if (entry.pairs[index].from == from) return 0;
  }
  make_room(owner_, entry.pairs, entry.count, entry.capacity, kFirstPairs);
  entry.pairs[entry.count++] = Pair{from, to};
  return 1;
}

bool r66_OriginTranslation::Translate(const r66_LogicalFile* key, uint32_t from,
                                      uint32_t* to) const {
  const Entry* entry = find(key);
  // On failure *to keeps the caller's value.
  if (entry == nullptr) return false;
  for (uint32_t index = 0; index < entry->count; ++index) {
    if (entry->pairs[index].from == from) {
      *to = entry->pairs[index].to;
      return true;
    }
  }
  return false;
}

uint32_t r66_OriginTranslation::GetPairCount(const r66_LogicalFile* key) const {
  const Entry* entry = find(key);
  // An entry without pairs and a missing entry both give 0.
  return entry != nullptr ? entry->count : 0;
}

}  // namespace framesrv

#include "wellio/foundation/string_item_index.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace wellio {
namespace {

constexpr std::size_t kFirstSlots = 64;

// The indexes of the pools in use: the library's and the few a test lays out.
struct PoolIndex {
  const int32_t* pool;
  std::unique_ptr<StringItemIndex> index;
};

std::vector<PoolIndex>& pool_indexes() {
  // Never destroyed: string items are stored until the process ends.
  static auto& indexes = *new std::vector<PoolIndex>;
  return indexes;
}

}  // namespace

uint32_t StringItemIndex::hash_of(const Key& key) {
  // FNV-1a over the characters up to the first NUL (the look-ups compare no
  // further), the length and the group; mixed so that the low bits, which
  // choose the slot, take every byte's share.
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : key.text) {
    h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ULL;
    if (c == '\0') break;
  }
  h ^= (static_cast<uint64_t>(key.text.size()) << 32) | static_cast<uint32_t>(key.group);
  h *= 0x9E3779B97F4A7C15ULL;
  return static_cast<uint32_t>(h ^ (h >> 29));
}

StringItemIndex::Candidates::Candidates(const StringItemIndex& index, uint32_t hash)
    : index_(index), hash_(hash), slot_(0) {
  if (!index_.slots_.empty()) slot_ = hash & (index_.slots_.size() - 1);
}

int32_t StringItemIndex::Candidates::next() {
  const std::vector<Slot>& slots = index_.slots_;
  if (slots.empty()) return 0;
  const std::size_t mask = slots.size() - 1;
  for (;;) {
    const Slot& slot = slots[slot_];
    if (slot.entry == 0) return 0;
    slot_ = (slot_ + 1) & mask;
    if (slot.hash == hash_) return slot.entry;
  }
}

StringItemIndex::Candidates StringItemIndex::candidates(const Key& key) const {
  return candidates(hash_of(key));
}

StringItemIndex::Candidates StringItemIndex::candidates(uint32_t hash) const {
  return Candidates(*this, hash);
}

void StringItemIndex::add(const Key& key, int32_t entry) { add(hash_of(key), entry); }

void StringItemIndex::add(uint32_t hash, int32_t entry) {
  // At most half full, so that every probe ends at an empty slot soon.
  if (2 * (used_ + 1) > slots_.size()) rebuild(used_ + 1);
  place({hash, entry});
}

void StringItemIndex::rebuild(std::size_t live) {
  std::size_t size = kFirstSlots;
  while (size < 2 * (live + 1)) size *= 2;
  std::vector<Slot> old(size);
  old.swap(slots_);
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.entry != 0) place(slot);
  }
}

void StringItemIndex::place(const Slot& slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = slot;
  ++used_;
}

StringItemIndex& string_item_index(const int32_t* pool) {
  std::vector<PoolIndex>& indexes = pool_indexes();
  // The library's pool is nearly always the one asked for, and the last.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    if (it->pool == pool) return *it->index;
  }
  indexes.push_back({pool, std::make_unique<StringItemIndex>()});
  return *indexes.back().index;
}

void forget_string_item_index(const int32_t* pool) {
  std::erase_if(pool_indexes(), [pool](const PoolIndex& p) { return p.pool == pool; });
}

}  // namespace wellio

#include "wellio/foundation/string_item_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "wellio/foundation/text_length.h"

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

namespace string_item_indexes {
// Dropped with the index.
const int32_t* last_pool = nullptr;
StringItemIndex* last_index = nullptr;
}  // namespace string_item_indexes

static_assert(std::endian::native == std::endian::little, "hash_of reads eight characters a word");

namespace {

uint64_t word_of_eight(const char* bytes) {
  uint64_t eight = 0;
  std::memcpy(&eight, bytes, 8);
  return eight;
}

uint32_t word_of_four(const char* bytes) {
  uint32_t four = 0;
  std::memcpy(&four, bytes, 4);
  return four;
}

// The `taken` (1 to 7) characters at `bytes`, the first lowest, the bytes
// above them 0xFF; read in at most two loads each side of the middle, not
// byte by byte nor through a call.
uint64_t word_of_fewer(const char* bytes, std::size_t taken) {
  const auto byte_at = [bytes](std::size_t k) {
    return static_cast<uint64_t>(static_cast<unsigned char>(bytes[k]));
  };
  uint64_t characters = 0;
  if (taken >= 4) {
    characters = word_of_four(bytes) |
                 static_cast<uint64_t>(word_of_four(bytes + taken - 4)) << (8 * (taken - 4));
  } else {
    characters = byte_at(0) | byte_at(taken / 2) << (8 * (taken / 2)) |
                 byte_at(taken - 1) << (8 * (taken - 1));
  }
  return characters | ~uint64_t{0} << (8 * taken);
}

// The characters up to the first NUL (the look-ups compare no further),
// eight at a time (a multiply a word), then the length and the group; mixed
// so that the low bits, which choose the slot, take every byte's share. A
// last group of fewer than eight, and the bytes after a NUL, count as 0xFF
// bytes, so texts equal up to a NUL hash alike. `first_word` is given the first
// eight characters (or the text's fewer) as read, before any NUL is seen.
template <class FirstWord>
uint32_t index_hash(const StringItemIndex::Key& key, FirstWord&& first_word) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  constexpr uint64_t kMix = 0x9E3779B97F4A7C15ULL;
  uint64_t h = 0xcbf29ce484222325ULL;
  const char* bytes = key.text.data();
  bool first = true;
  for (std::size_t left = key.text.size(); left > 0;) {
    const std::size_t taken = std::min<std::size_t>(left, 8);
    uint64_t eight = taken == 8 ? word_of_eight(bytes) : word_of_fewer(bytes, taken);
    if (first) {
      first_word(eight, taken);
      first = false;
    }
    const uint64_t nuls = (eight - kOnes) & ~eight & kHighs;
    if (nuls != 0) {
      // The lowest flagged byte is the first NUL (a flag can be false only
      // above a true one).
      const int kept_bits = std::countr_zero(nuls) + 1;
      if (kept_bits < 64) eight |= ~uint64_t{0} << kept_bits;
      left = taken;
    }
    h = (h ^ eight) * kMix;
    bytes += taken;
    left -= taken;
  }
  // The high half, which every byte reaches through the multiplies, folded
  // into the low half once.
  h ^= h >> 32;
  h ^= (static_cast<uint64_t>(key.text.size()) << 32) | static_cast<uint32_t>(key.group);
  h *= kMix;
  return static_cast<uint32_t>(h ^ (h >> 29));
}

}  // namespace

uint32_t StringItemIndex::hash_of(const Key& key) {
  return index_hash(key, [](uint64_t, std::size_t) {});
}

StringItemIndex::Hashes StringItemIndex::hashes_of(const Key& key, int32_t buckets) {
  // A text of two or more characters that starts with no blank hashes its
  // bucket over its first eight (or fewer) characters, the ones the index's
  // first word holds; any other text goes the long way.
  const auto n = static_cast<int32_t>(key.text.size());
  const bool in_first_word = n >= 2 && key.text[0] != ' ';
  Hashes hashes;
  hashes.index = index_hash(key, [&](uint64_t eight, std::size_t taken) {
    if (in_first_word) {
      hashes.bucket = hash_bucket(hash_word(eight, static_cast<int32_t>(taken), n), buckets);
    }
  });
  if (!in_first_word) hashes.bucket = HSHSTR(key.text, n, buckets);
  return hashes;
}

StringItemIndex::Candidates StringItemIndex::candidates(const Key& key) const {
  return candidates(hash_of(key));
}

void StringItemIndex::add(const Key& key, int32_t entry) { add(hash_of(key), entry); }

void StringItemIndex::keep_found(std::string_view text, int32_t group, int32_t handle) {
  if (text.empty() || text.size() > sizeof(Found::text)) return;
  Found& found = found_[found_slot(text, group)];
  found.handle = handle;
  found.group = group;
  found.length = text.size();
  std::memcpy(found.text.data(), text.data(), text.size());
}

void StringItemIndex::add(uint32_t hash, int32_t entry) {
  // At most half full, so that every probe ends at an empty slot soon.
  if (2 * (used_ + 1) > slots_.size()) rebuild(std::max(used_ + 1, expected_));
  place({hash, entry});
}

std::size_t StringItemIndex::slots_for(std::size_t entries) {
  std::size_t size = kFirstSlots;
  while (size < 2 * (entries + 1)) size *= 2;
  return size;
}

void StringItemIndex::rebuild(std::size_t live) {
  ++changes_;
  LargePageTable<Slot> old(slots_for(live));
  old.swap(slots_);
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.entry != 0) place(slot);
  }
}

void StringItemIndex::add_after_miss(const Candidates& missed, int32_t entry) {
  if (missed.changes_ != changes_ || 2 * (used_ + 1) > slots_.size()) {
    add(missed.hash_, entry);
    return;
  }
  fill(missed.slot_, {missed.hash_, entry});
}

void StringItemIndex::place(const Slot& slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.hash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  fill(at, slot);
}

void StringItemIndex::fill(std::size_t at, const Slot& slot) {
  ++changes_;
  slots_[at] = slot;
  ++used_;
  most_used_ = std::max(most_used_, used_);
}

StringItemIndex& string_item_indexes::index_of(const int32_t* pool) {
  std::vector<PoolIndex>& indexes = pool_indexes();
  auto found = std::find_if(indexes.begin(), indexes.end(),
                            [pool](const PoolIndex& p) { return p.pool == pool; });
  if (found == indexes.end()) {
    indexes.push_back({pool, std::make_unique<StringItemIndex>()});
    found = indexes.end() - 1;
  }
  last_pool = pool;
  last_index = found->index.get();
  return *last_index;
}

void forget_string_item_index(const int32_t* pool) {
  using string_item_indexes::last_index;
  using string_item_indexes::last_pool;
  if (pool == last_pool) {
    last_pool = nullptr;
    last_index = nullptr;
  }
  std::erase_if(pool_indexes(), [pool](const PoolIndex& p) { return p.pool == pool; });
}

}  // namespace wellio

#pragma once
// The index behind the look-ups of short string items: for each pool, the
// live short items by their whole text (hashed over its full length) and
// their group. The buckets' chains in the pool stay exactly as the layout
// has them (new items at the head, MMPURG unlinking freed ones); a look-up
// asks the index instead of walking a chain, so it costs the same however
// many items share a bucket (a bucket hashes at most 8 characters: names
// sharing their first 8 made one chain of them all, and storing n of them
// took n^2 / 2 comparisons).
//
// The index belongs to the string items: an item enters it when MMALSH has
// stored it and leaves it when MMFRSK marks it free; a pool's index is
// dropped when MMINI lays the pool out. The entries it gives for a key are
// candidates, which the caller checks against the pool's words (text,
// length, group, and the bucket, which is the stored text's own hash).
//
// A slot is 8 bytes: the low 32 bits of the key's hash, which place the
// slot (tables up to 2^32 slots) and tell most other keys apart, and the
// entry. Two keys whose low 32 bits agree are both given as candidates.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "wellio/foundation/large_page_table.h"

namespace wellio {

class StringItemIndex {
  // A slot of the table: the low 32 bits of a key's hash and its entry.
  struct Slot {
    uint32_t hash = 0;
    int32_t entry = 0;  // 0: empty
  };

 public:
  // A text as the look-ups compare it (its n characters, a NUL in both
  // ending the comparison) and its group.
  struct Key {
    std::string_view text;
    int32_t group;
  };

  // The entries stored under a key's hash, one by one (0 after the last,
  // the walk then standing at the empty slot that ended it). Inline: every
  // look-up of a string item takes one.
  class Candidates {
   public:
    int32_t next() {
      const LargePageTable<Slot>& slots = index_.slots_;
      if (slots.empty()) return 0;
      const std::size_t mask = slots.size() - 1;
      for (;;) {
        const Slot& slot = slots[slot_];
        if (slot.entry == 0) return 0;
        slot_ = (slot_ + 1) & mask;
        if (slot.hash == hash_) return slot.entry;
      }
    }

   private:
    friend class StringItemIndex;
    Candidates(const StringItemIndex& index, uint32_t hash)
        : index_(index),
          hash_(hash),
          slot_(index.slots_.empty() ? 0 : hash & (index.slots_.size() - 1)),
          changes_(index.changes_) {}
    const StringItemIndex& index_;
    uint32_t hash_;
    std::size_t slot_;
    uint64_t changes_;
  };

  // A key's hash, for a caller that looks a key up and then adds it: the
  // overloads that take it hash the key once for both.
  static uint32_t hash_of(const Key& key);
  // The key's hash and its text's bucket among `buckets` (HSHSTR over the
  // key's own length), the text read once for both.
  struct Hashes {
    uint32_t index = 0;
    int32_t bucket = 0;
  };
  static Hashes hashes_of(const Key& key, int32_t buckets);
  Candidates candidates(const Key& key) const;
  Candidates candidates(uint32_t hash) const { return Candidates(*this, hash); }
  // Asks the memory for the slot a look-up under `hash` starts at, for a
  // caller with other work to do before that look-up: in a table of many
  // megabytes the slot is far from the processor's caches, and a look-up
  // otherwise waits for it.
  void expect(uint32_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  }
  void add(const Key& key, int32_t entry);
  void add(uint32_t hash, int32_t entry);
  // Adds an entry under the hash of candidates walked to their end, into
  // the empty slot the walk stopped at: a text looked up and not found is
  // added without probing again. The usual way when the table grows first
  // or its slots changed since the candidates were given.
  void add_after_miss(const Candidates& missed, int32_t entry);

  // A text that a look-up found, kept with the handle it gave, so that the
  // next look-up of the same text in the same group is answered without
  // hashing it (units and codes come again object after object). 0 when
  // none is kept for it. Freeing items drops them all (an entry may hold
  // another text then); the caller still checks that the handle's entry is
  // a live short item of the text's length and group.
  int32_t found_before(std::string_view text, int32_t group) const {
    const Found& found = found_[found_slot(text, group)];
    if (found.handle == 0 || found.group != group || found.length != text.size() ||
        std::memcmp(found.text.data(), text.data(), text.size()) != 0) {
      return 0;
    }
    return found.handle;
  }
  void keep_found(std::string_view text, int32_t group, int32_t handle);

  // Drops every entry for which `is_free(entry)` is true; the slots are
  // laid out again for the entries left (a clearing then holds no slots
  // for the items it freed). The most entries held since the last drop are
  // kept: the next file's first growth lays the slots out for as many at
  // once, so that items as many as the last file's are placed without
  // growing the table through every doubling again.
  template <class IsFree>
  void forget_free(IsFree&& is_free) {
    for (Found& found : found_) found.handle = 0;
    std::size_t live = 0;
    ++changes_;
    for (Slot& slot : slots_) {
      if (slot.entry != 0 && is_free(slot.entry)) slot.entry = 0;
      if (slot.entry != 0) ++live;
    }
    expected_ = most_used_;
    rebuild(live);
    most_used_ = used_;
  }

  // The slots the table has (a power of 2, 0 before the first entry).
  std::size_t slot_count() const { return slots_.size(); }

 private:
  // The slots a table of `entries` entries has: at least twice as many, a
  // power of 2.
  static std::size_t slots_for(std::size_t entries);
  // Lays the slots out afresh for `live` entries and as many more, and
  // places the entries the old slots hold.
  void rebuild(std::size_t live);
  void place(const Slot& slot);
  void fill(std::size_t at, const Slot& slot);

  LargePageTable<Slot> slots_;  // open addressing, a power of 2 long
  std::size_t used_ = 0;
  std::size_t most_used_ = 0;  // since entries were last dropped
  std::size_t expected_ = 0;   // the most the last drop found held
  uint64_t changes_ = 0;       // slots filled, emptied or laid out anew

  // Texts found, a few: chosen by their length, first and last character
  // and group, a later one taking an earlier one's place.
  struct Found {
    int32_t handle = 0;  // 0: none
    int32_t group = 0;
    std::size_t length = 0;
    std::array<char, 255> text{};
  };
  static constexpr std::size_t kFoundSlots = 16;
  static std::size_t found_slot(std::string_view text, int32_t group) {
    if (text.empty()) return 0;
    const auto first = static_cast<unsigned char>(text.front());
    const auto last = static_cast<unsigned char>(text.back());
    return (text.size() * 5 + first * 3 + last + static_cast<uint32_t>(group)) % kFoundSlots;
  }
  std::array<Found, kFoundSlots> found_{};
};

// The index of a pool (made empty on first use); forget_string_item_index
// drops it. The index last asked for is kept with its pool (the library's
// pool is nearly always the one asked for) and given inline.
namespace string_item_indexes {
extern const int32_t* last_pool;
extern StringItemIndex* last_index;
StringItemIndex& index_of(const int32_t* pool);
}  // namespace string_item_indexes

inline StringItemIndex& string_item_index(const int32_t* pool) {
  if (pool == string_item_indexes::last_pool) return *string_item_indexes::last_index;
  return string_item_indexes::index_of(pool);
}
void forget_string_item_index(const int32_t* pool);

}  // namespace wellio

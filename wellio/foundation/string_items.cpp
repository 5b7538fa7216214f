#include "wellio/foundation/string_items.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_item_index.h"
#include "wellio/foundation/string_space.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/wildcard_pattern.h"

namespace wellio {

using namespace pool_layout;
namespace codes = memory_codes;
namespace texts = report_texts;

namespace {

constexpr int32_t kLongestShortText = 255;

int64_t entry_at(const int32_t* pool, int32_t e) { return entry_index(pool[kSiTable], 3, e); }

// Handles of the second level a row of 8192 handle values holds: the low
// values no bucket takes (at least one, as a pool has at most 8,191 buckets).
int32_t spare_per_row(const int32_t* pool) { return kSiChainUnit - pool[kBuckets]; }

// The most entries the handles can name, and that a table of 3 words an
// entry in one block can hold.
int32_t most_items(const int32_t* pool) {
  const int64_t named = kFirstLevelItems + int64_t{kFirstLevelItems} * spare_per_row(pool);
  return static_cast<int32_t>(std::min<int64_t>(named, INT32_MAX / 3));
}

// The handle of entry e stored under `bucket`.
int32_t handle_of(const int32_t* pool, int32_t e, int32_t bucket) {
  if (e <= kFirstLevelItems) return e * kSiChainUnit + bucket;
  const int32_t beyond = e - kFirstLevelItems - 1;
  const int32_t spare = spare_per_row(pool);
  return (1 + beyond / spare) * kSiChainUnit + pool[kBuckets] + beyond % spare;
}

// The entry a handle names: 0 for the blank handle and a bare bucket,
// negative for a negative handle.
int64_t entry_of(const int32_t* pool, int32_t si) {
  const int32_t row = si / kSiChainUnit;
  const int32_t low = si % kSiChainUnit;
  if (row <= 0 || low < pool[kBuckets]) return row;
  return kFirstLevelItems + 1 + int64_t{row - 1} * spare_per_row(pool) + (low - pool[kBuckets]);
}

// The length to store or look up: given, or computed from the text; never
// more than the text has.
int32_t text_length(std::string_view text, int32_t length, int32_t identifier) {
  int32_t n = length >= 0 ? length : identifier != 0 ? LENID(text) : LENSTR(text);
  return static_cast<int32_t>(std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
}

bool valid_group(const int32_t* pool, int32_t group, std::string_view routine, int32_t& status) {
  if (group >= 0 && group < pool[kGroupEntries]) return true;
  SIGTXTI(status, codes::kReportSevere, routine, texts::kBadStringGroup, group);
  return false;
}

// Grows the SI table by half (at most to the entries the handles can name)
// into a new block.
bool grow_item_table(int32_t* pool, std::string_view routine, int32_t& status) {
  const int32_t entries = pool[kSiEntries];
  const int32_t most = most_items(pool);
  if (entries >= most) {
    note_pool_refusal(pool);
    SIGTXTI(status, codes::kCannotExtendSiTable, routine, texts::kSiTableAtMaximum, most);
    return false;
  }
  const auto grown = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{entries} * 3 / 2, int64_t{entries} + 1, most));
  int32_t table = 0;
  MMALMB(pool, 3 * grown, table, status);
  if (is_failure(status)) {
    SIGTXTI(status, codes::kCannotExtendSiTable, routine, texts::kCannotExtendSi, grown);
    return false;
  }
  status = SIGNLI(GETEDT(), codes::kSiAllocationExtended, routine, "I ", grown);
  move_table(pool, pool[kSiTable], table, entries, grown, 3, kSiUntouched);
  pool[kSiTable] = table;
  pool[kSiEntries] = grown;
  return true;
}

// Takes a free entry (a freed one, else the first never handed out) and
// links it at the head of the bucket's chain (an entry of the second level is
// in no chain); 0 when the table cannot grow.
int32_t new_entry(int32_t* pool, int32_t bucket, std::string_view routine, int32_t& status) {
  int32_t e = pool[kFreeSi];
  int64_t at = 0;
  if (e != 0) {
    at = entry_at(pool, e);
    pool[kFreeSi] = pool[at + 2];
  } else {
    if (pool[kSiUntouched] <= 0 && !grow_item_table(pool, routine, status)) return 0;
    --pool[kSiUntouched];
    e = handed_out_items(pool);
    at = entry_at(pool, e);
  }
  pool[at] = 0;
  pool[at + 1] = 0;
  pool[at + 2] = 0;
  if (e <= kFirstLevelItems) {
    int32_t& chain = pool[pool[kHashTable] + bucket];
    pool[at] = chain & ~kSiLowBits;
    chain = e * kSiChainUnit;
  }
  return e;
}

// Gives back the entry that new_entry has just taken, when its text could
// not be stored.
void drop_new_entry(int32_t* pool, int32_t e, int32_t bucket) {
  const int64_t at = entry_at(pool, e);
  if (e <= kFirstLevelItems) pool[pool[kHashTable] + bucket] = pool[at] & ~kSiLowBits;
  pool[at] = kSiFree;
  pool[at + 2] = pool[kFreeSi];
  pool[kFreeSi] = e;
}

// A short text outside the pool is found by its place in its chunk, kept in
// the entry's third word as minus (chunk word x 16,384 + offset), when the
// chunk's word is small enough for that; otherwise (and for a long item) the
// word there is one registered for the text.
constexpr int32_t kChunkPlaces = INT32_MAX / kChunkTextBytes + 1;  // chunk words below this

int32_t place_word(ChunkText place) { return -(place.chunk * kChunkTextBytes + place.offset); }

ChunkText place_of(int32_t word) {
  return {-word / kChunkTextBytes, -word % kChunkTextBytes};
}

// The first n characters of an entry's text: in its third word (at most 4) or
// where the word there says. Empty when they cannot be reached.
std::string_view stored_text(const int32_t* pool, int64_t at, int32_t n, std::string_view routine) {
  n = std::max(n, 0);
  if ((pool[at] & kSiOutside) == 0) {
    return {reinterpret_cast<const char*>(pool + at + 2), static_cast<std::size_t>(std::min(n, 4))};
  }
  if (n == 0) return {};
  const int32_t word = pool[at + 2];
  const std::byte* text = word < 0 ? chunk_text_bytes(routine, place_of(word), n)
                                   : reach_pointer_value(routine, word, 0, n);
  return text == nullptr
             ? std::string_view{}
             : std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
}

// Equal over n characters, a NUL (in both) ending the comparison early.
bool same_text(std::string_view stored, std::string_view key) {
  if (stored.size() != key.size()) return false;
  for (std::size_t k = 0; k < key.size(); ++k) {
    if (stored[k] != key[k]) return false;
    if (key[k] == '\0') return true;
  }
  return true;
}

// The bucket of a key of n characters, or -1 when the key cannot be stored
// under any (a pattern).
using BucketOf = int32_t (*)(std::string_view key, int32_t n, int32_t buckets);

int32_t plain_bucket(std::string_view key, int32_t n, int32_t buckets) {
  return HSHSTR(key, n, buckets);
}

// HSHPAT answers 0 for a key whose hashed characters hold a wildcard and for
// a key whose bucket is 0; only the first is no stored text. (Taking every 0
// as a pattern made a stored text of bucket 0 unfindable.)
int32_t pattern_bucket(std::string_view key, int32_t n, int32_t buckets) {
  const int32_t hashed = n <= 1 ? LENID(key) : n;
  const HashWindow window = hash_window(key, hashed);
  const std::string_view characters =
      key.substr(static_cast<std::size_t>(window.first), static_cast<std::size_t>(window.count));
  return HASWLD(characters) ? -1 : HSHPAT(key, n, buckets);
}

// True when the handle names a live short item of n characters of the
// group: one the index kept as found is still that item.
bool is_live_short_item(const int32_t* pool, int32_t si, int32_t n, int32_t group) {
  const int64_t e = entry_of(pool, si);
  if (e < 1 || e > handed_out_items(pool)) return false;
  const int64_t at = entry_at(pool, static_cast<int32_t>(e));
  const int32_t link = pool[at];
  return (link & (kSiFree | kSiLong)) == 0 && pool[at + 1] == n &&
         (link & kSiGroupBits) == group;
}

// The entry of the live short item of the group whose text is the key (n
// characters) in the key's bucket, 0 when there is none. The index gives the
// entries stored under the key's hash; the first such item is the one the
// bucket's chain would give (a text has one live item in its bucket). An
// item's bucket is the hash of its own text (MMALSH stores it there), so a
// text equal to the key up to a NUL may lie in another bucket.
// A stored text the same as the key byte for byte has the key's own bucket
// (`hashes.bucket`), which is not hashed again.
// `candidates` (the index's for `hashes.index`) are walked to their end when
// there is none.
int32_t indexed_item(const int32_t* pool, StringItemIndex::Candidates& candidates,
                     StringItemIndex::Hashes hashes, std::string_view key, int32_t group,
                     int32_t bucket, std::string_view routine) {
  const auto n = static_cast<int32_t>(key.size());
  for (int32_t e = candidates.next(); e != 0; e = candidates.next()) {
    const int64_t at = entry_at(pool, e);
    const int32_t link = pool[at];
    if ((link & (kSiFree | kSiLong)) != 0 || pool[at + 1] != n || (link & kSiGroupBits) != group) {
      continue;
    }
    const std::string_view stored = stored_text(pool, at, n, routine);
    if (stored == key) {
      if (hashes.bucket == bucket) return e;
    } else if (same_text(stored, key) && plain_bucket(stored, n, pool[kBuckets]) == bucket) {
      return e;
    }
  }
  return 0;
}

int32_t find_short(int32_t* pool, std::string_view text, int32_t identifier, int32_t length,
                   int32_t group, std::string_view routine, BucketOf bucket_of, int32_t& status) {
  status = 0;
  int32_t n = text_length(text, length, identifier);
  if (n == 0) {
    status = codes::kBlankString;
    return 0;
  }
  if (n > kLongestShortText) {
    status = SIGNLC(GETEDT(), codes::kStringTruncated, routine, "C ", text);
    n = kLongestShortText;
  }
  const std::string_view key = text.substr(0, static_cast<std::size_t>(n));
  const StringItemIndex::Hashes hashes = StringItemIndex::hashes_of({key, group}, pool[kBuckets]);
  const int32_t bucket = bucket_of == plain_bucket ? hashes.bucket : bucket_of(key, n, pool[kBuckets]);
  if (bucket < 0) {
    status = codes::kBadSiReference;
    return 0;
  }
  auto candidates = string_item_index(pool).candidates(hashes.index);
  const int32_t e = indexed_item(pool, candidates, hashes, key, group, bucket, routine);
  if (e != 0) return handle_of(pool, e, bucket);
  status = codes::kBadSiReference;
  return bucket;
}

// The entry of a handle that a reader may read: its pool index, 0 for the
// blank handle (status 198065), -1 for a bad or freed handle (reported).
int64_t readable_entry(const int32_t* pool, int32_t si, std::string_view routine, int32_t& status) {
  status = 0;
  const int64_t e = entry_of(pool, si);
  if (e == 0) {
    status = codes::kBlankString;
    return 0;
  }
  if (e < 0 || e > pool[kSiEntries]) {
    SIGTXTI(status, codes::kBadSiReference, routine, texts::kBadSiReference,
            static_cast<int32_t>(std::clamp<int64_t>(e, INT32_MIN, INT32_MAX)));
    return -1;
  }
  const int64_t at = entry_at(pool, static_cast<int32_t>(e));
  if (e > handed_out_items(pool) || (pool[at] & kSiFree) != 0) {
    SIGTXTI(status, codes::kSiIsFree, routine, texts::kSiIsFree, static_cast<int32_t>(e));
    return -1;
  }
  return at;
}

void report_no_block(std::string_view routine, int64_t size, int32_t& status) {
  const int32_t shown = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
  SIGTXTI(status, codes::kInsufficientMemory, routine, texts::kNoBlockOfSize, shown);
}

// MMALSH's checks before the look-up: a blank text, a long one (stored by
// MMPLS), a group outside the pool's tables, a text found just before. True
// when the text is still to be looked up, `si` and `status` set otherwise.
[[gnu::always_inline]] inline bool short_text_to_look_up(int32_t* pool, std::string_view text,
                                                         int32_t n, int32_t group, int32_t unused,
                                                         int32_t& si, int32_t& status) {
  status = 0;
  if (n == 0) {
    status = codes::kBlankString;
    si = 0;
    return false;
  }
  if (n > kLongestShortText) {
    MMPLS(pool, text, n, group, unused, 1, n, si, status);
    return false;
  }
  if (!valid_group(pool, group, "MMALSH", status)) return false;
  // A text found before (and its item still there) is found again without
  // hashing it.
  const int32_t before =
      string_item_index(pool).found_before(text.substr(0, static_cast<std::size_t>(n)), group);
  if (before != 0 && is_live_short_item(pool, before, n, group)) {
    si = before;
    status = codes::kDuplicateString;
    return false;
  }
  return true;
}

// MMALSH's look-up of the key (MMGSH's, its key hashed once for the look-up
// and the adding) and, when it finds none, the new item.
[[gnu::always_inline]] inline void find_or_store_short_item(int32_t* pool, std::string_view key,
                                                            int32_t group,
                                                            StringItemIndex::Hashes hashes,
                                                            int32_t& si, int32_t& status) {
  const auto n = static_cast<int32_t>(key.size());
  // The pool's index stays where it is while the item is made (only MMINI
  // drops it).
  StringItemIndex& index = string_item_index(pool);
  const int32_t bucket = hashes.bucket;
  auto candidates = index.candidates(hashes.index);
  const int32_t found = indexed_item(pool, candidates, hashes, key, group, bucket, "MMGSH");
  if (found != 0) {
    si = handle_of(pool, found, bucket);
    index.keep_found(key, group, si);
    status = codes::kDuplicateString;
    return;
  }

  const int32_t e = new_entry(pool, bucket, "MMALSH", status);
  if (e == 0) return;
  const int64_t at = entry_at(pool, e);
  if (n <= 4) {
    std::memcpy(pool + at + 2, key.data(), static_cast<std::size_t>(n));
    pool[at] |= group;
  } else {
    int32_t space_status = 0;
    const ChunkText place = take_chunk_text(pool[pool[kChunkHeads] + group], n, space_status);
    const int32_t word = place.chunk <= 0                ? 0
                         : place.chunk < kChunkPlaces ? place_word(place)
                                                        : chunk_text_word(place, n);
    if (word == 0) {
      drop_new_entry(pool, e, bucket);
      report_no_block("ALLSSB", n, status);
      return;
    }
    std::memcpy(place.bytes, key.data(), static_cast<std::size_t>(n));
    pool[at] |= kSiOutside | group;
    pool[at + 2] = word;
  }
  pool[at + 1] = n;
  // The look-up's walk ended at the slot the new entry takes.
  index.add_after_miss(candidates, e);
  si = handle_of(pool, e, bucket);
}

}  // namespace

ExpectedText expect_text(const int32_t* pool, std::string_view text, int32_t length,
                         int32_t identifier, int32_t group) {
  ExpectedText expected{text, text_length(text, length, identifier), group};
  if (expected.length == 0 || expected.length > kLongestShortText) return expected;
  const std::string_view key = text.substr(0, static_cast<std::size_t>(expected.length));
  const StringItemIndex::Hashes hashes = StringItemIndex::hashes_of({key, group}, pool[kBuckets]);
  expected.index_hash = hashes.index;
  expected.bucket = hashes.bucket;
  string_item_index(pool).expect(hashes.index);
  return expected;
}

void MMALSH(int32_t* pool, std::string_view text, const int32_t& length, const int32_t& identifier,
            const int32_t& group, const int32_t& unused, int32_t& si, int32_t& status) {
  const int32_t n = text_length(text, length, identifier);
  if (!short_text_to_look_up(pool, text, n, group, unused, si, status)) return;
  const std::string_view key = text.substr(0, static_cast<std::size_t>(n));
  find_or_store_short_item(pool, key, group,
                           StringItemIndex::hashes_of({key, group}, pool[kBuckets]), si, status);
}

void MMALSH(int32_t* pool, const ExpectedText& expected, int32_t& si, int32_t& status) {
  const std::string_view text = expected.text;
  const int32_t n = expected.length;
  if (!short_text_to_look_up(pool, text, n, expected.group, 0, si, status)) return;
  find_or_store_short_item(pool, text.substr(0, static_cast<std::size_t>(n)), expected.group,
                           {expected.index_hash, expected.bucket}, si, status);
}

void MMPLS(int32_t* pool, std::string_view text, const int32_t& capacity, const int32_t& group,
           const int32_t& /*unused*/, const int32_t& first, const int32_t& count, int32_t& si,
           int32_t& status) {
  status = 0;
  const auto n =
      static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(text.size())));
  if (n == 0) {
    status = codes::kBlankString;
    si = 0;
    return;
  }

  if (si > 0) {
    const int64_t e = entry_of(pool, si);
    if (e == 0) {
      status = codes::kBlankString;
      return;
    }
    // Only a live long item has a block to write into; anything else would
    // have its inline characters or a chunk's text taken for one.
    const int64_t at = e <= handed_out_items(pool) ? entry_at(pool, static_cast<int32_t>(e)) : 0;
    if (at == 0 || (pool[at] & (kSiFree | kSiLong)) != kSiLong) {
      SIGTXTI(status, codes::kBadSiReference, "MMPLS", texts::kBadSiReference,
              static_cast<int32_t>(e));
      return;
    }
    int32_t block_capacity = pool[at + 1];
    int32_t address = pool[at + 2];
    int32_t new_length = 0;
    MOVLSB(text, block_capacity, first, n, pool[pool[kLongHeads] + (pool[at] & kSiGroupBits)],
           address, new_length, status);
    if (status == codes::kInsufficientMemory) {
      report_no_block("MOVLSB", (static_cast<int64_t>(first) + n + 2) / 4, status);
    }
    if (is_failure(status)) return;
    pool[at + 1] = new_length;
    return;
  }

  if (!valid_group(pool, group, "MMPLS", status)) return;
  const int32_t bucket = HSHSTR(text.substr(0, static_cast<std::size_t>(n)), n, pool[kBuckets]);
  const int32_t e = new_entry(pool, bucket, "MMPLS", status);
  if (e == 0) return;
  const int64_t w =
      (capacity > 0 ? static_cast<int64_t>(capacity) : static_cast<int64_t>(text.size())) + 3;
  const int32_t words = static_cast<int32_t>(std::min<int64_t>(w / 4, INT32_MAX));
  int32_t space_status = 0;
  int32_t& head = pool[pool[kLongHeads] + group];
  int32_t address = ALLLSB(head, words, space_status);
  if (address == 0) {
    drop_new_entry(pool, e, bucket);
    report_no_block("ALLLSB", words, status);
    return;
  }
  int32_t block_capacity = 4 * words;
  int32_t new_length = 0;
  MOVLSB(text, block_capacity, first, n, head, address, new_length, space_status);
  if (is_failure(space_status)) {
    // The block stays in the group's list and goes with the group.
    drop_new_entry(pool, e, bucket);
    status = space_status;
    if (status == codes::kInsufficientMemory) {
      report_no_block("MOVLSB", (static_cast<int64_t>(first) + n + 2) / 4, status);
    }
    return;
  }
  const int64_t at = entry_at(pool, e);
  pool[at] |= kSiLong | kSiOutside | group;
  pool[at + 1] = new_length;
  pool[at + 2] = address;
  si = handle_of(pool, e, bucket);
}

int32_t MMGSH(int32_t* pool, std::string_view text, const int32_t& identifier,
              const int32_t& length, const int32_t& group, int32_t& status) {
  return find_short(pool, text, identifier, length, group, "MMGSH", plain_bucket, status);
}

int32_t SMMGSH(int32_t* pool, std::string_view text, const int32_t& identifier,
               const int32_t& length, const int32_t& group, int32_t& status) {
  return find_short(pool, text, identifier, length, group, "SMMGSH", pattern_bucket, status);
}

bool short_item_text(const int32_t* pool, int32_t si, int32_t most, std::string_view routine,
                     std::string_view& text, int32_t& status) {
  text = {};
  const int64_t at = readable_entry(pool, si, routine, status);
  if (at < 0) return false;
  if (at == 0) return true;
  int32_t n = std::max(pool[at + 1], 0);
  if (n > most) {
    status = codes::kStringTruncated;
    n = most;
  }
  text = stored_text(pool, at, n, routine);
  return true;
}

void MMGSVL(FixedText result, int32_t* pool, const int32_t& si, int32_t& count, int32_t& status) {
  std::string_view text;
  if (!short_item_text(pool, si, result.length(), "MMGSVL", text, status)) return;
  result.assign(text);
  count = static_cast<int32_t>(text.size());
}

void MMGLS(int32_t* pool, const int32_t& si, const int32_t& first, const int32_t& count,
           FixedText result, int32_t& length, int32_t& status) {
  const int64_t at = readable_entry(pool, si, "MMGLS", status);
  if (at <= 0) return;
  length = pool[at + 1];
  if (count == 0) {
    status = codes::kBlankString;
    return;
  }
  int64_t take = count;
  if (first < 1 || static_cast<int64_t>(first) + count - 1 > length) {
    take = first < 1 ? 0 : static_cast<int64_t>(length) - first + 1;
    status = codes::kFewerCharacters;
  }
  take = std::clamp<int64_t>(take, 0, result.length());
  const std::string_view text = stored_text(pool, at, length, "MMGLS");
  const std::size_t from =
      std::min(static_cast<std::size_t>(std::max<int64_t>(int64_t{first} - 1, 0)), text.size());
  result.assign(text.substr(from, static_cast<std::size_t>(take)));
}

int32_t MMGSIZ(int32_t* pool, const int32_t& si, int32_t& status) {
  const int64_t at = readable_entry(pool, si, "MMGSIZ", status);
  return at == 0 ? 0 : at < 0 ? -1 : pool[at + 1];
}

void MMGSLA(int32_t* pool, const int32_t& si, int32_t& length, int32_t& where, int32_t& status) {
  const int64_t at = readable_entry(pool, si, "MMGSLA", status);
  if (at == 0) {
    length = 0;
    where = -1;
  }
  if (at <= 0) return;
  length = pool[at + 1];
  if ((pool[at] & kSiOutside) == 0) {
    where = static_cast<int32_t>(at + 2);
  } else {
    // A text kept by its place gets a word of its own when it is asked for.
    const int32_t word = pool[at + 2];
    where = word < 0 ? chunk_text_word(place_of(word), length) : word;
  }
}

void MMFRSK(int32_t* pool, const int32_t& group, int32_t& status) {
  status = 0;
  const int32_t handed_out = handed_out_items(pool);
  for (int32_t e = 1; e <= handed_out; ++e) {
    const int64_t at = entry_at(pool, e);
    if ((pool[at] & kSiGroupBits) == group) pool[at] |= kSiFree;
  }
  string_item_index(pool).forget_free(
      [pool](int32_t e) { return (pool[entry_at(pool, e)] & kSiFree) != 0; });
}

void MMPCVL(int32_t* pool, const int32_t& oh, const int32_t& offset, std::string_view text,
            const int32_t& length, const int32_t& group, const int32_t& identifier,
            int32_t& status) {
  const int64_t at = object_words(pool, oh, offset, 1, "MMPCVL", status);
  if (at < 0) return;
  warn_if_locked(pool, oh, offset, "MMPCVL", status);
  if (length <= kLongestShortText) {
    MMALSH(pool, text, length, identifier, group, 0, pool[at], status);
  } else {
    MMPLS(pool, text, length, group, 0, 1, length, pool[at], status);
  }
}

void MMGCVL(FixedText result, int32_t* pool, const int32_t& oh, const int32_t& offset,
            int32_t& count, int32_t& status) {
  const int64_t at = object_words(pool, oh, offset, 1, "MMGCVL", status);
  if (at < 0) return;
  TextBuffer<kLongestShortText> buffer;
  MMGSVL(buffer.text_arg(), pool, pool[at], count, status);
  if (!is_failure(status)) result.assign(buffer.view());
}

}  // namespace wellio

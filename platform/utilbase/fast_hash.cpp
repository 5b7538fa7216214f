/*
 * Keeps the entries in a deque in order of entry and finds them through a map from key text to
 * deque position. The map's keys are views of the strings in the deque, so an entry is appended
 * first and indexed afterwards. Lookups go through the map; walking uses the deque alone.
 */
#include "platform/utilbase/fast_hash.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

struct utl_FastHash {
  struct Entry {
    std::string key;
    void* value;
  };
  // A deque keeps every entry (and so the key texts handed out) in place.
  std::deque<Entry> entries;
  std::unordered_map<std::string_view, size_t> positions;
};

utl_FastHash* utl_FastHashInit(int32_t expected_entries) {
  auto* table = new utl_FastHash;
  if (expected_entries > 0) table->positions.reserve(static_cast<size_t>(expected_entries));
  return table;
}

bool utl_FastHashEnter(utl_FastHash* table, const char* key, void* value) {
  if (key == nullptr || table->positions.contains(key)) return false;
  const utl_FastHash::Entry& entry = table->entries.emplace_back(utl_FastHash::Entry{key, value});
  // Index the stored copy, not the caller's `key`, whose buffer may change or go after the call.
  table->positions.emplace(entry.key, table->entries.size() - 1);
  return true;
}

void* utl_FastHashLookup(const utl_FastHash* table, const char* key) {
  if (key == nullptr) return nullptr;
  const auto found = table->positions.find(key);
  return found != table->positions.end() ? table->entries[found->second].value : nullptr;
}

int32_t utl_FastHashNext(const utl_FastHash* table, int32_t position, const char** key,
                         void** value) {
  // Widened to 64 bits so that adding 1 cannot overflow. With three entries, -1 gives 0, and 2
  // gives 3, which ends the walk and leaves *key and *value unset.
  const int64_t next = position < 0 ? 0 : int64_t{position} + 1;
  if (next >= static_cast<int64_t>(table->entries.size())) return -1;
  const utl_FastHash::Entry& entry = table->entries[static_cast<size_t>(next)];
  *key = entry.key.c_str();
  *value = entry.value;
  return static_cast<int32_t>(next);
}

void utl_FastHashDelete(utl_FastHash* table) { delete table; }

}  // namespace platform

#pragma once
// A logical file's origin translation table: per key (the logical file whose
// origin numbers an entry translates; the file's own entry has the file as
// key), the pairs (from origin, to origin) in the order they were added.
// Entries and pairs are only ever appended; every look-up is a linear
// search, the first match wins.

#include <cstdint>
#include <memory>

namespace framesrv {

class e66_Root;
class r66_LogicalFile;

class r66_OriginTranslation {
 public:
  // Growth that the heap refuses raises utilbase's generic failure on owner.
  explicit r66_OriginTranslation(e66_Root* owner);
  ~r66_OriginTranslation();
  r66_OriginTranslation(const r66_OriginTranslation&) = delete;
  r66_OriginTranslation& operator=(const r66_OriginTranslation&) = delete;

  // Appends an empty entry for key unless it has one.
  void AddEntry(const r66_LogicalFile* key);
  // Appends (from, to) to key's entry (made when missing) unless the entry
  // holds a pair from `from` already: 1 appended, 0 not.
  int32_t AddPair(const r66_LogicalFile* key, uint32_t from, uint32_t to);
  // true and *to when key's entry holds a pair from `from`.
  bool Translate(const r66_LogicalFile* key, uint32_t from, uint32_t* to) const;
  uint32_t GetEntryCount() const { return entry_count_; }
  // The pairs of key's entry (0 without one).
  uint32_t GetPairCount(const r66_LogicalFile* key) const;

 private:
  struct Pair {
    uint32_t from = 0;
    uint32_t to = 0;
  };
  struct Entry {
    const r66_LogicalFile* key = nullptr;
    std::unique_ptr<Pair[]> pairs;
    uint32_t count = 0;
    uint32_t capacity = 0;
  };

  Entry* find(const r66_LogicalFile* key) const;
  Entry& entry_of(const r66_LogicalFile* key);

  e66_Root* owner_;
  std::unique_ptr<Entry[]> entries_;
  uint32_t entry_count_ = 0;
  uint32_t entry_capacity_ = 0;
};

}  // namespace framesrv

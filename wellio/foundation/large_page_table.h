#pragma once
// A fixed number of zeroed entries for a table that is touched all over (a
// hash table's slots): from kLargePageBytes on, in large pages of its own
// (platform/memory/aligned_blocks.h), so that laying it out faults once a large page and its
// look-ups miss the address cache less; smaller, from the heap. An entry's
// all-zero bytes must be its empty state.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#include "wellio/foundation/large_pages.h"

namespace wellio {

template <class Entry>
class LargePageTable {
  static_assert(std::is_trivially_copyable_v<Entry> && std::is_trivially_destructible_v<Entry>);

 public:
  LargePageTable() = default;
  explicit LargePageTable(std::size_t size) : size_(size) {
    if (size == 0) return;
    void* entries =
        in_large_pages() ? platform::map_aligned_block(bytes(), true) : std::calloc(size, sizeof(Entry));
    if (entries == nullptr) throw std::bad_alloc();
    entries_ = static_cast<Entry*>(entries);
  }
  LargePageTable(LargePageTable&& other) noexcept
      : entries_(std::exchange(other.entries_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  LargePageTable& operator=(LargePageTable&& other) noexcept {
    LargePageTable(std::move(other)).swap(*this);
    return *this;
  }
  LargePageTable(const LargePageTable&) = delete;
  LargePageTable& operator=(const LargePageTable&) = delete;
  ~LargePageTable() {
    if (in_large_pages()) {
      platform::unmap_aligned_block(entries_, bytes());
    } else {
      std::free(entries_);
    }
  }

  void swap(LargePageTable& other) noexcept {
    std::swap(entries_, other.entries_);
    std::swap(size_, other.size_);
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool in_large_pages() const { return bytes() >= kLargePageBytes; }
  Entry& operator[](std::size_t at) { return entries_[at]; }
  const Entry& operator[](std::size_t at) const { return entries_[at]; }
  Entry* begin() { return entries_; }
  Entry* end() { return entries_ + size_; }
  const Entry* begin() const { return entries_; }
  const Entry* end() const { return entries_ + size_; }

 private:
  std::size_t bytes() const { return size_ * sizeof(Entry); }

  Entry* entries_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace wellio

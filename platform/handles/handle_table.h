#pragma once
// Maps 32-bit handles to values (usually addresses).
//
// Several file formats and the access library's own tables keep an address in
// a 32-bit word. On a 64-bit machine such a word holds a handle from a table
// like this one instead; the word layout stays as it is and no pointer is
// ever truncated. Handle 0 is never given out, so 0 keeps meaning "none".

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

template <class Value>
class HandleTable {
 public:
  // Stores a value and returns its handle (1, 2, ...). A freed handle is
  // reused before a new one is made.
  int32_t add(const Value& value) {
    if (!free_.empty()) {
      int32_t handle = free_.back();
      free_.pop_back();
      slots_[handle - 1] = value;
      return handle;
    }
    slots_.push_back(value);
    return static_cast<int32_t>(slots_.size());
  }

  // The value behind a handle, or nullptr for 0, an unknown or a freed handle.
  Value* find(int32_t handle) {
    if (handle <= 0 || handle > static_cast<int32_t>(slots_.size())) return nullptr;
    auto& slot = slots_[handle - 1];
    return slot ? &*slot : nullptr;
  }
  const Value* find(int32_t handle) const {
    return const_cast<HandleTable*>(this)->find(handle);
  }

  // Forgets a handle; unknown handles are ignored.
  void remove(int32_t handle) {
    if (find(handle) == nullptr) return;
    slots_[handle - 1].reset();
    free_.push_back(handle);
  }

  // The handle of the first live entry equal to the value, 0 when none.
  int32_t handle_of(const Value& value) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i] && *slots_[i] == value) return static_cast<int32_t>(i + 1);
    }
    return 0;
  }

  size_t size() const { return slots_.size() - free_.size(); }

  void clear() {
    slots_.clear();
    free_.clear();
  }

 private:
  std::vector<std::optional<Value>> slots_;
  std::vector<int32_t> free_;
};

}  // namespace platform

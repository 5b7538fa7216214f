#pragma once
// The text of one output row, built in place: a writer asks for room for
// the next field, writes into it and says where the field ends. The memory
// is kept from row to row, so a row costs no allocation once the widest
// row has been built.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace asciicore {

class RowText {
 public:
  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {bytes_.data(), size_}; }

  // Where the next `count` characters go; nothing counts as written until
  // `end_at`.
  char* room(size_t count) {
    if (size_ + count > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), size_ + count));
    return bytes_.data() + size_;
  }
  // Room for `count` more characters made at once, for fields that then go
  // in through `free_end` without a check each.
  void reserve(size_t count) { room(count); }
  // Where the next characters go, inside room made before.
  char* free_end() { return bytes_.data() + size_; }
  // The row now ends at `end`, inside the last room given.
  void end_at(const char* end) { size_ = static_cast<size_t>(end - bytes_.data()); }

  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }
  void append(std::string_view text) {
    std::copy(text.begin(), text.end(), room(text.size()));
    size_ += text.size();
  }

 private:
  std::vector<char> bytes_;
  size_t size_ = 0;
};

}  // namespace asciicore

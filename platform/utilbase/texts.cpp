/*
 * Makes texts for callers in two ways: a heap copy that the caller must release, and a join in a
 * per-thread buffer that the caller only borrows.
 */
#include "platform/utilbase/texts.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/utilbase/heap.h"

namespace platform {

char* utl_Save_(const char* text, const char* file, int32_t line) {
  if (text == nullptr) return nullptr;
  // Counts the ending null too, so DEPT takes 5 bytes.
  const size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(utl_Alloc_(size, nullptr, 0, file, line));
  std::memcpy(copy, text, size);
  return copy;
}

const char* utl_Combine(const char* first, ...) {
  thread_local std::string joined;
  // Empties the buffer before the arguments are read, so no argument may point into an earlier
  // result of this function.
  joined.clear();
  va_list texts;
  va_start(texts, first);
  for (const char* text = first; text != nullptr; text = va_arg(texts, const char*)) {
    joined += text;
  }
  va_end(texts);
  return joined.c_str();
}

}  // namespace platform

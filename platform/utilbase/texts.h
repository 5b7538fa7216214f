#pragma once
// Texts utilbase makes for its callers.

#include <cstdint>

namespace platform {

// A copy of the text in a block of the default heap (heap.h); null for null.
char* utl_Save_(const char* text, const char* file, int32_t line);

// The texts given before the ending null, joined. The result is the calling
// thread's one buffer for it: never freed by the caller, and overwritten by
// the thread's next call.
const char* utl_Combine(const char* first, ...);

}  // namespace platform

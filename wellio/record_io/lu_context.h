#pragma once
// The LU's logical-file position in the static-data store: LU descriptor
// words 27 and 28 hold the cursors on the store's LU entry and file entry.
// These two routines copy them to and from a context block of the store's
// context table, which the store hands out through the upper-layer services
// (`context_block`: word 0 the block's own number, words 1 to 6 the cursors
// on LU, file, set, object, attribute and template entry).

#include <cstdint>

namespace wellio {

// "INVALID CONTEXT": a context number outside the store's table; set without
// a message, nothing is copied.
inline constexpr int32_t kStatusInvalidContext = 264659;

// Descriptor words 27 and 28 := the context's LU and file cursors.
void CXTOLU(const int32_t& lu_descriptor, const int32_t& context, int32_t& status);
// The context's LU and file cursors := descriptor words 27 and 28; its set,
// object and attribute cursors := -1.
void LUTOCX(const int32_t& lu_descriptor, const int32_t& context, int32_t& status);

}  // namespace wellio

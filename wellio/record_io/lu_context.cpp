/*
 * Carries a logical-file position between an LU descriptor and a context block, one routine for
 * each direction; both look the block up first, so an unknown number changes nothing but the
 * status.
 */
#include "wellio/record_io/lu_context.h"

#include "wellio/foundation/memory_pool.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

constexpr int32_t kLuCursorWord = 1;
constexpr int32_t kFileCursorWord = 2;
constexpr int32_t kSetCursorWord = 3;
constexpr int32_t kAttributeCursorWord = 5;

// The first word of a context block, or nullptr for a number the store's
// table does not hold.
int32_t* context_block(int32_t context) { return upper_layer_services().context_block(context); }

}  // namespace

void CXTOLU(const int32_t& lu_descriptor, const int32_t& context, int32_t& status) {
  const int32_t* block = context_block(context);
  if (block == nullptr) {
    status = kStatusInvalidContext;
    return;
  }
  int32_t* pool = library_pool();
  // The descriptor is used as a pool index unchecked, so the caller must pass a valid one.
  pool[lu_descriptor + lu_words::kLuCursor] = block[kLuCursorWord];
  pool[lu_descriptor + lu_words::kFileCursor] = block[kFileCursorWord];
  status = 0;
}

void LUTOCX(const int32_t& lu_descriptor, const int32_t& context, int32_t& status) {
  int32_t* block = context_block(context);
  if (block == nullptr) {
    status = kStatusInvalidContext;
    return;
  }
  const int32_t* pool = library_pool();
  block[kLuCursorWord] = pool[lu_descriptor + lu_words::kLuCursor];
  block[kFileCursorWord] = pool[lu_descriptor + lu_words::kFileCursor];
  // Words 3 to 5 may still point at entries of the previous file, so they are reset whenever the
  // file cursor is replaced.
  for (int32_t w = kSetCursorWord; w <= kAttributeCursorWord; ++w) block[w] = -1;
  status = 0;
}

}  // namespace wellio

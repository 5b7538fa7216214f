/*
 * Changes an object's name words in place through the object cursor. The new identifier is stored
 * first, and the object's words are written only once that has succeeded.
 */
#include "wellio/store/object_renaming.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/string_items.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_layout.h"

namespace wellio {
namespace {

constexpr int32_t kKeep = -77;

}  // namespace

void RNMOBJ(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
            std::string_view identifier, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t new_origin = origin;
  const int32_t new_copy = copy_number;
  int32_t* ob = object_at_cursor(n, "RNMOBJ", status);
  if (ob == nullptr) return;
  int32_t identifier_si = -1;
  if (!is_cursor_key(identifier)) {
    int32_t fid = -1;
    GTIUFN(n, fid, status);
    // Without a FID there is nothing to store the identifier under; GTIUFN's status goes back.
    if (fid == -1) return;
    MMALSH(library_pool(), identifier, -1, 1, fid, 0, identifier_si, status);
    if (is_failure(status)) return;
    status = 0;
  }
  if (identifier_si != -1) ob[ob_words::kIdentifier] = identifier_si;
  // With origin -77 and copy number 2, only the copy number changes.
  if (new_origin != kKeep) ob[ob_words::kOrigin] = new_origin;
  if (new_copy != kKeep) ob[ob_words::kCopy] = new_copy;
}

}  // namespace wellio

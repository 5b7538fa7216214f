/*
 * Compares two names in step, folding ASCII case as it goes.
 */
#include "framesrv/engine/e66_name_tables.h"

namespace framesrv {
namespace {

int32_t upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

int32_t e66_NameEquals(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return 0;
  for (;; ++a, ++b) {
    if (upper(*a) != upper(*b)) return 0;
    // Both characters matched, so b ends here too.
    if (*a == '\0') return 1;
  }
}

}  // namespace framesrv

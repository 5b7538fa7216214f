/*
 * Forgets where a context stands by writing -1 into the cursor words of its block, after
 * checked_context has accepted the context.
 */
#include "wellio/readwrite/cursor_reset.h"

#include "wellio/store/store_access.h"
#include "wellio/store/store_layout.h"

namespace wellio {

namespace cw = context_words;

void UNPOS(const int32_t& context, int32_t& status) {
  status = 0;
  int32_t* block = checked_context(context, "UNPOS", status);
  if (block == nullptr) return;
  // Relies on the six cursor words lying side by side, from kLu to kTemplate.
  for (int32_t word = cw::kLu; word <= cw::kTemplate; ++word) block[word] = -1;
}

void UNPOSC(const int32_t& context, const int32_t& level, int32_t& status) {
  status = 0;
  int32_t* block = checked_context(context, "UNPOSC", status);
  if (block == nullptr) return;
  // No level stands for the template cursor, which UNPOS does reset.
  switch (level) {
    case 0:
      block[cw::kSet] = -1;
      return;
    case 1:
      block[cw::kLu] = -1;
      return;
    case 2:
      block[cw::kFile] = -1;
      return;
    case 3:
      block[cw::kObject] = -1;
      return;
    case 4:
      block[cw::kAttribute] = -1;
      return;
    default:
      return;
  }
}

}  // namespace wellio

#include "wellio/store/origin_translation.h"

#include "wellio/foundation/signal.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"

namespace wellio {

void ORGCHG(const int32_t& context, std::string_view type, std::string_view name,
            const int32_t& origin, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t number = origin;
  const int32_t* c = checked_context(n, "ORGCHG", status);
  if (c == nullptr) return;
  if (c[context_words::kFile] == -1) {
    SIGNL0(GETEDT(), store_codes::kFileUnpositioned, "ORGCHG", " ");
    status = store_codes::kPlainFailure;
    return;
  }
  int32_t saved[context_words::kWords - 1];
  int32_t step = 0;
  GETCXT(n, saved, step);
  SFNSET(n, name, type, 2, step);
  if (step == 0) {
    context_block(n)[context_words::kObject] = -1;
    for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
      SNXOBJ(n, 0, step);
      if (step != 0) break;
      object_record(context_block(n)[context_words::kObject])[ob_words::kOrigin] = number;
    }
  }
  PUTCXT(saved, n, step);
  status = 0;
}

void SCLOPR(const int32_t& context, const int32_t& origin, int32_t& status) {
  status = 0;
  const int32_t number = origin;
  TemplateWords sh;
  const int32_t* row = set_at_cursor(context, sh, "SCLOPR", status);
  if (row == nullptr) return;
  OriginTable table;
  if (!origin_table_of(row, table)) {
    status = signal_invalid_context("SCLOPR");
    return;
  }
  for (int32_t i = table.entries() - 1; i >= 0; --i) {
    if (table.at(i, origin_words::kNumber) == number) {
      table.at(i, origin_words::kAskedFor) = -1;
      return;
    }
  }
  status = store_codes::kPlainFailure;
}

}  // namespace wellio

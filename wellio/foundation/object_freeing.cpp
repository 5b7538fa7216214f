/*
 * Returns the held runs of pool words through MMRLSB, one call a run.
 */
#include "wellio/foundation/object_freeing.h"

#include "wellio/foundation/memory_pool.h"

namespace wellio {

void ObjectFreeing::give_back(Run& run) {
  if (!run.empty()) {
    MMRLSB(pool_, static_cast<int32_t>(run.start), static_cast<int32_t>(run.end - run.start));
  }
  // Emptied so that the destructor, after an explicit give_back(), releases nothing twice.
  run = {};
}

void ObjectFreeing::give_back() {
  give_back(runs_[0]);
  give_back(runs_[1]);
}

}  // namespace wellio

#pragma once
// Runs test scenes as processes of a layer: bodies are plain lambdas, so a
// scene reads as the steps of its processes.

#include <deque>
#include <functional>

#include "platform/osshim/processes.h"

namespace osshim_test {

// The bodies of the current scene's processes; they live until the layer ends.
inline std::deque<std::function<void()>>& scene_bodies() {
  static std::deque<std::function<void()>> bodies;
  return bodies;
}

inline int32_t run_body(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 1;
}

// Starts `body` as a process of the running layer; its id.
inline int32_t start_process(const char* name, std::function<void()> body, int32_t priority = 4) {
  std::function<void()>& kept = scene_bodies().emplace_back(std::move(body));
  return platform::sek_CreateProcessWithStack(run_body, name, &kept, priority,
                                              platform::sek_DefaultStackSize);
}

// Runs `first` as the first process of a layer and returns when every
// process of the scene has ended; the layer's result.
inline int32_t run_layer(std::function<void()> first) {
  const int32_t result = platform::sek_InitProcesses(run_body, &first);
  scene_bodies().clear();
  return result;
}

}  // namespace osshim_test

#pragma once
// Engine allocations. A request the heap refuses raises utilbase's generic
// failure on the object that asked, so nothing but an e66_Exception leaves
// the engine.

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

#include "framesrv/engine/e66_msg.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

// `count` value-initialised elements (zeros for plain types).
template <typename T>
std::unique_ptr<T[]> allocate_array(e66_Root* origin, size_t count) {
  T* block = nullptr;
  if (count <= std::numeric_limits<size_t>::max() / sizeof(T))
    block = new (std::nothrow) T[count]();
  if (block == nullptr) e66_Raise(origin, platform::kUtlGenericFailure);
  return std::unique_ptr<T[]>(block);
}

// `count` elements left as the heap gives them, for an owner that writes
// each before it reads it: clearing a large block costs as much as filling
// it.
template <typename T>
std::unique_ptr<T[]> allocate_uncleared_array(e66_Root* origin, size_t count) {
  T* block = nullptr;
  if (count <= std::numeric_limits<size_t>::max() / sizeof(T)) block = new (std::nothrow) T[count];
  if (block == nullptr) e66_Raise(origin, platform::kUtlGenericFailure);
  return std::unique_ptr<T[]>(block);
}

}  // namespace framesrv

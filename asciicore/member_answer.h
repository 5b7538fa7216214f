#pragma once
// The answer of an interface member whose body may run out of memory:
// the body's, or E_OUTOFMEMORY when the allocator gave up.

#include <new>

#include "platform/com/hresult.h"

namespace asciicore {

template <class Body>
platform::HRESULT answer(Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return platform::E_OUTOFMEMORY;
  }
}

}  // namespace asciicore

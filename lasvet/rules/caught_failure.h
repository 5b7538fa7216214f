#pragma once
// How the routines that catch their own failures end: whatever the work
// raises (a runtime error, a failed allocation) gives the routine's failure
// value instead. Files the work opened close as their objects go.

#include <exception>
#include <utility>

namespace lasvet {

template <typename Result, typename Work>
Result orFailure(Result failure, Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::exception&) {
    return failure;
  }
}

}  // namespace lasvet

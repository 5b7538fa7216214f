#pragma once
// Condition handlers for tests: handler<N, Answer> notes N in `calls` and
// answers Answer (7 passes the condition on).

#include <string_view>
#include <vector>

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"

namespace wellio::test {

// The message code the tests signal and handle: message 5; hexadecimal 10053.
inline constexpr int32_t kCode = make_code(1, 5, 3);

inline std::vector<int> calls;

template <int N, int32_t Answer = 7>
int32_t handler(const PackedArgs&, int32_t&, std::string_view, std::string_view, const ArgWords&) {
  calls.push_back(N);
  return Answer;
}

// The handles of a list in order, read from the table's words.
inline std::vector<int32_t> list_of(int32_t* table, int32_t message) {
  EdtWords edt(table);
  std::vector<int32_t> handles;
  for (int32_t e = edt[EdtWords::head(message)]; e != 0; e = edt[e]) handles.push_back(edt[e + 1]);
  return handles;
}

}  // namespace wellio::test

#include "wellio/foundation/generated_names.h"

#include <cstdint>

#include "wellio/foundation/number_text.h"

namespace wellio {
namespace {

constexpr int32_t kFirstName = 50;
constexpr int32_t kFirstId = 2;

int32_t name_counter = kFirstName;
int32_t id_counter = kFirstId;

// The counter as ten left-justified digits into the result. Every positive
// value fits; only a counter wrapped past 2147483647 would show as "*".
void next(int32_t& counter, FixedText result) {
  TextBuffer<10> digits;
  int32_t unread = 0;
  ITOC(digits.text_arg(), counter, unread);
  result.assign(digits.view());
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}

}  // namespace

void CNXTNM(FixedText result) { next(name_counter, result); }
void RSTNAM() { name_counter = kFirstName; }
void CNXTID(FixedText result) { next(id_counter, result); }
void RSTID() { id_counter = kFirstId; }

}  // namespace wellio

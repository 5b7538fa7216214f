/*
 * Answers from two fixed lists whether a variable code and a representation code match. The status
 * is set to 0 in each case, and a variable code outside the lists gives false, not a failure.
 */
#include "wellio/foundation/code_equivalence.h"

namespace wellio {

bool RPEQV1(const int32_t& variable_code, const int32_t& representation_code, int32_t& status) {
  status = 0;
  const int32_t code = representation_code;
  // Code 200 passes for -1 and -2 alike, code 66 for -1 alone.
  bool any_byte_code = code >= 128 && code <= 255;
  switch (variable_code) {
    case -1:
      return code == 15 || code == 66 || any_byte_code;
    case -2:
      return code == 12 || code == 56 || any_byte_code;
    default:
      return false;
  }
}

bool RPEQVN(const int32_t& variable_code, const int32_t& representation_code, int32_t& status) {
  status = 0;
  const int32_t code = representation_code;
  switch (variable_code) {
    case -3:
      return code == 16;
    case -4:
      return code == 13 || code == 79;
    case -5:
      return code == 17;
    case 41:
      return code == 14 || code == 73;
    case 42:
      return code == 2;
    default:
      return false;
  }
}

}  // namespace wellio

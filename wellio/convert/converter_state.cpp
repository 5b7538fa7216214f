#include "wellio/convert/converter_state.h"

namespace wellio {

ConverterState& converter_state() {
  static ConverterState state;
  return state;
}

}  // namespace wellio

/*
 * Holds the single state block and stores an output name together with whether the field cut it.
 */
#include "wellio/convert/converter_state.h"

namespace wellio {

ConverterState& converter_state() {
  static ConverterState state;
  return state;
}

void assign_output_name(std::string_view name) {
  ConverterState& state = converter_state();
  state.outputName.text_arg().assign(name);
  // Trailing blanks beyond the field lose nothing, so they don't count.
  const std::size_t end = name.find_last_not_of(' ');
  state.outputNameCut = end != std::string_view::npos && end >= static_cast<std::size_t>(kUnitNameLength);
}

}  // namespace wellio

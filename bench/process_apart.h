#pragma once
// A measure taken in a process of its own: the bench starts itself again
// with a switch of its own, the started program writes its figures (a plain
// struct) to the pipe whose descriptor follows the switch, and the bench
// reads them back. A first reading of a fresh process then meets the memory
// and caches a program meets, not what earlier readings left behind.

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

// Starts this program again as `<program> child_switch <descriptor>
// arguments...` and reads `size` bytes of figures from it: false when it
// gave fewer.
bool run_apart(const char* child_switch, const std::vector<std::string>& arguments,
               void* figures, std::size_t size);

// In the started program: writes the figures to the descriptor given (as
// text, after the switch); false when they were not all written.
bool send_figures(const char* descriptor, const void* figures, std::size_t size);

// The figures of a measure taken apart, or empty ones when it failed.
template <typename Figures>
Figures read_apart(const char* child_switch, const std::vector<std::string>& arguments) {
  static_assert(std::is_trivially_copyable_v<Figures>);
  Figures figures{};
  if (!run_apart(child_switch, arguments, &figures, sizeof figures)) figures = Figures{};
  return figures;
}

}  // namespace bench

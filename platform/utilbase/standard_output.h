#pragma once
// Where utilbase and the layers that use it print their messages and
// diagnostics: standard output (flushed at once, so lines keep their order
// with the program's own output), unless a test captures them.

#include <string>
#include <string_view>

namespace platform {

// Prints the text that the printf `format` makes of the arguments, under
// the C locale.
void print_to_standard_output(const char* format, ...) __attribute__((format(printf, 1, 2)));

void write_to_standard_output(std::string_view text);

// Takes everything printed through the calls above, from any thread, while
// it lives, instead of standard output. Captures nest.
class StandardOutputCapture {
 public:
  StandardOutputCapture();
  ~StandardOutputCapture();
  StandardOutputCapture(const StandardOutputCapture&) = delete;
  StandardOutputCapture& operator=(const StandardOutputCapture&) = delete;

  // What was printed so far.
  std::string text() const;

 private:
  friend void write_to_standard_output(std::string_view text);
  StandardOutputCapture* previous_;
  std::string text_;
};

}  // namespace platform

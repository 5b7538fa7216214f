/*
 * Puts the calling thread under the C locale, measures the text, formats it into a string of that
 * size and restores the thread's earlier locale.
 */
#include "platform/utilbase/c_locale_format.h"

#include <locale.h>

#include <cstdio>

namespace platform::utilbase_detail {

namespace {

// The C locale, made once and shared by every thread that formats.
locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::optional<std::string> format_in_c_locale(const char* format, va_list arguments) {
  const locale_t c = c_locale();
  const locale_t previous = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  // vsnprintf uses up the list it is given, so measuring takes a copy and leaves `arguments` for
  // the second pass.
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::optional<std::string> text;
  if (length >= 0) {
    // vsnprintf also writes a NUL: a text of 3 chars needs a buffer of 4, and pop_back drops the
    // extra one.
    text.emplace(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text->data(), text->size(), format, arguments);
    text->pop_back();
  }
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  return text;
}

}  // namespace platform::utilbase_detail

/*
 * Names are raised in two steps: the text is copied first, then a to z are raised in place. The
 * fixed-width forms limit the count to the shorter of source and result.
 */
#include "wellio/foundation/letter_case.h"

#include <algorithm>

#include "wellio/foundation/text_length.h"

namespace wellio {
namespace {

void raise(FixedText text, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
}

}  // namespace

void UPCASE(FixedText result, std::string_view text) {
  result.assign(text);
  raise(result, std::min(static_cast<int32_t>(text.size()), result.length()));
}

void UPCASN(std::string_view text, const int32_t& n, FixedText result) {
  // With n = 0 nothing is raised; n = -1 or 255 falls back to LENID.
  int32_t m = (n >= 0 && n < 255) ? n : LENID(text);
  result.assign(text);
  // Never beyond either text, whatever n says.
  raise(result, std::min({m, static_cast<int32_t>(text.size()), result.length()}));
}

std::string raised_text(std::string_view text) {
  std::string up(text);
  raise(FixedText(up), static_cast<int32_t>(up.size()));
  return up;
}

}  // namespace wellio

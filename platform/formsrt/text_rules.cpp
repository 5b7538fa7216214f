/*
 * Compares and searches byte by byte through one shared folding step, without copying text. The
 * view trim returns points into the caller's text and is valid only as long as that text.
 */
#include "platform/formsrt/text_rules.h"

namespace platform::formsrt {

namespace {

unsigned char fold(char c) {
  // Where char is signed, Latin-1 bytes would be negative and sort before ASCII without this cast.
  unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Checks no bounds: callers make sure that `at` plus the part's size stays within the text.
bool matches_at(std::string_view text, std::string_view part, size_t at) {
  for (size_t i = 0; i < part.size(); ++i) {
    if (fold(text[at + i]) != fold(part[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view trim(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  // Without this, substr would throw on text that is empty or all blanks.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

bool equals_nocase(std::string_view first, std::string_view second) {
  return first.size() == second.size() && matches_at(first, second, 0);
}

int compare_nocase(std::string_view first, std::string_view second) {
  size_t common = first.size() < second.size() ? first.size() : second.size();
  for (size_t i = 0; i < common; ++i) {
    if (fold(first[i]) != fold(second[i])) return fold(first[i]) < fold(second[i]) ? -1 : 1;
  }
  if (first.size() == second.size()) return 0;
  return first.size() < second.size() ? -1 : 1;
}

size_t find_nocase(std::string_view text, std::string_view part, size_t from) {
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (from > text.size() || part.size() > text.size() - from) return std::string_view::npos;
  for (size_t at = from; at + part.size() <= text.size(); ++at) {
    if (matches_at(text, part, at)) return at;
  }
  return std::string_view::npos;
}

}  // namespace platform::formsrt

/*
 * Searches bytes for plain text or a regular expression, starting from a selection. FindNext
 * chooses the path: plain requests go through find_text or find_text_forward_only, which turn the
 * selection into a start offset for find_forward or find_backward, while expressions are compiled
 * and run by the RegexEngine. The two scans report -1 for no match, which their callers turn into
 * an empty optional and FindNext into not_found. A search does not wrap round at either end of the
 * text.
 */
#include "tailpane/text_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tailpane {

unsigned char fold_case(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 'a' + 'A');
  // The Latin-1 small letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the
  // division sign, and the capital of 0xFF is not in Latin-1, so both stay as they are.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<unsigned char>(byte - 0x20);
  return byte;
}

bool same_text(std::string_view a, std::string_view b, bool case_sensitive) {
  // Equal sizes are also what lets the loop below index both texts with one counter.
  if (a.size() != b.size()) return false;
  if (case_sensitive) return a == b;
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold_case(static_cast<unsigned char>(a[i])) != fold_case(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

namespace {

// The other letter case of a byte, or the byte itself.
unsigned char other_case(unsigned char byte) {
  const unsigned char upper = fold_case(byte);
  if (upper != byte) return upper;
  // The reverse of fold_case, leaving out 0xD7, the multiplication sign, which would otherwise
  // pair with 0xF7. The scans need both cases because memchr and memrchr look for one exact byte.
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
    return static_cast<unsigned char>(byte + 0x20);
  }
  return byte;
}

}  // namespace

int64_t find_forward(std::string_view text, std::string_view what, int64_t from,
                     bool case_sensitive) {
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t needed = static_cast<int64_t>(what.size());
  // The last test also covers a search text longer than the whole text, as length - needed is then
  // negative and from is not.
  if (needed == 0 || from < 0 || from > length - needed) return -1;
  const char* data = text.data();
  const int64_t last = length - needed;
  if (case_sensitive) {
    const void* hit =
        memmem(text.data() + from, static_cast<size_t>(length - from), what.data(), what.size());
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
  }
  const auto first = static_cast<unsigned char>(what[0]);
  const unsigned char first_other = other_case(first);
  // Candidates are found with memchr for both cases of the first byte (each
  // next occurrence kept until it is passed); each is then compared whole.
  constexpr int64_t kNone = INT64_MAX;
  int64_t next_one = -1;
  // A first byte without another case starts at kNone, so refresh returns at once and no second
  // scan is made.
  int64_t next_other = first_other == first ? kNone : -1;
  auto refresh = [&](unsigned char byte, int64_t& next, int64_t at) {
    if (next >= at) return;
    // Looks no further than last, the final offset where the whole search text still fits, so the
    // substr compared below has full length.
    const void* hit = std::memchr(data + at, byte, static_cast<size_t>(last - at + 1));
    next = hit ? static_cast<const char*>(hit) - data : kNone;
  };
  for (int64_t at = from; at <= last; ++at) {
    refresh(first, next_one, at);
    refresh(first_other, next_other, at);
    // Jumps to the nearer candidate. For "ab" in "Axab" the first is 0, where "Ax" fails; the 2
    // already found for 'a' is kept, 'A' becomes kNone, and 2 is returned.
    at = std::min(next_one, next_other);
    if (at == kNone) return -1;
    if (same_text(text.substr(static_cast<size_t>(at), what.size()), what, case_sensitive))
      return at;
  }
  return -1;
}

int64_t find_backward(std::string_view text, std::string_view what, int64_t from,
                      bool case_sensitive) {
  const int64_t needed = static_cast<int64_t>(what.size());
  // Moves the start back to where the search text still fits. It turns negative when that text is
  // too long, or when the caller passes -1 for a selection at the very beginning.
  from = std::min<int64_t>(from, static_cast<int64_t>(text.size()) - needed);
  if (needed == 0 || from < 0) return -1;
  const char* data = text.data();
  const auto first = static_cast<unsigned char>(what[0]);
  // A case-sensitive search uses the same loop with one byte to look for, as memrchr finds single
  // bytes and not whole texts.
  const unsigned char first_other = case_sensitive ? first : other_case(first);
  // As forward, with memrchr; -1 is "none before".
  constexpr int64_t kUnknown = INT64_MAX;
  int64_t previous_one = kUnknown;
  int64_t previous_other = first_other == first ? -1 : kUnknown;
  auto refresh = [&](unsigned char byte, int64_t& previous, int64_t at) {
    if (previous <= at) return;
    const void* hit = memrchr(data, byte, static_cast<size_t>(at + 1));
    previous = hit ? static_cast<const char*>(hit) - data : -1;
  };
  for (int64_t at = from; at >= 0; --at) {
    refresh(first, previous_one, at);
    refresh(first_other, previous_other, at);
    // The larger offset is the nearer one going backward; it is negative only when neither case of
    // the byte is left.
    at = std::max(previous_one, previous_other);
    if (at < 0) return -1;
    if (same_text(text.substr(static_cast<size_t>(at), what.size()), what, case_sensitive))
      return at;
  }
  return -1;
}

std::optional<TextSpan> find_text(std::string_view text, TextSpan selection, std::string_view what,
                                  bool forward, bool case_sensitive) {
  int64_t at;
  if (forward) {
    const std::string_view selected = text.substr(
        static_cast<size_t>(selection.start), static_cast<size_t>(selection.end - selection.start));
    // Stepping one byte on, not to the selection's end, lets matches overlap: "aa" in "aaaa" with
    // [0, 2) selected gives [1, 3). If the selection holds other text, a match may begin right at
    // its start. The selection must lie within the text, since substr throws for a start beyond
    // it.
    const bool holds_it =
        selection.end > selection.start && same_text(selected, what, case_sensitive);
    at = find_forward(text, what, selection.start + (holds_it ? 1 : 0), case_sensitive);
  } else {
    at = find_backward(text, what, selection.start - 1, case_sensitive);
  }
  if (at < 0) return std::nullopt;
  return TextSpan{at, at + static_cast<int64_t>(what.size())};
}

std::optional<TextSpan> find_text_forward_only(std::string_view text, TextSpan selection,
                                               std::string_view what, bool case_sensitive) {
  // The selected text is not compared here. With all of "abc" selected, "ab" is not found, whereas
  // find_text would return [0, 2).
  const int64_t from = selection.start + (selection.end > selection.start ? 1 : 0);
  const int64_t at = find_forward(text, what, from, case_sensitive);
  if (at < 0) return std::nullopt;
  return TextSpan{at, at + static_cast<int64_t>(what.size())};
}

SearchResult FindNext(Build build, std::string_view text, TextSpan selection,
                      const SearchRequest& request, RegexEngine& engine) {
  SearchResult result;
  std::optional<TextSpan> match;
  if (!request.regex) {
    // For plain text tailpane98 ignores request.forward and searches forward either way.
    match = build == Build::tailpane98
                ? find_text_forward_only(text, selection, request.what, request.case_sensitive)
                : find_text(text, selection, request.what, request.forward, request.case_sensitive);
  } else {
    // Compiled before the early returns below, so a bad pattern is reported even where no match
    // would be possible.
    if (auto error = engine.compile(request.what, request.syntax, request.case_sensitive)) {
      result.kind = SearchResult::Kind::bad_pattern;
      result.error = *error;
      return result;
    }
    // No match can begin before the first byte; tailpane98 searched a copy
    // of the window text and found nothing in an empty one.
    if (!request.forward && selection.start == 0) return result;
    if (build == Build::tailpane98 && text.empty()) return result;
    int64_t from = selection.start;
    if (!request.forward) {
      // Not negative, because a backward search from 0 has already returned.
      from = selection.start - 1;
    } else if (selection.end > selection.start &&
               engine.matches_at_start(
                   text.substr(static_cast<size_t>(selection.start),
                               static_cast<size_t>(selection.end - selection.start)))) {
      // The pattern matches at the selection's start: the next match is wanted.
      from = selection.start + 1;
    }
    match = engine.search(text, from, request.forward);
  }
  if (match) {
    result.kind = SearchResult::Kind::found;
    result.match = *match;
  }
  return result;
}

}  // namespace tailpane

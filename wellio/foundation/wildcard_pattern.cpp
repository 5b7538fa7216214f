/*
 * Keeps one shared pair of wildcard settings and answers matching and hashing questions under
 * them. SETWLD changes the pair, while the matcher, HASWLD and HSHPAT read it at the time of each
 * call, so a changed setting alters what an unchanged pattern means. PATMAT and IDPATM run the
 * same matcher and differ only in how they measure the two lengths and in the name they signal
 * under.
 */
#include "wellio/foundation/wildcard_pattern.h"

#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"

namespace wellio {
namespace {

struct Wildcard {
  bool on;
  char current;
  // Held as the current character while the wildcard is off; asking for it as the new character is
  // also a way to switch the wildcard off.
  char off;
};

struct Wildcards {
  Wildcard kss{true, '*', ' '};
  Wildcard kch{true, '?', 'A'};
};

Wildcards settings;

// `which` names the wildcard when, trailing blanks aside, it is the
// wildcard's one character (or blank for a blank character).
bool names(std::string_view which, const Wildcard& wildcard) {
  std::size_t last = which.find_last_not_of(' ');
  std::string_view trimmed =
      last == std::string_view::npos ? std::string_view() : which.substr(0, last + 1);
  return wildcard.current == ' ' ? trimmed.empty()
                                 : trimmed.size() == 1 && trimmed[0] == wildcard.current;
}

void change(Wildcard& wildcard, std::string_view new_char) {
  if (new_char.empty() || new_char[0] == ' ' || new_char[0] == wildcard.off) {
    wildcard.on = false;
    // The current character changes even when switching off, because SETWLD finds a wildcard by
    // it: once "?" is off, the next call has to name it "A".
    wildcard.current = wildcard.off;
  } else {
    wildcard.on = true;
    wildcard.current = new_char[0];
  }
}

bool is_wildcard(const Wildcard& wildcard, char c) { return wildcard.on && c == wildcard.current; }

// Matches the text against the pattern, both given with their lengths. State
// 0 compares position by position up to the KSSTR; state 1 stands right
// after it; state 2 tries the rest of the pattern (with offset k) against
// each later start `it` in the text, and the rest must end where the text
// ends.
bool match(std::string_view pattern, int32_t p, std::string_view text, int32_t t,
           std::string_view routine, int32_t& status) {
  status = 0;
  enum Event { kPatternUsedUp, kSubstring, kOneCharacter, kTextUsedUp, kEqual, kDiffer };
  // Positions count from 1. Pattern "A*BC" against "ABXBC": A matches, the KSSTR leaves ip = 3 and
  // it = 2; B matches there but C meets X, so it moves on to 3, then 4, where B and C match and k
  // = 2 ends both pattern and text.
  int32_t ip = 1, it = 1, k = 0, state = 0;
  auto invalid = [&] {
    status = SIGNLC(GETEDT(), 132274, routine, "C ", pattern);
    return false;
  };
  while (true) {
    Event event;
    if (k + ip > p) {
      event = kPatternUsedUp;
    } else {
      char c = pattern[static_cast<std::size_t>(k + ip - 1)];
      // Wildcards are tested before the end of the text, so in "AB*" against "AB" the KSSTR is
      // still seen and matches an empty run.
      if (is_wildcard(settings.kss, c)) {
        event = kSubstring;
      } else if (is_wildcard(settings.kch, c)) {
        event = kOneCharacter;
      } else if (k + it > t) {
        event = kTextUsedUp;
      } else {
        event = c == text[static_cast<std::size_t>(k + it - 1)] ? kEqual : kDiffer;
      }
    }
    if (state == 0) {
      switch (event) {
        case kPatternUsedUp:
          return it > t;
        case kSubstring:
          state = 1;
          ++ip;
          break;
        case kOneCharacter:
        case kEqual:
          ++ip;
          ++it;
          break;
        case kTextUsedUp:
        case kDiffer:
          return false;
      }
    } else {
      switch (event) {
        case kPatternUsedUp:
          // In state 1 nothing follows the KSSTR, so whatever is left of the text matches, even
          // nothing.
          if (state == 1 || k + it > t) return true;
          ++it;
          k = 0;
          break;
        case kSubstring:
          // Reached only if matching gets as far as the second KSSTR: "A*B*" against "AX" runs out
          // of text first and gives false without a signal.
          return invalid();
        case kOneCharacter:
        case kEqual:
          state = 2;
          ++k;
          break;
        case kTextUsedUp:
          // The rest of the pattern did not fit from this start, and a later start leaves even
          // less text, so the search can stop.
          return false;
        case kDiffer:
          state = 2;
          ++it;
          k = 0;
          break;
      }
    }
  }
}

}  // namespace

void SETWLD(std::string_view which, std::string_view new_char, int32_t& status) {
  status = 0;
  if (names(which, settings.kss)) {
    change(settings.kss, new_char);
  } else if (names(which, settings.kch)) {
    change(settings.kch, new_char);
  } else {
    status = 132435;
  }
}

void GETWLD(int32_t& kss_on, int32_t& kch_on, FixedText kss_char, FixedText kch_char) {
  kss_on = settings.kss.on;
  kch_on = settings.kch.on;
  kss_char.assign(std::string_view(&settings.kss.current, 1));
  kch_char.assign(std::string_view(&settings.kch.current, 1));
}

bool HASWLD(std::string_view text) {
  for (char c : text)
    if (is_wildcard(settings.kss, c) || is_wildcard(settings.kch, c)) return true;
  return false;
}

bool PATMAT(std::string_view pattern, std::string_view text, int32_t& status) {
  return match(pattern, LENSTR(pattern), text, LENSTR(text), "PATMAT", status);
}

bool IDPATM(std::string_view pattern, std::string_view text, int32_t& status) {
  return match(pattern, LENID(pattern), text, LENID(text), "IDPATM", status);
}

int32_t HSHPAT(std::string_view text, const int32_t& n, const int32_t& buckets) {
  int32_t count = n <= 1 ? LENID(text) : n;
  if (count == 0) return 0;
  // Only the characters inside the window enter the hash, so a wildcard outside it does not stop
  // the pattern from having a definite bucket.
  HashWindow window = hash_window(text, count);
  for (int32_t i = window.first; i < window.first + window.count; ++i) {
    char c = text[static_cast<std::size_t>(i)];
    if (is_wildcard(settings.kss, c) || is_wildcard(settings.kch, c)) return 0;
  }
  return hash_bucket(hash_text(text, count, window), buckets);
}

void reset_wildcards() { settings = Wildcards{}; }

}  // namespace wellio

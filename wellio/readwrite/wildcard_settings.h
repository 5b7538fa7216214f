#pragma once
// The two pattern wildcards of the library as a reader or writer puts its
// own in force for a while: the settings in force, a setting put in force,
// and the caller's put back on every way out.

#include <cstdint>

namespace wellio {

// The two wildcard characters (a switched-off one holds its off character,
// a blank for the substring wildcard and "A" for the one-character
// wildcard, by which SETWLD switches it off again).
struct Wildcards {
  char substring = '*';
  char single = '?';
};

// Both switched off: every text is taken literally.
inline constexpr Wildcards kNoWildcards{' ', 'A'};

Wildcards wildcards_in_force();
void put_in_force(const Wildcards& wanted);

// Puts the caller's wildcards back when it goes.
class CallersWildcards {
 public:
  CallersWildcards() : saved_(wildcards_in_force()) {}
  ~CallersWildcards() { put_in_force(saved_); }
  CallersWildcards(const CallersWildcards&) = delete;
  CallersWildcards& operator=(const CallersWildcards&) = delete;

 private:
  Wildcards saved_;
};

}  // namespace wellio

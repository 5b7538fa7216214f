#pragma once
// Test helper: records every condition signalled on the library's table, with
// its routine name and its arguments written out as text, and passes it on.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/signal.h"

namespace wellio::test {

struct Signalled {
  int32_t code = 0;
  std::string routine;
  std::vector<std::string> args;  // integers and reals as printed by iostreams
  bool operator==(const Signalled&) const = default;
};

inline void PrintTo(const Signalled& s, std::ostream* out) {
  *out << s.code << " " << s.routine;
  for (const std::string& a : s.args) *out << " [" << a << "]";
}

inline std::vector<Signalled> signalled;

inline int32_t record_signal(const PackedArgs& args, int32_t& code, std::string_view routine,
                             std::string_view types, const ArgWords&) {
  Signalled s{code, std::string(routine), {}};
  for (std::size_t k = 0; k < types.size() && types[k] != ' '; ++k) {
    const PackedArg& a = args[k];
    std::ostringstream text;
    switch (types[k]) {
      case 'R':
        text << *static_cast<const float*>(a.address);
        break;
      case 'D':
        text << *static_cast<const double*>(a.address);
        break;
      case 'C':
      case 'c':
        text << std::string_view(static_cast<const char*>(a.address),
                                 static_cast<std::size_t>(a.length));
        break;
      default:
        text << *static_cast<const int32_t*>(a.address);
    }
    s.args.push_back(text.str());
  }
  signalled.push_back(s);
  return 7;
}

// The conditions recorded with one code, in the order they were signalled.
inline std::vector<Signalled> signals(int32_t code) {
  std::vector<Signalled> found;
  for (const Signalled& s : signalled) {
    if (s.code == code) found.push_back(s);
  }
  return found;
}

// Puts the recorder in front of the general list (the library must be started).
inline void record_signals() {
  int32_t status = -1;
  ADDHDW(0, record_signal, 0, status);
  ASSERT_EQ(severity_of(status), 0);
}

}  // namespace wellio::test

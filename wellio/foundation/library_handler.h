#pragma once
// The library's condition handler LISHDL, which turns every signalled
// condition that its level lets through into message lines at the log
// destinations and passes the condition on, so that a signal returns its own
// code; and the signalling part of the library's start-up.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/signal.h"

namespace wellio {

int32_t LISHDL(const PackedArgs& args, int32_t& code, std::string_view routine,
               std::string_view types, const ArgWords& words);

// The start-up's first steps: the console unit becomes GETCON's (unless
// `connect_console` is false, as for a quiet start-up), the library's table is
// set up (2174 words, NUMCOD 431) and LISHDL heads its general list. A failure
// is left in the status word.
void start_signalling(int32_t& status, bool connect_console = true);

}  // namespace wellio

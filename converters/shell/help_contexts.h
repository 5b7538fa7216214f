#pragma once
// The help contexts the programs ask for and the topics they show.
//
// A dialog asks for the context 0x20000 + its resource number and a command
// for 0x10000 + its command number; some of those have no topic of their
// own and show the topic of the command that opens them. Each program
// replaces them before it calls its help; a context not listed stays.

#include <cstdint>

namespace converters {

uint32_t TolisHelpContext(uint32_t asked);
uint32_t TodlisHelpContext(uint32_t asked);

}  // namespace converters

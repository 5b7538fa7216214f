#include "converters/shell/help_contexts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct HelpCase {
  uint32_t asked;
  uint32_t tolis;
  uint32_t todlis;
};

TEST(HelpContexts, EachProgramShowsTheTopicOfTheCommandBehindADialog) {
  const HelpCase cases[] = {
      {0x20064, 0x1E140, 0x1E140},  // About
      {0x20082, 0x18025, 0x20082},  // tolis's Options dialog
      {0x20083, 0x20083, 0x18005},  // todlis's Options dialog
      {0x20087, 0x18032, 0x1801B},  // tolis's tape dialog, todlis's start-up dialog
      {0x20086, 0x20086, 0x1801A},  // todlis's tape dialog
      {0x20089, 0x18033, 0x20089},  // tolis's start-up dialog
      {0x1042F, 0x18033, 0x1042F},  // its Help button
      {0x10408, 0x10408, 0x1801B},  // todlis's start-up Help button
      {0x40008, 0x1EF02, 0x1EF02},  // minimize
      {0x40009, 0x1EF03, 0x1EF03},  // maximize
      {0x40014, 0x1EF06, 0x1EF06},  // close
      {0x5E81B, 0x5E800, 0x5E800},  // top dock bar
      {0x18024, 0x18024, 0x18024},  // a topic of its own stays
      {0, 0, 0},
  };
  for (const HelpCase& c : cases) {
    EXPECT_EQ(converters::TolisHelpContext(c.asked), c.tolis) << std::hex << c.asked;
    EXPECT_EQ(converters::TodlisHelpContext(c.asked), c.todlis) << std::hex << c.asked;
  }
}

}  // namespace

#include "wellio/foundation/resignal.h"

#include <gtest/gtest.h>

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/tests/library_setup.h"

namespace wellio {
namespace {

// A line with an argument placeholder left in it.
bool holds_placeholder(const std::string& line) {
  for (std::size_t at = line.find('%'); at != std::string::npos && at + 1 < line.size();
       at = line.find('%', at + 1)) {
    if (std::string("ICRDHO").find(line[at + 1]) != std::string::npos) return true;
  }
  return false;
}

// Every message of the catalogue passed on as a failure: what comes out on
// the console has each of its placeholders filled, or nothing is printed.
TEST(Resignal, NoMessagePassedOnLeavesAPlaceholderRaw) {
  test::start_foundation();
  test::show_every_message();
  for (int32_t number = 0; number < kMessageCount; ++number) {
    SCOPED_TRACE(std::string(catalogue_text(number)));
    const int32_t code = make_code(1, number, 3);
    test::ConsoleCapture console;
    resignal(code, "CALLER");
    const std::string printed = console.text();
    EXPECT_FALSE(holds_placeholder(printed)) << printed;
    EXPECT_EQ(printed.empty(), message_takes_arguments(code)) << printed;
  }
}

TEST(Resignal, TheSiTableFailureIsPassedOnUnsignalled) {
  test::start_foundation();
  test::show_every_message();
  test::ConsoleCapture console;
  EXPECT_EQ(resignal(memory_codes::kCannotExtendSiTable, "CRTATB"),
            memory_codes::kCannotExtendSiTable);
  EXPECT_EQ(console.text(), "");
  const int32_t plain = make_code(1, 18, 3);  // "STRING TRUNCATED"
  resignal(plain, "CRTATB");
  EXPECT_NE(console.text().find("CRTATB, STRING TRUNCATED"), std::string::npos)
      << console.text();
}

}  // namespace
}  // namespace wellio

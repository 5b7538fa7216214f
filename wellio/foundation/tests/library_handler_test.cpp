/*
 * Follows signals from the SIGNL calls through the handler list of GETEDT to LISHDL, which formats
 * the message into the shared line buffer and writes it to the console. The handler table and line
 * buffer outlive a test, so most tests set up signalling again first and capture the console
 * before they signal.
 */
#include "wellio/foundation/library_handler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/test_handlers.h"

namespace wellio {
namespace {

TEST(LibraryHandler, HeadsTheGeneralListAfterStartUp) {
  test::start_library_signalling();
  EXPECT_EQ(console_unit(), 0);
  int32_t status = -1;
  EXPECT_EQ(NUMHDL(GETEDT(), 0, status), 1);
  EXPECT_EQ(FNDHDL(GETEDT(), 0, LISHDL, status), 1);
  EXPECT_EQ(GETEDT()[0], 2174);
  EXPECT_EQ(GETEDT()[1], 431);
}

// Records how many lines the buffer holds when it runs. Its return of 7 does not settle the
// signal, so LISHDL still shows the message afterwards.
int32_t notes_the_console(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                          const ArgWords&) {
  test::calls.push_back(static_cast<int>(line_buffer().count));
  return 7;
}

TEST(LibraryHandler, AHandlerAddedAtTheHeadRunsFirst) {
  test::start_library_signalling();
  int32_t status = -1;
  ADDHDL(GETEDT(), 0, notes_the_console, 0, status);
  // Cleared so that the 0 recorded below cannot be upset by lines left from an earlier signal.
  line_buffer().count = 0;
  test::ConsoleCapture console;
  test::calls.clear();
  EXPECT_EQ(SIGNLI(GETEDT(), 331476, "SLULDP", "I ", 40), 331476);
  EXPECT_EQ(test::calls, std::vector<int>{0});  // nothing formatted yet when it ran
  EXPECT_EQ(console.text(), " %HIO-B-SLULDP, BAD LU NUMBER 40\n");
}

TEST(LibraryHandler, AMessageBelowTheThresholdIsNotFormatted) {
  test::start_library_signalling();
  // A count other than 0 beforehand shows that the signal empties the buffer even when the message
  // is not shown.
  line_buffer().count = 3;
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNLI(GETEDT(), 65617, "LUALLO", "I ", 4), 65617);
  EXPECT_EQ(line_buffer().count, 0);
  EXPECT_EQ(console.text(), "");
}

TEST(LibraryHandler, AFailedFormattingShowsTwoReplacementLines) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  // "INPUT REP CODE %I1 VALUE %R3*2**%I2 IS OUT OF RANGE": the real fails, and
  // the text given as argument 2 is too short for %I2, so no later conversion
  // clears the failure.
  const float not_a_number = std::nanf("");
  EXPECT_EQ(signal_detail::signal_with(GETEDT(), 330690, "RPCNV", "ICR ", 1, std::string_view(),
                                       not_a_number),
            330690);
  EXPECT_EQ(console.text(),
            " %EXCEPT-E-LISHDL, EXCEPTION MESSAGE FORMATTING ERROR\n"
            " -EXCEPT-E-LISHDL, CANNOT DISPLAY MESSAGE FOR EC: 330690\n");
}

TEST(LibraryHandler, AnIllegalFacilityIsShownAsUnknown) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  // Facility 16 is unknown but error 415 is not, so a warning comes first and the message follows
  // under UNK.
  const int32_t code = make_code(16, 415, 3);
  EXPECT_EQ(SIGNL0(GETEDT(), code, "GETFLU", " "), code);
  EXPECT_EQ(console.text(),
            " %EXCEPT-W-LISERR, ILLEGAL FACILITY FIELD 16\n"
            " %UNK-E-GETFLU, UNABLE TO OBTAIN A NEW FORTRAN LU\n");
}

TEST(LibraryHandler, AMessageNumberBeyondTheCatalogueSettlesTheSignal) {
  test::ConsoleCapture console;
  int32_t code = make_code(13, 500, 3);
  // Called directly to see the handler's own result, 3, which a SIGNL call would hide by returning
  // the code.
  EXPECT_EQ(LISHDL(PackedArgs{}, code, "T", " ", ArgWords{}), 3);
  EXPECT_EQ(console.text(), " %EXCEPT-E-LISERR, ILLEGAL ERROR FIELD 500\n");
}

}  // namespace
}  // namespace wellio

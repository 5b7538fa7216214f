/*
 * Checks which signalled messages reach which destination. WRTLOG opens a destination with a
 * level, -1 being standard output, -2 the log file and other numbers the caller's own units, and
 * ENDLOG closes it. A message is formatted only if its level reaches the lowest level in use, and
 * then goes to the open destinations whose level it reaches. These settings are shared state, so
 * tests that signal start the library and capture the console before anything else. MODLVL changes
 * a message's level, while GETFLU and RETFLU hand out and take back the unit numbers the log file
 * also draws on.
 */
#include "wellio/foundation/message_levels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/tests/library_setup.h"

namespace wellio {
namespace {

constexpr int32_t kLevelMinusOne = 65617;  // LU %I1 ALLOCATED
constexpr int32_t kLevelTwo = 397202;      // FRAME DESCRIPTOR ALREADY EXISTS ...
constexpr int32_t kLevelThree = 858611;    // UNABLE TO OBTAIN A NEW FORTRAN LU

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MessageLevels, InvalidLevelIsSignalledAndLevelZeroApplied) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1;
  // Moves the threshold away from 0 first, so that the 0 after the invalid call must come from the
  // fallback.
  WRTLOG(-1, 3, status);
  EXPECT_EQ(log_threshold(), 3);
  WRTLOG(-1, 7, status);
  EXPECT_EQ(status, 858547);
  EXPECT_EQ(log_threshold(), 0);
  // SUCC is the printed name of level 0, the level used in place of 7.
  EXPECT_EQ(console.text(), " %MS-E-WRTLOG, INVALID MESSAGE LEVEL 7 USED SUCC\n");
}

TEST(MessageLevels, InitiallyStandardOutputTakesLevelZeroAndUp) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  SIGNLI(GETEDT(), kLevelMinusOne, "LUALLO", "I ", 1);
  // Level -1 is below the initial threshold of 0, so the message is dropped before formatting and
  // the buffer stays empty.
  EXPECT_EQ(line_buffer().count, 0);
  SIGNL0(GETEDT(), kLevelThree, "GETFLU", " ");
  EXPECT_EQ(console.text(), " %MS-E-GETFLU, UNABLE TO OBTAIN A NEW FORTRAN LU\n");
}

TEST(MessageLevels, SilencedStandardOutputFormatsNothing) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1;
  WRTLOG(-1, 6, status);
  EXPECT_EQ(log_threshold(), 6);
  SIGNL0(GETEDT(), kLevelThree, "GETFLU", " ");
  EXPECT_EQ(line_buffer().count, 0);
  EXPECT_EQ(console.text(), "");
}

TEST(MessageLevels, LogFileGetsEveryLineAsARecord) {
  // Declared first and so destroyed last, after the other helpers. The log file is created in this
  // folder.
  test::WorkingFolder folder;
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1;
  WRTLOG(-2, 2, status);
  EXPECT_EQ(status, 0);
  // Opening the log file again succeeds without taking a second unit, as the GETFLU below shows.
  WRTLOG(-2, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(GETFLU(status), 51);  // the file took 50, and only once
  RETFLU(51, status);

  const std::string sixty(60, 'D');
  SIGNLICC(GETEDT(), 66275, "OPENSU", "ICC ", 0, "DISK1", sixty);
  // Level -1 is below both the file's 2 and the console's 0, so it adds nothing to either expected
  // text.
  SIGNLI(GETEDT(), kLevelMinusOne, "LUALLO", "I ", 1);
  // Closes the file before it is read back, and returns unit 50 to the pool.
  ENDLOG(-2, status);
  EXPECT_EQ(status, 0);
  const std::string expected = " %LIO-E-OPENSU, SYSTEM ERROR:\n -LIO-E-OPENSU, " + sixty +
                               "\n -LIO-E-OPENSU, STORAGE UNIT: DISK1\n";
  EXPECT_EQ(file_text(folder.path() / "WELLIO.LOG"), expected);
  EXPECT_EQ(console.text(), expected);
  EXPECT_EQ(GETFLU(status), 50);  // the unit came back
}

TEST(MessageLevels, LevelsOfDestinationsDecide) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  test::UnitCapture caller({20});
  int32_t status = -1;
  WRTLOG(-1, 3, status);
  WRTLOG(20, 2, status);
  // The threshold is the lower of 3 and 2. The level 2 message is therefore formatted, but only
  // unit 20 receives it.
  EXPECT_EQ(log_threshold(), 2);
  SIGNLCI(GETEDT(), kLevelTwo, "FMDEF", "CI ", "F1", 3);
  SIGNL0(GETEDT(), kLevelThree, "GETFLU", " ");
  EXPECT_EQ(caller.text(),
            " %FIO-W-FMDEF, FRAME DESCRIPTOR ALREADY EXISTS FOR FRAME OBJECT F1 LU 3\n"
            " %MS-E-GETFLU, UNABLE TO OBTAIN A NEW FORTRAN LU\n");
  EXPECT_EQ(console.text(), " %MS-E-GETFLU, UNABLE TO OBTAIN A NEW FORTRAN LU\n");
  const std::string before = caller.text();
  ENDLOG(20, status);
  EXPECT_EQ(status, 0);
  SIGNL0(GETEDT(), kLevelThree, "GETFLU", " ");
  EXPECT_EQ(caller.text(), before);
}

TEST(MessageLevels, TenCallerUnitsAtMost) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1;
  // Units 10 to 19 take all ten slots, so unit 21 is refused until ENDLOG(12) frees one.
  for (int32_t unit = 10; unit < 20; ++unit) {
    WRTLOG(unit, 3, status);
    ASSERT_EQ(status, 0);
  }
  WRTLOG(21, 3, status);
  EXPECT_EQ(status, 858531);
  EXPECT_EQ(console.text(), " %MS-E-WRTLOG, NO SLOTS AVAILABLE FOR FORTRAN LU 21\n");
  ENDLOG(12, status);
  WRTLOG(21, 3, status);
  EXPECT_EQ(status, 0);
}

TEST(MessageLevels, EndlogOfClosedDestinations) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1;
  ENDLOG(-2, status);
  EXPECT_EQ(status, 858579);
  ENDLOG(33, status);
  EXPECT_EQ(status, 858579);
  EXPECT_EQ(console.text(),
            " %MS-E-ENDLOG, LOG FILE NOT OPENED FORTRAN LU -2\n"
            " %MS-E-ENDLOG, LOG FILE NOT OPENED FORTRAN LU 33\n");
}

TEST(MessageLevels, ModlvlAndGetlvl) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1, level = 99;
  MODLVL(make_code(13, 500, 3), 2, status);
  EXPECT_EQ(status, 858595);
  GETLVL(make_code(13, 500, 3), level, status);
  EXPECT_EQ(status, 858595);
  // A rejected code leaves the caller's level variable untouched.
  EXPECT_EQ(level, 99);
  MODLVL(kLevelThree, -3, status);
  EXPECT_EQ(status, 858547);
  GETLVL(kLevelThree, level, status);
  // The invalid level -3 was not stored. The code still has level 3, printed as ERR.
  EXPECT_EQ(level, 3);
  MODLVL(kLevelMinusOne, 0, status);
  EXPECT_EQ(status, 0);
  GETLVL(kLevelMinusOne, level, status);
  EXPECT_EQ(level, 0);
  // With its level raised from -1 to 0 the message now reaches standard output. Its letter is
  // still I, because that comes from the severity in the code.
  SIGNLI(GETEDT(), kLevelMinusOne, "LUALLO", "I ", 7);
  EXPECT_EQ(console.text(),
            " %MS-E-MODLVL, ILLEGAL ERROR FIELD IN EXCEPTION CODE 500\n"
            " %MS-E-GETLVL, ILLEGAL ERROR FIELD IN EXCEPTION CODE 500\n"
            " %MS-E-MODLVL, INVALID MESSAGE LEVEL -3 USED ERR\n"
            " %LIO-I-LUALLO, LU 7 ALLOCATED\n");
}

TEST(MessageLevels, GetfluAndRetflu) {
  int32_t status = -1;
  // Expects a pool from which no unit has been taken; units run from 50 to 99.
  EXPECT_EQ(GETFLU(status), 50);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(GETFLU(status), 51);
  RETFLU(50, status);
  EXPECT_EQ(status, 0);
  RETFLU(51, status);
  // The search resumes at the unit returned last, 51, and then climbs to 99 without going back to
  // 50.
  EXPECT_EQ(GETFLU(status), 51);
  RETFLU(100, status);
  EXPECT_EQ(status, 858627);
  for (int32_t expected = 52; expected <= 99; ++expected) EXPECT_EQ(GETFLU(status), expected);
  EXPECT_EQ(GETFLU(status), -1);
  EXPECT_EQ(status, 858611);
}

TEST(MessageLevels, ClosedDestinationsNeverReceiveALevelSixMessage) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  int32_t status = -1;
  MODLVL(kLevelThree, 6, status);
  WRTLOG(-1, 6, status);
  SIGNL0(GETEDT(), kLevelThree, "GETFLU", " ");
  EXPECT_EQ(line_buffer().count, 1);  // formatted: 6 reaches the threshold
  EXPECT_EQ(console.text(), "");
}

TEST(MessageLevels, AStreamSharedByDestinationsGetsEachLineOnce) {
  test::start_library_signalling();
  test::ConsoleCapture console;  // units 0 and 6
  int32_t status = -1;
  // Unit 6 and standard output end in the same stream, so the line must appear once, not twice.
  WRTLOG(6, 0, status);
  SIGNL0(GETEDT(), kLevelThree, "GETFLU", " ");
  EXPECT_EQ(console.text(), " %MS-E-GETFLU, UNABLE TO OBTAIN A NEW FORTRAN LU\n");
}

TEST(MessageLevels, ConsoleUnitBeforeAndAfterStartUp) {
  // Holds only while the library has not been started: the console unit is 6 before start-up and 0
  // after it.
  EXPECT_EQ(console_unit(), 6);
  EXPECT_EQ(GETCON(), 0);
  test::start_library_signalling();
  EXPECT_EQ(console_unit(), 0);
}

}  // namespace
}  // namespace wellio

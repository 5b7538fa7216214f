/*
 * Checks how a condition travels through a dispatch table: the signal call validates the table,
 * the message number and the arguments, walks the handlers of that message and then the general
 * ones, and returns the resulting code. Tests that need handlers of their own build a private
 * table, while others signal on the library's table from GETEDT, which has to be started first.
 * Handlers are plain functions, so they leave what they saw in globals that the tests read
 * afterwards. Fatal reports end the process while stopping is armed, so those cases run in a child
 * process or after disarm().
 */
#include "wellio/foundation/signal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/test_handlers.h"

namespace wellio {
namespace {

using test::handler;
using test::kCode;

// Gives a test a table of its own, so handlers it adds do not reach other tests. numcod is the
// highest message number accepted: with the default, 1 to 20 are valid. Status starts at -1 so
// that the check for 0 proves EDTINI set it.
std::vector<int32_t> fresh_table(int32_t numcod = 20) {
  std::vector<int32_t> table(200, 0);
  int32_t status = -1;
  EDTINI(table.data(), 200, numcod, status);
  EXPECT_EQ(status, 0);
  return table;
}

// After this a fatal report comes back to the caller as code 5 instead of ending the process. The
// setting belongs to the process, so a test that also expects an exit must do that part first.
void disarm() {
  int32_t off = 0;
  ERSTOP(off);
}

// This needs the library's table still uninitialised, so nothing in the same process may have
// started it before. EXPECT_EXIT matches only standard error, which is why the child points its
// standard output there.
TEST(Signal, BeforeStartUpASignalStopsTheProcess) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        SIGNL0(GETEDT(), 858611, "T", " ");
      },
      ::testing::ExitedWithCode(2),
      "%EXCEPT-F-SIGNL, EXCEPTION DISPATCH TABLE NOT PROPERLY INITIALIZED\n STOP PROCESSING IN "
      "EBORT");
}

TEST(Signal, DisarmedTheUninitialisedTableGivesTheReportCode) {
  disarm();
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNL0(GETEDT(), 858611, "T", " "), 5);
  EXPECT_EQ(console.text(),
            " %EXCEPT-F-SIGNL, EXCEPTION DISPATCH TABLE NOT PROPERLY INITIALIZED\n");
  EXPECT_EQ(GETEDT()[4], 0);  // depth back to 0
}

// The message number sits above the lowest four bits of a code. Code 3 therefore has number 0, and
// make_code(1, 21, 3) is 65536 + 21 * 16 + 3, hex 10153, one past the limit of 20. Both give 4,
// not the code signalled.
TEST(Signal, RefusesMessageNumbersOutsideTheTable) {
  std::vector<int32_t> table = fresh_table();
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNL0(table.data(), 3, "T", " "), 4);
  EXPECT_EQ(SIGNL0(table.data(), make_code(1, 21, 3), "T", " "), 4);
  EXPECT_EQ(console.text(),
            " %EXCEPT-B-SIGNL, ILLEGAL ERROR FIELD 0 EC 3\n"
            " %EXCEPT-B-SIGNL, ILLEGAL ERROR FIELD 21 EC 10153\n");
}

TEST(Signal, WithOnlyTheLibraryHandlerASignalReturnsItsCode) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNLI(GETEDT(), 65617, "LUALLO", "I ", 3), 65617);  // level -1: not shown
  EXPECT_EQ(SIGNLI(GETEDT(), 331476, "SLULDP", "I ", 40), 331476);
  EXPECT_EQ(console.text(), " %HIO-B-SLULDP, BAD LU NUMBER 40\n");
}

// The code arrives by reference, so the assignment replaces what the signal call finally returns.
// The answer 7 passes the condition on to the next handler.
int32_t changes_the_code(const PackedArgs&, int32_t& code, std::string_view, std::string_view,
                         const ArgWords&) {
  code = 858611;
  return 7;
}

// handler<1> still runs after the change, which shows that a new code does not end the walk.
TEST(Signal, AHandlerMayChangeTheCodeAndPassItOn) {
  std::vector<int32_t> table = fresh_table();
  int32_t status = -1;
  ADDHDL(table.data(), 0, changes_the_code, 0, status);
  ADDHDL(table.data(), 0, handler<1>, 20, status);
  test::calls.clear();
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), 858611);
  EXPECT_EQ(test::calls, std::vector<int>{1});
}

// The general handler is added first yet runs second, so the order of the lists decides, not the
// order of adding. Both pass the condition on and the code itself comes back.
TEST(Signal, MessageListFirstAndASettledAnswerEndsTheWalk) {
  std::vector<int32_t> table = fresh_table();
  int32_t status = -1;
  ADDHDL(table.data(), 0, handler<1>, 0, status);
  ADDHDL(table.data(), kCode, handler<2>, 0, status);
  test::calls.clear();
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), kCode);
  EXPECT_EQ(test::calls, (std::vector<int>{2, 1}));

  // Position 0 puts this handler ahead of handler<2>. Its answer 2 is final: it becomes the
  // result, and neither handler<2> nor the general handler<1> is called.
  ADDHDL(table.data(), kCode, handler<3, 2>, 0, status);
  test::calls.clear();
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), 2);
  EXPECT_EQ(test::calls, std::vector<int>{3});
}

// The signalled code has severity 3, so it is the handler's answer 5 that makes this fatal. The
// exit is tested before disarm(), since afterwards the process would no longer stop.
TEST(Signal, AFatalAnswerIsAFatalReport) {
  std::vector<int32_t> table = fresh_table();
  int32_t status = -1;
  ADDHDL(table.data(), 0, handler<1, 5>, 0, status);
  EXPECT_EXIT(SIGNL0(table.data(), kCode, "T", " "), ::testing::ExitedWithCode(2), "");
  disarm();
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), 5);
  EXPECT_EQ(console.text(),
            " %EXCEPT-F-SIGNL, FATAL ERROR RETURNED BY EXCEPTION HANDLER, EC 10053\n");
}

// Each nesting<k> handles message k + 1 and signals message k + 2.
int32_t* nesting_table = nullptr;
// Set only by nesting<9>, the handler whose own signal is the one refused.
int32_t innermost_result = 0;
int32_t depth_after_innermost = 0;

// K = 0 answers message 1 by signalling message 2, and so on up to K = 9, which runs at depth 10
// and signals message 11. Passing on with 7 keeps the inner result 4 from reaching the outer
// calls.
template <int K>
int32_t nesting(const PackedArgs&, int32_t&, std::string_view, std::string_view, const ArgWords&) {
  int32_t result = SIGNL0(nesting_table, make_code(1, K + 2, 3), "NEST", " ");
  if constexpr (K == 9) {
    innermost_result = result;
    depth_after_innermost = nesting_table[4];
  }
  return 7;
}

// The handler number is a template argument and must be known at compile time, so the sequence is
// expanded into one ADDHDL call per K instead of a loop.
template <int... K>
void add_nesting(int32_t* table, std::integer_sequence<int, K...>) {
  int32_t status = 0;
  (ADDHDL(table, make_code(1, K + 1, 3), nesting<K>, 0, status), ...);
}

// Message 11 has code 65536 + 11 * 16 + 3, hex 100B3, as the report shows. The refused signal
// leaves the depth at 10, and the unwinding calls bring word 4 of the table back to 0.
TEST(Signal, TheEleventhNestedSignalIsRefused) {
  std::vector<int32_t> table = fresh_table();
  nesting_table = table.data();
  add_nesting(table.data(), std::make_integer_sequence<int, 10>{});
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNL0(table.data(), make_code(1, 1, 3), "NEST", " "), make_code(1, 1, 3));
  EXPECT_EQ(innermost_result, 4);
  EXPECT_EQ(depth_after_innermost, 10);
  EXPECT_EQ(table[4], 0);
  EXPECT_EQ(console.text(),
            " %EXCEPT-B-SIGNL, EXCEPTION PROCESSING RECURSED TOO DEEPLY, EC 100B3\n");
}

int32_t inner_result = 0;

// Signals the code it is handling on the same table, so the walk meets this very handler while it
// is still running. nesting_table must point to that table beforehand.
int32_t signals_again(const PackedArgs&, int32_t& code, std::string_view, std::string_view,
                      const ArgWords&) {
  inner_result = SIGNL0(nesting_table, code, "AGAIN", " ");
  return 7;
}

// Only the inner signal is refused, with 4; the outer one ends normally because the handler then
// passes its condition on.
TEST(Signal, WillNotInvokeARunningHandler) {
  std::vector<int32_t> table = fresh_table();
  nesting_table = table.data();
  int32_t status = -1;
  ADDHDL(table.data(), kCode, signals_again, 0, status);
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), kCode);
  EXPECT_EQ(inner_result, 4);
  EXPECT_EQ(console.text(),
            " %EXCEPT-B-SIGNL, WILL NOT INVOKE A HANDLER WHICH IS ALREADY ACTIVE, EC 10053\n");
}

// The warning does not cut the walk short: the 21st handler is still called, and the result stays
// the signalled code.
TEST(Signal, WarnsAfterEveryTwentyHandlersOfAList) {
  std::vector<int32_t> table = fresh_table();
  int32_t status = -1;
  for (int i = 0; i < 21; ++i) ADDHDL(table.data(), kCode, handler<1>, 20, status);
  test::ConsoleCapture console;
  test::calls.clear();
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), kCode);
  EXPECT_EQ(test::calls.size(), 21u);
  EXPECT_EQ(console.text(), " %EXCEPT-W-SIGNL, TOO MANY HANDLERS IN LIST, EC 10053\n");
}

// What the last captured signal carried.
struct Seen {
  std::string routine;
  std::string types;
  std::vector<int32_t> integers;
  std::vector<std::string> texts;
} seen;

// Copies everything out of the argument addresses, so the tests can look at it after the signal
// has returned. The type letters end at a blank or at the end of the text; seen.types keeps that
// blank. Letters other than C are read as 32-bit integers.
int32_t captures(const PackedArgs& args, int32_t&, std::string_view routine, std::string_view types,
                 const ArgWords&) {
  seen = Seen{std::string(routine), std::string(types), {}, {}};
  for (std::size_t k = 0; k < types.size() && types[k] != ' '; ++k) {
    if (types[k] == 'C') {
      seen.texts.emplace_back(static_cast<const char*>(args[k].address),
                              static_cast<std::size_t>(args[k].length));
    } else {
      int32_t value;
      std::memcpy(&value, args[k].address, sizeof value);
      seen.integers.push_back(value);
    }
  }
  return 7;
}

TEST(Signal, PacksTextsWithTheirLengths) {
  std::vector<int32_t> table = fresh_table();
  int32_t status = -1;
  ADDHDL(table.data(), 0, captures, 0, status);
  EXPECT_EQ(SIGNLI5CI5(table.data(), kCode, "PACK", "IIIIICIIIII ", 1, 2, 3, 4, 5, "SIX", 7, 8, 9,
                       10, 11),
            kCode);
  EXPECT_EQ(seen.routine, "PACK");
  EXPECT_EQ(seen.integers, (std::vector<int32_t>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
  EXPECT_EQ(seen.texts, std::vector<std::string>{"SIX"});
}

// The number of arguments alone is not what is refused: the PACK signal above also has eleven, but
// only one is a text, whereas here ten are. The report gives the count of type letters, 11.
TEST(Signal, TooManyArgumentWordsAreRefusedBeforeAnyHandler) {
  std::vector<int32_t> table = fresh_table();
  int32_t status = -1;
  ADDHDL(table.data(), 0, handler<1>, 0, status);
  ArgWords words{};
  test::ConsoleCapture console;
  test::calls.clear();
  int32_t code = kCode;
  EXPECT_EQ(SIGNL(table.data(), code, "T", "CCCCCCCCCCI ", words), 4);
  EXPECT_TRUE(test::calls.empty());
  EXPECT_EQ(console.text(), " %EXCEPT-B-SIGNL, ILLEGAL ARGUMENT COUNT 11 EC 10053\n");
}

// The arguments fill a message by their number, not in reading order: for DCWRIT the third comes
// out first, the second follows on a continuation line starting with "-", and the leading 0 is not
// printed.
TEST(Signal, ByValueFrontsSignalOnTheLibraryTable) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  EXPECT_EQ(CSIGNL0(858611, "GETFLU"), 858611);
  EXPECT_EQ(CSIGNLI(331476, "SLULDP", 40), 331476);
  EXPECT_EQ(CSIGNLC(464003, "UNGUNI", "FT"), 464003);
  EXPECT_EQ(CSIGNLCC(463970, "UNGLIS", "LIS", "M"), 463970);
  EXPECT_EQ(CSIGNLCI(397202, "FMDEF", "FRAME1", 3), 397202);
  EXPECT_EQ(CSIGNLCII(397218, "FMCHV", "GR", 3, 2), 397218);
  EXPECT_EQ(CSIGNLICC(66275, "DCWRIT", 0, "/dev/nst0", "END OF TAPE ENCOUNTERED"), 66275);
  EXPECT_EQ(console.text(),
            " %MS-E-GETFLU, UNABLE TO OBTAIN A NEW FORTRAN LU\n"
            " %HIO-B-SLULDP, BAD LU NUMBER 40\n"
            " %UN-E-UNGUNI, UNIT NOT FOUND: FT\n"
            " %UN-W-UNGLIS, NO LIS EQUIVALENT FOR UNIT M\n"
            " %FIO-W-FMDEF, FRAME DESCRIPTOR ALREADY EXISTS FOR FRAME OBJECT FRAME1 LU 3\n"
            " %FIO-W-FMCHV, BAD ELEMENT LIMIT VALUES FOR CHANNEL GR LU 3 FT 2\n"
            " %LIO-E-DCWRIT, SYSTEM ERROR:  END OF TAPE ENCOUNTERED\n"
            " -LIO-E-DCWRIT, STORAGE UNIT: /dev/nst0\n");
}

// The handler receives the integer the address points to, 88, not the address. The first two
// fronts supply their own routine names; CSIGNL6I takes the caller's and expects the address as
// its second value.
TEST(Signal, FrontsThatTakeTheWordOfAnAddress) {
  test::start_library_signalling();
  int32_t status = -1;
  ADDHDL(GETEDT(), 0, captures, 0, status);
  const int32_t eighth = 88;
  const int32_t* address = &eighth;
  int32_t code = kCode;
  EXPECT_EQ(CSIGLXR(code, 1, 2, 3, 4, 5, 6, 7, address), kCode);
  EXPECT_EQ(seen.routine, "LX2REA");
  EXPECT_EQ(seen.integers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 88}));
  EXPECT_EQ(CSIGLXW(code, 1, 2, 3, 4, 5, 6, 7, address), kCode);
  EXPECT_EQ(seen.routine, "LX2WRT");
  EXPECT_EQ(CSIGNL6I(code, "LUREAD", 1, address, 3, 4, 5, 6), kCode);
  EXPECT_EQ(seen.routine, "LUREAD");
  EXPECT_EQ(seen.types, "IIIIII ");
  EXPECT_EQ(seen.integers, (std::vector<int32_t>{1, 88, 3, 4, 5, 6}));
}

// A code that is not accepted is replaced: 331476 is named in the report and 858723 is returned.
TEST(Signal, IsgapxPassesOnlyTheApplicationCode) {
  test::start_library_signalling();
  int32_t status = -1;
  ADDHDL(GETEDT(), 989937, captures, 0, status);
  test::ConsoleCapture console;
  int32_t application = 989937;
  EXPECT_EQ(ISGAPX(application, "MYAPP", 42), 989937);
  EXPECT_EQ(seen.routine, "MYAPP");
  EXPECT_EQ(seen.integers, std::vector<int32_t>{42});
  int32_t other = 331476;
  EXPECT_EQ(ISGAPX(other, "MYAPP", 42), 858723);
  EXPECT_EQ(console.text(), " %MS-E-ISGAPX, INVALID EXCEPTION CODE 331476\n");
}

// These calls take no dispatch table. The first argument receives the given severity, 2 here,
// shown as W, and the routine name is printed in capitals. Placeholders give a type letter and an
// argument number, as in %C3.
TEST(Signal, DirectReports) {
  test::ConsoleCapture console;
  int32_t status = -1;
  SIGTXTIIC(status, 2, "lrread", "LRN %I1 OF %I2 ON %C3", 4, 7, "TAPE");
  EXPECT_EQ(status, 2);
  // A report whose formatting fails is not written, but its code still is the status.
  const float not_a_number = std::nanf("");
  const ArgWord words[] = {reinterpret_cast<ArgWord>(&not_a_number)};
  SIGTXT(status, 3, "R", "VALUE %R1", "R ", words);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(console.text(), " %EXCEPT-W-LRREAD, LRN 4 OF 7 ON TAPE\n");
}

// The armed half has to come first, because disarm() would also hold for a child started later.
TEST(Signal, AFatalDirectReportStopsOnlyWhileArmed) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        int32_t status = 0;
        SIGTXT0(status, 5, "MMINI", "MM SIZE TOO SMALL");
      },
      ::testing::ExitedWithCode(2),
      "%EXCEPT-F-MMINI, MM SIZE TOO SMALL\n STOP PROCESSING IN EBORT");
  disarm();
  test::ConsoleCapture console;
  int32_t status = 0;
  SIGTXT0(status, 5, "MMINI", "MM SIZE TOO SMALL");
  EXPECT_EQ(status, 5);
  EXPECT_EQ(console.text(), " %EXCEPT-F-MMINI, MM SIZE TOO SMALL\n");
}

}  // namespace
}  // namespace wellio

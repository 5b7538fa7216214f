/*
 * Runs FMTMSG over a table of messages and compares the lines it leaves in the shared line buffer.
 * Each case supplies a message with directives, packed arguments and their type letters. The
 * helper packs them, calls FMTMSG and copies the lines out before the next call can replace them.
 * The cases cover filling in values, breaking long lines, cutting at the third line and the status
 * that reports a cut or a failed conversion.
 */
#include "wellio/foundation/message_formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "wellio/foundation/report_texts.h"

namespace wellio {
namespace message_formatter_test {

// A message argument as the signalling routines pack it.
struct Arg {
  // Holds the address of the value, so whatever an Arg is made from must outlive the FMTMSG call.
  // Numbers go with length 0; only texts carry their length.
  PackedArg packed;
  static Arg of(const int32_t& v) { return {{&v, 0}}; }
  static Arg of(const float& v) { return {{&v, 0}}; }
  static Arg of(const double& v) { return {{&v, 0}}; }
  static Arg of(const std::string& text) {
    return {{text.data(), static_cast<int32_t>(text.size())}};
  }
};

// types has one letter per argument and ends with a blank, so a message without arguments passes a
// single blank. In these cases code shows only through its severity, where 1 to 4 print as I, W, E
// and B; the facility and message text are passed separately.
struct Case {
  const char* name;
  int32_t code;
  std::string routine;
  std::string types;
  std::vector<Arg> args;
  std::string facility;
  std::string message;
  std::vector<std::string> lines;
  int32_t status;
};

std::vector<std::string> format(const Case& c, int32_t& status) {
  PackedArgs packed{};
  // Slots beyond the given arguments keep their zero initialisation. A case must not have more
  // arguments than PackedArgs has room for.
  for (std::size_t k = 0; k < c.args.size(); ++k) packed[k] = c.args[k].packed;
  FMTMSG(packed, c.code, c.routine, c.types, c.facility, c.message, status);
  std::vector<std::string> lines;
  const LineBuffer& buffer = line_buffer();
  for (int32_t i = 0; i < buffer.count; ++i) {
    std::string_view line = buffer.line(i);
    // Trailing blanks are dropped, so expected lines are written without them. For a line of
    // blanks the search returns npos, and npos + 1 wraps to 0, which gives an empty string.
    lines.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return lines;
}

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A line holds 79 characters. The prefix "%UNK-E-R, " takes 10 and leaves 69, so 128 letters
// without a blank split into 69 and 59. Fifty A, a blank and twenty B need 71; the B part fits on
// a line of its own, so the break falls at the blank. 128 B would not fit, so 63 of them fill the
// first line after "AAAAA " and 65 follow. Text beyond the third line is lost, and the status is
// then 2.
TEST(MessageFormatter, FormsAndBreaksMessages) {
  static const int32_t forty = 40, code_arg = 858611, minus_one = -1, one = 1, two = 2, eight = 8;
  // Static storage lets the lambda below use the array without capturing it, and keeps the
  // addresses in the arguments valid.
  static const int32_t twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  static const float one_and_half = 1.5f;
  static const double third = 1.0 / 3.0;
  // disk, offline and sixty drive the %B cases. %B gives a blank if the next text still fits and a
  // new line if not: 15 characters of prefix, 14 of "SYSTEM ERROR: ", a blank and 60 D make 90,
  // over the 79 allowed.
  static const std::string trailing = "AB   ", empty, crlf = "AB\r\nCD", x = "x", disk = "DISK1",
                           offline = "DEVICE OFFLINE", sixty = repeat('D', 60),
                           hundred = repeat('x', 100), fifty_a = repeat('A', 50),
                           twenty_b = repeat('B', 20), long_a = repeat('A', 128),
                           five_a = repeat('A', 5), long_b = repeat('B', 128),
                           two_hundred = repeat('a', 100) + repeat('b', 100);
  const std::vector<Arg> twelve_args = [] {
    std::vector<Arg> args;
    for (const int32_t& v : twelve) args.push_back(Arg::of(v));
    return args;
  }();

  // clang-format off
  const Case cases[] = {
      {"catalogue message", 331476, "SLULDP", "I ", {Arg::of(forty)}, "HIO",
       "BAD LU NUMBER %I1", {"%HIO-B-SLULDP, BAD LU NUMBER 40"}, 0},
      {"direct report with hex", 3, "ADDHDL", "I ", {Arg::of(code_arg)}, "EXCEPT",
       std::string(report_texts::kNoSpaceForHandler),
       {"%EXCEPT-E-ADDHDL, INSUFFICIENT SPACE IN EDT FOR NEW HANDLER EC D19F3"}, 0},
      {"hex of -1", 2, "T", "I ", {Arg::of(minus_one)}, "EXCEPT", "EC %H1",
       {"%EXCEPT-W-T, EC FFFFFFFF"}, 0},
      {"octal", 1, "T", "II ", {Arg::of(eight), Arg::of(minus_one)}, "MS", "%O1 %O2",
       {"%MS-I-T, 10 37777777777"}, 0},
      {"missing and unknown directives stay", 3, "R", "II ", {Arg::of(one), Arg::of(two)}, "UNK",
       "A %I1 B %I2 C %I3 D %X E %I0", {"%UNK-E-R, A 1 B 2 C %I3 D %X E %I0"}, 0},
      {"default and two-digit numbers", 3, "R", "IIIIIIIIIIII ", twelve_args, "UNK", "%I %I12",
       {"%UNK-E-R, 1 12"}, 0},
      {"real and double", 1, "R", "RD ", {Arg::of(one_and_half), Arg::of(third)}, "UNK",
       "%R1 %D2", {"%UNK-I-R, 1.5 0.333333333333333"}, 0},
      {"trailing blanks of a text and an empty text", 3, "R", "CC ",
       {Arg::of(trailing), Arg::of(empty)}, "UNK", "X %C1 Y%C2Z", {"%UNK-E-R, X AB YZ"}, 0},
      {"a text directive on an integer prints nothing", 3, "R", "I ", {Arg::of(one)}, "UNK",
       "X%C1Y", {"%UNK-E-R, XY"}, 0},
      {"a double directive on an integer stays", 3, "R", "I ", {Arg::of(one)}, "UNK", "X%D1Y",
       {"%UNK-E-R, X%D1Y"}, 0},
      {"routine name in capitals", 4, "sluldp", " ", {}, "HIO", "LU %I1 NOT OPEN",
       {"%HIO-B-SLULDP, LU %I1 NOT OPEN"}, 0},
      {"tabs", 3, "R", " ", {}, "UNK", "A%TB%T2C", {"%UNK-E-R, A        B                C"}, 0},
      {"line end inside a text", 3, "R", "C ", {Arg::of(crlf)}, "HIO", "DEVICE %C1 GONE",
       {"%HIO-E-R, DEVICE AB", "CD GONE"}, 0},
      {"new line on the third line is a blank", 3, "R", " ", {}, "UNK", "A%LB%LC%LD",
       {"%UNK-E-R, A", "-UNK-E-R, B", "-UNK-E-R, C D"}, 0},
      {"storage unit on its own line", 3, "OPENSU", "CCC ",
       {Arg::of(x), Arg::of(disk), Arg::of(offline)}, "LIO",
       "SYSTEM ERROR: %B%C3%LSTORAGE UNIT: %C2",
       {"%LIO-E-OPENSU, SYSTEM ERROR:  DEVICE OFFLINE", "-LIO-E-OPENSU, STORAGE UNIT: DISK1"}, 0},
      {"break mark", 3, "OPENSU", "CCC ", {Arg::of(x), Arg::of(disk), Arg::of(sixty)}, "LIO",
       "SYSTEM ERROR: %B%C3%LSTORAGE UNIT: %C2",
       {"%LIO-E-OPENSU, SYSTEM ERROR:", "-LIO-E-OPENSU, " + sixty,
        "-LIO-E-OPENSU, STORAGE UNIT: DISK1"},
       0},
      {"fourth line cuts the third at column 79", 3, "R", "C ", {Arg::of(hundred)}, "UNK",
       "A%LB%LC%C1", {"%UNK-E-R, A", "-UNK-E-R, B", "-UNK-E-R, C" + repeat('x', 68)}, 2},
      {"broken at a blank when the rest fits", 3, "R", "CC ",
       {Arg::of(fifty_a), Arg::of(twenty_b)}, "UNK", "%C1 %C2",
       {"%UNK-E-R, " + fifty_a, "-UNK-E-R, " + twenty_b}, 0},
      {"broken hard without a blank", 3, "R", "C ", {Arg::of(long_a)}, "UNK", "%C1",
       {"%UNK-E-R, " + repeat('A', 69), "-UNK-E-R, " + repeat('A', 59)}, 0},
      {"broken hard when the rest does not fit", 3, "R", "CC ",
       {Arg::of(five_a), Arg::of(long_b)}, "UNK", "%C1 %C2",
       {"%UNK-E-R, AAAAA " + repeat('B', 63), "-UNK-E-R, " + repeat('B', 65)}, 0},
      {"a text shows its first 128 characters", 3, "R", "C ", {Arg::of(two_hundred)}, "UNK",
       "X%C1", {"%UNK-E-R, X" + repeat('a', 68), "-UNK-E-R, " + repeat('a', 32) + repeat('b', 28)},
       0},
      {"long routine name", 3, repeat('R', 45), " ", {}, "UNK", "A%LB",
       {"%UNK-E-" + repeat('R', 45) + ", A", "-UNK-E-" + repeat('R', 41) + ", B"}, 0},
      {"overlong routine name is cut inside the first line", 3, repeat('R', 100), " ", {}, "UNK",
       "A", {"%UNK-E-" + repeat('R', 70) + ",", "-UNK-E-" + repeat('R', 41) + ", A"}, 0},
      {"a percent sign at the end", 3, "R", " ", {}, "UNK", "100%", {"%UNK-E-R, 100%"}, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1 so that an expected 0 proves FMTMSG set the status.
    int32_t status = -1;
    EXPECT_EQ(format(c, status), c.lines);
    EXPECT_EQ(status, c.status);
  }
}

TEST(MessageFormatter, AFailedConversionIsTheStatus) {
  static const float not_a_number = std::nanf("");
  // The expected lines stay empty because only the status is compared in this test.
  const Case c{"NaN", 3, "R", "R ", {Arg::of(not_a_number)}, "UNK", "V %R1", {}, 0};
  int32_t status = 0;
  format(c, status);
  // 2 * 65536 + 77 * 16 + 3: the code of the failed conversion itself, where a cut message gives
  // just 2.
  EXPECT_EQ(status, 132307);
}

}  // namespace message_formatter_test
}  // namespace wellio

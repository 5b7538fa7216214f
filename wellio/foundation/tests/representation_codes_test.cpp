/*
 * Checks the table of representation codes and the routines that answer from it: sizes,
 * precisions, internal codes, subfields, names and the mappings between DLIS and LIS codes. A
 * lookup that fails can show it in three ways: the fallback it returns, the status it stores and
 * the signal it raises, which the fixture records with the routine's name and arguments. Some
 * refusals store a status without a signal, and their tests check that the record stays empty. In
 * most subfield routines, number 0 asks for the code's primary subfield.
 */
#include "wellio/foundation/representation_codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"
#include "wellio/foundation/tests/test_handlers.h"

namespace wellio {
namespace {

using test::Signalled;
using test::signalled;

class RepCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_library_signalling();
    test::record_signals();
    // The record is shared between tests, and those that expect no signal rely on its starting
    // empty.
    test::signalled.clear();
  }
};

// ---------------------------------------------------------------- the table

TEST_F(RepCodes, ValidCodes) {
  for (int32_t code : {1,  18, 27, 41, 46, 49, 50, 56, 65,  66,  68, 69,
                       70, 73, 77, 78, 79, 80, 83, 85, 128, 200, 255}) {
    EXPECT_TRUE(RPISVL(code)) << code;
  }
  // Besides values far outside, these are the neighbours of the valid runs, such as 0 and 28
  // around 1 to 27, 40 and 47 around 41 to 46, and 127 and 256 around 128 to 255.
  for (int32_t code : {0,  -1, 28, 40, 47, 48, 51, 55, 57,  64,  67,  71,
                       72, 74, 76, 81, 82, 84, 86, 87, 127, 256, 1000}) {
    EXPECT_FALSE(RPISVL(code)) << code;
  }
}

TEST_F(RepCodes, FixedSizeLisCodes) {
  std::vector<int32_t> fixed;
  // The scan starts below the first code and ends above 255, so a code wrongly taken as fixed
  // anywhere in between lengthens the list. Codes 69, 83 and 85 are valid but do not belong to it.
  for (int32_t code = -5; code <= 300; ++code) {
    if (RPISLF(code)) fixed.push_back(code);
  }
  EXPECT_EQ(fixed, (std::vector<int32_t>{49, 50, 56, 65, 66, 68, 70, 73, 77, 78, 79, 80}));
}

// Unpacked sizes agree with the internal codes, so that an array sized from
// them always holds the values put into it: LIS 70 is a double of two words,
// and the codes 69, 78, 80 and 85 take the words of their class.
TEST_F(RepCodes, UnpackedSizeFollowsTheInternalCode) {
  for (int32_t code = 1; code <= kLastTableCode; ++code) {
    if (!RPISVL(code)) continue;
    SCOPED_TRACE(code);
    int32_t status = -1;
    const RepCodeRow& r = *rep_code_row(code);
    int32_t expected = 1;
    if (r.internal == kInternalDouble) expected = 2;
    // A compound takes the sum of its subfields' words. Code 46 is compound in class but has no
    // subfields, so its sum is 0, as the check after the loop expects.
    if (r.internal == kInternalCompound) {
      expected = 0;
      for (int32_t i = 0; i < r.subfields; ++i) {
        expected += rep_code_row(r.subfield_codes[static_cast<std::size_t>(i)])->unpacked;
      }
    }
    EXPECT_EQ(RPGGSZ(code, status), expected);
    EXPECT_EQ(status, 0);
  }
  int32_t status = 0;
  EXPECT_EQ(RPGGSZ(70, status), 2);
  EXPECT_EQ(RPGGSZ(69, status), 2);
  EXPECT_EQ(RPGGSZ(8, status), 4);
  EXPECT_EQ(RPGGSZ(46, status), 0);
  EXPECT_EQ(RPGGSZ(200, status), 1);
}

// One expected table row, in the order the test asks for it. A size of -1 marks a code whose
// length varies with its value; other sizes are packed bytes, so code 70 has 4 here although it
// unpacks to two words.
struct RowCase {
  int32_t code;
  int32_t size, internal, precision, subfields;
  std::string name;
};

TEST_F(RepCodes, RowsAsTheRoutinesSeeThem) {
  const RowCase rows[] = {
      {1, 2, 42, 11, 1, "FSHORT"},   {7, 8, 43, 52, 1, "FDOUBL"},   {9, 24, 46, 52, 3, "FDOUB2"},
      {18, -1, 41, 30, 1, "UVARI"},  {19, -1, 44, 0, 1, "IDENT"},   {21, 8, 46, 64, 8, "DTIME"},
      {22, -1, 41, 30, 1, "ORIGIN"}, {25, -1, 46, 0, 5, "ATTREF"},  {26, 1, 45, 8, 1, "STATUS"},
      {43, 8, 43, 51, 1, "KIRPD"},   {46, -1, 46, 31, 0, "KCPD"},   {65, 1, 44, 0, 1, "RPC65"},
      {69, 8, 43, 51, 1, "UNKNOWN"}, {70, 4, 43, 31, 1, "RPC70"},   {83, -1, 44, 31, 1, "RPC83"},
      {85, 1, 41, 31, 1, "UNKNOWN"}, {200, 1, 41, 31, 1, "RPC200"},
  };
  for (const RowCase& r : rows) {
    SCOPED_TRACE(r.code);
    int32_t status = -1;
    EXPECT_EQ(RPS(r.code, status), r.size);
    EXPECT_EQ(RPGIRP(r.code, 0, status), r.internal);
    EXPECT_EQ(RPPRE(r.code, status), r.precision);
    EXPECT_EQ(IGNOSF(r.code, status), r.subfields);
    EXPECT_EQ(status, 0);
    TextBuffer<10> name;
    CGTSRC(name.text_arg(), r.code, status);
    EXPECT_EQ(name.trimmed(), r.name);
    // CGTSRC leaves the status alone for a valid code, so this is still the 0 stored by the
    // lookups above.
    EXPECT_EQ(status, 0);
  }
}

// ---------------------------------------------------------------- lookups of invalid codes

TEST_F(RepCodes, InvalidCodesAreSignalledAndGiveTheFallback) {
  struct Fallback {
    const char* routine;
    // Returning double lets integer and real lookups share one table. The fallbacks, 0x1p-51
    // included, are exact in a double, so they can be compared for equality.
    std::function<double(int32_t, int32_t&)> ask;
    double fallback;
  };
  const Fallback lookups[] = {
      {"RPS", [](int32_t c, int32_t& s) { return RPS(c, s); }, 1},
      {"RPPRE", [](int32_t c, int32_t& s) { return RPPRE(c, s); }, 31},
      {"RPEPS", [](int32_t c, int32_t& s) { return RPEPS(c, s); }, 0x1p-51},
      {"IGNOSF", [](int32_t c, int32_t& s) { return IGNOSF(c, s); }, -1},
      {"IGPRSF", [](int32_t c, int32_t& s) { return IGPRSF(c, s); }, -1},
      {"RPGGSZ", [](int32_t c, int32_t& s) { return RPGGSZ(c, s); }, 1},
      {"RPGIRP", [](int32_t c, int32_t& s) { return RPGIRP(c, 0, s); }, 41},
      {"IGSFRC", [](int32_t c, int32_t& s) { return IGSFRC(c, 0, s); }, -1},
  };
  for (const Fallback& l : lookups) {
    // Below the first code, in the gaps between valid codes, and just above the one-byte range.
    for (int32_t code : {0, -3, 30, 84, 100, 256}) {
      SCOPED_TRACE(testing::Message() << l.routine << " " << code);
      int32_t status = 0;
      EXPECT_EQ(l.ask(code, status), l.fallback);
      EXPECT_EQ(status, kStatusIllegalRepCode);
      EXPECT_EQ(signalled.back(),
                (Signalled{kStatusIllegalRepCode, l.routine, {std::to_string(code)}}));
    }
  }
}

TEST_F(RepCodes, OneByteCodesAreUnsignedBytes) {
  int32_t status = -1;
  EXPECT_EQ(RPS(200, status), 1);
  EXPECT_EQ(RPPRE(130, status), 31);
  EXPECT_EQ(RPEPS(130, status), 0x1p-51);
  EXPECT_EQ(IGNOSF(255, status), 1);
  EXPECT_EQ(IGPRSF(128, status), 1);
  EXPECT_EQ(RPGIRP(140, 0, status), 41);
  // A simple code is its own subfield, so the code itself comes back.
  EXPECT_EQ(IGSFRC(140, 0, status), 140);
  EXPECT_EQ(RPGGSO(0, 140, status), 0);
  EXPECT_EQ(status, 0);
}

TEST_F(RepCodes, PrecisionAndTolerance) {
  int32_t status = -1;
  // For code 19 a precision of 0 goes with a tolerance of 2^0 = 1, and for code 7 a precision of
  // 52 with 2^-52. The one-byte codes do not follow this: they have 31 with 2^-51.
  EXPECT_EQ(RPPRE(19, status), 0);
  EXPECT_EQ(RPEPS(19, status), 1.0);
  EXPECT_EQ(RPPRE(18, status), 30);
  EXPECT_EQ(RPEPS(2, status), 0x1p-23);
  EXPECT_EQ(RPEPS(7, status), 0x1p-52);
  EXPECT_EQ(status, 0);
}

TEST_F(RepCodes, InternalCodesHaveNoPrimarySubfield) {
  // These codes pass RPISVL, yet IGPRSF refuses them with the same status as an unknown code, so
  // that status alone does not prove a code invalid.
  for (int32_t code : {41, 42, 43, 44, 45, 46, 69, 78}) {
    int32_t status = 0;
    EXPECT_EQ(IGPRSF(code, status), -1) << code;
    EXPECT_EQ(status, kStatusIllegalRepCode);
  }
  int32_t status = -1;
  // In code 24 the identifier is the fourth subfield, behind the type, and is the primary one.
  EXPECT_EQ(IGPRSF(24, status), 4);
  EXPECT_EQ(IGPRSF(2, status), 1);
  EXPECT_EQ(status, 0);
}

// ---------------------------------------------------------------- subfields

TEST_F(RepCodes, SubfieldCodes) {
  struct Case {
    int32_t code, subfield, result;
  };
  // Subfield 0 of code 23 is its third, code 19; subfield 0 of code 21 is its first, code 15.
  // Codes 41 and 46 have no primary subfield and give themselves. A simple code also accepts a
  // negative number, which code 23 refuses in the next test.
  const Case cases[] = {{23, 0, 19}, {23, 1, 22}, {23, 2, 15}, {23, 3, 19},
                        {2, 0, 2},   {2, 1, 2},   {21, 8, 16}, {21, 0, 15},
                        {25, 5, 19}, {41, 0, 41}, {46, 0, 46}, {2, -4, 2}};
  for (const Case& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(IGSFRC(c.code, c.subfield, status), c.result) << c.code << " " << c.subfield;
    EXPECT_EQ(status, 0);
  }
}

TEST_F(RepCodes, SubfieldNumbersOutsideTheCodeAreSignalled) {
  // Code 23 ends at subfield 3, a simple code at 1, and code 46 has none, so even 1 is too high
  // for it.
  const int32_t cases[][2] = {{23, 4}, {2, 2}, {23, -1}, {46, 1}, {200, 2}};
  for (const auto& c : cases) {
    int32_t status = 0;
    EXPECT_EQ(IGSFRC(c[0], c[1], status), -1) << c[0] << " " << c[1];
    EXPECT_EQ(status, kStatusInvalidSubfield);
    EXPECT_EQ(signalled.back(),
              (Signalled{
                  kStatusInvalidSubfield, "IGSFRC", {std::to_string(c[1]), std::to_string(c[0])}}));
  }
}

TEST_F(RepCodes, InternalCodeOfASubfield) {
  int32_t status = -1;
  // Unlike IGSFRC, RPGIRP takes subfield 0 as the code as a whole: compound (46), not the 44 of
  // the primary subfield.
  EXPECT_EQ(RPGIRP(23, 0, status), 46);
  EXPECT_EQ(RPGIRP(23, 3, status), 44);
  EXPECT_EQ(RPGIRP(21, 8, status), 41);
  EXPECT_EQ(RPGIRP(9, 2, status), 43);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RPGIRP(23, 4, status), 41);
  EXPECT_EQ(status, kStatusInvalidSubfield);
}

TEST_F(RepCodes, SubfieldSignalSettledByAHandlerStillGivesAnInternalCode) {
  int32_t status = -1;
  ADDHDW(0, test::handler<1, 0>, 0, status);  // settles every condition with 0
  // The handler turns the stored status into 0, so the caller cannot tell that subfield 4 is
  // missing. The returned value therefore has to be a usable internal code, not -1.
  EXPECT_EQ(RPGIRP(23, 4, status), 41);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RPGGSO(4, 23, status), 0);
}

TEST_F(RepCodes, SubfieldOffsets) {
  struct Case {
    int32_t subfield, code, offset;
  };
  // Offsets count unpacked words before the subfield. The third double of code 9 starts at 2 + 2 =
  // 4; the primary subfield of code 23 follows two one-word subfields, so it starts at 2. Subfield
  // 1 gives 0 even for the unknown code 999, with no error.
  const Case cases[] = {{1, 999, 0}, {0, 23, 2}, {3, 23, 2}, {2, 23, 1}, {3, 9, 4},
                        {2, 8, 2},   {8, 21, 7}, {0, 2, 0},  {5, 25, 4}, {0, 24, 3}};
  for (const Case& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(RPGGSO(c.subfield, c.code, status), c.offset) << c.subfield << " " << c.code;
    EXPECT_EQ(status, 0);
  }
  int32_t status = 0;
  EXPECT_EQ(RPGGSO(2, 2, status), 0);
  EXPECT_EQ(status, kStatusInvalidSubfield);
  EXPECT_EQ(signalled.back(), (Signalled{kStatusInvalidSubfield, "RPGGSO", {"2", "2"}}));
  EXPECT_EQ(RPGGSO(4, 23, status), 0);
  EXPECT_EQ(status, kStatusInvalidSubfield);
  // From subfield 2 on the code matters, so an unknown one is refused here although subfield 1 of
  // code 999 was accepted above.
  EXPECT_EQ(RPGGSO(2, 30, status), 0);
  EXPECT_EQ(status, kStatusIllegalRepCode);
}

TEST_F(RepCodes, SubfieldIndexByName) {
  struct Case {
    int32_t code;
    std::string name;
    int32_t index;
  };
  // In a name, * stands for any ending and ? for one character, and trailing blanks do not count.
  // When several subfields match, the lowest number is returned: "*" gives 1.
  const Case cases[] = {
      {23, "IDENTIFIER", 3}, {21, "MONTH", 3}, {3, "NONE", 3},  {25, "LABEL", 5},
      {24, "TYPE", 1},       {10, "IMAG*", 2}, {9, "?BOVE", 3}, {21, "MILLISECOND", 8},
      {23, "ORIGIN  ", 1},   {4, "*", 1}};
  for (const Case& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(IGTSFI(c.code, c.name, status), c.index) << c.code << " " << c.name;
    EXPECT_EQ(status, 0);
  }
  int32_t status = -1;
  // A name that is not found, or is in lower case, gives -1 with status 0, so callers have to test
  // the index and not the status.
  EXPECT_EQ(IGTSFI(21, "NONE", status), -1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTSFI(23, "identifier", status), -1);
  EXPECT_EQ(status, 0);
}

TEST_F(RepCodes, SubfieldIndexOfASimpleCodeIsRefusedWithoutASignal) {
  // The unknown code 30 gets the same answer as the simple ones: this routine does not tell
  // invalid from not compound.
  for (int32_t code : {2, 46, 30, 200}) {
    int32_t status = 0;
    EXPECT_EQ(IGTSFI(code, "VALUE", status), -1);
    EXPECT_EQ(status, kStatusNotCompound);
  }
  EXPECT_TRUE(signalled.empty());
}

TEST_F(RepCodes, SubfieldNames) {
  struct Case {
    int32_t code, subfield;
    std::string name;
  };
  // NONE is an ordinary answer with status 0, as for subfield 3 of code 8, while subfield 9 of
  // code 23 below is refused.
  const Case cases[] = {{23, 0, "IDENTIFIER"}, {23, 1, "ORIGIN"},    {8, 2, "VARIATION"},
                        {8, 3, "NONE"},        {21, 0, "YEAR"},      {21, 8, "MILLISECOND"},
                        {11, 2, "IMAGINARY"},  {24, 0, "IDENTIFIER"}};
  for (const Case& c : cases) {
    TextBuffer<12> name;
    int32_t status = -1;
    CGTSFN(name.text_arg(), c.code, c.subfield, status);
    EXPECT_EQ(name.trimmed(), c.name);
    EXPECT_EQ(status, 0);
  }
  TextBuffer<12> name("XXXXXXXXXXXX");
  int32_t status = 0;
  // A simple code gives both a name and a non-zero status, so the name is usable although the
  // status is set.
  CGTSFN(name.text_arg(), 2, 1, status);
  EXPECT_EQ(name.trimmed(), "VALUE");
  EXPECT_EQ(status, kStatusNotCompound);
  CGTSFN(name.text_arg(), 23, 9, status);
  EXPECT_EQ(name.trimmed(), "");
  EXPECT_EQ(status, kStatusInvalidSubfield);
}

// ---------------------------------------------------------------- names

TEST_F(RepCodes, CodeNames) {
  struct Case {
    int32_t code;
    std::string name;
  };
  const Case cases[] = {{7, "FDOUBL"},   {200, "RPC200"}, {128, "RPC128"}, {255, "RPC255"},
                        {69, "UNKNOWN"}, {23, "OBNAME"},  {41, "KIRPI"},   {79, "RPC79"}};
  for (const Case& c : cases) {
    // The X filling shows whether the routine pads the whole result: "FDOUBL" must be followed by
    // four blanks.
    TextBuffer<10> name("XXXXXXXXXX");
    int32_t status = 77;  // a valid code leaves the status as it was
    CGTSRC(name.text_arg(), c.code, status);
    EXPECT_EQ(std::string(name.view()), (c.name + std::string(10, ' ')).substr(0, 10));
    EXPECT_EQ(status, 77);
  }
}

TEST_F(RepCodes, NameOfAnInvalidCodeIsBlank) {
  TextBuffer<10> name("XXXXXXXXXX");
  int32_t status = 0;
  CGTSRC(name.text_arg(), 30, status);
  EXPECT_EQ(name.view(), "          ");
  EXPECT_EQ(status, kStatusIllegalRepCode);
  EXPECT_EQ(signalled.back(), (Signalled{kStatusIllegalRepCode, "CGTSRC", {"30"}}));
}

TEST_F(RepCodes, NamesAreCutToTheResult) {
  TextBuffer<4> name;
  int32_t status = 0;
  CGTSRC(name.text_arg(), 7, status);
  EXPECT_EQ(name.view(), "FDOU");
  CGTSRC(name.text_arg(), 200, status);
  EXPECT_EQ(name.view(), "RPC2");
}

// ---------------------------------------------------------------- DLIS and LIS

struct MapCase {
  int32_t code, result, status;
};

TEST_F(RepCodes, LisCodeForADlisCode) {
  // Several DLIS codes share one LIS code (2 and 7 both give 68), so mapping there and back can
  // change a code: 7 becomes 68, which returns as 2. Compound codes have no equivalent and fall
  // back to 65 for the date and time, or to 66. Codes 30, 100 and 200 pass through unchanged with
  // status 0.
  const MapCase cases[] = {
      {1, 49, 0},
      {2, 68, 0},
      {7, 68, 0},
      {12, 56, 0},
      {13, 79, 0},
      {14, 73, 0},
      {15, 66, 0},
      {16, 79, 0},
      {18, 73, 0},
      {20, 65, 0},
      {26, 66, 0},
      {27, 65, 0},
      {21, 65, kStatusDateTimeConversion},
      {23, 66, kStatusIllegalRepCode},
      {10, 66, kStatusIllegalRepCode},
      {100, 100, 0},
      {200, 200, 0},
      {30, 30, 0},
  };
  for (const MapCase& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(RPMAP(c.code, status), c.result) << c.code;
    EXPECT_EQ(status, c.status) << c.code;
  }
  EXPECT_TRUE(signalled.empty());  // a missing equivalent is only stored
}

TEST_F(RepCodes, LisMappingOfAnInvalidDlisCodeIsSignalled) {
  for (int32_t code : {0, -2}) {
    int32_t status = 0;
    EXPECT_EQ(RPMAP(code, status), 66);
    EXPECT_EQ(status, kStatusIllegalRepCode);
    EXPECT_EQ(signalled.back(),
              (Signalled{kStatusIllegalRepCode, "RPMAP", {std::to_string(code)}}));
  }
}

TEST_F(RepCodes, DlisCodeForALisCode) {
  // Codes 0, -4 and 27 pass through unchanged, though RPMAP signals 0 and negative codes. Codes
  // 69, 80 and 41 are valid but have no DLIS equivalent: they give 15 with a stored status and no
  // signal.
  const MapCase cases[] = {
      {68, 2, 0},
      {70, 7, 0},
      {49, 1, 0},
      {50, 2, 0},
      {56, 12, 0},
      {65, 20, 0},
      {66, 15, 0},
      {73, 14, 0},
      {77, 15, 0},
      {79, 13, 0},
      {83, 20, 0},
      {200, 15, 0},
      {-4, -4, 0},
      {0, 0, 0},
      {27, 27, 0},
      {69, 15, kStatusIllegalRepCode},
      {80, 15, kStatusIllegalRepCode},
      {41, 15, kStatusIllegalRepCode},
  };
  for (const MapCase& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(RPDMAP(c.code, status), c.result) << c.code;
    EXPECT_EQ(status, c.status) << c.code;
  }
  EXPECT_TRUE(signalled.empty());
}

TEST_F(RepCodes, DlisMappingOfAnInvalidCodeIsSignalled) {
  // Result and status are the same as for a valid code without an equivalent, so the signal is
  // what sets an invalid code apart. RPMAP lets 30 and 100 through.
  for (int32_t code : {30, 84, 100, 256}) {
    int32_t status = 0;
    EXPECT_EQ(RPDMAP(code, status), 15);
    EXPECT_EQ(status, kStatusIllegalRepCode);
    EXPECT_EQ(signalled.back(),
              (Signalled{kStatusIllegalRepCode, "RPDMAP", {std::to_string(code)}}));
  }
}

}  // namespace
}  // namespace wellio

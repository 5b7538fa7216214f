// The lookup and text routines: generated mnemonics, the code maps, the
// name-seen table, and over objects read from a DLIS file: object names,
// element counts, reductions over a tool's parts, LONG-NAME texts.

#include <gtest/gtest.h>

#include <string>

#include "wellio/convert/converter_lookups.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_search.h"

namespace wellio::test {
namespace {

// One call of the name generator: the counter and letter going in, the length of the result text,
// then the name and the two values expected back, since CVGNAM updates both in place.
struct GeneratedNameCase {
  int32_t counter;
  int32_t letter;
  int32_t length;
  std::string name;
  int32_t counter_after;
  int32_t letter_after;
};

// The counter goes up before it is used, so 41 with C gives 42C. From 999 it wraps to 0 and the
// letter moves on, giving 0B. From Z the letter becomes '[', the next ASCII character, and the
// name comes back blank. A result of two characters keeps only the front of 999A, yet the counter
// still advances.
TEST(ConverterLookupsTest, GeneratedNamesAreDigitsThenLetter) {
  const GeneratedNameCase cases[] = {
      {0, 'A', 4, "1A", 1, 'A'},   {41, 'C', 4, "42C", 42, 'C'}, {999, 'A', 4, "0B", 0, 'B'},
      {999, 'Z', 4, "", 0, '[' }, {998, 'A', 2, "99", 999, 'A'},
  };
  for (const GeneratedNameCase& c : cases) {
    // Filled with x so that any position the routine leaves unwritten shows up in the trimmed
    // comparison.
    std::string result(static_cast<std::size_t>(c.length), 'x');
    int32_t counter = c.counter;
    int32_t letter = c.letter;
    CVGNAM(FixedText(result), counter, letter);
    EXPECT_EQ(FixedText(result).trimmed(), c.name) << c.counter << " " << c.letter;
    EXPECT_EQ(counter, c.counter_after);
    EXPECT_EQ(letter, c.letter_after);
  }
}

// The two maps are not inverses: DLIS 18 goes to LIS 73, which goes back to 14, and both 2 and 9
// go to 68. A DLIS code with no LIS counterpart gives -1, while the LIS codes 77 and 0 fall back
// to 15.
TEST(ConverterLookupsTest, RepresentationCodeMaps) {
  const std::pair<int32_t, int32_t> lis_of_dlis[] = {
      {1, 49}, {2, 68}, {9, 68}, {10, -1}, {12, 56}, {13, 79}, {15, 66}, {18, 73},
      {21, 65}, {22, -1}, {23, -1}, {26, 66}, {27, 65}, {0, -1}};
  for (const auto& [dlis, lis] : lis_of_dlis) EXPECT_EQ(DLLREP(dlis), lis) << dlis;
  const std::pair<int32_t, int32_t> dlis_of_lis[] = {
      {49, 1}, {50, 6}, {56, 12}, {65, 20}, {66, 15}, {73, 14}, {79, 13}, {81, 16}, {85, 15},
      {77, 15}, {0, 15}};
  for (const auto& [lis, dlis] : dlis_of_lis) EXPECT_EQ(LDDREP(lis), dlis) << lis;
  // The switch changes the answer for 49 only; 50 gives 6 either way. It sits in the shared
  // converter state, so it is put back to 0 before the test ends.
  converter_state().lis49AsCode6 = 1;
  EXPECT_EQ(LDDREP(49), 6);
  EXPECT_EQ(LDDREP(50), 6);
  converter_state().lis49AsCode6 = 0;
}

// CVHSET returns 0 when it takes a free slot and 1 when the slot is already taken. The table
// outlives a call, hence the clearing before the first name.
TEST(ConverterLookupsTest, NameSeenTable) {
  CVHCLR();
  EXPECT_EQ(CVHSET("GR"), 0);
  EXPECT_EQ(CVHSET("GR"), 1);
  EXPECT_EQ(CVHSET("GR  "), 0);  // missing characters count 0, blanks 32
  // "AB" and "CA" hash 65+132 and 67+130: one slot.
  EXPECT_EQ(CVHSET("AB"), 0);
  // CA was never entered: the 1 comes from the slot AB took, both sums being 197.
  EXPECT_EQ(CVHSET("CA"), 1);
  CVHCLR();
  EXPECT_EQ(CVHSET("GR"), 0);
}

struct CopyCase {
  std::string destination;
  std::string source;
  std::string after;
  int32_t copied;
};

// Only trailing blanks and tabs are dropped; leading and inner blanks are copied and counted, so "
// A B " copies 4 characters. The destination is not padded: its old characters stay after the
// copied ones, which is why the whole text is compared untrimmed. A source longer than the
// destination is cut to fit.
TEST(ConverterLookupsTest, CopyWithoutTrailingBlanksAndTabs) {
  const CopyCase cases[] = {
      {"xxxxxxxx", "GR \t ", "GRxxxxxx", 2},
      {"xxx", "RHOB", "RHO", 3},
      {"xxxx", "  \t", "xxxx", 0},
      {"xxxxxx", " A B ", " A Bxx", 4},
  };
  for (const CopyCase& c : cases) {
    std::string destination = c.destination;
    int32_t copied = -1;
    CPYNTB(FixedText(destination), c.source, copied);
    EXPECT_EQ(destination, c.after) << c.source;
    EXPECT_EQ(copied, c.copied);
  }
}

using rp66::ObName;

// Tools whose PARTS refer to the objects of the EQUIPMENT set, by origin, copy and identifier.
// Each DIMENSION serves one outcome of the product: a plain count, an overflow, and a value that
// is not an integer.
Bytes lookups_tools() {
  dlis::Eflr body;
  body.set("TOOL").attribute(column("PARTS", rp66::OBNAME)).attribute(column("DIMENSION", rp66::UVARI));
  body.object({1, 0, "GR"})
      .attribute(values(rp66::OBNAME, {ObName{1, 0, "P1"}, ObName{1, 0, "P*"}}))
      .attribute(values(rp66::UVARI, {int64_t{3}, int64_t{4}}));
  body.object({1, 0, "MISSING"})
      .attribute(values(rp66::OBNAME, {ObName{1, 0, "P9"}, ObName{2, 0, "P1"}}))
      .attribute(values(rp66::UVARI, {int64_t{65536}, int64_t{65536}}));
  // Copy number 3 makes the copy field visible in the object name text. The value carries its own
  // real code, overriding the template's UVARI.
  body.object({1, 3, "STAR"})
      .attribute(values(rp66::OBNAME, {ObName{1, 0, "P*"}}))
      .attribute(values(rp66::FSINGL, {1.5}));
  return body.bytes();
}

Bytes lookups_long_names() {
  dlis::Eflr body;
  body.set("LONG-NAME")
      .attribute(column("QUANTITY", rp66::ASCII))
      .attribute(column("ENTITY-MODIFIER", rp66::ASCII))
      .attribute(column("ENTITY", rp66::ASCII))
      .attribute(column("CONDITIONS", rp66::ASCII));
  body.object({1, 0, "PLAIN"})
      .attribute(values(rp66::ASCII, {std::string("Resistivity")}))
      .attribute(values(rp66::ASCII, {std::string("Flushed")}))
      .attribute(values(rp66::ASCII, {std::string("Zone")}))
      .absent_attribute();
  body.object({1, 0, "CONDITIONED"})
      .attribute(values(rp66::ASCII, {std::string("Resistivity")}))
      .attribute(values(rp66::ASCII, {std::string("Flushed")}))
      .attribute(values(rp66::ASCII, {std::string("Zone")}))
      .attribute(values(rp66::ASCII, {std::string("A"), std::string("B")}));
  return body.bytes();
}

class ObjectLookupsTest : public ConvertTest {
 protected:
  // The base set-up must come first, as it registers the services that opening and reading the
  // input rely on. The block kept in file_ then stands on the file with its static records read.
  void SetUp() override {
    ConvertTest::SetUp();
    const Bytes unit = input_unit({InputFile{
        .sets = {{5, two_part_equipment("P*")}, {5, lookups_tools()}, {5, lookups_long_names()}}}});
    file_ = next_lis_file(open_input(unit, "lookups.dlis"));
  }

  // A block on the object of the set type.
  int32_t object_of(std::string_view type, std::string_view identifier) {
    // Searching moves a block, so each lookup works on its own copy and file_ stays on the file
    // for the next one.
    const int32_t block = new_context();
    int32_t status = 0;
    CPYCXT(file_, block, status);
    FNDSET(block, "*", type, 2, status);
    EXPECT_EQ(status, 0) << type;
    FNDOBJ(block, identifier, -1, -1, 0, 2, status);
    EXPECT_EQ(status, 0) << identifier;
    return block;
  }
  // Leaves the block on the PARTS attribute, where the reductions expect to find the references
  // they follow.
  int32_t parts_of(std::string_view tool) {
    const int32_t block = object_of("TOOL", tool);
    int32_t status = 0;
    FNDATB(block, "PARTS", 2, status);
    EXPECT_EQ(status, 0);
    return block;
  }

  int32_t file_ = -1;
};

TEST_F(ObjectLookupsTest, ObjectNameText) {
  TextBuffer<20> name("old");
  int32_t status = -1;
  CVOBNM(name.text_arg(), object_of("TOOL", "STAR"), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(name.trimmed(), "[1,3,STAR]");
  // Exactly six characters with no room for a terminator: the text [1,0,GR] is cut, and the
  // comparison passes the length explicitly.
  char small[6];
  CVOBNM(FixedText(small), object_of("TOOL", "GR"), status);
  EXPECT_EQ(std::string(small, 6), "[1,0,G");
}

TEST_F(ObjectLookupsTest, ProductOfIntegerValues) {
  int32_t status = -1;
  EXPECT_EQ(CVPROD(object_of("TOOL", "GR"), "DIMENSION", status), 12);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(CVPROD(object_of("TOOL", "STAR"), "DIMENSION", status), 0);  // real
  EXPECT_EQ(status, 3);
  // 65536 * 65536 does not fit 32 bits: no count.
  EXPECT_EQ(CVPROD(object_of("TOOL", "MISSING"), "DIMENSION", status), 0);
  EXPECT_EQ(status, 3);
  // An attribute that is not there also gives 0, but with status 0; status 3 is kept for values
  // that yield no usable product.
  EXPECT_EQ(CVPROD(object_of("TOOL", "GR"), "NO-SUCH", status), 0);
  EXPECT_EQ(status, 0);
}

// The heights are 10 for P1 and 2 for P*, so the minimum is 2 and the sum 12. CVRMNS takes the
// smallest of the sums formed part by part: 10 + 4 = 14 against 2 + 28 = 30. Adding the separate
// minima would give 6.
TEST_F(ObjectLookupsTest, ReductionsOverParts) {
  float value = 0.0f;
  TextBuffer<8> units;
  int32_t status = -1;
  CVRMIN(parts_of("GR"), "EQUIPMENT", "HEIGHT", 2, 1, value, units.text_arg(), status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(units.trimmed(), "ft");
  CVRSUM(parts_of("GR"), "EQUIPMENT", "HEIGHT", 2, 1, value, units.text_arg(), status);
  EXPECT_FLOAT_EQ(value, 12.0f);
  CVRMNS(parts_of("GR"), "EQUIPMENT", "HEIGHT", "LENGTH", 2, 1, value, units.text_arg(), status);
  EXPECT_FLOAT_EQ(value, 14.0f);
}

// P9 is not there and P1 of origin 2 neither; "P*" is a name, never a
// pattern that would find P1.
TEST_F(ObjectLookupsTest, ReductionWithoutPartsFoundKeepsUnits) {
  float value = 0.0f;
  TextBuffer<8> units("keep");
  int32_t status = -1;
  // With no part found the status is 1, the value is set to -50000 and the units text is left
  // alone.
  CVRMIN(parts_of("MISSING"), "EQUIPMENT", "HEIGHT", 2, 1, value, units.text_arg(), status);
  EXPECT_EQ(status, 1);
  EXPECT_FLOAT_EQ(value, -50000.0f);
  EXPECT_EQ(units.trimmed(), "keep");
  // Read as a pattern, P* would take in P1 as well and the sum would be 12.
  CVRSUM(parts_of("STAR"), "EQUIPMENT", "HEIGHT", 1, 1, value, units.text_arg(), status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(value, 2.0f);
}

struct LongNameCase {
  std::string object;
  int32_t length;
  std::string text;
};

// The quantity is joined by "of" to the modifier and entity, and each condition follows after a
// comma. At length 31 the text is full right after the second comma, so B is left out; at 15 it
// ends in the blank after "of", which trimming removes. Cutting is not an error: the status stays
// 0.
TEST_F(ObjectLookupsTest, LongNameTexts) {
  const LongNameCase cases[] = {
      {"PLAIN", 128, "Resistivity of Flushed Zone"},
      {"CONDITIONED", 128, "Resistivity of Flushed Zone, A, B"},
      // The limit reached before a value stops the text there as it is.
      {"CONDITIONED", 31, "Resistivity of Flushed Zone, A,"},
      {"PLAIN", 15, "Resistivity of"},
  };
  for (const LongNameCase& c : cases) {
    std::string result(static_cast<std::size_t>(c.length), 'x');
    int32_t status = -1;
    CVLNAM(FixedText(result), object_of("LONG-NAME", c.object), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FixedText(result).trimmed(), c.text) << c.object << " " << c.length;
  }
}

}  // namespace
}  // namespace wellio::test

// What the object setters store: room for elements, conversions between
// codes and units, limited and translated integers, texts, nulls, long
// texts and special floats, and what they refuse.

#include "wellio/store/value_setters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

using test::kStored;
namespace codes = store_codes;
namespace aw = ab_words;

// Stores through the setters into one object, X, and reads back through the typed getters, looking
// into the attribute block itself where a getter cannot tell how a value is kept. The set has an
// attribute for each kind of code the tests need, and SetUp makes set and object anew before each
// test. Tests that need another file, set or object make their own.
class ValueSettersTest : public test::ValueTest {
 protected:
  void SetUp() override {
    ValueTest::SetUp();
    // An entry gives the label and the code, then optionally the element count and the units:
    // EMPTY starts with no element, LIST with three, and LENGTH is kept in metres.
    set_ = value_set({{"N", 12},
                      {"EMPTY", 12, 0},
                      {"VARI", 18},
                      {"SHORT", 12},
                      {"ID", 19},
                      {"WORD", 20},
                      {"REAL", 2},
                      {"LENGTH", 2, 1, "m"},
                      {"DOUBLE", 7},
                      {"NAME", 23},
                      {"LIST", 20, 3}});
    x_ = object_of(set_, "X");
    // A template element the object's attribute, made with one element,
    // does not count yet.
    int32_t status = -1;
    // The object has to exist before this call, so that its N is made while the template has a
    // single element. The 40 is what element 2 reads as once the object's count covers it without
    // a value of its own.
    CRTIVL(set_, 40, "N", 0, 2, kStored, status);
    ASSERT_EQ(status, 0);
    // Signals raised while the set was built are dropped, so a test counts those of its own calls.
    test::signalled.clear();
  }

  // The status is handed through because the tests check the source of a value along with the
  // value. The call has to be finished before the status is compared, hence the separate
  // statements in the tests.
  int32_t integer(std::string_view label, int32_t element, int32_t& status) const {
    return IGTVL(x_, label, 0, kStored, element, status);
  }
  // Drops the status and reads 255 characters at most, which is enough for the longest identifier.
  // Longer texts are checked by IGTSL or GETLSA instead.
  std::string text(std::string_view label) const {
    TextBuffer<255> read;
    int32_t status = -1;
    CGTVL(read.text_arg(), x_, label, 0, kStored, 1, status);
    return std::string(read.trimmed());
  }

  int32_t set_ = -1;
  int32_t x_ = -1;
};

// N goes from one element to three by a store into element 3. The 5 kept inside the attribute
// block has to move into the new value block along with it, and the gap at element 2 must not read
// as a stored value.
TEST_F(ValueSettersTest, AnElementBeyondTheOneInsideMakesAValueBlock) {
  int32_t status = -1;
  SETIVL(x_, 5, "N", 0, 1, kStored, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ab_block(test::ab_of(x_, "N")), kValueInside);
  SETIVL(x_, 7, "N", 0, 3, kStored, status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(ab_block(test::ab_of(x_, "N")), kValueInside);
  EXPECT_EQ(IGTCT(x_, "N", status), 3);
  EXPECT_EQ(status, 0);
  struct Case {
    int32_t element;
    int32_t value;
    int32_t status;
  };
  // Element 2 was never set: the template's.
  for (const Case& k : {Case{1, 5, 0}, Case{2, 40, codes::kTemplateValue}, Case{3, 7, 0}}) {
    EXPECT_EQ(integer("N", k.element, status), k.value) << k.element;
    EXPECT_EQ(status, k.status) << k.element;
  }
  // A count of 0 becomes 1, the element kept inside.
  SETIVL(x_, 9, "EMPTY", 0, 1, kStored, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(IGTCT(x_, "EMPTY", status), 1);
  EXPECT_EQ(ab_block(test::ab_of(x_, "EMPTY")), kValueInside);
  EXPECT_EQ(integer("EMPTY", 1, status), 9);
}

TEST_F(ValueSettersTest, ElementsACountNewlyClaimsAreEmpty) {
  int32_t status = -1;
  // Fills the three elements, so that the memory of elements 2 and 3 holds "OLD" when the count is
  // lowered to 1 below.
  for (int32_t element : {1, 2, 3}) SETCVL(x_, "OLD", "LIST", 0, element, kStored, status);
  SETCT(x_, "LIST", 1, status);
  // Storing into element 3 raises the count from 1 back to 3 and so takes in element 2 again,
  // which this call gives no value.
  SETCVL(x_, "NEW", "LIST", 0, 3, kStored, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(IGTCT(x_, "LIST", status), 3);
  TextBuffer<10> read;
  CGTVL(read.text_arg(), x_, "LIST", 0, kStored, 2, status);
  // Element 2 has to come back as a default, not as the "OLD" it held before the count was
  // lowered.
  EXPECT_EQ(status, codes::kDefaultValue);
  CGTVL(read.text_arg(), x_, "LIST", 0, kStored, 3, status);
  EXPECT_EQ(read.trimmed(), "NEW");
}

TEST_F(ValueSettersTest, IntegersIntoUvariAreHeldToItsRange) {
  struct Case {
    int32_t given;
    int32_t stored;
    bool signalled;
  };
  // The range of UVARI ends at 2^30 - 1 = 1073741823. So 1073741824 is the first number too large
  // and becomes the limit, -5 becomes 0, and 77 passes unchanged without a signal.
  for (const Case& k : {Case{-5, 0, true}, Case{1073741824, 1073741823, true}, Case{77, 77, false}}) {
    test::signalled.clear();
    int32_t status = -1;
    SETIVL(x_, k.given, "VARI", 0, 1, kStored, status);
    // A replaced value is still a successful store: the status is 0, and the signal alone tells of
    // the change.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(integer("VARI", 1, status), k.stored);
    const std::vector<test::Signalled> replaced = test::signals(kStatusValueReplaced);
    ASSERT_EQ(replaced.size(), k.signalled ? 1U : 0U) << k.given;
    if (k.signalled) {
      EXPECT_EQ(replaced[0].routine, "SETIVL");
      // The signal carries the name of the code, the number given and the number stored, in that
      // order.
      EXPECT_EQ(replaced[0].args,
                (std::vector<std::string>{"UVARI", std::to_string(k.given), std::to_string(k.stored)}));
    }
  }
  // Reals too keep to the range.
  int32_t status = -1;
  // 2.0e9 still fits a 32-bit integer, so the limit at work here is UVARI's and not that of the
  // conversion to an integer.
  SETRVL(x_, 2.0e9F, "VARI", 0, 1, kStored, status);
  EXPECT_EQ(integer("VARI", 1, status), 1073741823);
}

TEST_F(ValueSettersTest, OriginsAreStoredAsTheFilesNumbers) {
  // A file whose first ORIGIN object asked for 200 has it as a number up to
  // 127.
  const int32_t other = make_file(dlis_lu, 2, "G");
  EXPECT_EQ(add_origin(other, 200), codes::kDefiningOriginRenumbered);
  int32_t status = -1;
  // The number that took the place of 200 is asked for and not written out, since the test relies
  // on no more than its being at most 127.
  const int32_t defining = IGTDOR(other, status);
  ASSERT_LE(defining, 127);
  const int32_t g = new_context(other);
  CRTSET(g, 3, "S", "CHANNEL", 0, status);
  CRTATB(g, "NAME", " ", 23, 1, 0, status);
  CRTATB(g, "ORIGIN", " ", 22, 1, 0, status);
  ASSERT_EQ(add_object(g, "Y", defining), 0);
  // An ORIGIN code, and the ORIGIN subfield of an OBNAME.
  for (auto [label, subfield] : {std::pair<std::string_view, int32_t>{"ORIGIN", 0}, {"NAME", 1}}) {
    // 200 is what the file asked for, not what it has. The setter has to translate it, or the
    // stored origin would name none of the file's origins.
    SETIVL(g, 200, label, subfield, 1, kStored, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(IGTVL(g, label, subfield, kStored, 1, status), defining) << label;
    // A number the file's table lists, and one it does not, as given.
    for (int32_t given : {defining, 900}) {
      SETIVL(g, given, label, subfield, 1, kStored, status);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(IGTVL(g, label, subfield, kStored, 1, status), given) << label;
    }
  }
}

TEST_F(ValueSettersTest, NumbersConvertIntoTheAttributesCodeAndUnits) {
  int32_t status = -1;
  // Halves are rounded away from zero: 2.5 gives 3 and -2.5 gives -3. Cutting off the fraction, or
  // rounding to even, would give 2 and -2.
  for (auto [value, stored] : {std::pair{2.5F, 3}, {-2.5F, -3}}) {
    SETRVL(x_, value, "SHORT", 0, 1, kStored, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(integer("SHORT", 1, status), stored) << value;
  }
  SETIVL(x_, 12, "ID", 0, 1, kStored, status);
  EXPECT_EQ(status, 0);
  TextBuffer<30> dtoc;
  int32_t written = 0;
  // A number put into a text code is written as DTOC writes it, so the expected text is taken from
  // DTOC and does not depend on its format.
  DTOC(dtoc.text_arg(), 12.0, written);
  EXPECT_EQ(text("ID"), dtoc.trimmed());
  // One foot is 0.3048 m. The value is kept as a float, hence a tolerance in place of equality.
  SETRVL(x_, 1.0F, "LENGTH", 0, 1, "ft", status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(RGTVL(x_, "LENGTH", 0, kStored, 1, status), 0.3048, 1e-7);
  SETDVL(x_, 10.0, "LENGTH", 0, 1, "cm", status);
  EXPECT_NEAR(RGTVL(x_, "LENGTH", 0, kStored, 1, status), 0.1, 1e-7);
  // The text is first read as the number 250 and then converted from cm to m, giving 2.5.
  // Neighbouring floats near 2.5 are about 2.4e-7 apart, so the tolerance is wider than for the
  // smaller values above.
  SETCVL(x_, "250", "LENGTH", 0, 1, "cm", status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(RGTVL(x_, "LENGTH", 0, kStored, 1, status), 2.5, 1e-6);
}

TEST_F(ValueSettersTest, TextsIntoTextCodes) {
  int32_t status = -1;
  // ID is an identifier code and raises its text; WORD below takes the same letters as they are.
  SETCVL(x_, "lower", "ID", 0, 1, kStored, status);
  EXPECT_EQ(text("ID"), "LOWER");
  SETCVL(x_, "lower Case", "WORD", 0, 1, kStored, status);
  EXPECT_EQ(text("WORD"), "lower Case");
  // Trailing blanks stay with a length, and go without one.
  SETCFVL(x_, "ab        ", 10, "WORD", 0, 1, kStored, status);
  EXPECT_EQ(IGTSL(x_, "WORD", 0, 1, status), 10);
  SETCVL(x_, "ab        ", "WORD", 0, 1, kStored, status);
  EXPECT_EQ(IGTSL(x_, "WORD", 0, 1, status), 2);
  // An identifier longer than 255 characters is cut before it is raised.
  const std::string long_id(300, 'z');
  // 300 letters become 255, the most that the one-byte length of an IDENT can express. The cut is
  // no error: the status stays 0.
  SETCVL(x_, long_id, "ID", 0, 1, kStored, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTSL(x_, "ID", 0, 1, status), 255);
  EXPECT_EQ(text("ID"), std::string(255, 'Z'));
  // A long text into another text code is kept whole.
  SETCVL(x_, long_id, "WORD", 0, 1, kStored, status);
  EXPECT_EQ(IGTSL(x_, "WORD", 0, 1, status), 300);
}

// The identifier of an object name read from a file or copied keeps its
// case, as the objects it names keep theirs; every other IDENT, and an
// object name given to the setters' fronts, is raised.
TEST_F(ValueSettersTest, ObjectNamesReadOrCopiedKeepTheirCase) {
  const int32_t set = value_set({{"NAME", 23}, {"REF", 24}, {"ATTR", 25}, {"ID", 19}}, "R");
  const int32_t y = object_of(set, "Y");
  struct Case {
    const char* label;
    int32_t subfield;
    bool read;  // stored as the reader and the copies store texts
    const char* given;
    const char* stored;
  };
  // The same "Gr" is given to NAME on both ways in: store_name_text keeps it, SETCVL makes it
  // "GR". Subfield 1 of REF and subfield 5 of ATTR are no object identifiers, so they are raised
  // even on the reading way, and so is the plain ID.
  const Case cases[] = {
      {"NAME", 3, true, "Gr", "Gr"},         {"NAME", 3, false, "Gr", "GR"},
      {"REF", 4, true, "Gr", "Gr"},          {"REF", 1, true, "channel", "CHANNEL"},
      {"ATTR", 4, true, "Gr", "Gr"},         {"ATTR", 5, true, "units", "UNITS"},
      {"ID", 0, true, "Gr", "GR"},           {"ID", 0, false, "Gr", "GR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.subfield) + (c.read ? " read" : ""));
    int32_t status = -1;
    if (c.read) {
      store_name_text(y, c.given, -1, c.label, c.subfield, 1, kStored, false, status);
    } else {
      SETCVL(y, c.given, c.label, c.subfield, 1, kStored, status);
    }
    EXPECT_EQ(status, 0);
    TextBuffer<20> read;
    CGTVL(read.text_arg(), y, c.label, c.subfield, kStored, 1, status);
    EXPECT_EQ(read.trimmed(), c.stored);
  }
}

TEST_F(ValueSettersTest, ATextThatIsNoNumberMarksTheElementSet) {
  int32_t status = -1;
  SETCVL(x_, "ABC", "REAL", 0, 1, kStored, status);
  // The status reports the text, yet the element counts as set: the two flags are on, and the read
  // gives 0.0 with status 0 and not kDefaultValue.
  EXPECT_EQ(status, kStatusTextNotNumber);
  const int32_t* ab = test::ab_of(x_, "REAL");
  EXPECT_NE(ab[aw::kElement] & element_flags::kSet, 0);
  EXPECT_NE(ab_flags(ab) & attribute_flags::kValueStored, 0);
  EXPECT_EQ(RGTVL(x_, "REAL", 0, kStored, 1, status), 0.0F);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueSettersTest, NullsSpecialFloatsAndValuesReplaceEachOther) {
  int32_t status = -1;
  SETCVL(x_, "ID", "NAME", 3, 1, kStored, status);
  // The null goes to subfield 3 alone, over a text already there. The next store must lift the
  // null mark again, or "AGAIN" would still read as a null.
  SETNUL(x_, "NAME", 3, 1, status);
  ASSERT_EQ(status, 0);
  TextBuffer<10> read;
  CGTVL(read.text_arg(), x_, "NAME", 3, kStored, 1, status);
  EXPECT_EQ(status, codes::kNullValue);
  SETCVL(x_, "AGAIN", "NAME", 3, 1, kStored, status);
  CGTVL(read.text_arg(), x_, "NAME", 3, kStored, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read.trimmed(), "AGAIN");

  SSTSPF(x_, kStatusPlusInfinity, "DOUBLE", 0, 1, status);
  ASSERT_EQ(status, 0);
  // Infinity has no plain value to hand out, so the getter gives the largest double and the status
  // tells what is meant. Storing 3.25 afterwards has to clear that mark.
  EXPECT_EQ(DGTVL(x_, "DOUBLE", 0, kStored, 1, status), std::numeric_limits<double>::max());
  EXPECT_EQ(status, codes::kObjectPlusInfinity);
  SETDVL(x_, 3.25, "DOUBLE", 0, 1, kStored, status);
  EXPECT_EQ(DGTVL(x_, "DOUBLE", 0, kStored, 1, status), 3.25);
  EXPECT_EQ(status, 0);
}

TEST_F(ValueSettersTest, LongTextsAreWrittenInPieces) {
  std::string whole;
  for (int32_t k = 0; k < 600; ++k) whole += static_cast<char>('a' + k % 26);
  int32_t status = -1;
  // Positions count from 1, so the pieces start at 1, 256 and 511 and hold 255, 255 and 90
  // characters.
  for (int32_t first = 1; first <= 600; first += 255) {
    const int32_t count = std::min(255, 600 - first + 1);
    // Each call names the full length of 600, not just that of its piece. The text handed over
    // runs on to the end of the whole, and the count limits what is taken from it.
    PUTLSA(x_, "WORD", 0, 1, first, count,
           std::string_view(whole).substr(static_cast<std::size_t>(first - 1)), 600, status);
    ASSERT_EQ(status, 0) << first;
  }
  EXPECT_EQ(IGTSL(x_, "WORD", 0, 1, status), 600);
  TextBuffer<600> read;
  int32_t length = 0;
  GETLSA(x_, "WORD", 0, 1, 1, 600, read.text_arg(), length, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read.view(), whole);
  // A length of 0 empties the text and still gives a status other than 0, so kBlankString does not
  // mean that the old text was kept.
  PUTLSA(x_, "WORD", 0, 1, 1, 0, "", 0, status);
  EXPECT_EQ(status, memory_codes::kBlankString);
  EXPECT_EQ(text("WORD"), "");
}

TEST_F(ValueSettersTest, RefusalsChangeNothing) {
  int32_t status = -1;
  const int32_t invariant_set = value_set({{"FIXED", 2, 1, " ", 1}, {"FREE"}}, "T");
  CRTRVL(invariant_set, 1.0F, "FIXED", 0, 1, kStored, status);
  const int32_t y = object_of(invariant_set, "Y");
  // A block on the set with no object under its cursor, for the case that must end in
  // kObjectUnpositioned.
  const int32_t nowhere = new_context(invariant_set);
  test::signalled.clear();
  // A word-by-word copy of the attribute block, compared after the refusals, so that a changed
  // flag or count would show as well as a changed value.
  const std::vector<int32_t> before(test::ab_of(y, "FIXED"), test::ab_of(y, "FIXED") + aw::kFixedWords);
  struct Case {
    int32_t context;
    std::string_view label;
    int32_t subfield;
    int32_t element;
    int32_t status;
  };
  const Case cases[] = {
      {y, "FIXED", 0, 1, codes::kInvariantAttribute},
      {nowhere, "FREE", 0, 1, codes::kObjectUnpositioned},
      {y, "FREE", 0, 0, codes::kElementNotPositive},
      {y, "FREE", 2, 1, kStatusInvalidSubfield},
      {y, "MISSING", 0, 1, codes::kAttributeNotFound},
  };
  for (const Case& k : cases) {
    test::signalled.clear();
    SETRVL(k.context, 5.0F, k.label, k.subfield, k.element, kStored, status);
    EXPECT_EQ(status, k.status) << k.label;
    // For a missing label the status alone is checked; nothing is asserted about a signal.
    if (k.status != codes::kAttributeNotFound) {
      ASSERT_EQ(test::signals(k.status).size(), 1U) << k.label;
      EXPECT_EQ(test::signals(k.status)[0].routine, "SETRVL");
    }
  }
  EXPECT_EQ(std::vector<int32_t>(test::ab_of(y, "FIXED"), test::ab_of(y, "FIXED") + aw::kFixedWords),
            before);
  // FREE was the target of several refused calls and still reads as a default, so none of them
  // left a value or a set mark.
  EXPECT_EQ(RGTVL(y, "FREE", 0, kStored, 1, status), 0.0F);
  EXPECT_EQ(status, codes::kDefaultValue);
  // Only text subfields take long texts, and only real ones special floats.
  PUTLSA(y, "FREE", 0, 1, 1, 3, "abc", 3, status);
  EXPECT_EQ(status, codes::kNoLongStringCode);
  SSTSPF(x_, kStatusNotANumber, "WORD", 0, 1, status);
  EXPECT_EQ(status, codes::kNoSpecialFloatCode);
}

TEST_F(ValueSettersTest, AnAbsentAttributeIsMadePresentByAValue) {
  int32_t status = -1;
  // An absent attribute reads as 0.0 with kAbsentValue. The store below needs no separate call to
  // make the attribute present again.
  SETABS(x_, "REAL", status);
  EXPECT_EQ(RGTVL(x_, "REAL", 0, kStored, 1, status), 0.0F);
  EXPECT_EQ(status, codes::kAbsentValue);
  SETRVL(x_, 4.0F, "REAL", 0, 1, kStored, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RGTVL(x_, "REAL", 0, kStored, 1, status), 4.0F);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace wellio

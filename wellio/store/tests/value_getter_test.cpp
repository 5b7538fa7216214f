// What the core getter reads: the object's own element, the template's or
// the default, nulls, subfields, texts and special floats.

#include "wellio/store/value_getter.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

using test::kHere;
using test::kStored;
namespace codes = store_codes;

// Each attribute stands for one state a reading can meet: OWN is set on X, TPL only in the
// template, NONE nowhere, ABS is absent on X despite a template value, and MANY is set partly in
// both. The remaining ones serve the tests on subfields, texts and special floats.
class ValueGetterTest : public test::ValueTest {
 protected:
  void SetUp() override {
    ValueTest::SetUp();
    set_ = value_set({{"INV", 2, 1, " ", 1},
                      {"OWN"},
                      {"TPL"},
                      {"NONE"},
                      {"ABS"},
                      {"MANY", 2, 2},
                      {"NAME", 23},
                      {"REF", 24},
                      {"AREF", 25},
                      {"TEXT", 20},
                      {"SINGLE", 2},
                      {"DOUBLE", 7}});
    int32_t status = -1;
    for (auto [label, element, value] : {std::tuple{"INV", 1, 7.5F}, {"TPL", 1, 2.5F},
                                         {"ABS", 1, 8.5F}, {"MANY", 1, 3.5F}, {"MANY", 2, 4.5F}}) {
      CRTRVL(set_, value, label, 0, element, kStored, status);
      ASSERT_EQ(status, 0) << label;
    }
    x_ = object_of(set_, "X");
    SETRVL(x_, 1.5F, "OWN", 0, 1, kStored, status);
    ASSERT_EQ(status, 0);
    // ABS has 8.5 in the template, so a reading that wrongly fell through to the template would
    // show.
    SETABS(x_, "ABS", status);
    ASSERT_EQ(status, 0);
    // Element 4 of a count-2 attribute: elements 1 to 3 stay unset.
    SETRVL(x_, 9.0F, "MANY", 0, 4, kStored, status);
    ASSERT_EQ(status, 0);
    test::signalled.clear();
  }

  // The core getter's value as a real, and its status.
  static float read_real(int32_t context, std::string_view label, int32_t element,
                         int32_t& status) {
    // The cell is returned whatever the status is. After a reading that leaves the cell alone,
    // this gives the value of the reading before.
    int32_t kind = 0;
    SGTVL(context, label, 0, element, kind, status);
    return test::cell_real();
  }

  int32_t set_ = -1;  // on the set
  int32_t x_ = -1;    // on object X
};

TEST_F(ValueGetterTest, TheObjectsElementComesFirstThenTheTemplatesThenTheDefault) {
  // The invariant attribute's AB holds a value of its own: it is not read.
  int32_t* inv = test::ab_of(x_, "INV");
  // The AB is written by hand, flag first, then the element's flags word and the bits of 99.0. INV
  // must nevertheless read 7.5 from the template.
  set_ab_flags(inv, ab_flags(inv) | attribute_flags::kValueStored);
  inv[ab_words::kElement] = element_flags::kSet;
  inv[ab_words::kElement + 1] = std::bit_cast<int32_t>(99.0F);
  struct Case {
    std::string_view label;
    int32_t element;
    float value;
    int32_t status;
  };
  // MANY has two elements in the template and four on X, of which X set only the last. So 1 and 2
  // fall back to the template, 3 is inside X's count but beyond the template's and gives the
  // default, 4 is X's own, and 5 is beyond both and is refused.
  const Case cases[] = {
      {"OWN", 1, 1.5F, 0},
      {"TPL", 1, 2.5F, codes::kTemplateValue},
      {"NONE", 1, 0.0F, codes::kDefaultValue},
      {"INV", 1, 7.5F, codes::kTemplateValue},
      {"ABS", 1, 0.0F, codes::kAbsentValue},
      // Elements of the object's value block it never set read the
      // template's; one beyond the template's block is the default.
      {"MANY", 1, 3.5F, codes::kTemplateValue},
      {"MANY", 2, 4.5F, codes::kTemplateValue},
      {"MANY", 3, 0.0F, codes::kDefaultValue},
      {"MANY", 4, 9.0F, 0},
      {"MANY", 5, 0.0F, codes::kBadElement},
      // One element inside: element 2 asks the template, whose count is 1.
      {"OWN", 2, 0.0F, codes::kBadElement},
      {"TPL", 2, 0.0F, codes::kBadElement},
      {"INV", 2, 0.0F, codes::kBadElement},
      {"MISSING", 1, 0.0F, codes::kAttributeNotFound},
  };
  for (const Case& k : cases) {
    int32_t status = -1;
    EXPECT_EQ(read_real(x_, k.label, k.element, status), k.value) << k.label << " " << k.element;
    EXPECT_EQ(status, k.status) << k.label << " " << k.element;
  }
  // Not even the refusals above are signalled: an element too high or an unknown label is reported
  // by the status alone.
  EXPECT_TRUE(test::signalled.empty());
}

TEST_F(ValueGetterTest, AnElementBelowOneIsSignalledAndAboveTheCountReturned) {
  // Unlike an element above the count, one below 1 is signalled as well, with the number as the
  // first argument. The value read is 0, not the 1.5 of element 1.
  for (int32_t element : {0, -1}) {
    test::signalled.clear();
    int32_t status = -1;
    EXPECT_EQ(read_real(x_, "OWN", element, status), 0.0F);
    EXPECT_EQ(status, codes::kBadElement);
    ASSERT_EQ(test::signals(codes::kBadElement).size(), 1U);
    EXPECT_EQ(test::signals(codes::kBadElement)[0].routine, "SGTVL");
    EXPECT_EQ(test::signals(codes::kBadElement)[0].args[0], std::to_string(element));
  }
}

TEST_F(ValueGetterTest, TheCursorsEndOnTheAttributeRead) {
  namespace cw = context_words;
  int32_t status = -1;
  read_real(x_, "TPL", 1, status);
  // The helpers find TPL by their own search, each on a block other than x_. The cursors of x_
  // thus stay where the getter left them and can be compared.
  test::entry_of(set_, "TPL");
  const int32_t other = new_context(x_);
  test::ab_of(other, "TPL");
  EXPECT_EQ(test::cursor(x_, cw::kTemplate), test::cursor(set_, cw::kTemplate));
  EXPECT_EQ(test::cursor(x_, cw::kAttribute), test::cursor(other, cw::kAttribute));
  // The label at the cursors names the AB; the template entry of the AB's
  // own label is read wherever the template cursor stood.
  context_block(x_)[cw::kTemplate] = -1;
  EXPECT_EQ(read_real(x_, kHere, 1, status), 2.5F);
  EXPECT_EQ(status, codes::kTemplateValue);
  // The reading has also put the cleared template cursor back on TPL's entry.
  EXPECT_EQ(test::cursor(x_, cw::kTemplate), test::cursor(set_, cw::kTemplate));
}

TEST_F(ValueGetterTest, UnpositionedCursorsWithTheCursorLabel) {
  int32_t status = -1;
  const int32_t nowhere = new_context();
  EXPECT_EQ(read_real(nowhere, kHere, 1, status), 0.0F);
  EXPECT_EQ(status, codes::kSetUnpositioned);
  // A second block on the set loses its template cursor, so set_ keeps its own.
  const int32_t on_set = new_context(set_);
  context_block(on_set)[context_words::kTemplate] = -1;
  read_real(on_set, kHere, 1, status);
  EXPECT_EQ(status, codes::kAttributeUnpositioned);
  // An object without an attribute cursor leaves the cell as it was.
  read_real(x_, "OWN", 1, status);
  context_block(x_)[context_words::kAttribute] = -1;
  EXPECT_EQ(read_real(x_, kHere, 1, status), 1.5F);
  // On an object a missing attribute cursor counts as an attribute not found. On a set, as above,
  // it counts as unpositioned.
  EXPECT_EQ(status, codes::kAttributeNotFound);
  EXPECT_TRUE(test::signalled.empty());
}

TEST_F(ValueGetterTest, SubfieldsNullsAndTheirPrimaryOne) {
  int32_t status = -1;
  SETIVL(x_, 2, "NAME", 1, 1, kStored, status);
  SETIVL(x_, 4, "NAME", 2, 1, kStored, status);
  SETCVL(x_, "ident", "NAME", 3, 1, kStored, status);
  // The null covers subfield 2 alone. It hides the 4 stored there, while subfield 1 still reads 2
  // and subfield 3 keeps its text.
  SETNUL(x_, "NAME", 2, 1, status);
  ASSERT_EQ(status, 0);
  // REF and AREF each get text in a second subfield, so that reading the wrong one as primary
  // would give "CHANNEL" or "AREA" and be noticed.
  SETCVL(x_, "CHANNEL", "REF", 1, 1, kStored, status);
  SETCVL(x_, "REFERRED", "REF", 4, 1, kStored, status);
  SETCVL(x_, "AREA", "AREF", 4, 1, kStored, status);
  SETCVL(x_, "LABEL", "AREF", 5, 1, kStored, status);
  ASSERT_EQ(status, 0);
  int32_t kind = 0;
  SGTVL(x_, "NAME", 2, 1, kind, status);
  EXPECT_EQ(status, codes::kNullValue);
  EXPECT_EQ(value_cell().integer(), 0);
  SGTVL(x_, "NAME", 1, 1, kind, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value_cell().integer(), 2);
  struct Case {
    std::string_view label;
    int32_t subfield;
    std::string_view text;
  };
  // Subfield 0 asks for the primary one, which is 3 for code 23, 4 for code 24 and 5 for code 25.
  for (const Case& k : {Case{"NAME", 3, "IDENT"}, Case{"NAME", 0, "IDENT"},
                        Case{"REF", 0, "REFERRED"}, Case{"AREF", 0, "LABEL"}}) {
    SGTVL(x_, k.label, k.subfield, 1, kind, status);
    EXPECT_EQ(status, 0) << k.label;
    EXPECT_EQ(test::cell_text(), k.text) << k.label;
    // The cell carries the code of the subfield read, 19, and not the attribute's 23, 24 or 25.
    EXPECT_EQ(value_cell().code, 19) << k.label;
  }
  EXPECT_EQ(kind, 2);
}

// The getter keeps what the code tables answer for a code's primary
// subfield: every later reading, of any code in any order, reads as the
// first did, and a code the tables refuse is signalled at every reading.
TEST_F(ValueGetterTest, EveryReadingOfACodeReadsAndSignalsAsTheFirst) {
  int32_t status = -1;
  SETIVL(x_, 2, "NAME", 1, 1, kStored, status);
  SETIVL(x_, 4, "NAME", 2, 1, kStored, status);
  SETCVL(x_, "ident", "NAME", 3, 1, kStored, status);
  SETCVL(x_, "REFERRED", "REF", 4, 1, kStored, status);
  SETCVL(x_, "LABEL", "AREF", 5, 1, kStored, status);
  SETRVL(x_, 6.25F, "SINGLE", 0, 1, kStored, status);
  SETDVL(x_, -3.125, "DOUBLE", 0, 1, kStored, status);
  SETCVL(x_, "words", "TEXT", 0, 1, kStored, status);
  ASSERT_EQ(status, 0);
  // Damaged codes: 41 has no primary subfield (IGPRSF signals it), 100 no
  // row at all (IGSFRC refuses it).
  set_ab_code(test::ab_of(x_, "SINGLE"), 41, 1);
  set_ab_code(test::ab_of(x_, "DOUBLE"), 100, 2);
  struct Case {
    std::string_view label;
    int32_t subfield;
  };
  // Codes alternate, and NAME comes first and last, so an answer kept for one code and used for
  // another would show. Two rows name a subfield outright next to the same label's primary one.
  // The checks on `first` below use these positions, so a row put in between shifts them.
  const Case cases[] = {{"NAME", 0}, {"NAME", 1},   {"NAME", 3},   {"REF", 0},
                        {"AREF", 0}, {"AREF", 5},   {"OWN", 0},    {"TEXT", 0},
                        {"TPL", 0},  {"SINGLE", 0}, {"DOUBLE", 0}, {"NAME", 0}};
  struct Read {
    int32_t status;
    int32_t code;
    int32_t word0;
    int32_t word1;
    std::string text;
    std::size_t signals;
    // The comparison takes in every member, the number of signals too, so a refusal that is
    // signalled only once fails the test.
    bool operator==(const Read&) const = default;
  };
  const auto read = [&](const Case& k) {
    // A refused reading leaves the cell's code as it was.
    test::signalled.clear();
    // The cell is filled with the same values before every reading. Otherwise a refused reading
    // would show what the case before it left, and the result would depend on the order.
    value_cell().set_double(1.0);
    value_cell().code = -7;
    int32_t kind = 0;
    int32_t got = -1;
    SGTVL(x_, k.label, k.subfield, 1, kind, got);
    const ValueCell& cell = value_cell();
    return Read{got,          cell.code,         cell.word(0),
                cell.word(1), test::cell_text(), test::signalled.size()};
  };
  std::vector<Read> first;
  for (const Case& k : cases) first.push_back(read(k));
  EXPECT_EQ(first[0].text, "IDENT");
  EXPECT_EQ(first[1].word0, 2);
  EXPECT_EQ(first[4].text, "LABEL");
  // With code 41 the stored bits of 6.25 still arrive, along with one signal. Code 100 also
  // signals once, and its status must not be 0.
  EXPECT_EQ(first[9].word0, std::bit_cast<int32_t>(6.25F));
  EXPECT_EQ(first[9].signals, 1U);
  EXPECT_EQ(first[10].signals, 1U);
  EXPECT_NE(first[10].status, 0);
  // Both later passes run backwards, so most readings follow a different code than they did the
  // first time.
  for (int32_t pass = 0; pass < 2; ++pass) {
    // The test comes before the decrement, so the body sees 11 down to 0 and the unsigned index is
    // never used after it wraps.
    for (std::size_t k = std::size(cases); k-- > 0;) {
      EXPECT_EQ(read(cases[k]), first[k]) << cases[k].label << " " << cases[k].subfield;
    }
  }
}

TEST_F(ValueGetterTest, TextsReadTheirFirst255Characters) {
  std::string text(300, 'q');
  // The letters run through the alphabet, so the comparison with the first 255 characters also
  // catches a shifted text, which 300 equal letters would not.
  for (int32_t k = 0; k < 300; ++k) text[static_cast<std::size_t>(k)] = static_cast<char>('a' + k % 26);
  int32_t status = -1;
  SETCVL(x_, text, "TEXT", 0, 1, kStored, status);
  ASSERT_EQ(status, 0);
  int32_t kind = 0;
  SGTVL(x_, "TEXT", 0, 1, kind, status);
  EXPECT_EQ(status, memory_codes::kStringTruncated);
  EXPECT_EQ(test::cell_text(), text.substr(0, 255));
  // The cell's text reaches past the 255 characters read, and the remainder must be blank.
  EXPECT_EQ(value_cell().text_view().substr(255).find_first_not_of(' '), std::string_view::npos);
  // A shorter text after it, and a number after that, leave no character
  // of the one before in the cell.
  SETCVL(x_, "short", "TEXT", 0, 1, kStored, status);
  SGTVL(x_, "TEXT", 0, 1, kind, status);
  EXPECT_EQ(status, 0);
  // The sixth character is compared too: it would be 'f' if the long text still showed behind
  // "short".
  EXPECT_EQ(value_cell().text_view().substr(0, 6), "short ");
  EXPECT_EQ(value_cell().text_view().substr(5).find_first_not_of(' '), std::string_view::npos);
  EXPECT_FLOAT_EQ(read_real(x_, "OWN", 1, status), 1.5F);
  // A number leaves the text part wholly blank, not just up to its own length.
  EXPECT_EQ(value_cell().text_view().find_first_not_of(' '), std::string_view::npos);
  SETCVL(x_, "   ", "TEXT", 0, 1, kStored, status);
  SGTVL(x_, "TEXT", 0, 1, kind, status);
  // The core getter gives a blank text a status of its own, with length 0.
  EXPECT_EQ(status, memory_codes::kBlankString);
  EXPECT_EQ(test::cell_text(), "");
}

// Whatever wrote the cell's text before, and however far, a number read
// leaves it all blank and a text read leaves it blank past its characters.
TEST_F(ValueGetterTest, TheCellReadsBlankPastEveryValueWhateverWroteItsTextBefore) {
  const std::string long_text(300, 'q');
  struct Writer {
    std::string_view name;
    void (*write)(int32_t object);
  };
  // The writers reach different lengths: the first fills the cell's whole text, the second writes
  // the characters of a number, and the third writes the 255 that a reading of TEXT gives.
  const Writer writers[] = {
      {"the whole text given out",
       [](int32_t) { value_cell().text_arg().assign(std::string(ValueCell::kTextLength, 'w')); }},
      {"a number made text",
       [](int32_t) {
         // RPCNVD converts what the cell holds, so code and value must both be in place before the
         // call. The many digits and the exponent make for a long text.
         value_cell().code = 7;
         value_cell().set_double(-1.2345678901234567e-300);
         int32_t converted = -1;
         RPCNVD(20, converted);
       }},
      {"a text item read",
       [](int32_t object) {
         int32_t kind = 0;
         int32_t read = -1;
         SGTVL(object, "TEXT", 0, 1, kind, read);
       }},
  };
  const auto blank_from = [](std::size_t first) {
    return value_cell().text_view().substr(first).find_first_not_of(' ') == std::string_view::npos;
  };
  for (const Writer& w : writers) {
    int32_t status = -1;
    // Each round ends with "short" in TEXT, so the long text is stored anew for the writer that
    // reads it.
    SETCVL(x_, long_text, "TEXT", 0, 1, kStored, status);
    ASSERT_EQ(status, 0);
    w.write(x_);
    // If the writer had left the cell blank, the checks after the next reading would pass without
    // showing anything.
    ASSERT_FALSE(blank_from(0)) << w.name;
    EXPECT_FLOAT_EQ(read_real(x_, "OWN", 1, status), 1.5F) << w.name;
    EXPECT_TRUE(blank_from(0)) << w.name;

    // The number read has just blanked the text, so the cell is filled again. This must come
    // before "short" is stored, since the third writer reads TEXT and would otherwise bring only
    // five characters.
    w.write(x_);
    SETCVL(x_, "short", "TEXT", 0, 1, kStored, status);
    int32_t kind = 0;
    SGTVL(x_, "TEXT", 0, 1, kind, status);
    EXPECT_EQ(status, 0) << w.name;
    EXPECT_EQ(test::cell_text(), "short") << w.name;
    EXPECT_TRUE(blank_from(5)) << w.name;
  }
}

TEST_F(ValueGetterTest, SpecialFloatsReadAsTheirLimits) {
  // Infinity reads as the largest finite value of the type, with its sign, and a NaN as 0. Only
  // the status tells these from ordinary values.
  constexpr float kSingle = std::numeric_limits<float>::max();
  constexpr double kDouble = std::numeric_limits<double>::max();
  struct Case {
    bool in_template;
    int32_t special;
    std::string_view label;
    double value;
    int32_t warning;
  };
  // The setters take the general status codes as well as their own object or template codes. The
  // warning read back depends on where the value lies, so kStatusMinusInfinity set in the template
  // returns as kTemplateMinusInfinity. The template rows use NONE because X has no value of its
  // own there to hide the template's.
  const Case cases[] = {
      {false, kStatusPlusInfinity, "SINGLE", kSingle, codes::kObjectPlusInfinity},
      {false, kStatusMinusInfinity, "SINGLE", -kSingle, codes::kObjectMinusInfinity},
      {false, kStatusNotANumber, "SINGLE", 0.0, codes::kObjectNotANumber},
      {false, codes::kObjectPlusInfinity, "DOUBLE", kDouble, codes::kObjectPlusInfinity},
      {false, codes::kObjectMinusInfinity, "DOUBLE", -kDouble, codes::kObjectMinusInfinity},
      {false, codes::kObjectNotANumber, "DOUBLE", 0.0, codes::kObjectNotANumber},
      {true, codes::kTemplatePlusInfinity, "NONE", kSingle, codes::kTemplatePlusInfinity},
      {true, kStatusMinusInfinity, "NONE", -kSingle, codes::kTemplateMinusInfinity},
      {true, codes::kTemplateNotANumber, "NONE", 0.0, codes::kTemplateNotANumber},
  };
  for (const Case& k : cases) {
    test::signalled.clear();
    int32_t status = -1;
    if (k.in_template) {
      SCTSPF(set_, k.special, k.label, 0, 1, status);
    } else {
      SSTSPF(x_, k.special, k.label, 0, 1, status);
    }
    ASSERT_EQ(status, 0) << k.label;
    int32_t kind = 0;
    SGTVL(x_, k.label, 0, 1, kind, status);
    EXPECT_EQ(status, k.warning) << k.label << " " << k.special;
    // DOUBLE has to be read from the cell as a double. The float of the other rows widens to
    // double without loss, so an exact comparison holds for both.
    const double read = k.label == "DOUBLE" ? test::cell_double() : test::cell_real();
    EXPECT_EQ(read, k.value) << k.label << " " << k.special;
    // A special float is signalled as well as returned, unlike a plain template or default value,
    // which gives only a status.
    ASSERT_EQ(test::signals(k.warning).size(), 1U);
    EXPECT_EQ(test::signals(k.warning)[0].routine, "SGTVL");
  }
}

}  // namespace
}  // namespace wellio

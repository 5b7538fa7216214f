// What the attribute getters give for an object's attribute and for a
// template attribute: the value, and whether it is the object's own, the
// template's or the default.

#include "wellio/store/attribute_getters.h"

#include <gtest/gtest.h>

#include "wellio/foundation/representation_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace codes = store_codes;

// An added unit: the unit tables hold no such row and add it when asked.
constexpr std::string_view kAddedUnit = "0.5 in";

// The four attributes cover where a characteristic can come from: given or default code and count,
// standard and non-standard units. X is made after them and changes nothing, so what it shows
// comes from the template until a test sets something of its own.
class AttributeGettersTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = make_file(dlis_lu, 1, "F");
    ASSERT_EQ(add_origin(file_, 2), 0);
    int32_t status = -1;
    CRTSET(file_, 3, "C1", "CHANNEL", 0, status);
    CRTATB(file_, "A", " ", 2, 1, 0, status);      // code and count given
    CRTATB(file_, "D", " ", 0, -1, 0, status);     // default code and count
    CRTATB(file_, "U", kAddedUnit, 2, 3, 0, status);  // units given, non-standard
    CRTATB(file_, "M", "m", 2, 1, 0, status);         // units given, standard
    ASSERT_EQ(add_object(file_, "X", 2), 0);
    on_template_ = new_context(file_);
    // With no object at the cursor the getters read the template itself. The same call can then be
    // tried on both levels, with file_ staying on X.
    context_block(on_template_)[cw::kObject] = -1;
    test::signalled.clear();
  }

  int32_t file_ = -1;         // on object X
  int32_t on_template_ = -1;  // on the set, no object
};

TEST_F(AttributeGettersTest, CountsSayWhereTheyComeFrom) {
  // The status tells where the count comes from. For U both levels give 3, but through X the
  // status is kTemplateValue, while on the template itself, where the value belongs, it is 0. A
  // default is reported as such on both.
  struct Case {
    bool object;
    std::string_view label;
    int32_t count;
    int32_t status;
  };
  const Case cases[] = {
      {true, "a", 1, codes::kTemplateValue},  {true, "D", 1, codes::kDefaultValue},
      {true, "U", 3, codes::kTemplateValue},  {true, "NONE", 0, codes::kAttributeNotFound},
      {false, "U", 3, 0},                     {false, "d", 1, codes::kDefaultValue},
      {false, "NONE", 0, codes::kAttributeNotFound},
  };
  for (const Case& k : cases) {
    int32_t status = -1;
    EXPECT_EQ(IGTCT(k.object ? file_ : on_template_, k.label, status), k.count) << k.label;
    EXPECT_EQ(status, k.status) << k.label << (k.object ? " object" : " template");
  }
  int32_t status = -1;
  // A missing attribute gives code -1 but count 0, so a caller has to know which getter it asked.
  EXPECT_EQ(IGTLRP(file_, "NONE", status), -1);
  EXPECT_EQ(status, codes::kAttributeNotFound);
  // An object's own count, and the attribute at the cursor.
  SETCT(file_, "A", 4, status);
  // SETCT has made the count the object's own, so the status goes from kTemplateValue to 0.
  EXPECT_EQ(IGTCT(file_, "A", status), 4);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTCT(file_, "\"", status), 4);
  TextBuffer<10> text;
  CGTCT(text.text_arg(), file_, "U", status);
  EXPECT_EQ(text.trimmed(), "3");
  CGTCT(text.text_arg(), file_, "NONE", status);
  EXPECT_EQ(text.trimmed(), "");
  // Being absent from the set or taken from the template is an ordinary answer here, given by
  // status only and never signalled.
  EXPECT_TRUE(test::signalled.empty());
}

// CGTLB takes no label and reads the one at the template cursor, which makes it a probe for where
// IGTCT left that cursor. Asking for U and then D shows that it moves each time.
TEST_F(AttributeGettersTest, AValueFromTheTemplatePutsTheTemplateCursorOnIt) {
  int32_t status = -1;
  IGTCT(file_, "U", status);
  EXPECT_EQ(status, codes::kTemplateValue);
  TextBuffer<10> label;
  CGTLB(label.text_arg(), file_, status);
  EXPECT_EQ(label.trimmed(), "U");
  IGTCT(file_, "D", status);
  CGTLB(label.text_arg(), file_, status);
  EXPECT_EQ(label.trimmed(), "D");
}

TEST_F(AttributeGettersTest, CodesHaveNamesAndInternalCodes) {
  // Having a name and having an internal code are separate matters: 69 is UNKNOWN but gives 43,
  // while RPC87 has a name and is refused.
  struct Case {
    int32_t code;
    std::string_view name;
    int32_t internal;  // -1: refused
  };
  const Case cases[] = {
      {2, "FSINGL", 42}, {22, "ORIGIN", 41},  {23, "OBNAME", 46}, {44, "KIRPC", 44},
      {49, "RPC49", 42}, {69, "UNKNOWN", 43}, {87, "RPC87", -1},  {99, "UNKNOWN", -1},
      {30, "UNKNOWN", -1},
  };
  int32_t status = -1;
  SFNATB(file_, "A", 2, status);
  int32_t* ab = attribute_record(cursor(file_, cw::kAttribute));
  for (const Case& k : cases) {
    test::signalled.clear();
    // Only the code in the AB is overwritten. The flags still say that it came from the template,
    // which is why the accepted codes return kTemplateValue below.
    set_ab_code(ab, k.code, ab_element_size(ab));
    TextBuffer<10> name;
    CGTLRP(name.text_arg(), file_, "A", status);
    EXPECT_EQ(name.trimmed(), k.name) << k.code;
    EXPECT_EQ(IGTIRP(file_, "A", status), k.internal) << k.code;
    if (k.internal == -1) {
      EXPECT_EQ(status, kStatusIllegalRepCode);
      EXPECT_EQ(test::signalled,
                (std::vector<test::Signalled>{
                    {kStatusIllegalRepCode, "IGTIRP", {std::to_string(k.code)}}}));
    } else {
      EXPECT_EQ(status, codes::kTemplateValue);
    }
  }
  TextBuffer<10> name;
  CGTLRP(name.text_arg(), file_, "NONE", status);
  EXPECT_EQ(name.trimmed(), "UNKNOWN");
  EXPECT_EQ(status, codes::kAttributeNotFound);
  EXPECT_EQ(IGTIRP(file_, "NONE", status), -1);
  EXPECT_EQ(status, codes::kAttributeNotFound);
}

TEST_F(AttributeGettersTest, UnitsSayWhetherTheyAreStandard) {
  int32_t status = -1;
  // D had default units. Setting them on X makes them the object's own, which brings out
  // kUnitsNonStandard next to the template's kTemplateUnitsNonStandard for U.
  SETUT(file_, "D", kAddedUnit, status);  // the object's own, non-standard
  ASSERT_EQ(status, 0);
  // For units the status says two things at once, where they come from and whether they are
  // standard. Standard units from the template give plain kTemplateValue through X and 0 on the
  // template.
  struct Case {
    bool object;
    std::string_view label;
    std::string_view units;
    int32_t status;
  };
  const Case cases[] = {
      {true, "U", kAddedUnit, codes::kTemplateUnitsNonStandard},
      {true, "D", kAddedUnit, codes::kUnitsNonStandard},
      {true, "M", "m", codes::kTemplateValue},
      {true, "A", "", codes::kDefaultValue},
      {true, "NONE", "", codes::kAttributeNotFound},
      {false, "U", kAddedUnit, codes::kTemplateUnitsNonStandard},
      {false, "M", "m", 0},
      {false, "A", "", codes::kDefaultValue},
  };
  for (const Case& k : cases) {
    TextBuffer<20> units;
    CGTUT(units.text_arg(), k.object ? file_ : on_template_, k.label, status);
    EXPECT_EQ(units.trimmed(), k.units) << k.label;
    EXPECT_EQ(status, k.status) << k.label << (k.object ? " object" : " template");
  }
  EXPECT_EQ(IGTUIX(file_, "A", status), 0);
  EXPECT_EQ(status, codes::kDefaultValue);
  EXPECT_NE(IGTUIX(file_, "D", status), 0);
  EXPECT_EQ(status, 0);
  // IGTUIX reports only the origin: U gives kTemplateValue here, where CGTUT calls the same units
  // non-standard.
  EXPECT_NE(IGTUIX(file_, "U", status), 0);
  EXPECT_EQ(status, codes::kTemplateValue);
}

// Absent is not the same as missing: the label is found, and the status is kAbsentValue, but the
// values returned are those of a failure.
TEST_F(AttributeGettersTest, AnAbsentAttributeGivesTheFailureValues) {
  const int32_t lis = make_file(lis_lu, 1, "L");
  ASSERT_EQ(add_origin(lis, 3), 0);
  make_set(lis, "TABLE", "T1", {"VALUE"}, 34);
  ASSERT_EQ(add_object(lis, "ROW", 3), 0);
  int32_t status = -1;
  EXPECT_EQ(IGTCT(lis, "VALUE", status), 0);
  EXPECT_EQ(status, codes::kAbsentValue);
  EXPECT_EQ(IGTLRP(lis, "VALUE", status), -1);
  EXPECT_EQ(status, codes::kAbsentValue);
  // The buffer starts with a mark, so the check for blank fails if CGTUT leaves it untouched.
  TextBuffer<10> units("#");
  CGTUT(units.text_arg(), lis, "VALUE", status);
  EXPECT_EQ(units.trimmed(), "");
  EXPECT_EQ(status, codes::kAbsentValue);
  // The template still has it.
  const int32_t on_template = new_context(lis);
  context_block(on_template)[cw::kObject] = -1;
  // Absence belongs to the object ROW alone; read without an object, the same label gives its
  // count of 1.
  EXPECT_EQ(IGTCT(on_template, "VALUE", status), 1);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace wellio

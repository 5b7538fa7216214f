// An attribute held open by AttributeValueWriter stores what the object
// setters store: the same words, values read back, statuses and reports,
// step after step; and it does not open where a setter would refuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/representation_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/store_access.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"
#include "wellio/store/value_storing.h"

namespace wellio {
namespace {

using test::kHere;
using test::kStored;
namespace aw = ab_words;

// How a step gives its value; `null` marks the subfield null through
// SETNUL both ways, as a reader does for a text of no characters.
enum class Kind { integer, real, dbl, logical, text, null };

// One value stored: how it is given, where it goes.
struct Step {
  Kind kind;
  int32_t subfield;
  int32_t element;
  double number = 0;
  std::string_view text = {};
};

struct Case {
  const char* what;
  test::AttributeSpec attribute;
  std::vector<Step> steps;
};

// What a store left: each step's status and reports, and then the
// attribute's words and every element's subfields read back as text.
struct Outcome {
  std::vector<int32_t> statuses;
  std::vector<test::Signalled> reports;
  int32_t flags = 0;
  int32_t code = 0;
  int32_t count = 0;
  std::vector<std::string> read_back;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "flags " << o.flags << " code " << o.code << " count " << o.count << " statuses";
  for (int32_t s : o.statuses) *out << " " << s;
  *out << " reports " << o.reports.size() << " values";
  for (const std::string& v : o.read_back) *out << " [" << v << "]";
}

class AttributeValueWriterTest : public test::ValueTest {
 protected:
  Outcome store(const Case& c, std::string_view identifier, bool through_writer) {
    const int32_t set = value_set({c.attribute}, identifier);
    const int32_t object = object_of(set, identifier);
    const int32_t* ab = test::ab_of(object, c.attribute.label);
    EXPECT_NE(ab, nullptr);
    AttributeValueWriter writer;
    if (through_writer) {
      EXPECT_TRUE(writer.open(object)) << c.what;
    }
    Outcome o;
    test::signalled.clear();
    for (const Step& s : c.steps) {
      int32_t status = -1;
      const auto integer = static_cast<int32_t>(s.number);
      const auto real = static_cast<float>(s.number);
      switch (s.kind) {
        case Kind::integer:
          through_writer ? write_integer(writer, integer, s.subfield, s.element, status)
                         : SSTIVL(object, integer, kHere, s.subfield, s.element, kStored, status);
          break;
        case Kind::real:
          through_writer ? write_real(writer, real, s.subfield, s.element, status)
                         : SSTRVL(object, real, kHere, s.subfield, s.element, kStored, status);
          break;
        case Kind::dbl:
          through_writer ? write_double(writer, s.number, s.subfield, s.element, status)
                         : SSTDVL(object, s.number, kHere, s.subfield, s.element, kStored, status);
          break;
        case Kind::logical:
          through_writer ? write_logical(writer, integer, s.subfield, s.element, status)
                         : SSTLVL(object, integer, kHere, s.subfield, s.element, kStored, status);
          break;
        case Kind::text: {
          const auto length = static_cast<int32_t>(s.text.size());
          if (through_writer) {
            write_name_text(writer, s.text, length, s.subfield, s.element, status);
          } else {
            store_name_text(object, s.text, length, kHere, s.subfield, s.element, kStored, false,
                            status);
          }
          break;
        }
        case Kind::null:
          SETNUL(object, kHere, s.subfield, s.element, status);
          break;
      }
      o.statuses.push_back(status);
    }
    o.reports = test::signalled;
    o.flags = ab_flags(ab);
    o.code = ab_code(ab);
    o.count = ab[aw::kCount];
    int32_t ignored = 0;
    const int32_t subfields = std::max(IGNOSF(o.code, ignored), 1);
    for (int32_t e = 1; e <= o.count; ++e) {
      for (int32_t f = 1; f <= subfields; ++f) {
        TextBuffer<255> text;
        int32_t status = -1;
        CGTVL(text.text_arg(), object, kHere, f, kStored, e, status);
        o.read_back.push_back(std::to_string(status) + ":" + std::string(text.trimmed()));
      }
    }
    return o;
  }
};

constexpr int32_t kFsingl = 2;
constexpr int32_t kFdoubl = 7;
constexpr int32_t kCsingl = 9;
constexpr int32_t kUshort = 15;
constexpr int32_t kUvari = 18;
constexpr int32_t kIdent = 19;
constexpr int32_t kAscii = 20;
constexpr int32_t kOrigin = 22;
constexpr int32_t kObname = 23;
constexpr int32_t kStatus = 26;

TEST_F(AttributeValueWriterTest, StoresWhatTheObjectSettersStore) {
  const Case cases[] = {
      {"an integer", {"A", kUshort}, {{Kind::integer, 0, 1, 7}}},
      {"elements beyond the count: a value block, element 1 moved into it",
       {"A", kUshort},
       {{Kind::integer, 0, 1, 7}, {Kind::integer, 0, 3, 9}, {Kind::integer, 0, 2, 8}}},
      {"a UVARI held to its range, with its report", {"A", kUvari}, {{Kind::integer, 0, 1, -5}}},
      {"a UVARI held to its range after a text, reported under the integer's setter",
       {"A", kUvari},
       {{Kind::text, 0, 1, 0, "12"}, {Kind::integer, 0, 1, -5}}},
      {"an origin translated into the file's numbering",
       {"A", kOrigin},
       {{Kind::integer, 0, 1, 2}}},
      {"a real, a double, a logical",
       {"A", kFsingl},
       {{Kind::real, 0, 1, 2.5}, {Kind::dbl, 0, 2, 1e6}, {Kind::logical, 0, 3, 5}}},
      {"a double into its own code", {"A", kFdoubl, 2}, {{Kind::dbl, 0, 2, -3.25}}},
      {"a logical into STATUS", {"A", kStatus}, {{Kind::logical, 0, 1, 5}}},
      {"an integer converted into a real code", {"A", kFsingl}, {{Kind::integer, 0, 1, 3}}},
      {"a text read as a number", {"A", kFsingl}, {{Kind::text, 0, 1, 0, "12.5"}}},
      {"a text that is no number", {"A", kFsingl}, {{Kind::text, 0, 1, 0, "twelve"}}},
      {"an IDENT raised", {"A", kIdent}, {{Kind::text, 0, 1, 0, "abc"}}},
      {"an ASCII text kept as it is",
       {"A", kAscii},
       {{Kind::text, 0, 1, 0, "Hello, well"}, {Kind::text, 0, 2, 0, "second"}}},
      {"an object name's identifier keeps its case",
       {"A", kObname},
       {{Kind::integer, 1, 1, 2}, {Kind::integer, 2, 1, 0}, {Kind::text, 3, 1, 0, "Gr"}}},
      {"a subfield of a code of two",
       {"A", kCsingl},
       {{Kind::real, 2, 1, 1.5}, {Kind::real, 1, 1, 4}}},
      {"a subfield the code has not", {"A", kUshort}, {{Kind::integer, 3, 1, 1}}},
      {"an element below 1", {"A", kUshort}, {{Kind::integer, 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    const Outcome by_setters = store(c, "BY-SETTERS", false);
    const Outcome by_writer = store(c, "BY-WRITER", true);
    EXPECT_EQ(by_writer, by_setters) << c.what;
  }
}

// Element 1 of an attribute that counts it and keeps it inside its AB is the
// writer's short way when the value is of the subfield's own kind; every
// other value takes the setters' steps. Each code, given each kind of value,
// stores and reads back what the setters store.
TEST_F(AttributeValueWriterTest, EachCodesFirstElementStoresWhatTheSettersStore) {
  const Step values[] = {
      {Kind::integer, 0, 1, 200},   {Kind::integer, 0, 1, -7},
      {Kind::real, 0, 1, 2.5},      {Kind::dbl, 0, 1, -1.0e10},
      {Kind::logical, 0, 1, 3},     {Kind::text, 0, 1, 0, "Deep well"},
      {Kind::text, 0, 1, 0, "42"},  {Kind::text, 0, 1, 0, "lower id"},
  };
  constexpr int32_t kLastCode = 27;
  for (int32_t code = 1; code <= kLastCode; ++code) {
    for (const Step& value : values) {
      const std::string what = "code " + std::to_string(code) + " given " +
                               std::to_string(static_cast<int>(value.kind)) + " " +
                               std::string(value.text) + std::to_string(value.number);
      const Case once{what.c_str(), {"A", code}, {value}};
      EXPECT_EQ(store(once, "BY-WRITER", true), store(once, "BY-SETTERS", false)) << what;
      // A second value over the first, and a value over a null subfield.
      const Case again{what.c_str(), {"A", code}, {value, value}};
      EXPECT_EQ(store(again, "BY-WRITER", true), store(again, "BY-SETTERS", false)) << what;
      const Case over_null{what.c_str(), {"A", code}, {{Kind::null, 1, 1}, value}};
      EXPECT_EQ(store(over_null, "BY-WRITER", true), store(over_null, "BY-SETTERS", false))
          << what;
    }
  }
}

// Integers are written straight into element 1 kept inside the AB when its
// subfield holds integers: into every code and each of its subfields (an
// origin, a real or a text among them), at and beyond each code's range,
// and over a first value and into a second element, they store what SSTIVL
// stores.
TEST_F(AttributeValueWriterTest, IntegersIntoEveryCodeAndSubfieldStoreWhatTheSettersStore) {
  const double values[] = {0, -1, 2, 255, 256, 65536, -32769, 2147483647.0, -2147483648.0};
  constexpr int32_t kLastCode = 27;
  for (int32_t code = 1; code <= kLastCode; ++code) {
    for (const int32_t subfield : {0, 1, 2, 4}) {
      for (const double value : values) {
        const std::string what = "code " + std::to_string(code) + " subfield " +
                                 std::to_string(subfield) + " value " + std::to_string(value);
        const Case once{what.c_str(), {"A", code}, {{Kind::integer, subfield, 1, value}}};
        EXPECT_EQ(store(once, "BY-WRITER", true), store(once, "BY-SETTERS", false)) << what;
      }
      const std::string what = "code " + std::to_string(code) + " subfield " +
                               std::to_string(subfield) + " twice and a second element";
      const Case more{what.c_str(),
                      {"A", code},
                      {{Kind::integer, subfield, 1, 300},
                       {Kind::integer, subfield, 1, 5},
                       {Kind::integer, subfield, 2, 70000},
                       {Kind::integer, subfield, 1, -2}}};
      EXPECT_EQ(store(more, "BY-WRITER", true), store(more, "BY-SETTERS", false)) << what;
    }
  }
}

// Element 1 where the AB does not count it or keeps a value block: the
// setters' steps (room claimed, the count and its flags changed).
TEST_F(AttributeValueWriterTest, FirstElementOutsideTheShortWayStoresWhatTheSettersStore) {
  const Case cases[] = {
      {"a count of 0", {"A", kUshort, 0}, {{Kind::integer, 0, 1, 5}}},
      {"a count of 3 in a value block", {"A", kUshort, 3}, {{Kind::integer, 0, 1, 5}}},
      {"a text into a count of 2", {"A", kAscii, 2}, {{Kind::text, 0, 1, 0, "two"}}},
      {"a double code, count 0", {"A", kFdoubl, 0}, {{Kind::dbl, 0, 1, 0.125}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store(c, "BY-WRITER", true), store(c, "BY-SETTERS", false)) << c.what;
  }
}

TEST_F(AttributeValueWriterTest, DoesNotOpenWhereTheSettersRefuse) {
  const int32_t set = value_set({{"FIXED", kUshort, 1, " ", 1}, {"FREE", kUshort}});
  AttributeValueWriter writer;
  // No object at the block's cursors.
  EXPECT_FALSE(writer.open(set));
  const int32_t object = object_of(set, "X");
  // An invariant attribute.
  test::ab_of(object, "FIXED");
  EXPECT_FALSE(writer.open(object));
  // No attribute at the cursors.
  context_block(object)[context_words::kAttribute] = -1;
  EXPECT_FALSE(writer.open(object));
  // A block not in use.
  EXPECT_FALSE(writer.open(-1));
  test::ab_of(object, "FREE");
  EXPECT_TRUE(writer.open(object));
  EXPECT_TRUE(writer.is_open());
  EXPECT_TRUE(test::signalled.empty());
}

// Opened again on the same object, only the attribute is checked; cursors
// at another object or set, or at none, are checked in full.
TEST_F(AttributeValueWriterTest, OpensAgainOnTheSameObjectAndChecksAnyOther) {
  const int32_t set = value_set({{"FIXED", kUshort, 1, " ", 1}, {"FREE", kUshort}});
  const int32_t first = object_of(set, "X");
  AttributeValueWriter writer;
  test::ab_of(first, "FREE");
  ASSERT_TRUE(writer.open(first));
  int32_t status = -1;
  write_integer(writer, 7, 0, 1, status);
  EXPECT_EQ(status, 0);
  test::ab_of(first, "FIXED");
  EXPECT_FALSE(writer.open_on_same_object(first));

  // A block at another object: its attribute takes the value.
  const int32_t second = object_of(set, "Y");
  test::ab_of(second, "FREE");
  EXPECT_TRUE(writer.open_on_same_object(second));
  write_integer(writer, 9, 0, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTVL(second, kHere, 1, kStored, 1, status), 9);
  test::ab_of(first, "FREE");
  EXPECT_EQ(IGTVL(first, kHere, 1, kStored, 1, status), 7);
  // No object at the cursors any more.
  context_block(second)[context_words::kObject] = -1;
  EXPECT_FALSE(writer.open_on_same_object(second));
  EXPECT_TRUE(test::signalled.empty());
}

}  // namespace
}  // namespace wellio

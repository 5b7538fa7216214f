// What the template setters store, where it lies, and what objects read of
// it.

#include "wellio/store/template_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "wellio/store/attribute_getters.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

using test::kStored;
namespace codes = store_codes;
namespace ew = entry_words;

// The tests write through the set's block and read through object X, to which none of them gives a
// value of its own. Whatever x_ reads therefore comes from the template or is the default.
class TemplateValuesTest : public test::ValueTest {
 protected:
  void SetUp() override {
    ValueTest::SetUp();
    set_ = value_set({{"FIXED", 14, 1, " ", 1}, {"NAME", 23}, {"DOUBLE", 7}, {"SINGLE", 2}});
    x_ = object_of(set_, "X");
    test::signalled.clear();
  }

  int32_t set_ = -1;
  int32_t x_ = -1;
};

TEST_F(TemplateValuesTest, ABlockOnAnObjectStoresIntoTheTemplate) {
  // The setter clears the object cursor of the block it is called with, so the call gets a second
  // block. x_ keeps standing on X and can still read as an object.
  const int32_t on_x = new_context(x_);
  int32_t status = -1;
  CRTIVL(on_x, 12, "fixed", 0, 1, kStored, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursor(on_x, context_words::kObject), -1);
  EXPECT_EQ(IGTVL(on_x, "FIXED", 0, kStored, 1, status), 12);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTVL(x_, "FIXED", 0, kStored, 1, status), 12);
  // The same 12 is a plain value (status 0) for the block now on the set, but a borrowed one for
  // the object, which is told so by the status.
  EXPECT_EQ(status, codes::kTemplateValue);
  CRTRVL(set_, 6.5F, "SINGLE", 0, 1, kStored, status);
  EXPECT_EQ(RGTVL(x_, "SINGLE", 0, kStored, 1, status), 6.5F);
  EXPECT_EQ(status, codes::kTemplateValue);
  EXPECT_NE(test::entry_of(set_, "SINGLE")[ew::kFlags] & attribute_flags::kValueStored, 0);
}

TEST_F(TemplateValuesTest, AnInvariantAttributeKeepsToItsCount) {
  int32_t status = -1;
  // FIXED is invariant with count 1, so element 2 is refused. DOUBLE, which is not invariant,
  // grows to count 2 under the same kind of call in the next test.
  CRTIVL(set_, 3, "FIXED", 0, 2, kStored, status);
  EXPECT_EQ(status, codes::kBadElement);
  ASSERT_EQ(test::signals(codes::kBadElement).size(), 1U);
  EXPECT_EQ(test::signals(codes::kBadElement)[0].routine, "CRTIVL");
  EXPECT_EQ(test::signals(codes::kBadElement)[0].args[0], "2");
  // The refused write must not have raised the count.
  EXPECT_EQ(IGTCT(x_, "FIXED", status), 1);
  CRTIVL(set_, 3, "FIXED", 0, 1, kStored, status);
  EXPECT_EQ(status, 0);
}

TEST_F(TemplateValuesTest, OneSimpleElementLivesInTheEntryACompoundOneInABlock) {
  int32_t status = -1;
  CRTDVL(set_, 1.0 / 3.0, "DOUBLE", 0, 1, kStored, status);
  ASSERT_EQ(status, 0);
  const int32_t* entry = test::entry_of(set_, "DOUBLE");
  EXPECT_EQ(entry[ew::kValueBlock], kValueInside);
  EXPECT_EQ(entry[ew::kValue] & element_flags::kSet, element_flags::kSet);
  double inside = 0;
  // The double spans two 32-bit words after the flags word. It is copied out because an int32_t
  // address need not be aligned for a double.
  std::memcpy(&inside, entry + ew::kValue + 1, sizeof inside);
  EXPECT_EQ(inside, 1.0 / 3.0);

  CRTIVL(set_, 2, "NAME", 1, 1, kStored, status);
  CRTCVL(set_, "ref", "NAME", 3, 1, kStored, status);
  ASSERT_EQ(status, 0);
  entry = test::entry_of(set_, "NAME");
  EXPECT_NE(entry[ew::kValueBlock], kValueInside);
  // With the value in a block, the entry's own flags word stays clear although the count is still
  // 1.
  EXPECT_EQ(entry[ew::kValue], 0);
  EXPECT_EQ(entry[ew::kCount], 1);
  TextBuffer<10> read;
  CGTVL(read.text_arg(), x_, "NAME", 0, kStored, 1, status);
  // Subfield 0 reads the text set as subfield 3, in upper case.
  EXPECT_EQ(read.trimmed(), "REF");
  EXPECT_EQ(status, codes::kTemplateValue);

  // A second element moves the first out of the entry.
  CRTDVL(set_, 2.0, "DOUBLE", 0, 2, kStored, status);
  // The pointer was last moved to NAME, so DOUBLE is looked up again.
  entry = test::entry_of(set_, "DOUBLE");
  EXPECT_NE(entry[ew::kValueBlock], kValueInside);
  EXPECT_EQ(entry[ew::kCount], 2);
  EXPECT_EQ(DGTVL(set_, "DOUBLE", 0, kStored, 1, status), 1.0 / 3.0);
  EXPECT_EQ(DGTVL(set_, "DOUBLE", 0, kStored, 2, status), 2.0);
}

TEST_F(TemplateValuesTest, SpecialFloatsOfTheTemplateReachTheObjects) {
  int32_t status = -1;
  SCTSPF(set_, codes::kTemplatePlusInfinity, "SINGLE", 0, 1, status);
  ASSERT_EQ(status, 0);
  // The object reads infinity as the largest finite float. The status names the special value
  // instead of the usual kTemplateValue.
  EXPECT_EQ(RGTVL(x_, "SINGLE", 0, kStored, 1, status), std::numeric_limits<float>::max());
  EXPECT_EQ(status, codes::kTemplatePlusInfinity);
  SCTSPF(set_, codes::kTemplatePlusInfinity, "NAME", 2, 1, status);
  EXPECT_EQ(status, codes::kNoSpecialFloatCode);
}

TEST_F(TemplateValuesTest, RefusalsOfTheTemplateSetters) {
  int32_t status = -1;
  const int32_t nowhere = new_context();
  struct Case {
    int32_t context;
    std::string_view label;
    int32_t element;
    int32_t status;
    bool signalled;
  };
  const Case cases[] = {
      {nowhere, "SINGLE", 1, codes::kSetUnpositioned, true},
      {set_, "SINGLE", 0, codes::kElementNotPositive, true},
      {set_, "MISSING", 1, codes::kAttributeNotFound, false},
  };
  // Clearing the signals for every case lets the count below belong to one call. An unknown label
  // comes back only as a status, while the other two refusals are signalled too.
  for (const Case& k : cases) {
    test::signalled.clear();
    CRTRVL(k.context, 1.0F, k.label, 0, k.element, kStored, status);
    EXPECT_EQ(status, k.status) << k.label;
    EXPECT_EQ(test::signals(k.status).size(), k.signalled ? 1U : 0U) << k.label;
  }
  // The label kHere means the attribute at the template cursor, so without that cursor there is
  // nothing to store into.
  context_block(set_)[context_words::kTemplate] = -1;
  CRTRVL(set_, 1.0F, test::kHere, 0, 1, kStored, status);
  EXPECT_EQ(status, codes::kAttributeUnpositioned);
  // SINGLE still reads as the default, which shows that none of the refused calls stored its 1.0.
  EXPECT_EQ(RGTVL(x_, "SINGLE", 0, kStored, 1, status), 0.0F);
  EXPECT_EQ(status, codes::kDefaultValue);
}

}  // namespace
}  // namespace wellio

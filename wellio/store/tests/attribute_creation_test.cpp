// Adding attributes to templates, the ABs existing objects get for them, and
// making attributes absent.

#include "wellio/store/attribute_creation.h"

#include <gtest/gtest.h>

#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace af = attribute_flags;
namespace ew = entry_words;
namespace aw = ab_words;
using test::signals;

// The set starts with neither attributes nor objects, so each test decides which come first. That
// order matters: it settles whether an attribute is present in the objects and whether an
// invariant one is taken at all.
class AttributeCreationTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = make_file(dlis_lu, 1, "MAIN");
    ASSERT_EQ(add_origin(file_, 2), 0);
    make_set(file_, "CHANNEL", "C", {});
    test::signalled.clear();
  }
  // The template entry at position p of the set at the context.
  static const int32_t* entry_at(int32_t context, int32_t p) {
    // Word 0 comes before the entries and each entry takes 11 words, so they stand at 1, 12, 23
    // and 34. A pointer from here must not be kept across a CRTATB, which may move the template.
    TemplateWords sh;
    EXPECT_TRUE(template_of(set_row(context), sh));
    return sh.words + p;
  }
  // The ABs of the object at the context, in order.
  static std::vector<const int32_t*> attributes_of(int32_t context) {
    // Follows the chain from the object's first attribute through the next words until -1. The
    // pointers lead into the pool, so tests collect them again after adding attributes or objects.
    std::vector<const int32_t*> abs;
    const int32_t* ob = object_record(cursor(context, cw::kObject));
    for (int32_t a = ob[ob_words::kFirstAttribute]; a != -1; a = attribute_record(a)[aw::kNext]) {
      abs.push_back(attribute_record(a));
    }
    return abs;
  }
  int32_t file_ = -1;
};

TEST_F(AttributeCreationTest, DefaultsAndGivenCharacteristicsAreStored) {
  int32_t status = -1;
  // Blank units, code 0 and count -1 each ask for the default: no units, code 19 and one element.
  // The entry records that with three default bits, so a getter can later tell a default from a
  // given value.
  CRTATB(file_, "depth", " ", 0, -1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursor(file_, cw::kTemplate), 1);
  const int32_t defaults =
      af::kOrdinaryEntry | af::kPresent | af::kDefaultUnits | af::kDefaultCode | af::kDefaultCount;
  const int32_t* e = entry_at(file_, 1);
  EXPECT_EQ(e[ew::kFlags], defaults);
  EXPECT_EQ(stored_text(e[ew::kLabel]), "DEPTH");
  EXPECT_EQ(e[ew::kUnits], 0);
  EXPECT_EQ(e[ew::kCode], 19);
  EXPECT_EQ(e[ew::kCount], 1);
  EXPECT_EQ(e[ew::kValueBlock], kValueInside);
  EXPECT_EQ(e[ew::kElementSize], 1);

  // The same three characteristics given outright. The default bits disappear, and a given count
  // sets two bits, kCountGiven and kTemplateCount.
  CRTATB(file_, "TIME", "ms", 7, 3, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursor(file_, cw::kTemplate), 12);
  e = entry_at(file_, 12);
  int32_t ignored = 0;
  EXPECT_EQ(e[ew::kFlags], af::kOrdinaryEntry | af::kPresent | af::kTemplateUnits |
                               af::kTemplateCode | af::kCountGiven | af::kTemplateCount);
  EXPECT_EQ(e[ew::kUnits], UNCTOI("ms", 2, ignored));
  EXPECT_EQ(e[ew::kCode], 7);
  EXPECT_EQ(e[ew::kCount], 3);
  EXPECT_EQ(e[ew::kElementSize], RPGGSZ(7, ignored));
  // The mark of the last entry has to move on: the first entry had it until now and must give it
  // up, or a walk through the template would end too early.
  EXPECT_EQ(entry_at(file_, 1)[ew::kLastMark], 0);
  EXPECT_EQ(e[ew::kLastMark], -1);

  // A later object's ABs show the same characteristics.
  ASSERT_EQ(add_object(file_, "X", 2), 0);
  // A new object's ABs are made in template order and take over the flags too, which is why the
  // first one still shows its values as defaults.
  const std::vector<const int32_t*> abs = attributes_of(file_);
  ASSERT_EQ(abs.size(), 2u);
  EXPECT_EQ(ab_flags(abs[0]), defaults);
  EXPECT_EQ(ab_code(abs[0]), 19);
  EXPECT_EQ(abs[0][aw::kCount], 1);
  EXPECT_EQ(abs[1][aw::kCount], 3);
  EXPECT_EQ(abs[1][aw::kUnits], UNCTOI("ms", 2, ignored));
}

// Neither mistake stops the attribute from being made. The status can hold only one of them and
// gives the units; the code is seen only in the signal, with 30 as its argument.
TEST_F(AttributeCreationTest, UnknownUnitsAndCodesFallBackToDefaults) {
  int32_t status = -1;
  CRTATB(file_, "A", "xyzzy", 30, 1, 0, status);
  EXPECT_EQ(status, store_codes::kUnknownUnits);
  const int32_t* e = entry_at(file_, 1);
  EXPECT_EQ(e[ew::kUnits], 0);
  EXPECT_NE(e[ew::kFlags] & af::kDefaultUnits, 0);
  EXPECT_EQ(e[ew::kCode], 19);
  EXPECT_NE(e[ew::kFlags] & af::kDefaultCode, 0);
  EXPECT_EQ(signals(kStatusIllegalRepCode),
            (std::vector<test::Signalled>{{kStatusIllegalRepCode, "CRTATB", {"30"}}}));
  // With objects in the set the attribute comes with status 0.
  ASSERT_EQ(add_object(file_, "X", 2), 0);
  CRTATB(file_, "B", "xyzzy", 2, 1, 0, status);
  // With object X present the same unknown units no longer show in the status, so a caller cannot
  // rely on it to learn of them.
  EXPECT_EQ(status, 0);
}

// A was in the template before the objects and is present in them. B comes later, and each object
// made earlier gets an absent AB for it, so that ABs and template entries stay in step.
TEST_F(AttributeCreationTest, ObjectsOfTheSetGetAnAbsentAttribute) {
  int32_t status = -1;
  CRTATB(file_, "A", " ", 2, 1, 0, status);
  for (const char* id : {"X", "Y", "Z"}) ASSERT_EQ(add_object(file_, id, 2), 0);
  FNDOBJ(file_, "Y", -1, -1, 0, 2, status);
  ASSERT_EQ(status, 0);
  const int32_t y = cursor(file_, cw::kObject);
  CRTATB(file_, "B", "m", 2, 1, 0, status);
  EXPECT_EQ(status, 0);
  // All three objects receive an AB, but the caller's object cursor must still be on Y afterwards
  // and not on the last object treated.
  EXPECT_EQ(cursor(file_, cw::kObject), y);
  EXPECT_EQ(cursor(file_, cw::kTemplate), 12);
  const std::vector<const int32_t*> of_y = attributes_of(file_);
  ASSERT_EQ(of_y.size(), 2u);
  // Cursors hold positions in the pool, so the pointer is turned into one by subtracting the
  // pool's start. The cursor has to be on Y's new AB, not on that of X or Z.
  EXPECT_EQ(cursor(file_, cw::kAttribute), of_y[1] - library_pool());
  for (const char* id : {"X", "Y", "Z"}) {
    FNDOBJ(file_, id, -1, -1, 0, 2, status);
    const std::vector<const int32_t*> abs = attributes_of(file_);
    ASSERT_EQ(abs.size(), 2u) << id;
    EXPECT_FALSE(is_absent(ab_flags(abs[0])));
    EXPECT_TRUE(is_absent(ab_flags(abs[1]))) << id;
    EXPECT_EQ(stored_text(abs[1][aw::kLabel]), "B");
  }
  test::expect_store_whole();
}

TEST_F(AttributeCreationTest, AnInvariantAttributeIsRefusedOnceTheSetHasObjects) {
  int32_t status = -1;
  CRTATB(file_, "A", " ", 2, 1, 1, status);  // no objects yet: taken
  EXPECT_EQ(status, 0);
  // An invariant entry has no present bit, unlike an ordinary one; both bits are masked to show
  // it.
  EXPECT_EQ(entry_at(file_, 1)[ew::kFlags] & (af::kInvariant | af::kPresent), af::kInvariant);
  ASSERT_EQ(add_object(file_, "X", 2), 0);
  EXPECT_EQ(ab_flags(attributes_of(file_)[0]) & af::kInvariant, af::kInvariant);
  // Word 0 of the template changes when an entry is added. Finding it unchanged after the refusal
  // shows that nothing was left half added.
  const int32_t end = entry_at(file_, 0)[0];
  test::signalled.clear();
  CRTATB(file_, "B", " ", 2, 1, 1, status);
  EXPECT_EQ(status, store_codes::kInvariantAttribute);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kInvariantAttribute, "CRTATB", {}}}));
  EXPECT_EQ(entry_at(file_, 0)[0], end);
  test::expect_store_whole();
}

TEST_F(AttributeCreationTest, TheTemplateGrowsBeyondItsRoom) {
  int32_t status = -1;
  CRTSET(file_, 8, "SMALL", "WELL", 0, status);  // room for 2 attributes
  CRTATB(file_, "A", " ", 2, 1, 0, status);
  ASSERT_EQ(add_object(file_, "W", 2), 0);
  // Room for 2 attributes is 1 + 2 * 11 = 23 words. A and B fill it, so adding C is the first step
  // that needs more.
  EXPECT_EQ(set_row(file_)[row_words::kTemplateWords], 23);
  for (const char* label : {"B", "C", "D"}) {
    CRTATB(file_, label, " ", 2, 1, 0, status);
    EXPECT_EQ(status, 0) << label;
  }
  // Four attributes need 1 + 4 * 11 = 45 words, and the last of them, D, starts at 1 + 3 * 11 =
  // 34.
  EXPECT_EQ(set_row(file_)[row_words::kTemplateWords], 45);
  EXPECT_EQ(cursor(file_, cw::kTemplate), 34);
  EXPECT_EQ(stored_text(entry_at(file_, 34)[ew::kLabel]), "D");
  int32_t size = 0;
  // The row keeps both the template's handle and its index in the pool. Growing may move the
  // template, so the index is checked against what the pool gives for the handle; a stale one
  // would make readers use freed words.
  EXPECT_EQ(MMGMMP(library_pool(), set_row(file_)[row_words::kTemplate], 0, size, status),
            set_row(file_)[row_words::kTemplateIndex]);
  EXPECT_EQ(size, 45);
  test::expect_store_whole();
}

// Labels are not checked for being unique. A search takes the first match, so the second A, with
// code 7, is not reached by its label.
TEST_F(AttributeCreationTest, ALabelTwiceMakesTwoEntriesAndTheFirstIsFound) {
  int32_t status = -1;
  CRTATB(file_, "A", " ", 2, 1, 0, status);
  ASSERT_EQ(add_object(file_, "X", 2), 0);
  CRTATB(file_, "A", " ", 7, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(attributes_of(file_).size(), 2u);
  FNDATB(file_, "a", 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursor(file_, cw::kTemplate), 1);
  EXPECT_EQ(cursor(file_, cw::kAttribute), attributes_of(file_)[0] - library_pool());
  test::expect_store_whole();
}

TEST_F(AttributeCreationTest, BlankLabelsAndUnpositionedSetsAreRefused) {
  int32_t status = -1;
  CRTATB(file_, "   ", " ", 2, 1, 0, status);
  EXPECT_EQ(status, store_codes::kNotValidIdent);
  EXPECT_TRUE(entry_at(file_, 0)[3] == 0);  // the template is still empty
  const int32_t fresh = new_context();
  test::signalled.clear();
  CRTATB(fresh, "A", " ", 2, 1, 0, status);
  EXPECT_EQ(status, store_codes::kSetUnpositioned);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kSetUnpositioned, "CRTATB", {}}}));
}

TEST_F(AttributeCreationTest, AbsentAttributesTakeTheTemplatesCharacteristicsAgain) {
  int32_t status = -1;
  CRTATB(file_, "A", " ", 2, 3, 0, status);
  CRTATB(file_, "B", " ", 2, 1, 1, status);
  ASSERT_EQ(add_object(file_, "X", 2), 0);
  std::vector<const int32_t*> abs = attributes_of(file_);
  // The helper hands out const pointers; the cast lets the test spoil the AB by hand with a stored
  // value, code 7 and count 5, all of which the reset has to undo.
  int32_t* a = const_cast<int32_t*>(abs[0]);
  EXPECT_NE(ab_block(a), kValueInside);  // count 3: a value block
  set_ab_flags(a, ab_flags(a) | af::kValueStored);
  set_ab_code(a, 7, ab_element_size(a));
  a[aw::kCount] = 5;

  SETABS(file_, "a", status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(is_absent(ab_flags(a)));
  EXPECT_EQ(ab_flags(a) & af::kValueStored, 0);
  EXPECT_EQ(ab_code(a), 2);
  EXPECT_EQ(a[aw::kCount], 3);
  // The count is 3 again, yet the block is gone: an absent attribute has no value and so keeps no
  // storage for one.
  EXPECT_EQ(ab_block(a), kValueInside);
  // The AB was reset in place, so the pointer taken before the call still holds.
  EXPECT_EQ(cursor(file_, cw::kAttribute), a - library_pool());

  // The 0 asks for a present attribute. The quote relies on SETABS having left the cursors on A.
  SCREAB(file_, "\"", 0, status);  // the attribute at the cursors, present again
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(is_absent(ab_flags(a)));

  test::signalled.clear();
  SETABS(file_, "B", status);
  EXPECT_EQ(status, store_codes::kInvariantAttribute);
  // SETABS was called, but the refusal is signalled under SCREAB, the name a caller will see.
  EXPECT_EQ(test::signalled.at(0).routine, "SCREAB");
  SETABS(file_, "NONE", status);
  EXPECT_EQ(status, store_codes::kAttributeNotFound);
  test::expect_store_whole();
}
}  // namespace
}  // namespace wellio

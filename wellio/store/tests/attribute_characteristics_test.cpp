// Changing the representation code, units and count of an object's
// attribute and of a template attribute: what grows, what is refused, and
// that the store stays whole.

#include "wellio/store/attribute_characteristics.h"

#include <gtest/gtest.h>

#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace aw = ab_words;
namespace af = attribute_flags;
namespace ew = entry_words;

// Each test starts on a channel file whose object X has the attributes A and B, both of code 2
// with one element. Tests change them through the public setters and then look at the raw AB
// words, which is how they see growth and moves that the getters would hide.
class AttributeCharacteristicsTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = channel_file({"A", "B"});
    // Building the file may signal too; clearing here lets tests read the first signal, or count
    // signals, as their own.
    test::signalled.clear();
  }

  // The AB of a label in the current object (the block's attribute cursor
  // ends on it).
  int32_t* ab_of(std::string_view label) const {
    // Searching afresh on each call matters, because a change that lengthens an AB may move it and
    // leave an earlier pointer stale.
    int32_t status = -1;
    SFNATB(file_, label, 2, status);
    return attribute_record(cursor(file_, cw::kAttribute));
  }
  // Word 0 of a record is its handle, and the pool gives the length allotted to it. That can be
  // more than was asked for, so tests compare with "at least".
  static int32_t words_of(const int32_t* record) {
    int32_t at = 0;
    int32_t words = 0;
    live_object(record[0], at, words);
    return words;
  }
  // Gives nullptr when the handle is not a live object. The pointer goes into the pool and has to
  // be fetched again after a change that may move the block.
  static const int32_t* block_of(const int32_t* ab) {
    int32_t at = 0;
    int32_t words = 0;
    return live_object(ab_block(ab), at, words) ? library_pool() + at : nullptr;
  }
  // Measured from the pool and not worked out from count and element size, so that tests can check
  // one against the other.
  static int32_t block_words(const int32_t* ab) {
    int32_t at = 0;
    int32_t words = 0;
    live_object(ab_block(ab), at, words);
    return words;
  }
  // As a value setter leaves an element inside the AB.
  static void store_inside(int32_t* ab, int32_t value) {
    // The flag in the AB and the element's own flag word go together: the first says that the
    // attribute has a value, the second that this element does. One value word follows, which
    // suits a code of element size 1, such as 2.
    set_ab_flags(ab, ab_flags(ab) | af::kValueStored);
    ab[aw::kElement] = 1;
    ab[aw::kElement + 1] = value;
  }

  int32_t file_ = -1;
};

// The label is given in lower case, so the refusal also shows that SETRP finds A by its raised
// label.
TEST_F(AttributeCharacteristicsTest, ACodeIsNotChangedOnceAValueIsStored) {
  store_inside(ab_of("A"), 7);
  // Starting from -1 keeps a call that never writes its status from passing as a success. The
  // other tests do the same.
  int32_t status = -1;
  SETRP(file_, "a", 7, status);
  EXPECT_EQ(status, store_codes::kValueAlreadySet);
  EXPECT_EQ(test::signals(store_codes::kValueAlreadySet).at(0).routine, "SETRP");
  EXPECT_EQ(ab_code(ab_of("A")), 2);
}

// Code 7 needs two words for an element where code 2 needs one, so the AB has to grow and may
// move. Whatever pointed to it must then follow, and the two labels cover both kinds of link.
TEST_F(AttributeCharacteristicsTest, ALongerCodeGrowsTheElementInside) {
  // B's AB is reached through A's next word, A's through the OB.
  for (std::string_view label : {"B", "A"}) {
    const int32_t words = words_of(ab_of(label));
    int32_t status = -1;
    SETRP(file_, label, 7, status);
    EXPECT_EQ(status, 0) << label;
    const int32_t* ab = attribute_record(cursor(file_, cw::kAttribute));
    ASSERT_NE(ab, nullptr);
    // The cursor left by SETRP and a fresh search through the links must agree; a link still
    // pointing to the old place would show here.
    EXPECT_EQ(ab, ab_of(label));
    EXPECT_GE(words_of(ab), words + 1) << label;
    EXPECT_EQ(ab_code(ab), 7);
    EXPECT_EQ(ab_element_size(ab), 2);
    EXPECT_EQ(ab_flags(ab) & (af::kDefaultCode | af::kTemplateCode), 0);
    // A code-7 element, its flag word and two words, fits inside.
    EXPECT_GE(words_of(ab), aw::kElement + 3);
    // The added room must come out as zeros, not as what the pool held there before.
    EXPECT_EQ(ab[aw::kElement + 1], 0);
    EXPECT_EQ(ab[aw::kElement + 2], 0);
  }
  test::expect_store_whole();
  int32_t status = -1;
  // Status 0 says that the code is now the object's own; one taken from the template would give
  // kTemplateValue.
  EXPECT_EQ(IGTLRP(file_, "B", status), 7);
  EXPECT_EQ(status, 0);
}

// An AB has room inside for a single element, so a larger count has to move the value out without
// losing it.
TEST_F(AttributeCharacteristicsTest, ACountOfThreeMovesTheStoredElementIntoABlock) {
  store_inside(ab_of("A"), 1234);
  int32_t status = -1;
  SETCT(file_, "A", 3, status);
  EXPECT_EQ(status, 0);
  int32_t* ab = ab_of("A");
  EXPECT_EQ(ab[aw::kCount], 3);
  EXPECT_TRUE(ab_has_block(ab));  // the element is no longer inside
  EXPECT_EQ(ab_flags(ab) & (af::kDefaultCount | af::kTemplateCount), 0);
  const int32_t* block = block_of(ab);
  ASSERT_NE(block, nullptr);
  // Each element takes a flag word and, for code 2, one value word: 3 elements make 6 words. The
  // first pair is the moved element, 1 and 1234, and the other two are empty.
  EXPECT_EQ(block_words(ab), 3 * (1 + 1));
  EXPECT_EQ(std::vector<int32_t>(block, block + 6), (std::vector<int32_t>{1, 1234, 0, 0, 0, 0}));

  // A smaller count keeps the block; growing again empties what it left.
  const int32_t handle = ab_block(ab);
  // Going from 3 to 2 changes the count only; the same handle shows that the block was neither
  // freed nor replaced.
  SETCT(file_, "A", 2, status);
  EXPECT_EQ(ab_block(ab_of("A")), handle);
  EXPECT_EQ(ab_of("A")[aw::kCount], 2);
  // Element 3 begins at word (3 - 1) * 2 = 4. It lies beyond the count of 2, so setting its flag
  // imitates a leftover value, which would come back to life at a count of 4 if growing did not
  // clear it.
  library_pool()[block - library_pool() + 4] = 1;  // element 3's flag word
  SETCT(file_, "A", 4, status);
  // Going from 6 to 8 words may move the block, so the old pointer cannot be used for the
  // comparison.
  block = block_of(ab_of("A"));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block_words(ab_of("A")), 4 * 2);
  EXPECT_EQ(std::vector<int32_t>(block, block + 8),
            (std::vector<int32_t>{1, 1234, 0, 0, 0, 0, 0, 0}));
  test::expect_store_whole();
}

// Unknown units are reported through the status alone, without a signal, and the index stored
// earlier stays.
TEST_F(AttributeCharacteristicsTest, UnknownUnitsKeepTheUnitsThere) {
  int32_t status = -1;
  SETUT(file_, "A", "m", status);
  EXPECT_EQ(status, 0);
  const int32_t metres = ab_of("A")[aw::kUnits];
  // Index 0 stands for no units, so a nonzero one proves that "m" was really stored before the
  // failing call.
  EXPECT_NE(metres, 0);
  SETUT(file_, "A", "NOT A UNIT", status);
  EXPECT_EQ(status, store_codes::kUnknownUnits);
  EXPECT_TRUE(test::signalled.empty());
  EXPECT_EQ(ab_of("A")[aw::kUnits], metres);
  TextBuffer<20> units;
  CGTUT(units.text_arg(), file_, "A", status);
  EXPECT_EQ(units.trimmed(), "m");
}

TEST_F(AttributeCharacteristicsTest, EachChangeMakesAnAbsentAttributePresent) {
  // A LIS set's ordinary attributes start absent.
  const int32_t lis = make_file(lis_lu, 1, "L");
  ASSERT_EQ(add_origin(lis, 3), 0);
  make_set(lis, "TABLE", "T1", {"CODE", "UNIT", "SIZE"}, 34);
  ASSERT_EQ(add_object(lis, "ROW", 3), 0);
  // Lambdas without captures convert to plain function pointers, which gives the three setters one
  // signature. Each row has an attribute of its own, since the first change would make a shared
  // one present and leave the later rows nothing to prove.
  struct Change {
    std::string_view label;
    void (*change)(int32_t context, std::string_view label, int32_t& status);
  };
  const Change changes[] = {
      {"CODE", [](int32_t c, std::string_view l, int32_t& s) { SETRP(c, l, 7, s); }},
      {"UNIT", [](int32_t c, std::string_view l, int32_t& s) { SETUT(c, l, "FT", s); }},
      {"SIZE", [](int32_t c, std::string_view l, int32_t& s) { SETCT(c, l, 2, s); }},
  };
  for (const Change& ch : changes) {
    int32_t status = -1;
    // The same search is made before and after the change: first it reports the attribute as
    // absent, then as found, with nothing but the setter in between.
    SFNATB(lis, ch.label, 2, status);
    EXPECT_EQ(status, store_codes::kAbsentValue) << ch.label;
    ch.change(lis, ch.label, status);
    EXPECT_EQ(status, 0) << ch.label;
    SFNATB(lis, ch.label, 2, status);
    EXPECT_EQ(status, 0) << ch.label;
  }
  test::expect_store_whole();
}

TEST_F(AttributeCharacteristicsTest, RefusalsNameTheirRoutineAndChangeNothing) {
  // An invariant attribute, made before the set had objects.
  make_set(file_, "PARAMETER", "P1", {});
  int32_t status = -1;
  // The last argument makes the attribute invariant. This has to come before add_object, as a set
  // that has objects refuses new invariant attributes.
  CRTATB(file_, "FIXED", " ", 2, 1, 1, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(add_object(file_, "Z", 2), 0);
  // A second context on the same set, with no object, so that file_ keeps its own cursors for the
  // other rows.
  const int32_t unpositioned = new_context(file_);
  context_block(unpositioned)[cw::kObject] = -1;
  // The routine is part of what is checked, because it depends on the refusal: an invariant
  // attribute is signalled by SSTUT and SSTCT, a missing object already by SETUT and SETCT. For
  // the code both come from SETRP.
  struct Refusal {
    int32_t context;
    std::string_view label;
    int32_t which;  // 0 code, 1 units, 2 count
    int32_t code;
    std::string_view routine;
  };
  const Refusal refusals[] = {
      {file_, "FIXED", 0, store_codes::kInvariantAttribute, "SETRP"},
      {file_, "FIXED", 1, store_codes::kInvariantAttribute, "SSTUT"},
      {file_, "FIXED", 2, store_codes::kInvariantAttribute, "SSTCT"},
      {unpositioned, "FIXED", 0, store_codes::kObjectUnpositioned, "SETRP"},
      {unpositioned, "FIXED", 1, store_codes::kObjectUnpositioned, "SETUT"},
      {unpositioned, "FIXED", 2, store_codes::kObjectUnpositioned, "SETCT"},
  };
  const test::Cursors before = test::cursors_of(file_);
  for (const Refusal& r : refusals) {
    test::signalled.clear();
    if (r.which == 0) SETRP(r.context, r.label, 7, status);
    if (r.which == 1) SETUT(r.context, r.label, "m", status);
    if (r.which == 2) SETCT(r.context, r.label, 5, status);
    EXPECT_EQ(status, r.code) << r.routine;
    // Exactly one signal: an inner routine and its caller must not both report the same refusal.
    ASSERT_EQ(test::signalled.size(), 1u) << r.routine;
    EXPECT_EQ(test::signalled[0].routine, r.routine);
  }
  test::signalled.clear();
  // FIXED is invariant as well, yet the status names the code, so SETRP checks the code before it
  // looks at the attribute.
  SETRP(file_, "FIXED", 30, status);
  EXPECT_EQ(status, kStatusIllegalRepCode);
  EXPECT_EQ(test::signalled.at(0).routine, "SETRP");
  EXPECT_EQ(test::signalled.at(0).args, (std::vector<std::string>{"30"}));
  // The refused calls still leave the attribute cursor on FIXED, which is how its AB is reached
  // here. For the same reason only the object cursor is compared with the saved ones below.
  const int32_t* fixed = attribute_record(cursor(file_, cw::kAttribute));
  EXPECT_EQ(ab_code(fixed), 2);
  EXPECT_EQ(fixed[aw::kCount], 1);
  EXPECT_EQ(fixed[aw::kUnits], 0);
  EXPECT_EQ(test::cursors_of(file_)[cw::kObject], before[cw::kObject]);
  test::expect_store_whole();
}

// Changing the template must set the code and the element size together, since room for later ABs
// is worked out from the size.
TEST_F(AttributeCharacteristicsTest, ATemplateCodeTakesItsElementSize) {
  const int32_t* row = set_row(file_);
  TemplateWords sh;
  ASSERT_TRUE(template_of(row, sh));
  int32_t status = -1;
  SMDTRP(file_, 7, "B", status);
  EXPECT_EQ(status, 0);
  // Changing a template attribute takes the context off its object, so a caller has to find the
  // object again before using it.
  EXPECT_EQ(cursor(file_, cw::kObject), -1);
  const int32_t* entry = sh.words + cursor(file_, cw::kTemplate);
  EXPECT_EQ(entry[ew::kCode], 7);
  EXPECT_EQ(entry[ew::kElementSize], 2);
  // Both bits are masked so that one comparison shows the default mark gone and the template mark
  // set.
  EXPECT_EQ(entry[ew::kFlags] & (af::kDefaultCode | af::kTemplateCode), af::kTemplateCode);

  // Objects made afterwards take the code; an older object's AB reset from
  // the template gets room for its element.
  ASSERT_EQ(add_object(file_, "Y", 2), 0);
  EXPECT_EQ(ab_code(ab_of("B")), 7);
  int32_t status_find = -1;
  // X was made while B still had code 2, so its AB is the short one. SETABS copies code 7 into it
  // and has to lengthen it to a flag word and two value words.
  SFNOBJ(file_, "X", -1, -1, 0, 2, status_find);
  ASSERT_EQ(status_find, 0);
  SETABS(file_, "B", status);
  EXPECT_EQ(status, 0);
  const int32_t* reset = ab_of("B");
  EXPECT_EQ(ab_code(reset), 7);
  EXPECT_GE(words_of(reset), aw::kElement + 3);
  test::expect_store_whole();
}

TEST_F(AttributeCharacteristicsTest, ATemplateCodeIsRefusedWhenUnknownOrAValueIsStored) {
  TemplateWords sh;
  ASSERT_TRUE(template_of(set_row(file_), sh));
  int32_t status = -1;
  SMDTRP(file_, 30, "A", status);
  EXPECT_EQ(status, kStatusIllegalRepCode);
  EXPECT_EQ(test::signalled.at(0).routine, "SMDTRP");
  SFNTAB(file_, "A", 2, status);
  int32_t* entry = sh.words + cursor(file_, cw::kTemplate);
  // Sets the mark by hand, so the test needs no value setter to reach the refusal.
  entry[ew::kFlags] |= af::kValueStored;
  // A lone double quote means the attribute at the cursor, which SFNTAB has just put on A.
  SMDTRP(file_, 7, "\"", status);
  EXPECT_EQ(status, store_codes::kValueAlreadySet);
  EXPECT_EQ(entry[ew::kCode], 2);
  EXPECT_EQ(entry[ew::kElementSize], 1);

  // A context made without a file stands on no set, and that is refused before the label plays a
  // part.
  const int32_t no_set = new_context();
  SMDTRP(no_set, 7, "A", status);
  EXPECT_EQ(status, store_codes::kSetUnpositioned);
  SMDTUT(no_set, "m", "A", status);
  EXPECT_EQ(status, store_codes::kSetUnpositioned);
}

TEST_F(AttributeCharacteristicsTest, TemplateUnitsComeFromTheSetsUnitTables) {
  const int32_t lis = make_file(lis_lu, 1, "L");
  ASSERT_EQ(add_origin(lis, 3), 0);
  make_set(lis, "TABLE", "T1", {"DEPTH"}, 34);
  TemplateWords sh;
  ASSERT_TRUE(template_of(set_row(lis), sh));
  int32_t status = -1;
  SMDTUT(lis, "FT", "DEPTH", status);
  EXPECT_EQ(status, 0);
  int32_t* entry = sh.words + cursor(lis, cw::kTemplate);
  int32_t found = 0;
  // The expected index is looked up with 1 for this LIS set, where the tests on DLIS sets pass 2.
  // Taking it from UNCTOI keeps the test free of fixed table positions.
  EXPECT_EQ(entry[ew::kUnits], UNCTOI("FT", 1, found));
  EXPECT_EQ(entry[ew::kFlags] & (af::kDefaultUnits | af::kTemplateUnits), af::kTemplateUnits);
  const int32_t feet = entry[ew::kUnits];
  // A template keeps its earlier units when the new ones are unknown, whereas CRTATB, which has
  // none to keep, falls back to the default.
  SMDTUT(lis, "NOT A UNIT", "DEPTH", status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(entry[ew::kUnits], feet);
}

}  // namespace
}  // namespace wellio

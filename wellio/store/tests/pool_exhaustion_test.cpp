// What the creators leave when the pool refuses a record half-way: nothing
// linked, everything they took given back.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "wellio/foundation/object_handles.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/template_values.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;

class PoolExhaustionTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = channel_file({"A", "B"});
    ASSERT_EQ(add_object(file_, "Y", 2), 0);
    before_ = test::expect_store_whole();
  }

  // Takes objects of `words` words until the pool refuses one.
  std::vector<int32_t> take_all(int32_t words) {
    std::vector<int32_t> taken;
    for (;;) {
      int32_t oh = 0;
      int32_t status = 0;
      MMALOH(library_pool(), words, 0, oh, status);
      if (is_failure(status)) return taken;
      taken.push_back(oh);
    }
  }
  static void give(int32_t oh) {
    int32_t status = 0;
    MMDEOH(library_pool(), oh, status);
  }
  // The pool full but for one hole of `words` words (a multiple of 3).
  void leave_one_hole(int32_t words) {
    for (int32_t size : {65536, 4096, 258, 3}) {
      std::vector<int32_t> taken = take_all(size);
      if (size == 258) {
        ASSERT_FALSE(taken.empty());
      }
      held_[size] = taken;
    }
    give(held_[258].back());
    std::vector<int32_t> small = take_all(words);
    ASSERT_FALSE(small.empty());
    take_all(3);
    give(small.back());
    test::signalled.clear();
  }

  int32_t file_ = -1;
  test::StoreCounts before_;
  std::map<int32_t, std::vector<int32_t>> held_;
};

TEST_F(PoolExhaustionTest, ASetWithoutTemplateIsNotMade) {
  leave_one_hole(3);
  // The set that could not be made is cleared: the block stands on no set.
  test::Cursors at = test::cursors_of(file_);
  std::fill(at.begin() + context_words::kSet, at.end(), -1);
  const int32_t next_row = store_state().next_free_row;
  int32_t status = -1;
  CRTSET(file_, 3, "*", "CHANNEL", 0, status);
  EXPECT_TRUE(is_failure(status));
  ASSERT_FALSE(test::signalled.empty());
  EXPECT_EQ(test::signalled.back().routine, "BLDSET");
  EXPECT_EQ(test::cursors_of(file_), at);
  EXPECT_EQ(store_state().next_free_row, next_row);
  const test::StoreCounts after = test::expect_store_whole();
  EXPECT_EQ(after.sets, before_.sets);
}

TEST_F(PoolExhaustionTest, AFileWithoutOriginTableGoesAgain) {
  leave_one_hole(3);
  int32_t row = -1;
  const int32_t context = start_file(dlis_lu, row);
  int32_t status = -1;
  build_file_header_set(context, dlis_lu, 2, "SECOND", row, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_NE(sdt_row(row)[row_words::kFlags] & row_flags::kFree, 0);
  EXPECT_EQ(cursor(context, cw::kFile), -1);
  EXPECT_EQ(test::expect_store_whole().files, 1);
}

TEST_F(PoolExhaustionTest, AnObjectWhoseAttributeFailsIsNotMade) {
  leave_one_hole(12);  // the OB fits, its first AB does not
  int32_t status = -1;
  const int32_t object = cursor(file_, cw::kObject);
  CRTOBJ(file_, 2, 0, "X", status);
  EXPECT_EQ(status, store_codes::kReportError);
  EXPECT_NE(console.text().find("CANNOT ALLOCATE AB"), std::string::npos);
  EXPECT_EQ(cursor(file_, cw::kObject), object);
  EXPECT_EQ(test::expect_store_whole().objects, before_.objects);
  // The OB went back: the hole takes a record of its size again.
  int32_t oh = 0;
  MMALOH(library_pool(), 12, 0, oh, status);
  EXPECT_FALSE(is_failure(status));
}

TEST_F(PoolExhaustionTest, AnAttributeSomeObjectCannotHoldIsNotAdded) {
  leave_one_hole(12);  // one object's AB fits, the other's does not
  TemplateWords sh;
  ASSERT_TRUE(template_of(set_row(file_), sh));
  const int32_t end = sh.words[0];
  int32_t status = -1;
  CRTATB(file_, "FILE-ID", " ", 2, 1, 0, status);  // a label the file holds already
  EXPECT_EQ(status, store_codes::kReportError);
  EXPECT_EQ(sh.words[0], end);
  EXPECT_EQ(sh.words[12 + entry_words::kLastMark], -1);
  EXPECT_EQ(test::expect_store_whole().attributes, before_.attributes);
  int32_t oh = 0;
  MMALOH(library_pool(), 12, 0, oh, status);
  EXPECT_FALSE(is_failure(status));
}

// A growth the pool refuses changes nothing: the attribute never claims
// more elements, or longer ones, than it has room for.
TEST_F(PoolExhaustionTest, AFailedGrowthKeepsTheCountAndTheCode) {
  int32_t status = -1;
  SFNATB(file_, "A", 2, status);
  ASSERT_EQ(status, 0);
  const int32_t* ab = attribute_record(cursor(file_, cw::kAttribute));
  const int32_t flags = ab_flags(ab);
  leave_one_hole(3);
  SETCT(file_, "A", 3, status);
  EXPECT_EQ(status, store_codes::kReportError);
  EXPECT_NE(console.text().find("CANNOT ALLOCATE VALUE BLOCK"), std::string::npos);
  EXPECT_EQ(ab[ab_words::kCount], 1);
  EXPECT_EQ(ab_block(ab), kValueInside);
  SETRP(file_, "A", 9, status);  // six words: more than the AB's last rounding
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(attribute_record(cursor(file_, cw::kAttribute)), ab);
  EXPECT_EQ(ab_code(ab), 2);
  EXPECT_EQ(ab_element_size(ab), 1);
  EXPECT_EQ(ab_flags(ab), flags);
  test::expect_store_whole();
}

TEST_F(PoolExhaustionTest, AValueWithoutRoomLeavesTheAttributeAsItWas) {
  int32_t status = -1;
  SETRVL(file_, 1.5F, "A", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  const int32_t* ab = attribute_record(cursor(file_, cw::kAttribute));
  const std::vector<int32_t> before(ab, ab + ab_words::kFixedWords + 1);
  const int32_t on_set = new_context(file_);
  leave_one_hole(3);
  SETRVL(file_, 2.5F, "A", 0, 3, "\"", status);
  EXPECT_EQ(status, store_codes::kReportError);
  EXPECT_NE(console.text().find("CANNOT ALLOCATE SPACE FOR ATTRIBUTE VALUE BLOCK"),
            std::string::npos);
  EXPECT_EQ(std::vector<int32_t>(ab, ab + ab_words::kFixedWords + 1), before);
  CRTRVL(on_set, 2.5F, "A", 0, 2, "\"", status);
  EXPECT_EQ(status, store_codes::kReportError);
  EXPECT_NE(console.text().find("CANNOT ALLOCATE SPACE FOR TEMPLATE VALUE BLOCK"),
            std::string::npos);
  EXPECT_EQ(IGTCT(on_set, "A", status), 1);
  EXPECT_EQ(RGTVL(file_, "A", 0, "\"", 1, status), 1.5F);
  EXPECT_EQ(status, 0);
  test::expect_store_whole();
}

}  // namespace
}  // namespace wellio

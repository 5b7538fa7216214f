// What an origin number of one file is in another (IGTTOR), read from the
// destination file's origin table.

#include "wellio/store/origin_translation.h"

#include <gtest/gtest.h>

#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

namespace codes = store_codes;
namespace ow = origin_words;

class OriginTranslationTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    other_lu_ = new_lu(open_modes::kDlisOutput);
    a_ = make_file(dlis_lu, 1, "A");
    for (int32_t origin : {5, 3}) ASSERT_EQ(add_origin(a_, origin), 0);
    c_ = make_file(other_lu_, 1, "C");
    ASSERT_EQ(add_origin(c_, 3), 0);
    b_ = make_file(dlis_lu, 2, "B");
    for (int32_t origin : {3, 40, 5, 41}) ASSERT_EQ(add_origin(b_, origin), 0);
    // What copies of ORIGIN objects leave in B's table: A's 3 came in as
    // 40, A's 5 kept its number, C's 3 came in as 41.
    copied_in(1, 3, dlis_lu, 1);
    copied_in(2, -1, dlis_lu, 1);
    copied_in(3, 3, other_lu_, 1);
    // A file whose first ORIGIN object asked for 200.
    d_ = make_file(dlis_lu, 3, "D");
    EXPECT_EQ(add_origin(d_, 200), codes::kDefiningOriginRenumbered);
    test::signalled.clear();
  }

  // Entry i of B's table as a copy of origin `asked` from the file of `lu`
  // and sequence number `sequence` leaves it.
  void copied_in(int32_t i, int32_t asked, int32_t lu, int32_t sequence) const {
    OriginTable table;
    ASSERT_TRUE(origin_table_of(set_row(b_), table));
    table.at(i, ow::kAskedFor) = asked;
    table.at(i, ow::kSourceLu) = lu;
    table.at(i, ow::kSourceSequence) = sequence;
  }

  int32_t other_lu_ = 0;
  int32_t a_ = -1;
  int32_t b_ = -1;
  int32_t c_ = -1;
  int32_t d_ = -1;
};

TEST_F(OriginTranslationTest, NumbersOfOneFileInAnother) {
  int32_t status = -1;
  const int32_t d_defining = IGTDOR(d_, status);
  // Another block on file A without a set: the file row's sequence number.
  const int32_t a_file_only = new_context(a_);
  context_block(a_file_only)[context_words::kSet] = -1;
  const int32_t b_again = new_context(b_);
  struct Case {
    int32_t source;
    int32_t destination;
    int32_t origin;
    int32_t number;
    int32_t status;
  };
  const Case cases[] = {
      {b_, b_, 3, 3, 0},
      {b_, b_again, 40, 40, 0},
      {a_, a_, 3, 3, 0},
      {d_, d_, 200, d_defining, 0},
      {a_, b_, 3, 40, 0},
      {a_, b_, 5, 5, 0},
      {c_, b_, 3, 41, 0},
      {a_file_only, b_, 3, 40, 0},
      {a_, b_, 7, -1, codes::kNoTranslation},
      {c_, b_, 5, -1, codes::kNoTranslation},
      {d_, b_, 3, -1, codes::kNoTranslation},
      {b_, b_, 99, -1, codes::kNoTranslation},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(IGTTOR(k.source, k.destination, k.origin, status), k.number)
        << k.source << " " << k.destination << " " << k.origin;
    EXPECT_EQ(status, k.status) << k.source << " " << k.destination << " " << k.origin;
  }
  EXPECT_TRUE(test::signalled.empty());
}

TEST_F(OriginTranslationTest, BothBlocksNeedAFile) {
  const int32_t nowhere = new_context();
  int32_t status = -1;
  for (auto [source, destination] : {std::pair{nowhere, b_}, {b_, nowhere}}) {
    test::signalled.clear();
    EXPECT_EQ(IGTTOR(source, destination, 3, status), -1);
    EXPECT_EQ(status, codes::kPlainFailure);
    ASSERT_EQ(test::signals(codes::kFileUnpositioned).size(), 1U);
    EXPECT_EQ(test::signals(codes::kFileUnpositioned)[0].routine, "IGTTOR");
  }
}

}  // namespace
}  // namespace wellio

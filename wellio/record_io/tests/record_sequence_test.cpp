/*
 * Feeds LIS record types to SLUFSM in chosen orders and checks the state, status and signals that
 * come back. The tests need an LU descriptor but no open device, since the checker works from a
 * type and the LU's own words. The state word in the descriptor carries the sequence from one
 * record to the next: its low four bits are the state, the bits above them the class of the last
 * record.
 */
#include "wellio/record_io/record_sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;

class RecordSequenceTest : public test::RecordLayerTest {
 protected:
  void SetUp() override {
    test::RecordLayerTest::SetUp();
    int32_t status = -1;
    GETDLU(lu_, test::kInputMode, status);
    ld_ = lu_row(lu_)->descriptor;
    at(ld_, lu_words::kFlags) |= lu_flags::kLis;
    // Drops whatever the set-up signalled, so that tests can count signals from none.
    test::signalled.clear();
  }

  // Passes a record through the check and takes the state word, as the
  // record reader does.
  int32_t pass(int32_t type, int32_t& status) {
    int32_t state = 0;
    SLUFSM(ld_, type, state, status);
    // SLUFSM starts from the stored word, so without this store every record would be judged from
    // the same state.
    at(ld_, lu_words::kSequenceState) = state;
    return state;
  }

  int32_t lu_ = 0;
  int32_t ld_ = 0;
};

TEST_F(RecordSequenceTest, AWholeReelRunsThroughItsStatesSilently) {
  const std::vector<int32_t> types = {132, 130, 128, 64, 0, 129, 131, 133};
  const std::vector<int32_t> states = {1, 3, 5, 7, 9, 4, 2, 0};
  for (size_t k = 0; k < types.size(); ++k) {
    int32_t status = -1;
    EXPECT_EQ(pass(types[k], status) & 0xF, states[k]) << "type " << types[k];
    EXPECT_EQ(status, 0);
  }
  EXPECT_TRUE(test::signalled.empty());
  // The class bits of the last record stay in the state word.
  EXPECT_EQ(at(ld_, lu_words::kSequenceState), 0x8300);
}

TEST_F(RecordSequenceTest, SequenceErrors) {
  // A duplicate leaves the state as it was. After a missing record the state is mostly the one
  // that record would have given: 132 then 128 ends in 3, the state after 130, not in 5. A 130
  // from state 0 differs and ends in 2.
  struct Case {
    std::vector<int32_t> before;
    int32_t type;
    int32_t code;
    int32_t state_after;
  };
  const std::vector<Case> cases = {
      {{132, 130, 128, 64}, 64, codes::kDuplicateDataFormat, 7},
      {{132, 130, 128}, 0, codes::kMissingDataFormat, 7},
      {{132, 130, 128, 64, 0}, 64, codes::kMissingFileHeader, 5},
      {{132}, 128, codes::kMissingTapeHeader, 3},
      {{132, 130, 128}, 128, codes::kDuplicateHeader, 5},
      {{}, 130, codes::kMissingReelHeader, 2},
      {{132, 130, 128, 129}, 129, codes::kDuplicateTrailer, 4},
  };
  for (const Case& c : cases) {
    at(ld_, lu_words::kSequenceState) = 0;
    int32_t status = -1;
    for (int32_t t : c.before) pass(t, status);
    test::signalled.clear();
    EXPECT_EQ(pass(c.type, status) & 0xF, c.state_after) << "type " << c.type;
    EXPECT_EQ(status, c.code);
    ASSERT_EQ(test::signalled.size(), 1u);
    EXPECT_EQ(test::signalled[0].routine, "SLUFSM");
  }
}

TEST_F(RecordSequenceTest, DuplicatesNameTheirKind) {
  int32_t status = -1;
  for (int32_t t : {132, 130, 128}) pass(t, status);
  pass(128, status);
  const auto found = test::signals_with(codes::kDuplicateHeader);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].args, (std::vector<std::string>{std::to_string(lu_), "0", "0", "FILE"}));
}

TEST_F(RecordSequenceTest, TypesTheLuMayNotHold) {
  // Starts at -1 so that the 0 expected below proves the refused call wrote it.
  int32_t state = -1;
  int32_t status = -1;
  SLUFSM(ld_, 10, state, status);
  EXPECT_EQ(status, codes::kTypeNotPermitted);
  EXPECT_EQ(state, 0);
  SLUFSM(ld_, 200, state, status);
  EXPECT_EQ(status, codes::kIllegalRecordType);
  // Another LU takes type 10 but not a reel header.
  at(ld_, lu_words::kFlags) &= ~lu_flags::kLis;
  SLUFSM(ld_, 10, state, status);
  EXPECT_NE(status, codes::kTypeNotPermitted);
  SLUFSM(ld_, 132, state, status);
  EXPECT_EQ(status, codes::kTypeNotPermitted);
}

TEST_F(RecordSequenceTest, WithoutSequenceCheckingOnlyTheClassBitsChange) {
  at(ld_, lu_words::kFlags) |= lu_flags::kNoSequenceCheck;
  at(ld_, lu_words::kSequenceState) = 0x8305;
  int32_t status = -1;
  // Type 0 has class word 0x490A: its upper bits replace 0x83, while state 5 stays and the A is
  // not taken over.
  EXPECT_EQ(pass(0, status), 0x4905);
  EXPECT_EQ(status, 0);
}

TEST_F(RecordSequenceTest, ClassLookup) {
  int32_t status = -1;
  EXPECT_EQ(LUGLV(0, status), 0x490A);
  EXPECT_EQ(LUGLV(232, status), 0x3D0B);
  EXPECT_EQ(LUGLV(42, status), 0x10507);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LUGLV(140, status), 0);
  EXPECT_EQ(status, codes::kIllegalRecordType);
  ASSERT_EQ(test::signalled.size(), 1u);
  // The lookup is given no LU, and the signal carries -1 in its place.
  EXPECT_EQ(test::signalled[0].args, (std::vector<std::string>{"-1", "140"}));
}

}  // namespace
}  // namespace wellio

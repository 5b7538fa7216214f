// The short steps for DLIS output records of one segment against LR2CRE
// and LR2WRT: records are created, filled and written as the writers do,
// and before every LR2CRE and LR2WRT the pool, the free lists, the signals
// and the visible record's bytes are saved, the short step is taken, the
// state is put back and the general routine run; taken, both must leave
// every pool word, both free lists and every byte the same, the same
// record and status 0; not taken, the short step must have changed
// nothing. Each case changes a word the steps decide by between records.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/single_segment_writes.h"
#include "wellio/record_io/tests/library_state.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace single_segment_writes_test {

using testsupport::Bytes;

// The visible record holding a record's first segment (0 when none).
int32_t first_visible_record(int32_t r) {
  const int32_t x = at(r, lr_words::kFirstExtent);
  return x == 0 ? 0 : at(x, extent_words::kRecord);
}
Bytes visible_bytes(int32_t vr) {
  if (vr == 0) return {};
  const std::span<uint8_t> buffer = record_buffer(vr);
  return Bytes(buffer.begin(), buffer.end());
}
void put_back_visible_bytes(int32_t vr, const Bytes& bytes) {
  if (vr == 0) return;
  std::memcpy(record_buffer(vr).data(), bytes.data(), bytes.size());
}

struct Taken {
  int created = 0;  // creations that took the short step
  int taken = 0;    // writes that took it
  int not_taken = 0;
};

// Writes `r` both ways from the same state and compares them; the state
// LR2WRT leaves is the one writing goes on from.
void compare_write(int32_t ld, int32_t r, Taken& taken) {
  const int32_t vr = first_visible_record(r);
  const Bytes bytes_before = visible_bytes(vr);
  const test::LibraryState before = test::LibraryState::save();
  const bool short_step = write_single_segment_record(ld, r);
  const Bytes bytes_short = visible_bytes(vr);
  const test::LibraryState after_short = test::LibraryState::save();
  before.restore();
  put_back_visible_bytes(vr, bytes_before);
  int32_t status = -1;
  LR2WRT(ld, r, status);
  if (short_step) {
    ++taken.taken;
    EXPECT_EQ(status, 0);
    after_short.expect_same(test::LibraryState::save(), "write");
    EXPECT_EQ(bytes_short, visible_bytes(vr));
  } else {
    ++taken.not_taken;
    after_short.expect_same(before, "write not taken");
    EXPECT_EQ(bytes_short, bytes_before);
  }
}

// A record created both ways from the same state (LR2CRE's state is the
// one writing goes on from).
int32_t compare_creation(int32_t ld, int32_t explicit_flag, int32_t encrypted, Taken& taken) {
  const test::LibraryState before = test::LibraryState::save();
  const int32_t short_record = create_single_segment_record(ld, 0, explicit_flag, encrypted);
  const test::LibraryState after_short = test::LibraryState::save();
  before.restore();
  int32_t r = 0;
  int32_t status = -1;
  LR2CRE(ld, 0, explicit_flag, encrypted, r, status);
  if (short_record != 0) {
    ++taken.created;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r, short_record);
    after_short.expect_same(test::LibraryState::save(), "creation");
  } else {
    after_short.expect_same(before, "creation not taken");
  }
  return r;
}

// A record of `size` counting bytes, created and filled.
int32_t filled_record(int32_t ld, int32_t size, Taken& taken, int32_t encrypted = 0,
                      int32_t explicit_flag = 0) {
  const int32_t r = compare_creation(ld, explicit_flag, encrypted, taken);
  EXPECT_NE(r, 0);
  if (r == 0) return 0;
  const Bytes bytes = test::counting_bytes(static_cast<std::size_t>(size));
  int32_t status = -1;
  LRPPBL(ld, r, size, bytes.data(), 0, status);
  EXPECT_EQ(status, 0);
  return r;
}

// What is changed before a record is created: the step must follow it.
using Change = std::function<void(test::TestLu&, int k)>;

struct WriteCase {
  const char* name;
  int32_t mode;
  int32_t block_size;
  Change change;
  bool short_writes;  // some writes take the short step
};

void no_change(test::TestLu&, int) {}

std::vector<WriteCase> write_cases() {
  const int32_t plain = test::kDlisOutputMode;
  return {
      {"plain", plain, 8192, no_change, true},
      {"small visible records", plain, 256, no_change, true},
      {"checksums", plain | open_modes::kChecksums, 8192, no_change, false},
      {"trailing lengths", plain | open_modes::kTrailingLengths, 8192, no_change, false},
      {"unbuffered", plain, 8192,
       [](test::TestLu& lu, int) { lu.word(lu_words::kFlags) &= ~lu_flags::kBuffered; }, true},
      {"a pointer value registered", plain, 8192,
       [](test::TestLu&, int k) {
         static int32_t cell = 0;
         if (k % 3 == 0) release_pointer_value(register_pointer_value(&cell, sizeof cell));
       },
       true},
  };
}

class SingleSegmentWritesTest : public test::RecordLayerTest {};

TEST_F(SingleSegmentWritesTest, ShortStepLeavesWhatLr2wrtLeaves) {
  // Sizes below and at the shortest segment, sizes that leave each
  // remainder of 4 in the visible record, and records that must be split.
  std::vector<int32_t> sizes;
  for (int32_t size = 0; size <= 20; ++size) sizes.push_back(size);
  for (int k = 0; k < 60; ++k) sizes.push_back(40 + 13 * k);
  sizes.push_back(9000);
  sizes.push_back(300);
  for (const WriteCase& c : write_cases()) {
    SCOPED_TRACE(c.name);
    const auto path = folder.path() / "out.dlis";
    test::TestLu lu(c.mode, path.string(), c.block_size);
    ASSERT_EQ(lu.open_status(), 0);
    Taken taken;
    for (int k = 0; k < static_cast<int>(sizes.size()); ++k) {
      c.change(lu, k);
      const int32_t r =
          filled_record(lu.ld(), sizes[static_cast<std::size_t>(k)], taken, 0, k % 7 == 3 ? 1 : 0);
      if (r == 0) break;
      compare_write(lu.ld(), r, taken);
    }
    EXPECT_EQ(lu.finish(), 0);
    if (c.short_writes) {
      EXPECT_GT(taken.taken, 0);
      EXPECT_GT(taken.created, 0);
    } else {
      EXPECT_EQ(taken.taken, 0);
      EXPECT_EQ(taken.created, 0);
    }
    EXPECT_GT(taken.not_taken, 0);
  }
}

TEST_F(SingleSegmentWritesTest, TwoOpenRecordsAndEncryptedOnesGoTheGeneralWay) {
  const auto path = folder.path() / "out.dlis";
  test::TestLu lu(test::kDlisOutputMode, path.string(), 8192);
  ASSERT_EQ(lu.open_status(), 0);
  Taken taken;
  // The first record numbers its visible record: the general way.
  compare_write(lu.ld(), filled_record(lu.ld(), 30, taken), taken);
  compare_write(lu.ld(), filled_record(lu.ld(), 30, taken), taken);
  EXPECT_EQ(taken.taken, 1);
  // Two records open: the later one, in a visible record of its own, is
  // written out with it; the earlier one, back in the open visible record
  // with one record open, is written the short way.
  const int32_t first = filled_record(lu.ld(), 24, taken);
  const int32_t second = filled_record(lu.ld(), 28, taken);
  compare_write(lu.ld(), second, taken);
  compare_write(lu.ld(), first, taken);
  EXPECT_EQ(taken.taken, 2);
  // An encrypted record is refused by LR2WRT, which queues its visible
  // record: the next record starts a new one.
  compare_write(lu.ld(), filled_record(lu.ld(), 20, taken, 1), taken);
  EXPECT_EQ(taken.taken, 2);
  for (int k = 0; k < 3; ++k) compare_write(lu.ld(), filled_record(lu.ld(), 30, taken), taken);
  EXPECT_EQ(taken.taken, 4);
  EXPECT_EQ(taken.not_taken, 4);
  EXPECT_EQ(lu.finish(), 0);
}

}  // namespace single_segment_writes_test
}  // namespace wellio

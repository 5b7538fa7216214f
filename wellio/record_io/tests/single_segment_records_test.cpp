// The short steps for DLIS records of one segment against LR2REA and LRDECO:
// each unit is read record by record as SLUREA reads it, and before every
// give-back and every read the pool and the free lists are saved, the short
// step is taken, the state is put back and the general routine run; taken,
// both must leave every pool word and both free lists the same; not taken,
// the short step must have changed nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/single_segment_records.h"
#include "wellio/record_io/tests/library_state.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
using testsupport::Bytes;

struct Taken {
  int reads = 0;
  int give_backs = 0;
};

// Reads the unit to its end as SLUREA does, comparing each short step with
// the general routine from the same state (the general routine's state is
// the one reading goes on from).
Taken compare_steps(test::TestLu& lu) {
  const int32_t ld = lu.ld();
  Taken taken;
  for (int k = 0; k < 200; ++k) {
    if (const int32_t previous = at(ld, lu_words::kCurrentRecord); previous != 0) {
      at(ld, lu_words::kCurrentRecord) = 0;
      const test::LibraryState before = test::LibraryState::save();
      const bool short_step = give_back_single_segment_record(ld, previous);
      const test::LibraryState after_short = test::LibraryState::save();
      before.restore();
      int32_t status = -1;
      LRDECO(ld, previous, status);
      EXPECT_EQ(status, 0);
      if (short_step) {
        ++taken.give_backs;
        after_short.expect_same(test::LibraryState::save(), "give-back");
      } else {
        after_short.expect_same(before, "give-back not taken");
      }
    }
    if (at(ld, lu_record_words::kRecordListHead) == 0) {
      const test::LibraryState before = test::LibraryState::save();
      const int32_t short_record = read_single_segment_record(ld);
      const test::LibraryState after_short = test::LibraryState::save();
      before.restore();
      int32_t record = 0;
      int32_t status = -1;
      LR2REA(ld, record, status);
      if (short_record != 0) {
        ++taken.reads;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(record, short_record);
        after_short.expect_same(test::LibraryState::save(), "read");
      } else {
        after_short.expect_same(before, "read not taken");
      }
    }
    int32_t type = 0;
    int32_t status = 0;
    SLUREA(ld, type, status);
    if (status == record_io_codes::kEndOfStorageSet) break;
  }
  return taken;
}

// A segment whose data start with an encryption packet of two bytes.
Bytes packet_segment(const Bytes& data) {
  Bytes body = {0x00, 0x06, 0x00, 0x01, 0xAA, 0xBB};
  body.insert(body.end(), data.begin(), data.end());
  return dlis::segment(dlis::kEncryptionPacket, 0, body);
}

struct UnitCase {
  const char* name;
  Bytes file;
  bool buffered;
  int32_t mode;
  bool short_reads;  // some reads take the short step
};

std::vector<UnitCase> unit_cases() {
  std::vector<UnitCase> cases;
  for (const bool buffered : {true, false}) {
    for (const bool trailers : {false, true}) {
      // One-segment records packed into visible records, records across
      // two and several visible records, and an explicit record among them.
      dlis::DlisFile file(
          {.max_visible_record_length = 512, .checksums = trailers, .trailing_lengths = trailers});
      file.label().eflr(0, test::counting_bytes(40));
      for (int k = 0; k < 12; ++k) file.iflr(0, test::counting_bytes(60 + 7 * k, 3));
      file.iflr(0, test::counting_bytes(1500)).iflr(1, {9, 8, 7}).eflr(3, test::counting_bytes(20));
      for (int k = 0; k < 6; ++k) file.iflr(0, test::counting_bytes(100, 1));
      cases.push_back({"packed", file.bytes(), buffered,
                       trailers ? open_modes::kChecksums : test::kInputMode, true});
    }
    // Segments the short steps leave to the general routines between sound
    // ones: an orphan continuation, an encrypted segment, a packet, a
    // checksum that does not match.
    dlis::DlisFile odd;
    odd.label()
        .iflr(0, test::counting_bytes(30))
        .block(dlis::visible_record({dlis::segment(dlis::kPredecessor, 0, test::counting_bytes(12)),
                                     dlis::segment(0, 0, test::counting_bytes(16)),
                                     dlis::segment(dlis::kEncryption, 0, test::counting_bytes(12)),
                                     packet_segment(test::counting_bytes(20)),
                                     dlis::segment(0, 1, test::counting_bytes(24))}))
        .iflr(0, test::counting_bytes(30))
        .block(
            dlis::visible_record({dlis::segment(0, 0, test::counting_bytes(12), {.checksum = true}),
                                  dlis::segment(0, 0, test::counting_bytes(12),
                                                {.checksum = true, .checksum_value = 0x1234})}))
        .iflr(0, test::counting_bytes(44));
    cases.push_back({"odd segments", odd.bytes(), buffered, open_modes::kChecksums, true});
  }
  return cases;
}

class SingleSegmentRecordsTest : public test::RecordLayerTest {};

TEST_F(SingleSegmentRecordsTest, ShortStepsLeaveWhatTheGeneralRoutinesLeave) {
  for (const UnitCase& c : unit_cases()) {
    SCOPED_TRACE(std::string(c.name) + (c.buffered ? " buffered" : " unbuffered"));
    const auto path = folder.write("in.dlis", c.file);
    test::TestLu lu(c.mode, path.string(), 8192);
    ASSERT_EQ(lu.open_status(), 0);
    lu.skip_label();
    if (!c.buffered) lu.word(lu_words::kFlags) &= ~lu_flags::kBuffered;
    const Taken taken = compare_steps(lu);
    if (c.short_reads) {
      EXPECT_GT(taken.reads, 0);
      EXPECT_GT(taken.give_backs, 0);
    }
  }
}

}  // namespace
}  // namespace wellio

// Releasing and flushing an LU, with doubles of the store and frame layer.

#include "wellio/record_io/lu_release.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"
#include "wellio/record_io/tests/test_units.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// What the doubles were called with, in order.
std::vector<std::string> calls;
// What the store double answers when asked for the LU.
int32_t store_answer = 0;
// The file the frame-layer double looks at when it is called.
std::filesystem::path watched;
// Starts at a value no empty file has, so a later 0 proves that FMFLUS was called and measured the
// file.
uintmax_t size_seen = 1234;

// Context 7 is handed out here and must turn up again in the SFNLU, SCLRLU and DEAACX entries,
// which shows that the release passes one and the same context through.
void double_allacx(const int32_t& parent, int32_t& context, int32_t& status) {
  calls.push_back("ALLACX " + std::to_string(parent));
  context = 7;
  status = 0;
}
void double_deaacx(const int32_t& context, int32_t& status) {
  calls.push_back("DEAACX " + std::to_string(context));
  status = 0;
}
// The answer comes from store_answer, so a test picks the path of the release by setting it before
// RETDLU: 0 for an LU the store holds, another status for one it does not.
void double_sfnlu(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status) {
  calls.push_back("SFNLU " + std::to_string(context) + " " + std::to_string(lu) + " " +
                  std::to_string(mode));
  status = store_answer;
}
void double_sclrlu(const int32_t& context, const int32_t& purge, int32_t& status) {
  calls.push_back("SCLRLU " + std::to_string(context) + " " + std::to_string(purge));
  status = 0;
}
void double_clear(const int32_t& lu) { calls.push_back("clear " + std::to_string(lu)); }
void double_fmflus(const int32_t& ld, int32_t& status) {
  calls.push_back("FMFLUS " + std::to_string(ld));
  // Taken at the moment of the call, not after the flush. The watched file must already exist,
  // because file_size throws when it does not.
  size_seen = std::filesystem::file_size(watched);
  status = 0;
}

class LuReleaseTest : public test::RecordLayerTest {
 protected:
  // The doubles go in after the base set-up. Service entries not named in the braces keep their
  // default values, so a test that reaches further into the store or frame layer needs its own
  // double here.
  void SetUp() override {
    test::RecordLayerTest::SetUp();
    install_store_services({.ALLACX = double_allacx,
                            .DEAACX = double_deaacx,
                            .SFNLU = double_sfnlu,
                            .SCLRLU = double_sclrlu,
                            .clear_lu_in_static_data = double_clear});
    install_frame_services({.FMFLUS = double_fmflus});
  }
};

// The whole conversation is checked in order: a context is taken with parent -1, the LU is looked
// up with mode 0, cleared with purge 1, dropped from the static data, and the context is given
// back last.
TEST_F(LuReleaseTest, ReleaseOfAnLuTheStoreHolds) {
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, test::kInputMode, status);
  // Must be read before RETDLU, which sets this field of the row to 0.
  const int32_t descriptor = lu_row(lu)->descriptor;
  RETDLU(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ALLACX -1", "SFNLU 7 " + std::to_string(lu) + " 0",
                                             "SCLRLU 7 1", "clear " + std::to_string(lu),
                                             "DEAACX 7"}));
  EXPECT_EQ(lu_row(lu)->descriptor, 0);
  // LU 0 asks for any free number. The new row gets the descriptor noted above, so the release
  // made the block available again and did not lose it.
  int32_t again = 0;
  GETDLU(again, test::kInputMode, status);
  EXPECT_EQ(lu_row(again)->descriptor, descriptor);
}

TEST_F(LuReleaseTest, ReleaseOfAnLuTheStoreDoesNotHoldClearsItsBit) {
  // With this status from SFNLU there is nothing to purge: SCLRLU drops out of the sequence, but
  // the clear and the DEAACX still have to follow, or the context would stay allocated.
  store_answer = 264451;
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, test::kInputMode, status);
  RETDLU(lu, status);
  EXPECT_EQ(calls, (std::vector<std::string>{"ALLACX -1", "SFNLU 7 " + std::to_string(lu) + " 0",
                                             "clear " + std::to_string(lu), "DEAACX 7"}));
}

TEST_F(LuReleaseTest, WithoutUpperLayersReleaseWorksAlone) {
  // With the services removed, RETDLU must still empty the row and answer 0.
  remove_upper_layer_services();
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, test::kInputMode, status);
  RETDLU(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lu_row(lu)->descriptor, 0);
  // 40 lies beyond the LU table, so the answer is a bad number and not an LU that is not open. The
  // signal carries the name of the routine the caller used.
  RETDLU(40, status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  EXPECT_EQ(test::signals_with(record_io_codes::kBadLuNumber)[0].routine, "RETDLU");
}

// Two sizes of the same file prove the order: 0 bytes while FMFLUS runs, the full record once
// LUFLUS is back. A frame layer that still has data to add can therefore do so before the write.
TEST_F(LuReleaseTest, FlushCallsTheFrameLayerFirstThenWrites) {
  watched = folder.path() / "out.dlis";
  test::TestLu lu(test::kDlisOutputMode, watched.string(), 8192);
  EXPECT_EQ(test::write_dlis_record(lu, 0, test::counting_bytes(40)), 0);
  // The 40 bytes are far below the 8192 given for the LU, so the record is still held in memory
  // and the file exists but is empty.
  EXPECT_EQ(std::filesystem::file_size(watched), 0u);
  int32_t status = -1;
  LUFLUS(lu.lu(), status);
  EXPECT_EQ(status, 0);
  // The frame layer is given the LU's descriptor, not the LU number passed to LUFLUS.
  EXPECT_EQ(calls, (std::vector<std::string>{"FMFLUS " + std::to_string(lu.ld())}));
  EXPECT_EQ(size_seen, 0u);
  dlis::DlisFile expected;
  expected.iflr(0, test::counting_bytes(40));
  EXPECT_EQ(testsupport::read_file(watched), expected.bytes());
}

// Here the record is built by hand and never finished by the test, so the flush itself has to
// complete it, write it and set the current-record word back to 0.
TEST_F(LuReleaseTest, FlushOfAnOutputLuWritesItsCurrentRecord) {
  watched = folder.path() / "out.dlis";
  test::TestLu lu(test::kDlisOutputMode, watched.string(), 8192);
  int32_t r = 0;
  int32_t status = -1;
  LR2CRE(lu.ld(), 0, 0, 0, r, status);
  LRPCBL(lu.ld(), r, 3, "XYZ", status);
  // LUFLUS finds the unfinished record through this word; creating it with LR2CRE is not enough in
  // this set-up.
  lu.word(lu_words::kCurrentRecord) = r;
  LUFLUS(lu.lu(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lu.word(lu_words::kCurrentRecord), 0);
  dlis::DlisFile expected;
  expected.iflr(0, testsupport::text_bytes("XYZ"));
  EXPECT_EQ(testsupport::read_file(watched), expected.bytes());
}

// A 200-byte record cannot fit in one visible record of at most 128 bytes, so its end is still
// unread when the queries run. They then answer with statuses for a lower bound and not for an
// exact size.
TEST_F(LuReleaseTest, QueriesOnTheCurrentRecord) {
  dlis::DlisFile file({.max_visible_record_length = 128});
  file.label().eflr(5, test::counting_bytes(200)).iflr(0, {1});
  test::TestLu lu(test::kInputMode, folder.write("in.dlis", file.bytes()).string(), 128);
  lu.skip_label();
  int32_t type = -1;
  int32_t explicit_flag = -1;
  int32_t status = -1;
  // Nothing has been read yet, so there is no current record to give a type for.
  LUGLRT(lu.lu(), type, explicit_flag, status);
  EXPECT_EQ(status, codes::kRecordNotOpen);
  EXPECT_EQ(test::signals_with(codes::kRecordNotOpen)[0].routine, "LUGLRT");

  // Unbuffered, the record is not complete before its end is read.
  lu.word(lu_words::kFlags) &= ~lu_flags::kBuffered;
  int32_t r = 0;
  LR2REA(lu.ld(), r, status);
  test::make_current(lu.ld(), r);
  LUGLRT(lu.lu(), type, explicit_flag, status);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(explicit_flag, 1);
  int32_t value = -1;
  LUGREM(lu.lu(), value, status);
  EXPECT_EQ(status, codes::kRemainingMoreThan);
  LUGSLR(lu.lu(), value, status);
  EXPECT_EQ(status, codes::kSizeGreater);
  EXPECT_EQ(test::signals_with(codes::kSizeGreater)[0].routine, "LUGSLR");
  int32_t out = 0;
  // Position 150 lies past anything the first visible record can hold, so the move has to read on
  // into the next one. The position reached comes back in out.
  LUCPOS(lu.lu(), 150, out, status);
  EXPECT_EQ(out, 150);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace wellio

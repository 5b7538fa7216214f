// The end of a storage unit on tape images: the layers signal 66019 and go
// on on the next unit when a handler mounts it.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// What the handler saw and does.
struct Exchange {
  int32_t* dcb = nullptr;
  int32_t ld = 0;
  std::string next_unit;  // the device the handler opens; empty: none
  // The handler's return value. The tests leave it at 0 when a next unit is mounted and set 3 to
  // end the storage set.
  int32_t answer = 0;
  int calls = 0;
  // What the last call was given: two single values, then the six open parameters.
  std::vector<int32_t> args;
  // The LU's flags during the call. They are copied because the end-of-unit bits are cleared again
  // once writing has gone on.
  int32_t flags_seen = 0;
};
// Shared between the tests and the handler, which is a plain function and has no other way to
// reach the test's LU.
Exchange exchange;

// Records its arguments and the LU's flags first, then swaps the unit if a device name is set, and
// returns the prepared answer.
int32_t mount_next_unit(const PackedArgs& args, int32_t&, std::string_view, std::string_view,
                        const ArgWords&) {
  ++exchange.calls;
  exchange.args.clear();
  exchange.args.push_back(*static_cast<const int32_t*>(args[0].address));
  exchange.args.push_back(*static_cast<const int32_t*>(args[1].address));
  const auto* parameters = static_cast<const int32_t*>(args[2].address);
  // Six is also the number of values that watch puts into the LU row.
  for (int k = 0; k < 6; ++k) exchange.args.push_back(parameters[k]);
  exchange.flags_seen = at(exchange.ld, lu_words::kFlags);
  if (!exchange.next_unit.empty()) {
    int32_t status = 0;
    // The old unit is closed before the new one is opened under the same dcb, so the LU itself
    // stays open throughout.
    DCCLOS(exchange.dcb, status);
    DCOPEN(exchange.next_unit, "", exchange.dcb, status);
    // The name serves one exchange: a further call mounts nothing and just returns the answer.
    exchange.next_unit.clear();
  }
  return exchange.answer;
}

// A test limits a tape with blank_tape or writes it beforehand, opens an LU on it and calls watch
// to tie the handler to that LU. The writing tests close the LU by leaving its scope before
// blocks_on opens the same images.
class EndOfUnitTest : public test::RecordLayerTest {
 protected:
  std::string image(const char* name) const { return (folder.path() / name).string(); }

  // A blank tape image of the capacity.
  void blank_tape(const std::string& path, uint64_t capacity) {
    platform::SimTape tape(path, {.capacity = capacity});
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    tape.close();
  }

  // Needs an LU that is already open, since it takes the dcb, ld and table row from it, and has to
  // run before the unit can fill up or end.
  void watch(test::TestLu& lu) {
    exchange.dcb = lu.dcb();
    exchange.ld = lu.ld();
    LuRow* row = lu_row(lu.lu());
    // Distinct marker values, so that a test can tell that the handler is given the LU's own open
    // parameters in their order.
    const std::array<int32_t, 6> parameters = {11, 128, 1600, 4, 5, 66};
    std::copy(parameters.begin(), parameters.end(), row->openParameters);
    int32_t status = -1;
    ADDHDW(codes::kStorageUnitEnded, mount_next_unit, 0, status);
  }

  // The data blocks on a tape image, read straight from the image (a full
  // tape has no room for its closing marks).
  std::vector<testsupport::Block> blocks_on(const std::string& path) {
    platform::SimTape tape(path);
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    std::vector<testsupport::Block> blocks;
    // Far larger than the blocks of at most 128 bytes that these tests write.
    std::vector<uint8_t> buffer(65536);
    for (;;) {
      const platform::TapeResult result = tape.read_block(buffer);
      // File marks are passed over and do not end the loop; the first other result that is not ok
      // does.
      if (result.code == platform::TapeCode::file_mark) continue;
      if (!result.ok()) break;
      blocks.push_back(testsupport::data_block(
          Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(result.count))));
    }
    return blocks;
  }
};

TEST_F(EndOfUnitTest, WritingGoesOnOnTheNextTape) {
  // A body of 120 bytes with two headers of 4 fills a block of 128. Two blocks take 256 of the 300
  // bytes, and a third would need 384.
  blank_tape(image("one.tap"), 300);
  const std::vector<Bytes> bodies = {test::counting_bytes(120, 1), test::counting_bytes(120, 2),
                                     test::counting_bytes(120, 3), test::counting_bytes(120, 4)};
  {
    test::TestLu lu(test::kDlisOutputMode, "sim:" + image("one.tap"), 128);
    ASSERT_EQ(lu.open_status(), 0);
    watch(lu);
    exchange.next_unit = "sim:" + image("two.tap");
    for (const Bytes& body : bodies) EXPECT_EQ(test::write_dlis_record(lu, 0, body), 0);
    EXPECT_EQ(lu.finish(), 0);
    // Both bits have to be gone after the exchange, or the LU would still count as being at the
    // end of a unit.
    EXPECT_EQ(lu.word(lu_words::kFlags) & (lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled),
              0);
  }
  EXPECT_EQ(exchange.calls, 1);
  EXPECT_EQ(exchange.args,
            (std::vector<int32_t>{1, test::kDlisOutputMode, 11, 128, 1600, 4, 5, 66}));
  // While the handler runs both bits are set, the handled bit included, although the handler has
  // not yet returned.
  EXPECT_EQ(exchange.flags_seen & (lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled),
            lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled);
  const auto first = blocks_on(image("one.tap"));
  const auto second = blocks_on(image("two.tap"));
  ASSERT_GE(first.size(), 2u);
  ASSERT_GE(second.size(), 2u);
  // The layouts have no label, because the test writes none on either tape. The third record,
  // which met the end of the first tape, must appear whole on the second and not on both.
  dlis::DlisFile one({.max_visible_record_length = 128});
  one.iflr(0, bodies[0]).iflr(0, bodies[1]);
  dlis::DlisFile two({.max_visible_record_length = 128});
  two.iflr(0, bodies[2]).iflr(0, bodies[3]);
  EXPECT_EQ(test::shown(first), test::shown(one.blocks()));
  EXPECT_EQ(test::shown(second), test::shown(two.blocks()));
}

TEST_F(EndOfUnitTest, AnyOtherAnswerEndsTheStorageSet) {
  blank_tape(image("one.tap"), 300);
  test::TestLu lu(test::kDlisOutputMode, "sim:" + image("one.tap"), 128);
  watch(lu);
  exchange.answer = 3;
  EXPECT_EQ(test::write_dlis_record(lu, 0, test::counting_bytes(120)), 0);
  EXPECT_EQ(test::write_dlis_record(lu, 0, test::counting_bytes(120)), 0);
  // The first two records still fit. The third meets the end of the tape, and the handler's 3
  // comes back to the writer as the end of the storage set.
  EXPECT_EQ(test::write_dlis_record(lu, 0, test::counting_bytes(120)),
            record_io_codes::kEndOfStorageSet);
  EXPECT_EQ(exchange.calls, 1);
}

TEST_F(EndOfUnitTest, LisWritingGoesOnOnTheNextTape) {
  // Each block has 6 bytes of headers and 36 of data, 42 in all, as the mode leaves out file and
  // record numbers. Two blocks take 84 of the 110 bytes, and a third would need 126.
  blank_tape(image("one.tap"), 110);
  constexpr int32_t kMode =
      test::kLisOutputMode | open_modes::kNoLisFileNumbers | open_modes::kNoLisRecordNumbers;
  {
    test::TestLu lu(kMode, "sim:" + image("one.tap"), 128);
    watch(lu);
    exchange.next_unit = "sim:" + image("two.tap");
    for (uint8_t k = 1; k <= 3; ++k)
      EXPECT_EQ(test::write_lis_record(lu, 0, test::counting_bytes(36, k)), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  EXPECT_EQ(exchange.calls, 1);
  EXPECT_EQ(blocks_on(image("one.tap")).size(), 2u);
  const auto second = blocks_on(image("two.tap"));
  ASSERT_EQ(second.size(), 1u);
  // The body starts at offset 6, behind the headers. Its first byte depends on k, which shows that
  // the third record is the one that moved.
  EXPECT_EQ(second[0].data[6], test::counting_bytes(36, 3)[0]);
}

// Each tape gets two records, with start values 1 and 2 on the first and 3 and 4 on the second, so
// the order of reading can be checked across the change.
TEST_F(EndOfUnitTest, ReadingGoesOnOnTheNextTape) {
  for (const auto& [name, first] :
       {std::pair{"one.tap", uint8_t{1}}, std::pair{"two.tap", uint8_t{3}}}) {
    const std::string path = image(name);
    test::TestLu out(test::kDlisOutputMode, "sim:" + path, 128);
    EXPECT_EQ(test::write_dlis_record(out, 0, test::counting_bytes(120, first)), 0);
    EXPECT_EQ(test::write_dlis_record(out, 0, test::counting_bytes(120, first + 1)), 0);
    EXPECT_EQ(out.finish(), 0);
  }
  test::TestLu lu(test::kInputMode, "sim:" + image("one.tap"), 128);
  watch(lu);
  exchange.next_unit = "sim:" + image("two.tap");
  std::vector<Bytes> read;
  for (const test::ReadRecord& r : test::read_all_records(lu)) {
    // Leaves out entries with another status, such as the one for the end of the set.
    if (r.status == 0) read.push_back(r.bytes);
  }
  EXPECT_EQ(exchange.calls, 2);  // the second tape ends the set: no further unit
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[2], test::counting_bytes(120, 3));
  EXPECT_EQ(read[3], test::counting_bytes(120, 4));
}

TEST_F(EndOfUnitTest, ATapeWithoutClosingMarksEndsWhereItsDataEnd) {
  // The records of a tape whose writing met the end of the medium, with no
  // room left for the closing marks.
  const std::vector<Bytes> bodies = {test::counting_bytes(120, 1), test::counting_bytes(120, 2)};
  dlis::DlisFile file({.max_visible_record_length = 128});
  for (const Bytes& body : bodies) file.iflr(0, body);
  {
    platform::SimTape tape(image("full.tap"));
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    // Written straight to the image, without an LU whose finish could add closing marks.
    for (const testsupport::Block& b : file.blocks()) ASSERT_TRUE(tape.write_block(b.data).ok());
  }
  test::TestLu lu(test::kInputMode, "sim:" + image("full.tap"), 128);
  watch(lu);
  exchange.answer = 3;
  const std::vector<test::ReadRecord> records = test::read_all_records(lu);
  // The end of the data is the end of the unit, as at the end of a disk file:
  // the handler is asked for the next unit and ends the set.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].bytes, bodies[0]);
  EXPECT_EQ(records[1].bytes, bodies[1]);
  EXPECT_EQ(records[2].status, record_io_codes::kEndOfStorageSet);
  // The handler's 3 is final: the reader does not ask a second time.
  EXPECT_EQ(exchange.calls, 1);
}

}  // namespace
}  // namespace wellio

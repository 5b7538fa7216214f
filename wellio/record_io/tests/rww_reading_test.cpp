/*
 * Reads records from a data file while its writer is still adding to it. open_reader ties an
 * RwwInfo to an input LU and opens the file; a read that meets the end while the marker says
 * writing then pauses and tries the record again, until data arrive, the writer finishes or fails,
 * or the wait limit passes. The writer is played by a forked process or by a clock that runs the
 * next write during a pause. The marker has to be set before the reader meets the end, since a
 * data file without one counts as complete.
 */
#include "wellio/record_io/rww_reading.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/files/file.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/record_io/disk_read_buffer.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace {

using testsupport::Block;
using testsupport::Bytes;
using testsupport::data_block;
using test::append;
namespace io_codes = record_io_codes;
namespace texts = record_io_texts;
namespace fs = std::filesystem;

// Bytes count up from seed * 31 and wrap at 256, so seed 2 begins 62, 63, 64. Different seeds make
// swapped or repeated blocks visible in a comparison.
Bytes pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(seed * 31 + k);
  return bytes;
}

// A fixed clock that runs an action the first time the reader pauses: the
// writer's next step, arriving while the reader waits.
class StepClock final : public platform::Clock {
 public:
  platform::WallTime now() const override { return inner_.now(); }
  std::chrono::milliseconds monotonic() const override { return inner_.monotonic(); }
  void sleep(std::chrono::milliseconds duration) override {
    inner_.sleep(duration);
    ++pauses;
    // The exchange empties step before the action runs, so the action may set step again for the
    // next pause, as next_piece does, without being overwritten afterwards.
    if (step) std::exchange(step, nullptr)();
  }

  std::function<void()> step;
  int pauses = 0;

 private:
  platform::FixedClock inner_;
};

class RwwReadingTest : public ::testing::Test {
 protected:
  void SetUp() override { test::start_record_io(); }
  // Tests that never make an info pass null here.
  void TearDown() override { odl_ClearReadRWW(info); }

  fs::path data() const { return folder.path() / "growing.dat"; }

  // An input LU reading the data file through odl_RwwRead.
  void open_reader() {
    // A failed ASSERT in this helper ends only the helper; the test that called it goes on.
    int32_t status = -1;
    GETDLU(lu, 0, status);
    info = odl_GetRwwInfo(data().c_str(), rww::kReader);
    ASSERT_NE(info, nullptr);
    odl_SetReadRWW(lu, info, &status);
    ASSERT_EQ(status, 0);
    DCOPEN(data().string(), "", dcb(), status);
    ASSERT_EQ(status, 0);
  }

  // Looked up anew on each call, because lu changes when a test opens a second reader.
  int32_t* dcb() { return device_control_of(lu_row(lu)->descriptor); }

  // The writer's side of the marker.
  void writer_state(int32_t state) {
    // The descriptor lives only for this call, but the marker it writes names the test process.
    // That process is alive, so a reader does not take the marker for a stale one.
    rww::SmfMarker* writer = rww::smf_NewMarker(data().c_str(), rww::kWriter);
    ASSERT_TRUE(rww::smf_SetWriterState(writer, state));
    rww::smf_FreeMarker(writer);
  }

  testsupport::TempFolder folder;
  test::ConsoleCapture console;
  int32_t lu = 0;
  RwwInfo* info = nullptr;
};

TEST_F(RwwReadingTest, ReaderFollowsAWriterInAnotherProcess) {
  std::vector<Block> blocks;
  for (uint8_t k = 0; k < 8; ++k) blocks.push_back(data_block(pattern(40 + 97 * k, k)));
  const Bytes image = testsupport::tif(blocks);
  // The first piece is exactly one record: a header of 12 bytes and 40 of data, 52 in all. The
  // reader gets one good record before it meets the growing end.
  const size_t first = 12 + blocks[0].data.size();
  testsupport::write_file(data(), Bytes(image.begin(), image.begin() + first));
  writer_state(rww::kWriting);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer: the rest in pieces that cut headers and records apart.
    platform::File file;
    // Exit codes 1, 2 and 3 tell the parent which step failed, since a failed check in the child
    // would not show in its test.
    if (!file.open(data().string(), platform::OpenMode::append).ok()) _exit(1);
    for (size_t at = first; at < image.size(); at += 53) {
      usleep(3000);
      size_t piece = std::min<size_t>(53, image.size() - at);
      if (!file.write(image.data() + at, piece).ok()) _exit(2);
    }
    // Done is reported only after the last piece is in the file; earlier, the reader could take a
    // cut file for the finished one.
    rww::SmfMarker* writer = rww::smf_NewMarker(data().c_str(), rww::kWriter);
    _exit(rww::smf_SetWriterState(writer, rww::kDone) ? 0 : 3);
  }

  // No clock is replaced here, so the pauses are real ones and run alongside the child's.
  open_reader();
  test::ReadAll all = test::read_all(dcb());
  int child_status = 0;
  ASSERT_EQ(waitpid(child, &child_status, 0), child);
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);
  EXPECT_TRUE(all.reached_end);
  EXPECT_TRUE(all.other_statuses.empty());
  EXPECT_EQ(test::shown(all.blocks), test::shown(test::up_to_second_mark(blocks)));
  // The failed attempts at the growing end were silent.
  EXPECT_EQ(console.text(), "");
}

TEST_F(RwwReadingTest, ReaderFollowsAFileGrowingPastItsReadAhead) {
  // The first piece fills the reader's read-ahead buffer and ends inside a
  // record; each pause of the reader brings the next piece, which ends
  // anywhere, until the writer is done.
  std::vector<Block> blocks;
  // Lengths run from 200 to 999 and wrap: k = 21 gives 200 + 777 = 977, k = 22 gives 200 + 14 =
  // 214. Record ends therefore fall at irregular places in the buffer.
  for (uint32_t k = 0; k < 1400; ++k) {
    blocks.push_back(data_block(pattern(200 + (k * 37) % 800, static_cast<uint8_t>(k))));
  }
  const Bytes image = testsupport::tif(blocks);
  ASSERT_GT(image.size(), 3 * DiskReadBuffer::kCapacity);
  size_t written = DiskReadBuffer::kCapacity + 37;
  testsupport::write_file(data(), Bytes(image.begin(), image.begin() + written));
  writer_state(rww::kWriting);
  StepClock clock;
  platform::ScopedClockOverride use(clock);
  // A std::function with a name, because the action puts itself back into the clock for the next
  // pause. It holds references to the locals here, which outlive the reading.
  std::function<void()> next_piece = [&] {
    const size_t piece = std::min(DiskReadBuffer::kCapacity / 3 + 11, image.size() - written);
    append(data(), Bytes(image.begin() + written, image.begin() + written + piece));
    written += piece;
    // The marker changes to done only in the pause that brought the last bytes, so the reader
    // never sees done with data still to come.
    if (written < image.size()) {
      clock.step = next_piece;
    } else {
      writer_state(rww::kDone);
    }
  };
  clock.step = next_piece;

  open_reader();
  test::ReadAll all = test::read_all(dcb());
  EXPECT_EQ(written, image.size());
  // More than two capacities are left after the first piece and each pause brings about a third of
  // one, so three pauses cannot be enough.
  EXPECT_GT(clock.pauses, 3);
  EXPECT_TRUE(all.reached_end);
  EXPECT_TRUE(all.other_statuses.empty());
  EXPECT_EQ(test::shown(all.blocks), test::shown(test::up_to_second_mark(blocks)));
  // The places are those of the whole file read at once.
  const FileControlBlock& fcb = *file_control_block_of(dcb());
  EXPECT_EQ(fcb.position, static_cast<int64_t>(image.size()));
  // The last thing read is a closing mark, a header of 12 bytes without data, so it began 12 bytes
  // before the end.
  EXPECT_EQ(fcb.previousPosition, static_cast<int64_t>(image.size()) - 12);
  EXPECT_EQ(console.text(), "");
}

TEST_F(RwwReadingTest, RetryStartsTheRecordAgainWithItsPositionsAndCount) {
  struct Case {
    const char* what;
    Bytes image;
    size_t written_first;
  };
  namespace dlis = testsupport::dlis;
  dlis::DlisFile dlis_unit({.max_visible_record_length = 256});
  dlis_unit.label().eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  const Block a = data_block(pattern(50, 1));
  const Block b = data_block(pattern(300, 2));
  // Block a takes 12 + 50 = 62 bytes. Adding 12 + 100 cuts block b inside its data, and adding 5
  // cuts it inside its header, so the retry is tried from both places.
  const std::vector<Case> cases = {
      // The label is cut: read again, it must still be taken as the label.
      {"DLIS label", dlis_unit.bytes(), 40},
      {"TIF record", testsupport::tif({a, b}), 62 + 12 + 100},
      {"TIF header", testsupport::tif({a, b}), 62 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(data());
    testsupport::write_file(data(), Bytes(c.image.begin(), c.image.begin() + c.written_first));
    writer_state(rww::kWriting);

    // What a reader of the finished file sees.
    const fs::path whole = folder.write("whole.dat", c.image);
    test::DeviceBlock reference;
    ASSERT_EQ(reference.open(whole), 0);
    test::RecordBuffer buffer(1024);
    test::ReadResult expected_first = test::read_record(reference.dcb(), buffer);
    test::ReadResult expected_second = test::read_record(reference.dcb(), buffer);

    StepClock clock;
    platform::ScopedClockOverride use(clock);
    // The first pause brings all the rest, so one pause must do. The marker stays at writing, and
    // only the two records that are there get read.
    clock.step = [&] { append(data(), Bytes(c.image.begin() + c.written_first, c.image.end())); };
    lu = 0;
    // Releases the info of the round before; in the first round it is still null.
    odl_ClearReadRWW(info);
    open_reader();
    test::ReadResult first = test::read_record(dcb(), buffer);
    test::ReadResult second = test::read_record(dcb(), buffer);
    FileControlBlock& fcb = *file_control_block_of(dcb());
    EXPECT_EQ(clock.pauses, 1);
    EXPECT_EQ(first.status, expected_first.status);
    EXPECT_EQ(first.bytes, expected_first.bytes);
    EXPECT_EQ(second.status, expected_second.status);
    EXPECT_EQ(second.bytes, expected_second.bytes);
    EXPECT_EQ(second.address, expected_second.address);
    // The attempt that failed must not count as a record, and the positions must be those of a
    // read that never stopped.
    EXPECT_EQ(fcb.recordCount, reference.fcb().recordCount);
    EXPECT_EQ(fcb.position, reference.fcb().position);
    EXPECT_EQ(fcb.previousPosition, reference.fcb().previousPosition);
    int32_t status = -1;
    // The file is closed and the LU given back before the next round removes the file and opens
    // another under the same name.
    DCCLOS(dcb(), status);
    LUDELU(lu, status);
  }
  EXPECT_EQ(console.text(), "");
}

TEST_F(RwwReadingTest, FailedWriterEndsTheWaitAtOnce) {
  // Without closing marks the file stops right behind its one record, so the second read meets the
  // bare end and has to decide whether to wait.
  testsupport::write_file(data(),
                          testsupport::tif({data_block(pattern(20, 1))}, {.closing_marks = 0}));
  writer_state(rww::kFailed);
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  open_reader();
  EXPECT_EQ(odl_RwwFileIsActive(info->marker), 0);
  test::RecordBuffer buffer(1024);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 0);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 3);
  // The clock has not moved, so the reader gave up without a single pause.
  EXPECT_EQ(clock.monotonic().count(), 0);
  EXPECT_NE(console.text().find(texts::kWriterFailed), std::string::npos);
}

TEST_F(RwwReadingTest, SilentWriterIsGivenUpOnAfterTheLimit) {
  testsupport::write_file(data(),
                          testsupport::tif({data_block(pattern(20, 1))}, {.closing_marks = 0}));
  writer_state(rww::kWriting);
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  open_reader();
  test::RecordBuffer buffer(1024);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 0);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 3);
  EXPECT_GE(clock.monotonic(), kRwwWaitLimit);
  // The upper bound keeps the reader from overshooting the limit by a whole second. The fixed
  // clock makes the 300 seconds pass at once.
  EXPECT_LT(clock.monotonic(), kRwwWaitLimit + std::chrono::seconds(1));
  EXPECT_NE(console.text().find("NO NEW DATA FROM THE WRITER FOR 300 SECONDS"), std::string::npos);
}

TEST_F(RwwReadingTest, WriterFinishingDuringTheWaitEndsItWithTheReadsOwnAnswer) {
  testsupport::write_file(data(),
                          testsupport::tif({data_block(pattern(20, 1))}, {.closing_marks = 0}));
  writer_state(rww::kWriting);
  StepClock clock;
  platform::ScopedClockOverride use(clock);
  clock.step = [&] { writer_state(rww::kDone); };
  open_reader();
  test::RecordBuffer buffer(1024);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 0);
  // Once the writer is done, the end is a true end: the caller gets the status of the plain read,
  // not the 3 that a failed or silent writer gives.
  EXPECT_EQ(test::read_record(dcb(), buffer).status, io_codes::kEndOfTape);
  EXPECT_EQ(clock.pauses, 1);
}

TEST_F(RwwReadingTest, NoWaitModeKeepsMessagesSilentWhileTheWriterIsBusy) {
  testsupport::write_file(data(),
                          testsupport::tif({data_block(pattern(20, 1))}, {.closing_marks = 0}));
  writer_state(rww::kWriting);
  open_reader();
  // With noWait set, a read at the growing end returns at once and leaves trying again to the
  // caller.
  info->noWait = 1;
  auto levels = [] {
    std::vector<int32_t> found;
    for (int32_t code :
         {io_codes::kSystemError, io_codes::kErrorReadingRecord, io_codes::kSuccessorError}) {
      // The start value 0 is neither of the levels expected below, so a call that sets nothing
      // would be noticed.
      int32_t level = 0;
      int32_t status = 0;
      GETLVL(code, level, status);
      found.push_back(level);
    }
    return found;
  };
  test::RecordBuffer buffer(1024);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 0);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, io_codes::kEndOfTape);
  EXPECT_EQ(levels(), (std::vector<int32_t>{-1, -1, -1}));
  // The flag records that the three levels stand at -1. The first read after the writer is done
  // puts them back to 3 and clears it.
  EXPECT_EQ(info->levelsLowered, 1);
  writer_state(rww::kDone);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, io_codes::kEndOfTape);
  EXPECT_EQ(levels(), (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ(info->levelsLowered, 0);
}

TEST_F(RwwReadingTest, WithoutAMarkerItReadsAsTheStandardRead) {
  testsupport::write_file(data(),
                          testsupport::tif({data_block(pattern(20, 1))}, {.closing_marks = 0}));
  int32_t status = -1;
  GETDLU(lu, 0, status);
  info = odl_GetRwwInfo("", rww::kReader);
  ASSERT_NE(info, nullptr);
  // An info without a marker has no writer to wait for, so the second read below reports the end
  // straight away.
  EXPECT_EQ(info->marker, nullptr);
  odl_SetReadRWW(lu, info, &status);
  DCOPEN(data().string(), "", dcb(), status);
  ASSERT_EQ(status, 0);
  test::RecordBuffer buffer(1024);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, 0);
  EXPECT_EQ(test::read_record(dcb(), buffer).status, io_codes::kEndOfTape);
}

TEST_F(RwwReadingTest, ActiveWhileTheMarkerSaysWriting) {
  testsupport::write_file(data(), {1, 2, 3});
  rww::SmfMarker* reader = rww::smf_NewMarker(data().c_str(), rww::kReader);
  rww::SmfMarker* writer = rww::smf_NewMarker(data().c_str(), rww::kWriter);
  EXPECT_EQ(odl_RwwFileIsActive(reader), 0);
  rww::smf_SetWriterState(writer, rww::kWriting);
  EXPECT_EQ(odl_RwwFileIsActive(reader), 1);
  // Only a reader's descriptor can tell; the writer's own gives 0 even while it is writing.
  EXPECT_EQ(odl_RwwFileIsActive(writer), 0);
  EXPECT_EQ(odl_RwwFileIsActive(nullptr), 0);
  rww::smf_SetWriterState(writer, rww::kFailed);
  // A failed write is not active, though smf_QueryMarker answers kBeingWritten for such a marker.
  EXPECT_EQ(odl_RwwFileIsActive(reader), 0);
  rww::smf_FreeMarker(reader);
  rww::smf_FreeMarker(writer);
}

TEST_F(RwwReadingTest, OutputLuTakesNoReadRoutine) {
  int32_t status = -1;
  GETDLU(lu, 0x200, status);
  info = odl_GetRwwInfo(data().c_str(), rww::kReader);
  odl_SetReadRWW(lu, info, &status);
  EXPECT_EQ(status, io_codes::kNotOnOutput);
}

TEST_F(RwwReadingTest, StaticRecordIsSetOnce) {
  int32_t status = -1;
  GETDLU(lu, 0, status);
  odl_SetReadRWWStatic(lu, data().c_str(), &status);
  EXPECT_EQ(status, 0);
  // A non-zero slot shows that the read routine was installed on the LU.
  EXPECT_NE(dcb()[routine_slot(device_events::kRead)], 0);
  EXPECT_EQ(console.text(), "");
  odl_SetReadRWWStatic(lu, data().c_str(), &status);
  EXPECT_EQ(console.text(), std::string(texts::kStaticSetTwice) + "\n" +
                                std::string(texts::kSecondCallIgnored) + "\n");
  odl_ClearReadRWWStatic();
  // The record is already gone at the second call, which has to cope with that.
  odl_ClearReadRWWStatic();
}

}  // namespace
}  // namespace wellio

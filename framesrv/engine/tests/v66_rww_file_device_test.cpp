// The RWW_FILE driver: a reader that follows a file another process writes,
// and a writer that announces itself in a marker file.

#include "framesrv/engine/v66_rww_file_device.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "testsupport/file_size_limit.h"
#include "platform/clock/clock.h"
#include "platform/clock/fixed_clock.h"
#include "wellio/record_io/rww_marker.h"
#include "wellio/record_io/rww_marker_writer.h"

namespace framesrv {
namespace {

using test::joined;
using test::thrown_id;
using testsupport::Bytes;

// A record starts with its length in two bytes, high byte first and counting the four header
// bytes, then FF 01. The default 40 gives 00 28 FF 01 and 36 bytes of fill. length must be at
// least 4, as the unsigned subtraction would wrap below that.
Bytes visible_record(uint8_t fill, uint16_t length = 40) {
  Bytes out = testsupport::from_hex("00 00 FF 01");
  out[0] = static_cast<uint8_t>(length >> 8);
  out[1] = static_cast<uint8_t>(length & 0xFF);
  out.insert(out.end(), length - 4u, fill);
  return out;
}

class RwwFileDevice : public test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    path_ = (folder_.path() / "growing.dlis").string();
  }

  // The device is set up but not opened, so a test can still give it a label or a wait callback
  // before Open.
  std::unique_ptr<v66_RwwFileDevice> device(int32_t mode) {
    auto d = std::make_unique<v66_RwwFileDevice>(&parent_);
    const v66_DeviceAccess access = test::access_record(path_, "RWW_FILE", mode);
    d->SetAccess(&access);
    return d;
  }

  // The label must be put before Open, which writes its 80 bytes to the file. Opening again on the
  // same path starts the file anew, which the loops over kHandOns rely on.
  std::unique_ptr<v66_RwwFileDevice> open_writer() {
    std::unique_ptr<v66_RwwFileDevice> writer = device(kWriteNewShared);
    const v66_StorageUnitLabel label = test::label_record(1, 1, 0, kRecord, 1024, "GROWING");
    writer->PutSUL(&label);
    EXPECT_EQ(writer->Open(), 1);
    return writer;
  }

  // Looks at the marker through a handle of its own, as a reader in another process would; -1 is
  // left if no state is delivered.
  int32_t marker_state() {
    rww::SmfMarker* marker = rww::smf_NewMarker(path_.c_str(), rww::kReader);
    int32_t state = -1;
    rww::smf_GetReaderState(marker, &state);
    rww::smf_FreeMarker(marker);
    return state;
  }

  std::string path_;
};

// The writer runs in a process of its own. The reader's wait callback hands
// it one step at a time over a pipe and waits until the step is done, so the
// test runs in lock step and never sleeps.
int to_writer[2];
// Both pipes are globals because the wait callback is a plain function that receives just the
// seconds. The test writes to to_writer[1] and reads from from_writer[0]; the child uses the other
// ends.
int from_writer[2];
int waits = 0;
int32_t waited_seconds = 0;

// Stands in for the reader's pause: one byte lets the child take its next step, and the read
// blocks until the child reports that step done. The new data is therefore in the file when the
// reader looks again.
void writer_step(int32_t seconds) {
  ++waits;
  waited_seconds = seconds;
  char command = 's';
  ASSERT_EQ(write(to_writer[1], &command, 1), 1);
  char done = 0;
  ASSERT_EQ(read(from_writer[0], &done, 1), 1);
}

TEST_F(RwwFileDevice, AReaderFollowsAWriterInAnotherProcess) {
  // The pipes must exist before fork, so that both processes hold them.
  ASSERT_EQ(pipe(to_writer), 0);
  ASSERT_EQ(pipe(from_writer), 0);
  const Bytes first = visible_record(0x11);
  const Bytes second = visible_record(0x22);
  const Bytes last = visible_record(0x33, 24);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports through its exit status, since a failed expectation in it would not reach
    // the test in the parent. 1 stands for an exception, 2 to 6 for the pipe call that failed.
    int status = 0;
    try {
      char command = 0;
      std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
      writer->Write(first.data(), 40);
      const char ready = 'r';
      if (write(from_writer[1], &ready, 1) != 1) status = 2;
      if (read(to_writer[0], &command, 1) != 1) status = 3;
      writer->Write(second.data(), 40);
      if (write(from_writer[1], &ready, 1) != 1) status = 4;
      if (read(to_writer[0], &command, 1) != 1) status = 5;
      writer->Write(last.data(), 24);
      writer->Close();
      if (write(from_writer[1], &ready, 1) != 1) status = 6;
    } catch (...) {
      status = 1;
    }
    // _exit ends the child without running the rest of the test, the fixture's clean-up or the
    // exit handlers it shares with the parent.
    _exit(status);
  }
  char ready = 0;
  // Waits until the child has opened the file and written the first record; before that there may
  // be no marker to look at.
  ASSERT_EQ(read(from_writer[0], &ready, 1), 1);
  EXPECT_EQ(marker_state(), rww::kBeingWritten);

  std::unique_ptr<v66_RwwFileDevice> reader = device(kReadShared);
  reader->rww_stream().waitCallback = writer_step;
  EXPECT_EQ(reader->Open(), 1);
  v66_StorageUnitLabel label;
  reader->GetSUL(&label);
  EXPECT_STREQ(label.storageSetId, "GROWING");

  Bytes got(100);
  EXPECT_EQ(reader->Read(got.data(), 40), 40u);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 40), first);
  EXPECT_EQ(waits, 0);
  // At the end of the file while the marker is there: one wait, and the
  // record the writer added meanwhile.
  EXPECT_EQ(reader->Read(got.data(), 40), 40u);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 40), second);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(waited_seconds, 5);
  // The writer's last bytes, then the end when it has closed.
  EXPECT_EQ(reader->Read(got.data(), 100), 24u);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 24), last);
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(reader->Read(got.data(), 100), 0u);
  reader->Close();

  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(marker_state(), rww::kComplete);
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(RwwFileDevice, AWriterThatReportsAFailureEndsTheReadWithReadError) {
  std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
  writer->Write(visible_record(1).data(), 40);
  // A second handle on the same marker sets the failure while the writer is still open, so the
  // reader meets it on its first Read.
  rww::SmfMarker* marker = rww::smf_NewMarker(path_.c_str(), rww::kWriter);
  ASSERT_TRUE(rww::smf_SetWriterState(marker, rww::kFailed));
  rww::smf_FreeMarker(marker);

  std::unique_ptr<v66_RwwFileDevice> reader = device(kReadShared);
  reader->rww_stream().waitCallback = [](int32_t) { ADD_FAILURE() << "waited"; };
  reader->Open();
  Bytes got(100);
  // The 40 bytes already in the file are not returned as a short read; the reported failure ends
  // the call.
  EXPECT_EQ(thrown_id([&] { reader->Read(got.data(), 100); }), V66::ReadError);
  EXPECT_EQ(parent_.messages().back().text,
            "While reading storage unit \"" + path_ +
                "\", encountered error, \"the writer of the file reported a failure\".");
}

TEST_F(RwwFileDevice, AFileWhoseWriterDiedIsReadToItsEndWithoutWaiting) {
  const Bytes first = visible_record(0x44);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The writer's process ends while it writes: its marker stays.
    try {
      std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
      writer->Write(first.data(), 40);
      // Leaving by _exit skips the writer's destructor, which would otherwise mark the write as
      // failed.
      _exit(0);
    } catch (...) {
      _exit(1);
    }
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(std::filesystem::exists(path_ + "_smf"));
  if (!rww::this_writer()) GTEST_SKIP() << "the system does not tell who writes a marker";
  // The marker file is still there, yet the state reads as complete because the process that wrote
  // it is gone.
  EXPECT_EQ(marker_state(), rww::kComplete);

  // Waits pass on a clock of the test's: a wait would show, and a reader
  // that waited for the writer would give up at once with ReadError.
  platform::FixedClock clock;
  platform::ScopedClockOverride fixed(clock);
  std::unique_ptr<v66_RwwFileDevice> reader = device(kReadShared);
  EXPECT_EQ(reader->Open(), 1);
  Bytes got(100);
  EXPECT_EQ(reader->Read(got.data(), 100), 40u);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 40), first);
  EXPECT_EQ(reader->Read(got.data(), 100), 0u);
  // The clock has not moved, so neither Read waited.
  EXPECT_EQ(clock.monotonic(), std::chrono::seconds(0));
  reader->Close();
}

TEST_F(RwwFileDevice, AReaderGivesUpOnAWriterThatAddsNothingForFiveMinutes) {
  platform::FixedClock clock;
  platform::ScopedClockOverride fixed(clock);
  // The writer lives in this process and stays open, so its marker counts as live while the file
  // holds nothing but the label.
  std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
  std::unique_ptr<v66_RwwFileDevice> reader = device(kReadShared);
  reader->Open();
  uint8_t b[10];
  EXPECT_EQ(thrown_id([&] { reader->Read(b, 10); }), V66::ReadError);
  EXPECT_EQ(parent_.messages().back().text,
            "While reading storage unit \"" + path_ +
                "\", encountered error, \"no new data from the writer for 300 seconds\".");
  // The reader waits in steps of 5 seconds and gives up once more than 300 have passed, so it may
  // run over by one step, up to 305.
  EXPECT_GT(clock.monotonic(), std::chrono::seconds(300));
  EXPECT_LE(clock.monotonic(), std::chrono::seconds(305));
}

TEST_F(RwwFileDevice, AWriterKeepsItsMarkerUntilItClosesAndMarksAFailureWhenDestroyedOpen) {
  std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
  EXPECT_EQ(marker_state(), rww::kBeingWritten);
  writer->Close();
  EXPECT_EQ(marker_state(), rww::kComplete);
  EXPECT_EQ(testsupport::read_file(path_),
            testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 1024, "GROWING"));

  writer = open_writer();
  // Destroyed without Close, the writer marks its file as failed, not complete.
  writer.reset();
  EXPECT_EQ(marker_state(), rww::kWriteFailed);
}

TEST_F(RwwFileDevice, AWriteErrorClosesTheFileAndMarksTheWriteFailed) {
  std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
  // Files may grow to 200 bytes only; the signal that would end the process
  // is ignored, so the write fails with EFBIG.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // 200 lies above the 80 bytes of the label already written and below the 380 that the next write
  // would need.
  small.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Bytes big(300, 5);
  const uint32_t id = thrown_id([&] { writer->Write(big.data(), 300); });
  // Text and id are kept and checked after the limit and the signal handler are restored, because
  // both hold for the whole process.
  const std::string text = parent_.messages().empty() ? "" : parent_.messages().back().text;
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);

  EXPECT_EQ(id, V66::WriteError);
  EXPECT_EQ(text,
            "While writing storage unit \"" + path_ + "\", encountered error, \"File too large\".");
  EXPECT_EQ(marker_state(), rww::kWriteFailed);
  // The failed write has closed the file, so even one byte is turned down.
  EXPECT_EQ(thrown_id([&] { writer->Write(big.data(), 1); }), V66::StorageUnitNotOpen);
}

// What hands gathered writes on to the file.
struct HandOn {
  const char* name;
  void (*act)(v66_RwwFileDevice& writer);
};

const HandOn kHandOns[] = {
    {"Flush", [](v66_RwwFileDevice& writer) { writer.Flush(); }},
    {"the end of gathering", [](v66_RwwFileDevice& writer) { writer.GatherWrites(false); }},
    {"a move", [](v66_RwwFileDevice& writer) {
       // Moving to the position where the writer already stands is enough to send the gathered
       // bytes out.
       int64_t position[3];
       writer.GetPosition(position);
       EXPECT_EQ(writer.SetPosition(position), 1);
     }},
    {"Close", [](v66_RwwFileDevice& writer) { writer.Close(); }},
};

TEST_F(RwwFileDevice, GatheredWritesReachTheFileWhenHandedOn) {
  const Bytes label = testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 1024, "GROWING");
  const Bytes records = joined({visible_record(0x11), visible_record(0x22)});
  for (const HandOn& hand_on : kHandOns) {
    SCOPED_TRACE(hand_on.name);
    std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
    writer->GatherWrites(true);
    EXPECT_EQ(writer->Write(records.data(), 40), 40u);
    EXPECT_EQ(writer->Write(records.data() + 40, 40), 40u);
    int64_t position[3];
    writer->GetPosition(position);
    // The position counts the bytes still held: 80 of the label and 80 gathered, though the file
    // has just the label.
    EXPECT_EQ(position[0], 80 + 80);
    EXPECT_EQ(testsupport::read_file(path_), label);
    EXPECT_EQ(marker_state(), rww::kBeingWritten);
    hand_on.act(*writer);
    EXPECT_EQ(testsupport::read_file(path_), joined({label, records}));
    // For the Close case this is a second Close, which must leave the marker complete.
    writer->Close();
    EXPECT_EQ(marker_state(), rww::kComplete);
  }
}

TEST_F(RwwFileDevice, AFullBlockOfGatheredWritesGoesOutAndAWriterDestroyedWritesWhatItHeld) {
  const Bytes label = testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 1024, "GROWING");
  const Bytes record = visible_record(0x33, 8000);
  // The number of whole records that fit in a block. If a block took 20000 bytes, held would be 2,
  // and the third write would send out 16000. The loop runs held + 1 times for that reason.
  const size_t held = kGatheredWriteBytes / record.size();
  std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
  writer->GatherWrites(true);
  for (size_t n = 0; n <= held; ++n) writer->Write(record.data(), 8000);
  // The record that did not fit sent the block before it.
  EXPECT_EQ(testsupport::read_file(path_).size(), label.size() + held * record.size());
  // The destructor writes the one record still held, but without Close the file is marked as
  // failed all the same.
  writer.reset();
  EXPECT_EQ(testsupport::read_file(path_).size(), label.size() + (held + 1) * record.size());
  EXPECT_EQ(marker_state(), rww::kWriteFailed);
}

TEST_F(RwwFileDevice, AGatheredBlockTheFileRefusesFailsTheWriteWhereItGoesOut) {
  const Bytes big(300, 5);
  for (const HandOn& hand_on : kHandOns) {
    SCOPED_TRACE(hand_on.name);
    std::unique_ptr<v66_RwwFileDevice> writer = open_writer();
    writer->GatherWrites(true);
    uint32_t id = 0;
    {
      testsupport::FileSizeLimit limit(200);
      // The write is only gathered, so it reports 300 bytes although the file cannot take them;
      // the error comes when they are handed on.
      EXPECT_EQ(writer->Write(big.data(), 300), 300u);
      id = thrown_id([&] { hand_on.act(*writer); });
    }
    EXPECT_EQ(id, V66::WriteError);
    EXPECT_EQ(parent_.messages().back().text,
              "While writing storage unit \"" + path_ + "\", encountered error, \"File too large\".");
    EXPECT_EQ(marker_state(), rww::kWriteFailed);
    EXPECT_EQ(thrown_id([&] { writer->Write(big.data(), 1); }), V66::StorageUnitNotOpen);
    // Close after the failure throws nothing and does not turn the failed mark into a complete
    // one.
    writer->Close();
    EXPECT_EQ(marker_state(), rww::kWriteFailed);
  }
}

TEST_F(RwwFileDevice, AWriterWhoseMarkerCannotBeWrittenDoesNotOpen) {
  // The marker's folder is a file: no marker can be made there.
  path_ = (folder_.path() / "not-a-folder" / "unit.dlis").string();
  // A one-byte file stands where the path needs a folder.
  folder_.write("not-a-folder", Bytes(1, 0));
  std::unique_ptr<v66_RwwFileDevice> writer = device(kWriteNewShared);
  const v66_StorageUnitLabel label = test::label_record(1, 1, 0, kRecord, 1024, "X");
  writer->PutSUL(&label);
  EXPECT_EQ(thrown_id([&] { writer->Open(); }), V66::OpenFailed);
  EXPECT_EQ(parent_.messages().back().text,
            "While opening storage unit \"" + path_ +
                "\" encountered error,  \"the read-while-write marker cannot be written\".");
}

}  // namespace
}  // namespace framesrv

// Inputs still being written: wellio's read hook waits for the writer at
// the end of what is written; with the no-wait byte set the layer waits
// itself, record by record. Every pause runs on a test clock, so nothing
// sleeps: each pause of the reader lets the writer add its next piece.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/frame_scan.h"
#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "platform/clock/fixed_clock.h"
#include "platform/files/file.h"
#include "wellio/record_io/rww_marker.h"
#include "wellio/record_io/rww_reading.h"

namespace odl_test {
namespace {

namespace fs = std::filesystem;

// A fixed clock that runs an action at each pause of the reader (the
// writer's next step) and counts the pauses.
class WriterStepClock final : public platform::Clock {
 public:
  platform::WallTime now() const override { return inner_.now(); }
  std::chrono::milliseconds monotonic() const override { return inner_.monotonic(); }
  void sleep(std::chrono::milliseconds duration) override {
    inner_.sleep(duration);
    ++pauses;
    if (step) step();
  }

  std::function<void()> step;
  int pauses = 0;

 private:
  platform::FixedClock inner_;
};

void set_writer_state(const fs::path& path, int32_t state) {
  rww::SmfMarker* writer = rww::smf_NewMarker(path.c_str(), rww::kWriter);
  EXPECT_TRUE(rww::smf_SetWriterState(writer, state));
  rww::smf_FreeMarker(writer);
}

// Twenty frames going down from 1000 by 0.5, in one logical file.
Bytes growing_unit() {
  std::vector<std::vector<double>> frames;
  for (int k = 0; k < 20; ++k) frames.push_back({1000 - 0.5 * k, static_cast<double>(k)});
  return dlis_unit({two_channel_file(frames)});
}

struct Listing {
  bool opened = false;
  bool read = false;
  int32_t errors = -1;
  int32_t status = -1;
  float first = 0, last = 0;
};

class ReadWhileWriteTest : public OdlTest {
 protected:
  fs::path data() const { return folder.path() / "growing.dlis"; }

  // The data file listed as the listing does: opened, its first file read,
  // built and scanned. With `layer_waits` the layer waits for the writer
  // itself.
  Listing list(bool layer_waits = false) {
    Listing listing;
    odl_StorageSet_t* set = kept(new_set(data().string()));
    if (!odl_OpenStorageSet(set)) return listing;
    if (layer_waits) set->rww->noWait = 1;
    listing.opened = odl_OpenNextFile(set);
    listing.read = listing.opened && dlu_ReadNextFile(set, nullptr);
    if (!listing.read) return listing;
    const uint8_t stop = 0;
    ODL_ScanFrames(file_at(set, 0), &stop, &listing.errors, &listing.status);
    const odl_Frame_t* frame = frame_at(origin_at(file_at(set, 0), 0), 0);
    listing.first = frame->first_index;
    listing.last = frame->last_index;
    return listing;
  }
};

TEST_F(ReadWhileWriteTest, AFileAnotherProcessAppendsToIsListedToItsLastFrame) {
  const Bytes whole = growing_unit();
  const size_t first = whole.size() / 3;  // inside the static data
  constexpr size_t kPiece = 97;
  testsupport::write_file(data(), Bytes(whole.begin(), whole.begin() + first));
  int go[2], done[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // The writer: its marker, then a piece each time the reader asks for
    // one; the marker goes with the last piece.
    close(go[1]);
    close(done[0]);
    rww::SmfMarker* marker = rww::smf_NewMarker(data().c_str(), rww::kWriter);
    if (!rww::smf_SetWriterState(marker, rww::kWriting)) _exit(1);
    char signal = 'r';
    if (write(done[1], &signal, 1) != 1) _exit(2);
    platform::File file;
    if (!file.open(data().string(), platform::OpenMode::append).ok()) _exit(3);
    for (size_t at = first; at < whole.size() && read(go[0], &signal, 1) == 1; at += kPiece) {
      const size_t piece = std::min(kPiece, whole.size() - at);
      if (!file.write(whole.data() + at, piece).ok()) _exit(4);
      if (at + piece == whole.size() && !rww::smf_SetWriterState(marker, rww::kDone)) _exit(5);
      if (write(done[1], &signal, 1) != 1) _exit(6);
    }
    _exit(0);
  }
  close(go[0]);
  close(done[1]);
  char signal = 0;
  ASSERT_EQ(read(done[0], &signal, 1), 1);  // the marker is there

  WriterStepClock clock;
  platform::ScopedClockOverride use(clock);
  size_t written = first;
  clock.step = [&] {
    if (written >= whole.size()) return;
    char next = 'g';
    ASSERT_EQ(write(go[1], &next, 1), 1);
    ASSERT_EQ(read(done[0], &next, 1), 1);
    written += kPiece;
  };
  const Listing listing = list();
  close(go[1]);
  int child_status = 0;
  ASSERT_EQ(waitpid(writer, &child_status, 0), writer);
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);
  EXPECT_GE(written, whole.size());
  EXPECT_EQ(clock.pauses, static_cast<int>((whole.size() - first + kPiece - 1) / kPiece));
  EXPECT_TRUE(listing.read);
  EXPECT_EQ(listing.errors, 0);
  EXPECT_EQ(listing.status, odl_status::kEndOfStorageSet);
  EXPECT_EQ(listing.first, 1000.0f);
  EXPECT_EQ(listing.last, 990.5f);
}

TEST_F(ReadWhileWriteTest, AWriterThatFailsEndsTheWaitAtOnce) {
  const Bytes whole = growing_unit();
  testsupport::write_file(data(), Bytes(whole.begin(), whole.end() - 10));
  set_writer_state(data(), rww::kWriting);
  WriterStepClock clock;
  platform::ScopedClockOverride use(clock);
  clock.step = [&] { set_writer_state(data(), rww::kFailed); };
  const Listing listing = list();
  EXPECT_EQ(clock.pauses, 1);
  EXPECT_FALSE(listing.opened);  // its one visible record never came whole
  EXPECT_NE(output.text().find("%ODL-I-OpenFileReadErr, " + data().string()), std::string::npos);
}

TEST_F(ReadWhileWriteTest, ASilentWriterIsGivenUpOnAfterTheLimit) {
  const Bytes whole = growing_unit();
  testsupport::write_file(data(), Bytes(whole.begin(), whole.begin() + whole.size() / 3));
  set_writer_state(data(), rww::kWriting);
  WriterStepClock clock;
  platform::ScopedClockOverride use(clock);
  const Listing listing = list();
  EXPECT_FALSE(listing.opened);
  EXPECT_GE(clock.monotonic(), rww::kRwwWaitLimit);
  EXPECT_NE(output.text().find("%ODL-I-OpenFileReadErr, " + data().string()), std::string::npos);
}

TEST_F(ReadWhileWriteTest, TheLayerWaitsItselfRecordByRecord) {
  // The no-wait byte set: wellio's hook only notes that the writer is busy,
  // and the layer waits 5 s at a time until the next record is there.
  const Bytes whole = growing_unit();
  size_t written = whole.size() / 3;
  testsupport::write_file(data(), Bytes(whole.begin(), whole.begin() + written));
  set_writer_state(data(), rww::kWriting);
  WriterStepClock clock;
  platform::ScopedClockOverride use(clock);
  clock.step = [&] {
    if (written >= whole.size()) return;
    const size_t piece = std::min<size_t>(150, whole.size() - written);
    platform::File file;
    ASSERT_TRUE(file.open(data().string(), platform::OpenMode::append).ok());
    ASSERT_TRUE(file.write(whole.data() + written, piece).ok());
    written += piece;
    if (written == whole.size()) set_writer_state(data(), rww::kDone);
  };
  const Listing listing = list(true);
  EXPECT_EQ(written, whole.size());
  EXPECT_TRUE(listing.read);
  EXPECT_EQ(listing.errors, 0);
  EXPECT_EQ(listing.first, 1000.0f);
  EXPECT_EQ(listing.last, 990.5f);
  EXPECT_NE(
      output.text().find("%ODL-S-DeadAvoid, Deadlock avoidance mechanism active for file MAIN\n"),
      std::string::npos);
}

TEST_F(ReadWhileWriteTest, TheLayerGivesUpOnASilentWriterToo) {
  const Bytes whole = growing_unit();
  testsupport::write_file(data(), Bytes(whole.begin(), whole.begin() + whole.size() / 3));
  set_writer_state(data(), rww::kWriting);
  WriterStepClock clock;
  platform::ScopedClockOverride use(clock);
  const Listing listing = list(true);
  EXPECT_FALSE(listing.read);
  EXPECT_NE(output.text().find("%ODL-UTIL-RWWLIM: No new data from the writer of " +
                               data().string() + " for 300 seconds. Reading stops.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace odl_test

// The DLIS class's two reader threads: sets or a first frame that do not
// come in time give their "not yet ready" answers, a thread left behind
// keeps what it reads and ends by itself, and a file that another thread is
// still writing through framesrv's read-while-write driver is answered
// without blocking and read whole once written.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "asciicore/bounded_read.h"
#include "asciicore/tests/dlis_test_files.h"
#include "platform/clock/clock.h"
#include "platform/clock/fixed_clock.h"

namespace asciicore {
namespace {

using dlis_test::FileSpec;
using dlis_test::standard_file;
using platform::ComPtr;
using platform::HRESULT;

// Shut until the test opens it; threads wait at it.
class Gate {
 public:
  void pass() {
    std::unique_lock<std::mutex> guard(lock_);
    opened_signal_.wait(guard, [this] { return open_; });
  }
  void open() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      open_ = true;
    }
    opened_signal_.notify_all();
  }
  bool is_open() {
    std::lock_guard<std::mutex> guard(lock_);
    return open_;
  }

 private:
  std::mutex lock_;
  std::condition_variable opened_signal_;
  bool open_ = false;
};

// A reader whose sets or first frame come late while `late_sets` or
// `late_frame` holds: the read moves the test's clock past the load's wait
// and stays at the gate; let through, it reads for real.
struct LateReads {
  platform::FixedClock clock;
  Gate gate;
  std::atomic<bool> late_sets{false};
  std::atomic<bool> late_frame{false};
  std::atomic<int> readers_made{0};
  std::atomic<int> frames_read{0};
};

class LateReader final : public DlisFileReader {
 public:
  explicit LateReader(LateReads& late) : late_(late) {}

  int32_t read_sets() override {
    if (late_.late_sets) come_late(kSetsPolls);
    return DlisFileReader::read_sets();
  }

  framesrv::Rp66Frame* read_first_frame(framesrv::Rp66Frame& first, int32_t& number) override {
    if (late_.late_frame) come_late(kFirstFramePolls);
    framesrv::Rp66Frame* frame = DlisFileReader::read_first_frame(first, number);
    ++late_.frames_read;
    return frame;
  }

 private:
  void come_late(int32_t polls) {
    late_.clock.advance(polls * kPollPause);
    late_.gate.pass();
  }

  LateReads& late_;
};

class DlisReaderThreads : public ::testing::Test {
 protected:
  ~DlisReaderThreads() override {
    // Reads left waiting end before the test does.
    late_.gate.open();
    EXPECT_TRUE(dlis_test::reader_threads_ended());
  }

  ComPtr<IasciioutDLIS> late_dlis(const FileSpec& spec) {
    const std::string path = folder_.write("well.dlis", dlis_test::file_bytes(spec)).string();
    ComPtr<IasciioutDLIS> object = dlis_test::new_dlis([this] {
      ++late_.readers_made;
      return std::make_shared<LateReader>(late_);
    });
    HRESULT hr = 1;
    object->Open(path, &hr);
    EXPECT_EQ(hr, platform::S_OK);
    return object;
  }

  testsupport::TempFolder folder_;
  LateReads late_;
  platform::ScopedClockOverride fixed_{late_.clock};
};

TEST_F(DlisReaderThreads, SetsNotReadInTimeAreNotYetReadyAndEveryLaterCallTriesAgain) {
  late_.late_sets = true;
  ComPtr<IasciioutDLIS> object = late_dlis(standard_file());
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
  EXPECT_EQ(late_.clock.monotonic(), kSetsPolls * kPollPause);
  const dlis_test::Validation first = dlis_test::validate(object);
  EXPECT_EQ(first.count, 2);  // StartIndex's load, then Validate's
  EXPECT_EQ(first.message,
            "DLIS file not yet ready to read, please try again later (when the log begins to "
            "scroll).");
  EXPECT_TRUE(dlis_test::channels(object).empty());
  EXPECT_EQ(dlis_test::validate(object).count, 4);
  // Each load opened the file afresh: the reads left waiting keep theirs.
  EXPECT_EQ(late_.readers_made, 5);  // Open's and four loads'
  EXPECT_EQ(server_module().locks(), 4);

  // The sets come in time again: the next call loads the file.
  late_.late_sets = false;
  EXPECT_EQ(dlis_test::channels(object).size(), 3u);
  EXPECT_EQ(dlis_test::start_index(object), 1000);
  const dlis_test::Validation loaded = dlis_test::validate(object);
  EXPECT_EQ(loaded.count, 4);
  EXPECT_EQ(loaded.message, first.message);
  // The reads left waiting finish on their own files and end.
  late_.gate.open();
  EXPECT_TRUE(dlis_test::reader_threads_ended());
  object.reset();
  EXPECT_EQ(DllCanUnloadNow(), platform::S_OK);
}

TEST_F(DlisReaderThreads, AFirstFrameNotReadInTimeIsNotYetAvailableWithoutCounting) {
  late_.late_frame = true;
  ComPtr<IasciioutDLIS> object = late_dlis(standard_file());
  const dlis_test::Validation v = dlis_test::validate(object);
  EXPECT_EQ(v.count, 0);
  EXPECT_EQ(v.message, "DATA not yet available in DLIS file");
  EXPECT_EQ(late_.clock.monotonic(), kFirstFramePolls * kPollPause);
  // The load completed: nothing is read again.
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
  EXPECT_EQ(dlis_test::channels(object).size(), 3u);
  EXPECT_EQ(dlis_test::direction(object), "INCREASING");
  EXPECT_EQ(late_.readers_made, 2);

  // The object goes while its read still waits; let through, the read
  // reads its frame into the buffers it shares, after the load freed its
  // own hold on them, and writes its findings where no one looks.
  object.reset();
  EXPECT_EQ(DllCanUnloadNow(), platform::S_FALSE);
  late_.gate.open();
  EXPECT_TRUE(dlis_test::reader_threads_ended());
  EXPECT_EQ(late_.frames_read, 1);
  EXPECT_EQ(DllCanUnloadNow(), platform::S_OK);
}

TEST_F(DlisReaderThreads, AFirstFrameLateOnAReloadKeepsTheStartOfTheLoadBefore) {
  ComPtr<IasciioutDLIS> object = late_dlis(standard_file());
  EXPECT_EQ(dlis_test::start_index(object), 1000);
  HRESULT hr = 1;
  object->Close(&hr);
  late_.late_frame = true;
  const dlis_test::Validation v = dlis_test::validate(object);
  EXPECT_EQ(v.message, "DATA not yet available in DLIS file");
  EXPECT_EQ(dlis_test::start_index(object), 1000);
}

TEST(BoundedRead, AnswersWhatTheReadGaveOrThatItDidNotEnd) {
  platform::FixedClock clock;
  platform::ScopedClockOverride fixed(clock);
  EXPECT_EQ(run_bounded_read([] { return 1; }, 10), 1);
  EXPECT_EQ(run_bounded_read([] { return 0; }, 10), 0);
  // An exception ends the read without an answer, and the wait at once.
  EXPECT_EQ(run_bounded_read([]() -> int32_t { throw std::runtime_error("x"); }, 10), kReadNotDone);
  EXPECT_EQ(clock.monotonic(), std::chrono::milliseconds(0));
  Gate gate;
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watched = held;
  EXPECT_EQ(run_bounded_read(
                [&clock, &gate, held = std::move(held)] {
                  clock.advance(10 * kPollPause);
                  gate.pass();
                  return *held;
                },
                10),
            kReadNotDone);
  // What the read holds stays until it ends.
  EXPECT_FALSE(watched.expired());
  gate.open();
  EXPECT_TRUE(dlis_test::reader_threads_ended());
  EXPECT_TRUE(watched.expired());
}

// The clock of a test that follows a writer: pauses of threads other than
// the test's own stay at the gate while it is shut, and time passes while
// they wait there (each look at the gate counts their pause); the test's
// thread and every thread once the gate is open pass at once.
class GateClock final : public platform::Clock {
 public:
  platform::WallTime now() const override { return {1000000000, 0}; }
  std::chrono::milliseconds monotonic() const override {
    return std::chrono::milliseconds(elapsed_.load());
  }
  void sleep(std::chrono::milliseconds duration) override {
    if (std::this_thread::get_id() != test_thread_) {
      ++held_;
      std::unique_lock<std::mutex> guard(lock_);
      while (!open_) {
        elapsed_ += duration.count();
        opened_signal_.wait_for(guard, std::chrono::milliseconds(1));
      }
    }
    elapsed_ += duration.count();
  }
  void open() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      open_ = true;
    }
    opened_signal_.notify_all();
  }
  int held() const { return held_; }

 private:
  const std::thread::id test_thread_ = std::this_thread::get_id();
  std::atomic<int64_t> elapsed_{0};
  std::atomic<int> held_{0};
  std::mutex lock_;
  std::condition_variable opened_signal_;
  bool open_ = false;
};

// A writer on a thread of its own that copies a whole DLIS file into a new
// one through framesrv (the RWW_FILE driver, with its marker), in two
// steps the test starts: the static data, then the frames and the close.
class FileWriter {
 public:
  FileWriter(std::string source, std::string target)
      : source_(std::move(source)), target_(std::move(target)), thread_([this] { run(); }) {}
  ~FileWriter() {
    step(Stage::finished);
    thread_.join();
  }

  enum class Stage { none, static_data, finished };
  // Lets the writer go on to `stage` and waits until it is there.
  void step(Stage stage) {
    std::unique_lock<std::mutex> guard(lock_);
    wanted_ = std::max(wanted_, stage);
    changed_.notify_all();
    changed_.wait(guard, [&] { return reached_ >= stage; });
  }
  bool wrote_everything() const { return complete_; }

 private:
  void reach(Stage stage) {
    std::unique_lock<std::mutex> guard(lock_);
    reached_ = stage;
    changed_.notify_all();
    changed_.wait(guard, [&] { return wanted_ > stage; });
  }

  void run() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return wanted_ > Stage::none; });
    guard.unlock();
    try {
      copy();
    } catch (const framesrv::e66_Exception&) {
      complete_ = false;
    }
    guard.lock();
    reached_ = Stage::finished;
    changed_.notify_all();
  }

  void copy() {
    using framesrv::Rp66File;
    Rp66File input;
    Rp66File output;
    if (input.Open(source_.c_str(), Rp66File::Read, "", 0, nullptr) == 1 &&
        output.OpenStorageSet(target_.c_str(), Rp66File::Write, &input) == 1) {
      input.ReadSets();
      input.ReadChannelObjects();
      Rp66File::FrameList& reads = *input.ReadFrameObjects();
      output.OpenFile("MAIN", 1, &input);
      Rp66File::ChannelList* channels = nullptr;
      Rp66File::FrameList* writes = nullptr;
      output.CloneStaticData(input, channels, writes);
      int32_t size = 0;
      reads[0]->SetupReadChannels(size, nullptr, 1);
      std::vector<char> buffer(static_cast<size_t>(size));
      reads[0]->SetUserBuffer(buffer.data());
      framesrv::Rp66Frame& main = *(*writes)[0];
      main.SetupWriteChannelsFromReadBuffer(main.GetChannels(), reads[0]);
      output.WriteStaticData();
      reach(Stage::static_data);
      int32_t number = 0;
      int32_t written = 0;
      while (reads[0]->ReadNextFrame(number) == 1) {
        main.SetUserBuffer(buffer.data());
        written += main.WriteNextFrame();
      }
      output.Close();
      complete_ = written == 3;
    }
  }

  std::string source_;
  std::string target_;
  std::mutex lock_;
  std::condition_variable changed_;
  Stage wanted_ = Stage::none;
  Stage reached_ = Stage::none;
  std::atomic<bool> complete_{false};
  std::thread thread_;
};

TEST(DlisFileBeingWritten, IsNotYetReadyWhileItsSetsAreWrittenAndLoadsOnceWritten) {
  testsupport::TempFolder folder;
  FileSpec spec = standard_file();
  // Short visible records: most of the sets reach the file before the
  // writer closes it.
  spec.visible_record_length = 256;
  const std::string source = folder.write("source.dlis", dlis_test::file_bytes(spec)).string();
  const std::string path = (folder.path() / "growing.dlis").string();
  GateClock clock;
  platform::ScopedClockOverride gated(clock);
  {
    FileWriter writer(source, path);
    // Whatever fails, reads waiting at the gate go on before the writer
    // ends.
    struct OpenAtEnd {
      GateClock& clock;
      ~OpenAtEnd() { clock.open(); }
    } open_at_end{clock};
    writer.step(FileWriter::Stage::static_data);
    ASSERT_TRUE(std::filesystem::exists(path + "_smf"));

    ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(path);
    // The set reader waits at the end of what is written; the load does
    // not wait for it.
    const dlis_test::Validation early = dlis_test::validate(object);
    EXPECT_EQ(early.count, 1);
    EXPECT_EQ(early.message,
              "DLIS file not yet ready to read, please try again later (when the log begins to "
              "scroll).");
    EXPECT_GE(clock.held(), 1);

    writer.step(FileWriter::Stage::finished);
    EXPECT_TRUE(writer.wrote_everything());
    EXPECT_FALSE(std::filesystem::exists(path + "_smf"));
    // The waiting reader finds the rest of the file and ends.
    clock.open();
    ASSERT_TRUE(dlis_test::reader_threads_ended());

    EXPECT_EQ(dlis_test::channels(object).size(), 3u);
    EXPECT_EQ(dlis_test::parameters(object).size(), 4u);
    EXPECT_EQ(dlis_test::start_index(object), 1000);
    EXPECT_EQ(dlis_test::direction(object), "INCREASING");
    EXPECT_EQ(dlis_test::validate(object).count, 1);
  }
}

}  // namespace
}  // namespace asciicore

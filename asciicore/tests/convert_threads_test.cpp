// The convert class's worker among other threads: several conversions at
// once while their status is polled, rows of many blocks in order whichever
// thread prints them, a worker that Abort does not wait for
// to its end, a convert object released while its worker runs, the end of
// the data raised while the worker reads, and damaged files.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "asciicore/tests/convert_test_files.h"
#include "platform/clock/clock.h"
#include "platform/clock/fixed_clock.h"
#include "platform/random/random_source.h"

namespace asciicore {
namespace {

using convert_test::curve;
using convert_test::depth_and_gr;
using convert_test::FileParts;
using convert_test::HeaderDoubles;
using convert_test::Options;
using platform::ComPtr;
using platform::HRESULT;

// Reads frames through the file, but holds read_next_frame's call `at`
// until the test lets it go.
class HeldReader final : public DlisFileReader {
 public:
  explicit HeldReader(int at) : at_(at) {}

  int32_t read_next_frame(framesrv::Rp66Frame& frame, int32_t& number) override {
    if (++calls_ == at_) {
      std::unique_lock<std::mutex> guard(lock_);
      held_ = true;
      signal_.notify_all();
      signal_.wait(guard, [&] { return let_go_; });
    }
    return DlisFileReader::read_next_frame(frame, number);
  }

  // Waits (a real time, bounded) until the call is held.
  bool wait_until_held() {
    std::unique_lock<std::mutex> guard(lock_);
    return signal_.wait_for(guard, std::chrono::seconds(60), [&] { return held_; });
  }
  void let_go() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      let_go_ = true;
    }
    signal_.notify_all();
  }

 private:
  int at_;
  int calls_ = 0;
  std::mutex lock_;
  std::condition_variable signal_;
  bool held_ = false;
  bool let_go_ = false;
};

class ConvertThreads : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const FileParts& parts) {
    return folder_.write(name, dlis_test::file_bytes(convert_test::file_spec(parts))).string();
  }
  std::filesystem::path path(const std::string& name) const { return folder_.path() / name; }

  // A convert object whose conversion of 20 rows in `format` reads through
  // reader_, started and held at its fourth read (the first is the
  // analysis's, the third ends the second row's gathering).
  ComPtr<IasciioutConvert> start_held(HeaderDoubles& headers, const std::string& format,
                                      ComPtr<convert_test::CompletionSink>* sink = nullptr) {
    auto first = std::make_shared<bool>(true);
    ComPtr<IasciioutConvert> object = convert_test::new_convert(
        headers, [reader = reader_, first]() -> std::shared_ptr<DlisFileReader> {
          if (!std::exchange(*first, false)) return std::make_shared<DlisFileReader>();
          return reader;
        });
    if (sink != nullptr) *sink = convert_test::advise(object);
    Options options;
    options.file = write("well.dlis", depth_and_gr(20));
    options.format = format;
    convert_test::initialize(object, options);
    HRESULT hr = 1;
    object->Start(&hr);
    EXPECT_EQ(hr, platform::S_OK);
    EXPECT_TRUE(reader_->wait_until_held());
    return object;
  }

  // A worker a failed test left held ends before the next test.
  void TearDown() override {
    reader_->let_go();
    EXPECT_TRUE(convert_test::workers_ended());
  }

  std::shared_ptr<HeldReader> reader_ = std::make_shared<HeldReader>(4);

  testsupport::TempFolder folder_;
};

TEST_F(ConvertThreads, SeveralConversionsRunAtOnceWhileTheirStatusIsPolled) {
  constexpr int kConversions = 4;
  constexpr int kRows = 300;
  std::vector<ComPtr<IasciioutConvert>> objects;
  std::vector<ComPtr<convert_test::CompletionSink>> sinks;
  for (int n = 0; n < kConversions; ++n) {
    FileParts parts = depth_and_gr(kRows);
    for (auto& row : parts.frames[0].rows) row[1] += 1000 * n;
    Options options;
    options.file = write("well" + std::to_string(n) + ".dlis", parts);
    options.format = "SSCOM";
    options.channels = {curve("GR")};
    objects.push_back(convert_test::new_convert());
    sinks.push_back(convert_test::advise(objects.back()));
    EXPECT_EQ(convert_test::initialize(objects.back(), options), platform::S_OK);
  }
  std::atomic<bool> done{false};
  std::atomic<int> odd_polls{0};
  std::thread poller([&] {
    while (!done) {
      for (const ComPtr<IasciioutConvert>& object : objects) {
        HRESULT status = 7;
        double index = 0;
        object->get_Status(&status);
        object->get_CurrentIndex(&index);
        if ((status != platform::S_FALSE && status != platform::S_OK) ||
            (index != kAbsentValue && (index < 1000.0 || index > 1000.0 + 0.5 * kRows))) {
          ++odd_polls;
        }
      }
      std::this_thread::yield();
    }
  });
  for (const ComPtr<IasciioutConvert>& object : objects) {
    HRESULT hr = 1;
    object->Start(&hr);
    EXPECT_EQ(hr, platform::S_OK);
  }
  for (const ComPtr<convert_test::CompletionSink>& sink : sinks) EXPECT_TRUE(sink->wait_for(1));
  done = true;
  poller.join();
  EXPECT_EQ(odd_polls, 0);
  for (int n = 0; n < kConversions; ++n) {
    objects[n]->Close();
    EXPECT_EQ(convert_test::status(objects[n]), platform::S_OK);
    const std::vector<std::string> rows =
        convert_test::rows_of(path("well" + std::to_string(n) + ".las"));
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(rows.back(), "1149.500," + std::to_string(1000 * n + 10 + kRows - 1) + ".000");
  }
}

TEST_F(ConvertThreads, RowsOfManyBlocksComeOutInOrderWhicheverThreadPrintsThem) {
  // Rows enough for the worker to find the printing thread behind and
  // print blocks itself, as it does when the printing thread is slower.
  constexpr int kRows = 8000;
  Options options;
  options.file = write("long.dlis", depth_and_gr(kRows));
  options.format = "SSCOM";
  options.channels = {curve("GR"), curve("GR", eClosest, "F8.1")};
  options.output = path("long.txt").string();
  ComPtr<IasciioutConvert> object = convert_test::new_convert();
  ASSERT_EQ(convert_test::initialize(object, options), platform::S_OK);
  ASSERT_EQ(convert_test::run(object), platform::S_OK);
  EXPECT_EQ(convert_test::status(object), platform::S_OK);
  const std::vector<std::string> rows = convert_test::rows_of(options.output);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
  for (int k = 0; k < kRows; ++k) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.3f,%d.000,%d.0", 1000.0 + 0.5 * k, 10 + k,
                  10 + k);
    ASSERT_EQ(rows[k], expected) << "row " << k;
  }
}

TEST_F(ConvertThreads, AWorkerAbortDoesNotWaitForEndsByItselfAndKeepsItsState) {
  platform::FixedClock clock;
  platform::ScopedClockOverride in_force(clock);
  HeaderDoubles headers;
  ComPtr<convert_test::CompletionSink> sink;
  ComPtr<IasciioutConvert> object = start_held(headers, "LAS20", &sink);
  HRESULT hr = 1;

  // Abort's 30 s pass on the test's clock while the worker is held.
  std::atomic<bool> aborted{false};
  std::thread time([&] {
    while (!aborted) {
      clock.advance(std::chrono::seconds(1));
      std::this_thread::yield();
    }
  });
  EXPECT_EQ(object->Abort(&hr), platform::S_OK);
  aborted = true;
  time.join();
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(convert_test::status(object), platform::E_ABORT);
  EXPECT_TRUE(std::filesystem::exists(path("well.las_smf")));
  EXPECT_NE(server_module().locks(), 0);

  // The object goes; the worker still holds its conversion, ends at its
  // next read and lets go of the output.
  object.reset();
  reader_->let_go();
  EXPECT_TRUE(convert_test::workers_ended());
  EXPECT_FALSE(std::filesystem::exists(path("well.las_smf")));
  EXPECT_EQ(sink->heard(), 0);  // the sinks went with the object
  const std::vector<std::string> rows = convert_test::rows_of(path("well.las"));
  EXPECT_EQ(rows, (std::vector<std::string>{"  1000.000", "  1000.500"}));
}

TEST_F(ConvertThreads, AWorkerWhoseObjectIsReleasedConvertsToTheEnd) {
  HeaderDoubles headers;
  ComPtr<IasciioutConvert> object = start_held(headers, "SSCOM");
  object.reset();
  reader_->let_go();
  EXPECT_TRUE(convert_test::workers_ended());
  EXPECT_FALSE(std::filesystem::exists(path("well.las_smf")));
  const std::vector<std::string> rows = convert_test::rows_of(path("well.las"));
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.back(), "1009.500");
}

TEST_F(ConvertThreads, TheEndOfTheDataRaisedWhileTheWorkerReadsEndsTheRunWell) {
  HeaderDoubles headers;
  Conversion* conversion = nullptr;
  headers.look = [&](Conversion& c) { conversion = &c; };
  ComPtr<convert_test::CompletionSink> sink;
  ComPtr<IasciioutConvert> object = start_held(headers, "LAS20", &sink);
  ASSERT_NE(conversion, nullptr);
  // What would change the worker's data is refused meanwhile.
  HRESULT hr = 1;
  object->SetStepRate(0.1, "M", 1, false, 1005.0, 0.0, &hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);
  Options other;
  other.file = "other.dlis";
  EXPECT_EQ(convert_test::initialize(object, other), platform::E_UNEXPECTED);
  object->Start(&hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);
  object->put_StopIndex(1000.0);
  EXPECT_EQ(conversion->ZoneCount, 1);
  // What Close raises first, while the worker reads.
  conversion->EndOfData = true;
  reader_->let_go();
  EXPECT_TRUE(sink->wait_for(1));
  object->Close();
  EXPECT_EQ(convert_test::status(object), platform::S_OK);
  const std::vector<std::string> lines = convert_test::lines_of(path("well.las"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "STOP .M       1000.500       :STOP DEPTH     ");
  EXPECT_EQ(lines.back(), "  1000.500");
}

TEST_F(ConvertThreads, DamagedFilesEndInAStatusWithTheMarkerGone) {
  FileParts parts = depth_and_gr(40);
  parts.parameters = {
      convert_test::file_parameter("BHT", convert_test::rp66::FDOUBL, 150.5, "degC")};
  const testsupport::Bytes whole = dlis_test::file_bytes(convert_test::file_spec(parts));
  platform::SeededRandom random(66);
  std::set<HRESULT> seen;
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    Options options;
    options.file = folder_.write("damaged.dlis", dlis_test::damaged(whole, random, round)).string();
    options.parameters = {convert_test::parameter("BHT")};
    options.channels = {curve("GR"), curve("GR", eAverage), curve("GR", eClosest)};
    // A range, so that an index the damage moved far cannot make the grid
    // long.
    options.start = 1000.0;
    options.stop = 1010.0;
    HeaderDoubles headers;
    ComPtr<IasciioutConvert> object = convert_test::new_convert(headers);
    const ComPtr<convert_test::CompletionSink> sink = convert_test::advise(object);
    const HRESULT initialized = convert_test::initialize(object, options);
    EXPECT_TRUE(initialized == platform::S_OK || initialized == platform::E_INVALIDARG);
    convert_test::run(object);
    const HRESULT status = convert_test::status(object);
    EXPECT_TRUE(status == platform::S_OK || status == platform::E_FAIL) << status;
    seen.insert(status);
    EXPECT_EQ(sink->heard(), 1);
    EXPECT_FALSE(std::filesystem::exists(path("damaged.las_smf")));
    if (std::filesystem::exists(path("damaged.las"))) {
      EXPECT_LE(convert_test::rows_of(path("damaged.las")).size(), 21u);
      std::filesystem::remove(path("damaged.las"));
    }
    // Still usable.
    double start = 0;
    EXPECT_EQ(object->get_StartIndex(&start), platform::S_OK);
  }
  EXPECT_EQ(seen, (std::set<HRESULT>{platform::S_OK, platform::E_FAIL}));
}

}  // namespace
}  // namespace asciicore

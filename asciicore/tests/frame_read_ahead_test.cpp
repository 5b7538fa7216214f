// Frames read ahead on a thread of their own come to the taker as reading
// them in place gives them: the same answers, numbers, buffer bytes,
// errors and counts of records of no frame type in the same order, across
// many blocks, also from damaged files;
// stopping half-way gives the frame the taker's buffer again.

#include "asciicore/frame_read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "asciicore/tests/convert_test_files.h"

namespace asciicore {
namespace {

// Frames of a depth and an array of this many floats: several frames a
// block, many blocks a file.
constexpr uint32_t kElements = 2000;
constexpr int kRows = 80;

dlis_test::FileSpec big_frames_spec() {
  convert_test::FileParts parts;
  convert_test::Frame frame;
  frame.curves = {{"DEPT", convert_test::rp66::FDOUBL, "m"},
                  {"ARR", convert_test::rp66::FSINGL, "mV", kElements}};
  for (int k = 0; k < kRows; ++k) {
    std::vector<double> row = {1000.0 + 0.5 * k};
    for (uint32_t e = 0; e < kElements; ++e) row.push_back(k * 10000.0 + e);
    frame.rows.push_back(std::move(row));
  }
  parts.frames.push_back(std::move(frame));
  return convert_test::file_spec(parts);
}

testsupport::Bytes big_frames() { return dlis_test::file_bytes(big_frames_spec()); }

// The same with records of a frame GHOST, which no FRAME object describes,
// among the frames.
testsupport::Bytes big_frames_and_ghosts() {
  dlis_test::FileSpec spec = big_frames_spec();
  const testsupport::Bytes samples = spec.records[0].samples;
  for (const size_t at : {70, 40, 10}) {
    spec.records.insert(spec.records.begin() + at, {dlis_test::named("GHOST"), 1, samples});
  }
  return dlis_test::file_bytes(spec);
}

// One read's answer as the taker sees it.
struct Reading {
  int32_t result = 0;
  int32_t number = 0;
  std::optional<uint32_t> error;
  std::vector<char> bytes;
  // The file's count of frame records of no frame type after it.
  uint64_t undescribed = 0;
  // The storage set's records lost so far.
  bool lost = false;
  bool operator==(const Reading&) const = default;
};

// An opened file's first frame type, set up as the conversion sets it up.
class OpenedFrame {
 public:
  explicit OpenedFrame(const std::string& path) {
    file_.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr);
    file_.ReadSets();
    file_.ReadChannelObjects();
    frame_ = file_.ReadFrameObjects()->front();
    int32_t size = 0;
    frame_->SetupReadChannels(size, nullptr, 1);
    buffer_.assign(static_cast<size_t>(size), '\0');
    frame_->SetUserBuffer(buffer_.data());
  }

  const framesrv::Rp66File& file() const { return file_; }
  framesrv::Rp66Frame& frame() { return *frame_; }
  std::vector<char>& buffer() { return buffer_; }

  // Reads until the end, the sixth error or `most` reads, in place or
  // through `ahead`.
  std::vector<Reading> read_all(FrameReadAhead* ahead, size_t most = 10 * kRows) {
    std::vector<Reading> readings;
    int errors = 0;
    while (readings.size() < most) {
      Reading reading;
      try {
        reading.result = ahead != nullptr ? ahead->next(reading.number)
                                          : frame_->ReadNextFrame(reading.number);
      } catch (const framesrv::e66_Exception& thrown) {
        reading.error = thrown.id();
      }
      reading.bytes = buffer_;
      reading.undescribed = ahead != nullptr ? ahead->undescribed_frame_records()
                                             : file_.GetUndescribedFrameRecordCount();
      reading.lost = ahead != nullptr ? ahead->records_lost() : file_.StorageSetDamaged();
      readings.push_back(reading);
      if (reading.error && ++errors > 5) break;
      if (!reading.error && reading.result != 1) break;
    }
    return readings;
  }

 private:
  framesrv::Rp66File file_;
  framesrv::Rp66Frame* frame_ = nullptr;
  std::vector<char> buffer_;
};

TEST(FrameReadAhead, GivesTheFramesAsReadingInPlaceDoesAlsoFromDamagedFiles) {
  const testsupport::Bytes whole = big_frames();
  struct Case {
    std::string name;
    testsupport::Bytes bytes;
  };
  testsupport::Bytes cut(whole.begin(), whole.begin() + whole.size() * 2 / 3);
  testsupport::Bytes scrambled = whole;
  for (size_t at = whole.size() / 2; at < whole.size() / 2 + 600; at += 7) scrambled[at] ^= 0x5a;
  const Case cases[] = {{"whole", whole},
                        {"cut", cut},
                        {"scrambled", scrambled},
                        {"ghosts", big_frames_and_ghosts()}};
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.write(c.name + ".dlis", c.bytes).string();
    OpenedFrame in_place(path);
    const std::vector<Reading> expected = in_place.read_all(nullptr);
    OpenedFrame read_ahead(path);
    FrameReadAhead ahead(read_ahead.file(), read_ahead.frame(), read_ahead.buffer().data(),
                         read_ahead.buffer().size());
    EXPECT_EQ(read_ahead.read_all(&ahead), expected);
    if (c.name == "ghosts") {
      // Each counted with the frame whose reading passed it over.
      ASSERT_EQ(expected.size(), static_cast<size_t>(kRows + 1));
      EXPECT_EQ(expected[9].undescribed, 0u);
      EXPECT_EQ(expected[10].undescribed, 1u);
      EXPECT_EQ(expected.back().undescribed, 3u);
    }
    if (c.name == "cut") {
      // The cut frame's error comes through the reading thread too.
      EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                              [](const Reading& r) { return r.error.has_value(); }));
      // The loss is told with the frame whose reading met it, not before.
      EXPECT_FALSE(expected.front().lost);
      EXPECT_TRUE(expected.back().lost);
    }
    if (c.name == "whole") {
      // Every frame, over many blocks, then the end, which stays.
      ASSERT_EQ(expected.size(), static_cast<size_t>(kRows + 1));
      EXPECT_GT(kRows * read_ahead.buffer().size(), kReadAheadBlocks * kReadAheadBytes);
      int32_t number = -1;
      EXPECT_EQ(ahead.next(number), 0);
      EXPECT_EQ(number, 0);
    }
  }
}

// Told the last frame it wants, the reading stops there: the records of no
// frame type after it are not met until the taker asks for more, and then
// the frames come as reading in place gives them.
TEST(FrameReadAhead, ReadsNoFurtherThanTheLastFrameWanted) {
  testsupport::TempFolder folder;
  const std::string path = folder.write("ghosts.dlis", big_frames_and_ghosts()).string();
  OpenedFrame in_place(path);
  const std::vector<Reading> expected = in_place.read_all(nullptr);
  OpenedFrame opened(path);
  // The fifth frame is the last wanted (the first GHOST comes after the
  // tenth).
  int frames_read = 0;
  FrameReadAhead ahead(opened.file(), opened.frame(), opened.buffer().data(),
                       opened.buffer().size(),
                       [&frames_read](const char*) { return ++frames_read == 5; });
  const std::vector<Reading> wanted = opened.read_all(&ahead, 5);
  EXPECT_EQ(wanted, std::vector<Reading>(expected.begin(), expected.begin() + 5));
  EXPECT_EQ(frames_read, 5);
  EXPECT_EQ(opened.file().GetUndescribedFrameRecordCount(), 0u);
  // Asked for more, it reads on.
  const std::vector<Reading> rest = opened.read_all(&ahead);
  EXPECT_EQ(rest, std::vector<Reading>(expected.begin() + 5, expected.end()));
}

TEST(FrameReadAhead, StoppedHalfWayGivesTheFrameTheTakersBufferAgain) {
  testsupport::TempFolder folder;
  OpenedFrame opened(folder.write("frames.dlis", big_frames()).string());
  std::optional<FrameReadAhead> ahead;
  ahead.emplace(opened.file(), opened.frame(), opened.buffer().data(), opened.buffer().size());
  int32_t number = 0;
  for (int k = 0; k < 3; ++k) ASSERT_EQ(ahead->next(number), 1);
  EXPECT_EQ(number, 3);
  ahead.reset();
  // The frames read ahead are dropped; the next one read in place goes to
  // the taker's buffer.
  const std::vector<char> before = opened.buffer();
  ASSERT_EQ(opened.frame().ReadNextFrame(number), 1);
  EXPECT_GT(number, 3);
  EXPECT_NE(opened.buffer(), before);
}

}  // namespace
}  // namespace asciicore

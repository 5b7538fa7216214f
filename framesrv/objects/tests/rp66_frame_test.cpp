// Rp66Frame: frames made from FRAME objects, channels laid out in a
// caller's buffer, frames read in order of their frame type or of the file,
// records of several frames delivered one frame at a time, the index
// preview, record sizes, write setups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

using api_test::FileSpec;

// What the buffer of MAIN's four channels (as SetupReadChannels lays them
// out: DEPT, GR, TEMP, WAVE) holds.
struct MainRead {
  double dept;
  std::vector<float> gr;
  int32_t temp;
  // main_read takes 4 of the 10 floats WAVE has room for: bytes 24 to 39 of the 40 that run from
  // 24 to 63.
  std::vector<float> wave;
  // Floats and vectors are compared exactly, with no tolerance, so an expected value has to be the
  // very float that was put into the record.
  bool operator==(const MainRead&) const = default;
};

// The braces fill MainRead by position; reordering its fields means reordering this list and the
// one in main_read.
MainRead main_expected(uint32_t k) {
  const api_test::MainSample s = api_test::main_sample(k);
  return {s.dept, s.gr, s.temp, s.wave};
}

// Copies the bytes out instead of casting the pointer, because a channel may start at an offset
// its type is not aligned for (DEPT at 12 when GR comes first). Nothing checks the range: offset +
// sizeof(T) must lie within the buffer.
template <typename T>
T at(const std::vector<char>& buffer, std::size_t offset) {
  T value{};
  std::memcpy(&value, buffer.data() + offset, sizeof value);
  return value;
}

// The offset counts bytes while n counts floats, so GR is read as (8, 3) and ends at byte 8 + 3 *
// 4 = 20, where TEMP starts.
std::vector<float> floats_at(const std::vector<char>& buffer, std::size_t offset, std::size_t n) {
  std::vector<float> values(n);
  std::memcpy(values.data(), buffer.data() + offset, n * sizeof(float));
  return values;
}

// The offsets hold for a setup with MAIN's four channels in their own order. After a setup with a
// chosen subset the channels stand elsewhere, and this must not be used.
MainRead main_read(const std::vector<char>& buffer) {
  return {at<double>(buffer, 0), floats_at(buffer, 8, 3), at<int32_t>(buffer, 20),
          floats_at(buffer, 24, 4)};
}

// Shared steps of the tests: open_frames gives the frame list of a fixture file, then set_up_all
// gives each frame a buffer to read into. A test that lays out its own buffers calls open_frames
// alone.
class Rp66FrameTest : public api_test::ApiTest {
 protected:
  // The file opened at its first logical file, its sets, channels and
  // frames read.
  Rp66File::FrameList* open_frames(Rp66File& file, int version,
                                   const std::vector<FileSpec>& files = {FileSpec{}}) {
    // EXPECT rather than ASSERT, since gtest's fatal checks need a function that returns void.
    // After a failed open the calls below still run.
    EXPECT_EQ(file.Open(fixture_path(version, files).c_str(), Rp66File::Read, "", 0, nullptr), 1);
    // Sets come first, then channels, then frames, whose GetChannels lists hand out the
    // Rp66Channel objects.
    file.ReadSets();
    file.ReadChannelObjects();
    return file.ReadFrameObjects();
  }

  // Assigning buffers_ frees the buffers of an earlier setup, so within one test the file that
  // read into them should be gone, or be the one set up again here.
  void set_up_all(Rp66File::FrameList& frames, int32_t readAhead) {
    buffers_ = api_test::set_up_frames(frames, readAhead);
  }

  // One buffer for each frame, in list order: buffers_[0] is MAIN's, buffers_[1] FAST's. As a
  // fixture member it outlives the files, which are locals of the test bodies.
  std::vector<std::vector<char>> buffers_;
};

TEST_F(Rp66FrameTest, FramesShowTheirAttributesAndChannels) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    Rp66File::FrameList* frames = open_frames(file, version);
    // Fatal, because the next line takes a frame out of the list by its place.
    ASSERT_EQ(frames->size(), 2u);
    Rp66Frame& main = *(*frames)[0];
    std::string text;
    main.GetName(text);
    EXPECT_EQ(text, "MAIN");
    main.GetObname(text);
    EXPECT_EQ(text, "2 0 MAIN");
    main.GetDescription(text);
    EXPECT_EQ(text, "Main pass");
    main.GetIndexType(text);
    EXPECT_EQ(text, "BOREHOLE-DEPTH");
    main.GetDirection(text);
    EXPECT_EQ(text, "DECREASING");
    EXPECT_EQ(main.GetEncrypted(), 0);
    // The overload chosen by the argument decides the rounding: the int32_t form cuts toward zero
    // (-2.7 gives -2, 100.5 gives 100), the float form keeps the fraction.
    int32_t whole = 0;
    float real = 0;
    std::string units;
    main.GetSpacing(whole, units);
    EXPECT_EQ(whole, -2);
    EXPECT_EQ(units, "m");
    main.GetSpacing(real, units);
    EXPECT_FLOAT_EQ(real, -2.7f);
    // The form without arguments returns the whole number as well, 9 for 9.9, and gives no units.
    EXPECT_EQ(main.GetIndexMin(), 9);
    main.GetIndexMin(real, units);
    EXPECT_FLOAT_EQ(real, 9.9f);
    EXPECT_EQ(units, "m");
    main.GetIndexMax(whole);
    EXPECT_EQ(whole, 100);
    main.GetIndexMax(real);
    EXPECT_FLOAT_EQ(real, 100.5f);

    std::vector<std::string> names;
    for (Rp66Channel* channel : *main.GetChannels()) {
      channel->GetName(text);
      names.push_back(text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DEPT", "GR", "TEMP", "WAVE"}));
    EXPECT_EQ((*frames)[1]->GetChannels()->size(), 2u);
  }
}

// Numeric channels are packed in the order chosen, without padding. GR then DEPT: 3 * 4 = 12 puts
// the FDOUBL at 12, and 12 + 8 = 20 in total. The whole frame: DEPT 0 to 8, GR to 20, TEMP to 24,
// WAVE 10 * 4 more to 64.
TEST_F(Rp66FrameTest, ChannelsAreLaidOutInTheirNormalisedTypesAndRoom) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  Rp66Frame& main = *(*frames)[0];
  Rp66File::ChannelList& all = *main.GetChannels();
  struct Case {
    std::vector<Rp66Channel*> chosen;
    int32_t size;
    std::vector<int32_t> offsets;
  };
  // GR: 3 FSINGL (its ELEMENT-LIMIT of 2 is below its DIMENSION); DEPT an
  // FDOUBL; TEMP an SSHORT delivered as a 4-byte SLONG; WAVE 10 FSINGL of
  // room (its ELEMENT-LIMIT).
  const Case cases[] = {
      {{all[1], all[0]}, 20, {0, 12}},
      {{all[0], all[1], all[2], all[3]}, 64, {0, 8, 20, 24}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    // SetupReadChannels takes a pointer to a list it may change, and the cases are const, so each
    // run gets a copy.
    Rp66File::ChannelList chosen = c.chosen;
    // Starts at -1 so that a size the call never set cannot pass for the 0 of the empty choice.
    int32_t size = -1;
    // An empty list is a valid choice, with result 1 and size 0; it does not mean the whole frame,
    // which is what nullptr asks for below.
    EXPECT_EQ(main.SetupReadChannels(size, &chosen, 1), 1);
    EXPECT_EQ(size, c.size);
    for (std::size_t index = 0; index < chosen.size(); ++index) {
      EXPECT_EQ(chosen[index]->GetOffsetInBuffer(), c.offsets[index]) << index;
    }
  }
  int32_t size = -1;
  EXPECT_EQ(main.SetupReadChannels(size, nullptr, 1), 1);
  EXPECT_EQ(size, 64);
  // After a setup the channel reports the type it is delivered in, not the SSHORT of the file.
  EXPECT_EQ(all[2]->GetRepcode(), Rp66SLong);
  Rp66Frame& fast = *(*frames)[1];
  // 8 bytes of TIME and 4 of TENS make 12; size is overwritten, not added to the 64 before.
  EXPECT_EQ(fast.SetupReadChannels(size, nullptr, 1), 1);
  EXPECT_EQ(size, 12) << "TIME an FDOUBL, TENS a UNORM delivered as a 4-byte ULONG";
}

// Reading MAIN to its end passes over FAST's records. With a read-ahead of 1 they are kept, so
// FAST can still be read afterwards although the file has been run through.
TEST_F(Rp66FrameTest, EachFrameTypeIsReadToItsEndWithTheOthersHeld) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    Rp66File::FrameList* frames = open_frames(file, version);
    set_up_all(*frames, 1);
    Rp66Frame& main = *(*frames)[0];
    Rp66Frame& fast = *(*frames)[1];
    int32_t number = -1;
    for (uint32_t k = 1; k <= 3; ++k) {
      ASSERT_EQ(main.ReadNextFrame(number), 1) << k;
      EXPECT_EQ(number, static_cast<int32_t>(k));
      EXPECT_EQ(main_read(buffers_[0]), main_expected(k)) << k;
    }
    // At the end the result is 0 and number is set to 0 too, so the last frame's number must be
    // used before the call that finds no more.
    EXPECT_EQ(main.ReadNextFrame(number), 0);
    EXPECT_EQ(number, 0);
    for (uint32_t k = 1; k <= 2; ++k) {
      ASSERT_EQ(fast.ReadNextFrame(number), 1) << k;
      EXPECT_EQ(number, static_cast<int32_t>(k));
      EXPECT_EQ(at<double>(buffers_[1], 0), api_test::fast_sample(k).time);
      // TENS stands at 8, right behind the 8 bytes of TIME.
      EXPECT_EQ(at<uint32_t>(buffers_[1], 8), api_test::fast_sample(k).tens);
    }
    EXPECT_EQ(fast.ReadNextFrame(number), 0);
  }
}

// The counterpart of the test above, with a read-ahead of 0: the search for MAIN's records drops
// FAST's, and by the time FAST is asked the file is at its end.
TEST_F(Rp66FrameTest, WithoutReadAheadTheOtherFrameTypesRecordsAreLost) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  set_up_all(*frames, 0);
  int32_t number = 0;
  // The body is empty on purpose: the loop serves to run the file through to MAIN's end.
  while ((*frames)[0]->ReadNextFrame(number) == 1) {
  }
  EXPECT_EQ((*frames)[1]->ReadNextFrame(number), 0);
}

TEST_F(Rp66FrameTest, WhateverNextFrameFollowsTheFileOneFrameAtATime) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    Rp66File::FrameList* frames = open_frames(file, version);
    set_up_all(*frames, 1);
    std::vector<std::pair<std::string, int32_t>> seen;
    int32_t number = 0;
    // Called on FAST, yet it returns whichever frame comes next in the file, MAIN first. The frame
    // returned tells which buffer was filled; nullptr ends the file.
    while (Rp66Frame* frame = (*frames)[1]->ReadWhateverNextFrame(number)) {
      std::string name;
      frame->GetName(name);
      seen.emplace_back(name, number);
      // Each frame delivers into its own buffer, so the pointer is compared to pick the right one.
      if (frame == (*frames)[0]) {
        EXPECT_EQ(main_read(buffers_[0]), main_expected(static_cast<uint32_t>(number)));
      } else {
        EXPECT_EQ(at<double>(buffers_[1], 0),
                  api_test::fast_sample(static_cast<uint32_t>(number)).time);
      }
    }
    // RP66 V2 holds MAIN's first two frames in one record.
    const std::vector<std::pair<std::string, int32_t>> order =
        version == 1 ? std::vector<std::pair<std::string, int32_t>>{{"MAIN", 1},
                                                                    {"FAST", 1},
                                                                    {"MAIN", 2},
                                                                    {"FAST", 2},
                                                                    {"MAIN", 3}}
                     : std::vector<std::pair<std::string, int32_t>>{
                           {"MAIN", 1}, {"MAIN", 2}, {"FAST", 1}, {"MAIN", 3}, {"FAST", 2}};
    EXPECT_EQ(seen, order);
  }
}

TEST_F(Rp66FrameTest, InterleavedFrameTypesReadPerTypeAndInFileOrderGiveTheSameFrames) {
  // MAIN's and FAST's records in turn over many visible records: each frame
  // type read to its end with the other's records held gives, frame by
  // frame, what reading in file order gives.
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const std::vector<FileSpec> files{{.main_frames = 600, .fast_frames = 600}};
    using Frames = std::map<std::string, std::vector<std::pair<int32_t, std::vector<char>>>>;
    auto name_of = [](Rp66Frame* frame) {
      std::string name;
      frame->GetName(name);
      return name;
    };
    // Frame name to its frames in the order read, each with its number and a copy of its buffer.
    Frames per_type;
    {
      Rp66File file;
      Rp66File::FrameList& frames = *open_frames(file, version, files);
      set_up_all(frames, 1);
      // By the time the loop reaches FAST, MAIN has been read to its end, so FAST's 600 frames
      // come from the records held meanwhile.
      for (std::size_t index = 0; index < frames.size(); ++index) {
        int32_t number = 0;
        while (frames[index]->ReadNextFrame(number) == 1) {
          // The buffer is copied, as the next read overwrites it. The copy takes the whole buffer,
          // so the later comparison covers WAVE's room beyond its four samples as well.
          per_type[name_of(frames[index])].emplace_back(number, buffers_[index]);
        }
      }
    }
    Frames in_order;
    {
      // A second file object on the same fixture. The first is gone with its scope, so set_up_all
      // may replace the buffers it read into.
      Rp66File file;
      Rp66File::FrameList& frames = *open_frames(file, version, files);
      set_up_all(frames, 1);
      int32_t number = 0;
      while (Rp66Frame* frame = frames[0]->ReadWhateverNextFrame(number)) {
        // The place of the returned frame in the list is also the place of its buffer.
        const auto index = static_cast<std::size_t>(std::find(frames.begin(), frames.end(), frame) -
                                                    frames.begin());
        in_order[name_of(frame)].emplace_back(number, buffers_[index]);
      }
    }
    EXPECT_EQ(per_type["MAIN"].size(), 600u);
    EXPECT_EQ(per_type["FAST"].size(), 600u);
    // Compares names, numbers, order and bytes in one go; on failure it reports only that the two
    // differ.
    EXPECT_TRUE(per_type == in_order);
    EXPECT_EQ(main_read(per_type["MAIN"].back().second), main_expected(600));
  }
}

// NextFrame moves on to a frame and gives its number; DoRead then delivers its samples. Version 2
// is used because there MAIN's first record holds two frames, so the second round goes on within a
// record.
TEST_F(Rp66FrameTest, NextFrameAndDoReadSplitAReading) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 2);
  set_up_all(*frames, 1);
  Rp66Frame& main = *(*frames)[0];
  int32_t number = 0;
  ASSERT_EQ(main.NextFrame(number), 1);
  EXPECT_EQ(number, 1);
  // The buffer still holds its zeros: finding the frame has transferred nothing.
  EXPECT_EQ(main_read(buffers_[0]), (MainRead{0.0, {0, 0, 0}, 0, {0, 0, 0, 0}}));
  EXPECT_EQ(main.DoRead(), 1);
  EXPECT_EQ(main_read(buffers_[0]), main_expected(1));
  // The second frame of the same record.
  ASSERT_EQ(main.NextFrame(number), 1);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(main.DoRead(), 1);
  EXPECT_EQ(main_read(buffers_[0]), main_expected(2));
}

// The preview has its own setup, buffer and transfer. No read setup is made and no user buffer set
// here, so DoPreview has to work without them.
TEST_F(Rp66FrameTest, TheIndexPreviewFillsOnlyThePreviewBuffer) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  Rp66Frame& main = *(*frames)[0];
  int32_t size = 0;
  EXPECT_EQ(main.SetupIndexPreview(size), 1);
  // The index channel DEPT alone, one FDOUBL of 8 bytes. The buffer below is made with this same
  // fixed size, so the two numbers belong together.
  EXPECT_EQ(size, 8);
  std::vector<char> preview(8);
  main.SetUserPreviewBuffer(preview.data());
  EXPECT_EQ(main.GetUserPreviewBuffer(), preview.data());
  int32_t number = 0;
  // The preview needs a frame in hand, so NextFrame comes before DoPreview.
  ASSERT_EQ(main.NextFrame(number), 1);
  EXPECT_EQ(main.DoPreview(), 1);
  EXPECT_EQ(at<double>(preview, 0), api_test::main_sample(1).dept);
  EXPECT_EQ((*main.GetChannels())[0]->GetOffsetInPreviewBuffer(), 0);
}

// The first buffer is freed before the second setup. Had that setup kept the old transfers, the
// read would write into freed memory, which a memory checker reports even where the values come
// out right.
TEST_F(Rp66FrameTest, ANewSetupLeavesNoTransferIntoTheBufferBefore) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  Rp66Frame& main = *(*frames)[0];
  int32_t size = 0;
  {
    std::vector<char> gone(64);
    main.SetupReadChannels(size, nullptr, 1);
    main.SetUserBuffer(gone.data());
  }
  // Repeats the setup with the old buffer already gone: the call must not touch it, and the new
  // buffer is set only afterwards.
  main.SetupReadChannels(size, nullptr, 1);
  std::vector<char> buffer(static_cast<std::size_t>(size));
  main.SetUserBuffer(buffer.data());
  int32_t number = 0;
  ASSERT_EQ(main.ReadNextFrame(number), 1);
  EXPECT_EQ(main_read(buffer), main_expected(1));
}

TEST_F(Rp66FrameTest, TheRecordSizeIsTheRecordLengthPlus4) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  set_up_all(*frames, 1);
  int32_t number = 0;
  ASSERT_EQ((*frames)[0]->ReadNextFrame(number), 1);
  // The expected length comes from encoding MAIN's first frame again with the test support, so it
  // follows the fixture's samples instead of a fixed number.
  const std::size_t body =
      testsupport::dlis::frame_data_body(api_test::kMainFrame, 1, api_test::main_channels(1))
          .size();
  EXPECT_EQ((*frames)[0]->GetLogicalRecordSize(), static_cast<int32_t>(body + 4));
}

TEST_F(Rp66FrameTest, RecordSizesOfTheRecordsThatArriveAreAddedUp) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  set_up_all(*frames, 1);
  // Starting at 7 shows that the sizes are added to the caller's value: the result is 7 plus the
  // record bodies.
  uint32_t total = 7;  // not cleared at the start
  // The file keeps the address and adds to total during later reads, so the variable has to live
  // until StopSumIflrSize.
  file.StartSumIflrSize(&total);
  // MAIN's records are its own; FAST's arrive at FAST while they are
  // searched for, and are held (its read-ahead).
  int32_t number = 0;
  while ((*frames)[0]->ReadNextFrame(number) == 1) {
  }
  std::size_t expected = 7;
  // FAST's two records alone are expected, and by their bare bodies, without the 4 that
  // GetLogicalRecordSize adds.
  for (uint32_t k = 1; k <= 2; ++k) {
    expected +=
        testsupport::dlis::frame_data_body(api_test::kFastFrame, k, api_test::fast_channels(k))
            .size();
  }
  EXPECT_EQ(total, expected);
  file.StopSumIflrSize();
  // The first held FAST record is delivered after the stop; it was counted on arrival and leaves
  // the total as it is.
  EXPECT_EQ((*frames)[1]->ReadNextFrame(number), 1);
  EXPECT_EQ(total, expected);
}

// A setup can succeed and still leave a frame that cannot be written: channels with no place in
// the read buffer are noticed by WriteNextFrame, which then returns 0.
TEST_F(Rp66FrameTest, WriteSetupsThatCannotWrite) {
  Rp66File input;
  Rp66File::FrameList* in = open_frames(input, 1);
  set_up_all(*in, 1);
  Rp66File output;
  ASSERT_EQ(output.Open(path_of("out.dlis").c_str(), Rp66File::Write, "OUT", 1, &input), 1);
  Rp66File::ChannelList* channels = nullptr;
  Rp66File::FrameList* frames = nullptr;
  // Makes the output's own channels and frames after those of the input and sets both pointers to
  // the lists.
  output.CloneStaticData(input, channels, frames);
  ASSERT_EQ(frames->size(), 2u);
  Rp66Frame& main = *(*frames)[0];
  // Unlike SetupReadChannels, where nullptr stands for the whole frame, a missing channel list is
  // refused here.
  EXPECT_EQ(main.SetupWriteChannelsFromReadBuffer(nullptr, (*in)[0]), 0);
  // MAIN read without TEMP: TEMP is not written, and no frame can be.
  Rp66File::ChannelList* read_channels = (*in)[0]->GetChannels();
  Rp66File::ChannelList without_temp{(*read_channels)[0], (*read_channels)[1], (*read_channels)[3]};
  int32_t size = 0;
  (*in)[0]->SetupReadChannels(size, &without_temp, 1);
  std::vector<char> buffer(static_cast<std::size_t>(size));
  (*in)[0]->SetUserBuffer(buffer.data());
  // Answers 1 although TEMP has no place in the 8 + 12 + 40 = 60 bytes of the read buffer.
  EXPECT_EQ(main.SetupWriteChannelsFromReadBuffer(main.GetChannels(), (*in)[0]), 1);
  main.SetUserBuffer(buffer.data());
  // The static data go out before the first frame is tried, so the 0 below comes from the missing
  // channel and not from the order of calls.
  output.WriteStaticData();
  EXPECT_EQ(main.WriteNextFrame(), 0);
  // FAST's read setup placed none of its channels either.
  Rp66Frame& fast = *(*frames)[1];
  // FAST's channels are paired with MAIN's read frame, which delivers neither TIME nor TENS.
  EXPECT_EQ(fast.SetupWriteChannelsFromReadBuffer(fast.GetChannels(), (*in)[0]), 1);
  fast.SetUserBuffer(buffer.data());
  EXPECT_EQ(fast.WriteNextFrame(), 0);
}

TEST_F(Rp66FrameTest, DeleteTakesTheFrameObjectAlsoOfAFrameNotInTheList) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  Rp66Frame* fast = (*frames)[1];
  // For a frame still in the list, Delete also takes it out of the list, and the test does not
  // delete the pointer itself.
  EXPECT_EQ(file.Delete(fast), 1);
  EXPECT_EQ(frames->size(), 1u);
  std::vector<std::string> names;
  file.GetObjectNames("FRAME", names);
  EXPECT_EQ(names, std::vector<std::string>{"MAIN"});
  // A frame the file never made: its FRAME object goes all the same.
  frames = file.ReadFrameObjects();
  Rp66Frame* main = (*frames)[0];
  // Taking the frame out of the list makes the caller its owner, hence the delete at the end of
  // the test.
  frames->erase(frames->begin());
  EXPECT_EQ(file.Delete(main), 1);
  // names still holds MAIN from the call above, so the empty result also shows that GetObjectNames
  // clears the list it is given.
  file.GetObjectNames("FRAME", names);
  EXPECT_TRUE(names.empty());
  delete main;
}

// A frame a caller took out of the list outlives the file's frames: once
// they are read again, cleared, or the file closed or gone, it keeps its
// name and attributes, belongs to no file (no channels, no frame type: a
// setup lays out nothing, a read delivers nothing) and is deleted by the
// caller, before or after the others it was made with.
TEST_F(Rp66FrameTest, AFrameTakenOutOfTheListOutlivesTheFilesFrames) {
  enum class End { kReadAgain, kClear, kClose, kFileGone };
  struct Case {
    const char* what;
    End end;
    std::vector<std::size_t> taken;  // places in the list, taken out
    bool set_up_first;               // read set up and one frame read before
  };
  const std::vector<Case> cases = {
      {"first, read again", End::kReadAgain, {0}, false},
      {"last, cleared", End::kClear, {1}, true},
      {"both, closed", End::kClose, {0, 1}, true},
      {"first, the file gone", End::kFileGone, {0}, true},
      {"last, read again after a setup", End::kReadAgain, {1}, true},
  };
  // In list order, so that a place in Case::taken finds the name expected of the frame.
  const std::vector<std::string> names = {"MAIN", "FAST"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held by pointer so that one case can destroy the file while the frames taken out of it live
    // on.
    auto file = std::make_unique<Rp66File>();
    Rp66File::FrameList* frames = open_frames(*file, 1);
    ASSERT_EQ(frames->size(), 2u);
    if (c.set_up_first) {
      set_up_all(*frames, 1);
      int32_t number = 0;
      EXPECT_EQ((*frames)[0]->ReadNextFrame(number), 1);
    }
    std::vector<Rp66Frame*> kept;
    // The pointers are collected before anything is erased, because erasing shifts the places:
    // with {0, 1}, once place 0 is gone FAST stands at 0 and place 1 is past the end.
    for (std::size_t place : c.taken) kept.push_back((*frames)[place]);
    for (Rp66Frame* frame : kept) frames->erase(std::find(frames->begin(), frames->end(), frame));
    switch (c.end) {
      case End::kReadAgain:
        // A frame taken out does not come back: reading again makes two new frames beside the one
        // kept.
        EXPECT_EQ(file->ReadFrameObjects()->size(), 2u) << "the FRAME objects are there";
        break;
      case End::kClear:
        file->ClearFrames();
        break;
      case End::kClose:
        file->CloseFile();
        break;
      case End::kFileGone:
        file.reset();
        break;
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
      Rp66Frame& frame = *kept[k];
      std::string text;
      frame.GetName(text);
      EXPECT_EQ(text, names[c.taken[k]]);
      frame.GetObname(text);
      EXPECT_EQ(text, "2 0 " + names[c.taken[k]]);
      EXPECT_TRUE(frame.GetChannels()->empty());
      int32_t size = -1;
      // With no channels to lay out the setup still answers 1, as it does for an empty choice.
      EXPECT_EQ(frame.SetupReadChannels(size, nullptr, 1), 1);
      int32_t number = -1;
      EXPECT_EQ(frame.ReadNextFrame(number), 0);
      // Just the 4 that is added to a record length, with no record behind it, even for a MAIN
      // that had read one before.
      EXPECT_EQ(frame.GetLogicalRecordSize(), 4);
      // There is no FRAME object left to write to, so the answer is 0.
      EXPECT_EQ(frame.PutIndexMin(1.0f), 0);
      EXPECT_EQ(frame.ReadWhateverNextFrame(number), nullptr);
    }
    // One deleted while the file lives on (where it does), the other after.
    delete kept.front();
    if (file != nullptr) file->ClearFrames();
    // With a single frame kept, front and back are the same pointer, which was deleted above.
    if (kept.size() > 1) delete kept.back();
    if (file != nullptr) {
      // The file reads its frames again as before.
      EXPECT_EQ(file->ReadFrameObjects()->size(), c.end == End::kClose ? 0u : 2u);
    }
  }
}

TEST_F(Rp66FrameTest, PutIndexMinWritesTheFrameObjectsValue) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  Rp66Frame& main = *(*frames)[0];
  EXPECT_EQ(main.PutIndexMin(1.5f), 1);
  EXPECT_EQ(main.PutIndexMax(2.5f), 1);
  EXPECT_EQ(main.GetIndexMin(), 9) << "the frame shows what it read";
  Rp66Repcode type = kRp66NoType;
  std::string units;
  std::vector<platform::Variant> values;
  file.GetAttribute("FRAME", "MAIN", "INDEX-MIN", type, units, values);
  EXPECT_EQ(values, std::vector<platform::Variant>{platform::Variant::r8(1.5)});
  file.GetAttribute("FRAME", "MAIN", "INDEX-MAX", type, units, values);
  EXPECT_EQ(values, std::vector<platform::Variant>{platform::Variant::r8(2.5)});
}

TEST_F(Rp66FrameTest, BookmarksAndRewindGoBackToFramesRead) {
  Rp66File file;
  Rp66File::FrameList* frames = open_frames(file, 1);
  set_up_all(*frames, 1);
  Rp66Frame& main = *(*frames)[0];
  int32_t number = 0;
  ASSERT_EQ(main.ReadNextFrame(number), 1);
  // The record in hand, MAIN's first: restored, it is read again.
  Rp66Bookmark* mark = file.GetBookmark(nullptr);
  std::vector<int32_t> numbers;
  while (main.ReadNextFrame(number) == 1) numbers.push_back(number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{2, 3}));
  // Moves the reading position; the channel setup and the buffer stay, so reading goes on without
  // another setup.
  file.RestoreBookmark(mark);
  numbers.clear();
  while (main.ReadNextFrame(number) == 1) numbers.push_back(number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));

  // Goes back to the first logical file. Setup and buffers outlive this too, as the last check on
  // buffers_[0] shows.
  file.Rewind();
  std::string id;
  file.GetFileId(id);
  EXPECT_EQ(id.substr(0, 4), "MAIN");
  numbers.clear();
  while (main.ReadNextFrame(number) == 1) numbers.push_back(number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(main_read(buffers_[0]), main_expected(3));
}

TEST_F(Rp66FrameTest, TextSamplesPointIntoTheFramesOwnSlots) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  const rp66::ObName depth{1, 0, "DEPT"};
  const rp66::ObName note{1, 0, "NOTE"};
  const rp66::ObName frame_name{1, 0, "NOTES"};
  dlis::DlisFile unit;
  // The CHANNEL set lists NOTE before DEPT, the frame DEPT before NOTE. The samples and the buffer
  // layout both follow the frame.
  unit.label(1, "TEXTS")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "TEXTS"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType,
            dlis::channel_body({{.name = note, .representation_code = rp66::ASCII},
                                {.name = depth, .representation_code = rp66::FSINGL}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{frame_name, {depth, note}}}));
  const char* texts[] = {"first", "the second one"};
  for (uint32_t k = 1; k <= 2; ++k) {
    testsupport::Bytes samples;
    // Samples are appended in the frame's channel order; the other way round, the text's bytes
    // would be read as DEPT's number.
    rp66::put_fsingl(samples, static_cast<float>(k));
    rp66::put_ascii(samples, texts[k - 1]);
    unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(frame_name, k, samples));
  }
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("texts.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  file.ReadSets();
  file.ReadChannelObjects();
  Rp66Frame& frame = *(*file.ReadFrameObjects())[0];
  int32_t size = 0;
  frame.SetupReadChannels(size, nullptr, 1);
  // DEPT's four bytes, then NOTE's pointer where a pointer may stand.
  EXPECT_EQ(size, 16);
  EXPECT_EQ((*frame.GetChannels())[1]->GetOffsetInBuffer(), 8);
  std::vector<char> buffer(static_cast<std::size_t>(size));
  frame.SetUserBuffer(buffer.data());
  for (uint32_t k = 1; k <= 2; ++k) {
    int32_t number = 0;
    ASSERT_EQ(frame.ReadNextFrame(number), 1);
    EXPECT_EQ(at<float>(buffer, 0), static_cast<float>(k));
    // The buffer holds the address of the text, not its characters. It is followed right after the
    // read that set it, before the next read can replace the text.
    EXPECT_STREQ(at<const char*>(buffer, 8), texts[k - 1]);
  }
}

}  // namespace
}  // namespace framesrv

// Frame-data records whose frame no FRAME object describes: no frame's
// reading takes them and the walk over every frame passes them over, so the
// file counts them for its reader to learn of (a conversion that met one
// read less than the file holds). Records of described frames, records of
// another type and end-of-data records are not counted; each record is
// counted once however often the file is read.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

// A FRAME object the file does not hold.
const rp66::ObName kGhostFrame{kOrigin, 0, "GHOST"};
const rp66::ObName kOtherGhost{kOrigin, 3, "MAIN"};

// One record after the sets: its type and the frame its reference names;
// end_of_data makes it the end-of-data record of that frame.
struct Record {
  uint8_t type;
  rp66::ObName frame;
  bool end_of_data = false;
};

// MAIN's and FAST's frames 1 and 2 in turn, with the given records put
// before MAIN's second frame and at the end.
dlis::DlisFile unit_with(const std::vector<Record>& between, const std::vector<Record>& after) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "GHOSTS").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, 1));
  for (const SetSpec& set : {origin_set(1), parameter_set(), channel_set(1), frame_set(1)}) {
    unit.eflr(set.record_type, set_body(set, 1));
  }
  auto put = [&unit](const std::vector<Record>& records) {
    for (uint32_t k = 0; k < records.size(); ++k) {
      const Record& r = records[k];
      if (r.end_of_data) {
        unit.iflr(dlis::kEndOfDataType, dlis::end_of_data_body(r.frame, r.type));
      } else {
        unit.iflr(r.type, dlis::frame_data_body(r.frame, k + 1, main_channels(k + 1)));
      }
    }
  };
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kMainFrame, 1, main_channels(1)));
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kFastFrame, 1, fast_channels(1)));
  put(between);
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kMainFrame, 2, main_channels(2)));
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kFastFrame, 2, fast_channels(2)));
  put(after);
  return unit;
}

struct UndescribedCase {
  std::string name;
  std::vector<Record> between;
  std::vector<Record> after;
  uint64_t counted;
};

const std::vector<UndescribedCase> kCases{
    {"NoneBesideTheDescribedFrames", {}, {}, 0},
    {"OneBetweenTheFrames", {{dlis::kFrameDataType, kGhostFrame}}, {}, 1},
    {"OneAfterTheLastFrame", {}, {{dlis::kFrameDataType, kGhostFrame}}, 1},
    {"SeveralOfTwoFrames",
     {{dlis::kFrameDataType, kGhostFrame}, {dlis::kFrameDataType, kOtherGhost}},
     {{dlis::kFrameDataType, kGhostFrame}},
     3},
    // A record of no-format data, and the end of a frame type's data, are
    // no frame data whatever they name.
    {"OtherTypesAndEndsOfDataNotCounted",
     {{dlis::kNoFormatType, kGhostFrame}, {dlis::kFrameDataType, kGhostFrame, true}},
     {{dlis::kFrameDataType, kMainFrame, true}},
     0},
};

// How a reader takes the frames: each frame read to its end in turn, or
// whatever frame comes next through the file.
enum class Reading { each_frame, whatever_next };

struct ReadingCase {
  UndescribedCase records;
  Reading reading;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.records.name; }

class UndescribedFrameRecords : public ApiTest, public testing::WithParamInterface<ReadingCase> {
 protected:
  // Every frame of the file read once the chosen way (the frames set up to
  // hold the records met while another is read): the frames read.
  static int read_every_frame(Rp66File::FrameList& frames, Reading reading) {
    int read = 0;
    int32_t number = 0;
    if (reading == Reading::whatever_next) {
      while (frames[0]->ReadWhateverNextFrame(number) != nullptr) ++read;
      return read;
    }
    for (Rp66Frame* frame : frames) {
      while (frame->ReadNextFrame(number) == 1) ++read;
    }
    return read;
  }
};

TEST_P(UndescribedFrameRecords, AreCountedOnceEachAsTheFramesAreRead) {
  const ReadingCase& c = GetParam();
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("in.dlis", unit_with(c.records.between, c.records.after)).c_str(),
                      Rp66File::Read, "", 0, nullptr),
            1);
  ASSERT_EQ(file.ReadSets(), 1);
  file.ReadChannelObjects();
  Rp66File::FrameList& frames = *file.ReadFrameObjects();
  ASSERT_EQ(frames.size(), 2u);
  const std::vector<std::vector<char>> buffers = set_up_frames(frames, 1);
  // The sets end at the first frame record: nothing is met before a frame
  // is read.
  EXPECT_EQ(file.GetUndescribedFrameRecordCount(), 0u);

  EXPECT_EQ(read_every_frame(frames, c.reading), 4);
  EXPECT_EQ(file.GetUndescribedFrameRecordCount(), c.records.counted);

  // Read again from the start: the same records, not counted again.
  file.Rewind();
  EXPECT_EQ(read_every_frame(frames, c.reading), 4);
  EXPECT_EQ(file.GetUndescribedFrameRecordCount(), c.records.counted);
}

std::vector<ReadingCase> every_reading() {
  std::vector<ReadingCase> cases;
  for (Reading reading : {Reading::each_frame, Reading::whatever_next}) {
    for (const UndescribedCase& records : kCases) cases.push_back({records, reading});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWay, UndescribedFrameRecords, testing::ValuesIn(every_reading()),
                         [](const testing::TestParamInfo<ReadingCase>& info) {
                           return std::string(info.param.reading == Reading::each_frame
                                                  ? "EachFrame"
                                                  : "WhateverNext") +
                                  info.param.records.name;
                         });

}  // namespace
}  // namespace framesrv::api_test

// RP66 V1 frame-data records that hold bytes after their one frame (a
// writer that put several frames into a record): each record gives its
// first frame, and the reader is told once per frame type how many bytes
// the first such record left unread.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

const rp66::ObName kTextFrame{kOrigin, 0, "TEXTS"};
const rp66::ObName kFixedFrame{kOrigin, 0, "FIXED"};

// One frame of TEXTS: A (FDOUBL) and T (ASCII, of variable length).
Bytes texts_frame(double a, const std::string& t) {
  Bytes out;
  rp66::put_fdoubl(out, a);
  rp66::put_ascii(out, t);
  return out;
}

// One frame of FIXED: B (SLONG).
Bytes fixed_frame(int32_t b) { return rp66::encode(rp66::SLONG, {int64_t{b}}); }

dlis::DlisFile records_unit() {
  auto channel = [](const char* name, uint8_t code) {
    return test::Row{{kOrigin, 0, name},
                     {value(rp66::encode(rp66::USHORT, {int64_t{code}})),
                      value(rp66::encode(rp66::UVARI, {int64_t{1}}))}};
  };
  const test::SetSpec channels{
      dlis::kChannelType,
      "CHANNEL",
      {{"REPRESENTATION-CODE", std::nullopt, rp66::USHORT},
       {"DIMENSION", std::nullopt, rp66::UVARI}},
      {channel("A", rp66::FDOUBL), channel("T", rp66::ASCII), channel("B", rp66::SLONG)}};
  auto listed = [](const std::vector<rp66::ObName>& names) {
    dlis::Attribute attribute = value(test::names_of(names, 1));
    attribute.count = static_cast<uint32_t>(names.size());
    return std::optional<dlis::Attribute>(attribute);
  };
  const test::SetSpec frames{dlis::kFrameType,
                             "FRAME",
                             {{"CHANNELS", std::nullopt, rp66::OBNAME}},
                             {{kTextFrame, {listed({{kOrigin, 0, "A"}, {kOrigin, 0, "T"}})}},
                              {kFixedFrame, {listed({{kOrigin, 0, "B"}})}}}};
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "RECORDS").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, 1));
  unit.eflr(dlis::kOriginType, set_body(origin_set(1), 1));
  unit.eflr(dlis::kChannelType, set_body(channels, 1));
  unit.eflr(dlis::kFrameType, set_body(frames, 1));
  // TEXTS: frames 1 and 2 in one record (the second frame's 12 bytes left
  // over), 3 alone, 4 and two more in one record.
  Bytes first = texts_frame(1.5, "one");
  testsupport::put_bytes(first, texts_frame(2.5, "two"));
  Bytes last = texts_frame(4.5, "four");
  testsupport::put_bytes(last, texts_frame(5.5, "five"));
  testsupport::put_bytes(last, texts_frame(6.5, "six"));
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kTextFrame, 1, first));
  // FIXED: one frame a record, then a record of two.
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kFixedFrame, 1, fixed_frame(10)));
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kTextFrame, 3, texts_frame(3.5, "three")));
  Bytes two_fixed = fixed_frame(20);
  testsupport::put_bytes(two_fixed, fixed_frame(30));
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kFixedFrame, 2, two_fixed));
  unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kTextFrame, 4, last));
  return unit;
}

// One frame as the test shows it: "NAME number: values".
std::string frame_text(Rp66Frame* frame, bool texts, const std::vector<char>& buffer,
                       int32_t number) {
  std::string text;
  frame->GetName(text);
  text += " " + std::to_string(number) + ":";
  if (texts) {
    double a = 0;
    const char* t = nullptr;
    std::memcpy(&a, buffer.data(), sizeof a);
    std::memcpy(&t, buffer.data() + 8, sizeof t);
    text += " " + std::to_string(a) + " " + (t != nullptr ? t : "");
  } else {
    int32_t b = 0;
    std::memcpy(&b, buffer.data(), sizeof b);
    text += " " + std::to_string(b);
  }
  return text;
}

class V1FrameRecords : public ApiTest {
 protected:
  // The records unit opened, its sets read: its two frame types, TEXTS first.
  void open_records(Rp66File& file, Rp66File::FrameList*& frames) {
    ASSERT_EQ(file.Open(disk_unit("records.dlis", records_unit()).c_str(), Rp66File::Read, "", 0,
                        nullptr),
              1);
    ASSERT_EQ(file.ReadSets(), 1);
    file.ReadChannelObjects();
    frames = file.ReadFrameObjects();
    ASSERT_EQ(frames->size(), 2u);
  }

  std::vector<std::string> bytes_after_frame_notices() {
    std::vector<std::string> notices;
    for (const test::Message& m : parent_.messages()) {
      if (m.id == R66::FTBytesAfterFrame) notices.push_back(m.text);
    }
    return notices;
  }
};

const std::vector<std::string> kNotices{
    "Frame-data record of frame [2,0,TEXTS] holds 12 bytes after its frame; they are "
    "not read (an RP66 V1 record holds one frame).",
    "Frame-data record of frame [2,0,FIXED] holds 4 bytes after its frame; they are "
    "not read (an RP66 V1 record holds one frame)."};

TEST_F(V1FrameRecords, GiveTheirFirstFrameAndTellOfTheRestOncePerFrameType) {
  Rp66File file;
  Rp66File::FrameList* frames = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_records(file, frames));
  const std::vector<std::vector<char>> buffers = set_up_frames(*frames, 1);
  std::vector<std::string> read;
  int32_t number = 0;
  while (Rp66Frame* frame = (*frames)[0]->ReadWhateverNextFrame(number)) {
    const bool texts = frame == (*frames)[0];
    read.push_back(frame_text(frame, texts, buffers[texts ? 0 : 1], number));
  }
  EXPECT_EQ(read, (std::vector<std::string>{"TEXTS 1: 1.500000 one", "FIXED 1: 10",
                                            "TEXTS 3: 3.500000 three", "FIXED 2: 20",
                                            "TEXTS 4: 4.500000 four"}));
  EXPECT_EQ(bytes_after_frame_notices(), kNotices);
}

// Read per frame type with read-ahead, FIXED's records are held while TEXTS
// is read to its end and read from memory after: the same frames, and the
// same notices (FIXED's record of bytes after its frame is one held).
TEST_F(V1FrameRecords, HeldGiveTheSameFramesAndNotices) {
  Rp66File file;
  Rp66File::FrameList* frames = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_records(file, frames));
  const std::vector<std::vector<char>> buffers = set_up_frames(*frames, 1);
  std::vector<std::string> read;
  for (std::size_t index = 0; index < frames->size(); ++index) {
    int32_t number = 0;
    while ((*frames)[index]->ReadNextFrame(number) == 1) {
      read.push_back(frame_text((*frames)[index], index == 0, buffers[index], number));
    }
  }
  EXPECT_EQ(read, (std::vector<std::string>{"TEXTS 1: 1.500000 one", "TEXTS 3: 3.500000 three",
                                            "TEXTS 4: 4.500000 four", "FIXED 1: 10",
                                            "FIXED 2: 20"}));
  EXPECT_EQ(bytes_after_frame_notices(), kNotices);
}

}  // namespace
}  // namespace framesrv::api_test

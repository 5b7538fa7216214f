// RP66 V1 frame-data records that hold bytes after their one frame (a
// writer that put several frames into a record): each record gives its
// first frame, and the reader is told once per frame type how many bytes
// the first such record left unread. And each record's frame type and
// frame number as its header gives them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_exception.h"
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
  EXPECT_FALSE(file.FrameRecordBytesLeftUnread());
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
  EXPECT_TRUE(file.FrameRecordBytesLeftUnread());
}

// The reader's lines on a damaged record name the file after their text:
// the bytes after a frame, and a frame the record cuts short.
TEST_F(V1FrameRecords, LinesOnDamagedRecordsNameTheFile) {
  dlis::DlisFile cut = records_unit();
  cut.iflr(dlis::kFrameDataType, dlis::frame_data_body(kFixedFrame, 3, Bytes{0, 1}));
  struct Case {
    const char* name;
    dlis::DlisFile unit;
    std::vector<std::string> texts;  // each line's text before the file's name
  };
  const Case cases[] = {
      {"doubled.dlis", records_unit(), kNotices},
      {"cut.dlis", cut, {kNotices[0], kNotices[1], "Attempt to read 1 elements, only read 0."}},
  };
  // Nothing swallows the reader's lines.
  e66_GetExecutive()->SetMessageHook(nullptr, nullptr);
  for (const Case& c : cases) {
    const std::string path = disk_unit(c.name, c.unit);
    testing::internal::CaptureStderr();
    {
      Rp66File file;
      ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1) << c.name;
      ASSERT_EQ(file.ReadSets(), 1) << c.name;
      file.ReadChannelObjects();
      Rp66File::FrameList* frames = file.ReadFrameObjects();
      const std::vector<std::vector<char>> buffers = set_up_frames(*frames, 1);
      // The frame the record cuts short throws its id.
      try {
        int32_t number = 0;
        while ((*frames)[0]->ReadWhateverNextFrame(number) != nullptr) {
        }
      } catch (const e66_Exception&) {
      }
    }
    std::string expected;
    for (const std::string& text : c.texts) {
      expected += text + " On storage unit \"" + path + "\".\n";
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.name;
  }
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
  EXPECT_EQ(read,
            (std::vector<std::string>{"TEXTS 1: 1.500000 one", "TEXTS 3: 3.500000 three",
                                      "TEXTS 4: 4.500000 four", "FIXED 1: 10", "FIXED 2: 20"}));
  EXPECT_EQ(bytes_after_frame_notices(), kNotices);
}

// Frame types named F and F1 (one's name begins the other's) whose records
// alternate, their frame numbers UVARIs of one, two and four bytes, some
// written wider than they need.
struct NumberedRecord {
  bool first_type;  // F, else F1
  uint32_t number;
  int number_width;  // 0 for the fewest bytes
  int32_t value;
};

const std::vector<NumberedRecord> kNumberedRecords{
    {true, 1, 0, 11},          {false, 1, 0, 21},     {true, 127, 0, 12},
    {false, 2, 2, 22},         {true, 128, 0, 13},    {false, 3, 4, 23},
    {true, 16383, 0, 14},      {true, 16384, 0, 15},  {false, 0x3FFFFFFF, 0, 24},
    {true, 0x12345678, 4, 16}, {false, 70000, 0, 25},
};

dlis::DlisFile prefixed_names_unit() {
  const rp66::ObName f{kOrigin, 0, "F"};
  const rp66::ObName f1{kOrigin, 0, "F1"};
  auto channel = [](const char* name) {
    return test::Row{{kOrigin, 0, name},
                     {value(rp66::encode(rp66::USHORT, {int64_t{rp66::SLONG}})),
                      value(rp66::encode(rp66::UVARI, {int64_t{1}}))}};
  };
  const test::SetSpec channels{dlis::kChannelType,
                               "CHANNEL",
                               {{"REPRESENTATION-CODE", std::nullopt, rp66::USHORT},
                                {"DIMENSION", std::nullopt, rp66::UVARI}},
                               {channel("B"), channel("C")}};
  auto listed = [](const char* name) {
    dlis::Attribute attribute = value(test::names_of({{kOrigin, 0, name}}, 1));
    attribute.count = 1;
    return std::optional<dlis::Attribute>(attribute);
  };
  const test::SetSpec frames{dlis::kFrameType,
                             "FRAME",
                             {{"CHANNELS", std::nullopt, rp66::OBNAME}},
                             {{f, {listed("B")}}, {f1, {listed("C")}}}};
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "NUMBERS").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, 1));
  unit.eflr(dlis::kOriginType, set_body(origin_set(1), 1));
  unit.eflr(dlis::kChannelType, set_body(channels, 1));
  unit.eflr(dlis::kFrameType, set_body(frames, 1));
  for (const NumberedRecord& record : kNumberedRecords) {
    unit.iflr(dlis::kFrameDataType,
              dlis::frame_data_body(record.first_type ? f : f1, record.number,
                                    fixed_frame(record.value), record.number_width));
  }
  return unit;
}

// Each frame type is given its own records only, a name that begins
// another's not taken for it, and every frame number whatever its width:
// read per type with read-ahead, F first and F1 first (the other's records
// held), and in file order.
TEST_F(V1FrameRecords, NumbersOfEveryWidthAndNamesThatBeginAnother) {
  std::vector<std::string> per_type[2];
  std::vector<std::string> in_order;
  for (const NumberedRecord& record : kNumberedRecords) {
    const std::string text = std::string(record.first_type ? "F " : "F1 ") +
                             std::to_string(record.number) + ": " + std::to_string(record.value);
    per_type[record.first_type ? 0 : 1].push_back(text);
    in_order.push_back(text);
  }
  const std::string path = disk_unit("numbers.dlis", prefixed_names_unit());
  enum class Order { f_first, f1_first, file_order };
  for (const Order order : {Order::f_first, Order::f1_first, Order::file_order}) {
    SCOPED_TRACE(order == Order::f_first    ? "F first"
                 : order == Order::f1_first ? "F1 first"
                                            : "in file order");
    Rp66File file;
    ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    ASSERT_EQ(file.ReadSets(), 1);
    file.ReadChannelObjects();
    Rp66File::FrameList& frames = *file.ReadFrameObjects();
    ASSERT_EQ(frames.size(), 2u);
    const std::vector<std::vector<char>> buffers = set_up_frames(frames, 1);
    std::vector<std::string> read;
    std::vector<std::string> expected;
    int32_t number = 0;
    if (order == Order::file_order) {
      while (Rp66Frame* frame = frames[0]->ReadWhateverNextFrame(number)) {
        read.push_back(frame_text(frame, false, buffers[frame == frames[0] ? 0 : 1], number));
      }
      expected = in_order;
    } else {
      for (const std::size_t index : order == Order::f_first ? std::vector<std::size_t>{0, 1}
                                                             : std::vector<std::size_t>{1, 0}) {
        while (frames[index]->ReadNextFrame(number) == 1) {
          read.push_back(frame_text(frames[index], false, buffers[index], number));
        }
        expected.insert(expected.end(), per_type[index].begin(), per_type[index].end());
      }
    }
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(bytes_after_frame_notices().empty());
  }
}

}  // namespace
}  // namespace framesrv::api_test

// A unit cut inside its last visible record (a copy that stopped, a writer
// that died): what lies before the cut reads as it stands and the cut is
// reported (UnexpectedEndOfSU). A record cut short ends its reading with the
// id, once, never as a record of partial data taken for a whole one; a
// visible record cut before a record begins ends the data there.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

// Small visible records: the fixture's last one holds the rest of MAIN's
// second record (V2: of its second record of frames) and the records
// behind it.
constexpr std::size_t kVisibleRecord = 128;

// Where the last visible record begins, and the unit.
struct Unit {
  Bytes bytes;
  std::size_t last_visible_record;
};

Unit unit_of(const dlis::DlisFile& file) {
  return {file.bytes(), file.bytes().size() - file.blocks().back().data.size()};
}

// The fixture unit in small visible records.
Unit continued_record_unit(int version) {
  return unit_of(fixture_unit(version, {FileSpec{}}, kVisibleRecord));
}

// MAIN's first record of frames, then a visible record of its own holding
// the next one whole.
Unit new_record_unit(int version) {
  dlis::DlisFile file({.max_visible_record_length = 8192, .version = version});
  file.label(1, "CUT").logical_file(1);
  file.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, version));
  for (const test::SetSpec& set :
       {origin_set(version), parameter_set(), channel_set(version), frame_set(version)}) {
    file.eflr(set.record_type, set_body(set, version));
  }
  if (version == 1) {
    file.iflr(dlis::kFrameDataType, dlis::frame_data_body(kMainFrame, 1, main_channels(1)));
    file.block(dlis::visible_record({dlis::segment(
        0, dlis::kFrameDataType, dlis::frame_data_body(kMainFrame, 2, main_channels(2)))}));
  } else {
    file.iflr(dlis::kFrameDataType,
              dlis::frame_data_body_v2(kMainFrame, {1, 2}, main_channels_v2({1, 2})));
    file.block(dlis::visible_record_v2({dlis::segment(
        0, dlis::kFrameDataType, dlis::frame_data_body_v2(kMainFrame, {3}, main_channels_v2({3})),
        {.version = 2})}));
  }
  return unit_of(file);
}

// The sets, the last visible record cut inside the CHANNEL set.
Unit sets_unit(int version) {
  dlis::DlisFile file({.max_visible_record_length = kVisibleRecord, .version = version});
  file.label(1, "CUT").logical_file(1);
  file.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, version));
  for (const test::SetSpec& set : {origin_set(version), parameter_set(), channel_set(version)}) {
    file.eflr(set.record_type, set_body(set, version));
  }
  return unit_of(file);
}

// An explicitly formatted record alone in a visible record of its own.
Bytes eflr_visible_record(uint8_t type, const Bytes& body, int version) {
  const Bytes segment = dlis::segment(dlis::kExplicitlyFormatted, type, body, {.version = version});
  return version == 1 ? dlis::visible_record({segment}) : dlis::visible_record_v2({segment});
}

// A logical file with its ORIGIN set, then the FILE-HEADER of a second one
// in the last visible record.
Unit second_file_unit(int version) {
  dlis::DlisFile file({.max_visible_record_length = 8192, .version = version});
  file.label(1, "CUT").logical_file(1);
  file.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, version));
  file.eflr(dlis::kOriginType, set_body(origin_set(version), version));
  file.block(eflr_visible_record(dlis::kFileHeaderType,
                                 header_body(FileSpec{.sequence = 2, .id = "NEXT"}, version),
                                 version));
  return unit_of(file);
}

// Sets without a FILE-HEADER, the last one in the last visible record.
Unit headless_unit(int version) {
  dlis::DlisFile file({.max_visible_record_length = 8192, .version = version});
  file.label(1, "CUT").logical_file(1);
  file.eflr(dlis::kOriginType, set_body(origin_set(version), version));
  file.block(eflr_visible_record(dlis::kChannelType, set_body(channel_set(version), version),
                                 version));
  return unit_of(file);
}

// Visible records of 64 bytes: the first record (the FILE-HEADER, or an
// ORIGIN set in a unit without one) goes on in the last visible record.
Unit first_record_continued_unit(int version, bool fileHeader) {
  dlis::DlisFile file({.max_visible_record_length = 64, .version = version});
  file.label(1, "CUT").logical_file(1);
  if (fileHeader) {
    file.eflr(dlis::kFileHeaderType, header_body(FileSpec{}, version));
  } else {
    file.eflr(dlis::kOriginType, set_body(origin_set(version), version));
  }
  // Cut where the second visible record begins (behind the label and the
  // first).
  Unit unit = unit_of(file);
  unit.last_visible_record = 0;
  int data_blocks = 0;
  for (const testsupport::Block& block : file.blocks()) {
    if (block.mark) continue;
    unit.last_visible_record += block.data.size();
    if (++data_blocks == 2) break;
  }
  return unit;
}
Unit header_continued_unit(int version) { return first_record_continued_unit(version, true); }
Unit origin_continued_unit(int version) { return first_record_continued_unit(version, false); }

// Where in the last visible record a unit is cut.
enum class Cut { AtItsStart, InItsHeader, AfterItsSegmentHeader, InItsMiddle, BeforeItsLastByte };

const char* name_of(Cut cut) {
  switch (cut) {
    case Cut::AtItsStart:
      return "at its start";
    case Cut::InItsHeader:
      return "in its header";
    case Cut::AfterItsSegmentHeader:
      return "after its first segment's header";
    case Cut::InItsMiddle:
      return "in its middle";
    case Cut::BeforeItsLastByte:
      return "before its last byte";
  }
  return "";
}

// In its header: its length and marker byte are there (a header of zeros
// alone would be padding), the rest of the header not.
Bytes cut(const Unit& unit, Cut where, int version) {
  const std::size_t length = unit.bytes.size() - unit.last_visible_record;
  const std::size_t keep = where == Cut::AtItsStart    ? 0
                           : where == Cut::InItsHeader ? (version == 1 ? 3 : 5)
                           : where == Cut::AfterItsSegmentHeader ? (version == 1 ? 4 + 4 : 12 + 6)
                           : where == Cut::InItsMiddle           ? length / 2
                                                                 : length - 1;
  return {unit.bytes.begin(),
          unit.bytes.begin() + static_cast<std::ptrdiff_t>(unit.last_visible_record + keep)};
}

// A reading of frames: what it delivered (frame numbers, with the frame's
// name in file order) and the id that ended it.
struct Reading {
  std::vector<std::string> frames;
  std::optional<uint32_t> id;
};

class CutUnit : public ApiTest {
 protected:
  // The file at path with its sets, channels and frames read, every frame
  // set up.
  Rp66File::FrameList& open_frames(Rp66File& file, const std::string& path) {
    EXPECT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    EXPECT_EQ(file.ReadSets(), 1);
    file.ReadChannelObjects();
    Rp66File::FrameList& frames = *file.ReadFrameObjects();
    buffers_ = set_up_frames(frames, 1);
    return frames;
  }

  // MAIN frame by frame until the end or an id; then once more.
  Reading read_main(const std::string& path, int32_t* after) {
    Rp66File file;
    Rp66File::FrameList& frames = open_frames(file, path);
    Reading reading;
    int32_t number = 0;
    try {
      while (frames[0]->ReadNextFrame(number) == 1)
        reading.frames.push_back(std::to_string(number));
    } catch (const e66_Exception& e) {
      reading.id = e.id();
    }
    *after = frames[0]->ReadNextFrame(number);
    return reading;
  }

  // Every frame in file order until the end or an id.
  Reading read_in_file_order(const std::string& path) {
    Rp66File file;
    Rp66File::FrameList& frames = open_frames(file, path);
    Reading reading;
    int32_t number = 0;
    try {
      while (Rp66Frame* frame = frames[0]->ReadWhateverNextFrame(number)) {
        std::string name;
        frame->GetName(name);
        reading.frames.push_back(name + " " + std::to_string(number));
      }
    } catch (const e66_Exception& e) {
      reading.id = e.id();
    }
    return reading;
  }

  std::vector<std::vector<char>> buffers_;
};

TEST_F(CutUnit, FramesBeforeTheCutReadAndTheCutReported) {
  struct Case {
    const char* what;
    Unit (*unit)(int version);
    std::vector<Cut> cuts;
    // By version: MAIN's frames before the cut, and every frame in file
    // order before it.
    std::vector<std::string> main[2];
    std::vector<std::string> in_file_order[2];
    // The id that ends the reading; none where it ends as at the end.
    std::optional<uint32_t> id;
  };
  const Case cases[] = {
      // The unit ends before the record's next segment (also where it ends
      // between two visible records).
      {"a record continued in the last visible record",
       &continued_record_unit,
       {Cut::AtItsStart, Cut::InItsHeader, Cut::InItsMiddle, Cut::BeforeItsLastByte},
       {{"1"}, {"1", "2"}},
       {{"MAIN 1", "FAST 1"}, {"MAIN 1", "MAIN 2", "FAST 1"}},
       B66::UnexpectedEndOfSU},
      // The search for the next record meets the cut: the visible record
      // cut short is given up, and the data ends before it.
      {"a record that begins in the last visible record",
       &new_record_unit,
       {Cut::InItsHeader, Cut::AfterItsSegmentHeader, Cut::InItsMiddle, Cut::BeforeItsLastByte},
       {{"1"}, {"1", "2"}},
       {{"MAIN 1"}, {"MAIN 1", "MAIN 2"}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    for (int version : {1, 2}) {
      const Unit unit = c.unit(version);
      for (Cut where : c.cuts) {
        SCOPED_TRACE(std::string(c.what) + ", cut " + name_of(where) + ", version " +
                     std::to_string(version));
        const std::string path = write_unit("cut.dlis", cut(unit, where, version));
        parent_.clear();
        int32_t after = -1;
        const Reading main = read_main(path, &after);
        EXPECT_EQ(main.frames, c.main[version - 1]);
        EXPECT_EQ(main.id, c.id);
        const std::vector<uint32_t> ids = parent_.ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), B66::UnexpectedEndOfSU), 1);
        // Once: the next reading finds the end.
        EXPECT_EQ(after, 0);
        const Reading in_order = read_in_file_order(path);
        EXPECT_EQ(in_order.frames, c.in_file_order[version - 1]);
        EXPECT_EQ(in_order.id, c.id);
      }
      // Whole, the unit reads to its end.
      int32_t after = -1;
      EXPECT_EQ(read_main(write_unit("whole.dlis", unit.bytes), &after).id, std::nullopt);
    }
  }
}

// The set types of the current logical file, as its sets were read.
std::vector<std::string> set_types(Rp66File& file) {
  Rp66File::SetInfoList sets;
  file.GetSetDescs(sets);
  std::vector<std::string> types;
  for (const auto& set : sets) set->GetType(types.emplace_back());
  return types;
}

TEST_F(CutUnit, OpenAndTheNextLogicalFileEndWhereTheUnitIsCut) {
  struct Case {
    const char* what;
    Unit (*unit)(int version);
    std::vector<Cut> cuts;
    int32_t open;                   // what Open answers
    std::vector<std::string> sets;  // then the sets read
    int32_t whole_files;            // the logical files of the unit whole
  };
  const Case cases[] = {
      // The first logical file reads whole; there is no second.
      {"the FILE-HEADER of a second logical file",
       &second_file_unit,
       {Cut::InItsHeader, Cut::AfterItsSegmentHeader, Cut::InItsMiddle, Cut::BeforeItsLastByte},
       1,
       {"ORIGIN"},
       2},
      // No logical file begins.
      {"sets without a FILE-HEADER",
       &headless_unit,
       {Cut::InItsHeader, Cut::AfterItsSegmentHeader, Cut::InItsMiddle, Cut::BeforeItsLastByte},
       0,
       {},
       0},
      {"a FILE-HEADER going on in the visible record cut",
       &header_continued_unit,
       {Cut::AtItsStart, Cut::InItsHeader, Cut::AfterItsSegmentHeader},
       0,
       {},
       1},
      {"a set before any FILE-HEADER going on in the visible record cut",
       &origin_continued_unit,
       {Cut::AtItsStart, Cut::InItsHeader, Cut::AfterItsSegmentHeader},
       0,
       {},
       0},
  };
  for (const Case& c : cases) {
    for (int version : {1, 2}) {
      const Unit unit = c.unit(version);
      for (Cut where : c.cuts) {
        SCOPED_TRACE(std::string(c.what) + ", cut " + name_of(where) + ", version " +
                     std::to_string(version));
        parent_.clear();
        Rp66File file;
        const std::string path = write_unit("cut.dlis", cut(unit, where, version));
        std::optional<uint32_t> id;
        try {
          EXPECT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), c.open);
          if (c.open == 1) {
            EXPECT_EQ(file.ReadSets(), 1);
            EXPECT_EQ(set_types(file), c.sets);
            EXPECT_EQ(file.NextLogicalFile(), 0);
            EXPECT_EQ(file.NextLogicalFile(), 0);
          }
        } catch (const e66_Exception& e) {
          id = e.id();
        }
        EXPECT_EQ(id, std::nullopt);
        // The end inside a visible record was reported.
        const std::vector<uint32_t> ids = parent_.ids();
        EXPECT_NE(std::find(ids.begin(), ids.end(), B66::UnexpectedEndOfSU), ids.end());
      }
      // Whole, the unit opens as many logical files as it holds and is not
      // reported as cut.
      parent_.clear();
      Rp66File whole;
      int32_t files = whole.Open(write_unit("whole.dlis", unit.bytes).c_str(), Rp66File::Read, "",
                                 0, nullptr);
      if (files == 1) files += whole.NextLogicalFile();
      EXPECT_EQ(files, c.whole_files);
      EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{});
    }
  }
}

TEST_F(CutUnit, SetsCutShortAreReportedAsNotRead) {
  for (int version : {1, 2}) {
    const Unit unit = sets_unit(version);
    for (Cut where :
         {Cut::AtItsStart, Cut::InItsHeader, Cut::InItsMiddle, Cut::BeforeItsLastByte}) {
      SCOPED_TRACE(std::string("cut ") + name_of(where) + ", version " + std::to_string(version));
      Rp66File file;
      ASSERT_EQ(file.Open(write_unit("cut.dlis", cut(unit, where, version)).c_str(), Rp66File::Read,
                          "", 0, nullptr),
                1);
      EXPECT_EQ(file.ReadSets(), 0);
      EXPECT_EQ(file.LastCaughtId(), B66::UnexpectedEndOfSU);
    }
    Rp66File whole;
    ASSERT_EQ(
        whole.Open(write_unit("whole.dlis", unit.bytes).c_str(), Rp66File::Read, "", 0, nullptr),
        1);
    EXPECT_EQ(whole.ReadSets(), 1);
    EXPECT_EQ(whole.ReadChannelObjects()->size(), fixture_channels().size());
  }
}

TEST_F(CutUnit, ACopyEndsWithTheIdAtTheRecordCut) {
  for (int version : {1, 2}) {
    const Unit unit = continued_record_unit(version);
    for (Cut where :
         {Cut::AtItsStart, Cut::InItsHeader, Cut::InItsMiddle, Cut::BeforeItsLastByte}) {
      SCOPED_TRACE(std::string("cut ") + name_of(where) + ", version " + std::to_string(version));
      Rp66File input;
      ASSERT_EQ(input.Open(write_unit("cut.dlis", cut(unit, where, version)).c_str(),
                           Rp66File::Read, "", 0, nullptr),
                1);
      Rp66File output;
      const std::string out = version == 1 ? path_of("copy.dlis") : "sim:" + path_of("copy.tap");
      ASSERT_EQ(output.Open(out.c_str(), Rp66File::Write, "COPY", 1, &input), 1);
      output.WriteFileHeader();
      std::atomic<int> count{0};
      std::optional<uint32_t> id;
      try {
        input.CopyFileA(&output, nullptr, &count);
      } catch (const e66_Exception& e) {
        id = e.id();
      }
      EXPECT_EQ(id, B66::UnexpectedEndOfSU);
      // The four sets and the records of frames before the cut record.
      EXPECT_EQ(count.load(), 4 + 2);
      output.Close();
    }
  }
}

}  // namespace
}  // namespace framesrv::api_test

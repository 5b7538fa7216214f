// A logical file rebuilt through the API as plexmoor rebuilds one (static
// data cloned, every frame written from the read buffer of its source) and
// read back: every set object by object and every frame sample by sample
// as the source. The source has lower-case names, a frame without
// channels, a UNITS channel and (RP66 V2) an explicitly sized channel whose
// size changes from record to record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

const rp66::ObName kLowerDept{kOrigin, 0, "dept"};
const rp66::ObName kLowerGr{kOrigin, 0, "gr"};
const rp66::ObName kUnitChannel{kOrigin, 0, "unit"};
const rp66::ObName kSizedChannel{kOrigin, 0, "sized"};
const rp66::ObName kLowerMain{kOrigin, 0, "main"};
const rp66::ObName kNoChannels{kOrigin, 0, "empty"};
const rp66::ObName kOrphans{kOrigin, 0, "orphans"};

// The frames of "main", record by record: in RP66 V2 a record of two
// frames and one of one, "sized" of 3 and then 1 elements a frame.
struct RebuildRecord {
  std::vector<uint32_t> numbers;
  uint32_t sized = 0;
};

std::vector<RebuildRecord> rebuild_records(int version) {
  if (version == 2) return {{{1, 2}, 3}, {{3}, 1}};
  return {{{1}}, {{2}}, {{3}}};
}

const char* const kUnitTexts[] = {"m", "ft", "s"};

// The samples of a record, channel after channel (the size descriptor of
// "sized" first in V2).
Bytes rebuild_data(const RebuildRecord& r, int version) {
  Bytes data;
  if (version == 2) {
    testsupport::put_be32(data, 1);
    testsupport::put_be32(data, r.sized);
  }
  for (uint32_t k : r.numbers) rp66::put_fdoubl(data, 1.5 * k);
  for (uint32_t k : r.numbers) testsupport::put_bytes(data, fsingls({0.5f * k, -0.5f * k}));
  for (uint32_t k : r.numbers) rp66::put_units(data, kUnitTexts[k - 1]);
  if (version == 2) {
    for (uint32_t k : r.numbers) {
      for (uint32_t e = 0; e < r.sized; ++e) rp66::put_fsingl(data, 10.0f * k + e);
    }
  }
  return data;
}

// With `orphans`, a third frame whose CHANNELS name no channel of the file.
dlis::DlisFile rebuild_source(int version, bool orphans = false) {
  const auto numbers = static_cast<rp66::RepCode>(version == 2 ? rp66::ULONG : rp66::UVARI);
  auto number = [numbers](uint32_t n) -> std::optional<dlis::Attribute> {
    return value(rp66::encode(numbers, {int64_t{n}}));
  };
  auto channel = [&](const rp66::ObName& name, uint8_t code, uint32_t dimension) {
    return test::Row{name,
                     {value(rp66::encode(rp66::USHORT, {int64_t{code}})), number(dimension),
                      number(dimension), std::nullopt, std::nullopt}};
  };
  test::SetSpec channels{dlis::kChannelType,
                         "CHANNEL",
                         {{"REPRESENTATION-CODE", std::nullopt, rp66::USHORT},
                          {"DIMENSION", std::nullopt, numbers},
                          {"ELEMENT-LIMIT", std::nullopt, numbers},
                          {"DIMENSION-LIMIT", std::nullopt, numbers},
                          {"FLAGS", std::nullopt, rp66::IDENT}},
                         {channel(kLowerDept, rp66::FDOUBL, 1), channel(kLowerGr, rp66::FSINGL, 2),
                          channel(kUnitChannel, rp66::UNITS, 1)}};
  std::vector<rp66::ObName> main_channels{kLowerDept, kLowerGr, kUnitChannel};
  if (version == 2) {
    test::Row sized = channel(kSizedChannel, rp66::FSINGL, 4);
    sized.attributes[3] = number(1);
    sized.attributes[4] = value(rp66::encode(rp66::IDENT, {std::string("EXPLICIT-SIZE")}));
    channels.objects.push_back(sized);
    main_channels.push_back(kSizedChannel);
  }
  dlis::Attribute listed = value(test::names_of(main_channels, version));
  listed.count = static_cast<uint32_t>(main_channels.size());
  test::SetSpec frames{dlis::kFrameType,
                       "FRAME",
                       {{"CHANNELS", std::nullopt, rp66::OBNAME},
                        {"FRAMES-PER-IFLR-LIMIT", std::nullopt, rp66::ULONG}},
                       {{kLowerMain,
                         {listed, version == 2 ? value(rp66::encode(rp66::ULONG, {int64_t{2}}))
                                               : std::optional<dlis::Attribute>()}},
                        // No channels: CHANNELS of no values.
                        {kNoChannels, {dlis::Attribute{.count = 0}, std::nullopt}}}};
  if (orphans) {
    dlis::Attribute unknown =
        value(test::names_of({{kOrigin, 0, "nowhere"}, {kOrigin, 0, "none"}}, version));
    unknown.count = 2;
    frames.objects.push_back({kOrphans, {unknown, std::nullopt}});
  }

  dlis::DlisFile unit({.max_visible_record_length = 8192, .version = version});
  unit.label(1, "REBUILD").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, header_body({.sequence = 1, .id = kFileId}, version));
  unit.eflr(dlis::kOriginType, set_body(origin_set(version), version));
  unit.eflr(dlis::kChannelType, set_body(channels, version));
  unit.eflr(dlis::kFrameType, set_body(frames, version));
  for (const RebuildRecord& r : rebuild_records(version)) {
    const Bytes data = rebuild_data(r, version);
    unit.iflr(dlis::kFrameDataType, version == 2
                                        ? dlis::frame_data_body_v2(kLowerMain, r.numbers, data)
                                        : dlis::frame_data_body(kLowerMain, r.numbers[0], data));
  }
  return unit;
}

// Element k of a channel's samples of type T at `at`.
template <typename T>
T element(const char* at, std::size_t k) {
  T value{};
  std::memcpy(&value, at + k * sizeof value, sizeof value);
  return value;
}

// A sample of the channel at its place in the buffer, as text: every
// element of its room.
std::string samples_text(const Rp66Channel& channel, const std::vector<char>& buffer) {
  std::ostringstream out;
  std::string name;
  channel.GetName(name);
  out << name << ":";
  const auto room = static_cast<std::size_t>(std::max(channel.GetSize(), channel.GetMaxSize()));
  const char* at = buffer.data() + channel.GetOffsetInBuffer();
  for (std::size_t k = 0; k < room; ++k) {
    switch (channel.GetRepcode()) {
      case Rp66Float:
        out << " " << element<float>(at, k);
        break;
      case Rp66Double:
        out << " " << element<double>(at, k);
        break;
      case Rp66SLong:
        out << " " << element<int32_t>(at, k);
        break;
      case Rp66ULong:
        out << " " << element<uint32_t>(at, k);
        break;
      case Rp66String: {
        const char* text = element<const char*>(at, k);
        out << " '" << (text != nullptr ? text : "") << "'";
        break;
      }
      case Rp66Obname: {
        const e66_OBNAME name = element<e66_OBNAME>(at, k);
        out << " {" << name.origin << " " << name.copy << " "
            << (name.identifier != nullptr ? name.identifier : "") << "}";
        break;
      }
      default:
        // Codes without an API type arrive as themselves: not shown.
        out << " ?";
    }
  }
  return out.str();
}

// The sets but the FILE-HEADER (a rebuild numbers its logical files).
std::vector<std::string> without_file_headers(std::vector<std::string> sets) {
  std::erase_if(sets, [](const std::string& set) { return set.starts_with("FILE-HEADER"); });
  return sets;
}

class Rebuild : public ApiTest {
 protected:
  std::string source_path(int version, bool orphans = false) {
    return version == 1 ? disk_unit("source.dlis", rebuild_source(1, orphans))
                        : tape_unit("source.tap", rebuild_source(2, orphans));
  }

  // plexmoor's rebuild of every logical file of the source, under its own
  // id and numbered from 1, every frame written from the read buffer of the
  // source's frame of the same place. False (nothing compared) when the
  // source's sets do not read whole, or its label makes no output.
  static bool rebuild(const std::string& in, const std::string& out) {
    Rp66File input;
    if (input.Open(in.c_str(), Rp66File::Read, "", 0, nullptr) != 1) return false;
    Rp66File output;
    if (output.OpenStorageSet(out.c_str(), Rp66File::Write, &input) != 1) return false;
    int32_t sequence = 0;
    do {
      ++sequence;
      if (input.ReadSets() != 1) return false;
      input.ReadChannelObjects();
      Rp66File::FrameList* reads = input.ReadFrameObjects();
      std::string id;
      input.GetFileId(id);
      EXPECT_EQ(output.OpenFile(id.c_str(), sequence, &input), 1);
      Rp66File::ChannelList* channels = nullptr;
      Rp66File::FrameList* writes = nullptr;
      output.CloneStaticData(input, channels, writes);
      EXPECT_EQ(writes->size(), reads->size());
      const std::vector<std::vector<char>> buffers = set_up_frames(*reads, 1);
      for (std::size_t index = 0; index < writes->size(); ++index) {
        Rp66Frame* write = (*writes)[index];
        EXPECT_EQ(write->SetupWriteChannelsFromReadBuffer(write->GetChannels(), (*reads)[index]),
                  1);
      }
      output.SetSequenceNumber(sequence);
      output.WriteStaticData();
      int32_t number = 0;
      while (Rp66Frame* frame =
                 reads->empty() ? nullptr : (*reads)[0]->ReadWhateverNextFrame(number)) {
        const auto at = std::find(reads->begin(), reads->end(), frame) - reads->begin();
        Rp66Frame* write = (*writes)[static_cast<std::size_t>(at)];
        write->SetUserBuffer(frame->GetUserBuffer());
        EXPECT_EQ(write->WriteNextFrame(), 1) << number;
      }
      output.CloseFile();
    } while (input.NextLogicalFile() == 1);
    output.Close();
    return true;
  }

  // Every set of every logical file of the unit, as text (the unit stays
  // open in the test's session).
  std::vector<std::string> sets_of(const std::string& path) {
    new_session();
    const bool tape = path.starts_with("sim:");
    open_storage_set(path, kReadShared, tape ? "TAPE" : "FILE");
    std::vector<std::string> sets;
    while (r66_LogicalFile* file = session_->OpenNextLogicalFile()) {
      for (r66_Set* set : test::read_sets(*file)) sets.push_back(test::describe_set(*set, true));
    }
    return sets;
  }

  // Every frame of every FRAME object of every logical file, frame type by
  // frame type: its number (unless asked not to) and the samples of all its
  // channels.
  static std::vector<std::string> frames_of(const std::string& path, bool numbers = true) {
    Rp66File file;
    if (file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr) != 1) return {"does not open"};
    std::vector<std::string> read;
    do {
      file.ReadSets();
      file.ReadChannelObjects();
      for (Rp66Frame* frame : *file.ReadFrameObjects()) {
        std::string name;
        frame->GetName(name);
        read.push_back(name + " of " + std::to_string(frame->GetChannels()->size()) + " channels");
        int32_t size = 0;
        frame->SetupReadChannels(size, nullptr, 1);
        std::vector<char> buffer(static_cast<std::size_t>(size));
        frame->SetUserBuffer(buffer.data());
        for (;;) {
          std::fill(buffer.begin(), buffer.end(), 0);
          int32_t number = 0;
          if (frame->ReadNextFrame(number) != 1) break;
          std::string text = numbers ? std::to_string(number) : "frame";
          for (Rp66Channel* channel : *frame->GetChannels()) {
            text += " " + samples_text(*channel, buffer);
          }
          read.push_back(text);
        }
      }
    } while (file.NextLogicalFile() == 1);
    return read;
  }
};

TEST_F(Rebuild, EverySetAndFrameOfTheSourceIsInTheCopy) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const std::string source = source_path(version);
    const std::string copy = version == 1 ? path_of("copy.dlis") : "sim:" + path_of("copy.tap");
    ASSERT_TRUE(rebuild(source, copy));
    const std::vector<std::string> frames = frames_of(source);
    EXPECT_EQ(frames_of(copy), frames);
    EXPECT_EQ(sets_of(copy), sets_of(source));
    // What the source holds: all three frames of main, with their channels,
    // and the frame without channels.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], version == 1 ? "main of 3 channels" : "main of 4 channels");
    // The UNITS channel's samples are texts.
    EXPECT_TRUE(frames[1].starts_with("1 dept: 1.5 gr: 0.5 -0.5 unit: 'm'")) << frames[1];
    EXPECT_EQ(frames[4], "empty of 0 channels");
  }
}

TEST_F(Rebuild, AFrameWhoseChannelsAreNotFoundIsWrittenWithNoChannels) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const std::string copy = version == 1 ? path_of("copy.dlis") : "sim:" + path_of("copy.tap");
    ASSERT_TRUE(rebuild(source_path(version, true), copy));
    EXPECT_EQ(frames_of(copy).back(), "orphans of 0 channels");
    const std::vector<std::string> sets = sets_of(copy);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(sets[2].ends_with(
        "object 2 0 orphans\n  CHANNELS 0 23 ''\n  FRAMES-PER-IFLR-LIMIT 1 17 '' absent"))
        << sets[2];
  }
}

// Every DLIS file of the reader suite whose sets and frames read whole,
// rebuilt and read back: the same sets and the same frames' samples (the
// API numbers the frames it writes from 1), a frame naming one channel
// twice among them. One source differs by design: a frame naming a channel
// the file lacks names only the channels it has in the copy.
TEST_F(Rebuild, EveryReaderSuiteFileReadsBackAsItsSource) {
  if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int rebuilt = 0;
  for (const std::filesystem::path& path : test::reader_suite_files({".dlis", ".DLIS"})) {
    SCOPED_TRACE(path.string());
    const std::string copy = path_of("copy.dlis");
    std::filesystem::remove(copy);
    std::vector<std::string> frames;
    std::vector<std::string> sets;
    try {
      frames = frames_of(path.string(), false);
      sets = without_file_headers(sets_of(path.string()));
    } catch (const e66_Exception&) {
      continue;  // a source that does not read whole
    }
    if (!rebuild(path.string(), copy)) continue;
    ++rebuilt;
    EXPECT_EQ(frames_of(copy, false), frames);
    if (path.filename() != "channel-missing.dlis") {
      EXPECT_EQ(without_file_headers(sets_of(copy)), sets);
    }
  }
  EXPECT_GT(rebuilt, 100);
}

TEST_F(Rebuild, ExplicitlySizedSamplesAreWrittenInTheSizeTheyWereReadIn) {
  const std::string copy = "sim:" + path_of("copy.tap");
  ASSERT_TRUE(rebuild(source_path(2), copy));
  const std::vector<std::string> frames = frames_of(copy);
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[1], "1 dept: 1.5 gr: 0.5 -0.5 unit: 'm' sized: 10 11 12 0");
  EXPECT_EQ(frames[2], "2 dept: 3 gr: 1 -1 unit: 'ft' sized: 20 21 22 0");
  EXPECT_EQ(frames[3], "3 dept: 4.5 gr: 1.5 -1.5 unit: 's' sized: 30 0 0 0");
}

}  // namespace
}  // namespace framesrv::api_test

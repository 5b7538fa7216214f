// Frames written and read back: fixed-size, explicitly sized and ASCII
// channels in RP66 V1 (one frame a record, to a disk file) and V2 (several
// frames a record, to a tape image), the records the fixture builder's;
// fixed-seed damage to those records read to thrown ids, the other records
// still read; and every frame type of the reader suite's DLIS files read to
// its end or a thrown id.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/objects/tests/frame_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// One record of the trip frame: T (FDOUBL), W (SLONG, 2 elements), E
// (FSINGL, explicitly sized, of `sized` elements), S (ASCII), each channel
// with the samples of every frame.
struct TripRecord {
  std::vector<double> t;
  std::vector<int32_t> w;
  uint32_t sized = 0;
  std::vector<float> e;
  std::vector<std::string> s;

  uint32_t frames() const { return static_cast<uint32_t>(t.size()); }
};

std::vector<TripRecord> trip_records(int32_t version) {
  if (version == 1) {
    return {{{1.0}, {10, -20}, 2, {0.5F, 1.5F}, {"ONE"}},
            {{2.0}, {30, 40}, 3, {1, 2, 3}, {"TWO"}},
            {{3.0}, {-1, -2}, 0, {}, {""}}};
  }
  return {{{1, 2}, {10, 20, 30, 40}, 2, {1, 2, 3, 4}, {"A", "BB"}},
          {{3}, {5, 6}, 1, {7}, {"CCC"}}};
}

// The record's data as the fixture builder lays them out: E's size
// descriptor, then each channel's samples.
Bytes trip_data(const TripRecord& r) {
  Bytes data;
  testsupport::put_be32(data, 1);
  testsupport::put_be32(data, r.sized);
  testsupport::put_bytes(data, rp66::encode(rp66::FDOUBL, {r.t.begin(), r.t.end()}));
  std::vector<rp66::Element> w;
  for (int32_t value : r.w) w.emplace_back(int64_t{value});
  testsupport::put_bytes(data, rp66::encode(rp66::SLONG, w));
  testsupport::put_bytes(data, rp66::encode(rp66::FSINGL, {r.e.begin(), r.e.end()}));
  testsupport::put_bytes(data, rp66::encode(rp66::ASCII, {r.s.begin(), r.s.end()}));
  return data;
}

// What a reader delivered for a record, as text.
std::string trip_text(const TripRecord& r) {
  std::string text;
  for (double v : r.t) text += std::to_string(v) + " ";
  for (int32_t v : r.w) text += std::to_string(v) + " ";
  text += "/" + std::to_string(r.sized) + " ";
  for (float v : r.e) text += std::to_string(v) + " ";
  for (const std::string& v : r.s) text += "'" + v + "' ";
  return text;
}

class FrameRoundTrips : public test::FramesTest {
 protected:
  // The trip frame F (FRAMES-PER-IFLR-LIMIT 2 in V2) written with the
  // version's records to a unit of its own.
  rp66::ObName write_trip(int32_t version) {
    r66_LogicalFile* file = output_file(version);
    const std::vector<r66_Object*> channels = test::add_channels(
        file, 1,
        {{.name = "T", .code = FDOUBL},
         {.name = "W", .code = SLONG, .dimension = {2}},
         {.name = "E",
          .dimension = {4},
          .element_limit = {4},
          .dimension_limit = {4},
          .explicit_size = true},
         {.name = "S", .code = ASCII}});
    r66_Object* frame = test::add_frame(
        file, 1,
        {.name = "F",
         .channels = channels,
         .limit = version == 2 ? std::optional<uint32_t>(2) : std::nullopt});
    file->Write(1);
    r66_FrameType* type = test::frame_type_of(file, frame);
    std::vector<double> t(2);
    std::vector<int32_t> w(4);
    std::vector<float> e(8);
    std::vector<std::string> texts(2);
    std::vector<char*> s(2);
    uint32_t dimension = 0;
    r66_SizeInfo sizes{0, 1, &dimension, 0};
    const std::vector<void*> buffers{t.data(), w.data(), e.data(), s.data()};
    for (std::size_t k = 0; k < channels.size(); ++k) {
      r66_ChannelDescriptor* d = type->NewChannelDescriptor(channels[k]);
      d->SetAccessMode(kWriteAccess);
      int32_t code = 0;
      d->GetRepcode(&code);
      d->SetData(buffers[k], code, 0);
      if (k == 2) d->SetSizeBuffer(&sizes);
    }
    for (const TripRecord& r : trip_records(version)) {
      std::copy(r.t.begin(), r.t.end(), t.begin());
      std::copy(r.w.begin(), r.w.end(), w.begin());
      std::copy(r.e.begin(), r.e.end(), e.begin());
      for (std::size_t k = 0; k < r.s.size(); ++k) {
        texts[k] = r.s[k];
        s[k] = texts[k].data();
      }
      dimension = r.sized;
      type->WriteFrames(r.frames(), nullptr, nullptr);
    }
    r66_NameRecord name;
    frame->GetObname(&name);
    session_->GetStorageSetAt(0)->Close();
    return {name.origin, name.copy, name.identifier};
  }

  // What the frame type reads from the file's records, one text a record
  // (an id, as "id xxxxxxxx", for a record that throws one).
  static std::vector<std::string> read_trip(r66_FrameType* type) {
    test::FrameReader reader(type, 2);
    std::vector<std::string> read;
    // A bound well past the records: a reading that does not end fails.
    for (int round = 0; round < 20; ++round) {
      uint32_t count = 0;
      uint32_t first = 0;
      uint32_t last = 0;
      try {
        if (type->NextFrameRecord(&count, &first, &last) != 1) return read;
        type->Transfer(nullptr);
      } catch (const e66_Exception& thrown) {
        char id[24];
        std::snprintf(id, sizeof id, "id %08x", thrown.id());
        read.emplace_back(id);
        continue;
      }
      TripRecord r;
      const std::vector<test::ChannelSamples>& c = reader.channels();
      const auto* t = static_cast<const double*>(c[0].values);
      const auto* w = static_cast<const int32_t*>(c[1].values);
      const auto* e = static_cast<const float*>(c[2].values);
      const auto* s = static_cast<char* const*>(c[3].values);
      uint32_t sized = 0;
      c[2].descriptor->GetElementCount(&sized);
      r.t.assign(t, t + count);
      r.w.assign(w, w + 2 * count);
      r.sized = sized;
      r.e.assign(e, e + sized * count);
      for (uint32_t k = 0; k < count; ++k) r.s.emplace_back(s[k] != nullptr ? s[k] : "");
      read.push_back(std::to_string(first) + "-" + std::to_string(last) + ": " + trip_text(r));
    }
    read.emplace_back("no end");
    return read;
  }

  static std::vector<std::string> expected_trip(int32_t version) {
    std::vector<std::string> expected;
    uint32_t next = 1;
    for (const TripRecord& r : trip_records(version)) {
      expected.push_back(std::to_string(next) + "-" + std::to_string(next + r.frames() - 1) + ": " +
                         trip_text(r));
      next += r.frames();
    }
    return expected;
  }

  // The frame type of a unit's first logical file's first FRAME object.
  r66_FrameType* trip_frame_type(r66_LogicalFile* file) {
    r66_Object* frame = first_of(file, "FRAME");
    return frame != nullptr ? test::frame_type_of(file, frame) : nullptr;
  }
};

TEST_F(FrameRoundTrips, FramesWrittenAreTheFixtureBuildersRecordsAndReadBackEqual) {
  for (int32_t version : {1, 2}) {
    new_session();
    const rp66::ObName name = write_trip(version);
    std::vector<test::LogicalRecord> expected;
    uint32_t next = 1;
    for (const TripRecord& r : trip_records(version)) {
      if (version == 1) {
        expected.push_back({false, 0, dlis::frame_data_body(name, next, trip_data(r))});
      } else {
        std::vector<uint32_t> numbers;
        for (uint32_t k = 0; k < r.frames(); ++k) numbers.push_back(next + k);
        expected.push_back({false, 0, dlis::frame_data_body_v2(name, numbers, trip_data(r))});
      }
      next += r.frames();
    }
    std::vector<test::LogicalRecord> iflrs;
    for (const test::LogicalRecord& r : records_written(version)) {
      if (!r.explicitly_formatted) iflrs.push_back(r);
    }
    EXPECT_EQ(iflrs, expected) << version;

    r66_LogicalFile* file = read_back(version);
    ASSERT_NE(file, nullptr);
    r66_FrameType* type = trip_frame_type(file);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(read_trip(type), expected_trip(version)) << version;
    EXPECT_TRUE(parent_.messages().empty()) << version;
  }
}

TEST_F(FrameRoundTrips, DamagedRecordsEndInThrownIdsAndTheOthersStillRead) {
  std::mt19937 random(47);
  for (int32_t version : {1, 2}) {
    new_session();
    write_trip(version);
    const std::vector<test::LogicalRecord> written = records_written(version);
    std::vector<std::size_t> iflrs;
    for (std::size_t k = 0; k < written.size(); ++k) {
      if (!written[k].explicitly_formatted) iflrs.push_back(k);
    }
    ASSERT_FALSE(iflrs.empty());
    int ids = 0;
    for (int round = 0; round < 40; ++round) {
      std::vector<test::LogicalRecord> damaged = written;
      Bytes& body = damaged[iflrs[random() % iflrs.size()]].body;
      // Behind the reference (and the V2 modifier): the frame header and
      // the samples.
      const std::size_t header = version == 1 ? 4 : 5;
      switch (random() % 3) {
        case 0:
          body.resize(header + random() % (body.size() - header));
          break;
        case 1:
          for (uint32_t k = 0; k < 1 + random() % 4; ++k) {
            body[header + random() % (body.size() - header)] = static_cast<uint8_t>(random());
          }
          break;
        default: {
          Bytes more(1 + random() % 8);
          for (uint8_t& byte : more) byte = static_cast<uint8_t>(random());
          body.insert(body.begin() + static_cast<std::ptrdiff_t>(header + random() % 8),
                      more.begin(), more.end());
          break;
        }
      }
      new_session();
      const std::string name = "damaged" + std::to_string(round) + ".dlis";
      open_storage_set(write_unit(name.c_str(), test::unit_of(damaged, version)), kReadShared);
      r66_LogicalFile* file = session_->OpenNextLogicalFile();
      ASSERT_NE(file, nullptr);
      file->Read(1);
      r66_FrameType* type = trip_frame_type(file);
      ASSERT_NE(type, nullptr);
      const std::vector<std::string> read = read_trip(type);
      ASSERT_FALSE(read.empty()) << version << " " << round;
      EXPECT_NE(read.back(), "no end") << version << " " << round;
      // One record damaged: every other one reads, and each is read once.
      int thrown = 0;
      for (const std::string& r : read) {
        if (r.rfind("id ", 0) != 0) continue;
        ++thrown;
        const uint32_t id = static_cast<uint32_t>(std::stoul(r.substr(3), nullptr, 16));
        const uint32_t facility = message_facility(id);
        EXPECT_TRUE(facility == kFacilityR66 || facility == kFacilityE66 ||
                    id == platform::kUtlGenericFailure)
            << std::hex << id;
      }
      ids += thrown;
      EXPECT_LE(read.size(), iflrs.size()) << version << " " << round;
      EXPECT_GE(read.size() - static_cast<std::size_t>(thrown) + 1, iflrs.size())
          << version << " " << round;
    }
    // The damage reaches the readers.
    EXPECT_GT(ids, 10) << version;
  }
}

class ReaderSuiteFrames : public test::FramesTest {
 protected:
  void SetUp() override {
    if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
    test::FramesTest::SetUp();
  }
};

TEST_F(ReaderSuiteFrames, EveryFrameTypeOfEveryDlisFileReadsToItsEndOrAThrownId) {
  const std::vector<std::filesystem::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  int frame_types = 0;
  int records = 0;
  int read_whole = 0;
  for (const std::filesystem::path& path : files) {
    new_session();
    try {
      open_storage_set(path.string(), kReadShared);
      while (r66_LogicalFile* file = session_->OpenNextLogicalFile()) {
        file->Read(1);
        // Every frame type reads ahead: the records of the others are held
        // (by their positions) while one is read to its end.
        std::vector<r66_FrameType*> types;
        for (int32_t n = 0; r66_Set* set = file->FindSet("FRAME", n); ++n) {
          for (int32_t k = 0; k < set->GetObjectCount(); ++k) {
            if (r66_FrameType* type = test::frame_type_of(file, set->GetObjectAt(k))) {
              type->SetReadAhead(1);
              types.push_back(type);
            }
          }
        }
        for (r66_FrameType* type : types) {
          ++frame_types;
          try {
            test::FrameReader reader(type);
            records += static_cast<int>(reader.read_all());
            ++read_whole;
          } catch (const e66_Exception& thrown) {
            const uint32_t facility = message_facility(thrown.id());
            EXPECT_TRUE(facility == kFacilityR66 || facility == kFacilityF66 ||
                        facility == kFacilityB66 || facility == kFacilityV66 ||
                        facility == kFacilityE66 || thrown.id() == platform::kUtlGenericFailure)
                << path << " " << std::hex << thrown.id();
          }
        }
      }
    } catch (const e66_Exception& thrown) {
      // A logical file or set that cannot be read ends the file.
      EXPECT_NE(thrown.id(), 0u) << path;
    }
  }
  EXPECT_GT(frame_types, 50);
  EXPECT_GT(read_whole, frame_types * 9 / 10);
  EXPECT_GT(records, 1000);
}

}  // namespace
}  // namespace framesrv

// The DLIS class on damaged and odd files: cut and bit-flipped files end in
// Validate's texts, and the object stays usable; an index channel placed
// outside the buffer of the frame read is not read, and a frame without
// channels has no index to read.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "asciicore/tests/dlis_test_files.h"
#include "platform/random/random_source.h"

namespace asciicore {
namespace {

using dlis_test::FileSpec;
using dlis_test::named;
using dlis_test::standard_file;
using platform::ComPtr;
namespace rp66 = dlis_test::rp66;

TEST(DlisDamagedFiles, CutAndFlippedFilesEndInValidateTexts) {
  const testsupport::Bytes whole = dlis_test::file_bytes(standard_file());
  testsupport::TempFolder folder;
  platform::SeededRandom random(64);
  std::set<std::string> seen;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    const std::string path =
        folder.write("damaged.dlis", dlis_test::damaged(whole, random, round)).string();
    ComPtr<IasciioutDLIS> object = dlis_test::new_dlis();
    platform::HRESULT hr = 1;
    object->Open(path, &hr);
    const dlis_test::Validation v = dlis_test::validate(object);
    if (v.count == 0) {
      EXPECT_TRUE(v.message.empty() || v.message == "DATA not yet available in DLIS file")
          << v.message;
    } else {
      EXPECT_TRUE(v.message == "No channels in DLIS file" || v.message == "No DATA in DLIS file")
          << v.message;
      EXPECT_LE(v.count, 2);
    }
    seen.insert(v.message);
    // Still usable: the lists answer, and a reload finds the same.
    dlis_test::parameters(object);
    const size_t channels = dlis_test::channels(object).size();
    dlis_test::start_index(object);
    object->Close(&hr);
    EXPECT_EQ(dlis_test::channels(object).size(), channels);
  }
  // The sweep reaches the loads that go well, that find no frame and that
  // cannot read the first frame.
  EXPECT_EQ(seen, (std::set<std::string>{"", "No DATA in DLIS file",
                                         "DATA not yet available in DLIS file"}));
}

TEST(DlisDamagedFiles, AnIndexPlacedOutsideTheFramesBufferIsNotRead) {
  // DEPT is the index of FIRST and the last channel of SECOND: its place is
  // where SECOND's setup put it, past the end of FIRST's buffer. FIRST's
  // record comes first.
  FileSpec spec = standard_file();
  spec.set("FRAME").objects = {{named("FIRST"), {dlis_test::names({"DEPT"})}},
                               {named("SECOND"), {dlis_test::names({"GR", "WAVE", "DEPT"})}}};
  spec.set("FRAME").labels = {"CHANNELS"};
  testsupport::Bytes depth;
  rp66::put_fdoubl(depth, 1000.0);
  spec.records = {{named("FIRST"), 1, depth}};
  const testsupport::Bytes all = dlis_test::main_samples(0);
  testsupport::Bytes second(all.begin() + 8, all.end());
  second.insert(second.end(), depth.begin(), depth.end());
  spec.records.push_back({named("SECOND"), 1, second});
  testsupport::TempFolder folder;
  ComPtr<IasciioutDLIS> object =
      dlis_test::opened_dlis(folder.write("shared.dlis", dlis_test::file_bytes(spec)).string());
  EXPECT_EQ(dlis_test::validate(object).count, 0);
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
  EXPECT_EQ(dlis_test::channels(object).size(), 3u);
}

TEST(DlisDamagedFiles, AFrameWithoutChannelsGivesNoStartIndex) {
  FileSpec spec = standard_file();
  spec.set("FRAME").objects = {{named("MAIN"), {}}};
  spec.set("FRAME").labels = {"CHANNELS"};
  for (dlis_test::FrameRecord& record : spec.records) record.samples.clear();
  testsupport::TempFolder folder;
  ComPtr<IasciioutDLIS> object =
      dlis_test::opened_dlis(folder.write("empty.dlis", dlis_test::file_bytes(spec)).string());
  const dlis_test::Validation v = dlis_test::validate(object);
  EXPECT_EQ(v.message, "");
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
}

}  // namespace
}  // namespace asciicore

// The input probe through wellio, on disk files and on tape images: what it
// answers, and that the logical unit is released once.

#include "converters/tolis/storage_set_probe.h"

#include <gtest/gtest.h>

#include <string>

#include "converters/todlis/tests/lis_inputs.h"
#include "converters/tolis/tests/recording_wellio.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace tolis {
namespace {

// The recorder forwards, so the statuses come from wellio itself. It lives as long as the fixture,
// so the counts add up over the probes a test makes.
class StorageSetProbeTest : public ::testing::Test {
 protected:
  std::string probe(const std::string& path) {
    // A new StorageSetProbe is built for each call, on the same recorder. An empty identifier
    // stands for a refused input, and the reason is left in result_.
    StorageSetProbe probe(wellio_);
    identifier_ = probe.ProbeStorageSet(path, result_);
    return identifier_;
  }

  test::RecordingWellio wellio_{true};
  testsupport::TempFolder folder_;
  std::string identifier_;
  std::string result_;
};

TEST_F(StorageSetProbeTest, ADlisFileGivesItsFirstFileNameTrimmed) {
  EXPECT_EQ(probe(folder_.write("set.dlis", testsupport::demo_dlis()).string()), "MAIN.1");
  EXPECT_EQ(result_, "success");
  EXPECT_EQ(wellio_.count("RETDLU"), 1);
  EXPECT_EQ(wellio_.count("CLSSU 134217728"), 1);  // rewound on close
}

TEST_F(StorageSetProbeTest, ALisFileIsRefusedAndItsUnitReleasedOnce) {
  EXPECT_EQ(probe(folder_.write("set.lis", converters_test::lis_disk_file()).string()), "");
  // The verdict goes into the result text while the identifier stays empty; callers need both to
  // tell a refusal from a name.
  EXPECT_EQ(result_, "LIS - not DLIS, file found!");
  EXPECT_EQ(wellio_.count("RETDLU"), 1);
  EXPECT_EQ(wellio_.count("CLRGDB"), 1);
}

TEST_F(StorageSetProbeTest, TapeImagesAreProbedLikeFiles) {
  const std::string dlis_image = (folder_.path() / "dlis.tap").string();
  testsupport::dlis::DlisFile unit({.max_visible_record_length = 1024});
  // A label and one file header are enough here: the identifier expected below, TAPE.1, is the one
  // put into that header.
  unit.label().eflr(testsupport::dlis::kFileHeaderType, testsupport::dlis::file_header_body(1, "TAPE.1"));
  converters_test::write_tape(dlis_image, unit.blocks());
  EXPECT_EQ(probe("sim:" + dlis_image), "TAPE.1");
  EXPECT_EQ(result_, "success");

  const std::string lis_image = (folder_.path() / "lis.tap").string();
  converters_test::write_tape(lis_image, converters_test::lis_depth_log());
  EXPECT_EQ(probe("sim:" + lis_image), "");
  EXPECT_EQ(result_, "LIS - not DLIS, file found!");
}

TEST_F(StorageSetProbeTest, ALibraryAConversionStartedIsNoFailure) {
  int32_t status = 0;
  std::string no_log;
  // The library is started here before the probe makes its own start, as a conversion would have
  // done; the probe must still answer with the file's name and "success".
  wellio_.DLINIT(wellio::FixedText(no_log), "", status);
  EXPECT_EQ(probe(folder_.write("set.dlis", testsupport::demo_dlis()).string()), "MAIN.1");
  EXPECT_EQ(result_, "success");
}

TEST_F(StorageSetProbeTest, ATapeDriveInUseIsRefusedBeforeWellioIsTouched) {
  const std::string image = (folder_.path() / "busy.tap").string();
  converters_test::write_tape(image, converters_test::lis_depth_log());
  platform::SimTape holder(image);
  // `holder` keeps the image open until the test ends, so the probe finds the drive taken. An
  // empty call list shows that the refusal came before the first wellio routine.
  ASSERT_TRUE(holder.open(platform::TapeMode::read).ok());
  EXPECT_EQ(probe("sim:" + image), "");
  EXPECT_EQ(result_, "Tape drive already in use!");
  EXPECT_TRUE(wellio_.calls.empty());
}

TEST_F(StorageSetProbeTest, AFileOfNeitherFormatIsRefusedAndTheLibraryStartsOnce) {
  // One probe object serves both rounds, where the fixture's helper would build two. The counts
  // then differ on purpose: one LISINI for the shared start, but two RETDLU, because each refused
  // probe has to give its unit back.
  StorageSetProbe probe(wellio_);
  const std::string text = folder_.write("notes.txt", testsupport::text_bytes("just some text\n")).string();
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(probe.ProbeStorageSet(text, result_), "");
    EXPECT_NE(result_, "success");
  }
  EXPECT_EQ(wellio_.count("LISINI"), 1);
  EXPECT_EQ(wellio_.count("RETDLU"), 2);
}

}  // namespace
}  // namespace tolis

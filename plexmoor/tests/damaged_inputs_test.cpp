// Damaged inputs to the DLIS and LIS pipelines: a cut storage set fails
// the logical file being written, which leaves nothing of it; a sweep of
// cut and bit-flipped inputs never writes an input and leaves complete
// outputs only, no marker and no file written beside an output.

#include <gtest/gtest.h>

#include "platform/random/random_source.h"
#include "plexmoor/tests/lis_fixtures.h"

namespace plexmoor {
namespace {

using test::PlexmoorTest;
using testsupport::Bytes;

// Every third round the bytes cut at a random place from `keep` on, the
// others with one to four bits flipped.
Bytes damaged_copy(const Bytes& whole, std::size_t keep, platform::SeededRandom& random,
                   int round) {
  Bytes damaged = whole;
  if (round % 3 == 0) {
    damaged.resize(keep + random.below(whole.size() - keep));
  } else {
    for (int flips = 0; flips < 1 + round % 4; ++flips) {
      damaged[random.below(damaged.size())] ^= static_cast<uint8_t>(1u << random.below(8));
    }
  }
  return damaged;
}

class DamagedInputTest : public PlexmoorTest {
 protected:
  DamagedInputTest() { std::filesystem::create_directory(folder_.path() / "out"); }

  // Two depth logs of many frames, so that the data outweigh the sets.
  static Bytes storage_set() {
    return test::storage_unit({test::depth_log(1, "A.1", 300000, 60, 200),
                               test::depth_log(2, "B.2", 400000, 60, 200)})
        .bytes();
  }

  // The outputs written so far are complete: no marker and no file
  // written beside an output is left.
  bool outputs_settled() {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "out")) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".") || name.ends_with("_smf")) {
        ADD_FAILURE() << name << " left";
        return false;
      }
    }
    return true;
  }

  // Two LIS files of many frames.
  static Bytes lis_set() {
    test::LisLogicalFile first = test::lis_depth_log("MAIN  .001");
    test::LisLogicalFile second = test::lis_depth_log("REPEAT.002", 2000);
    for (test::LisLogicalFile* file : {&first, &second}) {
      for (int k = 5; k < 100; ++k) file->depths.push_back(file->depths[0] + 0.5f * k);
    }
    return test::lis_unit({first, second}).bytes();
  }

  void clear_outputs() {
    std::filesystem::remove_all(folder_.path() / "out");
    std::filesystem::create_directory(folder_.path() / "out");
  }
};

TEST_F(DamagedInputTest, ACutInputFailsTheFileBeingWritten) {
  const Bytes whole = storage_set();
  // Cut inside the second logical file's frame data, off the visible
  // records' ends; copied whole and frame by frame.
  for (const std::size_t cut : {whole.size() - 300, whole.size() - 1111}) {
    for (const bool interval : {false, true}) {
      SCOPED_TRACE(std::to_string(cut) + (interval ? " interval" : " whole"));
      clear_outputs();
      const std::string input =
          folder_.write("cut.dlis", Bytes(whole.begin(), whole.begin() + cut)).string();
      app_.m_fStartIndex = 1;
      app_.m_fStopIndex = 9000;
      EXPECT_EQ(app_.ExtractDlisBatch(input, "", folder() + "out/", interval, false), 0)
          << printed();
      EXPECT_EQ(marker_state(folder() + "out/A_1.dlis"), rww::kComplete);
      EXPECT_TRUE(left_nothing(folder() + "out/B_2.dlis"));
    }
  }
}

TEST_F(DamagedInputTest, ACutCombineInputFailsTheStorageSet) {
  const Bytes whole = test::storage_unit({test::depth_log(1, "A.1", 300000, 60, 200)}).bytes();
  folder_.write("a.dlis", whole);
  folder_.write("b.dlis", Bytes(whole.begin(), whole.end() - 300));
  for (const int kind : {kProducerFilter, kCustomerFilter}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove(path_of("out.set"));
    app_.m_nFilterKind = kind;
    EXPECT_EQ(app_.CombineDlisBatch(folder() + "*.dlis", path_of("out.set")), 0) << printed();
    EXPECT_TRUE(left_nothing(path_of("out.set")));
  }
}

TEST_F(DamagedInputTest, SweepOfCutAndFlippedInputs) {
  const Bytes whole = storage_set();
  platform::SeededRandom random(70);
  int failures = 0;
  for (int round = 0; round < 40; ++round) {
    // Cut after the storage-unit label, or flipped.
    const Bytes damaged = damaged_copy(whole, 80, random, round);
    SCOPED_TRACE(round);
    clear_outputs();
    console_.str("");
    const std::string input = folder_.write("damaged.dlis", damaged).string();
    const bool interval = round % 2 == 1;
    app_.m_nFilterKind = round % 4 < 2 ? kProducerFilter : kCustomerFilter;
    app_.m_fStartIndex = 1;
    app_.m_fStopIndex = 9000;
    const int result = app_.ExtractDlisBatch(input, "", folder() + "out/", interval, false);
    EXPECT_EQ(testsupport::read_file(input), damaged);
    ASSERT_TRUE(outputs_settled());
    if (result != 1) {
      EXPECT_EQ(result, 0);
      ++failures;
    }
  }
  EXPECT_GT(failures, 0);
  // The application still works.
  clear_outputs();
  const std::string good = folder_.write("good.dlis", whole).string();
  EXPECT_EQ(app_.ExtractDlisBatch(good, "", folder() + "out/", false, false), 1);
}

// Damaged inputs of one and of two logical files between two sound ones:
// the combine, which copies an input before it counts it, gives the
// output, result and messages of a combine that counts first.
TEST_F(DamagedInputTest, SweepOfCombinesAsIfCountedFirst) {
  const Bytes single = test::storage_unit({test::depth_log(1, "A.1", 300000, 60, 200)}).bytes();
  const Bytes twice = storage_set();
  folder_.write("a.dlis", single);
  folder_.write("c.dlis", single);
  platform::SeededRandom random(71);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const Bytes& whole = round % 2 == 0 ? twice : single;
    folder_.write("b.dlis", damaged_copy(whole, 80, random, round));
    expect_combine_as_counted_first(folder() + "*.dlis", folder() + "out/combined.set");
  }
}

TEST_F(DamagedInputTest, ACutLisInputFailsTheFileBeingWritten) {
  const Bytes whole = lis_set();
  // Inside the second file's frames, and inside its trailer.
  for (const std::size_t cut : {whole.size() - 700, whole.size() - 300}) {
    SCOPED_TRACE(cut);
    clear_outputs();
    const std::string input =
        folder_.write("cut.lis", Bytes(whole.begin(), whole.begin() + cut)).string();
    EXPECT_EQ(app_.ExtractLisBatch(input, "", folder() + "out/"), 0) << printed();
    EXPECT_EQ(marker_state(folder() + "out/MAIN_001.lis"), rww::kComplete);
    EXPECT_TRUE(left_nothing(folder() + "out/REPEAT_002.lis"));
  }
}

TEST_F(DamagedInputTest, SweepOfCutAndFlippedLisInputs) {
  const Bytes whole = lis_set();
  platform::SeededRandom random(71);
  int failures = 0;
  for (int round = 0; round < 40; ++round) {
    const Bytes damaged = damaged_copy(whole, 0, random, round);
    SCOPED_TRACE(round);
    clear_outputs();
    console_.str("");
    const std::string input = folder_.write("damaged.lis", damaged).string();
    const int result = app_.ExtractLisBatch(input, "", folder() + "out/");
    EXPECT_EQ(testsupport::read_file(input), damaged);
    ASSERT_TRUE(outputs_settled());
    if (result != 1) {
      EXPECT_EQ(result, 0);
      ++failures;
    }
  }
  EXPECT_GT(failures, 0);
  // wellio and the application still work.
  clear_outputs();
  const std::string good = folder_.write("good.lis", whole).string();
  EXPECT_EQ(app_.ExtractLisBatch(good, "", folder() + "out/"), 1) << printed();
}

}  // namespace
}  // namespace plexmoor

// Names in small letters: a DLIS frame "Main" of channels DEPT, Gr and
// NPHI converts to LIS whole. Every name a file gives meets the store's
// names raised to capitals on both sides, so neither the frame nor the
// channel is lost; a conversion that can write no frame of a file that has
// frames does not report success.

#include <gtest/gtest.h>

#include "wellio/convert/tests/round_trip_files.h"

namespace wellio::test {
namespace {

constexpr int kFrames = 5;

double gr_at(int k) { return 20.0 + k; }
double nphi_at(int k) { return 0.25 + 0.01 * k; }

// DEPT (ft), Gr (gAPI) and NPHI in a frame named as given, `kFrames`
// frames 0.5 ft apart from 1000 ft.
Bytes small_letter_unit(const std::string& frame, const std::string& gr) {
  const std::vector<ChannelSpec> channels = {{{1, 0, "DEPT"}, rp66::FSINGL, "ft"},
                                             {{1, 0, gr}, rp66::FSINGL, "gAPI"},
                                             {{1, 0, "NPHI"}, rp66::FSINGL, "%"}};
  const std::vector<FrameSpec> frames = {{{1, 0, frame},
                                          {{1, 0, "DEPT"}, {1, 0, gr}, {1, 0, "NPHI"}},
                                          "BOREHOLE-DEPTH",
                                          "INCREASING",
                                          0.5,
                                          "ft"}};
  DlisUnitSpec spec{.channels = channels, .frames = frames, .end_of_data = rp66::ObName{1, 0, frame}};
  for (int k = 0; k < kFrames; ++k) {
    Bytes body = frame_record_head(frame, static_cast<uint32_t>(k + 1));
    rp66::put_fsingl(body, static_cast<float>(1000.0 + 0.5 * k));
    rp66::put_fsingl(body, static_cast<float>(gr_at(k)));
    rp66::put_fsingl(body, static_cast<float>(nphi_at(k)));
    spec.frame_records.push_back(body);
  }
  return dlis_unit_bytes(spec);
}

class LowerCaseNamesTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    install_converter_services({});
  }
  std::string to_lis_log() const {
    std::ifstream in(folder.path() / "to_lis.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

struct NameCase {
  std::string frame;
  std::string gr;
};

TEST_F(LowerCaseNamesTest, FramesAndChannelsInSmallLettersConvertWhole) {
  for (const NameCase& c : {NameCase{"MAIN", "GR"}, NameCase{"MAIN", "Gr"}, NameCase{"Main", "GR"}, NameCase{"main", "gr"}}) {
    SCOPED_TRACE(c.frame + " " + c.gr);
    const std::string output = c.frame + c.gr + ".lis";
    ASSERT_EQ(dlis_to_lis(small_letter_unit(c.frame, c.gr), output), 0) << to_lis_log();
    EXPECT_EQ(to_lis_log().find("MISSING"), std::string::npos) << to_lis_log();
    const lis::FrameDataReading independent = lis::read_frame_data(file_bytes(output));
    EXPECT_TRUE(independent.faults.empty());
    EXPECT_EQ(independent.frames, kFrames);
    // LIS frames of the index (tenths of an inch, read in feet), GR, NPHI.
    const DlisFrameReading back = read_dlis_frames(read_back(output), "ft");
    ASSERT_EQ(back.frames.size(), static_cast<std::size_t>(kFrames));
    for (int k = 0; k < kFrames; ++k) {
      SCOPED_TRACE(k);
      const std::vector<double>& v = back.frames[static_cast<std::size_t>(k)].values;
      ASSERT_EQ(v.size(), 3u);
      EXPECT_NEAR(v[0], 1000.0 + 0.5 * k, 1e-9);
      EXPECT_EQ(v[1], static_cast<float>(gr_at(k)));
      EXPECT_NEAR(v[2], nphi_at(k), 1e-6);
    }
  }
}

}  // namespace
}  // namespace wellio::test

namespace wellio::test {
namespace {

// A frame of text channels only can make no LIS frame: the file has
// frames, none is written, and the conversion says so.
TEST_F(LowerCaseNamesTest, AFileWhoseFramesAreAllLeftBehindIsNoSuccess) {
  DlisUnitSpec spec{.channels = {{{1, 0, "Dept"}, rp66::ASCII, ""}},
                    .frames = {{{1, 0, "Main"}, {{1, 0, "Dept"}}, "", "", std::nullopt, ""}}};
  for (int k = 0; k < 2; ++k) {
    Bytes body = frame_record_head("Main", static_cast<uint32_t>(k + 1));
    rp66::put_ascii(body, "A");
    spec.frame_records.push_back(body);
  }
  EXPECT_EQ(dlis_to_lis(dlis_unit_bytes(spec), "none.lis"), converter_codes::kNoCandidateFrameTypes);
  EXPECT_NE(to_lis_log().find(" No Frame of this File written\n"), std::string::npos) << to_lis_log();
}

}  // namespace
}  // namespace wellio::test

// Frame-type selection: which frame type leads a pass, which join it with
// which sample counts, and which wait for a later pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace wellio::test {
namespace {

struct SelectionFrame {
  std::string name;
  std::string index_type;
  std::optional<double> spacing;
  std::string units;
  bool encrypted = false;
};

class FrameSelectionTest : public ConvertTest {
 protected:
  // Reads a unit of these frame types into the store and takes every FRAME
  // object into the table; the status of the last DLFMI.
  int32_t table_of(const std::vector<SelectionFrame>& frames, bool skip_encrypted = false) {
    DlisUnitSpec spec;
    spec.channels = {{.name = {1, 0, "DEPT"}}};
    for (const SelectionFrame& f : frames) {
      spec.frames.push_back({.name = {1, 0, f.name},
                             .channels = {{1, 0, "DEPT"}},
                             .index_type = f.index_type,
                             .spacing = f.spacing,
                             .spacing_units = f.units,
                             .encrypted = f.encrypted});
    }
    int32_t file = -1;
    ConverterState& state = converter_state();
    state.inputLu = read_unit(spec, &file);
    state.inputContext = file;
    state.encryptedChannelsSkipped = skip_encrypted ? 1 : 0;
    reset_frame_type_table();
    int32_t last = 0;
    const int32_t frame = new_context(file);
    int32_t found = 0;
    for (FNDSET(frame, "*", "FRAME", 2, found); found == 0; FNDSET(frame, "*", "FRAME", 1, found)) {
      int32_t object = 0;
      for (SINOBJ(frame, object); object == 0; SNXOBJ(frame, 0, object)) DLFMI(frame, last);
    }
    return last;
  }

  struct Joined {
    int32_t index;
    int32_t samples;
    bool coarser;
    bool operator==(const Joined&) const = default;
  };
  static std::vector<Joined> pass_list() {
    const ConverterState& state = converter_state();
    std::vector<Joined> list;
    for (int32_t k = 0; k < state.pass.count; ++k) {
      const FrameTypeEntry& e = state.frameTypes[state.pass.entries[k] - 1];
      list.push_back({state.pass.entries[k], e.sampleCount, (e.flags & 4) != 0});
    }
    return list;
  }
};

TEST_F(FrameSelectionTest, DepthFrameTypesJoinTheirPrimary) {
  struct Case {
    std::vector<double> spacings;
    std::vector<Joined> pass;
  };
  const std::vector<Case> cases = {
      // The coarsest within 6 in leads; 12 in is above it and not first.
      {{6, 2, 12}, {{1, 1, false}, {2, 3, false}, {3, 2, true}}},
      // Above the threshold but first: it leads.
      {{12, 6, 2}, {{1, 1, false}, {2, 2, false}, {3, 6, false}}},
      // 5 in leads; 5 / 2 is not whole, so 2 in waits.
      {{2, 5}, {{2, 1, false}}},
  };
  for (const Case& c : cases) {
    std::vector<SelectionFrame> frames;
    for (std::size_t k = 0; k < c.spacings.size(); ++k) {
      frames.push_back({"F" + std::to_string(k + 1), "BOREHOLE-DEPTH", c.spacings[k], "in"});
    }
    EXPECT_EQ(table_of(frames), 0);
    int32_t status = -1;
    DLFSEL(-1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pass_list(), c.pass) << c.spacings[0];
    const ConverterState& state = converter_state();
    EXPECT_EQ(state.pass.regularIndex, 1);
    EXPECT_EQ(state.pass.singleFrameType, c.pass.size() == 1 ? 1 : 0);
    const FrameTypeEntry& primary = state.frameTypes[state.pass.entries[0] - 1];
    EXPECT_EQ(primary.spacingClass, 5);
    EXPECT_EQ(primary.indexUnits.trimmed(), "0.1 in");
    // The pass's index kind and units, for the zoned parameters.
    EXPECT_EQ(state.primaryIndexType, 1);
    EXPECT_EQ(state.primaryIndexUnits.trimmed(), "0.1 in");
    EXPECT_FLOAT_EQ(primary.lisSpacing, static_cast<float>(c.spacings[state.pass.entries[0] - 1] * 10));
    EXPECT_DOUBLE_EQ(state.pass.spacing, primary.lisSpacing);
    EXPECT_EQ(state.indexDirection.trimmed(), "INCREASING");
  }
}

TEST_F(FrameSelectionTest, TimeThenDepthLetsTheDepthWait) {
  table_of({{"T", "TIME", 2.0, "ms"}, {"D", "BOREHOLE-DEPTH", 6.0, "in"}});
  int32_t status = -1;
  DLFSEL(-1, status);
  EXPECT_EQ(pass_list(), (std::vector<Joined>{{1, 1, false}}));
  const ConverterState& state = converter_state();
  EXPECT_EQ(state.frameTypes[0].spacingClass, 3);
  EXPECT_FLOAT_EQ(state.frameTypes[0].lisSpacing, 4.0f);  // in 0.5 ms
  // The time frame type done, the depth one leads the next pass.
  converter_state().frameTypes[0].flags |= 0x10;
  DLFSEL(-1, status);
  EXPECT_EQ(pass_list(), (std::vector<Joined>{{2, 1, false}}));
}

TEST_F(FrameSelectionTest, MetricSpacingIsHeldInMetres) {
  table_of({{"M", "BOREHOLE-DEPTH", 10.0, "cm"}, {"N", "BOREHOLE-DEPTH", 5.0, "cm"}});
  int32_t status = -1;
  DLFSEL(-1, status);
  EXPECT_EQ(pass_list(), (std::vector<Joined>{{1, 1, false}, {2, 2, false}}));
  EXPECT_EQ(converter_state().frameTypes[0].spacingClass, 6);
  EXPECT_EQ(converter_state().frameTypes[0].indexUnits.trimmed(), "m");
}

TEST_F(FrameSelectionTest, WithoutSpacingAFrameTypeGoesAlone) {
  table_of({{"A", "BOREHOLE-DEPTH", std::nullopt, ""}, {"B", "BOREHOLE-DEPTH", 6.0, "in"}});
  int32_t status = -1;
  DLFSEL(-1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pass_list(), (std::vector<Joined>{{1, 1, false}}));
  const ConverterState& state = converter_state();
  EXPECT_EQ(state.pass.regularIndex, 0);
  EXPECT_EQ(state.frameTypes[0].spacingClass, 0);
  EXPECT_EQ(state.frameTypes[0].indexUnits.trimmed(), "\"");
  EXPECT_EQ(state.indexDirection.trimmed(), "");
}

TEST_F(FrameSelectionTest, EncryptedFrameNeverEntersAPass) {
  table_of({{"E", "BOREHOLE-DEPTH", 6.0, "in", true}}, true);
  int32_t status = -1;
  DLFSEL(-1, status);
  EXPECT_EQ(status, converter_codes::kFrameProcessingDone);
  EXPECT_EQ(converter_state().pass.count, 0);
}

TEST_F(FrameSelectionTest, TheTableIsFilledOncePerFile) {
  table_of({{"A", "BOREHOLE-DEPTH", 6.0, "in"}});
  const int32_t frame = new_context(converter_state().inputContext);
  int32_t found = 0;
  FNDSET(frame, "*", "FRAME", 2, found);
  SINOBJ(frame, found);
  int32_t status = -1;
  DLFMI(frame, status);  // marked in the first pass: not taken again
  EXPECT_EQ(status, 0);
  EXPECT_EQ(converter_state().frameTypeCount, 1);
  EXPECT_GT(converter_state().frameTypes[0].ftid, 0);
}

// FRAME objects past 100 are refused, and the selection never reads past
// the table's last entry although the count counts them.
TEST_F(FrameSelectionTest, FrameTypesPastTheTableAreRefused) {
  std::vector<SelectionFrame> frames;
  for (int k = 1; k <= 101; ++k) frames.push_back({"F" + std::to_string(k), "BOREHOLE-DEPTH", 6.0, "in"});
  EXPECT_EQ(table_of(frames), converter_codes::kExcessFrameTypes);
  ConverterState& state = converter_state();
  EXPECT_EQ(state.frameTypeCount, 101);
  for (int32_t k = 0; k < 99; ++k) state.frameTypes[k].flags |= 0x10;
  int32_t status = -1;
  DLFSEL(-1, status);
  EXPECT_EQ(pass_list(), (std::vector<Joined>{{100, 1, false}}));
  int32_t look = -1;
  EXPECT_EQ(DLFTIX(state.frameTypes[99].ftid, look), 100);
  EXPECT_EQ(look, 0);
  EXPECT_EQ(DLFTIX(-3, look), 0);
  EXPECT_EQ(look, converter_codes::kBadFrameType);
}

}  // namespace
}  // namespace wellio::test

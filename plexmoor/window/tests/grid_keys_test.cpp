// Every key of the sweep in every kind of cell of plexmoor's two grids
// (Extract and Combine), with a listed input as the row, in its window.

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/grid_view.h"
#include "platform/ui/tests/key_sweep.h"
#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/window/plexmoor_window.h"

namespace plexmoor {
namespace {

class GridKeysTest : public test::LisTest, public testing::WithParamInterface<int> {
 protected:
  GridKeysTest() {
    app_.m_bScan = 0;
    app_.SetFreeSpaceQuery([](const std::string&, uint64_t& bytes) {
      bytes = uint64_t{1} << 40;
      return platform::FileStatus{};
    });
    window_.show();
  }

  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  PlexmoorWindow window_{app_, &boxes_, &choosers_};
};

TEST_P(GridKeysTest, EveryKeyInEveryKindOfCell) {
  const int tab = GetParam();
  window_.Tabs()->setCurrentIndex(tab);
  choosers_.script_open({write_dlis("a.dlis", {test::depth_log(1, "A")})});
  window_.update_commands();
  ASSERT_TRUE(window_.action(kDiskInputCommand)->isEnabled());
  window_.action(kDiskInputCommand)->trigger();
  platform::ui::GridView& grid = *window_.GridOf(tab);
  ASSERT_EQ(grid.model().row_count(), 1) << testing::PrintToString(boxes_.texts());
  EXPECT_FALSE(platform::ui::test_support::sweep_each_kind(window_, grid, 1).empty());
}

INSTANTIATE_TEST_SUITE_P(BothTabs, GridKeysTest, testing::Values(kExtractTab, kCombineTab));

}  // namespace
}  // namespace plexmoor

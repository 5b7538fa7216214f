// Every key of the sweep in every kind of cell of asciiout's grids (the file
// table, the channels, the parameters), with a dropped file listed, in its
// window.

#include <QtWidgets/QAbstractScrollArea>

#include <gtest/gtest.h>

#include <string>

#include "asciiout/tests/batch_files.h"
#include "asciiout/window/asciiout_window.h"
#include "asciiout/window/tests/opened_window.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/tests/key_sweep.h"
#include "testsupport/fixtures.h"

namespace asciiout_test {
namespace {

TEST(AsciioutGridKeysTest, EveryKeyInEveryKindOfCellOfEveryGrid) {
  OpenedWindow opened;
  asciiout::AsciioutWindow& window = opened.window;
  window.Frame().OnDropFiles({opened.folder.write("run.dlis", log_file({.first = 1000.0, .step = 100.0})).string()});
  ASSERT_EQ(window.Frame().FileTable().Grid().row_count(), 1) << testing::PrintToString(opened.boxes.texts());

  int grids = 0;
  int editors = 0;
  // GridView has no meta-object of its own: found as a scroll area.
  for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
    auto* grid = dynamic_cast<platform::ui::GridView*>(area);
    if (grid == nullptr || grid->model().row_count() < 1) continue;
    ++grids;
    SCOPED_TRACE("grid " + std::to_string(grids));
    editors += static_cast<int>(platform::ui::test_support::sweep_each_kind(window, *grid, 1).size());
  }
  EXPECT_GE(grids, 2);
  EXPECT_GT(editors, 0);

  // The spin buttons' cell of an array row.
  platform::ComPtr<asciicore::IasciioutChannel> channel;
  ASSERT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Channel, channel),
            platform::S_OK);
  asciicore::tChannel record;
  record.OtherName[0] = "X[3]";
  record.Size = 8;
  platform::HRESULT hr = platform::E_FAIL;
  channel->SetChannel(&record, &hr);
  asciiout::CChanView& channels = window.Frame().Channels();
  const int row = channels.AddChannelRow(channel, 0, 0, 0, 1, 0);
  const int name = channels.ColumnOfKind(asciiout::kChanDlisName);
  ASSERT_EQ(channels.Grid().style(row, name).kind_or_edit(), platform::ui::CellKind::spin_edit);
  platform::ui::test_support::sweep_cell(window, *window.ChannelView(), row, name);
}

}  // namespace
}  // namespace asciiout_test

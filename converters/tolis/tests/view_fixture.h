#pragma once
// tolis's view in a fake window: a private home and settings folder, DLIS
// inputs from the fixture builder, the user's edits and selections.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/converter_status.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tests/dlis_inputs.h"
#include "converters/tolis/tolis_texts.h"
#include "converters/tolis/tolis_view.h"
#include "converters/view/tests/fake_host.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/command_table.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace tolis::test {

class TolisViewTest : public ::testing::Test {
 protected:
  TolisViewTest()
      : home_("HOME", folder_.path().string()),
        config_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()),
        view_(host_, platform::registry::Profile(texts::kTitle), console_, wellio_) {
    view_.OnInitialUpdate(8);
    view_.RegisterCommands(commands_);
  }

  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
  // A DLIS file of the demo's in the test's folder.
  std::string dlis(const std::string& name) const {
    return folder_.write(name, testsupport::demo_dlis()).string();
  }
  std::string alias(const std::string& name, const std::string& text) const {
    return folder_.write(name, testsupport::text_bytes(text)).string();
  }
  int add(const std::string& input, const std::string& output = std::string()) {
    bool first_file = true;
    return view_.AddInputRow(input, output, first_file);
  }

  platform::ui::GridModel& grid() { return view_.Grid(); }
  std::string cell(int row, int id) { return view_.GetCell(row, id); }
  std::string status(int row) {
    return grid().value(row, view_.FindColumn(converters::kStatusColumn));
  }
  // The user types `text` into the cell and leaves it: false when refused.
  bool edit(int row, int id, const std::string& text) {
    const int column = view_.FindColumn(id);
    if (!grid().set_current(row, column) || !grid().begin_edit()) return false;
    grid().set_edit_text(text);
    const bool stored = grid().end_edit();
    grid().cancel_edit();
    return stored;
  }
  void select(int first, int last, bool add_to = false) { grid().select_rows(first, last, add_to); }
  // Do Conversion of the selected rows 1 and 2, whose first input is not
  // converted: `box` says why, its status is the one of an input that did
  // not open (or `refused`, a converter status) and its output `unwritten`
  // is not there; the second row's whole.dlis is converted.
  void expect_first_row_refused(const std::string& box, const std::string& unwritten,
                                int refused = converters::kInputUnitNotOpened) {
    ASSERT_TRUE(commands_.run(ids::kDoConversion));
    EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{box});
    EXPECT_EQ(status(1), converters::ConverterStatusText(converters::StatusPosition(refused)));
    EXPECT_FALSE(std::filesystem::exists(path(unwritten)));
    EXPECT_EQ(status(2), "Done");
    EXPECT_TRUE(std::filesystem::exists(path("whole.lis")));
  }
  bool enabled(int id) { return commands_.state(id).enabled; }

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment home_;
  platform::test_support::ScopedEnvironment config_;
  converters_test::FakeHost host_;
  std::ostringstream console_;
  WellioRoutines wellio_;
  CTolisView view_;
  platform::ui::CommandTable commands_;
};

}  // namespace tolis::test

// The plain pieces of the window layer: browse-button geometry, column
// resizing, chooser filters, the command table, cell texts and the scripted
// dialog services.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/browse_button.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/column_resize.h"
#include "platform/ui/command_table.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_boxes.h"

namespace {

using platform::ui::PixelRect;

TEST(BrowseButtonTest, SitsAtTheRightCentredAndClippedToTheCell) {
  struct Case {
    PixelRect cell;
    PixelRect button;
    PixelRect text;
  };
  const Case cases[] = {
      // 100 x 20 at (10, 40): 14 x 14, right edge 3 inside, 3 from the top.
      {{10, 40, 110, 60}, {93, 43, 107, 57}, {10, 40, 93, 60}},
      // Odd spare height rounds towards the top.
      {{0, 0, 50, 19}, {33, 2, 47, 16}, {0, 0, 33, 19}},
      // A cell lower than the button: at the top, clipped at the bottom.
      {{0, 100, 50, 110}, {33, 100, 47, 110}, {0, 100, 33, 110}},
      // A cell narrower than the button: clipped at the left.
      {{0, 0, 10, 20}, {0, 3, 7, 17}, {0, 0, 0, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ui::browse_button_rect(c.cell), c.button) << c.cell.left << "," << c.cell.top;
    EXPECT_EQ(platform::ui::browse_text_rect(c.cell), c.text);
  }
}

TEST(ColumnResizeTest, ABorderGrabsWithinTheGripNearestFirst) {
  using platform::ui::ColumnBorder;
  // The row headers end at 40; column 1 at 130; column 2 is 0 wide and
  // drawn on column 1's border; column 3 ends 6 further on.
  const std::vector<ColumnBorder> borders{{0, 40}, {1, 130}, {2, 130}, {3, 136}};
  struct Case {
    int x;
    std::optional<int> column;
  };
  const Case cases[] = {
      {40, 0},  {37, 0},  {43, 0},  {36, std::nullopt}, {44, std::nullopt}, {90, std::nullopt},
      // Of the borders at 130 the first given, so column 2 stays hidden.
      {130, 1}, {127, 1},
      // Between close borders the nearer wins; at the middle the first.
      {132, 1}, {133, 1}, {134, 3}, {139, 3}, {140, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ui::column_border_at(borders, c.x), c.column) << c.x;
  EXPECT_EQ(platform::ui::column_border_at({}, 0), std::nullopt);
}

TEST(ColumnResizeTest, DraggedWidthsAreAtNormalZoomAndNeverBelowTheMinimum) {
  struct Case {
    int width;
    int moved;
    int zoom;
    int expected;
  };
  const Case cases[] = {
      {90, 30, 100, 120},  {90, -30, 100, 60},
      // Drawn pixels count less when zoomed in and more when zoomed out.
      {90, 24, 120, 110},  {90, 35, 355, 100}, {90, -20, 39, 39}, {90, 1, 41, 92},
      // A move back to the grab point gives the starting width at any zoom.
      {91, 0, 50, 91},     {91, 0, 355, 91},
      {90, -200, 100, platform::ui::kMinimumColumnWidth},
      {90, -86, 100, 4},   {90, -87, 100, platform::ui::kMinimumColumnWidth},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ui::dragged_column_width(c.width, c.moved, c.zoom), c.expected)
        << c.width << " " << c.moved << " " << c.zoom;
  }
}

TEST(ColumnResizeTest, AFittedCellLeavesItsTextTheRoomItIsDrawnIn) {
  using platform::ui::CellKind;
  using platform::ui::fitted_cell_width;
  struct Case {
    int text;
    CellKind kind;
    int expected;
  };
  const Case cases[] = {
      {100, CellKind::edit, 106},        {100, CellKind::static_text, 106},
      {100, CellKind::date_time, 106},   {100, CellKind::progress, 106},
      // The button or the arrow and its gap besides the left margin.
      {100, CellKind::browse_edit, 120}, {100, CellKind::combo, 120},
      // A check box shows no text, only the box.
      {0, CellKind::check_box, 15},      {0, CellKind::edit, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(fitted_cell_width(c.text, c.kind), c.expected) << c.text;
  // The browse-button cell's text area is exactly the text's width.
  PixelRect cell{0, 0, fitted_cell_width(100, CellKind::browse_edit), 20};
  EXPECT_EQ(platform::ui::browse_text_rect(cell).width() - platform::ui::kCellTextMargin, 100);
}

TEST(FileFilterTest, ParsesTheProgramsFilterTextIntoPairs) {
  auto filters = platform::ui::parse_file_filters(
      "DLIS Files (*.dlis)|*.dlis|*.fdlis)|*.fdlis|All Files (*.*)|*.*||");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].description, "DLIS Files (*.dlis)");
  EXPECT_EQ(filters[1].patterns, std::vector<std::string>{"*.fdlis"});
  EXPECT_EQ(platform::ui::chooser_filter_text(filters[0]), "DLIS Files (*.dlis)");
  EXPECT_EQ(platform::ui::chooser_filter_text(filters[2]), "All Files (*)");

  struct Case {
    std::size_t filter;
    std::string name;
    bool matches;
  };
  const Case cases[] = {
      {0, "run1.dlis", true},  {0, "RUN1.DLIS", true}, {0, "run1.fdlis", false},
      {1, "x.fdlis", true},    {2, "x.lis", true},     {2, "no_dot", true},
      {2, ".hidden", true},    {0, "dlis", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ui::filter_matches(filters[c.filter], c.name), c.matches) << c.name;
  }

  auto several = platform::ui::parse_file_filters("Logs|*.log; *.txt|Broken");
  ASSERT_EQ(several.size(), 1u);
  EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.log", "*.txt"}));
  EXPECT_TRUE(platform::ui::parse_file_filters("").empty());
  EXPECT_TRUE(platform::ui::parse_file_filters("||").empty());
}

TEST(CommandTableTest, RunsOnlyEnabledCommandsAndSplitsTextsAndPrompts) {
  platform::ui::CommandTable table;
  table.add({32805, "&Convert", "Options\tCtrl+O", {"Ctrl+O"}, "Set Conversion Options\nSet Options"});
  table.add_separator("&Convert");
  table.add({32792, "&Convert", "&Do Conversion", {}, "Do the conversion"});
  table.add({32771, "&File", "&DLIS Disk Input\tCtrl+D", {"Ctrl+D"}, ""});
  bool converting = false;
  int runs = 0;
  table.on_command(32805, [&] { ++runs; });
  table.on_update(32805, [&](platform::ui::CommandState& state) {
    state.enabled = !converting;
    state.checked = converting;
  });

  EXPECT_TRUE(table.run(32805));
  converting = true;
  EXPECT_FALSE(table.run(32805));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(table.state(32805).enabled);
  EXPECT_EQ(table.state(32805).checked, true);
  EXPECT_FALSE(table.run(32792));  // no handler
  EXPECT_TRUE(table.state(32792).enabled);
  EXPECT_FALSE(table.state(32792).checked.has_value());

  EXPECT_EQ(table.menus(), (std::vector<std::string>{"&Convert", "&File"}));
  EXPECT_EQ(table.entries()[1].id, 0);
  EXPECT_EQ(platform::ui::menu_label(table.find(32805)->text), "Options");
  EXPECT_EQ(platform::ui::menu_key_text(table.find(32805)->text), "Ctrl+O");
  EXPECT_EQ(platform::ui::menu_key_text("&Do Conversion"), "");
  EXPECT_EQ(platform::ui::prompt_status("Set Conversion Options\nSet Options"), "Set Conversion Options");
  EXPECT_EQ(platform::ui::prompt_tooltip("Set Conversion Options\nSet Options"), "Set Options");
  EXPECT_EQ(platform::ui::prompt_tooltip("Only status"), "Only status");
  EXPECT_EQ(table.find(1), nullptr);
}

TEST(CellTextTest, CaptionsAreNeverFormatsOfTheCLibrary) {
  struct Case {
    std::string caption;
    long value;
    std::string text;
  };
  const Case cases[] = {
      {"%ld F", -1520, "-1520 F"}, {"%d%%", 40, "40%"},        {"   ", 5, "   "},
      {"%s %n %ld", 7, "%s %n 7"},  {"%ld %ld", 1, "1 %ld"},    {"%", 3, "%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ui::format_progress_caption(c.caption, c.value), c.text) << c.caption;
  }
}

TEST(CellTextTest, DatesAndTimesInTheLocalesShortForms) {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 7;
  when.tm_hour = 13;
  when.tm_min = 5;
  when.tm_sec = 9;
  std::string value = platform::ui::date_time_value(when);
  EXPECT_EQ(value, "2024-03-07 13:05:09");
  // The tests run in the C locale.
  EXPECT_EQ(platform::ui::format_date_time(value, "1"), "03/07/24");
  EXPECT_EQ(platform::ui::format_date_time(value, "0"), "13:05:09");
  for (const char* odd : {"", "yesterday", "2024-13-01 00:00:00", "2024-03-07 13:05:09 extra"}) {
    EXPECT_EQ(platform::ui::format_date_time(odd, "1"), odd);
  }
}

TEST(DialogServicesTest, ScriptedFakesRecordAndAnswer) {
  platform::ui::ScriptedMessageBoxes boxes;
  boxes.script(platform::ui::BoxAnswer::no);
  EXPECT_EQ(boxes.ask("Sure?"), platform::ui::BoxAnswer::no);
  EXPECT_EQ(boxes.show("Again", "", platform::ui::BoxButtons::retry_cancel, platform::ui::BoxIcon::none),
            platform::ui::BoxAnswer::retry);
  boxes.warn("Careful");
  boxes.tell("Plain");
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Sure?", "Again", "Careful", "Plain"}));
  EXPECT_EQ(boxes.shown()[3].icon, platform::ui::BoxIcon::none);
  EXPECT_EQ(boxes.shown()[0].icon, platform::ui::BoxIcon::question);
  EXPECT_EQ(boxes.shown()[2].icon, platform::ui::BoxIcon::warning);

  platform::ui::ScriptedFileChoosers choosers;
  choosers.script_open({"/a.dlis", "/b.dlis"});
  platform::ui::FileRequest request;
  request.title = "Select one or more DLIS files";
  request.multiple = true;
  EXPECT_EQ(choosers.open_files(request).size(), 2u);
  EXPECT_TRUE(choosers.open_files(request).empty());
  EXPECT_EQ(choosers.requests().size(), 2u);
  EXPECT_EQ(choosers.choose_folder("Pick", ""), "");
  EXPECT_EQ(choosers.folder_titles(), std::vector<std::string>{"Pick"});

  platform::ui::SilentHelp help;
  help.show_context(0x18025);
  help.show_contents();
  EXPECT_EQ(help.contexts(), std::vector<unsigned long>{0x18025});
  EXPECT_EQ(help.contents_asked(), 1);
}

}  // namespace

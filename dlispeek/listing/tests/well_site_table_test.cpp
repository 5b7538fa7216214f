/*
 * Checks which well-site rows are drawn, in what order and with what texts, without a real listing
 * writer. Each test fills a HandOrigin with a few parameters and draws its table into a
 * RecordingDrawing, which turns the calls into lines to compare. Where a test looks at index 3, it
 * means the first row of the first group: the origin's title, the group's title and "rows" come
 * before it. Row kind marks are kept apart from the lines, so they do not disturb these positions.
 */
#include "dlispeek/listing/well_site_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlispeek/listing/tests/listing_setup.h"

namespace listing_test {
namespace {

// Writes each drawing call down as one line, and the row kinds begun (which
// must end in the order they began).
class RecordingDrawing final : public WellSiteDrawing {
 public:
  void WsdLabel(std::string_view text, int32_t level, bool rule) override {
    lines.push_back("label " + std::string(text) + " " + std::to_string(level) +
                    (rule ? " rule" : ""));
  }
  void WsdBeginRows() override { lines.emplace_back("rows"); }
  void WsdEndRows() override { lines.emplace_back("end rows"); }
  void WsdBeginRowKind(WsdRowKind kind) override {
    // kinds keeps the full history for counting, while open_ works as a stack that shrinks again
    // as the marks end.
    kinds.push_back(kind);
    open_.push_back(kind);
  }
  void WsdEndRowKind(WsdRowKind kind) override {
    // Stops this call before back() and pop_back() touch an empty stack, as an end without a begin
    // would make them do.
    ASSERT_FALSE(open_.empty());
    EXPECT_EQ(open_.back(), kind);
    open_.pop_back();
  }
  void WsdRow(const std::optional<std::string>& first, const std::string& value,
              const std::optional<std::string>& mnemonic) override {
    // A column the row does not have is written as "(null)", which keeps it distinct from a column
    // whose text is empty.
    lines.push_back("row " + shown_text(first) + " | " + value + " | " + shown_text(mnemonic));
  }
  void WsdPairRow(const std::string& long_name, const std::string& value,
                  const std::string& second_long_name, const std::string& second_value,
                  const std::string& mnemonics) override {
    lines.push_back("pair " + long_name + " | " + value + " | " + second_long_name + " | " +
                    second_value + " | " + mnemonics);
  }
  void WsdRemarkRow(const std::string& text, const std::string& mnemonic) override {
    lines.push_back("remark " + text + " | " + mnemonic);
  }
  void WsdAbsentLine(const std::string& text) override { lines.push_back("absent " + text); }

  std::vector<std::string> lines;
  std::vector<WsdRowKind> kinds;

 private:
  std::vector<WsdRowKind> open_;  // begun and not yet ended, innermost last
};

class WellSiteTableTest : public OdlTest {
 protected:
  // Draws into a fresh recorder on each call, so one origin can be drawn repeatedly and give the
  // same lines.
  std::vector<std::string> drawn(HandOrigin& origin) {
    RecordingDrawing drawing;
    DrawWellSiteData(origin.table(), "Origin: 1", drawing);
    return drawing.lines;
  }
};

TEST_F(WellSiteTableTest, ATableWithoutListedMnemonicsShowsOnlyItsTitle) {
  HandOrigin origin;
  origin.text("GAIN", "40");
  // Remarks run from R0 to R41 and other services from OS0 to OS11, so R42 and OS12 lie one past
  // each end.
  origin.text("R42", "after the last remark");
  origin.text("OS12", "after the last service");
  EXPECT_EQ(drawn(origin), std::vector<std::string>{"label Origin: 1 1"});
}

TEST_F(WellSiteTableTest, AnAbsentValuedParameterGoesToItsGroupsAbsentLine) {
  HandOrigin origin;
  origin.absent("CN", "Company Name");
  origin.text("WN", "WELL-A", "Well Name");
  // CN stands before WN in the table of rows, yet leaves no row behind. Its mnemonic appears after
  // "end rows", because the absent line is drawn once the group's rows are finished.
  EXPECT_EQ(drawn(origin), (std::vector<std::string>{
                               "label Origin: 1 1",
                               "label Well Data 2 rule",
                               "rows",
                               "row Well Name | WELL-A | WN",
                               "end rows",
                               "absent Absent Valued Parameters: CN",
                           }));
}

TEST_F(WellSiteTableTest, ALabelledRowShowsItsLabelsText) {
  HandOrigin unlabelled;
  unlabelled.text("COUN", "Kern", "County");
  // Without CLAB the first column is present but empty, hence the two blanks after "row". The
  // parameter's own long name, County, is not used in its place.
  EXPECT_EQ(drawn(unlabelled)[3], "row  | Kern | COUN");
  HandOrigin labelled;
  labelled.text("COUN", "Kern", "County");
  labelled.text("CLAB", "Parish");
  EXPECT_EQ(drawn(labelled)[3], "row Parish | Kern | CLAB, COUN");
  HandOrigin numeric_label;
  numeric_label.text("COUN", "Kern");
  numeric_label.integer("CLAB", 4);
  // CLAB is found, so it is named at the right, but its value is not a text and the label stays
  // empty.
  EXPECT_EQ(drawn(numeric_label)[3], "row  | Kern | CLAB, COUN");
}

TEST_F(WellSiteTableTest, APairNeedsBothValues) {
  HandOrigin both;
  both.real("MHD", 1.5f, "deg", "Maximum Deviation");
  both.real("AHD", 270, "deg", "Azimuth");
  EXPECT_EQ(drawn(both)[3], "pair Maximum Deviation | 1.50 (deg) | Azimuth | 270.0 (deg) | MHD, AHD");

  HandOrigin one;
  one.real("MHD", 1.5f, "deg", "Maximum Deviation");
  one.absent("AHD", "Azimuth");
  // The pair falls back to two normal rows: MHD is drawn as one, and AHD, being absent-valued,
  // moves to the absent line.
  EXPECT_EQ(drawn(one), (std::vector<std::string>{
                            "label Origin: 1 1",
                            "label Well Data 2 rule",
                            "rows",
                            "row Maximum Deviation | 1.50 (deg) | MHD",
                            "end rows",
                            "absent Absent Valued Parameters: AHD",
                        }));
}

TEST_F(WellSiteTableTest, SomeRowsHideTheirLongNames) {
  HandOrigin origin;
  origin.text("CN", "ACME", "Company");
  origin.text("CN1", "ACME EAST", "Company 2");
  EXPECT_EQ(drawn(origin)[3], "row Company | ACME | CN");
  // CN1 is listed without its long name, so "Company 2" is dropped although the parameter has it.
  EXPECT_EQ(drawn(origin)[4], "row (null) | ACME EAST | CN1");
}

TEST_F(WellSiteTableTest, RemarksAndOtherServicesAreTextsOnly) {
  HandOrigin origin;
  origin.text("R0", "First remark");
  // R3 lies within the range of remarks but holds a number, so it is passed over. The numbers
  // missing between R0 and R41 leave no gaps either.
  origin.real("R3", 3);
  origin.text("R41", "Last remark");
  origin.text("OS11", "Last service");
  EXPECT_EQ(drawn(origin), (std::vector<std::string>{
                               "label Origin: 1 1",
                               "label Remarks 2 rule",
                               "rows",
                               "remark First remark | R0",
                               "remark Last remark | R41",
                               "end rows",
                               "label Other Services 2 rule",
                               "rows",
                               "remark Last service | OS11",
                               "end rows",
                           }));
}

TEST_F(WellSiteTableTest, GroupsShareMnemonicsAndKeepTheirOrder) {
  HandOrigin origin;
  origin.text("DLAB", "09:00", "Logger on Bottom");
  origin.text("TLAB", "11:30", "Time Logger at Bottom");
  origin.real("CTOP", 1200, "ft", "Cement Top");
  origin.real("BSAL", 35, "ppk", "Salinity");
  const std::vector<std::string> lines = drawn(origin);
  std::vector<std::string> labels;
  for (const std::string& line : lines) {
    // rfind with position 0 tests for a prefix. The "rows" and "end rows" lines are dropped, since
    // "row " with its blank does not match them.
    if (line.rfind("label ", 0) == 0 || line.rfind("pair ", 0) == 0 || line.rfind("row ", 0) == 0) {
      labels.push_back(line);
    }
  }
  const std::string pair = "pair Logger on Bottom | 09:00 | Time Logger at Bottom | 11:30 | DLAB, TLAB";
  // DLAB and TLAB are paired in both the job and the mud rows, and BSAL belongs to both mud and
  // PVT data, so each is drawn twice. In mud data BSAL comes first because its row stands before
  // the pair. PVT data is drawn ahead of cement data.
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "label Origin: 1 1", "label Job Data 2 rule", pair,
                        "label Mud Data 2 rule", "row Salinity | 35.0 (ppk) | BSAL", pair,
                        "label PVT Data 2 rule", "row Salinity | 35.0 (ppk) | BSAL",
                        "label Cement Data 2 rule", "row Cement Top | 1200.0 (ft) | CTOP"}));
}

TEST_F(WellSiteTableTest, TheFluidLevelShowsInMudData) {
  HandOrigin origin;
  // FLEV alone has to make the group present and also be drawn as a row in it.
  origin.real("FLEV", 12, "ft", "Fluid Level");
  EXPECT_EQ(drawn(origin), (std::vector<std::string>{
                               "label Origin: 1 1",
                               "label Mud Data 2 rule",
                               "rows",
                               "row Fluid Level | 12.0 (ft) | FLEV",
                               "end rows",
                           }));
}

TEST_F(WellSiteTableTest, EveryRowKindIsMarkedAroundItsWork) {
  HandOrigin origin;
  origin.text("COUN", "Kern");
  // Drawn directly and not through drawn(), which hands back the lines but not the kinds.
  RecordingDrawing drawing;
  DrawWellSiteData(origin.table(), "Origin: 1", drawing);
  // Well Data: 17 normal rows, 5 labelled rows of which one has a value
  // (the others' values are missing: no mark), 3 pairs each marking two
  // normal rows.
  size_t normal = 0, labelled = 0, pairs = 0;
  for (WsdRowKind kind : drawing.kinds) {
    // Each comparison adds 1 or 0 to its count.
    normal += kind == WsdRowKind::kNormal;
    labelled += kind == WsdRowKind::kLabeled;
    pairs += kind == WsdRowKind::kPair;
  }
  // Normal rows are marked even when their mnemonic is not in the table, so all 17 count although
  // only COUN was given. The three pairs add two each, which makes 23.
  EXPECT_EQ(normal, 17u + 2 * 3);
  EXPECT_EQ(labelled, 1u);
  EXPECT_EQ(pairs, 3u);
}

}  // namespace
}  // namespace listing_test

// The tabs' rows: the Status cell's texts and colours, columns found by
// their ids, what an edit of the output cells does to a row, and the
// number texts and index scales of the Start, Stop, Unit and Est Size
// cells.

#include <gtest/gtest.h>

#include "plexmoor/index_interval.h"
#include "plexmoor/number_texts.h"
#include "plexmoor/tests/view_fixtures.h"

namespace plexmoor {
namespace {

using platform::ui::Rgb;
using test::LogicalFile;
using test::ViewTest;

// StatusCellLook reports through its result whether the status has a look and fills the passed
// object with text and colour. The codes here are spread between 0 and 42, and the loop prints the
// code on a failure, since one loop covers them all.
TEST(RowStatusTest, TheStatusCellShowsAStateInItsColour) {
  struct Case {
    int32_t status;
    const char* text;
    Rgb background;
  };
  const Case cases[] = {
      {42, "Not Done", {178, 165, 140}},
      {22, "Done", {75, 182, 70}},
      {13, "Logical File not found", {255, 50, 50}},
      {0, "End of File or Tape", {255, 50, 50}},
      {30, "No CMEA Sets found", {255, 255, 0}},
      {38, "Done: FileName Renumbered", {255, 255, 0}},
      {39, "Active - Processing", {221, 152, 33}},
      {40, "Aborted by user", {255, 50, 50}},
      {41, "Scanned", {178, 165, 140}},
  };
  for (const Case& c : cases) {
    StatusLook look;
    ASSERT_TRUE(StatusCellLook(c.status, look)) << c.status;
    EXPECT_EQ(look.text, c.text) << c.status;
    EXPECT_EQ(look.background, c.background) << c.status;
  }
  // The look is filled beforehand so that a refused status can be seen to leave the caller's
  // object as it was. The values tried lie just outside the range: -1 below 0 and 43 above 42.
  StatusLook look{"kept", {1, 2, 3}};
  for (const int32_t outside : {-1, 43}) {
    EXPECT_FALSE(StatusCellLook(outside, look)) << outside;
    EXPECT_EQ(look.text, "kept");
  }
}

TEST(NumberTextTest, DecimalsAreTruncatedAndNegativesKeepTheirSign) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // 12.349 tells truncation from rounding, which would give 12.35. 1.05f is held as slightly less
  // than 1.05, so cutting it to two digits gives 1.04. -0.5 has a whole part of zero, so its sign
  // cannot come from that part, and 3.0e9 is too large for a signed 32-bit whole part.
  const Case cases[] = {
      {-999.25, 1, "-999.2"}, {-999.25, 2, "-999.25"}, {2500.0, 1, "2500.0"},
      {60.0, 2, "60.00"},     {-0.5, 2, "-0.50"},      {0.0, 1, "0.0"},
      {1.05f, 2, "1.04"},     {12.349, 2, "12.34"},    {3.0e9, 1, "3000000000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.digits), c.text) << c.value;
}

TEST(NumberTextTest, SizesAboveThreeDigitsAreWholeKilobytes) {
  struct Case {
    int64_t bytes;
    const char* text;
  };
  // Up to 999 the byte count is shown as it is. From 1000 on it is divided by 1024 and cut, so
  // 2047 still gives 1, while 1000 gives 1 rather than 0. 5368709120 / 1024 is 5242880, shown with
  // a single comma before its last three digits.
  const Case cases[] = {
      {0, "0"},       {512, "512"},          {999, "999"},
      {1000, "1 KB"}, {1024, "1 KB"},        {2047, "1 KB"},
      {2048, "2 KB"}, {1048576, "1,024 KB"}, {5368709120, "5242,880 KB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatKilobytes(c.bytes), c.text) << c.bytes;
}

TEST(IndexScaleTest, UnitsGiveTheUnitColumnAndTheDivisor) {
  struct Case {
    const char* units;
    bool feet;
    const char* unit;
    float scale;
  };
  // The scale is the number of index units in one shown unit. A foot holds 12 * 10 = 120 tenths of
  // an inch, so an index of 1200 in .1IN stands for 10 feet. The feet flag chooses between F and M
  // for lengths and does not affect times, which go to seconds: 1000 ms or 2000 half milliseconds.
  // An unknown unit keeps its own text with scale 1.
  const Case cases[] = {
      {".1IN", true, "F", 120.0f},   {".1IN", false, "M", 393.70078f},
      {"0.1 in", true, "F", 120.0f}, {"ft", false, "M", 3.28084f},
      {"m", true, "F", 0.3048f},     {"m", false, "M", 1.0f},
      {"s", true, "S", 1.0f},        {"ms", false, "S", 1000.0f},
      {".5MS", true, "S", 2000.0f},  {"0.5 ms", false, "S", 2000.0f},
      {"gAPI", true, "gAPI", 1.0f},  {"", false, "", 1.0f},
  };
  for (const Case& c : cases) {
    const IndexScale scale = IndexScaleOf(c.units, c.feet);
    EXPECT_EQ(scale.unit, c.unit) << c.units;
    EXPECT_FLOAT_EQ(scale.scale, c.scale) << c.units;
  }
}

// Dates count days from 30 December 1899, with the fraction as time of day. For a negative date
// the fraction still runs forward within its day: -1.25 is one day back, then a quarter of a day
// on, 06:00. A missing date and one reaching back before year 1 give an empty cell.
TEST(RowRecordTest, CreationDatesFillTheDateAndTimeCells) {
  EXPECT_EQ(DateTimeCellValue(36557.0 + 1.0 / 24), "2000-02-01 01:00:00");
  EXPECT_EQ(DateTimeCellValue(0.5), "1899-12-30 12:00:00");
  EXPECT_EQ(DateTimeCellValue(-1.25), "1899-12-29 06:00:00");
  EXPECT_EQ(DateTimeCellValue(std::nullopt), "");
  EXPECT_EQ(DateTimeCellValue(-700000.0), "");
}

class ViewRowTest : public ViewTest {
 protected:
  // One row in each tab, unscanned, from a single-file input.
  void SetUp() override {
    app_.m_bScan = 0;
    input_ = write_dlis("run1.dlis", {test::depth_log(1, "RUN.001 A")});
    // These are fatal assertions because the tests address row 1 directly; when one fails in
    // SetUp, the test body is not run.
    ASSERT_EQ(pack_.AddInputFile(input_, ""), 1);
    ASSERT_EQ(unpack_.AddInputFile(input_, ""), 1);
  }

  std::string input_;
};

TEST_F(ViewRowTest, ColumnsAreFoundByTheirIdsAndTitledByThem) {
  for (int id = 1; id <= 12; ++id) {
    EXPECT_EQ(pack_.FindColumnById(id), id);
    EXPECT_EQ(unpack_.FindColumnById(id), id);
  }
  // An id that no column carries gives 13, one past the twelve columns. Position 0, the row
  // header, is not found as an id either.
  EXPECT_EQ(pack_.FindColumnById(0), 13);
  EXPECT_EQ(pack_.FindColumnById(77), 13);
  EXPECT_EQ(pack_.Grid().value(0, 9), "Output Folder");
  EXPECT_EQ(unpack_.Grid().value(0, 3), "Output Folder");
  EXPECT_EQ(unpack_.Grid().value(0, 12), "Status");
  EXPECT_EQ(pack_.Grid().style(0, 8).tooltip, "Estimated Size of File in Bytes");
  // A header shows its title over a column of progress bars too.
  EXPECT_EQ(pack_.Grid().style(0, 11).kind, platform::ui::CellKind::static_text);

  // The Status column found wherever it stands: its header carries its id.
  pack_.Grid().set_column_item(12, 3);
  // The two calls swap the ids 3 and 12, so each still belongs to one column. Values and styles
  // must then follow the id and not the position.
  pack_.Grid().set_column_item(3, 12);
  EXPECT_EQ(pack_.FindColumnById(12), 3);
  EXPECT_EQ(pack_.Grid().value(1, 3), "Not Done");
  EXPECT_EQ(pack_.Grid().style(1, 3).interior, (Rgb{178, 165, 140}));
  EXPECT_EQ(pack_.Grid().value(0, 3), "Status");
}

TEST_F(ViewRowTest, ANewRowShowsItsFileAndNotDone) {
  const std::string folder = this->folder();
  EXPECT_EQ(cell(pack_, 1, 1), folder);
  EXPECT_EQ(cell(pack_, 1, 2), "run1.dlis");
  // The ORIGIN's CREATION-TIME: 1 January 2000, midnight.
  EXPECT_EQ(pack_.Grid().stored_value(1, 3), "2000-01-01 00:00:00");
  EXPECT_EQ(pack_.Grid().stored_value(1, 4), "2000-01-01 00:00:00");
  // The interval is unknown until a scan: -999.25 with one digit.
  EXPECT_EQ(cell(pack_, 1, 5), "-999.2");
  EXPECT_TRUE(pack_.Grid().is_read_only(1, 5));
  EXPECT_EQ(status_text(pack_, 1), "Not Done");
  EXPECT_EQ(pack_.Grid().style(1, 12).interior, (Rgb{178, 165, 140}));
  EXPECT_EQ(unpack_.GetRowItemPtr(1)->company, "ACME");
  EXPECT_EQ(unpack_.GetRowItemPtr(1)->wellName, "Well A");
}

TEST_F(ViewRowTest, EditingTheOutputOfADoneRowMakesItNotDoneAndOfAScannedOneScanned) {
  struct Case {
    bool combine;
    int32_t before;
    bool scanned;
    int32_t after;
  };
  // Only a done row, 22, changes in these cases: to 41 when scanned and 42 when not. Other states
  // stay, such as 13 and 32. The scanned row with 19 is tried in the combine tab alone, because
  // the extract tab turns any scanned row into 41.
  const Case cases[] = {
      {true, 22, false, 42},  {true, 22, true, 41},  {true, 19, true, 19},   {true, 32, false, 32},
      {false, 22, false, 42}, {false, 22, true, 41}, {false, 13, false, 13},
  };
  for (const Case& c : cases) {
    CBaseView& view = c.combine ? static_cast<CBaseView&>(pack_) : unpack_;
    const RowRecord record = view.GetRowItemPtr(1);
    // Both fields are set again for each case because the cases share row 1, and the edit before
    // may have changed its status.
    record->status = c.before;
    record->scanned = c.scanned ? 1 : 0;
    const int nameColumn = view.FindColumnById(c.combine ? 10 : 4);
    EXPECT_TRUE(view.Grid().set_value(1, nameColumn, "other.dlis"));
    EXPECT_EQ(record->status.load(), c.after) << c.combine << " " << c.before;
  }
}

TEST_F(ViewRowTest, AnOutputFolderEditEndsWithASlashAndTheExtractCutsItAtAQuote) {
  EXPECT_TRUE(pack_.Grid().set_value(1, 9, "/data/logs"));
  EXPECT_EQ(pack_.Grid().stored_value(1, 9), "/data/logs/");
  // The cut at the quote comes before the slash is added: /data/out" rest becomes /data/out and
  // then /data/out/.
  EXPECT_TRUE(unpack_.Grid().set_value(1, 3, "/data/out\" rest"));
  EXPECT_EQ(unpack_.Grid().stored_value(1, 3), "/data/out/");
  // A tape keeps its name.
  EXPECT_TRUE(unpack_.Grid().set_value(1, 3, "\\\\.\\Tape0"));
  EXPECT_EQ(unpack_.Grid().stored_value(1, 3), "\\\\.\\Tape0");
}

TEST_F(ViewRowTest, RowHeadersShowTheSelection) {
  // Adding the same input again gives a second row, so that a selected and an unselected header
  // can be compared.
  ASSERT_EQ(pack_.AddInputFile(input_, ""), 1);
  select(pack_, {2});
  EXPECT_EQ(pack_.Grid().style(2, 0).interior, (Rgb{116, 150, 190}));
  EXPECT_EQ(pack_.Grid().style(1, 0).interior, (Rgb{156, 190, 230}));
}

}  // namespace
}  // namespace plexmoor

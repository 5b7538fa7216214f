// The LIS storage-set layer: input and output sets, the file walk, the
// copy of a file's records with its results, renumbered headers, the file
// summary and the close of an output. Statuses that no file on disk gives
// come from a stand-in for wellio's record routines.

#include <gtest/gtest.h>

#include "platform/clock/fixed_clock.h"
#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/tests/scripted_wellio.h"

namespace plexmoor {
namespace {

using test::LisLogicalFile;
using test::LisRecord;
using test::LisTest;
using test::ScriptedWellio;
namespace st = lis_status;

// 2026-03-09 12:00 UTC.
constexpr platform::WallTime kToday{1773057600, 0};

// Input sets go on LU 1 and output sets on LU 2 throughout, so a test can hold one of each at
// once. The strings take what the layer hands back, and error_ is also printed with a failed
// check, so a refusal shows its reason.
class LisLayerTest : public LisTest {
 protected:
  CLisStorageSet layer_{app_};
  std::string comment_;
  std::string origin_;
  std::string serviceName_;
  std::string error_;

  // comment_ has two uses: after a successful open it holds the reel's comment, after a refused
  // one the reason. The caller gives a full path here, since some inputs are missing files or
  // simulated drives.
  bool open_input(const std::string& path) {
    return layer_.OpenInputSet(path, 1, 1, comment_, origin_, serviceName_) == 1;
  }
  // Unlike open_input it takes a bare name and puts it in the test's folder. The three empty texts
  // ask for the defaults, so a test that cares about the header chooses nothing but the tape date.
  bool open_output(const std::string& name, const std::string& tapeDate = "") {
    return layer_.OpenOutputSet(path_of(name), 2, "", "", "", tapeDate, error_) == 1;
  }
  // This checks with EXPECT, not ASSERT, so a failed close is reported and the test still goes on
  // to close its input set.
  void close_output() { EXPECT_EQ(layer_.CloseOutputSet(2, true, error_), 1) << error_; }
};

// The three texts come from the reel header the fixture writes, through the out-parameters of
// OpenInputSet, so no file in the set has to be opened first.
TEST_F(LisLayerTest, AnInputSetGivesItsReelHeader) {
  ASSERT_TRUE(open_input(write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}))))
      << comment_;
  EXPECT_EQ(comment_, "A COMMENT");
  EXPECT_EQ(origin_, "ORIG");
  EXPECT_EQ(serviceName_, "SERVIC");  // whole: six characters
  layer_.CloseInputSet(1);
}

TEST_F(LisLayerTest, InputsThatAreNoLisSetsAreRefusedAndTheirUnitGivenBack) {
  // A well-formed DLIS unit, so the refusal is about the kind of file and not about damage to it.
  write_unit("dlis.dlis", test::storage_unit({test::depth_log(1, "MAIN")}));
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {path_of("dlis.dlis"), "DLIS - not LIS, file found!"},
      {path_of("missing.lis"), "Error attempting to read Storage Set!"},
      // A drive without a tape: in use, as far as the layer can tell.
      {"sim:" + path_of("no-tape.tap"), "Tape drive already in use!"},
  };
  // One good LIS set serves as the probe: after each refusal it is opened on the same LU 1, which
  // works only if the refused open gave the number back.
  const std::string lis = write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  for (const auto& c : cases) {
    EXPECT_FALSE(open_input(c.path)) << c.path;
    // The reason must be checked before the next open, which writes its own text into comment_.
    EXPECT_EQ(comment_, c.reason) << c.path;
    // LU 1 is free again.
    ASSERT_TRUE(open_input(lis)) << c.path << ": " << comment_;
    // Closed again within the loop, since the next case needs LU 1 free for its own refusal to
    // mean anything.
    layer_.CloseInputSet(1);
  }
}

TEST_F(LisLayerTest, AnLuInUseIsNotTakenUnderAnotherNumber) {
  const std::string in = write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  ASSERT_TRUE(open_input(in));
  // LU 1 is still held by the first open, so asking for it again must fail although the file
  // itself is good.
  EXPECT_FALSE(open_input(in));
  EXPECT_EQ(comment_, "Error assigning logical unit number!");
  // The LU wellio offered in its place went back: the output takes LU 2.
  EXPECT_TRUE(open_output("out.lis")) << error_;
  // The first input set stayed open through the refusal and the output, so both numbers are still
  // in use here and each is closed once.
  close_output();
  layer_.CloseInputSet(1);
}

TEST_F(LisLayerTest, AnOutputSetTakesDefaultsForEmptyTextsAndTodayForAnOddTapeDate) {
  // The clock stands still at 2026-03-09, so a header dated "today" can be compared with a fixed
  // text. The override lasts until the end of the test and so covers both opens.
  platform::FixedClock clock(kToday);
  platform::ScopedClockOverride override(clock);
  // "7/3/6" lacks the two-digit parts of a header date, so it is not taken over and the clock's
  // date stands in for it. The second output passes "97/03/06", which has the full eight
  // characters and is kept.
  ASSERT_TRUE(open_output("default.lis", "7/3/6")) << error_;
  close_output();
  ASSERT_TRUE(open_output("dated.lis", "97/03/06")) << error_;
  close_output();

  const std::vector<LisRecord> records = test::lis_records_of_file(path_of("default.lis"));
  // Neither output was given a file, so each holds just its frame: reel header, tape header, tape
  // trailer and reel trailer, types 132, 130, 131 and 133. The ASSERT keeps the indexing below
  // inside the vector.
  ASSERT_EQ(records.size(), 4u);
  const std::string reel = records[0].body;
  EXPECT_EQ(records[0].type, 132);
  // The default text shows as far as the field is wide: six characters here, four in the field at
  // offset 22.
  EXPECT_EQ(reel.substr(0, 6), "UNKNOW");
  EXPECT_EQ(reel.substr(12, 8), "26/03/09");
  EXPECT_EQ(reel.substr(22, 4), "UNKN");
  EXPECT_EQ(reel.substr(28, 8), "DataReel");
  EXPECT_EQ(reel.substr(38, 2), "  ");
  EXPECT_EQ(reel.substr(52, 13), "VTR: Plexmoor");
  const std::string tape = records[1].body;
  EXPECT_EQ(records[1].type, 130);
  EXPECT_EQ(tape.substr(0, 6), "UNKNOW");
  EXPECT_EQ(tape.substr(12, 8), "26/03/09");
  // At this offset the reel header has "DataReel", while the tape header is left blank. The two
  // headers share the layout compared here but not this default.
  EXPECT_EQ(tape.substr(28, 8), std::string(8, ' '));
  EXPECT_EQ(tape.substr(52, 13), "VTR: Plexmoor");
  EXPECT_EQ(records[2].type, 131);
  EXPECT_EQ(records[3].type, 133);

  const std::vector<LisRecord> dated = test::lis_records_of_file(path_of("dated.lis"));
  ASSERT_EQ(dated.size(), 4u);
  // The date given to the open reaches the tape header alone. The reel header keeps the clock's
  // date even when the tape date is a good one.
  EXPECT_EQ(dated[0].body.substr(12, 8), "26/03/09");
  EXPECT_EQ(dated[1].body.substr(12, 8), "97/03/06");
}

TEST_F(LisLayerTest, TheFileWalkGivesNamesAndHeaderFields) {
  // The second file differs from the first in name, type, sub-level and date, so a field left over
  // from the first header would show when the second is read.
  LisLogicalFile second = test::lis_depth_log("REPEAT.002", 2000);
  second.fileType = "TL";
  second.subLevel = "PICT";
  second.date = "01/12/31";
  ASSERT_TRUE(
      open_input(write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"), second}))));
  std::string status;
  std::string date;
  std::string type;
  std::string subLevel;
  EXPECT_EQ(layer_.ReadNextFileHeader(1, status, date, type, subLevel), "MAIN  .001");
  EXPECT_EQ(status, "success");
  EXPECT_EQ(date, "97/03/06");
  EXPECT_EQ(type, "DL");
  // The field is six characters wide in the header, and the sub-level comes back without its
  // trailing blanks.
  EXPECT_EQ(subLevel, "SUB");
  // Reading a header gives the fields of the file at hand, and SkipFile then moves past that file,
  // so the next read finds REPEAT.002.
  EXPECT_EQ(layer_.SkipFile(1, error_), 1);
  EXPECT_EQ(layer_.ReadNextFileHeader(1, status, date, type, subLevel), "REPEAT.002");
  EXPECT_EQ(status, "success");
  EXPECT_EQ(date, "01/12/31");
  EXPECT_EQ(type, "TL");
  EXPECT_EQ(subLevel, "PICT");
  // The last file: there is none to skip to.
  EXPECT_EQ(layer_.SkipFile(1, error_), 0);
  EXPECT_EQ(error_, "The requested file was not on the Storage Unit!");
  layer_.CloseInputSet(1);

  // Opening the set again starts the walk from its first file. OpenNextFile gives the name alone,
  // where ReadNextFileHeader also gives the header's fields.
  ASSERT_TRUE(open_input(path_of("in.lis")));
  EXPECT_EQ(layer_.OpenNextFile(1, error_), "MAIN  .001");
  layer_.CloseInputSet(1);
}

TEST_F(LisLayerTest, AFileIsCopiedRecordForRecordUpToItsTrailer) {
  // The second file is there to catch a copy that runs on: its records would add to the ten
  // expected in the output.
  const std::string in = write_lis(
      "in.lis",
      test::lis_unit({test::lis_depth_log("MAIN  .001"), test::lis_depth_log("REPEAT.002", 9)}));
  ASSERT_TRUE(open_input(in));
  ASSERT_TRUE(open_output("out.lis")) << error_;
  ASSERT_EQ(layer_.OpenNextFile(1, error_), "MAIN  .001");
  // The number -1 asks for no renumbering, so the header goes over unchanged and the whole file
  // can be compared record for record.
  EXPECT_EQ(layer_.CopyFileRecords(1, 2, -1, "DL", error_), kStatusOkRow) << error_;
  // The tape and reel trailers are written by the close, so the output has to be closed before its
  // records are read back and counted.
  close_output();
  layer_.CloseInputSet(1);

  const std::vector<LisRecord> input = test::lis_records_of_file(in);
  const std::vector<LisRecord> output = test::lis_records_of_file(path_of("out.lis"));
  const std::vector<LisRecord> copied = test::lis_file_records(output, "MAIN  .001");
  EXPECT_EQ(copied, test::lis_file_records(input, "MAIN  .001"));
  // Six records with the file's own header and trailer among them. With the two headers before
  // them and the two trailers after them the output comes to ten.
  EXPECT_EQ(copied.size(), 6u);
  // Reel and tape header, the file, tape and reel trailer.
  EXPECT_EQ(output.size(), copied.size() + 4);
}

TEST_F(LisLayerTest, ARenumberedFileGetsTheNumberAsItsNamesLastThreeCharacters) {
  // The name for 1234 is written as two literals because a hex escape takes in every hex digit
  // that follows it: "\x1d34" would be read as one character and not as three.
  const struct {
    int32_t number;
    std::string name;
  } cases[] = {
      {7, "MAIN  .007"},
      {42, "MAIN  .042"},
      // Hundreds beyond a digit: the character 29 stands in their place.
      {1234,
       "MAIN  .\x1d"
       "34"},
  };
  const std::string in = write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  // The input is opened afresh for each number, so that OpenNextFile starts at MAIN again, and
  // each number has an output file of its own.
  for (const auto& c : cases) {
    const std::string out = "out" + std::to_string(c.number) + ".lis";
    ASSERT_TRUE(open_input(in));
    ASSERT_TRUE(open_output(out)) << error_;
    ASSERT_EQ(layer_.OpenNextFile(1, error_), "MAIN  .001");
    // Here the file kind is empty, unlike in the plain copy. A number of 0 or more takes the place
    // of the last three characters: with 7 the name "MAIN  .001" becomes "MAIN  .007".
    EXPECT_EQ(layer_.CopyFileRecords(1, 2, c.number, "", error_), kStatusOkRow) << error_;
    close_output();
    layer_.CloseInputSet(1);

    const std::vector<LisRecord> records = test::lis_records_of_file(path_of(out));
    // Reel and tape header come first, so the copied file's header is at index 2 and at least
    // three records are needed to look at it.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[2].type, 128);
    EXPECT_EQ(records[2].body.substr(0, 10), c.name) << c.number;
    // The rest of the header as it was, but the record length, which the
    // writer takes from the device.
    EXPECT_EQ(records[2].body.substr(12, 22), "SUB   V1.5    97/03/06");
    // The stretch compared above runs from 12 to 33, and the type starts at 42. The characters
    // between them, where the record length lies, are left out of the comparison.
    EXPECT_EQ(records[2].body.substr(42, 2), "DL");
  }
}

// A known code decides by itself: "DL" stays a depth log even with the sub-level PICT. The
// sub-level counts when the code is unknown, and then it must match whole, so "PICTUR" is of
// unknown type. Codes are case-sensitive, as "dl" shows.
TEST(LisFileTypes, CodesNameTheirTypes) {
  const struct {
    std::string code;
    std::string subLevel;
    std::string text;
  } cases[] = {
      {"PR", "", "Proprietary Real Time"},
      {"CR", "", "Customer Real Time"},
      {"EA", "", "Edit All"},
      {"ES", "", "Edit Short"},
      {"DL", "PICT", "Depth Log"},
      {"TL", "", "Time Log"},
      {"LO", "", "LogDB Edited Tape"},
      {"XX", "PICT", "QVF"},
      {"  ", "PICTUR", "Unknown Type"},
      {"dl", "", "Unknown Type"},
  };
  for (const auto& c : cases) EXPECT_EQ(LisFileTypeText(c.code, c.subLevel), c.text) << c.code;
}

// The century turns between 37 and 38: "37" is read as 2037 and "38" as 1938. The day is checked
// against its month and year, so February 29 passes in 2024 and not in 2023. Blank, short or
// impossible texts give no date, not an error.
TEST(LisHeaderDates, TwoDigitYearsAndDaysOfTheCalendar) {
  const struct {
    std::string text;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"37/06/15", CalendarDate{2037, 6, 15}},
      {"38/06/15", CalendarDate{1938, 6, 15}},
      {"00/01/01", CalendarDate{2000, 1, 1}},
      {"99/12/31", CalendarDate{1999, 12, 31}},
      {"24/02/29", CalendarDate{2024, 2, 29}},
      {"23/02/29", std::nullopt},
      {"97/00/10", std::nullopt},
      {"97/13/10", std::nullopt},
      {"97/04/31", std::nullopt},
      {"97/04/00", std::nullopt},
      {"        ", std::nullopt},
      {"97/4", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LisHeaderDate(c.text), c.date) << c.text;
}

// ---- The copy's results, from the record routines' statuses ----

struct CopyCase {
  // The name becomes part of the test's own name, so it must be unique in the list and made of
  // letters and digits.
  const char* name;
  // Each entry is a record type and the status of reading it, taken in order. A list that runs out
  // acts as the end of the set, which is how the case EndOfSet gets its status 3.
  std::vector<ScriptedWellio::Read> reads;
  // One status for each record copied, in order: {0, kCopyError} lets the header through and fails
  // the second record. With an empty list the copies succeed.
  std::vector<int32_t> copyStatuses;
  // "QVF" marks a picture file, which may end without a trailer. With "DL" the same ending is an
  // error.
  const char* fileKind;
  bool abort;
  // The row status the copy returns. 22 is the value of kStatusOkRow: the test of a picture file
  // before the next header runs the script of PictureNextHeader and expects that constant.
  int result;
  // Empty where the copy has nothing to report, which includes an aborted one.
  const char* error;
  // Counts the calls to copy a record, a failed call included: in CopyError the header succeeds
  // and the data record fails, which makes 2. A record whose read failed is not counted, so
  // ReadError has 1.
  int copies;
};

// googletest finds this overload through the type's namespace and uses it to print the parameter.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

// Built on LisTest and not on LisLayerTest, because each case needs a layer over its own script
// and has no use for the one over the real routines.
class CopyResults : public LisTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyResults, EndTheCopyWithTheirRowStatus) {
  const CopyCase& c = GetParam();
  ScriptedWellio wellio;
  wellio.reads.assign(c.reads.begin(), c.reads.end());
  wellio.copyStatuses.assign(c.copyStatuses.begin(), c.copyStatuses.end());
  // The flag is raised before the copy begins, yet the case Aborted expects one copied record: the
  // copy looks at the flag after a record has gone over, not before the first.
  app_.SetAbortRequested(c.abort ? 1 : 0);
  CLisStorageSet layer(app_, wellio);
  std::string error;
  EXPECT_EQ(layer.CopyFileRecords(1, 2, -1, c.fileKind, error), c.result);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(wellio.copies, c.copies);
  // The output gathered the copy's writes and handed them on, however it ended.
  EXPECT_EQ(wellio.gathering, (std::vector<int32_t>{1, 0}));
}

// The record types the scripts use: file header, data and file trailer. The tape trailer and the
// reel trailer appear in the cases as the bare numbers 131 and 133.
constexpr int32_t kHeader = 128;
constexpr int32_t kData = 0;
constexpr int32_t kTrailer = 129;

// With "DL" any of the three trailers ends the copy well and is itself copied, so a header and a
// tape trailer make 2 copies. A "QVF" file stops before a tape trailer and makes 1. In
// PictureNextHeader two records are copied and the second header is read but not copied, so the
// count is 2. The same end of set gives 3 for "DL" and 22 for "QVF". A copy status outside the
// named ones, such as 331203, gives the general result 5.
INSTANTIATE_TEST_SUITE_P(
    LisLayer, CopyResults,
    ::testing::Values(
        CopyCase{
            "FileTrailer", {{kHeader, 0}, {kData, 0}, {kTrailer, 0}}, {}, "DL", false, 22, "", 3},
        CopyCase{"TapeTrailer", {{kHeader, 0}, {131, 0}}, {}, "DL", false, 22, "", 2},
        CopyCase{"ReelTrailer", {{kHeader, 0}, {133, 0}}, {}, "DL", false, 22, "", 2},
        CopyCase{
            "EndOfSet", {{kHeader, 0}, {kData, 0}}, {}, "DL", false, 3, "End of Storage Set!", 2},
        CopyCase{"EndOfUnit",
                 {{kHeader, 0}, {kData, st::kEndOfUnit}},
                 {},
                 "DL",
                 false,
                 3,
                 "End of Storage Set!",
                 1},
        CopyCase{
            "OutputLu", {{kHeader, st::kOutputLu}}, {}, "DL", false, 3, "End of Storage Set!", 0},
        CopyCase{"ReadError",
                 {{kHeader, 0}, {kData, st::kReadError}},
                 {},
                 "DL",
                 false,
                 11,
                 "Error reading input Logical Record!",
                 1},
        CopyCase{"CopyError",
                 {{kHeader, 0}, {kData, 0}},
                 {0, st::kCopyError},
                 "DL",
                 false,
                 16,
                 "Error copying Logical Record!",
                 2},
        CopyCase{"RecordTypeError",
                 {{kHeader, 0}},
                 {st::kRecordTypeError},
                 "DL",
                 false,
                 16,
                 "Error processing Logical Record Type!",
                 1},
        CopyCase{"RecordNotOpen",
                 {{kHeader, 0}, {kData, 0}},
                 {0, st::kRecordNotOpen},
                 "DL",
                 false,
                 16,
                 "Logical Record not open!",
                 2},
        CopyCase{"OtherCopyFailure",
                 {{kHeader, 0}},
                 {331203},
                 "DL",
                 false,
                 5,
                 "Unknown Error while copying Logical Record!\n",
                 1},
        CopyCase{"Aborted", {{kHeader, 0}, {kData, 0}, {kTrailer, 0}}, {}, "DL", true, 40, "", 1},
        // A picture file without a trailer ends where its records end.
        CopyCase{"PictureRecordNotOpen",
                 {{kHeader, 0}, {kData, 0}},
                 {0, st::kRecordNotOpen},
                 "QVF",
                 false,
                 22,
                 "",
                 2},
        CopyCase{"PictureEndOfSet", {{kHeader, 0}, {kData, 0}}, {}, "QVF", false, 22, "", 2},
        CopyCase{"PictureNextHeader",
                 {{kHeader, 0}, {kData, 0}, {kHeader, 0}},
                 {},
                 "QVF",
                 false,
                 22,
                 "",
                 2},
        CopyCase{"PictureTapeTrailer", {{kHeader, 0}, {131, 0}}, {}, "QVF", false, 22, "", 1},
        CopyCase{"PictureWithTrailer", {{kHeader, 0}, {kTrailer, 0}}, {}, "QVF", false, 22, "", 2}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST_F(LisLayerTest, APictureFileEndingBeforeTheNextHeaderLeavesItForTheNextRead) {
  ScriptedWellio wellio;
  // The second header belongs to the next file. It has to be read before the copy can know that
  // the picture file is over, and so it must be handed back once, or the walk would lose that
  // file's beginning.
  wellio.reads = {{kHeader, 0}, {kData, 0}, {kHeader, 0}};
  CLisStorageSet layer(app_, wellio);
  EXPECT_EQ(layer.CopyFileRecords(1, 2, -1, "QVF", error_), kStatusOkRow);
  EXPECT_EQ(wellio.givenBack, 1);
}

TEST_F(LisLayerTest, TheAbortFlagEndsARealCopyAfterItsFirstRecord) {
  ASSERT_TRUE(open_input(write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}))));
  ASSERT_TRUE(open_output("out.lis")) << error_;
  ASSERT_EQ(layer_.OpenNextFile(1, error_), "MAIN  .001");
  // Raised after the file is opened, so the flag meets the copy loop and not the opening of the
  // file.
  app_.SetAbortRequested(1);
  EXPECT_EQ(layer_.CopyFileRecords(1, 2, -1, "DL", error_), kAbortedRow);
  // An aborted copy does not spoil the output set: it closes in the usual way, with its trailers,
  // and can be read back.
  close_output();
  layer_.CloseInputSet(1);
  const std::vector<LisRecord> output = test::lis_records_of_file(path_of("out.lis"));
  // Reel header, tape header, the one copied record, tape trailer and reel trailer. The file
  // header at index 2 has no file trailer after it.
  ASSERT_EQ(output.size(), 5u);
  EXPECT_EQ(output[2].type, 128);
}

TEST_F(LisLayerTest, RecordsTheOutputRefusesWhenTheCopyEndsFailTheCopy) {
  ScriptedWellio wellio;
  wellio.reads = {{kHeader, 0}, {kData, 0}, {kTrailer, 0}};
  // The three records each copy without an error. The failure comes when the gathering is ended
  // and the held records are handed on, so a result taken from the single copies alone would
  // report success.
  wellio.gatherEndStatus = 3;
  CLisStorageSet layer(app_, wellio);
  EXPECT_EQ(layer.CopyFileRecords(1, 2, -1, "DL", error_), kCopyErrorRow);
  EXPECT_EQ(error_, "Error copying Logical Record!");
  // Gathering is switched on once and off once. The failed end is not tried again.
  EXPECT_EQ(wellio.gathering, (std::vector<int32_t>{1, 0}));
}

// A header record shorter than a header: its fields where it ends are
// blank, and nothing past the bytes it gave is read.
class ShortHeaderWellio : public ScriptedWellio {
 public:
  // The header's bytes as they stand on the input. Its size is what the routines below report, so
  // a test sets the record's length by setting this text.
  std::string record;
  // The texts of the last CRTFIL call, in the order of its parameters from name to previous, so a
  // test can compare the width of each field too.
  std::vector<std::string> created;
  // How many bytes the layer last asked for. It starts at -1, which no byte count can be mistaken
  // for.
  int32_t asked = -1;
  int32_t setWritten = 0;  // WRTSET's status

  void OPNFIL(const int32_t&, const int32_t&, std::string_view, std::string_view, int32_t& sequence,
              wellio::FixedText name, int32_t& status) override {
    sequence = 1;
    name.assign(record.substr(0, 10));
    status = 0;
  }
  void FNDFHR(const int32_t&, std::string_view, std::string_view, int32_t& status) override {
    status = 0;
  }
  // Gives the full length of the record, even when it is far longer than a header, so it is up to
  // the layer to limit what it asks for.
  void LUGSLR(const int32_t&, int32_t& length, int32_t& status) override {
    length = static_cast<int32_t>(record.size());
    status = 0;
  }
  // Hands out no more than the record holds. The entries of the array from got onward are left as
  // they were, so the caller must go by got and not by the count it asked for.
  void LUGBBL(const int32_t&, const int32_t& count, int32_t& got, int32_t* bytes,
              int32_t& status) override {
    asked = count;
    got = std::min<int32_t>(count, static_cast<int32_t>(record.size()));
    // Through unsigned char, so a byte above 127 arrives as a positive number and not as a
    // negative one.
    for (int32_t i = 0; i < got; ++i) bytes[i] = static_cast<unsigned char>(record[i]);
    status = 0;
  }
  // Makes strings of the views, since the text behind a view need not outlive the call.
  void CRTFIL(const int32_t&, const int32_t&, std::string_view name, std::string_view subLevel,
              std::string_view version, std::string_view date, std::string_view length,
              std::string_view type, std::string_view previous, int32_t& status) override {
    created = {std::string(name),   std::string(subLevel), std::string(version), std::string(date),
               std::string(length), std::string(type),     std::string(previous)};
    status = 0;
  }
  void WRTSET(const int32_t&, const int32_t&, int32_t& status) override { status = setWritten; }
  void CLRGDB(int32_t& status) override { status = 0; }
};

TEST_F(LisLayerTest, AHeaderShorterThanItsFieldsGivesBlankFields) {
  ShortHeaderWellio wellio;
  wellio.record = "MAIN  .001  SUB   V1";  // 20 bytes
  wellio.reads = {{kHeader, 0}, {kTrailer, 0}};
  CLisStorageSet layer(app_, wellio);
  // No set is opened in this test, so the set-up of the record routines is called for directly
  // before the first header is read.
  ASSERT_EQ(layer.InitWellio(error_), 1);
  std::string status;
  // The three texts start as "x", so blanks found afterwards were put there by the call and are
  // not just an untouched string.
  std::string date = "x";
  std::string type = "x";
  std::string subLevel = "x";
  EXPECT_EQ(layer.ReadNextFileHeader(1, status, date, type, subLevel), "MAIN  .001");
  EXPECT_EQ(status, "success");
  // The record ends after 20 bytes, while the date starts at 26 and the type at 42, so both come
  // back as blanks of the field's full width. The sub-level at 12 is still inside the record.
  EXPECT_EQ(date, std::string(8, ' '));
  EXPECT_EQ(type, "  ");
  EXPECT_EQ(subLevel, "SUB");

  wellio.reads = {{kHeader, 0}, {kTrailer, 0}};
  EXPECT_EQ(layer.CopyFileRecords(1, 2, 5, "", error_), kStatusOkRow) << error_;
  // The fields are passed on at full width: "V1" is filled up to eight characters, and those past
  // the record's end are all blanks. The number 5 turns .001 into .005.
  EXPECT_EQ(wellio.created,
            (std::vector<std::string>{"MAIN  .005", "SUB   ", "V1      ", std::string(8, ' '),
                                      std::string(5, ' '), "  ", std::string(10, ' ')}));
  // A long record: only the header's bytes are asked for.
  wellio.record = std::string(5000, 'A');
  wellio.reads = {{kHeader, 0}, {kTrailer, 0}};
  EXPECT_EQ(layer.CopyFileRecords(1, 2, 5, "", error_), kStatusOkRow) << error_;
  EXPECT_EQ(wellio.asked, 56);
  // A renumbered header that does not reach the output fails the copy.
  wellio.setWritten = 331203;
  // CRTFIL still answers 0 in this run, so the failure expected here comes from WRTSET alone:
  // creating the header is not enough, it has to be written as well.
  wellio.reads = {{kHeader, 0}, {kTrailer, 0}};
  EXPECT_EQ(layer.CopyFileRecords(1, 2, 5, "", error_), kCopyErrorRow);
  EXPECT_EQ(error_, "Error copying Logical Record!");
}

// Each case fails one of the two steps and lets the other succeed, so the message shows which step
// went wrong.
TEST_F(LisLayerTest, AFailedTrailerOrCloseIsReported) {
  const struct {
    int32_t trailer;
    int32_t close;
    const char* error;
  } cases[] = {
      {st::kEndOfStructureNotWritten, 0, "Error writing trailers to Output Device"},
      {0, st::kBadLu, "Error closing Output Storage Set!"},
  };
  for (const auto& c : cases) {
    test::FailingOutputWellio wellio;
    wellio.trailerStatus = c.trailer;
    wellio.closeStatus = c.close;
    CLisStorageSet layer(app_, wellio);
    ASSERT_EQ(layer.OpenOutputSet(path_of("out.lis"), 2, "", "", "", "", error_), 1) << error_;
    // A fresh text, so the message compared comes from the close and not from the open before it.
    std::string error;
    EXPECT_EQ(layer.CloseOutputSet(2, true, error), 0);
    EXPECT_EQ(error, c.error);
  }
}

// ---- Summaries ----

TEST_F(LisLayerTest, ASummaryGivesTheConsValuesToolsAndIndexRange) {
  LisLogicalFile first = test::lis_depth_log("MAIN  .001");
  // "GT" follows "SGT", so the text gathered so far already contains it when its turn comes.
  first.tools = {"DIT", "DTT", "TEMP", "DIT", "SGT", "GT"};
  first.date = "37/06/15";
  LisLogicalFile second = test::lis_depth_log("REPEAT.002", 2000);
  // The table has a field name and an entry the summary does not use, but neither well nor
  // company. That differs from having no table at all, which gives another text.
  second.cons = {{"FN", "SOUTH"}, {"XX", "OTHER"}};
  // Both of these tools are left out of the tool string, so this file ends up like the third one,
  // which has no tools: the same text and the same status.
  second.tools = {"DTT", "TEMP"};
  LisLogicalFile third = test::lis_depth_log("NOTOOL.003", 3000);
  third.tools = {};
  ASSERT_TRUE(open_input(write_lis("in.lis", test::lis_unit({first, second, third}))));

  LisFileSummary summary;
  int more = 1;
  // Each call summarizes the next file and leaves the set ready for the one after it, so the four
  // calls below need no SkipFile between them.
  ASSERT_EQ(layer_.ReadFileSummary(summary, 1, error_, more), 1) << error_;
  EXPECT_EQ(summary.fileName, "MAIN  .001");
  EXPECT_EQ(summary.fileSequenceNumber, 1);
  EXPECT_EQ(summary.wellName, "WELL A");
  EXPECT_EQ(summary.companyName, "ACME");
  EXPECT_EQ(summary.fieldName, "NORTH FIELD");
  // "DTT" and "TEMP" left out; "DIT" once; "GT" is part of "SGT" already.
  EXPECT_EQ(summary.toolString, "DIT SGT");
  EXPECT_EQ(summary.statusIndex, kNoStatusRow);
  EXPECT_EQ(summary.fileType, "Depth Log");
  EXPECT_EQ(summary.subLevelName, "SUB");
  // The version keeps the blanks of its eight-character field, while the sub-level above comes
  // without them.
  EXPECT_EQ(summary.version, "V1.5    ");
  EXPECT_EQ(summary.dateText, "37/06/15");
  EXPECT_EQ(summary.creationDate, (CalendarDate{2037, 6, 15}));
  EXPECT_EQ(summary.maxRecordLength, 1024);
  EXPECT_EQ(summary.indexUnits, "F");
  EXPECT_EQ(summary.firstIndex, 1000.0f);
  EXPECT_EQ(summary.lastIndex, 1002.0f);
  // Compared with 0 alone, since that is the value a file without frames gives.
  EXPECT_NE(summary.frameDataIndicator, 0);

  // A new summary for each file, so a value left from the one before cannot pass for this file's.
  LisFileSummary other;
  ASSERT_EQ(layer_.ReadFileSummary(other, 1, error_, more), 1) << error_;
  EXPECT_EQ(other.fileName, "REPEAT.002");
  EXPECT_EQ(other.wellName, "Not Found");
  EXPECT_EQ(other.companyName, "Not Found");
  EXPECT_EQ(other.fieldName, "SOUTH");
  EXPECT_EQ(other.toolString, "No ToolString");
  EXPECT_EQ(other.statusIndex, kNoToolSetsRow);
  EXPECT_EQ(other.firstIndex, 2000.0f);
  EXPECT_EQ(other.lastIndex, 2002.0f);

  LisFileSummary last;
  ASSERT_EQ(layer_.ReadFileSummary(last, 1, error_, more), 1) << error_;
  EXPECT_EQ(last.toolString, "No ToolString");
  EXPECT_EQ(last.statusIndex, kNoToolSetsRow);
  EXPECT_EQ(last.firstIndex, 3000.0f);

  LisFileSummary none;
  // After the third file there is nothing left: the call returns 0 and sets the row status as well
  // as the message.
  EXPECT_EQ(layer_.ReadFileSummary(none, 1, error_, more), 0);
  EXPECT_EQ(error_, "Requested logical file not on Storage Unit!");
  EXPECT_EQ(none.statusIndex, kFileNotFoundRow);
  layer_.CloseInputSet(1);
}

TEST_F(LisLayerTest, ASummaryOfAFileWithoutFramesOrConsSaysSo) {
  LisLogicalFile bare = test::lis_depth_log("BARE  .001");
  // This file lacks both frames and constants. The status names the missing frames, and the well
  // name stays empty where the next file, which has frames, gets "Set not found!".
  bare.depths = {};
  bare.consTable = false;
  LisLogicalFile noCons = test::lis_depth_log("NOCONS.002");
  noCons.consTable = false;
  noCons.tools = {};
  ASSERT_TRUE(open_input(write_lis("in.lis", test::lis_unit({bare, noCons}))));
  LisFileSummary summary;
  int more = 1;
  ASSERT_EQ(layer_.ReadFileSummary(summary, 1, error_, more), 1) << error_;
  EXPECT_EQ(summary.frameDataIndicator, 0);
  EXPECT_EQ(summary.statusIndex, kNoFrameDataRow);
  EXPECT_EQ(summary.wellName, "");
  EXPECT_EQ(summary.toolString, "");

  // Frames but no CONS set: the reason in place of the well name, and the
  // tools are not looked for.
  LisFileSummary frames;
  ASSERT_EQ(layer_.ReadFileSummary(frames, 1, error_, more), 1) << error_;
  EXPECT_EQ(frames.wellName, "Set not found!");
  EXPECT_EQ(frames.statusIndex, kNoConsSetsRow);
  EXPECT_EQ(frames.toolString, "");
  // The missing constants do not cost the file its index range, which comes from the frames.
  EXPECT_EQ(frames.firstIndex, 1000.0f);
  layer_.CloseInputSet(1);
}

}  // namespace
}  // namespace plexmoor

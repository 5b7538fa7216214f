// The LAS header's lines one section at a time, on conversions set up by
// hand: comments and their failure, version lines, the file id, the index
// lines and the STOP line Close rewrites, the well lines (Canadian or not),
// parameters and the lines they suppress, curve lines and their formats,
// the column heading, other lines, and texts that must not break a line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asciicore/tests/header_test_files.h"

namespace asciicore {
namespace {

using header_test::column;
using header_test::las_header;
using header_test::line_starting;
using header_test::lines_starting;
using header_test::parameter_entry;
using header_test::Written;

// Checks the LAS header by writing it from a conversion set up by hand and comparing the lines
// read back from the file. Each test takes a conversion from fresh(), changes the fields it is
// about, and hands it to las_header, which runs the writer, closes the output and reads the file.
// All conversions of a test write to the same path unless OutputFileName is changed, so a file has
// to be looked at before the next header is written. The fixed clock keeps the creation line the
// same on every run.
class LasHeader : public header_test::HeaderTest {};

TEST_F(LasHeader, TheCallersCommentsComeFirstAndOnlyTheyCanFailTheHeader) {
  Conversion& plain = fresh();
  Written written = las_header(plain, 20);
  EXPECT_EQ(written.answer, platform::S_OK);
  ASSERT_FALSE(written.lines.empty());
  EXPECT_EQ(written.lines.front(), "~VERSION INFORMATION");

  // From here on `plain` dangles: fresh() replaces the conversion the fixture owns, and the
  // earlier one is destroyed. `written` stays usable because it holds its own copy of the lines.
  Conversion& commented = fresh();
  // The two blanks after "Run one" must be gone in the written line, while the mark is put
  // directly before the text: "#Run one".
  commented.Comments = {"Run one  ", "Second"};
  written = las_header(commented, 20);
  ASSERT_GE(written.lines.size(), 3u);
  EXPECT_EQ(written.lines[0], "#Run one");
  EXPECT_EQ(written.lines[1], "#Second");
  EXPECT_EQ(written.lines[2], "~VERSION INFORMATION");

  // An output that cannot be made: a comment line fails the header, later
  // lines do not.
  for (const bool with_comment : {true, false}) {
    SCOPED_TRACE(with_comment);
    Conversion& c = fresh();
    // The folder is never made, so the file cannot be opened. write_header then finds no file and
    // leaves `lines` empty, which is why this part looks at the answer and the conversion alone.
    c.OutputFileName = (folder_.path() / "no such folder" / "well.las").string();
    if (with_comment) c.Comments = {"Run one"};
    EXPECT_EQ(las_header(c, 20).answer, with_comment ? platform::E_FAIL : platform::S_OK);
    // With or without the comment, no STOP line reached a file, so there must be no position at
    // which a later rewrite could put one.
    EXPECT_FALSE(c.StopLinePosition);
  }
}

// The version is passed as ten times its number, so 12 stands for 1.2. The cases also switch
// WrapLines, which decides between the NO and YES forms of the WRAP line, and 3.0 has a DLM line
// that the other two lack.
TEST_F(LasHeader, EachVersionHasItsVersionLinesAndDataTitle) {
  struct Case {
    int32_t version;
    int32_t wrap;
    std::vector<std::string> head;
    std::string title;
  };
  const Case cases[] = {
      {12,
       0,
       {"~VERSION INFORMATION", "VERS.           1.2   :Kolvane Log ASCII Standard - VERSION 1.2",
        "WRAP.           NO    :One Line per depth step", "PROD.  Veltrane   :LAS Producer"},
       "~A  "},
      {20,
       1,
       {"~VERSION INFORMATION", "VERS.           2.0   :Kolvane Log ASCII Standard - VERSION 2.0",
        "WRAP.           YES   :Multiple lines per depth step", "PROD.  Veltrane   :LAS Producer"},
       "~A  "},
      {30,
       0,
       {"~VERSION INFORMATION", "VERS.           3.0   :Kolvane Log ASCII Standard - VERSION 3.0",
        "WRAP.           NO    :One Line per depth step",
        "DLM.          SPACE   :Column Data Section Delimiter Character",
        "PROD.  Veltrane   :LAS Producer"},
       "~Ascii | Curve  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Conversion& conversion = fresh();
    conversion.WrapLines = c.wrap;
    const std::vector<std::string> lines = las_header(conversion, c.version).lines;
    // Strictly more lines than the head are asked for, so that the range copied below stays inside
    // the vector and the data title is a line of its own after the head.
    ASSERT_GT(lines.size(), c.head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.head.size()), c.head);
    EXPECT_EQ(lines.back(), c.title);
    // The time is kWritingMoment in local time: 983801220 gives 14:07 only with TZ=UTC, so another
    // time zone fails this line.
    EXPECT_EQ(line_starting(lines, "CREA."),
              "CREA.        2001/03/05 14:07                          "
              ":LAS Creation date {YYYY/MM/DD hh:mm}");
    // DlisFileName is "/data/well.dlis"; the line shows the name without its folder.
    EXPECT_EQ(line_starting(lines, "SOURCE."),
              "SOURCE.     well.dlis                                  :DLIS File Name");
  }
}

TEST_F(LasHeader, TheFileIdIsTheFilesOrTheNumberAfterTheLastUnderscore) {
  struct Case {
    std::string file;
    std::string file_id;
    std::string shown;  // empty: no line
  };
  // Both ids taken from a name here are the three characters after the last underscore, so "7x"
  // brings the dot along. The text must begin with a number other than zero: "abc" and "0" give no
  // line. An underscore as the name's first character does not count. A FileId replaces the
  // number, even where the name has none, but without an underscore it is not shown either, as the
  // last case has it.
  const Case cases[] = {
      {"/data/well_run_012.dlis", "", "012"},
      {"/data/well_7x.dlis", "", "7x."},
      {"/data/well_abc.dlis", "", ""},
      {"/data/well_0.dlis", "", ""},
      {"/data/well.dlis", "", ""},
      {"/data/_012.dlis", "", ""},
      {"/data/well_abc.dlis", "MAIN", "MAIN"},
      {"/data/well.dlis", "MAIN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.file_id);
    Conversion& conversion = fresh();
    conversion.DlisFileName = c.file;
    conversion.FileId = c.file_id;
    // lines_starting is used and not line_starting, because no line at all is a right result for
    // some cases and line_starting would report it as a failure.
    const std::vector<std::string> lines =
        lines_starting(las_header(conversion, 20).lines, "FILE-ID");
    if (c.shown.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      std::string expected = "FILE-ID.     " + c.shown + " ";
      // The value is filled up with blanks to 54 characters, so the colon stands in the same place
      // whatever the id's length. For "012" that is 13 characters of mnemonic, 3 of id and 38
      // blanks.
      expected.resize(54, ' ');
      EXPECT_EQ(lines[0], expected + " :File Identification Number");
    }
  }
}

TEST_F(LasHeader, TheDlisCreationTimeIsShownUnlessThePlaybackHasNone) {
  struct Case {
    std::string file_type;
    std::string time;
    bool shown;
  };
  // Two separate reasons leave the line out: a file type of PLAYBACK, even with a time at hand,
  // and an empty time, whatever the type.
  const Case cases[] = {{"STATION LOG", "2001/03/05 09:30", true},
                        {"PLAYBACK", "2001/03/05 09:30", false},
                        {"STATION LOG", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_type + " " + c.time);
    Conversion& conversion = fresh();
    conversion.FileType = c.file_type;
    conversion.CreationTime = c.time;
    const std::vector<std::string> lines =
        lines_starting(las_header(conversion, 20).lines, "DLIS_CREA");
    ASSERT_EQ(lines.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(lines[0],
                "DLIS_CREA.     2001/03/05 09:30                        "
                ":DLIS Creation time {YYYY/MM/DD hh:mm}");
    }
  }
}

TEST_F(LasHeader, TheIndexLinesShowStartStopStepAndTheAbsentValue) {
  struct Case {
    const char* name;
    std::function<void(Conversion&)> set_up;
    std::vector<std::string> lines;  // STRT, STOP, STEP, NULL
  };
  const Case cases[] = {
      {"as set up",
       [](Conversion&) {},
       {"STRT .M       1000.000       :START DEPTH     ",
        "STOP .M       1002.000       :STOP DEPTH     ", "STEP .M          0.500       :STEP     ",
        "NULL .          -999.25      :NULL VALUE"}},
      // Unset stays unset in other output units, whatever DefaultValue is.
      {"start and stop unknown, increasing, in feet",
       [](Conversion& c) {
         // The two unknown ends are treated differently: the start is left blank, though IndexMin
         // is known, while the stop is taken from IndexMax. 1234 m is 4048.556 ft, and the nearest
         // multiple of the 0.5 step is 4048.500.
         c.StartIndex = c.StopIndex = kAbsentValue;
         c.IndexMin = 1000;
         c.IndexMax = 1234;
         c.DefaultValue = -9999;
         c.IndexUnits = c.StepRateUnits = "F";
       },
       {"STRT .F                      :START DEPTH     ",
        "STOP .F       4048.500       :STOP DEPTH     ", "STEP .F          0.500       :STEP     ",
        "NULL .         -9999.00      :NULL VALUE"}},
      {"stop unknown, decreasing, in feet",
       [](Conversion& c) {
         // A decreasing index turns the sign of the step shown, although StepRate itself stays
         // 0.5. The start and IndexMin are both 1000 m, which is 3280.84 ft and becomes 3281.000
         // at the nearest multiple of the step.
         c.StopIndex = kAbsentValue;
         c.Decreasing = 1;
         c.IndexMin = 1000;
         c.IndexMax = 1234;
         c.IndexUnits = c.StepRateUnits = "F";
       },
       {"STRT .F       3281.000       :START DEPTH     ",
        "STOP .F       3281.000       :STOP DEPTH     ", "STEP .F         -0.500       :STEP     ",
        "NULL .          -999.25      :NULL VALUE"}},
      {"step zones",
       [](Conversion& c) { c.ZoneCount = 2; },
       {"STRT .M       1000.000       :START DEPTH     ",
        "STOP .M       1002.000       :STOP DEPTH     ", "STEP .M          0.000       :STEP     ",
        "NULL .          -999.25      :NULL VALUE"}},
      {"a time",
       [](Conversion& c) { c.IndexUnits = c.FileIndexUnits = c.StepRateUnits = "MS"; },
       {"STRT .MS       1000.000      :START TIME      ",
        "STOP .MS       1002.000      :STOP TIME      ", "STEP .MS          0.500       :STEP     ",
        "NULL .          -999.25      :NULL VALUE"}},
      {"no index units",
       [](Conversion& c) { c.IndexUnits = c.FileIndexUnits = c.StepRateUnits = ""; },
       {"STRT .        1000.000       :START           ",
        "STOP .        1002.000       :STOP           ", "STEP .           0.500       :STEP     ",
        "NULL .          -999.25      :NULL VALUE"}},
      // Too wide for the 29 characters before the description: the value
      // stays whole.
      {"a wide index format",
       [](Conversion& c) {
         // The format has to reach past the usual place of the description: with the two letters
         // of MS and 17 characters of value, the colon follows the last digit directly. The
         // shorter unit M would not show this in the same way.
         c.IndexFormat = "F17.6";
         c.IndexUnits = c.FileIndexUnits = c.StepRateUnits = "MS";
       },
       {"STRT .MS           1000.000000:START TIME      ",
        "STOP .MS           1002.000000:STOP TIME      ",
        "STEP .MS              0.500000       :STEP     ",
        "NULL .          -999.25      :NULL VALUE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion& conversion = fresh();
    c.set_up(conversion);
    const std::vector<std::string> lines = las_header(conversion, 20).lines;
    std::vector<std::string> index_lines;
    for (const char* mnemonic : {"STRT .", "STOP .", "STEP .", "NULL ."}) {
      // A missing or doubled line is reported here with its mnemonic and adds an empty string, so
      // the four entries keep their places in the comparison below.
      index_lines.push_back(line_starting(lines, mnemonic));
    }
    EXPECT_EQ(index_lines, c.lines);
  }
}

// StopLinePosition is the byte offset of the STOP line in the file, and StopWritten the index that
// was printed there. Both are needed afterwards: the first to find the line, the second to know
// how long it is.
TEST_F(LasHeader, TheStopLineIsNotedWhereCloseRewritesIt) {
  Conversion& c = fresh();
  // The stop asked for is off the 0.5 step: 1001.3 is 2002.6 steps, the nearest whole number is
  // 2003, and so 1001.5 is what gets written and noted.
  c.StopIndex = 1001.3;
  las_header(c, 20);
  ASSERT_TRUE(c.StopWritten);
  EXPECT_EQ(*c.StopWritten, 1001.5);
  ASSERT_TRUE(c.StopLinePosition);
  const testsupport::Bytes bytes = testsupport::read_file(c.OutputFileName);
  const std::string text(bytes.begin(), bytes.end());
  // The file is compared as bytes because the offset counts bytes, line ends included. The line
  // has 45 characters, 29 before the colon and 16 from it on, and CR LF makes 47.
  EXPECT_EQ(text.substr(static_cast<size_t>(*c.StopLinePosition), 47), c.StopLine(1001.5) + "\r\n");
  // 1002.000 takes as many characters as 1001.500, so the new line covers the old one exactly and
  // the lines after it keep their places.
  ASSERT_TRUE(rewrite_line_in_place(c.OutputFileName, *c.StopLinePosition, c.StopLine(1002.0)));
  EXPECT_EQ(line_starting(convert_test::lines_of(c.OutputFileName), "STOP ."),
            "STOP .M       1002.000       :STOP DEPTH     ");
}

// A stop wider than the line's usual head makes a longer line; the line
// that replaces it is as long, its value followed by blanks.
TEST_F(LasHeader, AWideStopIsReplacedByALineAsLong) {
  Conversion& c = fresh();
  // With three decimals 1e17 takes 22 characters, far more than the 10 of F10.3, so the value
  // pushes the description to the right.
  c.StopIndex = 1e17;
  las_header(c, 20);
  ASSERT_TRUE(c.StopWritten);
  ASSERT_TRUE(c.StopLinePosition);
  // This makes sure that the case is the one meant: were the two lines equally long, the length
  // check below would hold without any filling up.
  EXPECT_GT(c.StopLine(*c.StopWritten).size(), c.StopLine(1002.0).size());
  // The first argument is the index to show, the second the one already in the file. Swapped, they
  // would give a line with the old stop.
  const std::string line = c.StopLineOver(1002.0, *c.StopWritten);
  EXPECT_EQ(line.size(), c.StopLine(*c.StopWritten).size());
  ASSERT_TRUE(rewrite_line_in_place(c.OutputFileName, *c.StopLinePosition, line));
  const std::string stop = line_starting(convert_test::lines_of(c.OutputFileName), "STOP .");
  EXPECT_EQ(stop.rfind("STOP .M       1002.000    ", 0), 0u) << stop;
  EXPECT_TRUE(stop.ends_with(" :STOP DEPTH     ")) << stop;
  // A narrower stop written keeps the usual line.
  EXPECT_EQ(c.StopLineOver(1002.0, 1001.5), c.StopLine(1002.0));
}

// A decreasing run without a stop ends at or below its start: the STOP
// line written holds room for an index as wide as the start, also when
// that is wider than the line's usual head, so Close can write the last
// row's index over it.
TEST_F(LasHeader, TheStopLineOfADecreasingRunHasRoomForAnIndexAsWideAsItsStart) {
  struct Case {
    double start;
    double last;
    std::string last_text;
  };
  // In each case the start and the last index print equally wide: 8 characters for 1001.500 and
  // 1000.000, 19 for the large pair. The large start is still exact as a double, whose neighbours
  // at that size are 0.125 apart, so its half is not lost.
  const Case cases[] = {{1001.5, 1000.0, "1000.000"},
                        {900000000000000.5, 900000000000000.0, "900000000000000.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Conversion& conversion = fresh();
    conversion.Decreasing = 1;
    conversion.StartIndex = c.start;
    las_header(conversion, 20);
    ASSERT_TRUE(conversion.StopWritten);
    ASSERT_TRUE(conversion.StopLinePosition);
    EXPECT_TRUE(rewrite_line_in_place(conversion.OutputFileName, *conversion.StopLinePosition,
                                      conversion.StopLineOver(c.last, *conversion.StopWritten)));
    const std::string stop =
        line_starting(convert_test::lines_of(conversion.OutputFileName), "STOP .");
    EXPECT_TRUE(stop.starts_with("STOP .M ")) << stop;
    // The blank before the number is part of the search: it shows that the number begins there, so
    // that 1000.000 cannot be found as the tail of a longer one left from the old line.
    EXPECT_NE(stop.find(" " + c.last_text), std::string::npos) << stop;
    EXPECT_TRUE(stop.ends_with(":STOP DEPTH     ")) << stop;
  }
}

// Canadian lines come from either the country's name, in any of the cases tried here, or the
// Canadian flag, which wins over "Norway". For other countries 2.0 shows the name as given, while
// 3.0 looks up its code: "norway" becomes NO, and "Atlantis", which has none, leaves the value
// blank.
TEST_F(LasHeader, WellLinesFollowTheVersionAndTheCountry) {
  struct Case {
    int32_t version;
    std::string country;
    int32_t canadian;
    std::vector<std::string> lines;  // from the LOC line to the DATE line
  };
  const std::string loc = "LOC  .        Here                                     :LOCATION";
  const std::string canadian_lines[] = {
      "PROV .        Alberta                                  :PROVINCE",
      "UWI  .        100/01-02-003-04W5/00                    :UNIQUE WELL ID",
      "LIC  .        12345                                    :LICENSE NUMBER",
      "CTRY .        CA                                       :COUNTRY (WWW code)"};
  // For a country other than Canada the cases differ in the CTRY line alone, so that line is the
  // parameter and the rest is shared.
  auto other_lines = [&](const std::string& country_line) {
    return std::vector<std::string>{
        loc,
        "CNTY .        Big County                               :COUNTY",
        "STAT .        Some State                               :STATE",
        country_line,
        "API  .        12345                                    :API NUMBER",
        "UWI  .        UW-1                                     :UNIQUE WELL ID"};
  };
  const Case cases[] = {
      {20,
       "canada",
       0,
       {loc, canadian_lines[0], canadian_lines[1], canadian_lines[2], canadian_lines[3]}},
      {30,
       "CANADA",
       0,
       {loc, canadian_lines[0], canadian_lines[1], canadian_lines[2], canadian_lines[3]}},
      {20,
       "Norway",
       1,
       {loc, canadian_lines[0], canadian_lines[1], canadian_lines[2], canadian_lines[3]}},
      {20, "Norway", 0,
       other_lines("CTRY .        Norway                                   :COUNTRY")},
      {30, "norway", 0,
       other_lines("CTRY .        NO                                       :COUNTRY (WWW code)")},
      {30, "Atlantis", 0,
       other_lines("CTRY .                                                 :COUNTRY")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + c.country);
    Conversion& conversion = fresh();
    conversion.Location = "Here";
    conversion.Country = c.country;
    conversion.Canadian = c.canadian;
    conversion.Province = "Alberta";
    conversion.County = "Big County";
    conversion.State = "Some State";
    // Two fields change their use with the country. The Canadian UWI line shows FirstLocationLine
    // and the LIC line ApiNumber; otherwise UWI shows the field UWI, and ApiNumber goes to the API
    // line. The two well ids differ so that a mix-up would be seen.
    conversion.FirstLocationLine = "100/01-02-003-04W5/00";
    conversion.UWI = "UW-1";
    conversion.ApiNumber = "12345";
    const std::vector<std::string> lines = las_header(conversion, c.version).lines;
    // The lines are compared from LOC onwards in one piece, so a line too many or in another order
    // among them fails the case too.
    const auto from = std::find(lines.begin(), lines.end(), loc);
    ASSERT_NE(from, lines.end());
    EXPECT_EQ(std::vector<std::string>(from, from + static_cast<std::ptrdiff_t>(c.lines.size())),
              c.lines);
  }
}

// In 1.2 the country's name alone does not choose the Canadian lines: "canada" with the flag at 0
// still gives county, state and country, and the name is printed as it was given. The flag at 1
// brings the PROV line.
TEST_F(LasHeader, Version12PutsTheValuesAfterTheDescriptionsAndNeverLooksTheCountryUp) {
  struct Case {
    int32_t canadian;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0,
       {"CNTY .                  COUNTY:  Big County                         ",
        "STAT .                   STATE:  Some State                         ",
        "CTRY .                 COUNTRY:  canada                             "}},
      {1, {"PROV .                PROVINCE:  Alberta                            "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canadian);
    Conversion& conversion = fresh();
    conversion.Country = "canada";
    conversion.Canadian = c.canadian;
    conversion.Province = "Alberta";
    conversion.County = "Big County";
    conversion.State = "Some State";
    conversion.LogDate = "5-Mar-2001";
    const std::vector<std::string> lines = las_header(conversion, 12).lines;
    // The LOC line is found by its beginning, since its value is not set here and 1.2 lays the
    // rest of the line out differently.
    const auto loc = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("LOC  ."); });
    ASSERT_NE(loc, lines.end());
    EXPECT_EQ(
        std::vector<std::string>(loc + 1, loc + 1 + static_cast<std::ptrdiff_t>(c.lines.size())),
        c.lines);
    // The day stays a single digit and no format follows, unlike the 3.0 lines for the same date
    // in the next test.
    EXPECT_EQ(line_starting(lines, "DATE ."), "DATE .                LOG DATE:  5-Mar-2001");
    // Latitude and datum lines only with values.
    EXPECT_TRUE(lines_starting(lines, "LATI").empty());
    EXPECT_TRUE(lines_starting(lines, "GDAT").empty());
  }
}

TEST_F(LasHeader, ALogDateOfOneDigitGetsItsZeroAndADayMonthYearItsFormat) {
  struct Case {
    std::string date;
    std::string line;
  };
  // The format in braces is a statement about the value, so it is given only where the value fits
  // it: "5-Mar-2001" does once its zero is added. "2001/03/05" has another order and "0-Mar-2001"
  // no valid day, and both are printed untouched.
  const Case cases[] = {
      {"5-Mar-2001",
       "DATE .        05-Mar-2001                              :LOG DATE {DD-MMM-YYYY}"},
      {"15-Mar-2001",
       "DATE .        15-Mar-2001                              :LOG DATE {DD-MMM-YYYY}"},
      {"2001/03/05", "DATE .        2001/03/05                               :LOG DATE"},
      {"0-Mar-2001", "DATE .        0-Mar-2001                               :LOG DATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    Conversion& conversion = fresh();
    conversion.LogDate = c.date;
    EXPECT_EQ(line_starting(las_header(conversion, 30).lines, "DATE ."), c.line);
  }
}

TEST_F(LasHeader, ParametersAreLinedUpAndTheirNamesSuppressTheDatumLines) {
  Conversion& c = fresh();
  // A single in metres asked for in feet.
  ParameterEntry depth =
      parameter_entry("TD", platform::Variant::r4(3.048f), framesrv::Rp66Float, "F", "Depth");
  // The value is in the file's metres and the line is to show feet, so the entry needs its pair of
  // units before it is written. 3.048 m then comes out as 10.00000 F.
  ASSERT_TRUE(SameUnitFamily("M", "F", depth.FromUnit, depth.ToUnit));
  ParameterEntry missing =
      parameter_entry("PDAT", platform::Variant::r8(1.0), framesrv::Rp66Double, "", "Not here");
  // The name PDAT is selected but was not found, so it must neither get a line of its own nor hold
  // back the Permanent Datum line.
  missing.Found = 0;
  // The lines keep this order. ZONE tries the limits of a line: its unit is cut to eight letters,
  // MILLISEC, and the characters with a meaning in LAS are replaced one for one, brackets and
  // braces by parentheses, the others by blanks. NONE has no value but still gets its line.
  c.SelectedParameters = {
      parameter_entry("RUN", platform::Variant::i4(7), framesrv::Rp66SLong, "", "Run"),
      parameter_entry("BHT", platform::Variant::r8(100.0), framesrv::Rp66Double, "DEGC",
                      "Bottom: hole"),
      parameter_entry("ZONE", platform::Variant::text("{top} [zone]|a;b:c,d\"e"),
                      framesrv::Rp66String, "MILLISECONDS", "Zone"),
      parameter_entry("NONE", platform::Variant(), kNoValueKind, "", "No value"),
      depth,
      missing};
  c.RunNumber = "3";
  c.PermanentDatum = "GL";
  c.EpdValue = 12.5;
  c.EpdUnits = "m";
  c.LogMeasuredFrom = "KB";
  // An elevation equal to the default value counts as not given: the APD line is written with its
  // value left blank.
  c.ApdValue = c.DefaultValue;
  const std::vector<std::string> lines = las_header(c, 20).lines;
  // The search is for the last heading line of the parameter section. The ten lines after it
  // include the closing rule, so an unexpected RUN NUMBER or datum line in between would fail the
  // comparison.
  const auto from = std::find(lines.begin(), lines.end(),
                              "#---- -----   --------------------       ------------------------");
  ASSERT_NE(from, lines.end());
  EXPECT_EQ(
      std::vector<std::string>(from + 1, from + 11),
      (std::vector<std::string>{
          "RUN  .                 7                 :Run",
          "BHT  .DEGC     100.00000                 :Bottom  hole",
          "ZONE .MILLISEC(top) (zone) a b c d e     :Zone",
          "NONE .                                   :No value",
          "TD   .F         10.00000                 :Depth",
          // RUN was selected: no RUN NUMBER line; a PDAT not found
          // does not count.
          "PDAT .        GL                         :Permanent Datum",
          "EPD  .M          12.500000               :Elevation of Permanent Datum above Mean "
          "Sea Level",
          "LMF  .          KB                       :Logging Measured From (Name of Logging "
          "Elevation Reference)",
          "APD  .                                   :Elevation of Depth Reference (LMF) above "
          "Permanent Datum",
          "#-----------------------------------------------------------------------------"}));
}

TEST_F(LasHeader, AnElevationTheFileNeverGaveShowsNoValue) {
  // The absent value is what the analysis starts from; a DefaultValue of 0
  // became -999.225, which it no longer equals.
  Conversion& c = fresh();
  // EpdValue is left as it starts, at -999.25, while the default is now -999.225. A check against
  // DefaultValue alone would take the two for different and print -999.25 as an elevation.
  c.DefaultValue = kZeroDefaultValue;
  c.EpdUnits = "m";
  const std::string line = line_starting(las_header(c, 20).lines, "EPD  .");
  EXPECT_EQ(line,
            "EPD  .M                                  :Elevation of Permanent Datum above Mean "
            "Sea Level");
}

TEST_F(LasHeader, CurveLinesCarryTheFormatAndTheElementByVersion) {
  struct Case {
    int32_t version;
    std::vector<std::string> lines;
  };
  // WAVE, asked for by its name: its element 3; AMP: a whole array's
  // first element; an integer format (its width, as a float's, counts the
  // blank the rows print before each value); a second TDEP.
  const Case cases[] = {
      {12,
       {"DEPT .M                                                :DEPTH (BOREHOLE) {F10.4}",
        "GR   .GAPI                                             :GR long {F11.3}",
        "WAVE .MV                                               :WAVE long {AF11.3} [3]",
        "AMP  .MV                                               :AMP long {AF11.3} [0]",
        "CNT  .                                                 :CNT long {I9}",
        "TDEP .S                                                :TDEP long {F11.3}"}},
      {20,
       {"DEPT .M                                                :DEPTH (BOREHOLE) {F10.4}",
        "GR   .GAPI                                             :GR long {F11.3}",
        "WAVE[3].MV                                             :WAVE long {AF11.3}",
        "AMP[0].MV                                              :AMP long {AF11.3}",
        "CNT  .                                                 :CNT long {I9}",
        "TDEP .S                                                :TDEP long {F11.3}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Conversion& conversion = fresh();
    // An index format of width 6 with 4 decimals, named TDEP.
    conversion.Columns[0].Name = conversion.Columns[0].DisplayName = "TDEP";
    // Writing the header changes this field: the width of 6 becomes 10 in the conversion itself,
    // not just in the curve line. Rows therefore have to be printed after the header to line up
    // with it.
    conversion.Columns[0].PrintfFormat = "%6.4f";
    conversion.Columns.push_back(column("GR", "GAPI"));
    conversion.Columns.push_back(column("WAVE", "MV", "%10.3f", 3));
    conversion.Columns.push_back(column("AMP", "MV", "%10.3f", 0));
    conversion.Columns.push_back(column("CNT", "", "%8i"));
    // A channel may share the index's own name. The index is shown as DEPT, and this one must keep
    // TDEP.
    conversion.Columns.push_back(column("TDEP", "S"));
    ColumnEntry inactive = column("OFF", "MV");
    // An inactive column gets no curve line. The rule expected directly after the TDEP line is
    // what proves it.
    inactive.Active = 0;
    conversion.Columns.push_back(inactive);
    const std::vector<std::string> lines = las_header(conversion, c.version).lines;
    const auto from = std::find(lines.begin(), lines.end(), "~CURVE INFORMATION");
    ASSERT_NE(from, lines.end());
    // The first three lines of the section, its title and two heading lines, are skipped.
    EXPECT_EQ(
        std::vector<std::string>(from + 3, from + 3 + static_cast<std::ptrdiff_t>(c.lines.size())),
        c.lines);
    EXPECT_EQ(from[3 + c.lines.size()],
              "#-----------------------------------------------------------------------------");
    // The rows print the index as wide as the curve line says.
    EXPECT_EQ(conversion.Columns[0].PrintfFormat, "%10.4f");
  }
}

TEST_F(LasHeader, ACurveDescriptionCannotMakeAFormatAnAssociationOrADelimiter) {
  Conversion& c = fresh();
  ColumnEntry gr = column("GR", "GAPI");
  // Each of these characters has a meaning on a 3.0 curve line: braces hold the format, the bar
  // starts an association, the colon ends the value and square brackets hold an element. They are
  // replaced one for one, so " | " turns into three blanks and the braces of {F11.3} are the only
  // ones left.
  gr.Description = "Gamma {API} | ray: tool [1]";
  c.Columns.push_back(gr);
  EXPECT_EQ(line_starting(las_header(c, 30).lines, "GR   ."),
            "GR   .GAPI                                             "
            ":Gamma (API)   ray  tool (1) {F11.3}");
}

TEST_F(LasHeader, TheColumnHeadingCentresEachNameOverItsColumn) {
  Conversion& c = fresh();
  c.Columns.push_back(column("GR", "GAPI"));
  // The name has 16 letters and its column prints 10, so it is broken over two heading rows:
  // RESISTIVIT and then Y_DEEP. Names that fit leave the second row blank above their columns.
  c.Columns.push_back(column("RESISTIVITY_DEEP", "OHMM"));
  c.Columns.push_back(column("X", "", "%5.1f"));
  c.Columns.push_back(column("CNT", "", "%8i"));
  const std::vector<std::string> lines = las_header(c, 20).lines;
  ASSERT_GE(lines.size(), 5u);
  // These are the last five lines of the header: the rule, an empty comment, the two heading rows
  // and the data title. The size check before keeps the range valid.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
            (std::vector<std::string>{
                "#-----------------------------------------------------------------------------",
                "# ", "#     DEPT        GR     RESISTIVIT   X       CNT",
                "#                        Y_DEEP", "~A  "}));
}

TEST_F(LasHeader, OtherLinesHaveASectionUpToVersion20AndAreCommentsIn30) {
  struct Case {
    int32_t version;
    std::vector<std::string> other;
    std::vector<std::string> lines;  // after the last curve line
  };
  // Blanks at the end of a line are dropped, as in the caller's comments. Without other lines
  // there is no ~OTHER title either, so the rule follows the curve line directly.
  const Case cases[] = {
      {20, {"Logged up  ", "Repeat"}, {"~OTHER", "   Logged up", "   Repeat"}},
      {12, {"Logged up"}, {"~OTHER", "   Logged up"}},
      {30, {"Logged up", "Repeat"}, {"#  Logged up", "#  Repeat"}},
      {20, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Conversion& conversion = fresh();
    conversion.OtherComments = c.other;
    const std::vector<std::string> lines = las_header(conversion, c.version).lines;
    // The conversion has no column besides the index, so the DEPT line is the last curve line and
    // what follows it belongs to the other lines.
    const auto from = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("DEPT ."); });
    ASSERT_NE(from, lines.end());
    EXPECT_EQ(
        std::vector<std::string>(from + 1, from + 1 + static_cast<std::ptrdiff_t>(c.lines.size())),
        c.lines);
    EXPECT_EQ(from[1 + c.lines.size()],
              "#-----------------------------------------------------------------------------");
  }
}

// Texts of the file, the output description and the caller, with a line
// break, a section mark, control characters and a colon in them.
TEST_F(LasHeader, NoTextStartsALineOrMovesTheDelimitingColon) {
  // Each control character becomes one blank, so the text is written as "A  ~A  B:C", with two
  // blanks for CR LF and two for \x01 and the tab. The tab also ends the hex escape: "\x01B" would
  // be read as the single character 0x1B.
  const std::string bad = "A\r\n~A\x01\tB:C";
  for (const int32_t version : {12, 20, 30}) {
    SCOPED_TRACE(version);
    Conversion& c = fresh();
    c.Comments = c.OtherComments = {bad};
    // The underscore and number in the name bring out the FILE-ID line, so that the bad FileId is
    // really written. The name itself goes into the SOURCE line.
    c.DlisFileName = "/data/" + bad + "_12.dlis";
    c.FileId = c.CreationTime = bad;
    c.Latitude = c.GeodeticDatum = bad;
    for (std::string* text :
         {&c.Company, &c.Well, &c.Field, &c.Location, &c.Province, &c.County, &c.State, &c.Country,
          &c.ApiNumber, &c.UWI, &c.ServiceCompany, &c.Longitude, &c.LogDate, &c.RunNumber,
          &c.PermanentDatum, &c.LogMeasuredFrom, &c.EpdUnits}) {
      *text = bad;
    }
    c.SelectedParameters = {
        parameter_entry(bad, platform::Variant::text(bad), framesrv::Rp66String, bad, bad)};
    ColumnEntry curve = column(bad, bad);
    // column() has put " long" after the name; the description is set again so that the line's end
    // can be compared exactly.
    curve.Description = bad;
    c.Columns.push_back(curve);
    const std::vector<std::string> lines = las_header(c, version).lines;
    std::vector<std::string> titles;
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find_first_of("\r\n\t\x01"), std::string::npos) << line;
      // A line break let through would not show as a character, as the text would already be split
      // into two lines. It shows here, as an extra title beginning with "~A".
      if (line.starts_with("~")) titles.push_back(line);
    }
    std::vector<std::string> expected = {"~VERSION INFORMATION", "~WELL INFORMATION",
                                         "~PARAMETER INFORMATION", "~CURVE INFORMATION"};
    if (version != 30) expected.push_back("~OTHER");
    expected.push_back(version == 30 ? "~Ascii | Curve  " : "~A  ");
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(lines.front(), "#A  ~A  B:C");
    // A LAS 1.2 well value stands where descriptions stand.
    if (version == 12) {
      EXPECT_EQ(line_starting(lines, "COMP ."),
                "COMP .                 COMPANY:  A  ~A  B C" + std::string(25, ' '));
    }
    // The parameter's and the curve's descriptions lose their colons: the
    // line's last colon ends the value.
    const std::vector<std::string> named = lines_starting(lines, "A  ~A  B:C.");
    // The two are the parameter's line and the curve's, in the order of their sections. Their
    // mnemonics keep the colon, which is why the search text has one.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_TRUE(named[0].ends_with(" :A  ~A  B C")) << named[0];
    EXPECT_TRUE(named[1].ends_with(":A  ~A  B C {F11.3}")) << named[1];
  }
}

}  // namespace
}  // namespace asciicore

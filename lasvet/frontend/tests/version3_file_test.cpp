// The LAS 3.0 file the conversion writes: its sections in their order, the
// lines it adds and changes, the formats of the curves, the data lines, and
// the values it refuses to write.

#include "lasvet/frontend/version3_file.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/parameter_fields.h"

namespace {

using namespace lasvet;

// Lines ended by CR LF.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// PROG is a line the conversion doesn't know; it must survive, while VERS and WRAP are replaced.
const std::vector<std::string> kVersionLines = {
    "~VERSION INFORMATION",
    " VERS.   2.0     : CWLS LOG ASCII STANDARD - VERSION 2.0",
    " WRAP.   NO      : One line per depth step",
    " PROG.   tester  : Program",
};
// The closing comment shows where added lines go: after the last real line of the section, ahead
// of this comment.
const std::vector<std::string> kWellLines = {
    "~WELL INFORMATION",       " STRT.M  1000.0  : START DEPTH", " STOP.M  1001.0  : STOP DEPTH",
    " STEP.M  0.5     : STEP", " NULL.   -999.25 : NULL VALUE",  "# end of the well lines",
};
// The blanks after YOUNGS MODULUS are deliberate: the format has to follow the text after one
// blank, not after the blanks the source ends with.
const std::vector<std::string> kCurveLines = {
    "~CURVE INFORMATION",
    " DEPT.M    : DEPTH",
    " GR.GAPI   : GAMMA RAY",
    " YME.PA    : YOUNGS MODULUS  ",
    " CDES.     : CORE DESCRIPTION",
};
const std::vector<std::string> kOtherLines = {
    "~OTHER",
    "   Tools stuck at 1000.5",
};
const std::vector<std::string> kParameterLines = {
    "~PARAMETER INFORMATION",
    " BHT.DEGC  35.5 : BOTTOM HOLE TEMPERATURE",
};
// One column for each kind of format: plain numbers, exponent numbers and text. The uneven blanks,
// the comment and the empty line test that records are split and joined anew while other lines
// keep their place.
const std::vector<std::string> kDataLines = {
    "~A  DEPTH  GR  YME  CDES",
    " 1000.0   45.25  1.5000E+03  SAND",
    "# a comment among the data",
    " 1000.5   46.25  1.2500E+03  SHALE",
    "",
    " 1001.0  -999.25 2.0000E+03  SAND",
};

// Sections in the order of most 2.0 files: ~Curve before ~Parameter, ~Other
// between them.
std::string sourceText() {
  // The leading comment belongs to no section and has to stay first in the target.
  std::vector<std::string> lines = {"# made for a test"};
  for (const auto* section :
       {&kVersionLines, &kWellLines, &kCurveLines, &kOtherLines, &kParameterLines, &kDataLines})
    lines.insert(lines.end(), section->begin(), section->end());
  return crlf(lines);
}

// Fixture for calling writeVersion3File directly. Whether the records are wrapped is passed in and
// not taken from the file's WRAP line, so no unwrap or run state setting is involved.
class Version3File : public test_support::FrontendRuns {
 protected:
  // The source written and converted; the target's text, or the reason why
  // it was not written (then the target must not exist).
  std::string converted(const std::string& text, const Version3Options& options = {},
                        bool wrapped = false) {
    const std::string source = write("well.las", text);
    const std::optional<std::string> failure =
        writeVersion3File(source, wrapped, pathOf("well_ver3.las"), options);
    EXPECT_EQ(read(source), text);
    if (failure) {
      // The check holds if nothing was written under this name before. A conversion expected to
      // fail must therefore come ahead of a successful one in the same test, or use its own target
      // as the refusal tests do.
      EXPECT_FALSE(exists(pathOf("well_ver3.las")));
      // The prefix lets a failure appear as text in a comparison, so a test that expects a
      // converted file prints the reason when it doesn't get one.
      return "failed: " + *failure;
    }
    return read(pathOf("well_ver3.las"));
  }
};

// Compares the whole target, so an extra or missing line fails too. ~Parameter moves ahead of
// ~Curve, while ~Other, which has no section of its own in the result, stays after ~Well as
// comments. In the data the leading blanks go and each run of blanks becomes one delimiter.
TEST_F(Version3File, TheSectionsOfVersion3InTheirOrder) {
  EXPECT_EQ(converted(sourceText()),
            crlf({
                "# made for a test",
                "~Version",
                " VERS.         3.0                 :CWLS LOG ASCII STANDARD - VERSION 3.0",
                " WRAP.         NO                  :ONE LINE PER DEPTH STEP",
                " DLM .         SPACE               :DELIMITING CHARACTER BETWEEN DATA COLUMNS",
                " PROG.   tester  : Program",
                "~Well",
                " STRT.M  1000.0  : START DEPTH",
                " STOP.M  1001.0  : STOP DEPTH",
                " STEP.M  0.5     : STEP",
                " NULL.   -999.25 : NULL VALUE",
                " CTRY.                             :COUNTRY",
                " LATI.                             :LATITUDE",
                " LONG.                             :LONGITUDE",
                " GDAT.                             :GEODETIC DATUM",
                "# end of the well lines",
                "# ~OTHER",
                "#    Tools stuck at 1000.5",
                "~Parameter",
                " BHT.DEGC  35.5 : BOTTOM HOLE TEMPERATURE",
                "~Curve",
                " DEPT.M    : DEPTH {F}",
                " GR.GAPI   : GAMMA RAY {F}",
                " YME.PA    : YOUNGS MODULUS {E0.0000E+00}",
                " CDES.     : CORE DESCRIPTION {S}",
                "~ASCII",
                "1000.0 45.25 1.5000E+03 SAND",
                "# a comment among the data",
                "1000.5 46.25 1.2500E+03 SHALE",
                "",
                "1001.0 -999.25 2.0000E+03 SAND",
            }));
}

TEST_F(Version3File, TheOptionsNameTheDelimiterAndTheTitles) {
  struct Case {
    Version3Options options;
    std::string dlmValue;
    std::string firstRecord;
    std::vector<std::string> titles;
  };
  // The titles are listed in the order they are written, and the data title stands last, where the
  // check of the first record looks for it.
  const std::vector<std::string> plain = {"~Parameter", "~Curve", "~ASCII"};
  const std::vector<std::string> log = {"~Log_Parameter", "~Log_Definition",
                                        "~Log_Data | Log_Definition"};
  const Case cases[] = {
      {{DataDelimiter::space, SectionTitles::plain},
       "SPACE",
       "1000.0 45.25 1.5000E+03 SAND",
       plain},
      {{DataDelimiter::tab, SectionTitles::plain}, "TAB", "1000.0\t45.25\t1.5000E+03\tSAND", plain},
      {{DataDelimiter::comma, SectionTitles::plain},
       "COMMA",
       "1000.0,45.25,1.5000E+03,SAND",
       plain},
      {{DataDelimiter::space, SectionTitles::log}, "SPACE", "1000.0 45.25 1.5000E+03 SAND", log},
      {{DataDelimiter::tab, SectionTitles::log}, "TAB", "1000.0\t45.25\t1.5000E+03\tSAND", log},
      {{DataDelimiter::comma, SectionTitles::log}, "COMMA", "1000.0,45.25,1.5000E+03,SAND", log},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dlmValue + " " + c.titles[0]);
    const std::string text = converted(sourceText(), c.options);
    const std::string dlmLine = " DLM .         " + c.dlmValue;
    // The value is padded to 20 characters before the colon, 15 blanks after SPACE and 17 after
    // TAB. Starting the search with a line end makes sure the text opens a line.
    EXPECT_NE(text.find("\r\n" + dlmLine + std::string(20 - c.dlmValue.size(), ' ') + ":"),
              std::string::npos);
    for (const std::string& title : c.titles)
      EXPECT_NE(text.find("\r\n" + title + "\r\n"), std::string::npos) << title;
    // No line may come between the data title and the first record, so both are searched as one
    // piece.
    EXPECT_NE(text.find(c.titles[2] + "\r\n" + c.firstRecord + "\r\n"), std::string::npos);
  }
}

// An exponent format follows the first value of the curve. 1.25E+03 has two decimals and two
// exponent digits and gives E0.00E+00, although -2.5e-1 comes after it. 2E+3 has no decimals but
// still gets one, E0.0E+0, and the longer 7.125E+123 doesn't widen it.
TEST_F(Version3File, EachCurveTakesTheFormatItsValuesFit) {
  struct Case {
    std::vector<std::string> values;
    std::string format;
  };
  const Case cases[] = {
      {{"45.25", "-999.25", "12", ".5"}, "F"},
      {{"1.25E+03", "-2.5e-1"}, "E0.00E+00"},
      {{"2E+3", "7.125E+123"}, "E0.0E+0"},
      // Numbers of both kinds, or text, fit only a text format.
      {{"45.25", "1.25E+03"}, "S"},
      {{"1.25E+03", "45.25"}, "S"},
      {{"45.25", "SAND"}, "S"},
      {{"1.2.3", "4"}, "S"},
  };
  for (const Case& c : cases) {
    // Reads the second value as well, so a case needs at least two.
    SCOPED_TRACE(c.values[0] + " " + c.values[1]);
    std::vector<std::string> lines = kCurveLines;
    // Keeps the title, DEPT and GR, to match the two values on each data line below.
    lines.resize(3);
    lines.push_back("~A");
    for (size_t i = 0; i < c.values.size(); ++i)
      lines.push_back(std::to_string(1000 + i) + " " + c.values[i]);
    const std::string text = converted(crlf(lines));
    EXPECT_NE(
        text.find("\r\n DEPT.M    : DEPTH {F}\r\n GR.GAPI   : GAMMA RAY {" + c.format + "}\r\n"),
        std::string::npos)
        << text;
  }
  // Without data every curve is taken for plain numbers.
  std::vector<std::string> lines = kCurveLines;
  // Leaves the title and DEPT with no data section at all. The target still opens with ~Version,
  // although this source has none.
  lines.resize(2);
  EXPECT_EQ(converted(crlf(lines)).substr(0, 8), "~Version");
  EXPECT_NE(converted(crlf(lines)).find("~Curve\r\n DEPT.M    : DEPTH {F}\r\n"), std::string::npos);
}

// Two rules meet here. A format already on the line gives way to the one the data fit, so {F10.4}
// becomes {F}. A bar and the text after it stay; a line with a bar but no format gets none added,
// while RHOB, which has both, has its format replaced ahead of the bar.
TEST_F(Version3File, ACurveLinesFormatIsTheDatasAndABarKeepsItsText) {
  const std::vector<std::string> lines = {"~C",
                                          " DEPT.M  : DEPTH {F10.4}",
                                          " GR.GAPI : GAMMA | DEPT",
                                          " NPHI.V/V : POROSITY",
                                          " RHOB.G/C3 : DENSITY {F12.4} | DEPT",
                                          "~A",
                                          "1000.0 45 0.2 2.1"};
  const std::string text = converted(crlf(lines));
  EXPECT_NE(text.find(crlf({"~Curve", " DEPT.M  : DEPTH {F}", " GR.GAPI : GAMMA | DEPT",
                            " NPHI.V/V : POROSITY {F}", " RHOB.G/C3 : DENSITY {F} | DEPT"})),
            std::string::npos)
      << text;
}

// A position can be given in two ways: LATI, LONG and GDAT, or X, Y, GDAT and HZCS. A complete set
// of either kind needs no further position lines, and CTRY is wanted in both cases. Mnemonics
// match in lower case too, as ctry shows, even when the value is empty.
TEST_F(Version3File, WellLinesAreAddedOnlyWhereTheRulesMissThem) {
  const std::string ctry = " CTRY.                             :COUNTRY";
  const std::string lati = " LATI.                             :LATITUDE";
  const std::string longitude = " LONG.                             :LONGITUDE";
  const std::string gdat = " GDAT.                             :GEODETIC DATUM";
  struct Case {
    std::vector<std::string> well;
    std::vector<std::string> written;
  };
  const std::vector<std::string> complete = {" CTRY.  CA : COUNTRY", " LATI.  1 : LATITUDE",
                                             " LONG.  2 : LONGITUDE", " GDAT.  NAD83 : DATUM"};
  const std::vector<std::string> grid = {" X.  1 : X", " Y.  2 : Y", " GDAT.  NAD83 : DATUM",
                                         " HZCS.  UTM : SYSTEM"};
  const Case cases[] = {
      {complete, complete},
      {grid, {grid[0], grid[1], grid[2], grid[3], ctry}},
      // Half a set: only the missing lines of LATI, LONG and GDAT.
      {{" ctry.  : country", " X.  1 : X", " LATI.  1 : LATITUDE"},
       {" ctry.  : country", " X.  1 : X", " LATI.  1 : LATITUDE", longitude, gdat}},
      // A comment is no line; the added lines follow the last line.
      {{" STRT.M  1 : START", "# CTRY.  CA : COUNTRY"},
       {" STRT.M  1 : START", ctry, lati, longitude, gdat, "# CTRY.  CA : COUNTRY"}},
      {{"# no lines"}, {ctry, lati, longitude, gdat, "# no lines"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.well[0]);
    // The source is a ~Well section and nothing else, which makes that section the last one in the
    // target.
    std::vector<std::string> lines = {"~W"};
    lines.insert(lines.end(), c.well.begin(), c.well.end());
    std::vector<std::string> expected = {"~Well"};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    const std::string text = converted(crlf(lines));
    // Compares from ~Well to the end of the text, so a section added after it without lines in the
    // source would fail as well.
    EXPECT_EQ(text.substr(text.find("~Well")), crlf(expected));
  }
}

TEST_F(Version3File, Version12WellInformationMovesBeforeTheColon) {
  // In a 1.2 file the lines of STRT and NULL already have their value before the colon, while
  // those of COMP, WELL and the rest have the description there and the value behind it. The
  // second kind has to be swapped and the first must not be.
  const std::vector<std::string> lines = {
      "~V",
      " VERS.  1.2 : CWLS LOG ASCII STANDARD - VERSION 1.2",
      " WRAP.  NO : ONE LINE PER DEPTH STEP",
      "~W",
      " STRT.M   1000.0 : START DEPTH",
      " NULL.    -999.25 : NULL VALUE",
      " COMP.   COMPANY: ANY OIL COMPANY INC.",
      " WELL.   WELL: ANY ET AL 12-34-12-34",
      " FLD .   FIELD: WILDCAT",
      " LOC .   LOCATION: 12-34-12-34W5M",
      " SRVC.   SERVICE COMPANY: ANY LOGGING COMPANY INC.",
      " DATE.   LOG DATE: 13-DEC-86",
      " UWI .   UNIQUE WELL ID: 100123401234W500",
      "~C",
      " DEPT.M : DEPTH",
      "~A",
      "1000.0",
  };
  const std::string text = converted(crlf(lines));
  // Each line of the 3.0 file with the mnemonic: its value and description.
  auto fields = [&](const std::string& mnemonic) {
    // Steps from one line end to the next, so the first line of the text is never looked at; that
    // is harmless, as it is a section title. The search ends at the first line with the mnemonic.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
      const std::string line = text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
      if (lineMnemonic(line) == mnemonic) return std::make_pair(lineValue(line), lineDescription(line));
    }
    // A marker that none of the expected values equals, so a line that went missing isn't mistaken
    // for one with an empty value.
    return std::make_pair(std::string("(none)"), std::string());
  };
  struct Case {
    std::string mnemonic;
    std::string value;
    std::string description;
  };
  const Case cases[] = {
      {"STRT", "1000.0", "START DEPTH"},
      {"NULL", "-999.25", "NULL VALUE"},
      {"COMP", "ANY OIL COMPANY INC.", "COMPANY"},
      {"WELL", "ANY ET AL 12-34-12-34", "WELL"},
      {"FLD", "WILDCAT", "FIELD"},
      {"LOC", "12-34-12-34W5M", "LOCATION"},
      {"SRVC", "ANY LOGGING COMPANY INC.", "SERVICE COMPANY"},
      {"DATE", "13-DEC-86", "LOG DATE"},
      {"UWI", "100123401234W500", "UNIQUE WELL ID"},
  };
  for (const Case& c : cases) {
    // Value and description are checked as a pair, because a swap done by halves could leave one
    // of them right.
    const auto [value, description] = fields(c.mnemonic);
    EXPECT_EQ(value, c.value) << c.mnemonic << "\n" << text;
    EXPECT_EQ(description, c.description) << c.mnemonic;
  }
}

TEST_F(Version3File, SectionsAreFoundByTheirFirstNameWhereverTheyStand) {
  // Sections after the data, a second ~Curve and a ~Version with its own
  // DLM: what has a place before the data goes there, the rest becomes
  // comments where it stood.
  const std::vector<std::string> lines = {
      "~V",
      " VERS.  1.2 : VERSION",
      "# a version comment",
      " DLM .  COMMA : DELIMITER",
      " WRAP.  NO : WRAP",
      "~C",
      " DEPT.M : DEPTH",
      "~A",
      "1000.0",
      "~Curve again",
      " GR.GAPI : GAMMA RAY",
      "~P",
      " BHT.DEGC 35.5 : TEMPERATURE",
      "~Zones",
      "",
      " TOP1.M 1000 : FIRST",
  };
  // The TAB from the options replaces the source's own COMMA, and the ~Version comment is kept
  // below the three new lines. ~P rises from behind the data to its place. The second ~Curve stays
  // behind the data as comments, so GR.GAPI defines no curve, and the blank line among the
  // commented ones stays blank.
  EXPECT_EQ(converted(crlf(lines), {DataDelimiter::tab, SectionTitles::log}),
            crlf({
                "~Version",
                " VERS.         3.0                 :CWLS LOG ASCII STANDARD - VERSION 3.0",
                " WRAP.         NO                  :ONE LINE PER DEPTH STEP",
                " DLM .         TAB                 :DELIMITING CHARACTER BETWEEN DATA COLUMNS",
                "# a version comment",
                "~Log_Parameter",
                " BHT.DEGC 35.5 : TEMPERATURE",
                "~Log_Definition",
                " DEPT.M : DEPTH {F}",
                "~Log_Data | Log_Definition",
                "1000.0",
                "# ~Curve again",
                "#  GR.GAPI : GAMMA RAY",
                "# ~Zones",
                "",
                "#  TOP1.M 1000 : FIRST",
            }));
}

TEST_F(Version3File, WrappedRecordsTakeOneValuePerCurve) {
  // Takes the title and three curves, so a wrapped record is complete after three values, wherever
  // its lines break.
  std::vector<std::string> lines(kCurveLines.begin(), kCurveLines.begin() + 4);
  // The line "1.25E+03 1001.0" ends the second record and begins the third, so a line break can't
  // be taken for the end of a record. The last record has just its index and is written short,
  // without filling.
  const std::vector<std::string> data = {
      "~A",    "1000.0",  "45.25 1.5E+03", "1000.5 46.25", "# within a record", "1.25E+03 1001.0",
      "47.25", "2.0E+03", "1001.5",
  };
  lines.insert(lines.end(), data.begin(), data.end());
  // The comment stands inside the second record in the source and comes out ahead of it, since the
  // record can be written only once its third value has been read.
  const std::string text =
      converted(crlf(lines), {DataDelimiter::comma, SectionTitles::plain}, true);
  EXPECT_NE(text.find(crlf({" GR.GAPI   : GAMMA RAY {F}", " YME.PA    : YOUNGS MODULUS {E0.0E+00}",
                            "~ASCII", "1000.0,45.25,1.5E+03", "# within a record",
                            "1000.5,46.25,1.25E+03", "1001.0,47.25,2.0E+03", "1001.5"})),
            std::string::npos)
      << text;
  // Unwrapped, each line is a record.
  EXPECT_NE(converted(crlf(lines), {DataDelimiter::comma, SectionTitles::plain}, false)
                .find(crlf({"~ASCII", "1000.0", "45.25,1.5E+03", "1000.5,46.25"})),
            std::string::npos);
}

// A value holding the chosen delimiter would split in two when read back. A double quote is
// refused under space and comma alike, because it would open a quoted text. In both cases the
// function returns the reason and names the value.
TEST_F(Version3File, AValueThatWouldNotReadBackWritesNoTarget) {
  struct Case {
    DataDelimiter delimiter;
    std::string value;
    std::string reason;
  };
  const std::string delimiterTail =
      " holds the delimiter, so it would not read back as one value; choose another delimiter";
  const std::string quoteTail =
      " holds a double quote, which a version 3.0 file reads as the start of a quoted text";
  const Case cases[] = {
      {DataDelimiter::comma, "45,25", "the data value 45,25" + delimiterTail},
      {DataDelimiter::tab, "45\t25", "the data value 45\t25" + delimiterTail},
      {DataDelimiter::space, "\"SAND\"", "the data value \"SAND\"" + quoteTail},
      {DataDelimiter::comma, "\"S", "the data value \"S" + quoteTail},
  };
  // A file already stands at the target, so a refusal that had begun to write would show. This is
  // why the refused cases call writeVersion3File directly and not converted, which demands that no
  // target exists.
  std::ofstream(pathOf("well_ver3.las")) << "an earlier file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // The refused value stands in the second record, after one that could be written. The target
    // must be untouched all the same.
    const std::string source = write("well.las", crlf({"~C", " DEPT.M : DEPTH", " GR.GAPI : GR",
                                                       "~A", "1000.0 45.0", "1000.5 " + c.value}));
    EXPECT_EQ(writeVersion3File(source, false, pathOf("well_ver3.las"),
                                {c.delimiter, SectionTitles::plain}),
              c.reason);
    EXPECT_EQ(read(pathOf("well_ver3.las")), "an earlier file");
  }
  // Between blanks a comma or a TAB is part of the value.
  EXPECT_NE(converted(crlf({"~A", "45,25 45\t25"})).find("~ASCII\r\n45,25 45\t25\r\n"),
            std::string::npos);
}

// Covers a source that can't be opened, a target whose folder is missing and a target that is
// itself a folder. In each case the system's message is returned as the reason.
TEST_F(Version3File, AFailedReadOrWriteLeavesTheTargetAsItWas) {
  const std::string source = write("well.las", sourceText());
  EXPECT_EQ(writeVersion3File(pathOf("missing.las"), false, pathOf("out.las"), {}),
            "No such file or directory");
  EXPECT_EQ(writeVersion3File(source, false, pathOf("missing/out.las"), {}),
            "No such file or directory");
  // An existing folder under the target's name makes the last step fail, when the source has been
  // read without trouble. It has to remain a folder and stay empty.
  std::filesystem::create_directory(pathOf("folder.las"));
  EXPECT_EQ(writeVersion3File(source, false, pathOf("folder.las"), {}), "Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(pathOf("folder.las")));
  EXPECT_TRUE(std::filesystem::is_empty(pathOf("folder.las")));
  // Nothing is left beside the targets.
  size_t files = 0;
  // Looks at the top level of the test folder and counts regular files, so folder.las doesn't
  // count. The one expected is the source, well.las; a second would be a temporary file left by a
  // failed write.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

}  // namespace

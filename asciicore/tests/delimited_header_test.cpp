// The head of the tab, comma and blank styles, on conversions set up by
// hand: the moment and source lines, well lines that may be left out, the
// parameter section, curve lines with the units and names rows, unit
// spellings, the blank style's underscores, the answer, and texts that
// must not split a field or a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciicore/tests/header_test_files.h"

namespace asciicore {
namespace {

using header_test::column;
using header_test::delimited_header;
using header_test::line_starting;
using header_test::lines_starting;
using header_test::parameter_entry;
using header_test::Written;

constexpr int32_t kTab = 0;
constexpr int32_t kComma = 1;
constexpr int32_t kBlank = 2;

class DelimitedHeader : public header_test::HeaderTest {};

// Each case holds the same three lines in one style. The second field is empty in all of them, so
// two delimiters follow the name, and date and time are separate fields. The blank style turns the
// blanks of a description into underscores, except the one inside the braces.
TEST_F(DelimitedHeader, TheMomentsAndTheSourceAreFieldsOfTheirLines) {
  struct Case {
    int32_t style;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {kTab,
       {"CREA.\t\t2001-Mar-05\t14:07\t:LAS Creation date and time {YYYY-MMM-DD hh:mm}",
        "SOURCE\t\twell.dlis\t:DLIS File Name",
        "DLIS_CREA\t\t2001-Mar-05\t09:30\t:DLIS Creation date and time {YYYY-MMM-DD hh:mm}"}},
      {kComma,
       {"CREA.,,2001-Mar-05,14:07,:LAS Creation date and time {YYYY-MMM-DD hh:mm}",
        "SOURCE,,well.dlis,:DLIS File Name",
        "DLIS_CREA,,2001-Mar-05,09:30,:DLIS Creation date and time {YYYY-MMM-DD hh:mm}"}},
      {kBlank,
       {"CREA.  2001-Mar-05 14:07 :LAS_Creation_date_and_time_{YYYY-MMM-DD hh:mm}",
        "SOURCE  well.dlis :DLIS_File_Name",
        "DLIS_CREA  2001-Mar-05 09:30 :DLIS_Creation_date_and_time_{YYYY-MMM-DD hh:mm}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Conversion& conversion = fresh();
    // The folder has a point in its name and the SOURCE line holds just well.dlis, so the path has
    // to be cut at its last slash.
    conversion.DlisFileName = "/data/run1.2/well.dlis";
    conversion.CreationTime = "2001/03/05 09:30";
    // The 15 seconds do not show: DLIS_CREA ends at 09:30. The 14:07 of the CREA line comes from
    // neither of these two values.
    conversion.CreationDate = *platform::ole_date(2001, 3, 5, 9, 30, 15);
    const std::vector<std::string> lines = delimited_header(conversion, c.style).lines;
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7), c.lines);
    // Without a creation time of the file, no DLIS creation line.
    Conversion& without = fresh();
    EXPECT_TRUE(lines_starting(delimited_header(without, c.style).lines, "DLIS_CREA").empty());
  }
}

// The four are CNTY, STAT, UWI and API-LIC. The first half compares an unbroken run of lines, so
// one of them written empty would shift the rest and fail. Other lines, such as COMP, stay with an
// empty value.
TEST_F(DelimitedHeader, FourWellLinesAreLeftOutWithoutAValue) {
  Conversion& empty = fresh();
  std::vector<std::string> lines = delimited_header(empty, kTab).lines;
  const auto well = std::find(lines.begin(), lines.end(), "~WELL INFORMATION");
  ASSERT_NE(well, lines.end());
  // Twelve lines, from NULL to the title of the curve section. That title follows GDAT at once,
  // while the next test expects a # line before it when there is a parameter section.
  EXPECT_EQ(std::vector<std::string>(well + 1, well + 13),
            (std::vector<std::string>{"NULL\t\t-999.250000\t:NULL VALUE", "COMP\t\t\t:COMPANY",
                                      "WELL\t\t\t:WELL", "FLD\t\t\t:FIELD", "LOC\t\t\t:LOCATION",
                                      "CTRY\t\t\t:COUNTRY", "DATE\t\t\t:LOG DATE",
                                      "SRVC\t\t\t:SERVICE COMPANY", "LATI\tDEG\t\t:LATITUDE",
                                      "LONG\tDEG\t\t:LONGITUDE", "GDAT\t\t\t:GeoDetic Datum",
                                      // No parameters: no parameter section.
                                      "~CURVE INFORMATION"}));

  Conversion& full = fresh();
  full.County = "Big County";
  full.State = "Some State";
  full.FirstLocationLine = "100/01-02";
  full.ApiNumber = "42-123";
  full.DefaultValue = -9999;
  lines = delimited_header(full, kComma).lines;
  // The comma style has no colon before NULL VALUE, while the tab style above has one and the
  // other lines keep theirs.
  EXPECT_EQ(line_starting(lines, "NULL"), "NULL,,-9999.000000,NULL VALUE");
  EXPECT_EQ(line_starting(lines, "CNTY"), "CNTY,,Big County,:County_Province");
  EXPECT_EQ(line_starting(lines, "STAT"), "STAT,,Some State,:State_Province");
  EXPECT_EQ(line_starting(lines, "UWI"), "UWI,,100/01-02,:Unique Well ID");
  EXPECT_EQ(line_starting(lines, "API-LIC"), "API-LIC,,42-123,:API-License Number");
}

TEST_F(DelimitedHeader, FoundParametersAreNameUnitValueAndDescription) {
  struct Case {
    int32_t style;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {kComma,
       {"#-----------------------------------------------------------------------------",
        "~PARAMETER INFORMATION", "RUN, ,7,Run number", "BHT,DEGC,100.00000,Bottom hole",
        "ZONE,OHMM,upper sand,", "TD,F,10.00000,Total depth",
        "#-----------------------------------------------------------------------------",
        "~CURVE INFORMATION"}},
      {kBlank,
       {"#-----------------------------------------------------------------------------",
        "~PARAMETER_INFORMATION", "RUN   7 Run_number", "BHT DEGC 100.00000 Bottom_hole",
        "ZONE OHMM upper_sand ", "TD F 10.00000 Total_depth",
        "#-----------------------------------------------------------------------------",
        "~CURVE_INFORMATION"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Conversion& conversion = fresh();
    ParameterEntry depth = parameter_entry("TD", platform::Variant::r4(3.048f), framesrv::Rp66Float,
                                           "F", "Total depth");
    // This call has to come before the entry is copied into SelectedParameters, because it fills
    // FromUnit and ToUnit. With them the 3.048 metres are written as 3.048 / 0.3048 = 10.00000
    // feet.
    ASSERT_TRUE(SameUnitFamily("M", "F", depth.FromUnit, depth.ToUnit));
    ParameterEntry unnamed = parameter_entry("", platform::Variant::text("  upper sand  "),
                                             framesrv::Rp66String, "ohm.m");
    // Built with an empty name, the entry is listed under DisplayName. The leading blank is
    // dropped, as are the blanks around "upper sand", and ohm.m becomes OHMM. It has no
    // description, so its line ends with a delimiter.
    unnamed.DisplayName = " ZONE";
    ParameterEntry missing =
        parameter_entry("PDAT", platform::Variant::r8(1.0), framesrv::Rp66Double, "", "Not here");
    // An entry with Found at 0 gets no line, so the expected list has four parameters out of five.
    missing.Found = 0;
    // The lines keep this order. RUN has no unit and gets a single blank in its place, which makes
    // three blanks in a row in the blank style. The integer is written as it is, floating values
    // with five decimals.
    conversion.SelectedParameters = {
        parameter_entry("RUN", platform::Variant::i4(7), framesrv::Rp66SLong, "", "Run number"),
        parameter_entry("BHT", platform::Variant::r8(100.0), framesrv::Rp66Double, "DEGC",
                        "Bottom hole"),
        unnamed, depth, missing};
    const std::vector<std::string> lines = delimited_header(conversion, c.style).lines;
    // GDAT is the last well line, so the comparison starts at the # line before the parameter
    // title. Its description keeps a plain blank even in the blank style.
    const auto from =
        std::find(lines.begin(), lines.end(),
                  c.style == kBlank ? "GDAT   :GeoDetic Datum" : "GDAT,,,:GeoDetic Datum");
    ASSERT_NE(from, lines.end());
    EXPECT_EQ(
        std::vector<std::string>(from + 1, from + 1 + static_cast<std::ptrdiff_t>(c.lines.size())),
        c.lines);
  }
}

TEST_F(DelimitedHeader, CurvesGiveTheirLinesAndTheUnitsAndNamesRows) {
  struct Case {
    int32_t style;
    std::vector<std::string> lines;  // after the curve section title
  };
  const Case cases[] = {
      {kTab,
       {"DEPT\tM\tDEPTH (BOREHOLE)", "RT\tOHMM\tRT long", "DI\t.1IN\tDI long", "BS\tIN\tBS long",
        "RHOB\tg/cm3\tRHOB long", "WAVE[2]\tMV\tWAVE long", "TDEP\t    \t    ",
        "#-----------------------------------------------------------------------------",
        "M\tOHMM\t.1IN\tIN\tg/cm3\tMV\t    ", "DEPT\tRT\tDI\tBS\tRHOB\tWAVE[2]\tTDEP", "~Ascii"}},
      {kBlank,
       {"DEPT M DEPTH_(BOREHOLE)", "RT OHMM RT_long", "DI .1IN DI_long", "BS IN BS_long",
        "RHOB g/cm3 RHOB_long", "WAVE[2] MV WAVE_long", "TDEP ---- ----",
        "#-----------------------------------------------------------------------------",
        "M OHMM .1IN IN g/cm3 MV ----", "DEPT RT DI BS RHOB WAVE[2] TDEP", "~Ascii"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Conversion& conversion = fresh();
    // A first column named TDEP is shown as DEPT; a later one keeps its name.
    conversion.Columns[0].Name = "TDEP";
    // Units are rewritten for the output: ohm.m to OHMM, 0.1 in with its trailing blanks to .1IN,
    // and in to IN. g/cm3 stays as it is.
    conversion.Columns.push_back(column("RT", "ohm.m"));
    conversion.Columns.push_back(column("DI", "0.1 in  "));
    conversion.Columns.push_back(column("BS", "in"));
    conversion.Columns.push_back(column("RHOB", "g/cm3"));
    conversion.Columns.push_back(column("WAVE", "MV", "%10.3f", 2));
    // With no unit and no description, four blanks stand for each, or ---- in the blank style,
    // where blanks would be lost among the delimiters and shift the columns of the units row.
    ColumnEntry later = column("TDEP", "");
    later.Description.clear();
    conversion.Columns.push_back(later);
    ColumnEntry inactive = column("OFF", "MV");
    inactive.Active = 0;
    conversion.Columns.push_back(inactive);
    const std::vector<std::string> lines = delimited_header(conversion, c.style).lines;
    const auto from = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("~CURVE");
    });
    ASSERT_NE(from, lines.end());
    // The comparison runs to the end of the output, so it also proves that the inactive column
    // appears nowhere and that ~Ascii is the last line.
    EXPECT_EQ(std::vector<std::string>(from + 1, lines.end()), c.lines);
  }
}

TEST_F(DelimitedHeader, TheAnswerIsThatOfTheNamesRow) {
  Conversion& written = fresh();
  EXPECT_EQ(delimited_header(written, kComma).answer, platform::S_OK);
  Conversion& unwritable = fresh();
  // The folder does not exist, so the output file cannot be created, and the failure must come
  // back as the answer.
  unwritable.OutputFileName = (folder_.path() / "no such folder" / "well.txt").string();
  EXPECT_EQ(delimited_header(unwritable, kComma).answer, platform::E_FAIL);
}

// Texts of the file, the output description and the caller, with a line
// break, a section mark, control characters and the delimiters in them.
TEST_F(DelimitedHeader, NoTextStartsALineOrSplitsAField) {
  // Each unwanted character becomes one blank: CR and LF give the two before ~A, the control
  // character and the tab the two before B. Only the comma style replaces the comma as well, hence
  // B C there and B,C elsewhere.
  const std::string bad = "A\r\n~A\x01\tB,C";
  struct Case {
    int32_t style;
    std::string safe;  // `bad` as the style writes it
    std::string source;
    std::string company;
    std::string names;
  };
  const Case cases[] = {
      {kTab, "A  ~A  B,C", "SOURCE\t\tA  ~A  B,C.dlis\t:DLIS File Name",
       "COMP\t\tA  ~A  B,C\t:COMPANY", "DEPT\tA  ~A  B,C"},
      {kComma, "A  ~A  B C", "SOURCE,,A  ~A  B C.dlis,:DLIS File Name", "COMP,,A  ~A  B C,:COMPANY",
       "DEPT,A  ~A  B C"},
      {kBlank, "A  ~A  B,C", "SOURCE  A  ~A  B,C.dlis :DLIS_File_Name", "COMP  A  ~A  B,C :COMPANY",
       "DEPT A  ~A  B,C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Conversion& conversion = fresh();
    conversion.DlisFileName = "/data/" + bad + ".dlis";
    for (std::string* text :
         {&conversion.Company, &conversion.Well, &conversion.Field, &conversion.Location,
          &conversion.County, &conversion.State, &conversion.FirstLocationLine,
          &conversion.ApiNumber, &conversion.Country, &conversion.LogDate,
          &conversion.ServiceCompany, &conversion.Latitude, &conversion.Longitude,
          &conversion.GeodeticDatum}) {
      *text = bad;
    }
    conversion.SelectedParameters = {
        parameter_entry(bad, platform::Variant::text(bad), framesrv::Rp66String, bad, bad)};
    ColumnEntry curve = column(bad, bad);
    curve.Description = bad;
    conversion.Columns.push_back(curve);
    const std::vector<std::string> lines = delimited_header(conversion, c.style).lines;
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find_first_of("\r\n\x01"), std::string::npos) << line;
      // A line break let through would leave the rest of the text, ~A, at the start of a line,
      // where it reads as a section title. Only the real title may start that way.
      EXPECT_FALSE(line.starts_with("~A") && line != "~Ascii") << line;
    }
    EXPECT_EQ(line_starting(lines, "SOURCE"), c.source);
    EXPECT_EQ(line_starting(lines, "COMP"), c.company);
    ASSERT_GE(lines.size(), 2u);
    // The names row is the last line but one, before ~Ascii. The size check above keeps the
    // unsigned subtraction from wrapping.
    EXPECT_EQ(lines[lines.size() - 2], c.names);
    // The blank style is left out because its texts still hold blanks, so counting them would say
    // nothing about the fields.
    if (c.style != kBlank) {
      // The parameter line holds four fields, the curve line three.
      const char delimiter = c.style == kTab ? '\t' : ',';
      // Only the parameter line and the curve line begin with the cleaned text; the units and
      // names rows begin with the first column. The parameter line comes first, and n fields make
      // n - 1 delimiters.
      const std::vector<std::string> found = lines_starting(lines, c.safe + delimiter);
      ASSERT_EQ(found.size(), 2u);
      EXPECT_EQ(std::count(found[0].begin(), found[0].end(), delimiter), 3) << found[0];
      EXPECT_EQ(std::count(found[1].begin(), found[1].end(), delimiter), 2) << found[1];
    }
  }
}

}  // namespace
}  // namespace asciicore

/*
 * Checks how the titles of a LAS file become an index and how the readers use it. A test writes a
 * small file, sets the version or delimiter in the shared run state where it matters, calls
 * buildSectionIndex or a reader, and compares the answer, the output arguments and the state.
 * Version and delimiter change the result, so they must be set before the call. Entry 0 of the
 * index and of the groups is a placeholder, so a size of 1 means empty. File positions count from
 * 1.
 */
#include "lasvet/rules/section_index.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/las_version.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_readers.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using platform::formsrt::LineReader;
using test_support::sample;
using testsupport::las::LasFile;
using testsupport::las::LineEnd;

// The 1-based position of the line after the first line that starts with
// `title`.
int64_t bodyStartOf(const LasFile& las, const std::string& title) {
  const std::string text = las.text();
  const size_t at = text.find(title);
  size_t end = text.find_first_of("\r\n", at);
  // A title without a line end behind it has no body; the answer is then one past the last byte.
  if (end == std::string::npos) return static_cast<int64_t>(text.size()) + 1;
  // CR LF counts as one line end, so the step goes on to the LF; a lone CR or LF stays as found.
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
  // One step passes the line end and one turns the offset into a position from 1: for "~V" with CR
  // LF at the start of the file, end is 3 and the body starts at 5.
  return static_cast<int64_t>(end) + 2;
}

class SectionIndexTest : public test_support::LasFiles {};

TEST_F(SectionIndexTest, IndexesEveryTitleWithItsBodyStartAndKind) {
  for (LineEnd ends : {LineEnd::crlf, LineEnd::cr}) {
    runState() = RunState();
    runState().lasVersion = 2.0f;
    const LasFile las = sample(ends);
    const std::string path = write("sample.las", las);
    ASSERT_EQ(buildSectionIndex(path), -1);
    const SectionIndex& index = runState().sectionIndex;
    struct Expected {
      const char* title;
      const char* name;
      const char* association;
      int16_t kind;
    };
    const Expected expected[] = {
        {"~Version", "Version", "", kHeaderKind},
        {"~Well", "Well", "", kHeaderKind},
        {"~Curve", "Curve", "", kCurveDefinitionKind},
        {"~Parameter", "Parameter", "", kParameterKind},
        {"~A ", "A", "Curve", kDataKind},
    };
    ASSERT_EQ(index.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
      const SectionEntry& entry = index[i + 1];
      EXPECT_EQ(entry.name, expected[i].name);
      EXPECT_EQ(entry.association, expected[i].association) << entry.name;
      EXPECT_EQ(entry.bodyStart, bodyStartOf(las, expected[i].title)) << entry.name;
      EXPECT_EQ(entry.indexNumber, -1) << entry.name;
      EXPECT_EQ(entry.kind, expected[i].kind) << entry.name;
    }
  }
}

// In version 2.0 the text behind "|" is not used: "~A | x" belongs to "Curves", the last section
// starting with C. "Curves" itself is of the other kind, as "~C" before it is the curve
// definition. The second data section, "~ASCII", gets no association, nor does the one in a file
// without a C section.
TEST_F(SectionIndexTest, TitleEdgeCases) {
  struct Expected {
    std::string name;
    std::string association;
    int16_t number;
    int16_t kind;
  };
  struct Case {
    float version;
    std::vector<std::string> titles;
    std::vector<Expected> entries;
  };
  // In the first case five titles leave three entries: a bare "~" and a title with nothing before
  // its "|" are dropped. A "|" with nothing behind it gives an association of one blank, not an
  // empty one. "[1]" is read into indexNumber and also stays in the name; a title without a number
  // gets -1.
  const Case cases[] = {
      {3.0f,
       {"~", "~ |Curve", "~Log_Data |", "~Parameter[1]", "~Log_Parameter[1]"},
       {{"Log_Data", " ", -1, kDataKind},
        {"Parameter[1]", "", 1, kOtherKind},
        {"Log_Parameter[1]", "", 1, kParameterKind}}},
      // Version 3.0: an ASCII section without association belongs to "Curve";
      // the short names are other sections.
      {3.0f,
       {"~ASCII", "~A", "~C", "~W", "~Core_Data | Core_Definition", "~Tops_Definition_Data"},
       {{"ASCII", "Curve", -1, kDataKind},
        {"A", "", -1, kOtherKind},
        {"C", "", -1, kOtherKind},
        {"W", "", -1, kOtherKind},
        {"Core_Data", "Core_Definition", -1, kDataKind},
        {"Tops_Definition_Data", "", -1, kDataKind}}},
      // Outside 3.0 the first ASCII or A section belongs to the last "C..."
      // section, whatever it held.
      {2.0f,
       {"~V", "~C", "~Curves", "~O", "~P", "~A | x", "~ASCII"},
       {{"V", "", -1, kHeaderKind},
        {"C", "", -1, kCurveDefinitionKind},
        {"Curves", "", -1, kOtherKind},
        {"O", "", -1, kHeaderKind},
        {"P", "", -1, kParameterKind},
        {"A", "Curves", -1, kDataKind},
        {"ASCII", "", -1, kDataKind}}},
      {1.2f, {"~Other", "~ascii"}, {{"Other", "", -1, kHeaderKind}, {"ascii", "", -1, kDataKind}}},
  };
  for (const Case& c : cases) {
    runState() = RunState();
    runState().lasVersion = c.version;
    LasFile las;
    for (const std::string& title : c.titles) las.line(title).line("X.  1 : x");
    ASSERT_EQ(buildSectionIndex(write("titles.las", las)), -1);
    const SectionIndex& index = runState().sectionIndex;
    ASSERT_EQ(index.size(), c.entries.size() + 1) << c.titles.front();
    for (size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(index[i + 1].name, c.entries[i].name);
      EXPECT_EQ(index[i + 1].association, c.entries[i].association) << c.entries[i].name;
      EXPECT_EQ(index[i + 1].indexNumber, c.entries[i].number) << c.entries[i].name;
      EXPECT_EQ(index[i + 1].kind, c.entries[i].kind) << c.entries[i].name;
    }
  }
}

// The text before "_" names the group and the rest sets its flags, with or without a "[1]".
// "Version" has no "_" and makes no group, and "log_Other" adds none either, so three groups and
// the placeholder make 4.
TEST_F(SectionIndexTest, GroupsVersionThreeSectionsByTheirPrefix) {
  runState().lasVersion = 3.0f;
  LasFile las;
  las.section("Version")
      .section("Log_Parameter")
      .section("Log_Definition")
      .section("Log_Data | Log_Definition");
  las.section("Tops_Parameter[1]").section("Core_Data").section("log_Other");
  ASSERT_EQ(buildSectionIndex(write("groups.las", las)), -1);
  const SectionGroups& groups = runState().sectionGroups;
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[1].name, "Log");
  EXPECT_TRUE(groups[1].hasParameter && groups[1].hasCurveDefinition && groups[1].hasData);
  EXPECT_EQ(groups[2].name, "Tops");
  EXPECT_TRUE(groups[2].hasParameter && !groups[2].hasCurveDefinition && !groups[2].hasData);
  EXPECT_EQ(groups[3].name, "Core");
  EXPECT_TRUE(!groups[3].hasParameter && !groups[3].hasCurveDefinition && groups[3].hasData);
}

// A missing file gets the same -1 as a good one, and the leftovers of an earlier index are
// dropped. A file that is there but cannot be read answers 0 instead.
TEST_F(SectionIndexTest, AMissingFileGivesAnEmptyIndex) {
  runState().sectionIndex.resize(4);
  runState().sectionGroups.resize(3);
  EXPECT_EQ(buildSectionIndex(pathOf("missing.las")), -1);
  EXPECT_EQ(runState().sectionIndex.size(), 1u);
  EXPECT_EQ(runState().sectionGroups.size(), 1u);
}

TEST_F(SectionIndexTest, AFileThatCannotBeReadIsAFailure) {
  // The process's memory file is a regular file whose first bytes cannot be
  // read (EIO), for root too.
  const std::string unreadable = "/proc/self/mem";
  runState().sectionIndex.resize(4);
  EXPECT_EQ(buildSectionIndex(unreadable), 0);
  EXPECT_EQ(runState().sectionIndex.size(), 1u);
  // The old name must go even when the call fails, or a caller could go on with a section of
  // another file.
  runState().dataSectionName = "old";
  EXPECT_EQ(findLogSections(unreadable), 0);
  EXPECT_EQ(runState().dataSectionName, "");
  EXPECT_EQ(readLasVersion(unreadable), 0.0f);
}

TEST_F(SectionIndexTest, AFileWithoutReadPermissionIsAFailure) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = write("locked.las", sample());
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_EQ(buildSectionIndex(path), 0);
}

TEST_F(SectionIndexTest, LookupsAnswerFromTheIndexWhateverPathIsPassed) {
  // The two names differ in case only, so the lookups by "well" and by "WELL" both end at the
  // first entry.
  LasFile las;
  las.section("Well")
      .parameter("DEPTH_REF", "", "KB", "x")
      .section("WELL")
      .parameter("STRT", "M", "1", "x");
  const std::string path = write("two-wells.las", las);
  std::string found = "unchanged";
  // An empty index is built from the path first.
  EXPECT_EQ(lookupSection(path, "well", found), bodyStartOf(las, "~Well"));
  EXPECT_EQ(found, "Well");
  EXPECT_EQ(lookupSection(pathOf("missing.las"), "WELL", found), bodyStartOf(las, "~Well"));
  found = "unchanged";
  EXPECT_EQ(lookupSection(path, "Curve", found), 0);
  EXPECT_EQ(found, "unchanged");
  EXPECT_EQ(lookupSection(path, "", found), 0);
}

// In 2.0 a parameter section alone does not set sectionsFound, in 3.0 it does. In 3.0 the numbers
// matter: "Log_Data[1]" is taken like a name without a number, "[2]" and "[3]" are not, and a
// "[1]" that comes after a "[2]" is not taken either. The short names C, A and P are passed over
// there, while Curve and ASCII are accepted.
TEST_F(SectionIndexTest, FindLogSections) {
  struct Case {
    float version;
    std::vector<std::string> titles;
    const char* curve;
    const char* data;
    const char* parameter;
    bool found;
  };
  const Case cases[] = {
      {2.0f, {"~Version", "~Well", "~Curve", "~Parameter", "~A"}, "Curve", "A", "Parameter", true},
      {1.2f, {"~V", "~W", "~C", "~P", "~ASCII"}, "C", "ASCII", "P", true},
      {2.0f, {"~V", "~W", "~P"}, "", "", "P", false},
      {3.0f, {"~Version", "~Log_Definition[2]", "~Log_Data[2]"}, "", "", "", false},
      {3.0f,
       {"~Version", "~Log_Definition", "~Log_Data[1]", "~Log_Parameter[3]"},
       "Log_Definition",
       "Log_Data[1]",
       "",
       true},
      {3.0f, {"~Version", "~Log_Parameter"}, "", "", "Log_Parameter", true},
      {3.0f, {"~Version", "~C", "~A", "~Curve", "~ASCII", "~P"}, "Curve", "ASCII", "", true},
      {3.0f, {"~Log_Definition[2]", "~Log_Definition[1]"}, "", "", "", false},
  };
  for (const Case& c : cases) {
    runState() = RunState();
    runState().lasVersion = c.version;
    // Set to the opposite of what is expected, so that a call that leaves the flag alone fails the
    // check.
    runState().sectionsFound = !c.found;
    runState().dataSectionName = "old";
    LasFile las;
    for (const std::string& title : c.titles) las.line(title);
    EXPECT_EQ(findLogSections(write("log.las", las)), -1);
    EXPECT_EQ(runState().curveSectionName, c.curve) << c.titles[1];
    EXPECT_EQ(runState().dataSectionName, c.data) << c.titles[1];
    EXPECT_EQ(runState().parameterSectionName, c.parameter) << c.titles[1];
    EXPECT_EQ(runState().sectionsFound, c.found) << c.titles[1];
  }
}

TEST_F(SectionIndexTest, SeekSectionMovesAnOpenFileToTheBody) {
  const LasFile las = sample();
  const std::string path = write("sample.las", las);
  // seekSection gets no path, so it builds a missing index from lasFile.
  runState().lasFile = path;
  LineReader file;
  ASSERT_TRUE(file.open(path).ok());
  std::string line;

  // Blanks around the name are ignored, and the file then stands at the returned position, so the
  // next read gives the first body line.
  EXPECT_EQ(seekSection(&file, " Curve "), bodyStartOf(las, "~Curve"));
  ASSERT_TRUE(file.read_line(line));
  EXPECT_EQ(line, las.lines()[9]);

  // Not in the index: the file stays where it is.
  EXPECT_EQ(seekSection(&file, "Other"), 0);
  ASSERT_TRUE(file.read_line(line));
  EXPECT_EQ(line, las.lines()[10]);

  // A blank name answers 0 like an unknown one, but it also moves the file back to position 1.
  EXPECT_EQ(seekSection(&file, "  "), 0);
  EXPECT_EQ(file.position(), 1);
  EXPECT_EQ(seekSection(nullptr, "Well"), bodyStartOf(las, "~Well"));
  EXPECT_EQ(seekSection(nullptr, ""), 0);
}

TEST_F(SectionIndexTest, SeekSectionScansTheFileWhileTheIndexIsEmpty) {
  const LasFile las = sample();
  const std::string path = write("sample.las", las);
  // The index is built from lasFile, which has no titles: it stays empty.
  runState().lasFile = write("no-titles.las", LasFile().line("just text"));
  LineReader file;
  ASSERT_TRUE(file.open(path).ok());
  std::string line;
  ASSERT_TRUE(file.read_line(line));

  const std::string title = "~Curve";
  // The scan answers with the position of the title itself, not of the body as the index does,
  // though the file stands at the body afterwards in both cases.
  const int64_t titleStart = static_cast<int64_t>(las.text().find(title)) + 1;
  EXPECT_EQ(seekSection(&file, "Curve"), titleStart);
  EXPECT_EQ(runState().sectionIndex.size(), 1u);
  ASSERT_TRUE(file.read_line(line));
  EXPECT_EQ(line, las.lines()[9]);
  EXPECT_EQ(seekSection(&file, "Tops"), 0);
  EXPECT_EQ(seekSection(nullptr, "Curve"), 0);
}

TEST_F(SectionIndexTest, ReadSectionText) {
  LasFile las;
  las.section("Version")
      .line("VERS.  2.0 : x")
      .line("WRAP.  NO : y")
      .section("Well")
      .section("Curve");
  // The "~" inside this line must not end the section, since it does not start a line.
  las.line("DEPT.M : depth ~Curve again").section("Other").line("free text").line("last");
  las.without_final_line_end();
  const std::string path = write("text.las", las);
  ASSERT_EQ(buildSectionIndex(path), -1);
  // The text stops one character short of the "~" of the next title. That drops the LF but not the
  // CR, so the last line still ends with a CR.
  EXPECT_EQ(readSectionText(path, "version"), "VERS.  2.0 : x\r\nWRAP.  NO : y\r");
  EXPECT_EQ(readSectionText(path, "Well"), "");
  EXPECT_EQ(readSectionText(path, "Curve"), "DEPT.M : depth ~Curve again\r");
  // The last section runs to the file's last byte.
  EXPECT_EQ(readSectionText(path, "Other"), "free text\r\nlast");
  EXPECT_EQ(readSectionText(path, "Missing"), "");

  // A section whose next title is the file's last line is read all the same.
  LasFile titleLast;
  titleLast.section("Version").line("VERS.  2.0 : x").section("Other");
  const std::string titleLastPath = write("title-last.las", titleLast);
  ASSERT_EQ(buildSectionIndex(titleLastPath), -1);
  EXPECT_EQ(readSectionText(titleLastPath, "Version"), "VERS.  2.0 : x\r");
  EXPECT_EQ(readSectionText(titleLastPath, "Other"), "");

  // The last section is cut before its last "~".
  LasFile tilde;
  tilde.section("Version").line("a ~ b").line("c");
  const std::string tildePath = write("tilde.las", tilde);
  ASSERT_EQ(buildSectionIndex(tildePath), -1);
  // The blank before that "~" goes too, as the LF does before a title.
  EXPECT_EQ(readSectionText(tildePath, "Version"), "a");
}

TEST_F(SectionIndexTest, ReadLasVersion) {
  struct Case {
    std::vector<std::string> lines;
    float version;
  };
  // The first VERS line decides, so 2.00 stands although 3.0 follows. A line holding "~A" ahead of
  // it leaves the version unread. The mnemonic needs its dot, and a colon must follow outside the
  // braces. 1E99 is beyond the range of a float and gives 0.0, like text that is no number.
  const Case cases[] = {
      {{"~Version", "VERS.  2 : x"}, 2.0f},
      {{"~Version", "  VERSION.  3.0 : x"}, 3.0f},
      {{"~Version", "VERS.   1.20 : x"}, 1.2f},
      {{"~Version", "VERS.   2.00 : x", "VERS. 3.0 : x"}, 2.0f},
      {{"~Version", "DESC.  x : see the ~A section", "VERS.  2.0 : x"}, 0.0f},
      {{"~Log_Data", "VERS.  3.0 : x"}, 0.0f},
      {{"~Version", "VERS 2.0 : no dot"}, 0.0f},
      {{"~Version", "VERS.  3.0 {a:b}"}, 0.0f},
      {{"~Version", "VERS.  1E99 : x"}, 0.0f},
      {{"~Version", "VERS.  abc : x"}, 0.0f},
      {{"~Version", "WRAP.  NO : x"}, 0.0f},
      {{}, 0.0f},
  };
  for (const Case& c : cases) {
    LasFile las;
    for (const std::string& line : c.lines) las.line(line);
    EXPECT_EQ(readLasVersion(write("version.las", las)), c.version)
        << (c.lines.size() > 1 ? c.lines[1] : "");
  }
  EXPECT_EQ(readLasVersion(pathOf("missing.las")), 0.0f);
  EXPECT_EQ(readLasVersion(folder_.path().string()), 0.0f);
}

TEST_F(SectionIndexTest, ReadFirstDataLine) {
  struct Case {
    const char* delimiter;
    std::vector<std::string> body;
    int16_t answer;
    int16_t count;
    const char* line;
  };
  // An answer of 1 means a body without a data line and leaves both outputs alone. An empty field
  // between commas counts, so "1.0,2.0,,4.0" has 4, while a run of blanks separates once and
  // quotes keep a field together. A line that is one single field leaves count at 99. A "~" line
  // does not end the reading here: it is taken as data.
  const Case cases[] = {
      {",", {"# comment", "   ", "1.0,2.0,,4.0", "5,6"}, -1, 4, "1.0,2.0,,4.0"},
      {"", {"  1.0  2.0   3.0  "}, -1, 3, "  1.0  2.0   3.0  "},
      {" ", {"\"a b\" c d"}, -1, 3, "\"a b\" c d"},
      {",", {"\"a,b\", c"}, -1, 2, "\"a,b\", c"},
      {",", {"1.0 2.0"}, -1, 99, "1.0 2.0"},
      {"\t", {"1\t2\t3"}, -1, 3, "1\t2\t3"},
      {" ", {"~Other", "x"}, -1, 99, "~Other"},
      {" ", {"~Other section", "x"}, -1, 2, "~Other section"},
      {" ", {"# only a comment"}, 1, 99, "unchanged"},
  };
  for (const Case& c : cases) {
    runState() = RunState();
    runState().dlmChar = c.delimiter;
    LasFile las;
    las.section("Version").section("Log_Data");
    for (const std::string& line : c.body) las.line(line);
    int16_t count = 99;
    std::string line = "unchanged";
    EXPECT_EQ(readFirstDataLine(write("data.las", las), "Log_Data", count, line), c.answer)
        << c.body.back();
    EXPECT_EQ(count, c.count) << c.body.back();
    EXPECT_EQ(line, c.line) << c.body.back();
  }
  int16_t count = 99;
  std::string line;
  EXPECT_EQ(readFirstDataLine(pathOf("data.las"), "Missing", count, line), 0);
  EXPECT_EQ(count, 99);
}

TEST_F(SectionIndexTest, ReadFirstDataLineRefusesMoreFieldsThanA16BitCount) {
  runState().dlmChar = ",";
  LasFile las;
  // 40000 commas make 40001 fields, more than the 32767 an int16_t can hold, so the call answers 0
  // and count keeps its 7.
  las.section("A").line(std::string(40000, ','));
  int16_t count = 7;
  std::string line;
  EXPECT_EQ(readFirstDataLine(write("wide.las", las), "A", count, line), 0);
  EXPECT_EQ(count, 7);
}

}  // namespace

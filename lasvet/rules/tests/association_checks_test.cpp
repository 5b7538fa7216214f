// Group 8 of version 3.0: the mnemonics named after "|" must be defined,
// and following them must not lead back.

#include "lasvet/rules/association_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/formsrt/forms_error.h"
#include "platform/random/random_source.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// Puts the lines of a case into one parameter section, so that each line becomes a row whose names
// after the "|" can be followed.
class AssociationChecks : public test_support::LasFiles {
 protected:
  // A file whose ~Log_Parameter section holds the lines.
  std::string load(const std::vector<std::string>& lines, const std::string& delimiter = " ") {
    LasFile las;
    las.section("Version").parameter("VERS", "", "3.0", "x");
    las.section("Log_Parameter");
    for (const std::string& line : lines) las.line(line);
    // The delimiter decides how the text after the "|" is split into names, and therefore which
    // names are looked up.
    return load3("associations.las", las, delimiter);
  }
};

// A row's line as findings show it.
std::string shownRowLine(const std::string& mnemonic, const std::string& value, const std::string& associations) {
  // Findings show a line rebuilt from its row, not the line as written: "A.  1 : x | B" comes back
  // with four blanks after the point. This helper covers rows without a unit and with the
  // description "x".
  return mnemonic + ".    " + value + " : x | " + associations + "\r\n";
}

TEST_F(AssociationChecks, NamesThatAreMissingOrLeadBack) {
  const std::string circular = "Circular Association at line: \r\n";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string delimiter;
    std::string missing;
    std::string circular;
  };
  // Every row starts its own walk, so a ring gives one finding for each of its rows: two for A and
  // B, three for A, B and C. The last ring closes through "a", which shows that names match
  // without regard to case. A row naming itself gets an additional "Line was like" text in the
  // same slot.
  const Case cases[] = {
      {"a chain that ends", {"A.  1 : x | B", "B.  2 : x | C", "C.  3 : x"}, " ", "", ""},
      {"two rows naming each other",
       {"A.  1 : x | B", "B.  2 : x | A"},
       " ",
       "",
       circular + shownRowLine("A", "1", "B") + circular + shownRowLine("B", "2", "A")},
      {"a row naming itself",
       {"A.  1 : x | A"},
       " ",
       "",
       "Line was like : " + shownRowLine("A", "1", "A") + circular + shownRowLine("A", "1", "A")},
      {"a ring of three",
       {"A.  1 : x | B", "B.  2 : x | C", "C.  3 : x | a"},
       " ",
       "",
       circular + shownRowLine("A", "1", "B") + circular + shownRowLine("B", "2", "C") + circular + shownRowLine("C", "3", "a")},
      {"a missing name, once per occurrence",
       {"A.  1 : x | C D C", "D.  2 : x"},
       " ",
       "Association mnemonic C not found in file. Line was :\r\n" + shownRowLine("A", "1", "C D C") +
           "Association mnemonic C not found in file. Line was :\r\n" + shownRowLine("A", "1", "C D C"),
       ""},
      {"names at the comma", {"A.  1 : x | B,C", "B.  2 : x", "C.  3 : x"}, ",", "", ""},
      {"names at the comma stay untrimmed",
       {"A.  1 : x | B, C", "B.  2 : x", "C.  3 : x"},
       ",",
       "Association mnemonic  C not found in file. Line was :\r\n" + shownRowLine("A", "1", "B, C"),
       ""},
  };
  for (const Case& c : cases) {
    const std::string path = load(c.lines, c.delimiter);
    GroupOutcomes slots;
    slots[0] = slots[1] = " ";
    // A case passes when both expected texts are empty; a finding in either one turns the status
    // to 1.
    const bool passes = c.missing.empty() && c.circular.empty();
    EXPECT_EQ(checkAssociations3(path, slots), passes ? -1 : 1) << c.what;
    EXPECT_EQ(slots[0], c.missing) << c.what;
    EXPECT_EQ(slots[1], c.circular) << c.what;
  }
}

TEST_F(AssociationChecks, TheRowsOfHeaderDefinitionAndParameterSections) {
  LasFile las;
  las.section("Version").parameter("VERS", "", "3.0", "x");
  las.section("Well").parameter("STRT", "M", "1.0", "x");
  las.section("Log_Definition").parameter("DEPT", "M", "", "x");
  las.section("Log_Data | Log_Definition").line("1.0");
  las.section("Tops").line("TOP.M 5 : x");
  las.section("Log_Parameter").line("RUN.  1 : x | dept");
  const std::string path = write("rows.las", las);
  // The version and the delimiter are set by hand because this test does not go through load.
  runState().lasVersion = kLasVersion3;
  runState().dlmChar = " ";
  ASSERT_EQ(findLogSections(path), -1);
  TextTable rows;
  collectParameterRows(path, rows);
  // Four mnemonics are collected but five rows are counted, since they start at row 1. The ~Tops
  // line between them adds no row.
  ASSERT_EQ(rows.rows(), 5);
  EXPECT_EQ(rows.cell(0, 1), "VERS");
  EXPECT_EQ(rows.cell(0, 2), "STRT");
  EXPECT_EQ(rows.cell(0, 3), "DEPT");
  EXPECT_EQ(rows.cell(0, 4), "RUN");
  // The first argument is the column and the second the row. Column 5 holds the text after the
  // "|", in the case it was written in.
  EXPECT_EQ(rows.cell(5, 4), "dept");
  EXPECT_EQ(findMnemonicRow(rows, "dept"), 3);
  // The search ignores case but does not trim, so a leading blank is enough to miss DEPT.
  EXPECT_EQ(findMnemonicRow(rows, " DEPT"), -1);
  EXPECT_EQ(findMnemonicRow(rows, "   "), -1);
  EXPECT_EQ(findMnemonicRow(rows, "TOP"), -1);
  GroupOutcomes slots;
  EXPECT_EQ(checkAssociations3(path, slots), -1);
}

TEST_F(AssociationChecks, DamagedLinesEndTheWalk) {
  // A fixed seed repeats the same damage on each run, so a failing round can be reproduced from
  // its number.
  platform::SeededRandom random(3808);
  // The lines hold a ring (A, B, C), a row naming itself with an index (D[1]) and a comma that
  // matters only under the blank delimiter.
  const std::vector<std::string> clean = {"A.  1 : x | B C", "B.  2 : x | C", "C.  3 : x | A",
                                          "D[1].M  4 : x | D[1] B", "E. 5 : x | E, A"};
  for (int round = 0; round < 150; ++round) {
    std::vector<std::string> lines = clean;
    for (std::string& line : lines) {
      // Cuts up to three characters from the end. The shortest line has 13, so at least 10 remain
      // and the index picked below is valid.
      line = line.substr(0, line.size() - random.below(4));
      // Flips one bit of one character in about half of the lines, which can hit the mnemonic, a
      // separator or a name.
      if (random.below(2) == 0) line[random.below(line.size())] ^= static_cast<char>(1u << random.below(8));
    }
    const std::string path = load(lines, round % 3 == 0 ? "," : " ");
    GroupOutcomes slots;
    const int16_t status = checkAssociations3(path, slots);
    EXPECT_TRUE(status == -1 || status == 1 || status == 0) << round;
    // A failed run promises nothing about its slots. Otherwise the status must be 1 exactly when a
    // slot has text, which works because the slots start empty here.
    if (status != 0) {
      EXPECT_EQ(status == 1, !slots[0].empty() || !slots[1].empty()) << round;
    }
  }
  // The clean lines still give their findings: "E," named under a blank
  // delimiter, the ring A, B, C and the rows naming themselves.
  GroupOutcomes slots;
  EXPECT_EQ(checkAssociations3(load(clean), slots), 1);
  // Split at blanks, "E, A" names "E," and "A". Only "E," has no row, so it is the single missing
  // name.
  EXPECT_EQ(slots[0], "Association mnemonic E, not found in file. Line was :\r\nE.    5 : x | E, A\r\n");
  EXPECT_NE(slots[1].find("Line was like : D[1].M    4 : x | D[1] B\r\n"), std::string::npos) << slots[1];
}

}  // namespace

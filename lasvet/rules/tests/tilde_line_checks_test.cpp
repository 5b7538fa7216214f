// Lines holding a "~": where the tilde stands and what follows it, in both
// versions' rules.

#include "lasvet/rules/tilde_line_checks.h"

#include <string>

#include <gtest/gtest.h>

#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// An entry is two lines: the message, then the offending line. The first three messages end their
// own line, while the last stays open for the character found.
const std::string kNotFirst = "Tilde not first non-space character of the line\r\n";
const std::string kMissing = "Missing section title\r\n";
const std::string kIllegal3 = "Tilde followed by illegal characters; space, comma, tab, | or [ ]\r\n";
const std::string kNotUpper = "Tilde not followed by upper case letter, A-Z. Character was ";

// For "v" and "~version" this gives "... Character was v on line:", then "~version" on a line of
// its own.
std::string notUpper(const std::string& description, const std::string& line) {
  return kNotUpper + description + " on line:\r\n" + line + "\r\n";
}

class TildeLineChecks : public test_support::LasFiles {};

TEST_F(TildeLineChecks, EachLineInBothVersions) {
  struct Case {
    std::string line;
    std::string entry2;  // versions 1.2 and 2.0
    std::string entry3;
  };
  // Version 3 skips a line starting with "#" and accepts a lower case letter after the tilde;
  // versions 1.2 and 2.0 report both. A line whose tilde comes first is quoted without its outer
  // blanks, but one with other text before the tilde is quoted as it stands. Byte 0xE9 is named by
  // its code, 233, whereas 0x7F is put into the message as is. A lone line feed does not end a
  // line, so "~\nA" is judged and quoted whole.
  const Case cases[] = {
      {"~Version", "", ""},
      {"  ~Well", "", ""},
      {"#~ note", kNotFirst + "#~ note\r\n", ""},
      {"~", kMissing + "~\r\n", kMissing + "~\r\n"},
      {"   ~   ", kMissing + "~\r\n", kMissing + "~\r\n"},
      {"~version", notUpper("v", "~version"), ""},
      {"  ~version", notUpper("v", "~version"), ""},
      {"~ Version", notUpper("<space>", "~ Version"), kIllegal3 + "~ Version\r\n"},
      {"~\tVersion", notUpper("<TAB>", "~\tVersion"), kIllegal3 + "~\tVersion\r\n"},
      {"~|x", notUpper("|", "~|x"), kIllegal3 + "~|x\r\n"},
      {"~,x", notUpper(",", "~,x"), kIllegal3 + "~,x\r\n"},
      {"~[1]", notUpper("[", "~[1]"), kIllegal3 + "~[1]\r\n"},
      {"~]x", notUpper("]", "~]x"), kIllegal3 + "~]x\r\n"},
      {"~~A", notUpper("~", "~~A"), ""},
      {"~\xE9tat", notUpper("Unprintable control character ASCII code =233", "~\xE9tat"), ""},
      {"~\x7F", notUpper("\x7F", "~\x7F"), ""},
      {"~\x01x", notUpper("Unprintable control character ASCII code =1", "~\x01x"), ""},
      {"~\nA", notUpper("Unprintable control character ASCII code =10", "~\nA"), ""},
      {"DEPT.M : depth ~ approx", kNotFirst + "DEPT.M : depth ~ approx\r\n",
       kNotFirst + "DEPT.M : depth ~ approx\r\n"},
      // Trimming takes blanks only: a TAB before the tilde stays.
      {"\t~Version", kNotFirst + "\t~Version\r\n", kNotFirst + "\t~Version\r\n"},
      {"  x ~Version", kNotFirst + "  x ~Version\r\n", kNotFirst + "  x ~Version\r\n"},
  };
  for (const Case& c : cases) {
    LasFile las;
    // The neighbours hold no tilde, so an entry can come only from the line under test.
    las.line("VERS.  2.0 : x").line(c.line).line("STRT.M 1 : x");
    const std::string path = write("tilde.las", las);
    // Both versions read the same file, each into a fresh text, because text left over from one
    // call would change the answer of the next.
    std::string text2;
    EXPECT_EQ(checkTildeLines2(path, text2), c.entry2.empty() ? -1 : 1) << c.line;
    EXPECT_EQ(text2, c.entry2) << c.line;
    std::string text3;
    EXPECT_EQ(checkTildeLines3(path, text3), c.entry3.empty() ? -1 : 1) << c.line;
    EXPECT_EQ(text3, c.entry3) << c.line;
  }
}

TEST_F(TildeLineChecks, EntriesOfEveryLineAreAddedToWhatTheTextHeld) {
  LasFile las;
  // Version 2 reports the first, third and fourth of these lines. Version 3 accepts "~version" and
  // reports only the last two, in file order.
  las.section("version").section("Well").line("~").section(" Curve");
  const std::string path = write("tilde.las", las);
  std::string text2 = "earlier\r\n";
  EXPECT_EQ(checkTildeLines2(path, text2), 1);
  EXPECT_EQ(text2, "earlier\r\n" + notUpper("v", "~version") + kMissing + "~\r\n" + notUpper("<space>", "~ Curve"));
  std::string text3 = "earlier\r\n";
  EXPECT_EQ(checkTildeLines3(path, text3), 1);
  EXPECT_EQ(text3, "earlier\r\n" + kMissing + "~\r\n" + kIllegal3 + "~ Curve\r\n");
  // What the text held counts.
  std::string held = "earlier";
  // The sample file adds no entry, yet the answer is 1, because it follows from whether the text
  // is empty at the end and not from what this call added.
  EXPECT_EQ(checkTildeLines3(write("clean.las", test_support::sample()), held), 1);
  EXPECT_EQ(held, "earlier");
}

TEST_F(TildeLineChecks, AMissingFile) {
  std::string text2;
  // The two versions answer a missing file differently: 0 for versions 1.2 and 2.0, but -1 for
  // version 3, the same as for a file without findings. Neither adds an entry, so a caller cannot
  // learn of the missing file from the text.
  EXPECT_EQ(checkTildeLines2(pathOf("missing.las"), text2), 0);
  std::string text3;
  EXPECT_EQ(checkTildeLines3(pathOf("missing.las"), text3), -1);
  EXPECT_EQ(text2 + text3, "");
}

}  // namespace

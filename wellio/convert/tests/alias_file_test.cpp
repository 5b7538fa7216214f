// The alias file and table: directives, name lines and alias lists, the
// errors with their messages, look-ups (the ARRAY fall-back, NUL padding)
// and names entered while a conversion runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testsupport/temp_folder.h"
#include "wellio/convert/alias_lines.h"
#include "wellio/convert/dlcutl.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {
namespace {

class AliasFileTest : public ::testing::Test {
 protected:
  // The alias table outlives a fixture object, so names left by one test would be found by the
  // next; EnteringNamesAndAliases counts on starting with no table.
  void TearDown() override { dlc_ClearAliases(); }

  // Writes the text as an alias file and reads it: the result and message.
  int32_t read_file(const std::string& text, std::string* message = nullptr) {
    const auto path = folder_.write("aliases.txt", testsupport::Bytes(text.begin(), text.end()));
    TextBuffer<200> buffer;
    const int32_t result = dlc_ReadAliasFile(path.string(), buffer.text_arg());
    if (message != nullptr) *message = std::string(buffer.trimmed());
    return result;
  }

  // The alias found, or "-" when none.
  static std::string alias_of(std::string_view kind, std::string_view name) {
    char buffer[8];
    // The filler shows missing padding: "GR" without NULs after it would come back as "GRxxxxxx".
    // An alias read through this helper must be shorter than 8 characters, so that a NUL is there
    // to find.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    if (dlc_LookupAlias(kind, name, FixedText(buffer)) == 0) return "-";
    return std::string(buffer, std::string_view(buffer, 8).find('\0'));
  }

  testsupport::TempFolder folder_;
};

TEST_F(AliasFileTest, ChannelLineMapsNameAndAlias) {
  // Covers a comment line, a blank line and a tab as separator. The entry works from both sides:
  // the alias GR also finds itself.
  EXPECT_EQ(read_file("# channels\n\n%CHANNEL\ngr_edtc\tGR\n"), 0);
  EXPECT_EQ(alias_of("CHANNEL", "GR_EDTC"), "GR");
  EXPECT_EQ(alias_of("CHANNEL", "GR"), "GR");
  EXPECT_EQ(alias_of("TOOL", "GR_EDTC"), "-");
  EXPECT_EQ(alias_of("CHANNEL", "gr_edtc"), "-");  // the table holds upper case
}

TEST_F(AliasFileTest, AliasIsNulPaddedAndCutToTheBuffer) {
  EXPECT_EQ(read_file("%TOOL\nSONIC_TOOL SONIX\n"), 0);
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  ASSERT_EQ(dlc_LookupAlias("TOOL", "SONIC_TOOL", FixedText(buffer)), 1);
  // The explicit length keeps the three NULs in the expected string; a plain literal would end
  // after "SONIX".
  EXPECT_EQ(std::string(buffer, 8), std::string("SONIX\0\0\0", 8));
  // A buffer shorter than the alias still gives result 1 and is filled with no NUL at its end, so
  // callers must go by its length.
  char small[3];
  ASSERT_EQ(dlc_LookupAlias("TOOL", "SONIC_TOOL", FixedText(small)), 1);
  EXPECT_EQ(std::string(small, 3), "SON");
}

TEST_F(AliasFileTest, AliasLengthLimitIsFourButFiveForTools) {
  std::string message;
  // ABCDE has five characters, one over the channel limit; the same line passes below under %TOOL.
  EXPECT_EQ(read_file("%CHANNEL\nLONGNAME ABCDE\n", &message), -21);
  EXPECT_EQ(message, "Invalid alias specification: \"LONGNAME ABCDE\"");
  EXPECT_EQ(read_file("%TOOL\nLONGNAME ABCDE\n"), 0);
  EXPECT_EQ(alias_of("TOOL", "LONGNAME"), "ABCDE");
}

TEST_F(AliasFileTest, AliasListMapsEveryNameAsChannel) {
  // A CODE list enters its names as CHANNEL. The ZONE list is read without an error, yet its name
  // cannot be found afterwards.
  EXPECT_EQ(read_file("%ALIAS CODE GR\nGR_EDTC\nGR_HNGS\n%ALIAS ZONE ZZ\nZ_NAME\n"), 0);
  EXPECT_EQ(alias_of("CHANNEL", "GR_EDTC"), "GR");
  EXPECT_EQ(alias_of("CHANNEL", "GR_HNGS"), "GR");
  EXPECT_EQ(alias_of("ZONE", "Z_NAME"), "-");  // only CHANNEL, PARAMETER and TOOL lists
}

TEST_F(AliasFileTest, ArrayNameIsFoundAsChannel) {
  EXPECT_EQ(read_file("%ARRAY\nWAVE_ARR WV\n"), 0);
  EXPECT_EQ(alias_of("CHANNEL", "WAVE_ARR"), "WV");
  EXPECT_EQ(alias_of("PARAMETER", "WAVE_ARR"), "-");
}

struct AliasErrorCase {
  std::string file;
  std::string message;
};

// The cases are a name line before any directive, %ALIAS without its kind and alias, and a name
// without an alias. The message quotes the line that stopped the reading.
TEST_F(AliasFileTest, WrongLinesGiveMinus21AndTheirMessage) {
  const AliasErrorCase cases[] = {
      {"GR_EDTC GR\n", "Line \"GR_EDTC GR\" not preceded by %<TYPE> declaration."},
      {"%ALIAS\nGR\n", "Could not parse alias file line: \"%ALIAS\""},
      {"%PARAMETER\nBS\n", "Invalid alias specification: \"BS\""},
  };
  for (const AliasErrorCase& c : cases) {
    std::string message;
    EXPECT_EQ(read_file(c.file, &message), -21) << c.file;
    EXPECT_EQ(message, c.message);
  }
}

// TOOLONG passes the four-character limit. The message fills all ten characters of the buffer,
// leaving no room for a terminator.
TEST_F(AliasFileTest, MessageIsCutToTheCallersBuffer) {
  const std::string text = "%CHANNEL\nNAME TOOLONG\n";
  const auto path = folder_.write("aliases.txt", testsupport::Bytes(text.begin(), text.end()));
  char buffer[10];
  EXPECT_EQ(dlc_ReadAliasFile(path.string(), FixedText(buffer)), -21);
  EXPECT_EQ(std::string(buffer, 10), "Invalid al");
}

// Reading stops at the RHOB_X line, so NPHI_X is never entered while GR_EDTC stays. A caller that
// gets -21 therefore still has a partly filled table.
TEST_F(AliasFileTest, EntriesBeforeAnErrorStay) {
  EXPECT_EQ(read_file("%CHANNEL\nGR_EDTC GR\nRHOB_X TOOLONG\nNPHI_X NP\n"), -21);
  EXPECT_EQ(alias_of("CHANNEL", "GR_EDTC"), "GR");
  EXPECT_EQ(alias_of("CHANNEL", "NPHI_X"), "-");
}

TEST_F(AliasFileTest, UnopenableFileIsMinus22WithBlankMessage) {
  // The old text is there to prove that the message is blanked and not merely left alone.
  TextBuffer<40> message("old text");
  EXPECT_EQ(dlc_ReadAliasFile((folder_.path() / "missing.txt").string(), message.text_arg()), -22);
  EXPECT_EQ(message.trimmed(), "");
}

TEST_F(AliasFileTest, LastLineWithoutLineEndAndCrLfLinesAreRead) {
  // A carriage return kept in the alias would make "GR\r", three characters and within the limit
  // of four, so only the look-up can show it.
  EXPECT_EQ(read_file("%CHANNEL\r\nGR_EDTC GR\r\nRHOB_X RHOB"), 0);
  EXPECT_EQ(alias_of("CHANNEL", "GR_EDTC"), "GR");
  EXPECT_EQ(alias_of("CHANNEL", "RHOB_X"), "RHOB");
}

// A line past the design's 130 characters is read whole: its tail is no
// name of its own.
TEST_F(AliasFileTest, LongLineIsReadWhole) {
  // The ten characters of "GR_EDTC GR" and 140 blanks put TAIL at column 151. A reader that split
  // the line at 130 would take "TAIL XX" as a valid entry.
  const std::string padding(140, ' ');
  EXPECT_EQ(read_file("%CHANNEL\nGR_EDTC GR" + padding + "TAIL XX\n"), 0);
  EXPECT_EQ(alias_of("CHANNEL", "GR_EDTC"), "GR");
  EXPECT_EQ(alias_of("CHANNEL", "TAIL"), "-");
}

TEST_F(AliasFileTest, NewFileDeletesTheOldTable) {
  EXPECT_EQ(read_file("%CHANNEL\nGR_EDTC GR\n"), 0);
  EXPECT_EQ(read_file("%CHANNEL\nRHOB_X RHOB\n"), 0);
  EXPECT_EQ(alias_of("CHANNEL", "GR_EDTC"), "-");
}

TEST_F(AliasFileTest, EnteringNamesAndAliases) {
  EXPECT_EQ(alias_of("TOOL", "GR"), "-");  // no table yet
  // The result tells a new name (0) from one already held (1), which is how a duplicate shows. A
  // name entered without an alias is looked up as the text "NULL".
  EXPECT_EQ(dlc_EnterName("1|DUP_TOOL", "GR"), 0);
  EXPECT_EQ(dlc_EnterName("1|DUP_TOOL", "GR"), 1);
  EXPECT_EQ(alias_of("1|DUP_TOOL", "GR"), "NULL");
  dlc_EnterAlias("CHANNEL", "DEPTH", "DEPT");
  EXPECT_EQ(alias_of("CHANNEL", "DEPTH"), "DEPT");
  EXPECT_EQ(alias_of("CHANNEL", "DEPT"), "DEPT");
  // An overlong name must simply be not found.
  EXPECT_EQ(alias_of("CHANNEL", std::string(133, 'D')), "-");
  dlc_ClearAliases();
  EXPECT_EQ(alias_of("CHANNEL", "DEPTH"), "-");
}

// The line reader alone, as the LIS tools use it.
TEST(AliasLinesTest, DirectivesSetKindListAndLimit) {
  // One state goes through all the calls, since kind, list mode and alias limit carry over from a
  // directive to the lines after it.
  AliasReaderState state;
  EXPECT_EQ(read_alias_line(state, "%tool extra words").action, AliasLine::Action::none);
  EXPECT_EQ(state.kind, "TOOL");
  EXPECT_EQ(state.aliasLimit, 5u);
  // The limit falls back from the tools' 5 to 4, and an ARRAY list is kept under CHANNEL.
  read_alias_line(state, "%ALIAS array ar");
  EXPECT_EQ(state.kind, "CHANNEL");
  EXPECT_TRUE(state.aliasList);
  EXPECT_EQ(state.aliasLimit, 4u);
  // Inside a list the alias comes from the directive, so the line's second word is dropped; name
  // and alias are both put in upper case.
  const AliasLine line = read_alias_line(state, "  a_name  ignored");
  EXPECT_EQ(line.action, AliasLine::Action::entry);
  EXPECT_EQ(line.name, "A_NAME");
  EXPECT_EQ(line.alias, "AR");
  EXPECT_EQ(read_alias_line(state, "   ").action, AliasLine::Action::none);
}

}  // namespace
}  // namespace wellio

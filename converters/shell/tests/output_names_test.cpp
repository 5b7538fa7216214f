// Output and log names, names from tapes, the rows' names of disk inputs,
// the status table's texts and the command line's words.

#include "converters/shell/output_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/shell/command_words.h"
#include "converters/shell/converter_status.h"

namespace {

// Checks the rules that turn paths, tape names, status numbers and command words into the names
// and texts the converters use, by comparing exact results for fixed inputs. The tests make none
// of the paths they pass, so the answers have to follow from the text alone. They share no state
// and can run in any order.
TEST(OutputNames, TheExtensionReplacesTheLastDotOfTheFileNameOnly) {
  struct Case {
    const char* path;
    const char* extension;
    const char* named;
  };
  // In "/data/run.1/file" the only dot belongs to the folder, so the extension is appended;
  // "/data/a.b.dlis" loses just its last part, and the bare dot ending "/data/run." is replaced,
  // not doubled.
  for (const Case& c : {Case{"/data/run1", "lis", "/data/run1.lis"}, Case{"/data/run1", "log", "/data/run1.log"},
                        Case{"run.lis", "dlis", "run.dlis"}, Case{"/data/a.b.dlis", "tap", "/data/a.b.tap"},
                        Case{"/data/run.1/file", "lis", "/data/run.1/file.lis"},
                        Case{"/data/run.", "log", "/data/run.log"}}) {
    EXPECT_EQ(converters::WithExtension(c.path, c.extension), c.named) << c.path;
  }
}

TEST(OutputNames, NamesFromTapesAreCutToSafeFileNames) {
  EXPECT_EQ(converters::OutputNameFromTapeName("WLS.001   "), "WLS_001");
  // Blanks inside the name go as well as those around it, while the dot becomes an underscore.
  EXPECT_EQ(converters::OutputNameFromTapeName(" MAIN .002"), "MAIN_002");
  // Both dots and the slash each turn into an underscore, so a name from a tape cannot lead out of
  // the output folder.
  EXPECT_EQ(converters::OutputNameFromTapeName("../x"), "___x");
  EXPECT_EQ(converters::OutputNameFromTapeName("/etc/pw\xe9"), "_etc_pw_");
  // A name of blanks alone comes back empty, which a caller has to expect.
  EXPECT_EQ(converters::OutputNameFromTapeName("    "), "");
}

TEST(OutputNames, TapeDrivesAreTheTapeLayersNames) {
  for (const char* tape : {"\\\\.\\Tape0", "\\\\.\\TAPE1", "/dev/nst0", "sim:/tmp/x.tap"}) {
    EXPECT_TRUE(converters::IsTapeDevice(tape)) << tape;
  }
  // A disk file that happens to be called Tape0 is no drive: the name counts only with its device
  // prefix.
  for (const char* disk : {"/data/Tape0", "run.lis", ""}) EXPECT_FALSE(converters::IsTapeDevice(disk)) << disk;
}

TEST(OutputNames, DiskInputRowsAreNamedAfterTheInputOrTheProposedOutput) {
  struct Case {
    const char* input;
    const char* output;
    bool combined;
    const char* extension;
    converters::RowNames names;
  };
  // A proposed output gives its folder and its name without the extension, so "/o/y.out" with
  // ".lis" becomes "/o/" and "y.lis". "/o/" holds no file name, so the program's name fills in, as
  // it does for a combined output with none proposed.
  const Case cases[] = {
      {"/d/x.dlis", "", false, ".lis", {"/d/", "x.dlis", "/d/", "x.lis"}},
      {"/d/x.dlis", "", false, ".tap", {"/d/", "x.dlis", "/d/", "x.tap"}},
      {"/d/x.dlis", "", true, ".lis", {"/d/", "x.dlis", "/d/", "DLIStoLIS.lis"}},
      {"/d/x.dlis", "/o/y.out", false, ".lis", {"/d/", "x.dlis", "/o/", "y.lis"}},
      {"/d/x.dlis", "/o/", false, ".lis", {"/d/", "x.dlis", "/o/", "DLIStoLIS.lis"}},
      {"/d/x", "", false, ".lis", {"/d/", "x", "/d/", "x.lis"}},
      {"x.dlis", "", false, ".lis", {"", "x.dlis", "", "x.lis"}},
  };
  for (const Case& c : cases) {
    const converters::RowNames names = converters::DiskInputNames(c.input, c.output, c.combined, "DLIStoLIS", c.extension);
    EXPECT_EQ(names.input_folder, c.names.input_folder) << c.input << " " << c.output;
    EXPECT_EQ(names.input_name, c.names.input_name) << c.input << " " << c.output;
    EXPECT_EQ(names.output_folder, c.names.output_folder) << c.input << " " << c.output;
    EXPECT_EQ(names.output_name, c.names.output_name) << c.input << " " << c.output;
  }
}

TEST(ConverterStatus, PositionsAreStatusPlus22AndOutsideTheTableHaveNoText) {
  // Adding 22 puts status -22 at position 0, -15 at 7, 0 at 22 and 16 at 38.
  EXPECT_EQ(converters::ConverterStatusText(converters::StatusPosition(-22)), "Error opening alias file");
  EXPECT_EQ(converters::ConverterStatusText(converters::StatusPosition(-15)), "Problem opening output Storage Unit");
  EXPECT_EQ(converters::ConverterStatusText(converters::StatusPosition(0)), "Converter status OK");
  EXPECT_EQ(converters::ConverterStatusText(converters::StatusPosition(16)), "XNAM mnemonic overflow");
  EXPECT_EQ(converters::ConverterStatusText(converters::kNotDoneRow), "Status is Not Done");
  // These are positions already, not statuses; outside the table the answer is an empty text.
  EXPECT_EQ(converters::ConverterStatusText(-1), "");
  EXPECT_EQ(converters::ConverterStatusText(43), "");
}

TEST(CommandWords, SwitchesStartWithADashOrASlashWithoutAFurtherSlash) {
  std::vector<std::string> seen;
  converters::ParseCommandWords({"/dlis", "/data/run1.dlis", "-T", "/", "run.lis"},
                                [&seen](const std::string& param, bool is_switch, bool is_last) {
                                  // Kind, text and last mark go into one string, so the single
                                  // comparison below also checks the order of the calls.
                                  seen.push_back((is_switch ? "switch " : "word ") + param + (is_last ? " last" : ""));
                                });
  // "/data/run1.dlis" has a second slash and stays a word, whereas "/" alone is a switch with an
  // empty name. The leading sign is gone from what the callback gets.
  EXPECT_EQ(seen, (std::vector<std::string>{"switch dlis", "word /data/run1.dlis", "switch T", "switch ",
                                            "word run.lis last"}));
  // Only the first letter counts, in lower case; an empty switch gives a blank.
  EXPECT_EQ(converters::SwitchLetter("T"), 't');
  EXPECT_EQ(converters::SwitchLetter("dlis"), 'd');
  EXPECT_EQ(converters::SwitchLetter(""), ' ');
  // "--help" and "/?" are the help switch's.
  EXPECT_EQ(converters::SwitchLetter("-help"), 'h');
  EXPECT_EQ(converters::SwitchLetter("?"), 'h');
  // A lone dash, what "--" leaves once its first sign is taken off, has no letter either and gives
  // the blank.
  EXPECT_EQ(converters::SwitchLetter("-"), ' ');
}

}  // namespace

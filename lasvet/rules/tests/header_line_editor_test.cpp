/*
 * Checks how a header line is laid out in columns and how one field of such a line is replaced
 * inside a LAS file on disk. Most tests write the file built by wellFile(), name it in the shared
 * run state, call editHeaderLine and compare the bytes of the file afterwards. The answer is -1
 * when the line was written, 1 when no line to edit was found and 0 when the edit was refused or
 * failed. After an answer of 0 or 1 the file has to be unchanged. The run state must name the file
 * before the edit, and its batch mode decides whether a refusal shows a message box.
 */
#include "lasvet/rules/header_line_editor.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;
using testsupport::las::LineEnd;

// Several lines are here to mislead the search: DEPTH_REF begins with the mnemonic DEPT of ~Curve,
// SHORT and EDGES lie on either side of the length limit, and TILDE holds "~A" in its description.
// Tests depend on the exact text and order of these lines, so a change here alters expected
// columns and answers.
LasFile wellFile(LineEnd ends = LineEnd::crlf) {
  LasFile las(ends);
  las.section("Version")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .section("Well")
      .line("DEPTH_REF.   KB   : Depth reference point")
      .parameter("STRT", "M", "1000.0", "Start")
      .parameter("STOP", "M", "1002.0", "Stop")
      .line("SHORT.M 1 : Short!!")   // 19 characters
      .line("EDGES.M 1 : Twenty!!")  // 20
      .line("TILDE.M 1 : see the ~A section")
      .section("Curve")
      .line("DEPT.M          : Depth")
      .parameter("GR", "GAPI", "", "Gamma ray")
      .section("A")
      .record({"1000.0", "45.2"})
      .record({"1002.0", "47.0"});
  return las;
}

class HeaderLineEditor : public test_support::LasFiles {
 protected:
  // The mnemonic and the section are taken by value because editHeaderLine changes the strings it
  // is given. The copies let the tests pass literals.
  int16_t edit(const std::string& path, std::string mnemonic, const char* field, const char* text,
               std::string section) {
    return editHeaderLine(path, mnemonic, field, text, section);
  }
};

// Columns count from 1. With dot 6, colon 25 and value 15, the mnemonic STOP fills columns 2 to 5
// against the dot, 1670.0 begins in column 15 and the colon stands in column 25.
TEST_F(HeaderLineEditor, LaysTheFieldsOutInColumns) {
  std::vector<std::string> fields = {"STOP", "M", "1670.0", "STOP DEPTH"};
  EXPECT_EQ(layoutHeaderLine(fields, 6, 25, 15), " STOP.M       1670.0    :STOP DEPTH");

  struct Case {
    std::vector<std::string> fields;
    int16_t dot, colon, value;
    const char* line;
  };
  // In the GR case the unit ends in column 8, so the value begins in column 10 instead of 6. Its
  // 12 characters run to column 21, and the colon moves from 10 to 24.
  const Case cases[] = {
      // Columns move right as far as the fields need.
      {{"  VERYLONGMNEM ", "M", "1", "x"}, 6, 25, 15, "VERYLONGMNEM.M 1        :x"},
      {{"GR", "GAPI", "123456789012", "d"}, 4, 10, 6, " GR.GAPI 123456789012  :d"},
      {{"DEPT", "M", "", ""}, 5, 17, 17, "DEPT.M            :"},
      {{"A", "", "", ""}, 0, 0, 0, "A.   :"},
  };
  for (const Case& c : cases) {
    // The layout trims the fields in the vector it is given, so the constant case is copied first.
    std::vector<std::string> laid = c.fields;
    EXPECT_EQ(layoutHeaderLine(laid, c.dot, c.colon, c.value), c.line) << c.fields[0];
  }
  fields = {" GR ", " GAPI", "1 ", "  gamma  "};
  // The returned line is not needed here; the check is on the trimmed fields left in the caller's
  // vector.
  layoutHeaderLine(fields, 6, 25, 15);
  EXPECT_EQ(fields, (std::vector<std::string>{"GR", "GAPI", "1", "gamma"}));

  // What runs past column 254 is lost.
  fields = {"GR", "", "1", std::string(300, 'd')};
  const std::string line = layoutHeaderLine(fields, 6, 25, 15);
  EXPECT_EQ(line.size(), 254u);
  // The colon stands in column 25, so 254 - 25 = 229 of the 300 description characters remain.
  EXPECT_EQ(line.substr(25), std::string(229, 'd'));
}

// The file has CR line ends, which a rewrite would turn into CR LF. That they are still there
// shows that just the bytes of the one line were replaced.
TEST_F(HeaderLineEditor, AnEditOfEqualLengthIsWrittenInPlace) {
  const LasFile las = wellFile(LineEnd::cr);
  const std::string path = write("well.las", las);
  runState().lasFile = path;
  std::string before = read(path);

  // Named strings are passed directly here, without edit(), because the test also checks that both
  // come back in upper case.
  std::string mnemonic = "stop";
  std::string section = "w";
  EXPECT_EQ(editHeaderLine(path, mnemonic, "V", "1001.5", section), -1);
  EXPECT_EQ(mnemonic, "STOP");
  EXPECT_EQ(section, "W");

  const std::string oldLine = "STOP.M              1002.0              : Stop";
  // The description loses its leading blank, which makes the line one character shorter. A blank
  // at the end brings it back to the old 46 characters, so nothing after it moves.
  const std::string newLine = "STOP.M              1001.5              :Stop ";
  ASSERT_NE(before.find(oldLine), std::string::npos);
  before.replace(before.find(oldLine), oldLine.size(), newLine);
  EXPECT_EQ(read(path), before);
}

TEST_F(HeaderLineEditor, ALongerLineRewritesTheFileWithCrLfAndTheLineFound) {
  for (LineEnd ends : {LineEnd::crlf, LineEnd::cr}) {
    runState() = RunState();
    LasFile las = wellFile(ends);
    // The expected text ends in CR LF, so the rewrite also has to supply the line end that is
    // absent here.
    las.without_final_line_end();
    const std::string path = write("well.las", las);
    runState().lasFile = path;
    // The permissions are set to a known value because the rewritten file has to keep them.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The section index is built before the edit, so that positions kept from the old file would
    // show up in the lookup at the end.
    ASSERT_EQ(findLogSections(path), -1);

    // ~Well holds DEPTH_REF above the ~Curve line DEPT: the line found is
    // the one replaced.
    EXPECT_EQ(edit(path, "DEPT", "D", "Measured depth along the hole", "Curve"), -1);

    LasFile expected = wellFile();
    std::vector<std::string> lines = expected.lines();
    std::string text;
    for (const std::string& line : lines) {
      // The old colon stands in column 17 and no value comes before it. Laying the line out again
      // moves the colon to column 19, hence the 12 blanks after the unit.
      text += line == "DEPT.M          : Depth"
                  ? "DEPT.M" + std::string(12, ' ') + ":Measured depth along the hole"
                  : line;
      text += "\r\n";
    }
    EXPECT_EQ(read(path), text);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // The index was built again: the data section moved.
    std::string found;
    // find() counts from 0 and the section index from 1. The title and its line end take 4 bytes,
    // so the data begins at the found position plus 5.
    const int64_t dataStart = static_cast<int64_t>(text.find("~A\r\n")) + 5;
    EXPECT_EQ(lookupSection(path, "A", found), dataStart);
  }
}

TEST_F(HeaderLineEditor, WhatIsNotEdited) {
  const LasFile las = wellFile();
  const std::string path = write("well.las", las);
  runState().lasFile = path;
  // Batch mode keeps the refusal of the SHORT line from showing a message box.
  runState().batchMode = true;
  const std::string before = read(path);
  struct Case {
    const char* mnemonic;
    const char* section;
    int16_t answer;
  };
  const Case cases[] = {
      {"STRT", "A", 1},     // the data section
      {"  ", "W", 1},       // no mnemonic
      {"STRT", "Tops", 1},  // no such section
      {"GR", "W", 1},       // not before the section's end
      {"TILDE", "W", 1},    // a line holding "~" ends the search
      {"1002.0", "", 1},    // not a parameter line
      {"SHORT", "W", 0},    // 19 characters or fewer
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit(path, c.mnemonic, "V", "9", c.section), c.answer)
        << c.mnemonic << " in " << c.section;
  }
  // A file that cannot be opened answers 0, unlike a line that is not found, which answers 1.
  EXPECT_EQ(edit(pathOf("missing.las"), "STRT", "V", "9", "W"), 0);
  EXPECT_EQ(read(path), before);

  // The last line of a file is never edited.
  LasFile last;
  last.section("Well").parameter("STRT", "M", "1000.0", "Start");
  const std::string lastPath = write("last.las", last);
  // A new run state keeps the batch mode and other state of the previous file out of this edit.
  runState() = RunState();
  runState().lasFile = lastPath;
  EXPECT_EQ(edit(lastPath, "STRT", "V", "9", "Well"), 1);
  // A section whose title is the file's last line has no line to edit.
  LasFile titleLast;
  titleLast.section("Version").parameter("VERS", "", "2.0", "x").section("Well");
  const std::string titleLastPath = write("title-last.las", titleLast);
  runState() = RunState();
  runState().lasFile = titleLastPath;
  EXPECT_EQ(edit(titleLastPath, "STRT", "V", "9", "Well"), 0);
}

// The refusal answers 0 in both modes; just the box depends on batch mode. That is why the box
// count stays at 1 through the later edits.
TEST_F(HeaderLineEditor, ALineTooShortIsRefusedWithABoxOutsideBatchMode) {
  const std::string path = write("well.las", wellFile());
  runState().lasFile = path;
  test_support::RecordingHost host;
  test_support::ScopedHost scoped(host);
  EXPECT_EQ(edit(path, "SHORT", "V", "2", "W"), 0);
  ASSERT_EQ(host.boxes.size(), 1u);
  const MessageBoxRequest& box = host.boxes[0];
  EXPECT_EQ(box.title, "Header Line Too Short to edit");
  EXPECT_EQ(box.text,
            "This header line SHORT.M 1 : Short!!\r\n\r\nSHORT.M 1 : Short!!\r\n\r\n"
            "is too short for reliable editing. Increase the Format positions for the Dot, Value "
            "and Colon on the properties tab (try 6, 15 and 50) and try again. ");
  EXPECT_EQ(box.icon, BoxIcon::critical);
  EXPECT_EQ(box.buttons, BoxButtons::ok);

  runState().batchMode = true;
  EXPECT_EQ(edit(path, "SHORT", "V", "2", "W"), 0);
  EXPECT_EQ(host.boxes.size(), 1u);

  // 20 characters are enough.
  runState().batchMode = false;
  const std::string before = read(path);
  EXPECT_EQ(edit(path, "EDGES", "V", "2", "W"), -1);
  EXPECT_EQ(host.boxes.size(), 1u);
  // "EDGES.M 2 :Twenty!!" has 19 characters and is filled up with one blank to the old 20, so the
  // rest of the file keeps its place.
  EXPECT_EQ(read(path), before.substr(0, before.find("EDGES")) + "EDGES.M 2 :Twenty!! " +
                            before.substr(before.find("EDGES") + 20));
}

// An empty section name starts the search at the top of the file. GR is not found because the
// TILDE line in ~Well, which comes before ~Curve, already holds "~A".
TEST_F(HeaderLineEditor, WithoutSectionTheSearchRunsFromTheTopToTheData) {
  const std::string path = write("well.las", wellFile());
  runState().lasFile = path;
  // Another letter replaces no field: the line is only laid out again.
  EXPECT_EQ(edit(path, "STRT", "X", "ignored", ""), -1);
  EXPECT_NE(read(path).find("\r\nSTRT.M" + std::string(14, ' ') + "1000.0" + std::string(14, ' ') +
                            ":Start \r\n"),
            std::string::npos);
  // The line holding "~A" ends the search.
  EXPECT_EQ(edit(path, "GR", "V", "1", ""), 1);
}

// layoutHeaderLine cuts a long line at column 254, but an edit must not lose text and is refused
// instead. The colon of STRT stands in column 41, so a description of 213 characters fills columns
// 42 to 254, and one of 240 would end in column 281.
TEST_F(HeaderLineEditor, AFieldRunningPastColumn254IsRefused) {
  const std::string path = write("well.las", wellFile());
  runState().lasFile = path;
  const std::string before = read(path);
  EXPECT_EQ(edit(path, "STRT", "D", std::string(240, 'x').c_str(), "Well"), 0);
  EXPECT_EQ(read(path), before);
  // 213 characters end at column 254 and fit.
  EXPECT_EQ(edit(path, "STRT", "D", std::string(213, 'x').c_str(), "Well"), -1);
  EXPECT_NE(read(path).find(":" + std::string(213, 'x') + "\r\n"), std::string::npos);
}

TEST_F(HeaderLineEditor, AFailedRewriteLeavesTheFileAsItWas) {
  const std::string path = write("well.las", wellFile());
  runState().lasFile = path;
  const std::string before = read(path);
  // Files may not grow past 100 bytes: writing the new file fails half-way
  // (for root too), and a write past the limit fails instead of ending the
  // process.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without special rights.
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process. While it is ignored, the write returns an error that the
  // editor can handle.
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int16_t answer = edit(path, "STRT", "D", "A much longer description of the start", "Well");
  // The old limit comes back before the checks, so that it cannot disturb the output of the test
  // run.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(read(path), before);
  // One entry in the folder means that the failed rewrite left no second file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace

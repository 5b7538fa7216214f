// The unwrap of wrapped data records, and the conversion to version 3.0
// that starts with it: which file it converts, and what it refuses.

#include "lasvet/frontend/version3_conversion.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;
using test_support::withReplaced;

// A file with WRAP YES, `channels` curves and three records of the index
// alone on its line and then the values, `perLine` on each line; a comment
// and a blank line before the third.
LasFile wrappedFile(size_t channels, const std::vector<size_t>& perLine, const std::string& dataTitle = "A") {
  LasFile las;
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "YES", "Multiple lines per depth step")
      .section("WELL INFORMATION");
  test_support::addWellLines(las);
  las.section("CURVE INFORMATION").parameter("DEPT", "M", "", "DEPTH");
  // The curves are DEPT and C1 up to C(channels - 1). The counts in perLine should add up to
  // channels, as in {1, 2} for 3 or {1, 3, 3, 3, 3} for 13.
  for (size_t c = 1; c < channels; ++c) las.parameter("C" + std::to_string(c), "", "", "CHANNEL");
  las.section(dataTitle + "  DEPTH");
  for (int record = 0; record < 3; ++record) {
    // After the records the wrap scan reads, a comment and a blank line,
    // which the unwrap leaves out.
    if (record == 2) las.comment("a comment in the data").line("");
    std::vector<std::string> values = {test_support::kDepths[record]};
    // A value names its own place, record before the point and channel after it: 1.2 is channel 2
    // of the second record. A value that is lost, doubled or moved to another record shows up in a
    // comparison.
    for (size_t c = 1; c < channels; ++c) values.push_back(std::to_string(record) + "." + std::to_string(c));
    las.record(values, perLine);
  }
  return las;
}

// The record as one unwrapped line: the index padded to 13 characters, then
// each further line after a blank.
std::string unwrappedRecord(int record, const std::vector<size_t>& perLine) {
  std::string line = test_support::kDepths[record];
  // For record 0 and {1, 2} this gives 1000.0 with seven blanks, and the loop adds " 0.1 0.2". An
  // index longer than 13 characters would be cut here, so the helper suits short depths like those
  // of kDepths.
  line.resize(13, ' ');
  size_t channel = 1;
  // Starts at the second line because the first holds the index alone, which is already in place.
  // The channel count runs on across lines, matching the numbering of wrappedFile.
  for (size_t l = 1; l < perLine.size(); ++l) {
    line += " ";
    for (size_t v = 0; v < perLine[l]; ++v, ++channel)
      line += (v == 0 ? "" : " ") + std::to_string(record) + "." + std::to_string(channel);
  }
  return line;
}

// Fixture for the unwrap tests and, by derivation, for the conversion tests. The using-declaration
// keeps the base overloads of prepared reachable, which the LasFile overload would otherwise hide;
// the conversion tests call both kinds.
class Unwrap : public test_support::FrontendRuns {
 protected:
  using FrontendRuns::prepared;
  std::string prepared(const LasFile& las) { return FrontendRuns::prepared("well.las", las); }
};

// The cases cover a record of two lines, one of five, and a data title spelled ASCII instead of A.
TEST_F(Unwrap, EachRecordBecomesOneLineAndWrapBecomesNo) {
  struct Case {
    size_t channels;
    std::vector<size_t> perLine;
    std::string dataTitle;
  };
  const Case cases[] = {
      {3, {1, 2}, "A"},
      {13, {1, 3, 3, 3, 3}, "A"},
      {3, {1, 2}, "ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perLine.size());
    const LasFile las = wrappedFile(c.channels, c.perLine, c.dataTitle);
    const std::string path = prepared(las);
    // Pointer changes made before the unwrap, by the preparation or the case before, would spoil
    // the check that the hourglass comes first.
    host_.pointers.clear();
    EXPECT_EQ(unwrapLasFile(path, pathOf("unwrapped.las")), kUnwrapDone);
    const std::vector<std::string> out = linesOf(pathOf("unwrapped.las"));
    const std::vector<std::string>& in = las.lines();
    const size_t title = static_cast<size_t>(std::find_if(in.begin(), in.end(), [](const std::string& l) {
                                                return l.starts_with("~A");
                                              }) - in.begin());
    // The header up to and including the data title, then exactly three records. The comment and
    // the blank line that wrappedFile puts before the third record would make it two more. The
    // check is fatal because the lines below index into the output.
    ASSERT_EQ(out.size(), title + 1 + 3);
    for (size_t i = 0; i <= title; ++i) {
      if (in[i].starts_with("WRAP.")) {
        EXPECT_EQ(lineValue(out[i]), "NO");
      } else {
        EXPECT_EQ(out[i], in[i]);
      }
    }
    for (int record = 0; record < 3; ++record)
      EXPECT_EQ(out[title + 1 + static_cast<size_t>(record)], unwrappedRecord(record, c.perLine));
    // With a target of its own the unwrap leaves the source alone, WRAP YES included.
    EXPECT_EQ(read(path), las.text());
    EXPECT_EQ(host_.pointers.front(), kHourglassPointer);
    EXPECT_EQ(host_.pointers.back(), kDefaultPointer);
  }
}

// kUnwrapDone does not promise an output file: for data without a regular wrap the unwrap reports
// it too but creates nothing. A caller has to look whether the target exists, and must not rely on
// the answer alone.
TEST_F(Unwrap, DataThatAreNotRegularlyWrappedAreNotWritten) {
  LasFile oneLine = test_support::certifiable();
  // Irregular in two ways: the added record has two values for three curves, and the first record
  // gets a stray 9.9 on its index line below.
  LasFile irregular = wrappedFile(3, {1, 2});
  irregular.record({"1001.5", "7.1"}, {1, 1});
  const std::string texts[] = {withReplaced(oneLine.text(), "NO                  : One", "YES                 : One"),
                               withReplaced(irregular.text(), "1000.0\r\n", "1000.0 9.9\r\n")};
  for (const std::string& text : texts) {
    const std::string path = write("well.las", text);
    prepare(path);
    EXPECT_EQ(unwrapLasFile(path, pathOf("unwrapped.las")), kUnwrapDone);
    EXPECT_FALSE(exists(pathOf("unwrapped.las")));
    EXPECT_EQ(read(path), text);
  }
}

// A value of 400 characters must come through uncut, so no fixed line length may limit a record.
// The eight blanks after 1001.5 are seven that pad the index to 13 characters and one that
// separates the next line's values.
TEST_F(Unwrap, ALongRecordIsKeptWhole) {
  LasFile las = wrappedFile(3, {1, 2});
  const std::string longValue(400, '7');
  las.record({"1001.5", longValue, "0.5"}, {1, 2});
  const std::string path = prepared(las);
  ASSERT_EQ(unwrapLasFile(path, pathOf("unwrapped.las")), kUnwrapDone);
  EXPECT_EQ(linesOf(pathOf("unwrapped.las")).back(), "1001.5        " + longValue + " 0.5");
}

// Source and target are the same path here, so the result is built in a work file first. That work
// file must be gone afterwards.
TEST_F(Unwrap, InPlaceTheFileItselfIsReplaced) {
  const LasFile las = wrappedFile(3, {1, 2});
  const std::string path = prepared(las);
  EXPECT_EQ(unwrapLasFile(path, path), kUnwrapDone);
  const std::vector<std::string> out = linesOf(path);
  EXPECT_EQ(out.back(), unwrappedRecord(2, {1, 2}));
  EXPECT_FALSE(exists(workFilePath("~~wrapno~~.las")));
  // The run state's index describes the file as it is now.
  EXPECT_EQ(lineValue(out[2]), "NO");
  const std::string text = read(path);
  std::string found;
  // The expected position counts from 1. The search gives the zero-based offset of the CR that
  // ends the ~A title line; 2 more reach the line below it and 1 more turns the offset into a
  // position. A stale index would miss it, because the header's WRAP value has changed.
  EXPECT_EQ(lookupSection(path, "A", found), static_cast<int64_t>(text.find("\r\n", text.find("~A")) + 3));
}

TEST_F(Unwrap, ACancelOrAFailureWritesNothing) {
  const LasFile las = wrappedFile(3, {1, 2});
  const std::string path = prepared(las);
  // The yields of a whole unwrap: the wrap scan's, then one per record.
  ASSERT_EQ(unwrapLasFile(path, pathOf("counted.las")), kUnwrapDone);
  // Measured on a complete run instead of written as a number, so the cases don't depend on how
  // often the wrap scan yields. With three records the last three turns are theirs, which makes
  // allTurns - 2 the first record's turn.
  const int allTurns = host_.yields;
  struct Case {
    const char* what;
    bool batch;
    int escAtTurn;  // 0: never
    std::string target;
    int16_t answer;
    std::string errorText;
  };
  const Case cases[] = {
      {"ESC at the first record", false, allTurns - 2, pathOf("unwrapped.las"), kUnwrapCancelled, ""},
      {"ESC in batch mode", true, allTurns - 2, pathOf("unwrapped.las"), kUnwrapCancelled, ""},
      {"a target that cannot be made", false, 0, pathOf("missing/unwrapped.las"), kUnwrapFailed,
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState& state = runState();
    state.batchMode = c.batch;
    // An ESC from the case before would still be set and would cancel this run as well.
    state.escPressed = false;
    host_.yields = 0;
    host_.boxes.clear();
    host_.onYield = [this, &c] {
      if (host_.yields == c.escAtTurn) runState().escPressed = true;
    };
    EXPECT_EQ(unwrapLasFile(path, c.target), c.answer);
    EXPECT_FALSE(exists(c.target));
    // In batch mode the cancel shows in the answer alone, without a message box.
    if (c.batch) {
      EXPECT_TRUE(host_.boxes.empty());
      continue;
    }
    // A cancel and a real failure bring up the same box. They differ in the system message, which
    // is empty after ESC and names the missing folder for the target that can't be made.
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text,
              "An unknown error has occured while converting the file. The file conversion is likely incomplete. "
              "The system error message was: \r\n\r\n" + c.errorText + "\r\n");
    EXPECT_EQ(host_.boxes[0].title, "Un-expected Error");
    EXPECT_EQ(host_.boxes[0].icon, BoxIcon::critical);
  }
  EXPECT_EQ(read(path), las.text());
  EXPECT_EQ(unwrapLasFile(pathOf("missing.las"), pathOf("unwrapped.las")), kUnwrapFailed);
}

class Conversion : public Unwrap {
 protected:
  // The lines of the target's data section.
  std::vector<std::string> dataLines(const std::string& target) {
    // Matches the plain title ~ASCII in full. A target written with the log titles, or one without
    // data, gives an empty list instead of an error.
    const std::vector<std::string> lines = linesOf(target);
    const auto title = std::find(lines.begin(), lines.end(), "~ASCII");
    return title == lines.end() ? std::vector<std::string>()
                                : std::vector<std::string>(title + 1, lines.end());
  }
  std::string failureRecord(const std::string& target, const std::string& reason) {
    return "Error: Version 3.0 file, " + target + ", was not written: " + reason;
  }
};

// convertToVersion3 takes just the target; the source is the run state's LAS file. The unwrapped
// copy stays behind as a work file after the conversion, which lets the test look at its last
// record. A successful conversion leaves the command log empty.
TEST_F(Conversion, AWrappedFileConvertsFromItsUnwrappedCopy) {
  const LasFile wrapped = wrappedFile(3, {1, 2});
  const std::string path = prepared(wrapped);
  EXPECT_EQ(
      convertToVersion3(pathOf("well_ver3.las"), {DataDelimiter::comma, SectionTitles::plain}), 0);
  EXPECT_EQ(dataLines(pathOf("well_ver3.las")),
            (std::vector<std::string>{"1000.0,0.1,0.2", "1000.5,1.1,1.2", "1001.0,2.1,2.2"}));
  EXPECT_EQ(linesOf(workFilePath("un_wrapped_temp~.las")).back(), unwrappedRecord(2, {1, 2}));
  EXPECT_EQ(read(path), wrapped.text());
  EXPECT_EQ(commandLog(), "");
}

TEST_F(Conversion, DataNotRegularlyWrappedConvertFromTheLasFile) {
  // WRAP YES over records on one line each, and over records wrapped each
  // its own way: the unwrap writes no copy, and each record takes a value
  // per curve from as many lines as it needs.
  const std::string oneLine = withReplaced(
      test_support::certifiable().text(), "NO                  : One", "YES                 : One");
  LasFile irregular = wrappedFile(3, {1, 2});
  // The first record now has one value beside its index and one on the next line, while the others
  // keep the index alone. That breaks the regular pattern without losing a value.
  const std::string irregularText =
      withReplaced(irregular.text(), "1000.0\r\n0.1 0.2", "1000.0 0.1\r\n0.2");
  // Read straight from the source, the comment and the blank line among the data are carried over,
  // unlike in a target made from an unwrapped copy.
  const std::vector<std::string> expected[] = {
      {"1000.0 45.25 0.20", "1000.5 46.25 0.21", "1001.0 47.25 0.22", "1001.5 48.25 0.23",
       "1002.0 49.25 0.24"},
      {"1000.0 0.1 0.2", "1000.5 1.1 1.2", "#a comment in the data", "", "1001.0 2.1 2.2"},
  };
  const std::string texts[] = {oneLine, irregularText};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Makes sure the text really says WRAP YES. With NO the file would be converted without an
    // unwrap, and the test would pass without trying what it is for.
    ASSERT_NE(texts[i].find("YES"), std::string::npos);
    const std::string path = prepared("well.las", texts[i]);
    EXPECT_EQ(convertToVersion3(pathOf("well_ver3.las")), 0);
    EXPECT_FALSE(exists(workFilePath("un_wrapped_temp~.las")));
    EXPECT_EQ(dataLines(pathOf("well_ver3.las")), expected[i]);
    EXPECT_EQ(read(path), texts[i]);
  }
}

TEST_F(Conversion, ACancelledUnwrapWritesNoTarget) {
  const LasFile wrapped = wrappedFile(3, {1, 2});
  const std::string path = prepared(wrapped);
  // A plain unwrap measures the turns, and the conversion is then stopped at the same count. This
  // works because the unwrap comes first in the conversion, so its yields start from the zero set
  // below.
  ASSERT_EQ(unwrapLasFile(path, pathOf("counted.las")), kUnwrapDone);
  const int allTurns = host_.yields;
  host_.yields = 0;
  host_.onYield = [this, allTurns] {
    if (host_.yields == allTurns - 2) runState().escPressed = true;
  };
  // The target exists beforehand, so the test sees that a cancel keeps an older file and doesn't
  // empty or delete it.
  std::ofstream(pathOf("well_ver3.las")) << "an earlier target";
  EXPECT_EQ(convertToVersion3(pathOf("well_ver3.las")), 1);
  EXPECT_EQ(read(pathOf("well_ver3.las")), "an earlier target");
  EXPECT_EQ(records(),
            std::vector<std::string>{failureRecord(
                pathOf("well_ver3.las"), "the unwrap of the wrapped data was cancelled")});
  EXPECT_EQ(read(path), wrapped.text());
}

// Three kinds of refusal: a source whose version isn't 1.2 or 2.0, where a missing file counts
// too; a target that is the source; and a target that can't be created. The hard link has a
// different path but is the same file, so comparing names would not be enough to protect the
// source.
TEST_F(Conversion, WhatIsNotConvertedIsRecorded) {
  const std::string las = prepared("well.las", test_support::certifiable());
  write("version3.las", test_support::certifiable3());
  write("version21.las", withReplaced(test_support::certifiable().text(), "2.0   ", "2.1   "));
  ::link(las.c_str(), pathOf("hard-link.las").c_str());
  struct Case {
    std::string lasFile;
    std::string target;
    std::string reason;
  };
  const Case cases[] = {
      {pathOf("version3.las"), pathOf("out.las"), "the LAS file is not of version 1.2 or 2.0"},
      {pathOf("version21.las"), pathOf("out.las"), "the LAS file is not of version 1.2 or 2.0"},
      {pathOf("missing.las"), pathOf("out.las"), "the LAS file is not of version 1.2 or 2.0"},
      {las, las, "it is the LAS file itself"},
      {las, pathOf("hard-link.las"), "it is the LAS file itself"},
      {las, pathOf("missing/out.las"), "No such file or directory"},
  };
  const std::string original = read(las);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lasFile + " " + c.target);
    // Clears what the earlier cases recorded, since the check below expects exactly one record.
    std::filesystem::remove_all(pathOf("state"));
    runState().lasFile = c.lasFile;
    EXPECT_EQ(convertToVersion3(c.target), 1);
    EXPECT_EQ(records(), std::vector<std::string>{failureRecord(c.target, c.reason)});
    EXPECT_FALSE(exists(pathOf("out.las")));
    EXPECT_EQ(read(las), original);
  }
}

}  // namespace

// The unwrap of wrapped data records, and the conversion towards version
// 3.0 that starts with it.

#include "lasvet/frontend/version3_conversion.h"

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
  for (size_t c = 1; c < channels; ++c) las.parameter("C" + std::to_string(c), "", "", "CHANNEL");
  las.section(dataTitle + "  DEPTH");
  for (int record = 0; record < 3; ++record) {
    // After the records the wrap scan reads, a comment and a blank line,
    // which the unwrap leaves out.
    if (record == 2) las.comment("a comment in the data").line("");
    std::vector<std::string> values = {test_support::kDepths[record]};
    for (size_t c = 1; c < channels; ++c) values.push_back(std::to_string(record) + "." + std::to_string(c));
    las.record(values, perLine);
  }
  return las;
}

// The record as one unwrapped line: the index padded to 13 characters, then
// each further line after a blank.
std::string unwrappedRecord(int record, const std::vector<size_t>& perLine) {
  std::string line = test_support::kDepths[record];
  line.resize(13, ' ');
  size_t channel = 1;
  for (size_t l = 1; l < perLine.size(); ++l) {
    line += " ";
    for (size_t v = 0; v < perLine[l]; ++v, ++channel)
      line += (v == 0 ? "" : " ") + std::to_string(record) + "." + std::to_string(channel);
  }
  return line;
}

class Unwrap : public test_support::FrontendRuns {
 protected:
  std::string prepared(const LasFile& las) { return FrontendRuns::prepared("well.las", las); }
};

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
    host_.pointers.clear();
    EXPECT_EQ(unwrapLasFile(path, pathOf("unwrapped.las")), kUnwrapDone);
    const std::vector<std::string> out = linesOf(pathOf("unwrapped.las"));
    const std::vector<std::string>& in = las.lines();
    const size_t title = static_cast<size_t>(std::find_if(in.begin(), in.end(), [](const std::string& l) {
                                                return l.starts_with("~A");
                                              }) - in.begin());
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
    EXPECT_EQ(read(path), las.text());
    EXPECT_EQ(host_.pointers.front(), kHourglassPointer);
    EXPECT_EQ(host_.pointers.back(), kDefaultPointer);
  }
}

TEST_F(Unwrap, DataThatAreNotRegularlyWrappedAreNotWritten) {
  LasFile oneLine = test_support::certifiable();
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

TEST_F(Unwrap, ALongRecordIsKeptWhole) {
  LasFile las = wrappedFile(3, {1, 2});
  const std::string longValue(400, '7');
  las.record({"1001.5", longValue, "0.5"}, {1, 2});
  const std::string path = prepared(las);
  ASSERT_EQ(unwrapLasFile(path, pathOf("unwrapped.las")), kUnwrapDone);
  EXPECT_EQ(linesOf(pathOf("unwrapped.las")).back(), "1001.5        " + longValue + " 0.5");
}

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
  EXPECT_EQ(lookupSection(path, "A", found), static_cast<int64_t>(text.find("\r\n", text.find("~A")) + 3));
}

TEST_F(Unwrap, ACancelOrAFailureWritesNothing) {
  const LasFile las = wrappedFile(3, {1, 2});
  const std::string path = prepared(las);
  // The yields of a whole unwrap: the wrap scan's, then one per record.
  ASSERT_EQ(unwrapLasFile(path, pathOf("counted.las")), kUnwrapDone);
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
    state.escPressed = false;
    host_.yields = 0;
    host_.boxes.clear();
    host_.onYield = [this, &c] {
      if (host_.yields == c.escAtTurn) runState().escPressed = true;
    };
    EXPECT_EQ(unwrapLasFile(path, c.target), c.answer);
    EXPECT_FALSE(exists(c.target));
    if (c.batch) {
      EXPECT_TRUE(host_.boxes.empty());
      continue;
    }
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

TEST_F(Unwrap, TheConversionUnwrapsIntoTheWorkFolderAndCreatesNoTarget) {
  std::ofstream(pathOf("well_ver3.las")) << "an earlier target";
  const LasFile wrapped = wrappedFile(3, {1, 2});
  const std::string path = prepared(wrapped);
  EXPECT_EQ(convertToVersion3(pathOf("well_ver3.las")), 1);
  EXPECT_EQ(read(pathOf("well_ver3.las")), "an earlier target");
  EXPECT_EQ(linesOf(workFilePath("un_wrapped_temp~.las")).back(), unwrappedRecord(2, {1, 2}));

  // Without WRAP YES nothing is unwrapped.
  std::filesystem::remove(workFilePath("un_wrapped_temp~.las"));
  for (const std::string& text : {test_support::certifiable().text(),
                                  withReplaced(wrapped.text(), "WRAP.", "WRAPPED.")}) {
    const std::string other = write("other.las", text);
    prepare(other);
    EXPECT_EQ(convertToVersion3(pathOf("other_ver3.las")), 1);
    EXPECT_FALSE(exists(pathOf("other_ver3.las")));
    EXPECT_FALSE(exists(workFilePath("un_wrapped_temp~.las")));
  }
}

}  // namespace

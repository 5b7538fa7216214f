/*
 * Exercises the check that weighs an input file's size against the free bytes where the output
 * will go. A scripted free-space answer stands in for the real disk except in the last test, so a
 * case can sit one byte either side of the limit. With a null message-box pointer the outcome goes
 * to the console stream; with boxes supplied, the user decides and the console stays empty. A
 * result of 1 means go on and 0 means stop, while the console runs also give -2 for an unopenable
 * input and -1 for unknown free space.
 */
#include "converters/shell/disk_space.h"

#include <errno.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "platform/ui/message_boxes.h"

namespace {

using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;
using platform::ui::ScriptedMessageBoxes;

// Answers a fixed number of free bytes, or fails with an error number,
// and notes the path it was asked for.
struct FixedFreeSpace {
  uint64_t bytes = 0;
  int error = 0;
  std::string asked;

  converters::FreeSpaceQuery query() {
    // The lambda holds a pointer to this object, so later changes to bytes or error affect queries
    // already handed out, and the object must outlive them.
    return [this](const std::string& path, uint64_t& free_bytes) {
      // Noted before the error test, so the path can be checked even when the query fails.
      asked = path;
      if (error != 0) return platform::FileStatus::from_errno(error);
      free_bytes = bytes;
      return platform::FileStatus::success();
    };
  }
};

class DiskSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.create("disk-space").ok()); }

  // An input of `size` bytes (sparse, so large ones cost nothing).
  std::string input(int64_t size) {
    // Each call reuses the same name, so a test has one input at a time.
    const std::string path = folder_.path() + "/in.dlis";
    platform::File file;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(file.open(path, platform::OpenMode::write).ok());
    EXPECT_TRUE(file.truncate(size).ok());
    return path;
  }
  // The out folder is never created, so the check has to cope with an output whose folder does not
  // exist yet.
  std::string output() const { return folder_.path() + "/out/run.lis"; }

  platform::PrivateTempDir folder_;
  FixedFreeSpace space_;
  std::ostringstream console_;
};

TEST_F(DiskSpaceTest, BatchRunsGoOnOnlyWithMoreFreeBytesThanTheInputHolds) {
  const std::string in = input(5000);
  // One byte more than the input is the smallest amount that passes; the equal case below is
  // refused.
  space_.bytes = 5001;
  EXPECT_EQ(converters::CheckOutputDiskSpace(in, output(), console_, nullptr, space_.query()), 1);
  EXPECT_EQ(console_.str(), "Have enough disk space to write output file.\n");
  // The query receives the folder part with its trailing slash, not the output file's name.
  EXPECT_EQ(space_.asked, folder_.path() + "/out/");

  // The stream accumulates text, so without this the next comparison would also see the first
  // message.
  console_.str("");
  space_.bytes = 5000;
  EXPECT_EQ(converters::CheckOutputDiskSpace(in, output(), console_, nullptr, space_.query()), 0);
  EXPECT_EQ(console_.str(),
            "Input file size: 5000, Free Disk Space: 5000 .\nNot enough disk space to write output file!\n");
}

TEST_F(DiskSpaceTest, SizesBeyondThirtyTwoBitsAreComparedAndPrintedWhole) {
  const int64_t five_gib = int64_t{5} << 30;
  const std::string in = input(five_gib);
  space_.bytes = (uint64_t{1} << 32) + 10;  // a 32-bit count would read 10
  EXPECT_EQ(converters::CheckOutputDiskSpace(in, output(), console_, nullptr, space_.query()), 0);
  // The return value alone proves little here: cut to 32 bits, the sizes would be 1073741824 and
  // 10, which is also a refusal. The printed numbers show that both stayed whole.
  EXPECT_EQ(console_.str(), "Input file size: 5368709120, Free Disk Space: 4294967306 .\n"
                            "Not enough disk space to write output file!\n");
}

TEST_F(DiskSpaceTest, BatchRunsReportAnInputOrAFreeSpaceTheyCannotLearn) {
  EXPECT_EQ(converters::CheckOutputDiskSpace(folder_.path() + "/none.dlis", output(), console_, nullptr,
                                             space_.query()),
            -2);
  EXPECT_EQ(console_.str(), "Could not open input file " + folder_.path() + "/none.dlis\n");
  // The input is examined first, so a missing one ends the check before free space is queried.
  EXPECT_TRUE(space_.asked.empty());

  console_.str("");
  space_.error = EIO;
  EXPECT_EQ(converters::CheckOutputDiskSpace(input(10), "run.lis", console_, nullptr, space_.query()), -1);
  // An output name without a folder part is looked up in the current directory.
  EXPECT_EQ(space_.asked, ".");
  EXPECT_EQ(console_.str(), platform::error_text(EIO) + "\nCould not get the free disk space from the O/S.\n");
}

TEST_F(DiskSpaceTest, WindowProgramsAskAndOnlyYesStops) {
  const std::string in = input(5000);
  for (BoxAnswer answer : {BoxAnswer::yes, BoxAnswer::no}) {
    ScriptedMessageBoxes boxes;
    boxes.script(answer);
    space_.bytes = 5000;
    // Yes answers "Abort?", so it gives 0; No gives 1 even though 5000 free bytes do not exceed
    // the 5000 needed.
    EXPECT_EQ(converters::CheckOutputDiskSpace(in, output(), console_, &boxes, space_.query()),
              answer == BoxAnswer::yes ? 0 : 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Input File Size: 5000\nFree space on disk: 5000\n"
                                     "Not enough free space to write output file - Abort?");
    EXPECT_EQ(boxes.shown()[0].buttons, BoxButtons::yes_no);
    EXPECT_EQ(boxes.shown()[0].icon, BoxIcon::question);
  }
  // No answer is scripted, because enough space must raise no box at all.
  ScriptedMessageBoxes boxes;
  space_.bytes = 5001;
  EXPECT_EQ(converters::CheckOutputDiskSpace(in, output(), console_, &boxes, space_.query()), 1);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(console_.str().empty());
}

TEST_F(DiskSpaceTest, WindowProgramsAskWhenTheInputOrTheFreeSpaceIsUnknown) {
  for (BoxAnswer answer : {BoxAnswer::yes, BoxAnswer::no}) {
    ScriptedMessageBoxes boxes;
    boxes.script(answer);
    EXPECT_EQ(converters::CheckOutputDiskSpace(folder_.path() + "/none", output(), console_, &boxes,
                                               space_.query()),
              answer == BoxAnswer::yes ? 0 : 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Input file could not be opened - Abort?"});
  }
  const std::string in = input(10);
  space_.error = EIO;
  for (BoxAnswer answer : {BoxAnswer::yes, BoxAnswer::no}) {
    ScriptedMessageBoxes boxes;
    // Two boxes appear in turn, the system's error text and then the question, so the OK must be
    // queued ahead of the answer under test.
    boxes.script(BoxAnswer::ok);
    boxes.script(answer);
    EXPECT_EQ(converters::CheckOutputDiskSpace(in, output(), console_, &boxes, space_.query()),
              answer == BoxAnswer::yes ? 0 : 1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, platform::error_text(EIO));
    EXPECT_EQ(boxes.shown()[0].caption, "Error");
    EXPECT_EQ(boxes.shown()[0].buttons, BoxButtons::ok);
    EXPECT_EQ(boxes.shown()[0].icon, BoxIcon::information);
    EXPECT_EQ(boxes.shown()[1].text, "Could not determine free disk space - Abort?");
    EXPECT_EQ(boxes.shown()[1].buttons, BoxButtons::yes_no);
  }
  EXPECT_TRUE(console_.str().empty());
}

TEST_F(DiskSpaceTest, TheSystemIsAskedWhenNoQueryIsGiven) {
  uint64_t bytes = 0;
  // Neither "not" nor "yet" exists under the folder, but the real lookup must still succeed.
  EXPECT_TRUE(converters::GetDiskFreeBytes(folder_.path() + "/not/yet/made.lis", bytes, console_, nullptr));
  EXPECT_GT(bytes, 0u);
}

}  // namespace

// The LIS input checks: tapes (as tape images), disk files' header dates,
// the dates as times and the rows' names.

#include "converters/todlis/lis_input_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "converters/todlis/tests/lis_inputs.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"

namespace todlis {
namespace {

using converters_test::lis_depth_log;
using platform::ui::ScriptedMessageBoxes;

// Zero bytes carry no LIS header, so a block made here counts only by its length unless a test
// sets bytes in it.
testsupport::Bytes filled(std::size_t size, uint8_t byte = 0) { return testsupport::Bytes(size, byte); }

// Each test gets its own folder, message boxes and checks. The checks keep the header name and
// date between calls, so a test reads them after the call that filled them.
class LisInputChecksTest : public ::testing::Test {
 protected:
  // Writes the items to a tape image and returns the name that opens it as a simulated drive.
  // Every call uses the same path and removes the earlier image first, so a name returned before
  // then leads to the newest tape.
  std::string image(const std::vector<std::optional<testsupport::Bytes>>& items) {
    const std::string path = (folder_.path() / "tape.tap").string();
    std::filesystem::remove(path);
    converters_test::write_tape(path, items);
    return "sim:" + path;
  }

  testsupport::TempFolder folder_;
  // Declared before checks_, which is constructed from it; members are initialized in declaration
  // order.
  ScriptedMessageBoxes boxes_;
  LisInputChecks checks_{boxes_};
};

TEST_F(LisInputChecksTest, ATapeIsLisWhenItsFirstTwoBlocksAreBoth132OrBoth136Bytes) {
  struct Case {
    std::size_t first;
    std::size_t second;
    bool lis;
  };
  // Equal lengths alone are not enough (80 and 80 fails), nor are two accepted lengths mixed (132
  // and 136).
  for (const Case& c : {Case{132, 132, true}, Case{136, 136, true}, Case{132, 136, false}, Case{136, 132, false},
                        Case{80, 80, false}}) {
    // Assigning in place drops the previous case's texts while checks_ goes on reporting to the
    // same object.
    boxes_ = ScriptedMessageBoxes();
    EXPECT_EQ(checks_.VerifyLisTape(image({filled(c.first), filled(c.second), std::nullopt})), c.lis)
        << c.first << " " << c.second;
    EXPECT_EQ(boxes_.texts(), c.lis ? std::vector<std::string>{} : std::vector<std::string>{"Not an LIS File!"});
  }
}

TEST_F(LisInputChecksTest, TheFourthBlocksFileHeaderGivesASafeNameAndTheDate) {
  // Reel header, tape header, a file mark, then the file header.
  std::vector<testsupport::Block> blocks = lis_depth_log("WLS.001   ", "05/01/02");
  // The reel and tape headers are items 0 and 1, so a mark inserted at index 2 moves the file
  // header from third to fourth place, where the tape check looks for it.
  blocks.insert(blocks.begin() + 2, testsupport::file_mark());
  converters_test::write_tape((folder_.path() / "lis.tap").string(), blocks);
  ASSERT_TRUE(checks_.VerifyLisTape("sim:" + (folder_.path() / "lis.tap").string()));
  // The dot becomes an underscore and the three trailing blanks of the ten-character field are
  // dropped.
  EXPECT_EQ(checks_.headerName(), "WLS_001");
  EXPECT_EQ(checks_.headerDate(), "05/01/02");

  // A name that would leave the output's folder is cut.
  blocks = lis_depth_log("../../etc/", "05/01/02");
  blocks.insert(blocks.begin() + 2, testsupport::file_mark());
  converters_test::write_tape((folder_.path() / "evil.tap").string(), blocks);
  ASSERT_TRUE(checks_.VerifyLisTape("sim:" + (folder_.path() / "evil.tap").string()));
  // Each dot and slash turns into an underscore and the letters stay: six underscores, etc, then
  // one for the last slash.
  EXPECT_EQ(checks_.headerName(), "______etc_");
}

TEST_F(LisInputChecksTest, AFourthBlockTooShortForTheDateGivesNoHeader) {
  // In a LIS file header block the date fills bytes 32 to 39, so 39 bytes end one character short
  // of it.
  testsupport::Bytes short_header = filled(39);
  // Type 128 marks a file header and follows the 4-byte physical record header, so only the length
  // rules this block out. The tape still counts as LIS.
  short_header[4] = 128;
  EXPECT_TRUE(checks_.VerifyLisTape(image({filled(132), filled(132), std::nullopt, short_header})));
  EXPECT_EQ(checks_.headerName(), "");
  EXPECT_EQ(checks_.headerDate(), "");
}

TEST_F(LisInputChecksTest, ADriveThatDoesNotOpenIsReported) {
  const std::string path = (folder_.path() / "held.tap").string();
  converters_test::write_tape(path, lis_depth_log());
  // Keeps the image open until the test ends, which makes the open inside the check fail.
  platform::SimTape holder(path);
  ASSERT_TRUE(holder.open(platform::TapeMode::read).ok());
  EXPECT_FALSE(checks_.VerifyLisTape("sim:" + path));
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Could not open tape device for format verification.\n"});
}

TEST_F(LisInputChecksTest, ADiskFilesDateIsTakenFromItsFirstFileHeader) {
  // Reads the date from an already open file and checks that the position is back at 0, so whoever
  // reads the file next starts at its first record. All calls share checks_, so an expected empty
  // date also shows that the date of an earlier call does not linger.
  const auto date_of = [this](const testsupport::Bytes& bytes) {
    platform::File file;
    EXPECT_TRUE(file.open(folder_.write("in.lis", bytes).string(), platform::OpenMode::read).ok());
    checks_.ReadLisHeaderDate(file);
    int64_t position = -1;
    EXPECT_TRUE(file.tell(position).ok());
    EXPECT_EQ(position, 0);
    return checks_.headerDate();
  };
  EXPECT_EQ(date_of(converters_test::lis_disk_file("MAIN  .001", "38/06/30")), "38/06/30");
  testsupport::Bytes file = converters_test::lis_disk_file();
  // The reel and tape headers take 132 bytes each, so 200 bytes end inside the tape header and the
  // file header at byte 264 is gone.
  EXPECT_EQ(date_of(testsupport::Bytes(file.begin(), file.begin() + 200)), "");  // cut before the file header
  // A first record longer than the buffer, one shorter than its own header.
  for (const uint16_t length : {uint16_t{0x4001}, uint16_t{4}}) {
    testsupport::Bytes bad = file;
    // The record length stands in the first two bytes, high byte first: 0x4001 is written as 0x40,
    // 0x01. The rest of the file stays sound.
    bad[0] = static_cast<uint8_t>(length >> 8);
    bad[1] = static_cast<uint8_t>(length);
    EXPECT_EQ(date_of(bad), "") << length;
  }
  // Another record first: no date.
  converters_test::lis::LisFile other;
  // The file header behind the comment record does hold a date, but the search does not go past
  // the comment to reach it.
  other.record(converters_test::lis::kCommentType, testsupport::text_bytes("A COMMENT"))
      .record(converters_test::lis::kFileHeaderType, converters_test::lis_file_header("MAIN  .001"));
  EXPECT_EQ(date_of(other.bytes()), "");
}

TEST_F(LisInputChecksTest, HeaderDatesAreLocalMidnightsAndImpossibleOnesNoDate) {
  struct Case {
    const char* date;
    std::optional<int64_t> time;
  };
  // Dates read year/month/day, and two-digit years up to 38 fall in the 2000s, from 39 in the
  // 1900s: 38/06/30 is 2038, beyond 32-bit seconds, and 39/01/01 is 1939, a negative time. The
  // numbers are midnights in UTC, so they hold where local time is UTC. 00/02/29 exists because
  // 2000 was a leap year; 01/02/29 does not.
  const Case cases[] = {{"99/12/31", 946598400},  {"05/01/02", 1104624000}, {"38/06/30", 2161468800},
                        {"39/01/01", -978307200}, {"00/02/29", 951782400},  {"01/02/29", std::nullopt},
                        {"99/13/01", std::nullopt}, {"99/00/10", std::nullopt}, {"9a/01/01", std::nullopt},
                        {"99/1/1", std::nullopt}};
  for (const Case& c : cases) {
    std::vector<testsupport::Block> blocks = lis_depth_log("WLS   .001", c.date);
    blocks.insert(blocks.begin() + 2, testsupport::file_mark());
    const std::string path = (folder_.path() / "dated.tap").string();
    std::filesystem::remove(path);
    converters_test::write_tape(path, blocks);
    ASSERT_TRUE(checks_.VerifyLisTape("sim:" + path));
    // Parses the date kept by the VerifyLisTape call above, so that call has to come first.
    EXPECT_EQ(checks_.ParseLisDate(), c.time) << c.date;
  }
}

TEST(LisInputNames, DiskAndTapeInputsNameTheirOutputs) {
  // A tape has no folder to put the output in, so without an output name the home folder is used;
  // fixing HOME makes that result predictable.
  platform::test_support::ScopedEnvironment home("HOME", "/home/user");
  struct Case {
    const char* input;
    const char* output;
    bool combined;
    bool tape;
    const char* header;
    converters::RowNames names;
  };
  // A disk input lends its folder and stem to the output, and a given output name has its
  // extension replaced: new.x becomes new.dlis. For a tape, the device name stands as the input
  // folder and the header name as the input name; that name is also the output name, without an
  // extension, when no output is given. LIStoDLIS.dlis serves combined disk inputs, a tape without
  // a header name, and a tape output that names only a folder.
  const Case cases[] = {
      {"/d/run.lis", "", false, false, "", {"/d/", "run.lis", "/d/", "run.dlis"}},
      {"/d/run", "", false, false, "", {"/d/", "run", "/d/", "run.dlis"}},
      {"/d/run.lis", "", true, false, "", {"/d/", "run.lis", "/d/", "LIStoDLIS.dlis"}},
      {"/d/run.lis", "/o/new.x", false, false, "", {"/d/", "run.lis", "/o/", "new.dlis"}},
      {"sim:/t.tap", "", false, true, "WLS_001", {"sim:/t.tap", "WLS_001", "/home/user/", "WLS_001"}},
      {"sim:/t.tap", "", true, true, "WLS_001", {"sim:/t.tap", "WLS_001", "/home/user/", "WLS_001"}},
      {"sim:/t.tap", "", false, true, "", {"sim:/t.tap", "", "/home/user/", "LIStoDLIS.dlis"}},
      {"sim:/t.tap", "/o/", false, true, "WLS_001", {"sim:/t.tap", "WLS_001", "/o/", "LIStoDLIS.dlis"}},
      {"sim:/t.tap", "/o/a.dlis", false, true, "WLS_001", {"sim:/t.tap", "WLS_001", "/o/", "a.dlis"}},
  };
  for (const Case& c : cases) {
    const converters::RowNames names = LisInputNames(c.input, c.output, c.combined, c.tape, c.header);
    const std::string trace = std::string(c.input) + " " + c.output;
    EXPECT_EQ(names.input_folder, c.names.input_folder) << trace;
    EXPECT_EQ(names.input_name, c.names.input_name) << trace;
    EXPECT_EQ(names.output_folder, c.names.output_folder) << trace;
    EXPECT_EQ(names.output_name, c.names.output_name) << trace;
  }
}

}  // namespace
}  // namespace todlis

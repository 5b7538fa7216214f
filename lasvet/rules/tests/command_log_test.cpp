/*
 * Writes records with writeCommandLog into a log under a private temporary folder and compares the
 * file's text with what is expected. SetUp points XDG_STATE_HOME at that folder and resets the
 * shared run state, from which a record takes its paths and error place. Time comes from a clock
 * the tests set by hand, so the stamps can be compared exactly.
 */
#include "lasvet/rules/command_log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "lasvet/rules/run_state.h"
#include "platform/clock/fixed_clock.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

using namespace lasvet;

// 1957-05-23 10:30:15 UTC (the tests run with TZ=UTC).
constexpr int64_t kMoment = -397920585;

class CommandLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.create("command-log").ok());
    state_.emplace("XDG_STATE_HOME", temp_.path() + "/state");
    runState() = RunState();
  }
  std::string logPath() const { return temp_.path() + "/state/veltrane/lasvet/command.log"; }
  // A log that does not exist reads as an empty string.
  std::string logText() const {
    std::ifstream in(logPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // fixed_ refers to clock_, so clock_ must be declared before it and outlive it. state_ is
  // optional because its value needs the path of temp_, which SetUp creates first.
  platform::PrivateTempDir temp_;
  std::optional<platform::test_support::ScopedEnvironment> state_;
  platform::FixedClock clock_{platform::WallTime{kMoment, 0}};
  platform::ScopedClockOverride fixed_{clock_};
};

TEST_F(CommandLog, EachRecordIsTheMomentThePathsTheMessageAndTwoLines) {
  // No path is set yet, so the three fields after the stamp are empty and just their tabs remain.
  writeCommandLog("Command line :/data/well.las /data/well.log /W");
  runState().lasFile = "/data/well.las";
  runState().logFile = "/data/well.log";
  runState().errAt = "LAS file FAILS";
  // 200 days from 23 May: 8 in May, 183 from June to November, 9 in December.
  clock_.advance(std::chrono::hours(24 * 200));
  writeCommandLog("Error: Error in aaCertify2:");
  EXPECT_EQ(logText(),
            "May-23-1957 10:30:15\t\t\t\n"
            "Command line :/data/well.las /data/well.log /W\n"
            "Dec-09-1957 10:30:15\t/data/well.las\t/data/well.log\tLAS file FAILS\n"
            "Error: Error in aaCertify2:\n");

  struct stat info;
  ASSERT_EQ(stat((temp_.path() + "/state/veltrane/lasvet").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(commandLogPath(), logPath());
}

TEST_F(CommandLog, MonthsAreEnglishInEveryLocale) {
  const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 0; month < 12; ++month) {
    // The 15th of every month of 2001, 00:00:00.
    const int64_t daysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // 978307200 is the start of 2001 in UTC; for March, 59 + 14 = 73 days later is the 15th.
    clock_.set(platform::WallTime{978307200 + (daysBefore[month] + 14) * 86400, 0});
    writeCommandLog("m");
  }
  std::istringstream lines(logText());
  std::string line;
  for (const char* month : months) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.substr(0, 20), std::string(month) + "-15-2001 00:00:00");
    ASSERT_TRUE(std::getline(lines, line));
  }
}

TEST_F(CommandLog, AFailureToWriteIsNoFailureOfTheCaller) {
  // The state folder cannot be made: a file stands where it should be.
  std::ofstream(temp_.path() + "/state") << "not a folder";
  writeCommandLog("Error: something");
  EXPECT_FALSE(platform::file_exists(logPath()));
  // The next record, once the way is clear, is written as ever.
  ASSERT_TRUE(platform::remove_file(temp_.path() + "/state").ok());
  // The lost record is not made up for: the log then holds this one alone.
  writeCommandLog("Error: again");
  EXPECT_EQ(logText(), "May-23-1957 10:30:15\t\t\t\nError: again\n");
}

}  // namespace

// The version 1.2/2.0 certification sequence: groups 2 to 7 end to end,
// the stop rule, the cancel question, the progress and the error records.

#include "lasvet/rules/certification_sequences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"
#include "lasvet/rules/tests/sequence_runs.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// The text of a file with every line starting with `mnemonic` + "." left
// out.
std::string withoutLine(std::string text, const std::string& mnemonic) {
  const size_t at = text.find("\r\n" + mnemonic + ".");
  if (at == std::string::npos) return text;
  const size_t end = text.find("\r\n", at + 2);
  return text.erase(at, end - at);
}

// The text with the first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string outcome(int group, int check) { return runState().resultTable2.cell(check, 0, group); }

using Certify2 = test_support::SequenceRuns;

TEST_F(Certify2, TheWritersFilesPassEndToEnd) {
  const std::vector<std::pair<int, std::string>> progress = {
      {29, "Doing check 2 (Press ESC to cancel...)"}, {43, "Doing check 3 (Press ESC to cancel...)"},
      {57, "Doing check 4 (Press ESC to cancel...)"}, {71, "Doing check 5 (Press ESC to cancel...)"},
      {86, "Doing check 6 (Press ESC to cancel...)"}, {100, "Doing check 7 (Press ESC to cancel...)"}};
  for (const std::string version : {"1.2", "2.0"}) {
    for (bool wrapped : {false, true}) {
      SCOPED_TRACE(version + (wrapped ? " wrapped" : ""));
      runState().resultTable2.clear();
      runState().doWrap = true;
      host_.progress.clear();
      host_.pointers.clear();
      EXPECT_EQ(certify(test_support::certifiable(version, wrapped).text()), kRunEnded);
      EXPECT_EQ(anyCheckFailed(runState().resultTable2), 0);
      EXPECT_EQ(host_.progress, progress);
      EXPECT_TRUE(host_.boxes.empty());
      EXPECT_EQ(host_.pointers.front(), kHourglassPointer);
      EXPECT_EQ(host_.pointers.back(), kDefaultPointer);
      EXPECT_EQ(runState().dlmChar, " ");
      EXPECT_EQ(commandLog(), "");
    }
  }
}

TEST_F(Certify2, AFailingGroupStopsTheRun) {
  // A data title with nothing after it fails check 4.6: groups 5 to 7 do
  // not run.
  const std::string text = test_support::certifiable().text();
  const std::string noData = text.substr(0, text.find("~A") + std::string("~A  DEPTH     GR      NPHI\r\n").size());
  EXPECT_EQ(certify(noData), kRunEnded);
  EXPECT_EQ(outcome(4, 6), "No data lines in ASCII section");
  EXPECT_EQ(outcome(4, 4), "");
  EXPECT_EQ(host_.progress.size(), 3u);
  for (int group = 5; group <= 7; ++group) {
    for (int check = 1; check <= 15; ++check) EXPECT_EQ(outcome(group, check), "") << group << "." << check;
  }
}

TEST_F(Certify2, EveryHeaderSectionIsJudgedWhereverItStands) {
  const std::string clean = test_support::certifiable().text();
  const std::string withBadUnit = replaced(clean, "BHT.DEGC", "BHT.DE:G");
  const size_t at = withBadUnit.find("BHT.DE:G");
  const std::string badLine = withBadUnit.substr(at, withBadUnit.find("\r\n", at) - at);
  const std::string note = "A note on the run.";
  struct Case {
    const char* what;
    std::string text;
    int check;
    std::string finding;
  };
  const Case cases[] = {
      {"a clean file", clean, 2, ""},
      {"~Parameter right before ~A", withBadUnit, 2, "\r\nIllegal Unit: \r\n" + badLine},
      {"~Well", replaced(clean, "~CURVE", badLine + "\r\n~CURVE"), 2, "\r\nIllegal Unit: \r\n" + badLine},
      // ~Other holds free text, which no rule judges.
      {"~Other between ~Parameter and ~A", replaced(clean, "~A ", "~Other\r\n" + note + "\r\n~A "), 2, ""},
      {"~Other before ~Curve", replaced(clean, "~CURVE", "~Other\r\n" + note + "\r\n~CURVE"), 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runState().resultTable2.clear();
    host_.progress.clear();
    EXPECT_EQ(certify(c.text), kRunEnded);
    for (int check = 1; check <= 7; ++check)
      EXPECT_EQ(outcome(4, check), check == c.check ? c.finding : "") << check;
    // A finding fails the file and ends the run after group 4.
    EXPECT_EQ(anyCheckFailed(runState().resultTable2), c.finding.empty() ? 0 : -1);
    EXPECT_EQ(host_.progress.size(), c.finding.empty() ? 6u : 3u);
  }
}

TEST_F(Certify2, ACountrySetAloneIsRecordedAndTheRunGoesOn) {
  std::string text = withoutLine(withoutLine(test_support::certifiable().text(), "PROV"), "UWI");
  // A later group's finding is recorded too, and does not stop the run.
  text += "~Other\r\n";
  EXPECT_EQ(certify(text), kRunEnded);
  EXPECT_EQ(outcome(5, 1), "");
  EXPECT_EQ(outcome(5, 2),
            "Country Specific mnemonics: CDN set missing,  PROV, UWI,  ; USA set missing, STAT, CNTY, CTRY, API, ");
  EXPECT_EQ(outcome(7, 3), "~ASCII section is not last section in the file. ~Other was.");
  EXPECT_EQ(host_.progress.size(), 6u);
  EXPECT_EQ(anyCheckFailed(runState().resultTable2), -1);
}

TEST_F(Certify2, TheStopRepairedFlagIsClearedBeforeGroup6) {
  runState().stopRepaired = true;
  EXPECT_EQ(certify(test_support::certifiable().text(), true), kRunEnded);
  EXPECT_FALSE(runState().stopRepaired);
  // A STOP at NULL is taken as the last index and passes; in batch mode
  // the file stays as it was.
  const std::string atNull =
      replaced(test_support::certifiable().text(), "STOP.M              1002.0", "STOP.M              -999.25");
  EXPECT_EQ(certify(atNull, true), kRunEnded);
  EXPECT_EQ(anyCheckFailed(runState().resultTable2), 0);
  EXPECT_TRUE(runState().stopRepaired);
  EXPECT_EQ(read(runState().lasFile), atNull);
}

TEST_F(Certify2, TheCancelQuestion) {
  // An invalid WRAP value fails group 2; the key is pressed while the
  // window has its first turn, after group 2.
  const std::string text =
      replaced(test_support::certifiable().text(), "NO                  : One line", "MAYBE               : One line");
  pressEscAtTurn(1);
  const std::string finding = "Invalid WRAP value was, 'MAYBE', must be NO or YES";

  struct Case {
    const char* what;
    bool batch;
    std::vector<BoxAnswer> answers;
    int16_t result;
    size_t boxes;
    std::string recorded;
    bool stillPressed;
  };
  const Case cases[] = {
      {"answered No", false, {BoxAnswer::no}, kRunEnded, 1, finding, false},
      {"answered Yes", false, {BoxAnswer::yes}, kRunCancelled, 1, "", true},
      {"in batch mode", true, {}, kRunEnded, 0, finding, false},
  };
  for (const Case& c : cases) {
    runState().resultTable2.clear();
    runState().escPressed = false;
    host_.yields = 0;
    host_.boxes.clear();
    host_.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(certify(text, c.batch), c.result) << c.what;
    ASSERT_EQ(host_.boxes.size(), c.boxes) << c.what;
    if (c.boxes == 1) {
      EXPECT_EQ(host_.boxes[0].text, "Do you want to cancel the certification in progress?");
      EXPECT_EQ(host_.boxes[0].title, "Please Confirm!");
      EXPECT_EQ(host_.boxes[0].buttons, BoxButtons::yesNo);
      EXPECT_EQ(host_.boxes[0].defaultAnswer, BoxAnswer::no);
    }
    EXPECT_EQ(outcome(2, 5), c.recorded) << c.what;
    EXPECT_EQ(runState().escPressed, c.stillPressed) << c.what;
    // A cancel resets the pointer; a run stopped after a failing group
    // leaves it to the caller.
    EXPECT_EQ(host_.pointers.back(), c.result == kRunCancelled ? kDefaultPointer : kHourglassPointer) << c.what;
  }
  // A cancel is no error.
  EXPECT_EQ(commandLog(), "");
}

TEST_F(Certify2, ErrorsAreRecordedInTheCommandLog) {
  struct Case {
    const char* what;
    std::string text;
    std::string record;
  };
  const Case cases[] = {
      {"a routine that fails", replaced(test_support::certifiable().text(), "-999.25", "none"),
       "Error: Error in aaCertify2:"},
      {"a failure inside the sequence",
       replaced(test_support::certifiable().text(), "~CURVE", "TIME.S  10 {hh:mm}\r\n~CURVE"),
       "Error: VB Error in aaCertify2: Invalid procedure call or argument. Error #5"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(pathOf("state"));
    runState().errAt = "LAS file FAILS";
    EXPECT_EQ(certify(c.text), kRunFailed) << c.what;
    const std::string log = commandLog();
    EXPECT_NE(log.find("\t" + runState().lasFile + "\t\tLAS file FAILS\n" + c.record + "\n"), std::string::npos)
        << c.what << ": " << log;
    EXPECT_EQ(host_.pointers.back(), kDefaultPointer) << c.what;
  }
  // The sections cannot be found in a file that cannot be read (reading
  // this process's memory from address 0 fails).
  std::filesystem::remove_all(pathOf("state"));
  EXPECT_EQ(aaCertify2("/proc/self/mem"), kRunFailed);
  EXPECT_NE(commandLog().find("\nError: Error in aaCertify2:\n"), std::string::npos) << commandLog();

  // The failing routine's slots were recorded (the later runs failed before
  // group 2): group 6 failed on the NULL value in check 6.3.
  EXPECT_EQ(outcome(6, 2), "");
  EXPECT_EQ(outcome(6, 3), "");
  EXPECT_EQ(outcome(6, 4), " ");
}

}  // namespace

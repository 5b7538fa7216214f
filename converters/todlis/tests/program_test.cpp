// The program's runs on fixture files: the exit code of every outcome of
// its command line, a row each (the whole program as main runs it, in the
// test's process).

#include "converters/todlis/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/tests/program_cases.h"
#include "converters/shell/tests/output_close_troubles.h"
#include "converters/shell/tests/program_process.h"
#include "converters/todlis/tests/lis_inputs.h"
#include "converters/todlis/todlis_texts.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/record_io_codes.h"

namespace todlis {
namespace {

using converters_test::ProgramCase;

// Joins the table's lines with nothing between them, so each entry has to carry its own line end.
// Because the expected text comes from texts::kHelpLines itself, rewording the help needs no
// change to the Help row.
std::string help_text() {
  std::string text;
  for (const char* line : texts::kHelpLines) text += line;
  return text;
}

// GoogleTest builds a new fixture object for every row, so each run starts with a newly filled
// folder. Rows that convert in.lis to the default in.dlis therefore can't trip over one another's
// output and end with 48.
class TodlisProgram : public ::testing::TestWithParam<ProgramCase> {
 protected:
  TodlisProgram() {
    const testsupport::Bytes lis = converters_test::lis_disk_file();
    // The same LIS bytes under three names: "run" has no extension to replace, and exists.lis has
    // a default output name that is already taken.
    for (const char* name : {"in.lis", "run", "exists.lis"}) folder_.write(name, lis);
    // This one-byte file does two jobs: it blocks the output in OutputExists, and it is the input
    // that isn't LIS in NotLis.
    folder_.write("exists.dlis", testsupport::text_bytes("x"));
  }

  testsupport::TempFolder folder_;
};

TEST_P(TodlisProgram, EndsWithItsExitCode) {
  converters_test::expect_case(GetParam(), folder_.path(),
                               [](const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                                  const converters::FreeSpaceQuery& freeSpace) {
                                 WellioRoutines wellio;
                                 // The window is replaced by a callback that returns kWindowRan,
                                 // so a row expecting that code shows that the run got as far as
                                 // the window. freeSpace is handed on so that a row can decide the
                                 // outcome of the disk space check.
                                 return RunTodlis(
                                     words, out, err, wellio,
                                     [](const CTodlisCommandLineInfo&) { return converters_test::kWindowRan; },
                                     freeSpace);
                               });
}

// wellio's routines with the output's close going wrong around the real one.
class CloseGoingWrong : public WellioRoutines {
 public:
  explicit CloseGoingWrong(const converters_test::CloseStandIn& stand_in) : stand_in_(stand_in) {}
  void CLOSDLOT(int32_t& status) override {
    stand_in_.around(status, [this](int32_t& closed) { WellioRoutines::CLOSDLOT(closed); });
  }

 private:
  const converters_test::CloseStandIn& stand_in_;
};

using TodlisProgramOutput = TodlisProgram;

// Runs once without a parameter, so GetParam() can't be used here.
TEST_F(TodlisProgramOutput, AnOutputWhoseCloseGoesWrongIsAFailure) {
  const std::string folder = folder_.path().string();
  converters_test::expect_close_troubles(
      folder_.path(), "/dlis output file", folder_.path() / "in.dlis", wellio::record_io_codes::kSystemError,
      [&folder](const converters_test::CloseStandIn& stand_in) {
        CloseGoingWrong wellio(stand_in);
        return converters_test::run_batch([&](std::ostream& out, std::ostream& err) {
          // No /dlis is given, so the output takes its default name, in.dlis beside the input;
          // that has to match the path passed to expect_close_troubles above.
          return RunTodlis({"/lis", folder + "/in.lis"}, out, err, wellio,
                           [](const CTodlisCommandLineInfo&) { return converters_test::kWindowRan; });
        });
      });
}

// {F} stands for the test's folder. OutputNotOpened and NotLis share exit code 53 and differ in
// Result Code, 7 or 10, and in whether a log was written. LastInputCounts names a missing file
// first: were that one used, the run would end with 46 instead of 0. SameNameButForCase needs a
// file system that tells IN.lis from in.lis.
INSTANTIATE_TEST_SUITE_P(
    Todlis, TodlisProgram,
    ::testing::Values(
        ProgramCase{"Converted",
                    {"/lis", "{F}/in.lis"},
                    0,
                    "Successful conversion of /lis input file {F}/in.lis to /dlis output file {F}/in.dlis, see "
                    "conversion /log file written to {F}/in.log.\n",
                    {"{F}/in.dlis", "{F}/in.log"}},
        ProgramCase{"InputWithoutDot", {"-L", "{F}/run"}, 0, "", {"{F}/run.dlis", "{F}/run.log"}},
        ProgramCase{"Help", {"/lis", "{F}/in.lis", "/help"}, 43, help_text()},
        ProgramCase{"InputMissing", {"/lis", "{F}/none.lis"}, 46, "The /lis input file {F}/none.lis does not exist.\n"},
        ProgramCase{"SameName", {"/lis", "{F}/in.lis", "/dlis", "{F}/in.lis"}, 47, "Input name can't be same as Output!\n"},
        ProgramCase{"SameNameButForCase", {"/lis", "{F}/in.lis", "/dlis", "{F}/IN.lis"}, 0, "", {"{F}/IN.lis"}},
        ProgramCase{"OutputExists",
                    {"/lis", "{F}/exists.lis"},
                    48,
                    "The /dlis output file {F}/exists.dlis already exists. Can't overwrite\n"},
        ProgramCase{"NoDiskSpace", {"/lis", "{F}/in.lis"}, 50, "Not enough disk space to write output file!\n", {}, 10},
        ProgramCase{"TapeInputWithoutOutput",
                    {"/lis", "\\\\.\\Tape0"},
                    52,
                    "The /dlis output file must be specified when input is from tape.\n"},
        ProgramCase{"OutputNotOpened",
                    {"/lis", "{F}/in.lis", "/dlis", "{F}/no/such/folder/out.dlis"},
                    53,
                    "Result Code 7; no conversion /log file written.\nReason: the output's folder "
                    "{F}/no/such/folder does not exist.\n"},
        ProgramCase{"NotLis",
                    {"/lis", "{F}/exists.dlis", "/dlis", "{F}/out.dlis"},
                    53,
                    "Result Code 10, see conversion /log file written to {F}/out.log.\nReason: the /lis input file "
                    "{F}/exists.dlis is not a LIS file.\n"},
        ProgramCase{"LastInputCounts", {"/l", "{F}/none.lis", "/l", "{F}/in.lis"}, 0, ""},
        ProgramCase{"UnknownSwitch", {"/x", "{F}/in.lis"}, 49, "\"/x\" is not a switch of this program (see /help).\n"},
        ProgramCase{"NoInput", {"/dlis", "{F}/out.dlis"}, 55, "The /lis input file is not specified\n"},
        ProgramCase{"NoParameters", {}, converters_test::kWindowRan, ""},
        ProgramCase{"Interactive", {"/l", "{F}/in.lis", "/interactive"}, converters_test::kWindowRan, ""}),
    converters_test::case_name);

TEST(TodlisProgram, TheWindowGetsTheCommandLineAndItsExitCodeEndsTheProgram) {
  WellioRoutines wellio;
  std::ostringstream out;
  CTodlisCommandLineInfo given;
  // Both streams go to the same buffer, so one check on it covers normal and error output.
  const int code = RunTodlis({"/l", "in.lis", "/m", "/i"}, out, out, wellio, [&given](const CTodlisCommandLineInfo& line) {
    // Copied so that the parsed line can be checked after RunTodlis has returned.
    given = line;
    // An arbitrary code that must come back unchanged as the program's own exit code.
    return 3;
  });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(given.lisInput, "in.lis");
  EXPECT_EQ(given.combined, 1);
  // Three switches were given, yet the count is 1, so itemsSeen is not a count of switches.
  EXPECT_EQ(given.itemsSeen, 1);
}

}  // namespace
}  // namespace todlis

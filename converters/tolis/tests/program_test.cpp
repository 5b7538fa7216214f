// The program's runs on fixture files: the exit code of every outcome of
// its command line, a row each (the whole program as main runs it, in the
// test's process), and the demo's two command lines through both programs.

#include "converters/tolis/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/tests/program_cases.h"
#include "converters/shell/tests/output_close_troubles.h"
#include "converters/shell/tests/program_process.h"
#include "converters/todlis/tests/lis_inputs.h"
#include "converters/tolis/tests/dlis_inputs.h"
#include "converters/tolis/tolis_texts.h"
#include "platform/shell/process_spawn.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/record_io_codes.h"

namespace tolis {
namespace {

using converters_test::ProgramCase;

// Builds the text the Help row expects. The inner += returns the string itself, so the newline
// lands after the line just added, and the last help line ends with one too.
std::string help_text() {
  std::string text;
  for (const char* line : texts::kHelpLines) (text += line) += '\n';
  return text;
}

// Each test gets a fresh folder holding the inputs below, so an output one row writes can't turn
// up as an existing file in another. A row picks its outcome by the names it puts on the command
// line.
class TolisProgram : public ::testing::TestWithParam<ProgramCase> {
 protected:
  TolisProgram() {
    const testsupport::Bytes dlis = testsupport::demo_dlis();
    // One valid DLIS file under four names: a plain one, one without a dot, one in capitals, and
    // one whose derived output name, exists.lis, is already taken by the file written next.
    for (const char* name : {"in.dlis", "run1", "A.DLIS", "exists.dlis"}) folder_.write(name, dlis);
    folder_.write("exists.lis", testsupport::text_bytes("x"));
    // A LIS file given as the /dlis input, so the file exists but can't start a conversion, which
    // ends with 54 and not with the 46 of a missing input.
    folder_.write("not_dlis.lis", converters_test::lis_disk_file());
    folder_.write("demo.alias", testsupport::text_bytes("# channels of the demo\n%CHANNEL\nGAMMA_RAY GR\n"));
    // Zero bytes: an empty alias file ends with 45 just as a missing one does, so only the message
    // tells the two rows apart.
    folder_.write("empty.alias", {});
  }

  testsupport::TempFolder folder_;
};

TEST_P(TolisProgram, EndsWithItsExitCode) {
  converters_test::expect_case(GetParam(), folder_.path(),
                               [](const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                                  const converters::FreeSpaceQuery& freeSpace) {
                                 WellioRoutines wellio;
                                 // The window is replaced by a callback returning kWindowRan, so a
                                 // row that expects this code shows that the run was handed to the
                                 // window.
                                 return RunTolis(
                                     words, out, err, wellio,
                                     [](const CTolisCommandLineInfo&) { return converters_test::kWindowRan; },
                                     freeSpace);
                               });
}

const std::string kAlias = "{F}/demo.alias";

// wellio's routines with the output's close going wrong around the real one.
class CloseGoingWrong : public WellioRoutines {
 public:
  explicit CloseGoingWrong(const converters_test::CloseStandIn& stand_in) : stand_in_(stand_in) {}
  void CLOSLISO(int32_t& status) override {
    stand_in_.around(status, [this](int32_t& closed) { WellioRoutines::CLOSLISO(closed); });
  }

 private:
  const converters_test::CloseStandIn& stand_in_;
};

using TolisProgramOutput = TolisProgram;

// The alias gives this test a suite name of its own. GoogleTest wants one fixture class per suite,
// and the plain TEST further down already uses TolisProgram without this fixture. No parameter is
// set here, so GetParam must not be called.
TEST_F(TolisProgramOutput, AnOutputWhoseCloseGoesWrongIsAFailure) {
  const std::string folder = folder_.path().string();
  // The command line below has no /lis, so the output expected here is the name derived from the
  // input: in.dlis gives in.lis in the same folder.
  converters_test::expect_close_troubles(
      folder_.path(), "/lis output file", folder_.path() / "in.lis", wellio::record_io_codes::kSystemError,
      [&folder](const converters_test::CloseStandIn& stand_in) {
        CloseGoingWrong wellio(stand_in);
        return converters_test::run_batch([&](std::ostream& out, std::ostream& err) {
          return RunTolis({"/dlis", folder + "/in.dlis", "/alias", folder + "/demo.alias"}, out, err, wellio,
                          [](const CTolisCommandLineInfo&) { return converters_test::kWindowRan; });
        });
      });
}

// A row holds its name, the words, the exit code, the expected text, and where needed the files
// and a free space figure; {F} stands for the test's folder. Rows also fix which check wins: Help
// lacks /alias yet ends with 43, not 44, and Interactive lacks it too but still reaches the
// window. Without /lis the output name comes from the input: run1 gives run1.lis, and /t turns
// in.dlis into in.tap.
INSTANTIATE_TEST_SUITE_P(
    Tolis, TolisProgram,
    ::testing::Values(
        ProgramCase{"Converted",
                    {"/dlis", "{F}/in.dlis", "/alias", kAlias},
                    0,
                    "see conversion /log file written to {F}/in.log.\n",
                    {"{F}/in.lis", "{F}/in.log"}},
        ProgramCase{"InputWithoutDot", {"/d", "{F}/run1", "/a", kAlias}, 0, "", {"{F}/run1.lis", "{F}/run1.log"}},
        ProgramCase{"TifOutput", {"/d", "{F}/in.dlis", "/a", kAlias, "/t"}, 0, "", {"{F}/in.tap", "{F}/in.log"}},
        ProgramCase{"NamesDifferingInCaseOnly",
                    {"/dlis", "{F}/A.DLIS", "/lis", "{F}/a.dlis", "/alias", kAlias, "/clog", "{F}/own.log"},
                    0,
                    "",
                    {"{F}/a.dlis", "{F}/own.log"}},
        ProgramCase{"Help", {"/dlis", "{F}/in.dlis", "/help"}, 43, help_text()},
        ProgramCase{"NoAlias", {"/dlis", "{F}/in.dlis"}, 44, "The /alias Channel mapping File is not specified\n"},
        ProgramCase{"AliasMissing",
                    {"/dlis", "{F}/in.dlis", "/alias", "{F}/none.alias"},
                    45,
                    "The /alias Channel mapping file {F}/none.alias does not exist.\n"},
        ProgramCase{"AliasEmpty",
                    {"/dlis", "{F}/in.dlis", "/alias", "{F}/empty.alias"},
                    45,
                    "Input Alias file {F}/empty.alias is empty.\n"},
        ProgramCase{"InputMissing",
                    {"/dlis", "{F}/none.dlis", "/alias", kAlias},
                    46,
                    "The /dlis input file {F}/none.dlis does not exist.\n"},
        ProgramCase{"SameName",
                    {"/dlis", "{F}/in.dlis", "/lis", "{F}/in.dlis", "/alias", kAlias},
                    47,
                    "Input name can't be same as Output!\n"},
        ProgramCase{"OutputExists",
                    {"/dlis", "{F}/exists.dlis", "/alias", kAlias},
                    48,
                    "The /lis output file {F}/exists.lis already exists. Can't overwrite\n"},
        ProgramCase{"NoDiskSpace",
                    {"/dlis", "{F}/in.dlis", "/alias", kAlias},
                    50,
                    "Not enough disk space to write output file!\n",
                    {},
                    100},
        ProgramCase{"TapeInputWithoutOutput",
                    {"/dlis", "\\\\.\\Tape0", "/alias", kAlias},
                    52,
                    "The /lis output file must be specified if input is from tape.\n"},
        ProgramCase{"OutputNotOpened",
                    {"/dlis", "{F}/in.dlis", "/lis", "{F}/no/such/folder/out.lis", "/alias", kAlias},
                    53,
                    "using /alias file {F}/demo.alias Result Code 7; no conversion /log file written.\nReason: the "
                    "output's folder {F}/no/such/folder does not exist.\n"},
        ProgramCase{"NotDlis",
                    {"/dlis", "{F}/not_dlis.lis", "/lis", "{F}/out.lis", "/alias", kAlias},
                    54,
                    "Unable to start conversion for /dlis input file {F}/not_dlis.lis.\n"},
        ProgramCase{"NoInput", {"/alias", kAlias}, 55, "The /dlis input file is not specified\n"},
        ProgramCase{"NoParameters", {}, converters_test::kWindowRan, ""},
        ProgramCase{"Interactive", {"/d", "{F}/in.dlis", "/interactive"}, converters_test::kWindowRan, ""}),
    converters_test::case_name);

TEST(TolisProgram, ListsTheLongChannelsTheAliasFileDoesNotMapAndGoesOn) {
  testsupport::TempFolder folder;
  // Three cases in one file: GAMMA_RAY is long and unmapped, GR is unmapped but short, and
  // BULK_DENSITY is long but mapped by the alias file below.
  const std::string dlis =
      folder.write("in.dlis", test::dlis_with_channels({{"GAMMA_RAY", 2}, {"GR", 1}, {"BULK_DENSITY", 1}})).string();
  const std::string alias =
      folder.write("a.alias", testsupport::text_bytes("# test\n%CHANNEL\nBULK_DENSITY RHOB\n")).string();
  std::ostringstream out;
  WellioRoutines wellio;
  // Both outputs go to one stream, so the text keeps the order in which it was written. The exit
  // code is not looked at; the text decides.
  RunTolis({"/d", dlis, "/a", alias}, out, out, wellio, [](const CTolisCommandLineInfo&) { return 0; });
  // The match runs on from GAMMA_RAY straight into the success message, so it fails if GR or
  // BULK_DENSITY is listed after it, or if the run stops at the list.
  EXPECT_NE(out.str().find("Following DLIS channels not mapped by alias file:\nGAMMA_RAY\nSuccessful"),
            std::string::npos)
      << out.str();
}

// The demo's lines, run as the programs: DLIS to LIS with the sample alias
// file, and the LIS file back to DLIS.
TEST(ConverterPrograms, TheDemoLinesEndWith0) {
  testsupport::TempFolder folder;
  const std::string out = folder.path().string();
  // The order matters: the second run reads the demo.lis that the first one writes.
  const std::vector<std::vector<std::string>> runs = {
      {TOLIS_PROGRAM, "/dlis", VELTRANE_SAMPLES "/demo.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis",
       out + "/demo.lis", "/clog", out + "/DtoL.log"},
      {TODLIS_PROGRAM, "/lis", out + "/demo.lis", "/dlis", out + "/back.dlis"}};
  for (const std::vector<std::string>& run : runs) {
    pid_t child = 0;
    // An assertion that ends the test, since without a started child there is nothing to wait for.
    ASSERT_TRUE(platform::start_program(run, child).ok());
    // A limit against a hang, not a measure of speed.
    const platform::ChildState state = platform::wait_for_child(child, std::chrono::minutes(2));
    // How the child ended is checked beside its code, as a code of 0 alone would not show a normal
    // exit. These checks let the loop go on, and run[0] names the program that failed.
    EXPECT_EQ(state.end, platform::ChildEnd::exited) << run[0];
    EXPECT_EQ(state.code, 0) << run[0];
  }
  EXPECT_TRUE(std::filesystem::exists(out + "/back.dlis"));
  // The second run has no /clog, so its log takes the output's name, back, and not that of its
  // input, demo.lis.
  EXPECT_TRUE(std::filesystem::exists(out + "/back.log"));
}

}  // namespace
}  // namespace tolis

// todlis run as a user runs it, in a folder of its own: what a log name
// that is another file of the run does, an existing log, a cut-short
// input, an input that is not LIS, stray words, the help switch's
// spellings and what the messages name. Every file the folder held keeps
// its bytes unless the row says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "converters/shell/tests/program_process.h"
#include "converters/todlis/tests/lis_inputs.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace {

using converters_test::ProcessCase;

void write(const std::filesystem::path& path, const testsupport::Bytes& bytes) { testsupport::write_file(path, bytes); }

class TodlisProcess : public ::testing::TestWithParam<ProcessCase> {
 protected:
  TodlisProcess() {
    folder_.write("in.lis", converters_test::lis_disk_file());
    folder_.write("demo.dlis", testsupport::demo_dlis());
    folder_.write("notes.txt", testsupport::text_bytes("The user's own notes.\n"));
  }

  testsupport::TempFolder folder_;
};

TEST_P(TodlisProcess, EndsAsTheRowSays) {
  converters_test::expect_process_case(TODLIS_PROGRAM, GetParam(), folder_.path());
}

INSTANTIATE_TEST_SUITE_P(
    Todlis, TodlisProcess,
    ::testing::Values(
        ProcessCase{"Converted", {"/lis", "in.lis"}, 0, "",
                    "Successful conversion of /lis input file in.lis to /dlis output file in.dlis, see conversion "
                    "/log file written to in.log.\n",
                    {"in.dlis", "in.log"}},
        ProcessCase{"LogNamingTheInput",
                    {"/lis", "in.lis", "/dlis", "o.dlis", "/clog", "in.lis"},
                    47,
                    "The conversion log file in.lis would overwrite the /lis input file in.lis"},
        ProcessCase{"LogNamingTheOutput",
                    {"/lis", "in.lis", "/dlis", "o.dlis", "/clog", "./o.dlis"},
                    47,
                    "The conversion log file ./o.dlis would overwrite the /dlis output file o.dlis"},
        ProcessCase{"DefaultLogNamingTheInput",
                    {"/lis", "run.log"},
                    47,
                    "The conversion log file run.log would overwrite the /lis input file run.log",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "run.log", converters_test::lis_disk_file());
                    }},
        ProcessCase{"LogNamingAFileOfTheUsers",
                    {"/lis", "in.lis", "/clog", "notes.txt"},
                    48,
                    "The conversion log file notes.txt exists and is no conversion log"},
        ProcessCase{"OwnLogReplaced",
                    {"/lis", "in.lis"},
                    0,
                    "",
                    "see conversion /log file written to in.log.\n",
                    {"in.dlis"},
                    {"in.log"},
                    [](const std::filesystem::path& folder) {
                      write(folder / "in.log", testsupport::text_bytes(" Opened output Storage Unit old.dlis\n"));
                    }},
        ProcessCase{"StrayWordAfterAValue",
                    {"/lis", "in.lis", "/dlis", "o.dlis", "extra"},
                    49,
                    "\"extra\" is neither a switch nor the value of the switch before it"},
        ProcessCase{"HelpWithTwoDashes", {"--help"}, 43, "", "LIS to DLIS converter commandline syntax:\n"},
        ProcessCase{"HelpWithOneDash", {"-h"}, 43, "", "LIS to DLIS converter commandline syntax:\n"},
        ProcessCase{"HelpWithAQuestionMark", {"/?"}, 43, "", "LIS to DLIS converter commandline syntax:\n"},
        ProcessCase{"InputNotLis",
                    {"/lis", "demo.dlis", "/dlis", "o.dlis"},
                    53,
                    "Result Code 10, see conversion /log file written to o.log.\nReason: the /lis input file "
                    "demo.dlis is not a LIS file.\n",
                    "",
                    {"o.log"}},
        ProcessCase{"OutputFolderMissing",
                    {"/lis", "in.lis", "/dlis", "nodir/o.dlis"},
                    53,
                    "Result Code 7; no conversion /log file written.\nReason: the output's folder nodir does not "
                    "exist.\n"},
        ProcessCase{"LogFolderMissing",
                    {"/lis", "in.lis", "/clog", "nodir/o.log"},
                    0,
                    "The conversion log file nodir/o.log could not be written.\n",
                    "to /dlis output file in.dlis; no conversion /log file written.\n",
                    {"in.dlis"}},
        ProcessCase{"CutShortInput",
                    {"/lis", "half.lis"},
                    53,
                    "The /lis input file half.lis is cut short: it ends at byte ",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      testsupport::Bytes half = converters_test::lis_disk_file();
                      half.resize(half.size() / 2);
                      write(folder / "half.lis", half);
                    }}),
    converters_test::process_case_name);

}  // namespace

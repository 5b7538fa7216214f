// tolis run as a user runs it, in a folder of its own: what a log name
// that is another file of the run does, an existing log, a cut-short
// input, stray words, the help switch's spellings and what the messages
// name. Every file the folder held keeps its bytes unless the row says so.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "converters/shell/tests/program_process.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace {

using converters_test::ProcessCase;

const std::vector<std::string> kRun = {"/dlis", "demo.dlis", "/alias", "demo.alias"};

std::vector<std::string> run_with(std::vector<std::string> more) {
  std::vector<std::string> words = kRun;
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

void write(const std::filesystem::path& path, const testsupport::Bytes& bytes) { testsupport::write_file(path, bytes); }

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

constexpr int kWholeFrames = 4;
// Values of a frame whose record spans several visible records.
constexpr int kRecordSpanningValues = 64;

// A logical file of DEPT and a channel of `values` - 1 values (FSINGL) in
// visible records of at most 128 bytes: `frames` whole frame-data records,
// then one holding `last_values` values.
testsupport::Bytes dlis_of_frames(int values, int last_values, int frames) {
  const rp66::ObName frame{1, 0, "MAIN"};
  dlis::DlisFile unit({.max_visible_record_length = 128});
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType,
            dlis::channel_body({{.name = {1, 0, "DEPT"}, .representation_code = rp66::FSINGL, .units = "ft"},
                                {.name = {1, 0, "GR"},
                                 .representation_code = rp66::FSINGL,
                                 .dimension = {static_cast<uint32_t>(values - 1)}}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{.name = frame,
                                                 .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}},
                                                 .index_type = "BOREHOLE-DEPTH"}}));
  for (int k = 1; k <= frames + 1; ++k) {
    testsupport::Bytes record;
    for (int v = 0; v < (k <= frames ? values : last_values); ++v) {
      rp66::put_fsingl(record, static_cast<float>(k * 100 + v));
    }
    unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(frame, static_cast<uint32_t>(k), record));
  }
  return unit.bytes();
}

// The file of three whole frames and a fourth whose record spans visible
// records, ended after the visible record that holds the fourth's first
// segment: every visible record is whole, the last logical record is not.
testsupport::Bytes without_last_record_end(int values) {
  const testsupport::Bytes whole = dlis_of_frames(values, values, 3);
  const std::size_t before = dlis_of_frames(values, values, 2).size();
  std::size_t end = 80;  // the storage-unit label
  while (end < before) end += std::size_t{whole[end]} << 8 | whole[end + 1];
  // The fourth record starts in the visible record that ends at `end` or
  // in the next one: end after the first that holds a piece of it.
  if (end == before) end += std::size_t{whole[end]} << 8 | whole[end + 1];
  return testsupport::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(end));
}

// A logical file whose one frame holds a text channel alone, with two
// frames: no LIS frame can be made of it, so the run writes none.
testsupport::Bytes dlis_of_text_frames() {
  const rp66::ObName frame{1, 0, "MAIN"};
  dlis::DlisFile unit;
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body({{.name = {1, 0, "NOTE"}, .representation_code = rp66::ASCII}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{.name = frame, .channels = {{1, 0, "NOTE"}}}}));
  for (uint32_t k = 1; k <= 2; ++k) {
    testsupport::Bytes record;
    rp66::put_ascii(record, "A");
    unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(frame, k, record));
  }
  return unit.bytes();
}

// A logical file of DEPT and one log channel named `name`, two frames.
testsupport::Bytes dlis_with_channel_named(const std::string& name) {
  const rp66::ObName frame{1, 0, "MAIN"};
  dlis::DlisFile unit;
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType,
            dlis::channel_body({{.name = {1, 0, "DEPT"}, .representation_code = rp66::FSINGL, .units = "ft"},
                                {.name = {1, 0, name}, .representation_code = rp66::FSINGL}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{.name = frame,
                                                 .channels = {{1, 0, "DEPT"}, {1, 0, name}},
                                                 .index_type = "BOREHOLE-DEPTH"}}));
  for (uint32_t k = 1; k <= 2; ++k) {
    testsupport::Bytes record;
    rp66::put_fsingl(record, static_cast<float>(100 + k));
    rp66::put_fsingl(record, 1.5F);
    unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(frame, k, record));
  }
  return unit.bytes();
}

// The demo with byte `at` of its first segment's header made `value`, so
// that its first logical record is no FILE-HEADER: refused, nothing made.
ProcessCase headless_demo_case(const char* name, std::size_t at, uint8_t value) {
  return ProcessCase{.name = name,
                     .words = {"/dlis", "headless.dlis", "/alias", "demo.alias"},
                     .code = 53,
                     .err = "The /dlis input file headless.dlis is damaged: its first logical file has no "
                            "FILE-HEADER, so its readers would pass that file over. Nothing was converted.\n",
                     .prepare = [at, value](const std::filesystem::path& folder) {
                       testsupport::Bytes demo = testsupport::demo_dlis();
                       demo[at] = value;
                       write(folder / "headless.dlis", demo);
                     }};
}

// An input `file` that `prepare` makes, whose frames cannot all be taken:
// the run fails as an input error, its log kept, no output left.
ProcessCase input_error_case(const char* name, const char* file,
                             std::function<void(const std::filesystem::path&)> prepare) {
  return ProcessCase{.name = name,
                     .words = {"/dlis", file, "/alias", "demo.alias", "/lis", "o.lis"},
                     .code = 53,
                     .err = "Result Code 12,\nsee conversion /log file written to o.log.\nReason: Error on input "
                            "during RDFILE.\n",
                     .made = {"o.log"},
                     .prepare = std::move(prepare)};
}

class TolisProcess : public ::testing::TestWithParam<ProcessCase> {
 protected:
  TolisProcess() {
    folder_.write("demo.dlis", testsupport::demo_dlis());
    folder_.write("demo.alias", testsupport::text_bytes("# channels of the demo\n%CHANNEL\nGAMMA_RAY GR\n"));
    folder_.write("notes.txt", testsupport::text_bytes("The user's own notes.\n"));
  }

  testsupport::TempFolder folder_;
};

TEST_P(TolisProcess, EndsAsTheRowSays) {
  converters_test::expect_process_case(TOLIS_PROGRAM, GetParam(), folder_.path());
}

// The LIS reel header (bytes 35 to 42 of the file) names the input's
// storage set, "VELTRANE DEMO SET" cut to 8 characters; it was blank.
TEST_F(TolisProcess, TheReelHeaderNamesTheInputsStorageSet) {
  const converters_test::ProcessRun run = converters_test::run_in_folder(TOLIS_PROGRAM, kRun, folder_.path());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string lis = converters_test::file_text(folder_.path() / "demo.lis");
  ASSERT_GE(lis.size(), 42u);
  EXPECT_EQ(lis.substr(34, 8), "VELTRANE");
}

// A run that converted no frame fails, and keeps nothing under the output's
// name: the same command again fails the same way, not on an output it
// left behind.
TEST_F(TolisProcess, ARunThatWroteNoFrameLeavesNoOutputAndRunsAgainAlike) {
  folder_.write("text.dlis", dlis_of_text_frames());
  const std::vector<std::string> words = {"/dlis", "text.dlis", "/alias", "demo.alias", "/lis", "o.lis"};
  for (int run_number = 1; run_number <= 2; ++run_number) {
    SCOPED_TRACE(run_number);
    const converters_test::ProcessRun run = converters_test::run_in_folder(TOLIS_PROGRAM, words, folder_.path());
    EXPECT_EQ(run.code, 53) << run.out << run.err;
    EXPECT_NE(run.err.find("Result Code 28,"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Reason: No candidate Frame Types.\n"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "o.lis"));
    EXPECT_EQ(converters_test::temporary_files(folder_.path()), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "o.log"));
  }
}

// The demo with a letter in its label's sequence number ("P  1"), as some
// writers leave it: converted like the demo itself, the number read as 0
// and told of in the log, the other reader's notice on standard error.
TEST_F(TolisProcess, ALetterInTheLabelsSequenceNumberIsConvertedWithAWarning) {
  testsupport::Bytes damaged = testsupport::demo_dlis();
  damaged[0] = 'P';
  folder_.write("seq.dlis", damaged);
  const converters_test::ProcessRun demo = converters_test::run_in_folder(TOLIS_PROGRAM, kRun, folder_.path());
  ASSERT_EQ(demo.code, 0) << demo.out << demo.err;
  const std::vector<std::string> words = {"/dlis", "seq.dlis", "/alias", "demo.alias", "/lis", "o.lis"};
  const converters_test::ProcessRun run = converters_test::run_in_folder(TOLIS_PROGRAM, words, folder_.path());
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_EQ(run.err,
            "Invalid or unknown storage unit sequence number \"P  1\". On storage unit \"seq.dlis\".\n"
            "Default Value 1 assumed. On storage unit \"seq.dlis\".\n");
  EXPECT_NE(run.out.find("Successful conversion of /dlis input file seq.dlis\n"), std::string::npos) << run.out;
  EXPECT_EQ(converters_test::file_text(folder_.path() / "o.lis"),
            converters_test::file_text(folder_.path() / "demo.lis"));
  const std::string log = converters_test::file_text(folder_.path() / "o.log");
  EXPECT_NE(log.find("%CVOPEN-W First Storage Unit Sequence Number     0 is missing or out of order\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(converters_test::file_text(folder_.path() / "seq.dlis"), std::string(damaged.begin(), damaged.end()));
  EXPECT_EQ(converters_test::temporary_files(folder_.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Tolis, TolisProcess,
    ::testing::Values(
        ProcessCase{"Converted", kRun, 0, "", "Successful conversion of /dlis input file demo.dlis",
                    {"demo.lis", "demo.log"}},
        // Names the converter would read as a list of inputs, or without
        // their double quote: the files named are the files converted.
        ProcessCase{"InputNamedLikeAList",
                    {"/dlis", "@in.dlis", "/alias", "demo.alias", "/lis", "o.lis"},
                    0,
                    "",
                    "Successful conversion of /dlis input file @in.dlis",
                    {"o.lis", "o.log"},
                    {},
                    [](const std::filesystem::path& folder) { write(folder / "@in.dlis", testsupport::demo_dlis()); }},
        ProcessCase{"OutputNamedWithADoubleQuote",
                    run_with({"/lis", "\"o.lis"}),
                    0,
                    "",
                    " to /lis output file \"o.lis",
                    {"\"o.lis", "\"o.log"}},
        // A name ending in a blank the converter would take without it:
        // demo.dlis, not the text file "demo.dlis ".
        ProcessCase{.name = "InputNameEndingInABlank",
                    .words = {"/dlis", "demo.dlis ", "/alias", "demo.alias", "/lis", "o.lis"},
                    .code = 49,
                    .err = "The /dlis input file \"demo.dlis \" ends in a blank, which the converter drops",
                    .prepare = [](const std::filesystem::path& folder) {
                      write(folder / "demo.dlis ", testsupport::text_bytes("not DLIS\n"));
                    },
                    .quiet = true},
        ProcessCase{.name = "OutputNameEndingInABlank",
                    .words = run_with({"/lis", "o.lis "}),
                    .code = 49,
                    .err = "The /lis output file \"o.lis \" ends in a blank, which the converter drops",
                    .quiet = true},
        // A name from the input with control bytes is listed escaped: it
        // moves no cursor and ends no line.
        ProcessCase{"UnmappedChannelNamedWithControlBytes",
                    {"/dlis", "names.dlis", "/alias", "demo.alias", "/lis", "o.lis"},
                    0,
                    "",
                    "Following DLIS channels not mapped by alias file:\nGAMMA\\x1B[2J\\x0DX\n",
                    {"o.lis", "o.log"},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "names.dlis", dlis_with_channel_named("GAMMA\x1b[2J\rX"));
                    }},
        ProcessCase{"LogNamingTheInput",
                    run_with({"/lis", "y.lis", "/clog", "demo.dlis"}),
                    47,
                    "The conversion log file demo.dlis would overwrite the /dlis input file demo.dlis"},
        ProcessCase{"LogNamingTheAliasFile",
                    run_with({"/lis", "y.lis", "/clog", "./demo.alias"}),
                    47,
                    "The conversion log file ./demo.alias would overwrite the /alias file demo.alias"},
        ProcessCase{"LogNamingTheOutput",
                    run_with({"/lis", "y.lis", "/clog", "y.lis"}),
                    47,
                    "The conversion log file y.lis would overwrite the /lis output file y.lis"},
        ProcessCase{.name = "LogNamingAFileOfTheUsers",
                    .words = run_with({"/clog", "notes.txt"}),
                    .code = 48,
                    .err = "The conversion log file notes.txt exists and is no conversion log",
                    .quiet = true},
        ProcessCase{.name = "OutputIsTheInput",
                    .words = run_with({"/lis", "demo.dlis"}),
                    .code = 47,
                    .err = "Input name can't be same as Output!",
                    .quiet = true},
        ProcessCase{.name = "OutputIsAFileOfTheUsers",
                    .words = run_with({"/lis", "notes.txt"}),
                    .code = 48,
                    .err = "The /lis output file notes.txt already exists. Can't overwrite",
                    .quiet = true},
        ProcessCase{.name = "OutputIsAFolder",
                    .words = run_with({"/lis", "o.lis"}),
                    .code = 48,
                    .err = "The /lis output file o.lis already exists. Can't overwrite",
                    .prepare = [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / "o.lis"); },
                    .quiet = true},
        ProcessCase{.name = "OutputIsAPipe",
                    .words = run_with({"/lis", "o.lis"}),
                    .code = 48,
                    .err = "The /lis output file o.lis already exists. Can't overwrite",
                    .prepare = [](const std::filesystem::path& folder) { ASSERT_EQ(mkfifo((folder / "o.lis").c_str(), 0600), 0); },
                    .quiet = true},
        ProcessCase{.name = "OutputFolderIsAFile",
                    .words = run_with({"/lis", "notes.txt/o.lis"}),
                    .code = 50,
                    .err = "The /lis output file notes.txt/o.lis cannot be written: the free space of its folder could not be learnt.\n",
                    .quiet = true},
        // Refused for its length, which is what stops it, and named.
        ProcessCase{.name = "OutputPathLongerThanAPathMayBe",
                    .words = run_with({"/lis", std::string(4100, 'd') + "/o.lis"}),
                    .code = 50,
                    .err = "The /lis output file " + std::string(4100, 'd') +
                           "/o.lis cannot be written: its path is longer than the 4095 bytes a path may have.\n",
                    .quiet = true},
        ProcessCase{.name = "LogIsAPipe",
                    .words = run_with({"/clog", "run.log"}),
                    .code = 48,
                    .err = "The conversion log file run.log exists and is no conversion log",
                    .prepare = [](const std::filesystem::path& folder) { ASSERT_EQ(mkfifo((folder / "run.log").c_str(), 0600), 0); },
                    .quiet = true},
        ProcessCase{"DefaultLogOfTheUsers",
                    kRun,
                    48,
                    "The conversion log file demo.log exists and is no conversion log",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "demo.log", testsupport::text_bytes("A log of the user's.\n"));
                    }},
        ProcessCase{"OwnLogReplaced",
                    kRun,
                    0,
                    "",
                    "see conversion /log file written to demo.log.\n",
                    {"demo.lis"},
                    {"demo.log"},
                    [](const std::filesystem::path& folder) {
                      write(folder / "demo.log", testsupport::text_bytes(" Opened output Storage Unit old.lis\n"));
                    }},
        ProcessCase{"StrayWordAfterAValue",
                    run_with({"/lis", "o.lis", "extra"}),
                    49,
                    "\"extra\" is neither a switch nor the value of the switch before it"},
        ProcessCase{"PathWithABlank",
                    {"/dlis", "my", "demo.dlis", "/alias", "demo.alias"},
                    49,
                    "\"demo.dlis\" is neither a switch nor the value of the switch before it"},
        // A switch whose value does not come: the run converted into the
        // default output instead.
        ProcessCase{.name = "ValueMissingAtTheEnd",
                    .words = run_with({"/lis"}),
                    .code = 49,
                    .err = "The switch \"/lis\" takes a value: the word after it (see /help).\n",
                    .quiet = true},
        ProcessCase{.name = "SwitchWhereAValueIsDue",
                    .words = run_with({"/lis", "/clog", "run.log"}),
                    .code = 49,
                    .err = "The switch \"/lis\" takes a value",
                    .quiet = true},
        ProcessCase{"UnknownSwitch", run_with({"-platform", "offscreen"}), 49,
                    "\"-platform\" is not a switch of this program"},
        ProcessCase{"HelpWithTwoDashes", {"--help"}, 43, "", "DLIS to LIS converter commandline syntax:\n"},
        ProcessCase{"HelpWithOneDash", {"-h"}, 43, "", "DLIS to LIS converter commandline syntax:\n"},
        ProcessCase{"HelpWithAQuestionMark", {"/?"}, 43, "", "DLIS to LIS converter commandline syntax:\n"},
        ProcessCase{"OutputFolderMissing",
                    run_with({"/lis", "nodir/o.lis"}),
                    53,
                    "Result Code 7; no conversion /log file written.\nReason: the output's folder nodir does not "
                    "exist.\n"},
        // A folder the user may not write into: the system's reason.
        ProcessCase{.name = "OutputFolderReadOnly",
                    .words = run_with({"/lis", "ro/o.lis"}),
                    .code = 53,
                    .err = "Reason: the /lis output file ro/o.lis cannot be written in its folder ro: Permission "
                           "denied.\n",
                    .prepare = [](const std::filesystem::path& folder) {
                      converters_test::make_read_only_folder(folder / "ro");
                    },
                    .unprivileged = true},
        // An empty name read as none: the run took the default names.
        ProcessCase{.name = "OutputNamedEmpty",
                    .words = run_with({"/lis", ""}),
                    .code = 50,
                    .err = "The switch /lis is followed by an empty name: name the /lis output file after it, or "
                           "leave the switch out for its default name.\n",
                    .quiet = true},
        ProcessCase{.name = "LogNamedEmpty",
                    .words = run_with({"/clog", ""}),
                    .code = 50,
                    .err = "The switch /clog is followed by an empty name: name the conversion log file after it, "
                           "or leave the switch out for its default name.\n",
                    .quiet = true},
        // A later name replaces the empty one.
        ProcessCase{"OutputNamedEmptyThenNamed",
                    run_with({"/lis", "", "/l", "o.lis"}),
                    0,
                    "",
                    "Successful conversion of /dlis input file demo.dlis\n to /lis output file o.lis\n",
                    {"o.lis", "o.log"}},
        // A name ending in "/" names no file: the whole input was
        // converted before the output failed to take it (53), and the log
        // was written and lost (0).
        ProcessCase{.name = "OutputNameEndingInASlash",
                    .words = run_with({"/lis", "o.lis/"}),
                    .code = 50,
                    .err = "The /lis output file o.lis/ cannot be written: its name ends in \"/\", which names a "
                           "folder, not a file.\n",
                    .quiet = true},
        ProcessCase{.name = "LogNameEndingInASlash",
                    .words = run_with({"/clog", "o.log/"}),
                    .code = 50,
                    .err = "The conversion log file o.log/ cannot be written: its name ends in \"/\", which names "
                           "a folder, not a file.\n",
                    .quiet = true},
        // A log the user named that cannot be written is refused before
        // anything is converted; its lines went to standard output.
        ProcessCase{.name = "LogFolderMissing",
                    .words = run_with({"/clog", "nodir/o.log"}),
                    .code = 50,
                    .err = "The conversion log file nodir/o.log cannot be written in its folder nodir: No such file "
                           "or directory. Name another log with /clog.\n",
                    .quiet = true},
        ProcessCase{.name = "LogFolderReadOnly",
                    .words = run_with({"/clog", "ro/o.log"}),
                    .code = 50,
                    .err = "The conversion log file ro/o.log cannot be written in its folder ro: Permission denied.",
                    .prepare = [](const std::filesystem::path& folder) {
                      converters_test::make_read_only_folder(folder / "ro");
                    },
                    .quiet = true,
                    .unprivileged = true},
        ProcessCase{"CutShortInput",
                    {"/dlis", "half.dlis", "/alias", "demo.alias"},
                    53,
                    "The /dlis input file half.dlis is cut short: it ends at byte ",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      testsupport::Bytes half = testsupport::demo_dlis();
                      half.resize(half.size() / 2);
                      write(folder / "half.dlis", half);
                    }},
        ProcessCase{"CutInsideItsLabel",
                    {"/dlis", "label.dlis", "/alias", "demo.alias"},
                    53,
                    "The /dlis input file label.dlis is cut short: it ends at byte 37, inside a record from byte 0 "
                    "to 80. Nothing was converted.\n",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      testsupport::Bytes demo = testsupport::demo_dlis();
                      demo.resize(37);
                      write(folder / "label.dlis", demo);
                    }},
        // The demo's first segment no longer a FILE-HEADER (its attributes
        // say indirectly formatted, or its type is another set's): its
        // reader would pass the first logical file over and convert the
        // second alone.
        headless_demo_case("FirstSegmentsAttributesNoFileHeaders", 86, 0x00),
        headless_demo_case("FirstSegmentsTypeNoFileHeaders", 87, 1),
        // The demo's first visible record made too long (its length's byte
        // 0x03 made 0x73): the readers read nothing of the storage set.
        ProcessCase{.name = "FirstVisibleRecordRunningPastTheEnd",
                    .words = {"/dlis", "long.dlis", "/alias", "demo.alias"},
                    .code = 53,
                    .err = "The /dlis input file long.dlis is cut short: it ends at byte 2496, inside a record from "
                           "byte 80 to 29760. Nothing was converted.\n",
                    .prepare =
                        [](const std::filesystem::path& folder) {
                          testsupport::Bytes demo = testsupport::demo_dlis();
                          demo[80] = 0x73;
                          write(folder / "long.dlis", demo);
                        }},
        // The demo's logical-record segments standing alone (no label, no
        // visible record), ending inside the second: bytes of no storage
        // unit, not a file cut short.
        ProcessCase{"SegmentsWithoutTheirStorageUnit",
                    {"/dlis", "segments.dlis", "/alias", "demo.alias"},
                    54,
                    "Unknown format for storage unit \"segments.dlis\".\nUnable to start conversion for /dlis "
                    "input file segments.dlis.\n",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      const testsupport::Bytes demo = testsupport::demo_dlis();
                      constexpr std::size_t kFirstSegment = 80 + 4;
                      const auto length_at = [&demo](std::size_t at) { return std::size_t{demo[at]} << 8 | demo[at + 1]; };
                      const std::size_t second = kFirstSegment + length_at(kFirstSegment);
                      write(folder / "segments.dlis",
                            testsupport::Bytes(demo.begin() + kFirstSegment, demo.begin() + second + length_at(second) / 2));
                    }},
        // Inputs whose frames are not all there: never a success, no
        // output left; a file cut short is not converted at all.
        input_error_case("FrameDataRecordHoldingPartOfAFrame", "part.dlis",
                         [](const std::filesystem::path& folder) {
                           write(folder / "part.dlis", dlis_of_frames(8, 1, kWholeFrames));
                         }),
        // The demo's logical files twice over, the second copy's first
        // FILE-HEADER record given another set record's type (5): its file
        // reads as more of the one before, whose frame numbers then run
        // back, so its frames would overwrite frames already taken.
        input_error_case("FileHeaderOfAnotherRecordTypeAfterTheSameFile", "twice.dlis",
                         [](const std::filesystem::path& folder) {
                           const testsupport::Bytes demo = testsupport::demo_dlis();
                           testsupport::Bytes twice = demo;
                           constexpr std::size_t kLabel = 80;
                           twice.insert(twice.end(), demo.begin() + kLabel, demo.end());
                           // The copy's first visible record header (4
                           // bytes), then its first segment's length,
                           // attributes and type.
                           twice[demo.size() + 4 + 3] = 5;
                           write(folder / "twice.dlis", twice);
                         }),
        ProcessCase{"CutInsideAFrameDataRecord",
                    {"/dlis", "part.dlis", "/alias", "demo.alias", "/lis", "o.lis"},
                    53,
                    "The /dlis input file part.dlis is cut short: it ends at byte ",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      testsupport::Bytes whole = dlis_of_frames(kRecordSpanningValues, kRecordSpanningValues, 3);
                      whole.resize(whole.size() - 30);
                      write(folder / "part.dlis", whole);
                    }},
        ProcessCase{"FrameDataRecordWithoutItsLastPart",
                    {"/dlis", "part.dlis", "/alias", "demo.alias", "/lis", "o.lis"},
                    53,
                    "The /dlis input file part.dlis is cut short: it ends at byte ",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "part.dlis", without_last_record_end(kRecordSpanningValues));
                    }}),
    converters_test::process_case_name);

}  // namespace

namespace {

// A channel whose DIMENSION says 119,996,672 values (one UVARI) in a file
// of a few hundred bytes, alone and with fifteen frames: no LIS datum can
// hold such a channel, so the conversion is refused in little memory and
// time, and the run does not end as a successful conversion.
testsupport::Bytes dlis_with_an_oversized_channel(int frames) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  const rp66::ObName frame{1, 0, "MAIN"};
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType,
            dlis::channel_body({{.name = {1, 0, "DEPT"}, .representation_code = rp66::FSINGL, .units = "ft"},
                                {.name = {1, 0, "GR"}, .representation_code = rp66::FSINGL},
                                {.name = {1, 0, "BIG"}, .representation_code = rp66::FSINGL,
                                 .dimension = {119996672}}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{.name = frame,
                                                 .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}, {1, 0, "BIG"}},
                                                 .index_type = "BOREHOLE-DEPTH"}}));
  for (int k = 1; k <= frames; ++k) {
    testsupport::Bytes values;
    for (int v = 0; v < 6; ++v) rp66::put_fsingl(values, static_cast<float>(k * 10 + v));
    unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(frame, static_cast<uint32_t>(k), values));
  }
  return unit.bytes();
}

class TolisOversizedChannel : public ::testing::TestWithParam<int> {};

// Measured against a run of the demo file first (the sanitized build's
// tolis alone holds about 150 MB and takes about a second of processor
// time): the oversized run may pass its peak by no more than 64 MB, and
// take no more than three times its processor time and a second (under
// load it takes about twice; it took 10.5 s and 1.45 GB before).
TEST_P(TolisOversizedChannel, IsRefusedInBoundedMemoryAndTime) {
  testsupport::TempFolder folder;
  folder.write("demo.dlis", testsupport::demo_dlis());
  folder.write("demo.alias", testsupport::text_bytes("# channels of the demo\n%CHANNEL\nGAMMA_RAY GR\n"));
  const testsupport::Bytes input = dlis_with_an_oversized_channel(GetParam());
  folder.write("big.dlis", input);
  ASSERT_EQ(converters_test::run_in_folder(TOLIS_PROGRAM, kRun, folder.path()).code, 0);
  const converters_test::ChildrenUsage ordinary = converters_test::children_usage();
  const converters_test::ProcessRun run =
      converters_test::run_in_folder(TOLIS_PROGRAM, {"/dlis", "big.dlis", "/alias", "demo.alias"}, folder.path());
  const converters_test::ChildrenUsage both = converters_test::children_usage();
  EXPECT_LT(both.peak_bytes - ordinary.peak_bytes, int64_t{64} << 20);
  EXPECT_LT(both.seconds - ordinary.seconds, 3 * ordinary.seconds + 1.0);
  EXPECT_EQ(converters_test::file_text(folder.path() / "big.dlis"), std::string(input.begin(), input.end()));
  if (GetParam() == 0) {
    // No frame: no channel buffers, and the sets convert.
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    return;
  }
  EXPECT_EQ(run.code, 53) << run.out << run.err;
  EXPECT_EQ(run.out.find("Successful"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("Reason: (Channel) Buffer allocation failed"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "big.lis"));
}

INSTANTIATE_TEST_SUITE_P(Tolis, TolisOversizedChannel, ::testing::Values(0, 15));

}  // namespace

namespace {

// A conversion interrupted half-way ends with 128 + the signal, leaves no
// output under its name and no temporary file beside it, says no success,
// and the input is as it was: SIGTERM here (Ctrl-C is the suite's
// InterruptedRunTest).
class TolisInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(TolisInterrupted, LeavesNoOutputNorTemporaryFileAndTheInputAsItWas) {
  testsupport::TempFolder folder;
  // Long enough that the output is still being written when it is interrupted.
  const testsupport::Bytes input = testsupport::demo_dlis(30000);
  folder.write("long.dlis", input);
  folder.write("demo.alias", testsupport::text_bytes("# channels of the demo\n%CHANNEL\nGAMMA_RAY GR\n"));
  converters_test::expect_interrupted_run_leaves_nothing(
      TOLIS_PROGRAM, {"/dlis", "long.dlis", "/alias", "demo.alias", "/lis", "out.lis"}, folder.path(), GetParam(),
      "out.lis", "long.dlis", input);
}

INSTANTIATE_TEST_SUITE_P(Tolis, TolisInterrupted, ::testing::Values(SIGTERM));

}  // namespace

namespace {

// Two runs on one output with logs of their own, started together: the
// second is refused as it starts, not after converting the whole input.
TEST(TolisSameOutput, ASecondRunWithItsOwnLogIsRefusedAtItsStart) {
  testsupport::TempFolder folder;
  // Long enough that the first is converting while the second starts.
  const testsupport::Bytes input = testsupport::demo_dlis(30000);
  folder.write("long.dlis", input);
  folder.write("demo.alias", testsupport::text_bytes("# channels of the demo\n%CHANNEL\nGAMMA_RAY GR\n"));
  converters_test::expect_second_run_on_an_output_refused_at_its_start(
      {TOLIS_PROGRAM,
       {"/dlis", "long.dlis", "/alias", "demo.alias", "/lis", "out.lis", "/clog", "a.log"},
       "a.log",
       {"/dlis", "long.dlis", "/alias", "demo.alias", "/lis", "out.lis", "/clog", "b.log"},
       "b.log",
       "out.lis",
       "The /lis output file out.lis is being written by another run, into ./.out.lis.tmp-"},
      folder.path(), "long.dlis", input);
}

}  // namespace

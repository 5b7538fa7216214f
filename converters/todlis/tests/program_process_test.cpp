// todlis run as a user runs it, in a folder of its own: what a log name
// that is another file of the run does, an existing log, a cut-short
// input, an input that is not LIS, stray words, the help switch's
// spellings and what the messages name. Every file the folder held keeps
// its bytes unless the row says so.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "converters/shell/tests/program_process.h"
#include "converters/todlis/tests/lis_inputs.h"
#include "testsupport/demo_samples.h"
#include "testsupport/file_size_limit.h"
#include "testsupport/fixtures.h"

namespace {

using converters_test::depth_log_gr;
using converters_test::depth_log_with_format;
using converters_test::gr_with;
using converters_test::ProcessCase;

void write(const std::filesystem::path& path, const testsupport::Bytes& bytes) { testsupport::write_file(path, bytes); }

namespace lis = testsupport::lis;

// A LIS disk file of the depth log with the data records `add_data` lays out.
testsupport::Bytes lis_with_data(const std::function<void(lis::LisFile&)>& add_data) {
  return testsupport::unencapsulated(converters_test::lis_depth_log_of(add_data));
}

// The LIS disk file `bytes` (physical records one after the other) cut
// where its first file trailer begins: whole records, the last logical
// file without its end.
testsupport::Bytes cut_before_file_trailer(testsupport::Bytes bytes) {
  constexpr std::size_t kHeader = 4;
  for (std::size_t at = 0; at + kHeader < bytes.size();) {
    const bool continued = (bytes[at + 3] & 0x02) != 0;
    if (!continued && bytes[at + kHeader] == lis::kFileTrailerType) {
      bytes.resize(at);
      break;
    }
    at += static_cast<std::size_t>((bytes[at] << 8) | bytes[at + 1]);
  }
  return bytes;
}

// The physical records of the depth log up to its file trailer: the last
// logical file without its end.
std::vector<testsupport::Block> blocks_before_file_trailer() {
  std::vector<testsupport::Block> blocks = converters_test::lis_depth_log();
  const auto trailer = std::find_if(blocks.begin(), blocks.end(), [](const testsupport::Block& block) {
    return !block.mark && block.data.size() > 4 && block.data[4] == lis::kFileTrailerType;
  });
  blocks.erase(trailer, blocks.end());
  return blocks;
}

// The records of `blocks` one after the other, each followed by `zeros`
// zero bytes (a writer padding its records).
testsupport::Bytes padded_between(const std::vector<testsupport::Block>& blocks, std::size_t zeros) {
  testsupport::Bytes bytes;
  for (const testsupport::Block& block : blocks) {
    if (block.mark) continue;
    bytes.insert(bytes.end(), block.data.begin(), block.data.end());
    bytes.insert(bytes.end(), zeros, 0);
  }
  return bytes;
}

// The depth log in TIF records, `behind` after each physical record inside
// its TIF record, as writers pad their records to a size of their own.
testsupport::Bytes tif_padded_inside(const testsupport::Bytes& behind) {
  std::vector<testsupport::Block> blocks = converters_test::lis_depth_log();
  for (testsupport::Block& block : blocks) {
    if (!block.mark) block.data.insert(block.data.end(), behind.begin(), behind.end());
  }
  return testsupport::tif(blocks);
}

// A row converting the depth log in TIF records padded with `behind`.
ProcessCase tif_padded_inside_case(const char* name, const testsupport::Bytes& behind) {
  return ProcessCase{name,
                     {"/lis", "padded.tif", "/dlis", "o.dlis"},
                     0,
                     "",
                     "Successful conversion of /lis input file padded.tif to /dlis output file o.dlis",
                     {"o.dlis", "o.log"},
                     {},
                     [behind](const std::filesystem::path& folder) {
                       write(folder / "padded.tif", tif_padded_inside(behind));
                     }};
}

// What a row writes before its run: `bytes` under `name`, cut after their
// first `size` bytes.
std::function<void(const std::filesystem::path&)> writes_cut(const char* name, testsupport::Bytes bytes,
                                                             std::size_t size) {
  bytes.resize(size);
  return [name, bytes](const std::filesystem::path& folder) { write(folder / name, bytes); };
}

constexpr char kWithoutFileTrailer[] = " without the trailer of its last logical file, which begins at byte ";

// What a run whose frames were not all read ends with.
constexpr char kFramesNotAllReadEnd[] =
    "Unsuccessful conversion of /lis input file part.lis to /dlis output file o.dlis Result Code 12, see "
    "conversion /log file written to o.log.\nReason: Error on input during RDFILE.\n";

// The depth log with `zeros` zero bytes after each record, converted: the
// input is damaged from the zeros after its first record on.
ProcessCase padded_input_case(const char* name, std::size_t zeros) {
  return ProcessCase{name,
                     {"/lis", "padded.lis", "/dlis", "o.dlis"},
                     53,
                     "The /lis input file padded.lis is damaged: the zeros from byte 132 stand between two records, "
                     "where a record's header belongs. Nothing was converted.\n",
                     "",
                     {},
                     {},
                     [zeros](const std::filesystem::path& folder) {
                       write(folder / "padded.lis", padded_between(converters_test::lis_depth_log(), zeros));
                     }};
}

// The depth log in TIF records (the reel header's physical record from
// byte 12 to 144, the tape header's from 156 to 288) cut at `size`: no
// logical file begun after the header at `header_at`.
ProcessCase tif_cut_before_its_file_case(const char* name, std::size_t size, int header_at) {
  return ProcessCase{name,
                     {"/lis", "cut.tif", "/dlis", "o.dlis"},
                     53,
                     "The /lis input file cut.tif is cut short: it ends at byte " + std::to_string(size) +
                         " with no logical file after the reel or tape header at byte " + std::to_string(header_at) +
                         ". Nothing was converted.\n",
                     "",
                     {},
                     {},
                     writes_cut("cut.tif", testsupport::tif(converters_test::lis_depth_log()), size)};
}

// The depth log (in TIF records when `tif`) with its reel header's type
// byte made 0: a data record where the reel header was, before any file
// header. The reader would make a logical file up for it and lose it.
ProcessCase reel_header_made_data_case(const char* name, bool tif) {
  const std::string input = tif ? "damaged.tif" : "damaged.lis";
  // The reel header's physical record starts the file, or the first TIF
  // record's 12-byte header; its logical record's type follows the
  // physical record's 4-byte header.
  const std::size_t type_at = (tif ? 12 : 0) + 4;
  const int record_at = tif ? 12 : 0;
  return ProcessCase{name,
                     {"/lis", input, "/dlis", "o.dlis"},
                     53,
                     "The /lis input file " + input + " is damaged: its data record at byte " +
                         std::to_string(record_at) +
                         " belongs to no logical file (no file header opens one before it), so its readers would "
                         "make up a logical file for it and lose its data. Nothing was converted.\n",
                     "",
                     {},
                     {},
                     [input, tif, type_at](const std::filesystem::path& folder) {
                       testsupport::Bytes bytes = tif ? testsupport::tif(converters_test::lis_depth_log())
                                                      : converters_test::lis_disk_file();
                       ASSERT_EQ(bytes[type_at], lis::kReelHeaderType);
                       bytes[type_at] = lis::kNormalDataType;
                       write(folder / input, bytes);
                     }};
}

// The depth log with a data format specification that does not lay out its
// frames (or, with `data_first`, after its data record): converted with 0
// before, the values read from the wrong bytes or lost; now a failed run
// that keeps its log and no output.
ProcessCase unlaid_format_case(const char* name, const lis::DatumSpec& gr, int frame_size, bool data_first = false,
                               int frames = 6) {
  return ProcessCase{name,
                     {"/lis", "format.lis", "/dlis", "o.dlis"},
                     53,
                     "Unsuccessful conversion of /lis input file format.lis to /dlis output file o.dlis Result Code "
                     "12, see conversion /log file written to o.log.\nReason: Error on input during RDFILE.\n",
                     "",
                     {"o.log"},
                     {},
                     [gr, frame_size, data_first, frames](const std::filesystem::path& folder) {
                       write(folder / "format.lis", depth_log_with_format(gr, frame_size, data_first, frames));
                     }};
}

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

// A disk that fills (here a file-size limit the program inherits) refuses
// the output's bytes: the run fails and points at its log, the log gives
// the system's reason once, and neither the output nor a temporary file
// stays.
TEST_F(TodlisProcess, AnOutputTheSystemRefusesHasItsReasonInTheLog) {
  folder_.write("big.lis", converters_test::lis_disk_file("WLS   .001", "99/12/31", 2000));
  converters_test::ProcessRun run;
  {
    const testsupport::FileSizeLimit limit(8192);
    run = converters_test::run_in_folder(TODLIS_PROGRAM, {"/lis", "big.lis"}, folder_.path());
  }
  EXPECT_EQ(run.code, 53) << run.err;
  EXPECT_NE(run.err.find("see conversion /log file written to big.log."), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("Successful"), std::string::npos) << run.out;
  const std::string log = converters_test::file_text(folder_.path() / "big.log");
  const std::string reason = " Output not written: big.dlis: File too large\n";
  ASSERT_NE(log.find(reason), std::string::npos) << log;
  EXPECT_EQ(log.find(reason), log.rfind(reason)) << log;
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "big.dlis"));
  EXPECT_EQ(converters_test::temporary_files(folder_.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Todlis, TodlisProcess,
    ::testing::Values(
        ProcessCase{"Converted", {"/lis", "in.lis"}, 0, "",
                    "Successful conversion of /lis input file in.lis to /dlis output file in.dlis, see conversion "
                    "/log file written to in.log.\n",
                    {"in.dlis", "in.log"}},
        // Names the converter would read as a list of inputs, or without
        // their double quote: the files named are the files converted.
        ProcessCase{"InputNamedLikeAList",
                    {"/lis", "@in.lis", "/dlis", "o.dlis"},
                    0,
                    "",
                    "Successful conversion of /lis input file @in.lis to /dlis output file o.dlis",
                    {"o.dlis", "o.log"},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "@in.lis", converters_test::lis_disk_file());
                    }},
        ProcessCase{"OutputNamedWithADoubleQuote",
                    {"/lis", "in.lis", "/dlis", "\"o.dlis"},
                    0,
                    "",
                    "Successful conversion of /lis input file in.lis to /dlis output file \"o.dlis",
                    {"\"o.dlis", "\"o.log"}},
        // A name ending in a blank the converter would take without it:
        // in.lis, not the text file "in.lis ".
        ProcessCase{.name = "InputNameEndingInABlank",
                    .words = {"/lis", "in.lis ", "/dlis", "o.dlis"},
                    .code = 49,
                    .err = "The /lis input file \"in.lis \" ends in a blank, which the converter drops",
                    .prepare = [](const std::filesystem::path& folder) {
                      write(folder / "in.lis ", testsupport::text_bytes("not LIS\n"));
                    },
                    .quiet = true},
        ProcessCase{.name = "OutputNameEndingInABlank",
                    .words = {"/lis", "in.lis", "/dlis", "o.dlis "},
                    .code = 49,
                    .err = "The /dlis output file \"o.dlis \" ends in a blank, which the converter drops",
                    .quiet = true},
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
        ProcessCase{.name = "LogNamingAFileOfTheUsers",
                    .words = {"/lis", "in.lis", "/clog", "notes.txt"},
                    .code = 48,
                    .err = "The conversion log file notes.txt exists and is no conversion log",
                    .quiet = true},
        ProcessCase{.name = "OutputIsTheInput",
                    .words = {"/lis", "in.lis", "/dlis", "in.lis"},
                    .code = 47,
                    .err = "Input name can't be same as Output!",
                    .quiet = true},
        ProcessCase{.name = "OutputIsAFileOfTheUsers",
                    .words = {"/lis", "in.lis", "/dlis", "notes.txt"},
                    .code = 48,
                    .err = "The /dlis output file notes.txt already exists. Can't overwrite",
                    .quiet = true},
        ProcessCase{.name = "OutputIsAFolder",
                    .words = {"/lis", "in.lis", "/dlis", "o.dlis"},
                    .code = 48,
                    .err = "The /dlis output file o.dlis already exists. Can't overwrite",
                    .prepare = [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / "o.dlis"); },
                    .quiet = true},
        ProcessCase{.name = "OutputIsAPipe",
                    .words = {"/lis", "in.lis", "/dlis", "o.dlis"},
                    .code = 48,
                    .err = "The /dlis output file o.dlis already exists. Can't overwrite",
                    .prepare = [](const std::filesystem::path& folder) { ASSERT_EQ(mkfifo((folder / "o.dlis").c_str(), 0600), 0); },
                    .quiet = true},
        ProcessCase{.name = "OutputFolderIsAFile",
                    .words = {"/lis", "in.lis", "/dlis", "notes.txt/o.dlis"},
                    .code = 50,
                    .err = "The /dlis output file notes.txt/o.dlis cannot be written: the free space of its folder could not be learnt.\n",
                    .quiet = true},
        // Refused for its length, which is what stops it, and named.
        ProcessCase{.name = "OutputPathLongerThanAPathMayBe",
                    .words = {"/lis", "in.lis", "/dlis", std::string(4100, 'd') + "/o.dlis"},
                    .code = 50,
                    .err = "The /dlis output file " + std::string(4100, 'd') +
                           "/o.dlis cannot be written: its path is longer than the 4095 bytes a path may have.\n",
                    .quiet = true},
        ProcessCase{.name = "LogIsAPipe",
                    .words = {"/lis", "in.lis", "/clog", "run.log"},
                    .code = 48,
                    .err = "The conversion log file run.log exists and is no conversion log",
                    .prepare = [](const std::filesystem::path& folder) { ASSERT_EQ(mkfifo((folder / "run.log").c_str(), 0600), 0); },
                    .quiet = true},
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
        // A folder the user may not write into: the system's reason.
        ProcessCase{.name = "OutputFolderReadOnly",
                    .words = {"/lis", "in.lis", "/dlis", "ro/o.dlis"},
                    .code = 53,
                    .err = "Reason: the /dlis output file ro/o.dlis cannot be written in its folder ro: Permission "
                           "denied.\n",
                    .prepare = [](const std::filesystem::path& folder) {
                      converters_test::make_read_only_folder(folder / "ro");
                    },
                    .unprivileged = true},
        // An empty name read as none: the run took the default names.
        ProcessCase{.name = "OutputNamedEmpty",
                    .words = {"/lis", "in.lis", "/dlis", ""},
                    .code = 50,
                    .err = "The switch /dlis is followed by an empty name: name the /dlis output file after it, or "
                           "leave the switch out for its default name.\n",
                    .quiet = true},
        ProcessCase{.name = "LogNamedEmpty",
                    .words = {"/lis", "in.lis", "/clog", ""},
                    .code = 50,
                    .err = "The switch /clog is followed by an empty name: name the conversion log file after it, "
                           "or leave the switch out for its default name.\n",
                    .quiet = true},
        // A name ending in "/" names no file: the whole input was
        // converted before the output failed to take it (53), and the log
        // was written and lost (0).
        ProcessCase{.name = "OutputNameEndingInASlash",
                    .words = {"/lis", "in.lis", "/dlis", "o.dlis/"},
                    .code = 50,
                    .err = "The /dlis output file o.dlis/ cannot be written: its name ends in \"/\", which names a "
                           "folder, not a file.\n",
                    .quiet = true},
        ProcessCase{.name = "LogNameEndingInASlash",
                    .words = {"/lis", "in.lis", "/clog", "o.log/"},
                    .code = 50,
                    .err = "The conversion log file o.log/ cannot be written: its name ends in \"/\", which names "
                           "a folder, not a file.\n",
                    .quiet = true},
        // A log the user named that cannot be written is refused before
        // anything is converted; its lines went to standard output.
        ProcessCase{.name = "LogFolderMissing",
                    .words = {"/lis", "in.lis", "/clog", "nodir/o.log"},
                    .code = 50,
                    .err = "The conversion log file nodir/o.log cannot be written in its folder nodir: No such file "
                           "or directory. Name another log with /clog.\n",
                    .quiet = true},
        ProcessCase{.name = "LogFolderReadOnly",
                    .words = {"/lis", "in.lis", "/clog", "ro/o.log"},
                    .code = 50,
                    .err = "The conversion log file ro/o.log cannot be written in its folder ro: Permission denied.",
                    .prepare = [](const std::filesystem::path& folder) {
                      converters_test::make_read_only_folder(folder / "ro");
                    },
                    .quiet = true,
                    .unprivileged = true},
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
                    }},
        // Cut inside the first record: its header reads as a LIS file's, so
        // the file is a LIS file cut short, in TIF records too; with less
        // than that header the bytes tell no LIS file.
        ProcessCase{"CutInsideItsFirstRecord",
                    {"/lis", "first.lis"},
                    53,
                    "The /lis input file first.lis is cut short: it ends at byte 10, inside a record from byte 0 "
                    "to ",
                    "",
                    {},
                    {},
                    writes_cut("first.lis", converters_test::lis_disk_file(), 10)},
        ProcessCase{"TifInputCutInsideItsFirstRecord",
                    {"/lis", "first.tif"},
                    53,
                    "The /lis input file first.tif is cut short: it ends at byte 22, inside a record from byte 0 "
                    "to ",
                    "",
                    {},
                    {},
                    writes_cut("first.tif", testsupport::tif(converters_test::lis_depth_log()), 22)},
        // Cut where the second TIF header's type and back pointer (zeros)
        // stand, and after the tape header: the reader met no logical file.
        tif_cut_before_its_file_case("TifInputCutInTheZerosOfItsSecondHeader", 152, 12),
        tif_cut_before_its_file_case("TifInputEndingAfterItsTapeHeader", 288, 156),
        // Data format specifications that do not lay out the frames: GR
        // of a code no LIS frame holds (a one-byte code read as one byte a
        // sample, a DLIS code that ends the channels at GR), of fewer bytes
        // than one sample of its code or of three samples in one value's
        // bytes (no element), channel sizes that do not add up to the frame
        // size the record states (GR of 8 bytes in a frame of 8), of no
        // whole number of samples (6 bytes of code 68: one sample and 2
        // bytes; 8 bytes of three one-byte samples: two elements and 2
        // bytes); and the data record before its data format specification
        // (its frames left out).
        ProcessCase{.name = "FormatOfItsFrameSizeConverted",
                    .words = {"/lis", "format.lis", "/dlis", "o.dlis"},
                    .code = 0,
                    .out = "Successful conversion of /lis input file format.lis to /dlis output file o.dlis",
                    .made = {"o.dlis", "o.log"},
                    .prepare = [](const std::filesystem::path& folder) {
                      write(folder / "format.lis", depth_log_with_format(depth_log_gr(), 8));
                    }},
        unlaid_format_case("FormatOfAOneByteCode", gr_with(4, 130), 0),
        unlaid_format_case("FormatOfADlisCode", gr_with(4, 2), 0),
        unlaid_format_case("FormatOfABlockSmallerThanASample", gr_with(2, lis::LIS68), 0),
        unlaid_format_case("FormatOfThreeSamplesInOneValue", gr_with(4, lis::LIS68, 3), 0),
        unlaid_format_case("FormatOfSizesNotTheFrameSize", gr_with(8, lis::LIS68), 8),
        unlaid_format_case("FormatOfABlockOfNoWholeNumberOfValues", gr_with(6, lis::LIS68), 0, false, 10),
        unlaid_format_case("FormatOfABlockOfNoWholeNumberOfSamples", gr_with(8, lis::LIS66, 3), 0),
        unlaid_format_case("DataBeforeTheFormat", depth_log_gr(), 0, true),
        reel_header_made_data_case("ReelHeaderTypeMadeData", false),
        reel_header_made_data_case("TifInputReelHeaderTypeMadeData", true),
        ProcessCase{"CutInsideItsFirstHeader",
                    {"/lis", "first.lis", "/dlis", "o.dlis"},
                    53,
                    "Reason: the /lis input file first.lis is not a LIS file.\n",
                    "",
                    {"o.log"},
                    {},
                    writes_cut("first.lis", converters_test::lis_disk_file(), 5)},
        // Cut between two records, before the file trailer: the frames
        // read are whole, but the file lost its end.
        ProcessCase{"InputWithoutItsFileTrailer",
                    {"/lis", "untrailed.lis"},
                    53,
                    "The /lis input file untrailed.lis is cut short: it ends at byte 480 without the trailer of "
                    "its last logical file, which begins at byte 264. Nothing was converted.\n",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "untrailed.lis", cut_before_file_trailer(converters_test::lis_disk_file()));
                    }},
        // Zeros between the records are no records: the reader takes each
        // header's bytes of them for a record too small to be valid, so a
        // whole file padded so is damaged (a padding that is no multiple of
        // four leaves the reader misaligned besides); one that lost its end
        // is cut short.
        padded_input_case("InputPaddedBetweenItsRecords", 4),
        padded_input_case("InputPaddedBetweenItsRecordsByNoMultipleOfFour", 3),
        ProcessCase{"InputPaddedBetweenItsRecordsWithoutItsFileTrailer",
                    {"/lis", "padded.lis"},
                    53,
                    kWithoutFileTrailer,
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "padded.lis", padded_between(blocks_before_file_trailer(), 4));
                    }},
        // Two zeros where the file trailer's header would begin.
        ProcessCase{"InputWithoutItsFileTrailerEndingInZeros",
                    {"/lis", "untrailed.lis"},
                    53,
                    kWithoutFileTrailer,
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      testsupport::Bytes bytes = padded_between(blocks_before_file_trailer(), 0);
                      bytes.insert(bytes.end(), 2, 0);
                      write(folder / "untrailed.lis", bytes);
                    }},
        // A TIF record's padding behind its physical record, which the
        // reader passes over: blanks, "X"s, zeros, a few bytes of any kind.
        tif_padded_inside_case("TifInputFilledWithBlanksInsideItsRecords", testsupport::Bytes(32, ' ')),
        tif_padded_inside_case("TifInputFilledWithXInsideItsRecords", testsupport::Bytes(2, 'X')),
        tif_padded_inside_case("TifInputFilledWithZerosInsideItsRecords", testsupport::Bytes(16, 0)),
        tif_padded_inside_case("TifInputRoundedUpInsideItsRecords", {' ', 'X', 'y'}),
        ProcessCase{"TifInputWithoutItsFileTrailer",
                    {"/lis", "untrailed.tif"},
                    53,
                    kWithoutFileTrailer,
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "untrailed.tif", testsupport::tif(blocks_before_file_trailer()));
                    }},
        // A file whose last physical record says its logical record goes
        // on: whole by its records' lengths, yet the record's rest is gone.
        ProcessCase{"InputWhoseLastRecordGoesOn",
                    {"/lis", "open.lis"},
                    53,
                    "whose rest is missing. Nothing was converted.\n",
                    "",
                    {},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "open.lis", lis::with_last_record_going_on(converters_test::lis_disk_file()));
                    }},
        // Inputs whose frames are not all read: the run is no success and
        // leaves no output, only its log.
        ProcessCase{"DataRecordHoldingNoWholeFrame",
                    {"/lis", "part.lis", "/dlis", "o.dlis"},
                    53,
                    kFramesNotAllReadEnd,
                    "",
                    {"o.log"},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "part.lis", lis_with_data([](lis::LisFile& unit) {
                              unit.record(lis::kNormalDataType, testsupport::Bytes(4, 1));
                            }));
                    }},
        ProcessCase{"DataRecordEndingInsideAFrame",
                    {"/lis", "part.lis", "/dlis", "o.dlis"},
                    53,
                    kFramesNotAllReadEnd,
                    "",
                    {"o.log"},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "part.lis", lis_with_data([](lis::LisFile& unit) {
                              testsupport::Bytes record;
                              for (int k = 0; k < 5; ++k) converters_test::put_depth_frame(record, k);
                              record.resize(record.size() + 4, 1);
                              unit.record(lis::kNormalDataType, record);
                            }));
                    }},
        ProcessCase{"DataRecordWithoutItsLastPart",
                    {"/lis", "part.lis", "/dlis", "o.dlis"},
                    53,
                    kFramesNotAllReadEnd,
                    "",
                    {"o.log"},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "part.lis", lis_with_data([](lis::LisFile& unit) {
                              testsupport::Bytes record;
                              for (int k = 0; k < 50; ++k) converters_test::put_depth_frame(record, k);
                              lis::LisFile split({.max_physical_record_length = 256});
                              split.record(lis::kNormalDataType, record);
                              unit.block(split.blocks().front().data);
                            }));
                    }},
        // A CONS table whose last component's value the record's end cuts
        // (2 of its 4 bytes there), before whole frames: the reader reports
        // the cut component, and the run ends as on other reader errors.
        ProcessCase{"InformationRecordCutInsideAValue",
                    {"/lis", "cut.lis", "/dlis", "o.dlis"},
                    53,
                    "Unsuccessful conversion of /lis input file cut.lis to /dlis output file o.dlis Result Code 12, "
                    "see conversion /log file written to o.log.\nReason: Error on input during RDFILE.\n",
                    "",
                    {"o.log"},
                    {},
                    [](const std::filesystem::path& folder) {
                      write(folder / "cut.lis", lis_with_data([](lis::LisFile& unit) {
                              testsupport::Bytes table = lis::table_body(
                                  {lis::table_type_component("CONS"), lis::row_component("WN  ")});
                              table.resize(table.size() - 2);
                              unit.record(lis::kWellsiteDataType, table);
                              testsupport::Bytes record;
                              for (int k = 0; k < 5; ++k) converters_test::put_depth_frame(record, k);
                              unit.record(lis::kNormalDataType, record);
                            }));
                    }}),
    converters_test::process_case_name);

}  // namespace

namespace {

// A DFSR that declares DEPT and 490 channels of 32766 one-byte values (a
// LIS frame of 16 MB) in a file of some 20 KB whose one data record holds
// 8 bytes, no whole frame.
testsupport::Bytes lis_declaring_large_frames() {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body(converters_test::lis_reel_fields("REEL01")))
      .record(lis::kTapeHeaderType, lis::reel_tape_body(converters_test::lis_reel_fields("TAPE01")))
      .record(lis::kFileHeaderType, converters_test::lis_file_header("WLS   .001"));
  lis::EntryBlock spacing{lis::kFrameSpacingEntry, lis::LIS68, {}};
  lis::put_lis68(spacing.value, 0.5f);
  const std::vector<lis::EntryBlock> entries = {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
                                                spacing,
                                                {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F   ")}};
  std::vector<lis::DatumSpec> channels = {
      {.mnemonic = "DEPT", .service_id = "MAIN", .units = "F", .file_number = 1, .size = 4}};
  for (int c = 0; c < 490; ++c) {
    channels.push_back({.mnemonic = "B" + std::to_string(1000 + c).substr(1), .service_id = "MAIN", .file_number = 1,
                        .size = 32766, .representation_code = lis::LIS66});
  }
  unit.record(lis::kDataFormatSpecificationType, lis::dfsr_body(entries, channels))
      .record(lis::kNormalDataType, testsupport::Bytes(8, 1))
      .record(lis::kFileTrailerType, converters_test::lis_file_header("WLS   .001"))
      .mark()
      .record(lis::kTapeTrailerType, lis::reel_tape_body(converters_test::lis_reel_fields("TAPE01")))
      .record(lis::kReelTrailerType, lis::reel_tape_body(converters_test::lis_reel_fields("REEL01")));
  return testsupport::unencapsulated(unit.blocks());
}

// Measured against a run of the small LIS file first: the buffers of the
// declared channels were made from the DFSR's sizes, 64 MB for a file of
// 20 KB; they are made only for frames the file holds, so the run stays
// within 16 MB of the small file's peak.
TEST(TodlisDeclaredFrames, AFileThatDeclaresLargeFramesItDoesNotHoldIsConvertedInLittleMemory) {
  testsupport::TempFolder folder;
  folder.write("in.lis", converters_test::lis_disk_file());
  const testsupport::Bytes input = lis_declaring_large_frames();
  folder.write("big.lis", input);
  ASSERT_EQ(converters_test::run_in_folder(TODLIS_PROGRAM, {"/lis", "in.lis"}, folder.path()).code, 0);
  const converters_test::ChildrenUsage ordinary = converters_test::children_usage();
  const converters_test::ProcessRun run =
      converters_test::run_in_folder(TODLIS_PROGRAM, {"/lis", "big.lis"}, folder.path());
  const converters_test::ChildrenUsage both = converters_test::children_usage();
  EXPECT_LT(both.peak_bytes - ordinary.peak_bytes, int64_t{16} << 20);
  EXPECT_EQ(converters_test::file_text(folder.path() / "big.lis"), std::string(input.begin(), input.end()));
  EXPECT_NE(run.code, -1) << run.out << run.err;
}

}  // namespace

namespace {

// A conversion interrupted half-way (Ctrl-C, SIGTERM) ends with 128 + the
// signal, leaves no output under its name and no temporary file beside
// it, says no success, and the input is as it was.
class TodlisInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(TodlisInterrupted, LeavesNoOutputNorTemporaryFileAndTheInputAsItWas) {
  testsupport::TempFolder folder;
  // Long enough that the output is still being written when it is interrupted.
  const testsupport::Bytes input = converters_test::lis_disk_file("WLS   .001", "99/12/31", 40000);
  folder.write("long.lis", input);
  converters_test::expect_interrupted_run_leaves_nothing(TODLIS_PROGRAM, {"/lis", "long.lis", "/dlis", "out.dlis"},
                                                         folder.path(), GetParam(), "out.dlis", "long.lis", input);
}

INSTANTIATE_TEST_SUITE_P(Todlis, TodlisInterrupted, ::testing::Values(SIGINT, SIGTERM));

}  // namespace

namespace {

// Two runs on one output with logs of their own, started together: the
// second is refused as it starts, not after converting the whole input.
TEST(TodlisSameOutput, ASecondRunWithItsOwnLogIsRefusedAtItsStart) {
  testsupport::TempFolder folder;
  // Long enough that the first is converting while the second starts,
  // under a loaded machine's delays too.
  const testsupport::Bytes input = converters_test::lis_disk_file("WLS   .001", "99/12/31", 200000);
  folder.write("long.lis", input);
  converters_test::expect_second_run_on_an_output_refused_at_its_start(
      {TODLIS_PROGRAM,
       {"/lis", "long.lis", "/dlis", "out.dlis", "/clog", "a.log"},
       "a.log",
       {"/lis", "long.lis", "/dlis", "out.dlis", "/clog", "b.log"},
       "b.log",
       "out.dlis",
       "The /dlis output file out.dlis is being written by another run, into ./.out.dlis.tmp-"},
      folder.path(), "long.lis", input);
}

}  // namespace

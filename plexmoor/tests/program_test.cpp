// The program run as a process on fixture DLIS and LIS sets: every outcome
// of its command line, a row each, with its exit status, both streams, the
// files it leaves and its inputs unchanged; the demo's two command lines on
// the bundled sample, and its window opened offscreen.

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "converters/shell/window_placement.h"
#include "platform/registry/profile.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/tests/wellio_reading.h"
#include "testsupport/dlis_envelope.h"
#include "testsupport/lis_records.h"
#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

extern char** environ;

namespace plexmoor {
namespace {

using test::LisTest;

// The program's exit code and what it wrote.
struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `{F}` in a word or an expected text stands for the test's folder
// (without its last "/").
struct ProgramCase {
  const char* name;
  std::vector<std::string> words;
  int code;
  std::string out;        // all of standard output, unless
  std::string outEnding;  // this is given: its last text
  std::string err;        // all of standard error
  // The files the run leaves that were not there before, relative to the
  // folder, sorted (the settings aside).
  std::vector<std::string> made{};
  // Whether the run writes the user's settings.
  bool settings = true;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

// How the program is started besides its words.
struct Start {
  // Environment variables it does not get.
  std::vector<std::string> unset;
  // It is sent SIGTERM at once; it starts with the signal blocked, so
  // the signal waits until the program takes it.
  bool terminated = false;
};

// An encrypted record, which no copy can take: its packet (length 4, a
// company code), then bytes nobody can read. A set of a company's own
// type (200) is passed over by the readers; a frame data record (an
// indirectly formatted record of type 0) holds frames they cannot read.
testsupport::Bytes encrypted_record(bool frames = false) {
  testsupport::Bytes body = testsupport::from_hex("00 04 AB CD");
  for (int k = 0; k < 12; ++k) body.push_back(static_cast<uint8_t>(k));
  const uint8_t kind = frames ? 0 : testsupport::dlis::kExplicitlyFormatted;
  return testsupport::dlis::visible_record({testsupport::dlis::segment(
      kind | testsupport::dlis::kEncryption | testsupport::dlis::kEncryptionPacket, frames ? 0 : 200, body)});
}

class ProgramTest : public LisTest {
 protected:
  ProgramTest() {
    for (const char* sub : {"single", "lis", "twice", "listwice", "encrypted", "lockedframes",
                            "again", "cutset", "cutlis", "piped", "lispiped", "withfolder", "lisblank",
                            "lisblanktwice", "lisheadless"})
      std::filesystem::create_directory(folder_.path() / sub);
    write_unit("set.dlis",
               test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2", 400000)}));
    write_unit("single/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("single/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000)}));
    write_lis("set.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"),
                                         test::lis_depth_log("REPEAT.002", 2000)}));
    write_lis("lis/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    write_lis("lis/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000)}));
    // Combines whose second input holds two logical files.
    write_unit("twice/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("twice/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000),
                                                   test::depth_log(2, "B.2", 500000)}));
    write_unit("twice/c.dlis", test::storage_unit({test::depth_log(1, "C.1", 600000)}));
    write_lis("listwice/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    write_lis("listwice/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000),
                                                test::lis_depth_log("MAIN  .003", 4000)}));
    // A second input with an encrypted record after its frames.
    write_unit("encrypted/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    testsupport::dlis::DlisFile locked = test::storage_unit({test::depth_log(1, "B.1", 400000)});
    locked.block(encrypted_record());
    write_unit("encrypted/b.dlis", locked);
    // The same with an encrypted frame data record: a damaged input.
    write_unit("lockedframes/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    testsupport::dlis::DlisFile lockedFrames = test::storage_unit({test::depth_log(1, "B.1", 400000)});
    lockedFrames.block(encrypted_record(true));
    write_unit("lockedframes/b.dlis", lockedFrames);
    // An earlier combine's default output among the inputs.
    write_unit("again/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("again/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000)}));
    write_unit("again/CombinedFile.dlis",
               test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.1", 400000)}));
    // Copies that stopped 20 bytes before their end, inside their last
    // record: alone, and as the second input of a combine.
    cut_short(write_unit("cut.dlis", test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2", 400000)})));
    write_unit("cutset/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    cut_short(write_unit("cutset/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000, 600, 100)})));
    write_lis("cutlis/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    cut_short(write_lis("cutlis/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000)})));
    // Combines whose pattern also matches a pipe nobody writes (its open
    // would wait for ever) or a folder.
    write_unit("piped/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("piped/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000)}));
    ::mkfifo((folder_.path() / "piped/c.dlis").c_str(), 0600);
    write_lis("lispiped/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    write_lis("lispiped/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000)}));
    ::mkfifo((folder_.path() / "lispiped/c.lis").c_str(), 0600);
    write_unit("withfolder/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
    write_unit("withfolder/c.dlis", test::storage_unit({test::depth_log(1, "C.1", 400000)}));
    std::filesystem::create_directory(folder_.path() / "withfolder/b.dlis");
    // A LIS file whose last physical record says its logical record goes on.
    last_record_goes_on(write_lis("open.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")})));
    // LIS files whose headers give no name.
    write_lis("blank.lis",
              test::lis_unit({test::lis_depth_log("          "), test::lis_depth_log("", 2000)}));
    // A combine whose second input's file header leaves its name blank.
    write_lis("lisblank/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    write_lis("lisblank/b.lis", test::lis_unit({test::lis_depth_log("          ", 3000)}));
    // ... and one whose second input holds such a file after a named one.
    write_lis("lisblanktwice/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    write_lis("lisblanktwice/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000),
                                                     test::lis_depth_log("          ", 4000)}));
    // Sets whose second file header was damaged into a data record's type:
    // that logical file's records belong to no file the readers open.
    second_file_header_made_data(write_lis("headless.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"),
                                                                           test::lis_depth_log("REPEAT.002", 2000)})));
    write_lis("lisheadless/a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
    second_file_header_made_data(write_lis("lisheadless/b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000),
                                                                                test::lis_depth_log("MAIN  .003", 4000)})));
    folder_.write("empty.flt", {});
    folder_.write("regular", {'x'});
    const std::string gr = "include chan id (GR)\n";
    folder_.write("gr.flt", testsupport::Bytes(gr.begin(), gr.end()));
  }

  static void cut_short(const std::string& path) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
  }

  // Gives a LIS file's second file header the type of a data record, as
  // one damaged byte would.
  static void second_file_header_made_data(const std::string& path) {
    const std::string text = contents(path);
    testsupport::Bytes bytes(text.begin(), text.end());
    int headers = 0;
    for (std::size_t at = 0; at + 5 <= bytes.size();) {
      const std::size_t length = static_cast<std::size_t>((bytes[at] << 8) | bytes[at + 1]);
      if (length < 5) break;
      if (bytes[at + 4] == testsupport::lis::kFileHeaderType && ++headers == 2) {
        bytes[at + 4] = testsupport::lis::kNormalDataType;
        break;
      }
      at += length;
    }
    testsupport::write_file(path, bytes);
  }

  // Sets the successor bit of the last physical record of a LIS file.
  static void last_record_goes_on(const std::string& path) {
    const std::string text = contents(path);
    testsupport::write_file(path, testsupport::lis::with_last_record_going_on(testsupport::Bytes(text.begin(), text.end())));
  }

  std::string expand(std::string word) const {
    const std::string at = "{F}";
    const std::string root = folder_.path().string();
    for (std::size_t k; (k = word.find(at)) != std::string::npos;) word.replace(k, at.size(), root);
    return word;
  }

  // Every file under the folder by its relative path, with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().lexically_relative(folder_.path()).string();
      found[name] = contents(entry.path().string());
    }
    return found;
  }

  ProgramRun run(const std::vector<std::string>& words, const Start& start = {}) {
    std::vector<std::string> arguments = {PLEXMOOR_PROGRAM};
    for (const std::string& word : words) arguments.push_back(expand(word));
    testsupport::ProgramStart how;
    how.environment.emplace();
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string entry = *variable;
      const bool dropped = std::any_of(start.unset.begin(), start.unset.end(), [&](const auto& name) {
        return entry.compare(0, name.size() + 1, name + "=") == 0;
      });
      if (!dropped) how.environment->push_back(entry);
    }
    if (start.terminated) how.blocked_signals = {SIGTERM};
    testsupport::StartedProgram program = testsupport::start_program(arguments, folder_.path().string(), how);
    if (start.terminated) program.signal(SIGTERM);
    const testsupport::ProgramRun run = program.wait();
    return {run.status, run.out, run.err};
  }
};

class ProgramRuns : public ProgramTest, public ::testing::WithParamInterface<ProgramCase> {};

// Each case as the user meets it: the exit status, both streams, the files
// the run leaves, and every file that was there before (its inputs, the
// bundled sample) unchanged.
TEST_P(ProgramRuns, EndAsTheUserExpects) {
  const ProgramCase& c = GetParam();
  const std::map<std::string, std::string> before = files();
  const std::string sample = contents(PLEXMOOR_SAMPLES "/demo.dlis");
  const ProgramRun r = run(c.words);
  EXPECT_EQ(r.code, c.code) << r.out << r.err;
  if (c.outEnding.empty()) {
    EXPECT_EQ(r.out, expand(c.out));
  } else {
    EXPECT_TRUE(r.out.ends_with(expand(c.outEnding))) << r.out;
  }
  EXPECT_EQ(r.err, expand(c.err));

  const std::map<std::string, std::string> after = files();
  std::vector<std::string> made;
  bool settings = false;
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    if (name.starts_with("config/")) {
      settings = settings || was == before.end() || was->second != bytes;
    } else if (was == before.end()) {
      made.push_back(name);
    } else {
      EXPECT_EQ(bytes, was->second) << name << " changed";
    }
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.contains(name)) << name << " gone";
  EXPECT_EQ(made, c.made);
  EXPECT_EQ(settings, c.settings);
  EXPECT_EQ(contents(PLEXMOOR_SAMPLES "/demo.dlis"), sample);
}

std::string help_text() {
  std::string text;
  for (const char* line : texts::kHelpLines) text += line;
  for (const char* line : texts::kHelpExamples) text += line;
  return text;
}

const std::string kSpace = "Have enough disk space to write output file.\n";
// Both files of set.dlis extracted into a new folder out.
const std::string kExtractedIntoOut = kSpace + "The input file {F}/set.dlis extracted to {F}/out/A_1.dlis.\n" +
                                      kSpace + "The input file {F}/set.dlis extracted to {F}/out/B_2.dlis.\n"
                                      "Successfully created specified directory.\n"
                                      "Input file(s) in {F}/set.dlis successfully Extracted to {F}/out/\n";
const std::string kSingleFiles =
    "Input DLIS files may only contain a single file.\n"
    "Extract the files in the input storage set before combining!\n";

INSTANTIATE_TEST_SUITE_P(
    Plexmoor, ProgramRuns,
    ::testing::Values(
        // The help, however asked for, writes no settings.
        ProgramCase{"Help", {"/h"}, 43, help_text(), "", "", {}, false},
        ProgramCase{"HelpAsDoubleDash", {"--help"}, 43, help_text(), "", "", {}, false},
        ProgramCase{"HelpAsDash", {"-h"}, 43, help_text(), "", "", {}, false},
        ProgramCase{"HelpAsQuestion", {"/?"}, 43, help_text(), "", "", {}, false},
        // Command lines refused.
        ProgramCase{"UnknownSwitch",
                    {"/i", "{F}/set.dlis", "/q"},
                    2,
                    "",
                    "",
                    "plexmoor: unknown switch \"/q\".\nplexmoor /h lists the switches.\n",
                    {},
                    false},
        ProgramCase{"SwitchWithoutValue",
                    {"/i", "{F}/set.dlis", "/o"},
                    2,
                    "",
                    "",
                    "plexmoor: the switch \"/o\" needs a value.\nplexmoor /h lists the switches.\n",
                    {},
                    false},
        ProgramCase{"NotANumber",
                    {"/i", "{F}/set.dlis", "/a", "abc"},
                    2,
                    "",
                    "",
                    "plexmoor: \"abc\" is not a number.\nplexmoor /h lists the switches.\n",
                    {},
                    false},
        // A filter kind of no known letter is no Producer filter: nothing
        // is extracted unfiltered.
        ProgramCase{"UnknownFilterKind",
                    {"/i", "{F}/set.dlis", "/o", "{F}/out/", "/f", "x"},
                    2,
                    "",
                    "",
                    "plexmoor: \"x\" is no channel filter: b (Basic), c (Customer), l (File List) or p "
                    "(Producer).\nplexmoor /h lists the switches.\n",
                    {},
                    false},
        ProgramCase{"EmptyFilterKind",
                    {"/i", "{F}/set.dlis", "/o", "{F}/out/", "/filt", ""},
                    2,
                    "",
                    "",
                    "plexmoor: \"\" is no channel filter: b (Basic), c (Customer), l (File List) or p "
                    "(Producer).\nplexmoor /h lists the switches.\n",
                    {},
                    false},
        ProgramCase{"StrayWord",
                    {"/i", "{F}/set.dlis", "/c", "extra"},
                    2,
                    "",
                    "",
                    "plexmoor: \"extra\" follows no switch that takes it.\n"
                    "plexmoor /h lists the switches.\n",
                    {},
                    false},
        // A switch takes one word: a second is no output that replaces the
        // first.
        ProgramCase{"SecondWordAfterAValue",
                    {"/i", "{F}/set.dlis", "/o", "{F}/out/", "{F}/elsewhere/"},
                    2,
                    "",
                    "",
                    "plexmoor: \"{F}/elsewhere/\" follows the value of \"/o\", which takes one word (quote a path "
                    "that holds blanks, and a pattern).\nplexmoor /h lists the switches.\n",
                    {},
                    false},
        // The checks before any pipeline.
        ProgramCase{"NoInput", {"/o", "{F}/out/"}, 55, "", "", "The input file was not specified.\n"},
        ProgramCase{"FileListWithoutFilterFile",
                    {"/i", "{F}/set.dlis", "/f", "l"},
                    44,
                    "",
                    "",
                    "The filter file  does not exist or is protected.\n"},
        ProgramCase{"EmptyFilterFile",
                    {"/i", "{F}/set.dlis", "/b", "{F}/empty.flt"},
                    45,
                    " 0 channels in filter file.\n",
                    "",
                    "The filter file {F}/empty.flt could not be processed!\n"},
        ProgramCase{"MissingExtractInput",
                    {"/i", "{F}/missing.dlis", "/o", "{F}/out/"},
                    46,
                    "",
                    "",
                    "The input file {F}/missing.dlis does not exist or is protected.\n"},
        // A LIS set given to the DLIS extract: framesrv's line names it,
        // once.
        ProgramCase{"DlisExtractOfALisSet",
                    {"/i", "{F}/set.lis", "/o", "{F}/out/"},
                    54,
                    "",
                    "",
                    "LIS format detected while attempting to open \"{F}/set.lis\".\n"
                    "error - failed to open input device.\n"
                    "The input file {F}/set.lis does not open as a storage set.\n"
                    "Error Extracting Input files from {F}/set.lis into {F}/out/\n"},
        ProgramCase{"OutputIsInput",
                    {"/i", "{F}/set.dlis", "/o", "{F}/set.dlis"},
                    47,
                    "",
                    "",
                    "Input name can't be same as Output!\n"},
        ProgramCase{"CombineOutputExists",
                    {"/c", "/i", "{F}/single/*.dlis", "/o", "{F}/set.dlis"},
                    48,
                    "",
                    "",
                    "The output file {F}/set.dlis already exists. Can't overwrite\n"},
        ProgramCase{"DefaultDlisCombineOutputExists",
                    {"/c", "/i", "{F}/again/*.dlis"},
                    48,
                    "",
                    "",
                    "The output file {F}/again/CombinedFile.dlis already exists. Can't overwrite\n"},
        ProgramCase{"ExtractUnderAMissingParent",
                    {"/i", "{F}/set.dlis", "/o", "{F}/missing/out"},
                    49,
                    "",
                    "",
                    "The folder {F}/missing/out/ cannot be made: No such file or directory\n"
                    "Failed to create specified directory.\n"},
        ProgramCase{"RegularFileAsOutputFolder",
                    {"/i", "{F}/set.dlis", "/o", "{F}/regular"},
                    50,
                    "",
                    "",
                    "{F}/regular/: Not a directory\nPlease select a writeable output destination.\n"},
        ProgramCase{"TapeInputWithoutOutput",
                    {"/i", "\\\\.\\Tape0"},
                    51,
                    "",
                    "",
                    "Can't make any valid assumptions about output device,\n"
                    " must enter output spec on commandline!\n"},
        ProgramCase{"CombineFromTape",
                    {"/c", "/i", "\\\\.\\Tape0", "/o", "{F}/out.dlis"},
                    52,
                    "",
                    "",
                    "Combining files from Tape not supported in Batch mode.\n"
                    "Error writing Input files from \\\\.\\Tape0 into {F}/out.dlis/\n"},
        ProgramCase{"SeveralFilesToATape",
                    {"/i", "{F}/set.dlis", "/o", "\\\\.\\Tape0"},
                    54,
                    "",
                    "",
                    "Multiple File Extractions to Tape not supported in Batch Mode!\n"
                    "Error Extracting Input files from {F}/set.dlis into \\\\.\\Tape0\n"},
        // Failed combines leave no output, no marker and no file beside.
        ProgramCase{"CombineOfOneInput",
                    {"/c", "/i", "{F}/set.dlis", "/o", "{F}/out.dlis"},
                    53,
                    "",
                    "",
                    "Must have at least 2 input files to create a output storage set!\n"
                    "Error writing Input files from {F}/set.dlis into {F}/out.dlis\n"},
        ProgramCase{"LisCombineOfOneInput",
                    {"/c", "/l", "/i", "{F}/set.lis", "/o", "{F}/out.lis"},
                    53,
                    "",
                    "",
                    "Must have at least 2 input files to create a output storage set!\n"
                    "Error writing Input files from {F}/set.lis into {F}/out.lis\n"},
        ProgramCase{"DlisCombineOfAnInputOfTwoFiles",
                    {"/c", "/i", "{F}/twice/*.dlis", "/o", "{F}/c.dlis"},
                    53,
                    kSpace + kSpace,
                    "",
                    "2 Files in input storage set {F}/twice/b.dlis.\n" + kSingleFiles +
                        "Error writing Input files from {F}/twice/*.dlis into {F}/c.dlis\n"},
        ProgramCase{"LisCombineOfAnInputOfTwoFiles",
                    {"/c", "/l", "/i", "{F}/listwice/*.lis", "/o", "{F}/c.lis"},
                    53,
                    kSpace + "Successfully wrote {F}/listwice/a.lis to {F}/c.lis.\n" + kSpace,
                    "",
                    "2 Files in input storage set {F}/listwice/b.lis.\n"
                    "Input LIS files may only contain a single file.\n"
                    "Extract the files in the input storage set before combining!\n"
                    "Error writing Input files from {F}/listwice/*.lis into {F}/c.lis\n"},
        // An input cut short is not copied: the copy would end at the cut
        // and be called a success.
        ProgramCase{"ExtractOfAnInputCutShort",
                    {"/i", "{F}/cut.dlis", "/o", "{F}/out/"},
                    54,
                    "",
                    "",
                    "The input file {F}/cut.dlis is cut short: it ends at byte 1564, inside a record from byte 832 to 1584. "
                    "Nothing of it is copied.\n"
                    "Error Extracting Input files from {F}/cut.dlis into {F}/out/\n"},
        ProgramCase{"ExtractOfALisInputWhoseLastRecordLacksItsRest",
                    {"/l", "/i", "{F}/open.lis", "/o", "{F}/out/"},
                    54,
                    "",
                    "",
                    "The input file {F}/open.lis is cut short: it ends at byte 994, inside a record from byte 862 "
                    "whose rest is missing. Nothing of it is copied.\n"
                    "Error Extracting Input files from {F}/open.lis into {F}/out/\n"},
        ProgramCase{"DlisCombineOfAnInputCutShort",
                    {"/c", "/i", "{F}/cutset/*.dlis", "/o", "{F}/c.dlis"},
                    53,
                    "",
                    "",
                    "The input file {F}/cutset/b.dlis is cut short: it ends at byte 3876, inside a record from byte "
                    "3124 to 3896. Nothing of it is copied.\n"
                    "Error writing Input files from {F}/cutset/*.dlis into {F}/c.dlis\n"},
        // Refused before anything is written, naming the input that is no
        // file (the pipe was waited on for ever; the folder ended the run
        // after the inputs before it were copied, with "Could not open
        // input file").
        ProgramCase{"DlisCombineOfAPipe",
                    {"/c", "/i", "{F}/piped/*.dlis", "/o", "{F}/c.dlis"},
                    53,
                    "",
                    "",
                    "The input file {F}/piped/c.dlis is a pipe, not a file.\n"
                    "Error writing Input files from {F}/piped/*.dlis into {F}/c.dlis\n"},
        ProgramCase{"LisCombineOfAPipe",
                    {"/l", "/c", "/i", "{F}/lispiped/*.lis", "/o", "{F}/c.lis"},
                    53,
                    "",
                    "",
                    "The input file {F}/lispiped/c.lis is a pipe, not a file.\n"
                    "Error writing Input files from {F}/lispiped/*.lis into {F}/c.lis\n"},
        ProgramCase{"DlisCombineOfAFolder",
                    {"/c", "/i", "{F}/withfolder/*.dlis", "/o", "{F}/c.dlis"},
                    53,
                    "",
                    "",
                    "The input file {F}/withfolder/b.dlis is a folder, not a file.\n"
                    "Error writing Input files from {F}/withfolder/*.dlis into {F}/c.dlis\n"},
        ProgramCase{"LisCombineOfAnInputCutShort",
                    {"/l", "/c", "/i", "{F}/cutlis/*.lis", "/o", "{F}/c.lis"},
                    53,
                    "",
                    "",
                    "The input file {F}/cutlis/b.lis is cut short: it ends at byte 974, inside a record from byte 862 "
                    "to 994. Nothing of it is copied.\n"
                    "Error writing Input files from {F}/cutlis/*.lis into {F}/c.lis\n"},
        // A damaged file header: the rest of the set was extracted, or
        // combined, and the run ended 0 "successfully", that logical file
        // lost without a word.
        ProgramCase{"LisExtractOfASetWhoseSecondFileHeaderIsDamaged",
                    {"/l", "/i", "{F}/headless.lis", "/o", "{F}/out/"},
                    54,
                    "",
                    "",
                    "The input file {F}/headless.lis is damaged: its data record at byte 730 belongs to no logical "
                    "file (no file header opens one before it), so its readers would make up a logical file for it "
                    "and lose its data. Nothing of it is copied.\n"
                    "Error Extracting Input files from {F}/headless.lis into {F}/out/\n"},
        ProgramCase{"LisCombineOfAnInputWhoseSecondFileHeaderIsDamaged",
                    {"/l", "/c", "/i", "{F}/lisheadless/*.lis", "/o", "{F}/c.lis"},
                    53,
                    "",
                    "",
                    "The input file {F}/lisheadless/b.lis is damaged: its data record at byte 730 belongs to no "
                    "logical file (no file header opens one before it), so its readers would make up a logical file "
                    "for it and lose its data. Nothing of it is copied.\n"
                    "Error writing Input files from {F}/lisheadless/*.lis into {F}/c.lis\n"},
        ProgramCase{"CombineIntoAMissingFolder",
                    {"/c", "/i", "{F}/single/*.dlis", "/o", "{F}/missing/c.dlis"},
                    53,
                    "",
                    "",
                    "The folder {F}/missing of the output {F}/missing/c.dlis does not exist.\n"
                    "Error writing Input files from {F}/single/*.dlis into {F}/missing/c.dlis\n"},
        ProgramCase{"CombineOfAnEncryptedRecord",
                    {"/c", "/i", "{F}/encrypted/*.dlis", "/o", "{F}/c.dlis"},
                    53,
                    kSpace + kSpace,
                    "",
                    "Attempt to copy undecryptable RP66 V1 record.\n"
                    "{F}/encrypted/b.dlis: logical file B.1 could not be copied at its record 9 "
                    "after the file header.\n"
                    "Error writing Input files from {F}/encrypted/*.dlis into {F}/c.dlis\n"},
        // A frame data record stored encrypted cannot be read nor copied:
        // the input is damaged, refused before anything is written.
        ProgramCase{"CombineOfAnEncryptedFrameRecord",
                    {"/c", "/i", "{F}/lockedframes/*.dlis", "/o", "{F}/c.dlis"},
                    53,
                    "",
                    "",
                    "The input file {F}/lockedframes/b.dlis is damaged: 1 of its frame data records, the first at "
                    "byte 836, are encrypted and cannot be read. Nothing of it is copied.\n"
                    "Error writing Input files from {F}/lockedframes/*.dlis into {F}/c.dlis\n"},
        ProgramCase{"ExtractOfAnEncryptedFrameRecord",
                    {"/i", "{F}/lockedframes/b.dlis", "/o", "{F}/parts/"},
                    54,
                    "",
                    "",
                    "The input file {F}/lockedframes/b.dlis is damaged: 1 of its frame data records, the first at "
                    "byte 836, are encrypted and cannot be read. Nothing of it is copied.\n"
                    "Error Extracting Input files from {F}/lockedframes/b.dlis into {F}/parts/\n"},
        // A failed extract leaves no part of the file it failed on.
        ProgramCase{"ExtractOfAnEncryptedRecord",
                    {"/i", "{F}/encrypted/b.dlis", "/o", "{F}/parts/"},
                    54,
                    kSpace,
                    "",
                    "Attempt to copy undecryptable RP66 V1 record.\n"
                    "{F}/encrypted/b.dlis: logical file B.1 could not be copied at its record 9 "
                    "after the file header.\n"
                    "Error Extracting Input files from {F}/encrypted/b.dlis into {F}/parts/\n"},
        ProgramCase{"FailedLisExtract",
                    {"/l", "/i", "{F}/set.dlis", "/o", "{F}/"},
                    54,
                    "",
                    "",
                    "DLIS - not LIS, file found!\nCould not open Input Storage Set!\n"
                    "Error Extracting Input files from {F}/set.dlis into {F}/\n"},
        // Runs that succeed: progress on standard output, nothing on the
        // error stream.
        ProgramCase{"DlisExtract",
                    {"/i", "{F}/set.dlis", "/o", "{F}/out"},
                    0,
                    kExtractedIntoOut,
                    "",
                    "",
                    {"out/A_1.dlis", "out/B_2.dlis"}},
        // The Producer filter named: every channel, as without /f.
        ProgramCase{"DlisExtractWithTheProducerFilterNamed",
                    {"/i", "{F}/set.dlis", "/o", "{F}/out", "/f", "producer"},
                    0,
                    kExtractedIntoOut,
                    "",
                    "",
                    {"out/A_1.dlis", "out/B_2.dlis"}},
        // Without /o an extract goes beside its input; an input named
        // without its folder has the current one, which the lines name as
        // "./" rather than leave their ends blank.
        ProgramCase{"DlisExtractBesideAnInputNamedWithoutItsFolder",
                    {"/i", "set.dlis"},
                    0,
                    kSpace + "The input file set.dlis extracted to ./A_1.dlis.\n" + kSpace +
                        "The input file set.dlis extracted to ./B_2.dlis.\n"
                        "Input file(s) in set.dlis successfully Extracted to ./\n",
                    "",
                    "",
                    {"A_1.dlis", "B_2.dlis"}},
        ProgramCase{"ExtractBesideAnInputCutShortNamedWithoutItsFolder",
                    {"/i", "cut.dlis"},
                    54,
                    "",
                    "",
                    "The input file cut.dlis is cut short: it ends at byte 1564, inside a record from byte 832 to "
                    "1584. Nothing of it is copied.\n"
                    "Error Extracting Input files from cut.dlis into ./\n"},
        ProgramCase{"LisExtract",
                    {"/l", "/i", "{F}/set.lis", "/o", "{F}/out/"},
                    0,
                    kSpace + "Successfully extracted {F}/out/MAIN_001.lis from {F}/set.lis.\n" + kSpace +
                        "Successfully extracted {F}/out/REPEAT_002.lis from {F}/set.lis.\n"
                        "Successfully created specified directory.\n"
                        "Input file(s) in {F}/set.lis successfully Extracted to {F}/out/\n",
                    "",
                    "",
                    {"out/MAIN_001.lis", "out/REPEAT_002.lis"}},
        ProgramCase{"LisExtractOfOneFileToAWholeName",
                    {"/l", "/i", "{F}/set.lis", "/e", "REPEAT.002", "/o", "{F}/./one.lis", "/t"},
                    0,
                    kSpace + "Successfully extracted {F}/./one.lis from {F}/set.lis.\n"
                             "Input file(s) in {F}/set.lis successfully Extracted to {F}/./one.lis\n",
                    "",
                    "",
                    {"one.lis"}},
        // With /t the output is one file: a set of several logical files is
        // refused before anything is written (the first file was written,
        // said "extracted", and the second refused its name); a set of one
        // is extracted under the name.
        ProgramCase{"DlisSetOfTwoFilesToAWholeName",
                    {"/i", "{F}/set.dlis", "/o", "{F}/one.dlis", "/t"},
                    54,
                    "",
                    "",
                    "The input file {F}/set.dlis holds more than one logical file and /t makes {F}/one.dlis the "
                    "name of one output file: choose the file to extract with /e, or leave out /t to extract them "
                    "all into a folder.\n"
                    "Error Extracting Input files from {F}/set.dlis into {F}/one.dlis\n"},
        ProgramCase{"LisSetOfTwoFilesToAWholeName",
                    {"/l", "/i", "{F}/set.lis", "/t", "/o", "{F}/one.lis"},
                    54,
                    "",
                    "",
                    "The input file {F}/set.lis holds more than one logical file and /t makes {F}/one.lis the "
                    "name of one output file: choose the file to extract with /e, or leave out /t to extract them "
                    "all into a folder.\n"
                    "Error Extracting Input files from {F}/set.lis into {F}/one.lis\n"},
        ProgramCase{"TapeToAWholeNameWithoutAFileToExtract",
                    {"/i", "\\\\.\\Tape0", "/o", "{F}/one.dlis", "/t"},
                    54,
                    "",
                    "",
                    "/t makes {F}/one.dlis the name of one output file and the logical files of the tape "
                    "\\\\.\\Tape0 cannot be counted before they are read: choose the file to extract with /e.\n"
                    "Error Extracting Input files from \\\\.\\Tape0 into {F}/one.dlis\n"},
        ProgramCase{"DlisSetOfOneFileToAWholeName",
                    {"/i", "{F}/single/a.dlis", "/o", "{F}/one.dlis", "/t"},
                    0,
                    kSpace + "The input file {F}/single/a.dlis extracted to {F}/one.dlis.\n"
                             "Input file(s) in {F}/single/a.dlis successfully Extracted to {F}/one.dlis\n",
                    "",
                    "",
                    {"one.dlis"}},
        ProgramCase{"LisFilesWithoutNames",
                    {"/l", "/i", "{F}/blank.lis", "/o", "{F}/out/"},
                    0,
                    "",
                    "Input file(s) in {F}/blank.lis successfully Extracted to {F}/out/\n",
                    "",
                    {"out/blank_001.lis", "out/blank_002.lis"}},
        ProgramCase{"DlisCombine",
                    {"/c", "/i", "{F}/single/*.dlis", "/o", "{F}/c.dlis"},
                    0,
                    kSpace + kSpace +
                        "Input files in {F}/single/*.dlis successfully combined into {F}/c.dlis\n",
                    "",
                    "",
                    {"c.dlis"}},
        ProgramCase{"CombineLeavesOutItsDefaultOutput",
                    {"/c", "/i", "{F}/again/*.dlis", "/o", "{F}/c.dlis"},
                    0,
                    "{F}/again/CombinedFile.dlis is left out: it is where a combine of these "
                    "files writes by default.\n" +
                        kSpace + kSpace +
                        "Input files in {F}/again/*.dlis successfully combined into {F}/c.dlis\n",
                    "",
                    "",
                    {"c.dlis"}},
        ProgramCase{"LisCombine",
                    {"/c", "/l", "/i", "{F}/lis/*.lis"},
                    0,
                    "",
                    "Successfully wrote {F}/lis/b.lis to {F}/lis/CombinedFile.lis.\n"
                    "Input files in {F}/lis/*.lis successfully combined into "
                    "{F}/lis/CombinedFile.lis\n",
                    "",
                    {"lis/CombinedFile.lis"}},
        // A file whose header names nothing is a file all the same (the
        // window copies it too): its number, none, is below the one
        // expected, so it takes that.
        ProgramCase{"LisCombineOfAFileWithoutAName",
                    {"/c", "/l", "/i", "{F}/lisblank/*.lis", "/o", "{F}/c.lis"},
                    0,
                    kSpace + "Successfully wrote {F}/lisblank/a.lis to {F}/c.lis.\n" + kSpace +
                        "Successfully wrote {F}/lisblank/b.lis to {F}/c.lis.\n"
                        "Input files in {F}/lisblank/*.lis successfully combined into {F}/c.lis\n",
                    "",
                    "Input FileName {F}/lisblank/b.lis file number changed to 2.\n",
                    {"c.lis"}},
        ProgramCase{"LisCombineOfAnInputOfTwoFilesTheLastWithoutAName",
                    {"/c", "/l", "/i", "{F}/lisblanktwice/*.lis", "/o", "{F}/c.lis"},
                    53,
                    kSpace + "Successfully wrote {F}/lisblanktwice/a.lis to {F}/c.lis.\n" + kSpace,
                    "",
                    "2 Files in input storage set {F}/lisblanktwice/b.lis.\n"
                    "Input LIS files may only contain a single file.\n"
                    "Extract the files in the input storage set before combining!\n"
                    "Error writing Input files from {F}/lisblanktwice/*.lis into {F}/c.lis\n"},
        // A filter naming the channel right after the index.
        ProgramCase{"FilterOfTheFirstChannelAfterTheIndex",
                    {"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/b", "{F}/gr.flt", "/o", "{F}/gr/"},
                    0,
                    "",
                    "Input file(s) in " PLEXMOOR_SAMPLES
                    "/demo.dlis successfully Extracted to {F}/gr/\n",
                    "",
                    {"gr/MAIN_1.dlis", "gr/REPEAT_2.dlis"}},
        // The bundled filter file, as docs/usage.md shows it.
        ProgramCase{"TheSampleFilterFile",
                    {"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/b", PLEXMOOR_SAMPLES "/demo.filter",
                     "/o", "{F}/filtered/"},
                    0,
                    " 2 channels in filter file.\n" + kSpace + " 2 channels matched filter selection.\n" + kSpace +
                        " 2 channels matched filter selection.\n"
                        "Successfully created specified directory.\n"
                        "Input file(s) in " PLEXMOOR_SAMPLES
                        "/demo.dlis successfully Extracted to {F}/filtered/\n",
                    "",
                    "",
                    {"filtered/MAIN_1.dlis", "filtered/REPEAT_2.dlis"}}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

// DLIS inputs that open no logical file, each as it is written, what
// framesrv says of it before plexmoor's lines (`{P}` its path), and why
// plexmoor's line after them says it did not open.
struct UnopenedInputCase {
  const char* name;
  testsupport::Bytes (*bytes)();
  std::string framesrvSays;
  std::string reason;
};

void PrintTo(const UnopenedInputCase& c, std::ostream* out) { *out << c.name; }

testsupport::Bytes label_alone() {
  testsupport::dlis::DlisFile unit;
  unit.label();
  return unit.bytes();
}

testsupport::Bytes sets_without_a_file_header() {
  testsupport::dlis::DlisFile unit;
  unit.label()
      .eflr(testsupport::dlis::kOriginType, testsupport::dlis::origin_body({{}}))
      .eflr(testsupport::dlis::kChannelType, test::channel_set(test::depth_log(1, "A.1").channels));
  return unit.bytes();
}

testsupport::Bytes frames_without_a_file_header() {
  testsupport::dlis::DlisFile unit;
  unit.label().iflr(
      testsupport::dlis::kFrameDataType,
      testsupport::dlis::frame_data_body({1, 0, "MAIN"}, 1, testsupport::Bytes(16, 0)));
  return unit.bytes();
}

testsupport::Bytes text_before_the_label() {
  testsupport::Bytes bytes = testsupport::from_hex("4E 4F 54 20 44 4C 49 53");
  const testsupport::Bytes unit = label_alone();
  bytes.insert(bytes.end(), unit.begin(), unit.end());
  return bytes;
}

class UnopenedInputRuns : public ProgramTest,
                          public ::testing::WithParamInterface<UnopenedInputCase> {
 protected:
  // The case's input written as `name`; its framesrv lines and reason line
  // for it.
  std::string write_input(const std::string& name) {
    folder_.write(name, GetParam().bytes());
    return name;
  }
  std::string says(const std::string& text, const std::string& name) const {
    std::string said = text;
    const std::string path = folder_.path().string() + "/" + name;
    for (std::size_t k; (k = said.find("{P}")) != std::string::npos;) said.replace(k, 3, path);
    return said;
  }
};

// The extract and the combine (the input first and later, its count taken
// first with a filter) keep their messages and statuses, and name the input
// and the reason on a line of their own; nothing is left.
TEST_P(UnopenedInputRuns, NameTheInputAndWhyItDidNotOpen) {
  const UnopenedInputCase& c = GetParam();
  std::filesystem::create_directory(folder_.path() / "first");
  std::filesystem::create_directory(folder_.path() / "later");
  write_unit("first/b.dlis", test::storage_unit({test::depth_log(1, "B.1", 400000)}));
  write_unit("later/a.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
  const std::string alone = write_input("input.dlis");
  const std::string first = write_input("first/a.dlis");
  const std::string later = write_input("later/b.dlis");
  const std::map<std::string, std::string> before = files();
  ASSERT_FALSE(std::filesystem::exists(folder_.path() / "config"));

  const ProgramRun extract = run({"/i", "{F}/" + alone, "/o", "{F}/out/"});
  EXPECT_EQ(extract.code, 54);
  EXPECT_EQ(extract.err,
            says(c.framesrvSays, alone) + texts::kInputNotOpened + says(c.reason, alone) +
                expand("Error Extracting Input files from {F}/input.dlis into {F}/out/\n"));

  const ProgramRun combineFirst = run({"/c", "/i", "{F}/first/*.dlis", "/o", "{F}/c.dlis"});
  EXPECT_EQ(combineFirst.code, 53);
  EXPECT_EQ(combineFirst.err,
            says(c.framesrvSays, first) + texts::kFirstInputNotOpened + "\n" +
                says(c.reason, first) +
                expand("Error writing Input files from {F}/first/*.dlis into {F}/c.dlis\n"));

  for (const char* filter : {"p", "b"}) {
    SCOPED_TRACE(filter);
    const ProgramRun combineLater =
        run({"/c", "/i", "{F}/later/*.dlis", "/o", "{F}/c.dlis", "/f", filter});
    EXPECT_EQ(combineLater.code, 53);
    EXPECT_EQ(combineLater.err,
              says(c.framesrvSays, later) + texts::kInputFileNotOpened + "\n" +
                  says(c.reason, later) +
                  expand("Error writing Input files from {F}/later/*.dlis into {F}/c.dlis\n"));
  }
  std::map<std::string, std::string> after = files();
  std::erase_if(after, [](const auto& file) { return file.first.starts_with("config/"); });
  EXPECT_EQ(after, before);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "out"));
}

const char kNoFileHeader[] =
    "The input file {P} holds no logical file: no FILE-HEADER record was found before its end.\n";

INSTANTIATE_TEST_SUITE_P(
    Plexmoor, UnopenedInputRuns,
    ::testing::Values(UnopenedInputCase{"LabelAlone", label_alone, "", kNoFileHeader},
                      UnopenedInputCase{"SetsWithoutAFileHeader", sets_without_a_file_header, "",
                                        kNoFileHeader},
                      UnopenedInputCase{"FramesWithoutAFileHeader", frames_without_a_file_header,
                                        "", kNoFileHeader},
                      UnopenedInputCase{"TextBeforeTheLabel", text_before_the_label,
                                        "Unknown format for storage unit \"{P}\".\n",
                                        "The input file {P} does not open as a storage set.\n"}),
    [](const ::testing::TestParamInfo<UnopenedInputCase>& info) {
      return std::string(info.param.name);
    });

// A refused or failed extract leaves no folder it made, and does not say it
// made one.
TEST_F(ProgramTest, AnExtractThatFailsLeavesNoFolderAndSaysNoneWasMade) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"/i", "{F}/set.dlis", "/o", "{F}/new/one.dlis", "/t"},
        std::vector<std::string>{"/i", "{F}/encrypted/b.dlis", "/o", "{F}/new"}}) {
    SCOPED_TRACE(words[3]);
    const ProgramRun r = run(words);
    EXPECT_EQ(r.code, 54) << r.out << r.err;
    EXPECT_EQ(r.out.find("Successfully created specified directory."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("extracted"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "new"));
  }
}

// The demo set with its first visible record's length far above the
// label's maximum, running past the file's end: the input is cut short,
// and the extract fails, naming the input and where it ends, and keeps no
// output.
TEST_F(ProgramTest, AnExtractOfASetWhoseFirstRecordRunsPastItsEndFailsAndKeepsNothing) {
  std::string set = contents(PLEXMOOR_SAMPLES "/demo.dlis");
  ASSERT_EQ(set[80], '\x03');
  set[80] = '\x73';
  folder_.write("damaged.dlis", testsupport::Bytes(set.begin(), set.end()));

  const ProgramRun r = run({"/i", "{F}/damaged.dlis", "/o", "{F}/split/"});
  EXPECT_EQ(r.code, 54) << r.out << r.err;
  EXPECT_NE(r.err.find(expand("The input file {F}/damaged.dlis is cut short: it ends at byte 2496, "
                              "inside a record from byte 80 to 29760. Nothing of it is copied.\n")),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("successfully"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "split"));
  EXPECT_EQ(contents((folder_.path() / "damaged.dlis").string()), set);
}

// A logical file whose FILE-HEADER gives no ID (its ID blanked) ends the
// extract. Before, the run said "successfully Extracted" with 0 and left
// that file and those after it unread. Now it fails naming the input,
// keeping the outputs made before; a run asked for one file that it found
// before the unnamed one succeeds.
struct UnnamedFileCase {
  const char* name;
  const char* blanked;  // the ID blanked, in its FILE-HEADER
  std::vector<std::string> words;
  int code;
  bool said;
  std::vector<std::string> left;  // in the output folder
};

void PrintTo(const UnnamedFileCase& c, std::ostream* out) { *out << c.name; }

class UnnamedFileTest : public ProgramTest, public ::testing::WithParamInterface<UnnamedFileCase> {};

TEST_P(UnnamedFileTest, EndsTheExtractAndFailsUnlessTheFileAskedForCameFirst) {
  const UnnamedFileCase& c = GetParam();
  std::string set = contents(PLEXMOOR_SAMPLES "/demo.dlis");
  const std::size_t at = set.find(c.blanked);
  ASSERT_NE(at, std::string::npos);
  set.replace(at, std::string(c.blanked).size(), std::string(std::string(c.blanked).size(), ' '));
  folder_.write("unnamed.dlis", testsupport::Bytes(set.begin(), set.end()));

  const ProgramRun r = run(c.words);
  EXPECT_EQ(r.code, c.code) << r.out << r.err;
  EXPECT_EQ(r.err.find(expand("The input file {F}/unnamed.dlis holds a logical file whose FILE-HEADER "
                              "gives no ID: it and the logical files after it are not extracted.\n")) !=
                std::string::npos,
            c.said)
      << r.err;
  EXPECT_EQ(r.out.find("successfully") == std::string::npos, c.said) << r.out;
  std::vector<std::string> left;
  if (std::filesystem::exists(folder_.path() / "split")) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "split")) {
      left.push_back(entry.path().filename().string());
    }
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(contents((folder_.path() / "unnamed.dlis").string()), set);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramTest, UnnamedFileTest,
    ::testing::Values(
        UnnamedFileCase{"FirstUnnamed", "MAIN.1", {"/i", "{F}/unnamed.dlis", "/o", "{F}/split/"}, 54, true, {}},
        UnnamedFileCase{"SecondUnnamed", "REPEAT.2", {"/i", "{F}/unnamed.dlis", "/o", "{F}/split/"}, 54, true,
                        {"MAIN_1.dlis"}},
        UnnamedFileCase{"SecondUnnamedAfterTheOneAskedFor",
                        "REPEAT.2",
                        {"/i", "{F}/unnamed.dlis", "/e", "MAIN.1", "/o", "{F}/split/"},
                        0,
                        false,
                        {"MAIN_1.dlis"}}),
    [](const ::testing::TestParamInfo<UnnamedFileCase>& info) { return std::string(info.param.name); });

// A combine of an input damaged the same way fails and leaves no output.
TEST_F(ProgramTest, ACombineOfAnInputWhoseFirstRecordRunsPastItsEndFailsAndLeavesNoOutput) {
  ASSERT_EQ(run({"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/o", "{F}/parts/"}).code, 0);
  const std::filesystem::path input = folder_.path() / "parts/REPEAT_2.dlis";
  std::string damaged = contents(input.string());
  damaged[80] = static_cast<char>(damaged[80] | 0x70);
  folder_.write("parts/REPEAT_2.dlis", testsupport::Bytes(damaged.begin(), damaged.end()));

  const ProgramRun r = run({"/c", "/i", "{F}/parts/*.dlis", "/o", "{F}/whole.dlis"});
  EXPECT_EQ(r.code, 53) << r.out << r.err;
  EXPECT_NE(
      r.err.find(expand("The input file {F}/parts/REPEAT_2.dlis is cut short: it ends at byte 1292, "
                        "inside a record from byte 80 to 29776. Nothing of it is copied.\n")),
      std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "whole.dlis"));
  EXPECT_EQ(contents(input.string()), damaged);
}

// The demo set with one FILE-HEADER's set type damaged ("FIXE-HEADER").
// The first: the records of MAIN.1 belong to no logical file, framesrv
// finds REPEAT.2 alone and says that records were lost on the way to it:
// lost before REPEAT.2, not while it was read.
// The second: REPEAT.2's records would pass for MAIN.1's, and framesrv
// says that its FILE-HEADER record held a set of another type. An extract,
// or a combine that takes the set as a single file, fails naming the input
// and the loss, and leaves no output.
struct HeadlessCase {
  const char* name;
  std::vector<std::string> words;
  int code;
  const char* input;  // below the folder
  const char* output;
  std::size_t header_at;  // the damaged FILE-HEADER's set type
  const char* lost_in;    // the logical file read when the loss was met
  bool lost_before;       // the loss was met before that file's copy began
};

void PrintTo(const HeadlessCase& c, std::ostream* out) { *out << c.name; }

class HeadlessInputTest : public ProgramTest, public ::testing::WithParamInterface<HeadlessCase> {};

TEST_P(HeadlessInputTest, FailsNamingTheLossAndLeavesNoOutput) {
  const HeadlessCase& c = GetParam();
  ASSERT_EQ(run({"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/o", "{F}/parts/"}).code, 0);
  std::filesystem::remove(folder_.path() / "parts/REPEAT_2.dlis");
  std::string headless = contents(PLEXMOOR_SAMPLES "/demo.dlis");
  ASSERT_EQ(headless.substr(c.header_at, 11), "FILE-HEADER");
  headless[c.header_at + 2] = 'X';
  folder_.write(c.input, testsupport::Bytes(headless.begin(), headless.end()));

  const ProgramRun r = run(c.words);
  EXPECT_EQ(r.code, c.code) << r.out << r.err;
  const std::string loss = c.lost_before ? std::string(" is damaged: records before its logical file ") +
                                                c.lost_in +
                                                " were lost, as they belong to no logical file its reader found."
                                          : std::string(" is damaged: records were lost while its logical file ") +
                                                c.lost_in + " was read.";
  EXPECT_NE(r.err.find(expand(std::string("The input file {F}/") + c.input + loss + " Its copy is not kept.\n")),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("success"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / c.output));
  EXPECT_EQ(contents((folder_.path() / c.input).string()), headless);
}

// Where the demo set's FILE-HEADER set types stand.
constexpr std::size_t kFirstHeaderAt = 90;
constexpr std::size_t kSecondHeaderAt = 1298;

INSTANTIATE_TEST_SUITE_P(
    ProgramTest, HeadlessInputTest,
    ::testing::Values(
        HeadlessCase{"Extract", {"/i", "{F}/headless.dlis", "/o", "{F}/split/"}, 54,
                     "headless.dlis", "split", kFirstHeaderAt, "REPEAT.2", true},
        HeadlessCase{"Combine", {"/c", "/i", "{F}/parts/*.dlis", "/o", "{F}/whole.dlis"}, 53,
                     "parts/headless.dlis", "whole.dlis", kFirstHeaderAt, "REPEAT.2", true},
        HeadlessCase{"ExtractSecondHeaderDamaged",
                     {"/i", "{F}/headless.dlis", "/o", "{F}/split/"}, 54, "headless.dlis", "split",
                     kSecondHeaderAt, "MAIN.1", false},
        HeadlessCase{"CombineSecondHeaderDamaged",
                     {"/c", "/i", "{F}/parts/*.dlis", "/o", "{F}/whole.dlis"}, 53,
                     "parts/headless.dlis", "whole.dlis", kSecondHeaderAt, "MAIN.1", false}),
    [](const ::testing::TestParamInfo<HeadlessCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(ProgramTest, WithoutADisplayTheWindowIsRefused) {
  const Start noDisplay{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}};
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, std::vector<std::string>{"/h", "/w"}}) {
    const ProgramRun r = run(words, noDisplay);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, texts::kNoDisplay);
  }
}

TEST_F(ProgramTest, TheWindowShowsOffscreenAndClosesOnATerminationSignal) {
  // Neither the start-up dialog nor Options waits for the user.
  const platform::registry::Profile profile(texts::kProgramTitle);
  profile.write_int(texts::kSettingsSection, texts::kShowStartupDlgEntry, 0);
  profile.write_int(texts::kSettingsSection, texts::kDisplayOptionsEntry, 0);
  Start terminated;
  terminated.terminated = true;
  const ProgramRun r = run({}, terminated);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The window closed as its Close command closes it: its placement kept.
  converters::WindowPlacement placement;
  EXPECT_TRUE(converters::LoadWindowPlacement(profile, placement));
  EXPECT_GT(placement.normal.right, placement.normal.left);
  EXPECT_EQ(profile.get_int(texts::kSettingsSection, texts::kDepthUnitsEntry, -1), 1);
}

TEST_F(ProgramTest, TheDemoSplitsTheSampleAndCombinesItAgain) {
  const ProgramRun split = run({"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/o", "{F}/split/"});
  EXPECT_EQ(split.code, 0) << split.out;
  const ProgramRun combined = run({"/c", "/i", "{F}/split/*.dlis", "/o", "{F}/combined.dlis"});
  EXPECT_EQ(combined.code, 0) << combined.out;
  const std::vector<test::FileContents> sample = test::read_back(PLEXMOOR_SAMPLES "/demo.dlis");
  ASSERT_EQ(sample.size(), 2u);
  EXPECT_EQ(test::read_back(path_of("combined.dlis")), sample);
}

// The demo set with its storage-unit label lost (its first 80 bytes cut
// off): framesrv reads it, warning once that its records exceed a length
// nothing states; the outputs take the default label of a new set in place
// of the one the input lacks, and hold every logical file whole.
TEST_F(ProgramTest, AnInputWithoutALabelIsExtractedAndCombinedUnderTheDefaultLabel) {
  constexpr std::size_t kLabel = 80;
  const std::string defaultLabel = "   1V1.00RECORD 8192Default Storage Set" + std::string(41, ' ');
  const std::string sample = contents(PLEXMOOR_SAMPLES "/demo.dlis");
  const std::string unlabelled = sample.substr(kLabel);
  folder_.write("nolabel.dlis", testsupport::Bytes(unlabelled.begin(), unlabelled.end()));
  const char* const names[] = {"MAIN_1.dlis", "REPEAT_2.dlis"};

  ASSERT_EQ(run({"/i", PLEXMOOR_SAMPLES "/demo.dlis", "/o", "{F}/labelled/"}).code, 0);
  const ProgramRun extract = run({"/i", "{F}/nolabel.dlis", "/o", "{F}/split/"});
  EXPECT_EQ(extract.code, 0) << extract.err;
  EXPECT_EQ(extract.err, expand("Visible record length 1008 exceeds max record length 0. On "
                                "storage unit \"{F}/nolabel.dlis\".\n"));
  EXPECT_TRUE(extract.out.ends_with(
      expand("Input file(s) in {F}/nolabel.dlis successfully Extracted to {F}/split/\n")))
      << extract.out;
  std::filesystem::create_directory(folder_.path() / "nolabels");
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string copy = contents(path_of("split/" + std::string(name)));
    const std::string labelled = contents(path_of("labelled/" + std::string(name)));
    EXPECT_EQ(copy.substr(0, kLabel), defaultLabel);
    // The extract of the labelled set, in visible records of the default
    // label's length.
    EXPECT_EQ(test::read_back(path_of("split/" + std::string(name))),
              test::read_back(path_of("labelled/" + std::string(name))));
    EXPECT_EQ(test::read_with_wellio(path_of("split/" + std::string(name))),
              test::read_with_wellio(path_of("labelled/" + std::string(name))));
    const std::string single = labelled.substr(kLabel);
    folder_.write("nolabels/" + std::string(name),
                  testsupport::Bytes(single.begin(), single.end()));
  }

  const ProgramRun combine = run({"/c", "/i", "{F}/nolabels/*.dlis", "/o", "{F}/combined.dlis"});
  EXPECT_EQ(combine.code, 0) << combine.err;
  EXPECT_EQ(combine.err,
            expand("Visible record length 1024 exceeds max record length 0. On storage unit "
                   "\"{F}/nolabels/MAIN_1.dlis\".\n"
                   "Visible record length 1024 exceeds max record length 0. On storage unit "
                   "\"{F}/nolabels/REPEAT_2.dlis\".\n"));
  EXPECT_EQ(combine.out,
            kSpace + kSpace +
                expand("Input files in {F}/nolabels/*.dlis successfully combined into "
                       "{F}/combined.dlis\n"));
  const std::string combined = contents(path_of("combined.dlis"));
  EXPECT_EQ(combined.substr(0, kLabel), defaultLabel);
  EXPECT_EQ(test::read_back(path_of("combined.dlis")), test::read_back(PLEXMOOR_SAMPLES "/demo.dlis"));
  EXPECT_EQ(test::read_with_wellio(path_of("combined.dlis")),
            test::read_with_wellio(PLEXMOOR_SAMPLES "/demo.dlis"));

  EXPECT_EQ(contents(path_of("nolabel.dlis")), unlabelled);
  EXPECT_EQ(contents(PLEXMOOR_SAMPLES "/demo.dlis"), sample);
}

}  // namespace
}  // namespace plexmoor

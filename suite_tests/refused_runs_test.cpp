// Runs the programs refuse, as a user meets them: the program started in a
// folder of inputs with words that cannot be carried out (an input that is
// a folder, an output folder that is a file, ...). Each ends with its
// status, says on standard error which file and why, in lines that end
// cleanly (a line end after each, no blank before it), and leaves every
// file of the folder as it was and nothing new.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace refused_runs_test {

namespace fs = std::filesystem;

// Every file under `folder` (its path inside) with its bytes; a folder as
// its path with a "/" and no bytes; a link as its path with "->" and where
// it leads; a pipe as its path with "|".
std::map<std::string, std::string> folder_contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      contents[name + "->"] = fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      contents[name + "/"] = "";
    } else if (!entry.is_regular_file()) {
      // A pipe is named, never read: reading it would wait for a writer.
      contents[name + "|"] = "";
    } else {
      contents[name] = file_text(entry.path());
    }
  }
  return contents;
}

// The lines of `text` that end with a blank or a tab, or that lack their
// line end (the last).
std::vector<std::string> unclean_lines(const std::string& text) {
  std::vector<std::string> unclean;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) unclean.push_back(line);
  }
  if (!text.empty() && !text.ends_with('\n')) unclean.push_back("(no line end) " + text.substr(text.rfind('\n') + 1));
  return unclean;
}

struct RefusedRun {
  const char* name;
  // The program and its words, run in the folder of inputs.
  std::vector<std::string> words;
  int status;
  // What standard error must hold: the file named and the reason.
  std::string reason;
  // More in the folder before the run, besides the inputs every run has.
  std::function<void(const fs::path&)> prepare{};
};

void PrintTo(const RefusedRun& c, std::ostream* out) { *out << c.name; }

class RefusedRunsTest : public testing::TestWithParam<RefusedRun> {};

// The inputs every run finds: a DLIS file, the samples' alias, filter and
// output description, a LAS file, and folders named as inputs would be.
void write_inputs(const fs::path& folder) {
  testsupport::write_file(folder / "in.dlis", testsupport::demo_dlis());
  for (const char* sample : {"demo.alias", "demo.filter", "demo.odf", "demo.las"}) {
    fs::copy_file(fs::path(VELTRANE_SAMPLES) / sample, folder / sample);
  }
  for (const char* name : {"folder.dlis", "folder.lis", "folder.alias", "folder.odf", "folder.filter", "folder.las"}) {
    fs::create_directory(folder / name);
  }
}

TEST_P(RefusedRunsTest, SaysWhichFileAndWhyAndChangesNothing) {
  const RefusedRun& c = GetParam();
  testsupport::TempFolder folder;
  testsupport::TempFolder home;
  write_inputs(folder.path());
  if (c.prepare) c.prepare(folder.path());
  const std::map<std::string, std::string> before = folder_contents(folder.path());
  const std::string h = home.path().string();
  const ProgramRun run = run_program(
      c.words, {"HOME=" + h, "XDG_STATE_HOME=" + h + "/state", "XDG_CONFIG_HOME=" + h + "/config"}, folder.path());
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.code, c.status) << run.out << run.err;
  EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  EXPECT_EQ(unclean_lines(run.err), std::vector<std::string>{}) << run.err;
  EXPECT_EQ(unclean_lines(run.out), std::vector<std::string>{}) << run.out;
  EXPECT_EQ(run.out.find("uccessful"), std::string::npos) << run.out;
  EXPECT_TRUE(folder_contents(folder.path()) == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    InputsThatAreFolders, RefusedRunsTest,
    testing::Values(
        RefusedRun{"TolisInput",
                   {TOLIS_PROGRAM, "/dlis", "folder.dlis", "/alias", "demo.alias"},
                   46,
                   "The /dlis input file folder.dlis is a folder, not a file.\n"},
        RefusedRun{"TolisAliasFile",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "folder.alias", "/lis", "out.lis"},
                   45,
                   "The /alias file folder.alias is a folder, not a file.\n"},
        RefusedRun{"TodlisInput",
                   {TODLIS_PROGRAM, "/lis", "folder.lis"},
                   46,
                   "The /lis input file folder.lis is a folder, not a file.\n"},
        RefusedRun{"AsciioutInput",
                   {ASCIIOUT_PROGRAM, "/dlis", "folder.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   2202 & 0xff,
                   "asciiout: error 2202: The /dlis input file folder.dlis is a folder, not a file.\n"},
        RefusedRun{"AsciioutOutputDescription",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "folder.odf", "/ascii", "out.las"},
                   2207 & 0xff,
                   "asciiout: error 2207: The /odf input file folder.odf is a folder, not a file.\n"},
        RefusedRun{"PlexmoorInput",
                   {PLEXMOOR_PROGRAM, "/i", "folder.dlis", "/o", "out/"},
                   46,
                   "The input file folder.dlis is a folder, not a file.\n"},
        RefusedRun{"PlexmoorFilterFile",
                   {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/b", "folder.filter", "/o", "out/"},
                   44,
                   "The filter file folder.filter is a folder, not a file.\n"},
        RefusedRun{"DlispeekInput",
                   {DLISPEEK_PROGRAM, "-os", "list.txt"},
                   1,
                   "folder.dlis: the input is a folder\n",
                   [](const fs::path& folder) {
                     testsupport::write_file(folder / "list.txt", testsupport::text_bytes("folder.dlis out.html\n"));
                   }}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

// A pipe or a device given as a file to read: opening a pipe waits for a
// writer and /dev/zero never ends, so neither is opened; each is refused
// as what it is.
void make_pipe(const fs::path& folder) { ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0); }

INSTANTIATE_TEST_SUITE_P(
    InputsThatAreNoFiles, RefusedRunsTest,
    testing::Values(
        RefusedRun{"TolisInputPipe",
                   {TOLIS_PROGRAM, "/dlis", "pipe", "/alias", "demo.alias", "/lis", "out.lis"},
                   46,
                   "The /dlis input file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"TolisInputDevice",
                   {TOLIS_PROGRAM, "/dlis", "/dev/zero", "/alias", "demo.alias", "/lis", "out.lis"},
                   46,
                   "The /dlis input file /dev/zero is a device, not a file.\n"},
        RefusedRun{"TolisAliasPipe",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "pipe", "/lis", "out.lis"},
                   45,
                   "The /alias file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"TodlisInputPipe",
                   {TODLIS_PROGRAM, "/lis", "pipe", "/dlis", "out.dlis"},
                   46,
                   "The /lis input file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"TodlisInputDevice",
                   {TODLIS_PROGRAM, "/lis", "/dev/zero", "/dlis", "out.dlis"},
                   46,
                   "The /lis input file /dev/zero is a device, not a file.\n"},
        RefusedRun{"AsciioutInputPipe",
                   {ASCIIOUT_PROGRAM, "/dlis", "pipe", "/odf", "demo.odf", "/ascii", "out.las"},
                   2202 & 0xff,
                   "asciiout: error 2202: The /dlis input file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"AsciioutOutputDescriptionPipe",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "pipe", "/ascii", "out.las"},
                   2207 & 0xff,
                   "asciiout: error 2207: The /odf input file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"PlexmoorInputPipe",
                   {PLEXMOOR_PROGRAM, "/i", "pipe", "/o", "out/"},
                   46,
                   "The input file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"PlexmoorInputDevice",
                   {PLEXMOOR_PROGRAM, "/i", "/dev/zero", "/o", "out/"},
                   46,
                   "The input file /dev/zero is a device, not a file.\n"},
        RefusedRun{"PlexmoorFilterPipe",
                   {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/b", "pipe", "/o", "out/"},
                   44,
                   "The filter file pipe is a pipe, not a file.\n",
                   make_pipe},
        RefusedRun{"DlispeekListPipe",
                   {DLISPEEK_PROGRAM, "-os", "pipe"},
                   1,
                   "pipe: the list is no file (a pipe, a device or a socket)\n",
                   make_pipe},
        RefusedRun{"DlispeekInputDevice",
                   {DLISPEEK_PROGRAM, "-os", "list.txt"},
                   1,
                   "/dev/zero: the input is neither a file nor a tape drive\n",
                   [](const fs::path& folder) {
                     testsupport::write_file(folder / "list.txt", testsupport::text_bytes("/dev/zero out.html\n"));
                   }},
        RefusedRun{"LasvetInputPipe",
                   {LASVET_PROGRAM, "pipe", "report.log"},
                   2,
                   "pipe, is not a valid file name or file is not accessible.\n",
                   make_pipe}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    OutputsThatCannotBeWritten, RefusedRunsTest,
    testing::Values(RefusedRun{"PlexmoorOutputFolderThatIsAFile",
                               {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "demo.las"},
                               50,
                               "demo.las/: Not a directory\nPlease select a writeable output destination.\n"},
                    // The lines of a failed conversion are the converters' own
                    // texts with line ends inside.
                    RefusedRun{"TolisOutputFolderMissing",
                               {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "none/o.lis"},
                               53,
                               "Reason: the output's folder none does not exist.\n"}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

// A link under an output's name that leads nowhere is no output of the
// program's: writing there would make a file where the link leads, or
// replace the link.
void link_to_nowhere(const fs::path& folder, const char* name) {
  fs::create_symlink(fs::path("nowhere") / name, folder / name);
}

INSTANTIATE_TEST_SUITE_P(
    LinksToNowhereUnderOutputNames, RefusedRunsTest,
    testing::Values(
        RefusedRun{"PlexmoorCombineOutput",
                   {PLEXMOOR_PROGRAM, "/c", "/i", "*.dlis", "/o", "combined.dlis"},
                   48,
                   "The output file combined.dlis already exists. Can't overwrite\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "combined.dlis"); }},
        RefusedRun{"PlexmoorExtractUnderAWholeName",
                   {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "one.dlis", "/t"},
                   54,
                   "The output file one.dlis already exists and will not be overwritten.\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "one.dlis"); }},
        RefusedRun{"PlexmoorExtractIntoAFolder",
                   {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "sets/"},
                   54,
                   "The output file sets/MAIN_1.dlis already exists and will not be overwritten.\n",
                   [](const fs::path& folder) {
                     fs::create_directory(folder / "sets");
                     link_to_nowhere(folder, "sets/MAIN_1.dlis");
                   }},
        RefusedRun{"LasvetReport",
                   {LASVET_PROGRAM, "demo.las", "report.log"},
                   2,
                   "lasvet: Error: Log file, report.log, could not be written: it is a link to "
                   "nowhere/report.log, which does not exist, so it is left as it is\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "report.log"); }},
        RefusedRun{"LasvetVersion3File",
                   {LASVET_PROGRAM, "/3", "demo.las", "v3.las"},
                   2,
                   "lasvet: Error: The version 3.0 file, v3.las, cannot be written: it is a link to "
                   "nowhere/v3.las, which does not exist, so it is left as it is\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "v3.las"); }},
        RefusedRun{"LasvetVersion3Report",
                   {LASVET_PROGRAM, "/3", "demo.las", "v3.las"},
                   2,
                   "lasvet: Error: Log file, v3.log, could not be written: it is a link to "
                   "nowhere/v3.log, which does not exist, so it is left as it is\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "v3.log"); }},
        RefusedRun{"TolisOutput",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
                   48,
                   "The /lis output file out.lis already exists. Can't overwrite\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "out.lis"); }},
        RefusedRun{"TolisConversionLog",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "out.lis", "/clog",
                    "out.log"},
                   48,
                   "The conversion log file out.log exists and is no conversion log.",
                   [](const fs::path& folder) { link_to_nowhere(folder, "out.log"); }},
        RefusedRun{"AsciioutOutput",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   2205 & 0xff,
                   "asciiout: error 2205: The /ascii output file out.las already exists. Can't overwrite\n",
                   [](const fs::path& folder) { link_to_nowhere(folder, "out.las"); }},
        RefusedRun{"DlispeekListing",
                   {DLISPEEK_PROGRAM, "-os", "list.txt"},
                   1,
                   "dlispeek: list.txt, line 1: out.html: the output exists and is no listing of dlispeek; it "
                   "is left as it is\n",
                   [](const fs::path& folder) {
                     testsupport::write_file(folder / "list.txt", testsupport::text_bytes("in.dlis out.html\n"));
                     link_to_nowhere(folder, "out.html");
                   }}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

// The demo's visible records (after its 80-byte label): where each
// starts.
std::vector<std::size_t> visible_records(const testsupport::Bytes& unit) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 80; at + 4 <= unit.size(); at += std::size_t{unit[at]} << 8 | unit[at + 1]) {
    starts.push_back(at);
  }
  return starts;
}

// The demo with `count` bytes of `fill` after the segments of its second
// visible record, whose length takes them in.
testsupport::Bytes with_bytes_after_segments(std::size_t count, uint8_t fill) {
  testsupport::Bytes unit = testsupport::demo_dlis();
  const std::size_t at = visible_records(unit).at(1);
  const std::size_t length = (std::size_t{unit[at]} << 8 | unit[at + 1]) + count;
  unit.insert(unit.begin() + static_cast<std::ptrdiff_t>(at + length - count), count, fill);
  unit[at] = static_cast<uint8_t>(length >> 8);
  unit[at + 1] = static_cast<uint8_t>(length);
  return unit;
}

// The demo whose frame data records (the first `records` of them, every
// one when none is given) are stored encrypted: the segment's encryption
// bit set, as a writer that encrypts them marks them.
testsupport::Bytes with_encrypted_frames(std::optional<int> records = std::nullopt) {
  constexpr uint8_t kExplicitlyFormatted = 0x80, kPredecessor = 0x40, kEncrypted = 0x10, kFrameData = 0;
  testsupport::Bytes unit = testsupport::demo_dlis();
  int encrypted = 0;
  for (const std::size_t at : visible_records(unit)) {
    const std::size_t end = at + (std::size_t{unit[at]} << 8 | unit[at + 1]);
    for (std::size_t segment = at + 4; segment + 4 <= end; segment += std::size_t{unit[segment]} << 8 | unit[segment + 1]) {
      uint8_t& attributes = unit[segment + 2];
      if ((attributes & (kExplicitlyFormatted | kPredecessor)) != 0 || unit[segment + 3] != kFrameData) continue;
      if (records && encrypted == *records) return unit;
      attributes |= kEncrypted;
      ++encrypted;
    }
  }
  return unit;
}

// Writes `bytes` as `name` in the folder.
std::function<void(const fs::path&)> input_of(const char* name, const testsupport::Bytes& bytes) {
  return [name, bytes](const fs::path& folder) { testsupport::write_file(folder / name, bytes); };
}

// An input whose readers would pass some of it over (bytes of a visible
// record that are no segment, frames that cannot be decrypted) is refused
// as damaged, the same way by every program, and before anything is
// written: a conversion of the rest would say it succeeded.
INSTANTIATE_TEST_SUITE_P(
    DamagedInputs, RefusedRunsTest,
    testing::Values(
        RefusedRun{"TolisBytesAfterSegments",
                   {TOLIS_PROGRAM, "/dlis", "bad.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
                   53,
                   "The /dlis input file bad.dlis is damaged: the 5 bytes from byte 1288, inside the visible record "
                   "from byte 1088, are no segment. Nothing was converted.\n",
                   input_of("bad.dlis", with_bytes_after_segments(5, 0))},
        RefusedRun{"TolisEveryFrameEncrypted",
                   {TOLIS_PROGRAM, "/dlis", "bad.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
                   53,
                   "The /dlis input file bad.dlis is damaged: 40 of its frame data records, the first at byte 724, "
                   "are encrypted and cannot be read. Nothing was converted.\n",
                   input_of("bad.dlis", with_encrypted_frames())},
        RefusedRun{"TolisOneFrameEncrypted",
                   {TOLIS_PROGRAM, "/dlis", "bad.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
                   53,
                   "The /dlis input file bad.dlis is damaged: 1 of its frame data records, the first at byte 724, "
                   "are encrypted and cannot be read. Nothing was converted.\n",
                   input_of("bad.dlis", with_encrypted_frames(1))},
        RefusedRun{"AsciioutBytesAfterSegments",
                   {ASCIIOUT_PROGRAM, "/dlis", "bad.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   2219 & 0xff,
                   "The /dlis input file bad.dlis is damaged: the 4 bytes from byte 1288",
                   input_of("bad.dlis", with_bytes_after_segments(4, 0))},
        RefusedRun{"AsciioutEveryFrameEncrypted",
                   {ASCIIOUT_PROGRAM, "/dlis", "bad.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   2219 & 0xff,
                   "The /dlis input file bad.dlis is damaged: 40 of its frame data records",
                   input_of("bad.dlis", with_encrypted_frames())},
        RefusedRun{"PlexmoorExtractBytesAfterSegments",
                   {PLEXMOOR_PROGRAM, "/i", "bad.dlis", "/o", "out/"},
                   54,
                   "The input file bad.dlis is damaged: the 7 bytes from byte 1288, inside the visible record from "
                   "byte 1088, are no segment. Nothing of it is copied.\n",
                   input_of("bad.dlis", with_bytes_after_segments(7, 0x41))},
        RefusedRun{"PlexmoorCombineOneFrameEncrypted",
                   {PLEXMOOR_PROGRAM, "/c", "/i", "set/*.dlis", "/o", "out.dlis"},
                   53,
                   "The input file set/b.dlis is damaged: 1 of its frame data records",
                   [](const fs::path& folder) {
                     fs::create_directory(folder / "set");
                     testsupport::write_file(folder / "set/a.dlis", testsupport::demo_dlis());
                     testsupport::write_file(folder / "set/b.dlis", with_encrypted_frames(1));
                   }}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

// An extract whose input is no storage set fails once the output folder
// is made for it: the folder, still empty, is taken away again.
TEST(FailedExtractTest, TakesAwayTheOutputFolderItMade) {
  for (const std::vector<std::string>& lis : {std::vector<std::string>{}, std::vector<std::string>{"/l"}}) {
    SCOPED_TRACE(lis.empty() ? "DLIS" : "LIS");
    testsupport::TempFolder folder;
    testsupport::TempFolder home;
    testsupport::write_file(folder.path() / "text.dlis", testsupport::text_bytes("not a storage set\n"));
    const std::map<std::string, std::string> before = folder_contents(folder.path());
    std::vector<std::string> words{PLEXMOOR_PROGRAM};
    words.insert(words.end(), lis.begin(), lis.end());
    words.insert(words.end(), {"/i", "text.dlis", "/o", "made/"});
    const ProgramRun run = run_program(words, {"HOME=" + home.path().string()}, folder.path());
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.code, 54) << run.out << run.err;
    EXPECT_NE(run.err.find("Error Extracting Input files from text.dlis into made/\n"), std::string::npos) << run.err;
    EXPECT_EQ(unclean_lines(run.err), std::vector<std::string>{}) << run.err;
    EXPECT_TRUE(folder_contents(folder.path()) == before) << "the folder changed";
  }
}

}  // namespace refused_runs_test
}  // namespace suite_test

// The three programs that open one DLIS input several times (asciiout,
// tolis, plexmoor) run as processes on copies of the demo's sample with one
// byte changed in its storage-unit label, in its first FILE-HEADER's
// sequence number or in a template's representation code: the warning
// appears once on standard error, the exit
// status and the outputs are those of the same run with the fault known,
// and the input stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/program_run.h"
#include "testsupport/temp_folder.h"

namespace plexmoor {
namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;

const std::string kSamples = PLEXMOOR_SAMPLES;

// Where the demo sample's faults are put: the last digit of the label's
// sequence number field, the last digit of the first FILE-HEADER's
// sequence number text, and the representation code the first ORIGIN
// set's template gives its FILE-ID attribute (ASCII, made 0, which no code
// is: read as IDENT, which reads a short text as ASCII does).
constexpr std::size_t kLabelSequenceDigit = 3;
constexpr std::size_t kFileHeaderSequenceDigit = 0x8c;
constexpr std::size_t kOriginFileIdRepcode = 0xe5;

struct WarningCase {
  const char* what;
  std::vector<std::string> words;  // the program's path first; the input is set.dlis
  std::size_t offset;
  char byte;
  int status;
  std::string warning;  // its first line
};

std::size_t count_of(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++count;
  }
  return count;
}

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.what; }

// Every output the run left beside its input, by name; lines that carry the
// time of the run are left out of the texts. A conversion log is no output
// here: it tells the sequence number as the input gives it.
std::map<std::string, std::string> outputs(const fs::path& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().filename() == "set.dlis" ||
        entry.path().extension() == ".log") {
      continue;
    }
    const Bytes bytes = testsupport::read_file(entry.path());
    std::string kept;
    std::string line;
    for (const uint8_t byte : bytes) {
      line.push_back(static_cast<char>(byte));
      if (byte != '\n') continue;
      if (line.rfind("CREA.", 0) != 0) kept += line;
      line.clear();
    }
    found[entry.path().lexically_relative(folder).string()] = kept + line;
  }
  return found;
}

class InputWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(InputWarnings, AreGivenOnceAndChangeNothingElse) {
  const WarningCase& c = GetParam();
  const Bytes sample = testsupport::read_file(kSamples + "/demo.dlis");
  Bytes damaged = sample;
  ASSERT_LT(c.offset, damaged.size());
  damaged[c.offset] = static_cast<uint8_t>(c.byte);

  testsupport::TempFolder sound_folder;
  testsupport::TempFolder damaged_folder;
  sound_folder.write("set.dlis", sample);
  damaged_folder.write("set.dlis", damaged);

  const testsupport::ProgramRun sound =
      testsupport::run_program(c.words, sound_folder.path().string());
  const testsupport::ProgramRun run =
      testsupport::run_program(c.words, damaged_folder.path().string());

  EXPECT_EQ(count_of(sound.err, c.warning), 0u) << sound.err;
  EXPECT_EQ(count_of(run.err, c.warning), 1u) << run.err;
  EXPECT_EQ(run.status, c.status) << run.err;
  if (c.status == sound.status) {
    EXPECT_EQ(outputs(damaged_folder.path()), outputs(sound_folder.path()));
  }
  EXPECT_EQ(testsupport::read_file(damaged_folder.path() / "set.dlis"), damaged);
}

const std::string kAsciiout = ASCIIOUT_PROGRAM;
const std::string kTolis = TOLIS_PROGRAM;
const std::string kPlexmoor = PLEXMOOR_PROGRAM;
const std::vector<std::string> kAsciioutRun = {
    kAsciiout, "/dlis", "set.dlis", "/ascii", "set.las", "/odf", kSamples + "/demo.odf"};
const std::vector<std::string> kTolisRun = {kTolis, "/d", "set.dlis", "/a",
                                            kSamples + "/demo.alias"};
const std::vector<std::string> kPlexmoorRun = {kPlexmoor, "/i", "set.dlis", "/o", "out/"};

const std::string kLabelWarning = "Invalid or unknown storage unit sequence number \"   x\".";
const std::string kFileHeaderWarning = "Invalid RP66 Sequence Number 0 changed to 1.";
const std::string kRepcodeWarning = "Invalid RP66 repcode changed to RP66 default IDENT.";

// tolis reads its input with the reading library too, which reads such a
// label's sequence number as 0 and converts as the others do. plexmoor
// copies an ORIGIN set undecoded: it meets no template's code.
INSTANTIATE_TEST_SUITE_P(
    DamagedSample, InputWarnings,
    ::testing::Values(
        WarningCase{"asciiout_label", kAsciioutRun, kLabelSequenceDigit, 'x', 0, kLabelWarning},
        WarningCase{"asciiout_file_header", kAsciioutRun, kFileHeaderSequenceDigit, 'x', 0,
                    kFileHeaderWarning},
        WarningCase{"tolis_label", kTolisRun, kLabelSequenceDigit, 'x', 0, kLabelWarning},
        WarningCase{"tolis_file_header", kTolisRun, kFileHeaderSequenceDigit, 'x', 0,
                    kFileHeaderWarning},
        WarningCase{"plexmoor_label", kPlexmoorRun, kLabelSequenceDigit, 'x', 0, kLabelWarning},
        WarningCase{"plexmoor_file_header", kPlexmoorRun, kFileHeaderSequenceDigit, 'x', 0,
                    kFileHeaderWarning},
        WarningCase{"asciiout_template_repcode", kAsciioutRun, kOriginFileIdRepcode, 0, 0,
                    kRepcodeWarning},
        WarningCase{"tolis_template_repcode", kTolisRun, kOriginFileIdRepcode, 0, 0,
                    kRepcodeWarning}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace plexmoor

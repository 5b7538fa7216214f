// Inputs and outputs named as a user's files may be: with blanks, starting
// with `-` (written `./-…`), with bytes of another encoding (0x80-0xFF),
// an escape sequence, a carriage return or a line feed. Each program takes
// them, writes its output under exactly the name given, and prints what it
// says of them safely: no control byte but a line end reaches the
// terminal, nothing that is no UTF-8, the name's odd bytes as \xHH.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace odd_names_test {

namespace fs = std::filesystem;

// True when `text` holds a control byte other than a line feed, or bytes
// that are no UTF-8.
bool holds_unsafe_bytes(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\n') continue;
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte < 0x80) continue;
    std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    if (length == 0 || byte > 0xF4 || at + length > text.size()) return true;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return true;
    at += length - 1;
  }
  return false;
}

struct OddName {
  const char* what;
  std::string stem;     // the odd part of every file's name
  std::string printed;  // how the messages show it
};

void PrintTo(const OddName& name, std::ostream* out) { *out << name.what; }

// A program's run on files named with the stem `S`: its words, the output
// it writes and whether what it prints names the input or the output.
struct ProgramCase {
  const char* program;
  std::vector<std::string> words;
  std::string output;
};

std::vector<ProgramCase> program_cases(const std::string& s) {
  const std::string in = "./" + s + " in";
  return {
      {"tolis", {TOLIS_PROGRAM, "/dlis", in + ".dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis",
                 "./" + s + " out.lis"}, s + " out.lis"},
      {"todlis", {TODLIS_PROGRAM, "/lis", in + ".lis", "/dlis", "./" + s + " out.dlis"}, s + " out.dlis"},
      {"asciiout", {ASCIIOUT_PROGRAM, "/dlis", in + ".dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii",
                    "./" + s + " out.las"}, s + " out.las"},
      {"plexmoor", {PLEXMOOR_PROGRAM, "/i", in + ".dlis", "/e", "MAIN.1", "/o", "./" + s + " one.dlis", "/t"},
       s + " one.dlis"},
      {"lasvet", {LASVET_PROGRAM, in + ".las", "./" + s + " report.log"}, s + " report.log"},
      {"dlispeek", {DLISPEEK_PROGRAM, "-os", "list.txt"}, s + " listing.html"},
  };
}

class OddNamesTest : public testing::TestWithParam<OddName> {};

TEST_P(OddNamesTest, EachProgramTakesThemAndPrintsThemSafely) {
  const OddName& name = GetParam();
  for (const ProgramCase& c : program_cases(name.stem)) {
    SCOPED_TRACE(c.program);
    testsupport::TempFolder folder;
    const fs::path home = folder.path() / "home";
    const std::vector<std::string> environment{"HOME=" + home.string(),
                                               "XDG_STATE_HOME=" + home.string() + "/state"};
    fs::copy_file(VELTRANE_SAMPLES "/demo.dlis", folder.path() / (name.stem + " in.dlis"));
    fs::copy_file(VELTRANE_SAMPLES "/demo.las", folder.path() / (name.stem + " in.las"));
    const ProgramRun made = run_program({TOLIS_PROGRAM, "/dlis", "./" + name.stem + " in.dlis", "/alias",
                                         VELTRANE_SAMPLES "/demo.alias", "/lis", "./" + name.stem + " in.lis",
                                         "/clog", "in.log"},
                                        environment, folder.path());
    ASSERT_EQ(made.code, 0) << made.err;
    testsupport::write_file(folder.path() / "list.txt",
                            testsupport::text_bytes("\"" + name.stem + " in.dlis\" \"" + c.output + "\"\n"));
    const std::string input = file_text(folder.path() / (name.stem + " in.dlis"));

    const ProgramRun run = run_program(c.words, environment, folder.path());

    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / c.output)) << "the output under exactly its name";
    EXPECT_EQ(file_text(folder.path() / (name.stem + " in.dlis")), input);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
      const std::string file = entry.path().filename().string();
      EXPECT_TRUE(file.find(name.stem) == std::string::npos || file.starts_with(name.stem + " "))
          << "a mangled name: " << testing::PrintToString(file);
      EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
    }
    const std::string printed = run.out + run.err;
    EXPECT_FALSE(holds_unsafe_bytes(printed)) << testing::PrintToString(printed);
    EXPECT_NE(printed.find(name.printed + " "), std::string::npos) << testing::PrintToString(printed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, OddNamesTest,
    testing::Values(OddName{"Blanks", "two  words", "two  words"}, OddName{"Dash", "-dash", "-dash"},
                    OddName{"Utf8", "caf\xC3\xA9", "caf\xC3\xA9"},
                    OddName{"Latin1", "caf\xE9", "caf\\xE9"}, OddName{"HighBytes", "\x80\xFF", "\\x80\\xFF"},
                    OddName{"EscapeSequence", "red\x1B[31m", "red\\x1B[31m"},
                    OddName{"CarriageReturn", "back\rover", "back\\x0Dover"}),
    [](const testing::TestParamInfo<OddName>& info) { return info.param.what; });

}  // namespace odd_names_test
}  // namespace suite_test

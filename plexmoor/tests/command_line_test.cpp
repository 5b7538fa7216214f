// The command line: what each word does to the parsed command line and the
// application's state.

#include "plexmoor/command_line.h"

#include <gtest/gtest.h>

#include "plexmoor/application.h"

namespace plexmoor {
namespace {

struct Parsed {
  std::string input{};
  std::string output{};
  std::string fileToExtract{};
  std::string filterFile{};
  int window = 0;
  int help = 0;
  int filterKind = kProducerFilter;
  float start = 0.0f;
  float stop = 0.0f;
  std::string refusal{};
  bool operator==(const Parsed&) const = default;
};

void PrintTo(const Parsed& p, std::ostream* out) {
  *out << "input \"" << p.input << "\" output \"" << p.output << "\" extract \"" << p.fileToExtract
       << "\" filter \"" << p.filterFile << "\" window " << p.window << " help " << p.help
       << " kind " << p.filterKind << " start " << p.start << " stop " << p.stop << " refusal \""
       << p.refusal << "\"";
}

Parsed parse(CPlexmoorApp& app, const std::vector<std::string>& words) {
  CPlexmoorCommandLineInfo commandLine(app);
  commandLine.ParseCommandLine(words);
  return {commandLine.m_strInput,      commandLine.m_strOutput, commandLine.m_strFileToExtract,
          commandLine.m_strFilterFile, commandLine.m_bWindow,   commandLine.m_bHelp,
          app.m_nFilterKind,           app.m_fStartIndex,       app.m_fStopIndex,
          commandLine.m_strRefusal};
}

TEST(CommandLine, SwitchesAndTheirValues) {
  const struct {
    std::vector<std::string> words;
    Parsed parsed;
  } cases[] = {
      // No words: the window.
      {{}, {.window = 1}},
      {{"/i", "a.dlis"}, {.input = "a.dlis"}},
      // The first letter alone counts, in either case, after "/" or "-".
      {{"/Irrelevant", "a.dlis"}, {.input = "a.dlis"}},
      {{"-I", "a.dlis"}, {.input = "a.dlis"}},
      // A switch takes one word; a later switch of its kind replaces it.
      {{"/i", "a", "b"},
       {.input = "a",
        .refusal = "plexmoor: \"b\" follows the value of \"/i\", which takes one word (quote a path that holds "
                   "blanks, and a pattern).\n"}},
      {{"/i", "a", "/i", "b"}, {.input = "b"}},
      // A word with a further "/" is a path.
      {{"/i", "/data/run1.dlis"}, {.input = "/data/run1.dlis"}},
      {{"/data/run1.dlis"},
       {.refusal = "plexmoor: \"/data/run1.dlis\" follows no switch that takes it.\n"}},
      {{"/i", "\\\\.\\Tape0", "/o", "out/"}, {.input = "\\\\.\\Tape0", .output = "out/"}},
      // A switch without a value ends the one before.
      {{"/i", "a", "/c", "b"},
       {.input = "a", .refusal = "plexmoor: \"b\" follows no switch that takes it.\n"}},
      // Refused: an unknown switch, a switch without its value, a number
      // that is none.
      {{"/i", "a", "/q"}, {.input = "a", .refusal = "plexmoor: unknown switch \"/q\".\n"}},
      {{"/i", "a", "/o"}, {.input = "a", .refusal = "plexmoor: the switch \"/o\" needs a value.\n"}},
      {{"/o", "/i", "a"}, {.input = "a", .refusal = "plexmoor: the switch \"/o\" needs a value.\n"}},
      {{"/a", "abc"}, {.refusal = "plexmoor: \"abc\" is not a number.\n"}},
      {{"/z", "12x"}, {.refusal = "plexmoor: \"12x\" is not a number.\n"}},
      // A negative index value is a value.
      {{"/a", "-100", "/z", "-5e1"}, {.start = -100.0f, .stop = -50.0f}},
      // ... and one beyond the range of the value kept is refused as one.
      {{"/a", "-1e308"}, {.refusal = "plexmoor: \"-1e308\" is not a number.\n"}},
      {{"/z", "-inf"}, {.refusal = "plexmoor: \"-inf\" is not a number.\n"}},
      {{"/e", "MAIN.001", "/b", "chans.flt"},
       {.fileToExtract = "MAIN.001", .filterFile = "chans.flt", .filterKind = kFileListFilter}},
      {{"/f", "B"}, {.filterKind = kBasicFilter}},
      {{"/filt", "customer"}, {.filterKind = kCustomerFilter}},
      {{"/f", "l"}, {.filterKind = kFileListFilter}},
      {{"/f", "P"}, {.filterKind = kProducerFilter}},
      {{"/b", "f", "/f", "producer"}, {.filterFile = "f", .filterKind = kProducerFilter}},
      // A kind of another letter is refused, not taken for Producer.
      {{"/f", "x"},
       {.refusal = "plexmoor: \"x\" is no channel filter: b (Basic), c (Customer), l (File List) or p "
                   "(Producer).\n"}},
      {{"/b", "f", "/f", ""},
       {.filterFile = "f",
        .filterKind = kFileListFilter,
        .refusal = "plexmoor: \"\" is no channel filter: b (Basic), c (Customer), l (File List) or p "
                   "(Producer).\n"}},
      {{"/b", "f", "/f", "b"}, {.filterFile = "f", .filterKind = kBasicFilter}},
      {{"/f", "b", "/b", "f"}, {.filterFile = "f", .filterKind = kFileListFilter}},
      {{"/a", "2500", "/z", "4000.5"}, {.start = 2500.0f, .stop = 4000.5f}},
      {{"/h"}, {.help = 1}},
      {{"/?"}, {.help = 1}},
      {{"-h"}, {.help = 1}},
      {{"--help"}, {.help = 1}},
      {{"/h", "/w"}, {.window = 1, .help = 1}},
  };
  for (const auto& c : cases) {
    CPlexmoorApp app;
    EXPECT_EQ(parse(app, c.words), c.parsed) << ::testing::PrintToString(c.words);
  }
}

TEST(CommandLine, SwitchesThatSetTheState) {
  CPlexmoorApp app;
  app.m_bScan = 0;
  parse(app, {"/comb", "/lis", "/meter", "/scan", "/TrAct"});
  EXPECT_EQ(app.m_bCombineMode, 1);
  EXPECT_EQ(app.m_bDlisInput, 0);
  EXPECT_EQ(app.m_bFeet, 0);
  EXPECT_EQ(app.m_bScan, 1);
  EXPECT_EQ(app.m_bFullOutputSpec, 1);
}

}  // namespace
}  // namespace plexmoor

// The command line's flags and the batch list's lines.

#include "dlispeek/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>

namespace {

TEST(CommandLine, FlagsListFileAndFileToOpen) {
  struct Case {
    std::vector<std::string> words;
    int batch;
    int output_type;
    std::string list;
    std::string file;
    std::vector<std::string> refused = {};
    int help = 0;
    std::string missing = "";
  };
  for (const Case& c : {
           Case{{"-os", "list.txt", "-h"}, 1, kBatchOutputHtml, "list.txt", ""},
           Case{{"/os", "/data/list.txt", "/p"}, 1, kBatchOutputQvf, "/data/list.txt", ""},
           // A second list is refused; the later of -h and -p counts.
           Case{{"-h", "-os", "a.txt", "b.txt", "-p", "-h"}, 1, kBatchOutputHtml, "a.txt", "", {"b.txt"}},
           Case{{"-os", "list.txt"}, 1, kBatchOutputFromExtension, "list.txt", ""},
           // In capitals it is no batch flag, and no other flag either.
           Case{{"-OS", "list.txt"}, 0, kBatchOutputFromExtension, "", "list.txt", {"-OS"}},
           Case{{"/data/run 1.dlis"}, 0, kBatchOutputFromExtension, "", "/data/run 1.dlis"},
           Case{{"a.dlis", "-x", "b.lis"}, 0, kBatchOutputFromExtension, "", "a.dlis", {"-x", "b.lis"}},
           // The usage: -h without -os, --help and /? anywhere.
           Case{{"-h"}, 0, kBatchOutputHtml, "", "", {}, 1},
           Case{{"--help"}, 0, kBatchOutputFromExtension, "", "", {}, 1},
           Case{{"-os", "list.txt", "/?"}, 1, kBatchOutputFromExtension, "list.txt", "", {}, 1},
           // The batch switch needs its list.
           Case{{"-os", "-h"}, 1, kBatchOutputHtml, "", "", {}, 0, "-os names no list file"},
       }) {
    CDlispeekCommandLineInfo info;
    info.ParseCommandLine(c.words);
    EXPECT_EQ(info.m_bBatch, c.batch) << c.words[0];
    EXPECT_EQ(info.m_nOutputType, c.output_type) << c.words[0];
    EXPECT_EQ(info.m_strListFile, c.list) << c.words[0];
    EXPECT_EQ(info.m_strFileName, c.file) << c.words[0];
    EXPECT_EQ(info.m_refused, c.refused) << c.words[0];
    EXPECT_EQ(info.m_bHelp, c.help) << c.words[0];
    EXPECT_EQ(info.m_missing, c.missing) << c.words[0];
  }
}

// What the help page tells a user to type is taken as it stands.
TEST(CommandLine, TheHelpPagesCommandsAreAccepted) {
  std::ifstream page(DLISPEEK_HELP_PAGE);
  ASSERT_TRUE(page.is_open()) << DLISPEEK_HELP_PAGE;
  std::ostringstream text;
  text << page.rdbuf();
  const std::string html = text.str();
  const std::regex command("<tt>dlispeek([^<]*)</tt>");
  int commands = 0;
  for (auto found = std::sregex_iterator(html.begin(), html.end(), command); found != std::sregex_iterator();
       ++found, ++commands) {
    std::istringstream line((*found)[1].str());
    std::vector<std::string> words;
    for (std::string word; line >> word;) words.push_back(word);
    CDlispeekCommandLineInfo info;
    info.ParseCommandLine(words);
    EXPECT_TRUE(info.m_refused.empty()) << (*found)[0];
    EXPECT_EQ(info.m_missing, "") << (*found)[0];
  }
  EXPECT_GT(commands, 1);
}

TEST(CommandLine, BatchLinesNameAnInputAndAnOutput) {
  struct Case {
    std::string line;
    std::optional<BatchPair> pair;
  };
  for (const Case& c : {
           Case{"in.dlis out.html", BatchPair{"in.dlis", "out.html"}},
           Case{"   in.dlis    out.html  rest of the line", BatchPair{"in.dlis", "out.html"}},
           Case{"\"my input.dlis\" \"my listing.html\"", BatchPair{"my input.dlis", "my listing.html"}},
           Case{"\"my input.dlis\"out.qvf", BatchPair{"my input.dlis", "out.qvf"}},
           // Tabs are no separators.
           Case{"in.dlis\tout.html", std::nullopt},
           Case{"in.dlis", std::nullopt},
           Case{"in.dlis   ", std::nullopt},
           Case{"     ", std::nullopt},
           Case{"", std::nullopt},
           Case{"\"\" out.html", std::nullopt},
       }) {
    EXPECT_EQ(ParseBatchLine(c.line), c.pair) << c.line;
  }
}

// A list line and the input a line that names no pair gives; none when
// the line is a pair or names no pair for another reason.
struct UnpairedLineCase {
  std::string line;
  std::optional<std::string> input;
};

void ExpectInputs(std::optional<std::string> (*input_of)(std::string_view),
                  std::initializer_list<UnpairedLineCase> cases) {
  for (const UnpairedLineCase& c : cases) EXPECT_EQ(input_of(c.line), c.input) << c.line;
}

// A line that names no pair because a TAB stands where a blank belongs
// gives the input it names (the TAB in it); every other line none.
TEST(CommandLine, ALineSeparatedByATabNamesItsInput) {
  ExpectInputs(TabbedLineInput, {
                                    {"in.dlis\tout.html", "in.dlis\tout.html"},
                                    {"  in.dlis\t\tout.html", "in.dlis\t\tout.html"},
                                    {"in.dlis\t", "in.dlis\t"},
                                    // Pairs after all, a TAB in a name: the input with the TAB
                                    // is refused by name when it does not exist, the output is
                                    // saved and named.
                                    {"in.dlis\tout.html extra.html", std::nullopt},
                                    {"\"my input.dlis\"\tout.html", std::nullopt},
                                    {"in.dlis out.html", std::nullopt},
                                    {"in.dlis", std::nullopt},
                                    {" \t \t", std::nullopt},
                                    {"", std::nullopt},
                                });
}

// A line that names no pair because a quote is left open gives the input
// it names; a pair, or a line with no quote left open, none.
TEST(CommandLine, ALineWithAQuoteLeftOpenNamesItsInput) {
  ExpectInputs(UnclosedQuoteInput, {
                                       {"\"my run.dlis out.html", "my run.dlis out.html"},
                                       {"  \"my run.dlis", "my run.dlis"},
                                       {"\"", ""},
                                       {"in.dlis \"", "in.dlis"},
                                       // A pair after all: the open quote takes the rest of
                                       // the line as the output.
                                       {"in.dlis \"out b.html", std::nullopt},
                                       {"\"in.dlis\" \"\"", std::nullopt},
                                       {"in.dlis", std::nullopt},
                                       {"", std::nullopt},
                                   });
}

TEST(CommandLine, BatchOutputTypes) {
  EXPECT_EQ(BatchOutputType(kBatchOutputHtml, "out.qvf"), "html");
  EXPECT_EQ(BatchOutputType(kBatchOutputQvf, "out.html"), "qvf");
  EXPECT_EQ(BatchOutputType(kBatchOutputFromExtension, "dir.d/out.HTM"), "HTM");
  EXPECT_EQ(BatchOutputType(kBatchOutputFromExtension, "out"), "out");
}

}  // namespace

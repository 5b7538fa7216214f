// The channel filter: classes from PROPERTIES, the keep rule of each
// kind, filter files, the selection over a file's frame types with its
// printed outcome, and the expansion of an input pattern.

#include <gtest/gtest.h>

#include <fstream>

#include "plexmoor/tests/plexmoor_fixtures.h"

namespace plexmoor {
namespace {

using test::PlexmoorTest;
using Names = std::vector<std::string>;

TEST(ChannelClassTest, FirstDeliveryClassElseLastElementElseNonHvor) {
  const std::pair<Names, std::string> cases[] = {
      {{"372-CUSTOMER"}, "372-CUSTOMER"},
      {{"372-BASIC"}, "372-BASIC"},
      {{"LOCALLY-DEFINED", "372-CUSTOMER", "372-BASIC"}, "372-CUSTOMER"},
      {{"LOCALLY-DEFINED", "OVERSAMPLED"}, "OVERSAMPLED"},
      {{"372-basic"}, "372-basic"},
      {{}, "Non-HVOR"},
  };
  for (const auto& [properties, expected] : cases) EXPECT_EQ(ChannelClass(properties), expected);
}

TEST(ChannelClassTest, AnIndexClassedCustomerBecomesBasic) {
  Names customer{"LOCALLY-DEFINED", "372-CUSTOMER", "372-CUSTOMER"};
  EXPECT_TRUE(PromoteIndexClass(customer));
  EXPECT_EQ(customer, (Names{"LOCALLY-DEFINED", "372-BASIC", "372-CUSTOMER"}));
  for (Names properties : {Names{"372-BASIC", "372-CUSTOMER"}, Names{"OTHER"}, Names{}}) {
    const Names before = properties;
    EXPECT_FALSE(PromoteIndexClass(properties));
    EXPECT_EQ(properties, before);
  }
}

TEST(KeepRuleTest, EachKindKeepsItsClasses) {
  const Names filter{"SP"};
  struct Case {
    int kind;
    std::size_t position;
    const char* channelClass;
    const char* name;
    KeepAnswer answer;
  };
  const Case cases[] = {
      {kProducerFilter, 3, "Non-HVOR", "X", KeepAnswer::kept},
      {kBasicFilter, 2, "372-BASIC", "GR", KeepAnswer::kept},
      {kBasicFilter, 2, "372-CUSTOMER", "CALI", KeepAnswer::dropped},
      {kBasicFilter, 0, "Non-HVOR", "TDEP", KeepAnswer::dropped},
      {kCustomerFilter, 2, "372-CUSTOMER", "CALI", KeepAnswer::kept},
      {kCustomerFilter, 2, "372-BASIC", "GR", KeepAnswer::kept},
      {kCustomerFilter, 2, "Non-HVOR", "SP", KeepAnswer::dropped},
      {kFileListFilter, 0, "Non-HVOR", "TDEP", KeepAnswer::kept},
      {kFileListFilter, 3, "Non-HVOR", "SP", KeepAnswer::kept},
      {kFileListFilter, 3, "372-BASIC", "GR", KeepAnswer::dropped},
      {kFileListFilter, 3, "Non-HVOR", "sp", KeepAnswer::dropped},
      {4, 0, "372-BASIC", "TDEP", KeepAnswer::invalidKind},
      {-1, 1, "372-BASIC", "GR", KeepAnswer::invalidKind},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeepChannel(c.kind, c.position, c.channelClass, c.name, filter), c.answer)
        << c.kind << " " << c.position << " " << c.channelClass << " " << c.name;
  }
}

TEST(FilterLineTest, IncludeLinesListNamesUpToTheParenthesis) {
  const std::pair<const char*, Names> cases[] = {
      {"include chan id (GR RHOB NPHI)", {"GR", "RHOB", "NPHI"}},
      {"include chan id (GR RHOB NPHI)\r\n", {"GR", "RHOB", "NPHI"}},
      {"include chan id  x (GR)", {"GR"}},
      // A second blank begins a name with a blank.
      {"include chan id (GR  RHOB)", {"GR", " RHOB"}},
      {"include chan id (GR RHOB", {"GR", "RHOB"}},
      {"include chan id (GR )", {"GR"}},
      {"include chan id ()", {}},
      {"include chan id GR RHOB", {}},
      // The "(" must follow the 15 characters of the lead.
      {"include chan i(d GR)", {}},
      {"!include chan id (GR RHOB)", {}},
      {"Include chan id (GR)", {}},
      {" include chan id (GR)", {}},
      {"", {}},
  };
  for (const auto& [line, expected] : cases) {
    Names names;
    AppendFilterNames(line, names);
    EXPECT_EQ(names, expected) << line;
  }
}

class FilterFileTest : public PlexmoorTest {
 protected:
  std::string write_filter(const std::string& text) {
    const std::string path = path_of("channels.flt");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(FilterFileTest, NamesOfEveryLineInOrderAndTheirCount) {
  const std::string path = write_filter(
      "! kept for the customer\n"
      "include chan id (GR RHOB NPHI)\n"
      "!include chan id (CALI)\n"
      "exclude chan id (SP)\n");
  EXPECT_EQ(app_.ReadFilterFile(path), 1);
  EXPECT_EQ(app_.m_filterNames, (Names{"GR", "RHOB", "NPHI"}));
  EXPECT_EQ(app_.GetFilterNameCount(), 3);
  EXPECT_EQ(printed(), " 3 channels in filter file.\n");
  EXPECT_EQ(app_.IsFilterName("RHOB"), 1);
  EXPECT_EQ(app_.IsFilterName("rhob"), 0);
  EXPECT_EQ(app_.IsFilterName("CALI"), 0);
}

TEST_F(FilterFileTest, ALongLineIsReadInPiecesOf149) {
  // 400 characters: the first piece's name ends with the piece, the second
  // piece begins a line of its own, the third says nothing.
  std::string first = "include chan id (AAA";
  first.resize(149, 'x');
  std::string second = "include chan id (B C)";
  second.resize(149, 'y');
  const std::string line = first + second + std::string(102, 'z');
  ASSERT_EQ(line.size(), 400u);
  EXPECT_EQ(app_.ReadFilterFile(write_filter(line + "\ninclude chan id (D)\n")), 1);
  EXPECT_EQ(app_.m_filterNames, (Names{first.substr(17), "B", "C", "D"}));
}

TEST_F(FilterFileTest, NoNamesOrNoFileReadsAsFailure) {
  EXPECT_EQ(app_.ReadFilterFile(write_filter("! nothing here\n")), 0);
  EXPECT_EQ(printed(), " 0 channels in filter file.\n");
  app_.m_filterNames = {"old"};
  EXPECT_EQ(app_.ReadFilterFile(path_of("missing.flt")), 0);
  EXPECT_EQ(app_.ReadFilterFile(""), 0);
  EXPECT_TRUE(app_.m_filterNames.empty());
  EXPECT_EQ(app_.GetFilterNameCount(), 0);
  EXPECT_EQ(printed(), " 0 channels in filter file.\n");
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class ChannelSelectionTest : public PlexmoorTest {
 protected:
  // The depth log of the fixtures with a second frame type, FAST, of TIME,
  // TENS (Customer) and SP.
  std::string write_log(const char* indexClass = "372-BASIC") {
    test::LogicalFile file = test::depth_log(1, "LOG");
    file.channels[0].properties = {indexClass};
    file.channels.push_back({"TIME", "ms", testsupport::rp66::FDOUBL, {"372-BASIC"}});
    file.channels.push_back({"TENS", "lbf", testsupport::rp66::FSINGL, {"372-CUSTOMER"}});
    file.frames.push_back({"FAST", {"TIME", "TENS", "SP"}, "TIME", 500, "ms", {{0, 1000, -1}}});
    return write_unit("log.dlis", test::storage_unit({file}));
  }

  // The kept names of each frame type and the match count.
  std::pair<std::vector<Names>, int> select(int kind, const std::string& path) {
    EXPECT_EQ(input_.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr), 1);
    EXPECT_EQ(input_.ReadSets(), 1);
    input_.ReadChannelObjects();
    app_.m_nFilterKind = kind;
    ChannelSelection selection;
    app_.ApplyChannelFilter(*input_.ReadFrameObjects(), selection);
    std::vector<Names> kept;
    for (const ChannelSelection::FrameChannels& frame : selection.frames) {
      Names& names = kept.emplace_back();
      for (framesrv::Rp66Channel* channel : frame.kept) channel->GetName(names.emplace_back());
    }
    EXPECT_EQ(selection.frames.size(), 2u);
    if (selection.frames.size() == 2) {
      EXPECT_EQ(selection.frames[0].total, 4u);
      EXPECT_EQ(selection.frames[1].total, 3u);
    }
    return {kept, selection.matchCount};
  }

  framesrv::Rp66File input_;
};

TEST_F(ChannelSelectionTest, EachKindKeepsItsChannelsAndPrintsTheOutcome) {
  struct Case {
    int kind;
    Names filterNames;
    std::vector<Names> kept;
    int matchCount;
    std::string printed;
  };
  const Case cases[] = {
      // Every kept channel but the index is a match.
      {kProducerFilter,
       {},
       {{"TDEP", "GR", "CALI", "SP"}, {"TIME", "TENS", "SP"}},
       5,
       " 5 channels matched filter selection.\n"},
      // Only the first two channels of each frame type are Basic.
      {kBasicFilter, {}, {{"TDEP", "GR"}, {"TIME"}}, 1, " 1 channels matched filter selection.\n"},
      {kCustomerFilter,
       {},
       {{"TDEP", "GR", "CALI"}, {"TIME", "TENS"}},
       3,
       " 3 channels matched filter selection.\n"},
      // The index is always kept; SP counts twice.
      {kFileListFilter,
       {"SP", "GR"},
       {{"TDEP", "GR", "SP"}, {"TIME", "SP"}},
       3,
       " 3 channels matched filter selection.\n"},
      // A name in each place of a frame type: right after the index, in
      // the middle, last.
      {kFileListFilter, {"GR"}, {{"TDEP", "GR"}, {"TIME"}}, 1,
       " 1 channels matched filter selection.\n"},
      {kFileListFilter, {"TENS"}, {{"TDEP"}, {"TIME", "TENS"}}, 1,
       " 1 channels matched filter selection.\n"},
      {kFileListFilter, {"CALI"}, {{"TDEP", "CALI"}, {"TIME"}}, 1,
       " 1 channels matched filter selection.\n"},
      {kFileListFilter, {"SP"}, {{"TDEP", "SP"}, {"TIME", "SP"}}, 2,
       " 2 channels matched filter selection.\n"},
      // Names of indexes alone match nothing.
      {kFileListFilter,
       {"TDEP", "TIME", "NONE"},
       {{"TDEP"}, {"TIME"}},
       0,
       "No matching channels found in filter file!\n"},
      // Every channel of a kind that does not exist.
      {5, {}, {{}, {}}, 0, repeated("submit bug - invalid m_Channel_Filter.\n", 7)},
  };
  const std::string path = write_log();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    console_.str("");
    app_.m_filterNames = c.filterNames;
    const auto [kept, matchCount] = select(c.kind, path);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(matchCount, c.matchCount);
    EXPECT_EQ(printed(), c.printed);
    input_.Close();
  }
}

TEST_F(ChannelSelectionTest, AnIndexClassedCustomerPassesTheBasicFilterClassedBasic) {
  const auto [kept, matchCount] = select(kBasicFilter, write_log("372-CUSTOMER"));
  EXPECT_EQ(kept, (std::vector<Names>{{"TDEP", "GR"}, {"TIME"}}));
  // The CHANNEL object itself holds the new class: channels made from it
  // again show it.
  Names properties;
  (*input_.ReadChannelObjects())[0]->GetProperties(properties);
  EXPECT_EQ(properties, Names{"372-BASIC"});
}

TEST_F(PlexmoorTest, APatternGivesItsMatchesSorted) {
  for (const char* name : {"c.dlis", "a.dlis", "b.dlis", "notes.txt"})
    write_unit(name, test::storage_unit({}));
  app_.ExpandInputPattern(folder() + "*.dlis", "");
  EXPECT_EQ(app_.m_inputFiles, (Names{path_of("a.dlis"), path_of("b.dlis"), path_of("c.dlis")}));
  app_.ExpandInputPattern(folder() + "*.lis", "");
  EXPECT_TRUE(app_.m_inputFiles.empty());
  EXPECT_EQ(printed(), "");
}

// The combine's own output, and the file a combine of the pattern writes
// by default, are no inputs.
TEST_F(PlexmoorTest, APatternLeavesOutTheCombinesOutputs) {
  for (const char* name : {"a.dlis", "b.dlis", "CombinedFile.dlis", "out.dlis"})
    write_unit(name, test::storage_unit({}));
  app_.ExpandInputPattern(folder() + "*.dlis", folder() + "./out.dlis");
  EXPECT_EQ(app_.m_inputFiles, (Names{path_of("a.dlis"), path_of("b.dlis")}));
  EXPECT_EQ(printed(), path_of("CombinedFile.dlis") +
                           " is left out: it is where a combine of these files writes by default.\n");
}

}  // namespace
}  // namespace plexmoor

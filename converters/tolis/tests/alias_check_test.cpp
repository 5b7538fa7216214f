// The alias-name check: the alias file read with the converter's line
// reader, and a DLIS file's channels read through the conversion server's
// DLIS class.

#include "converters/tolis/alias_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciicore/class_ids.h"
#include "asciicore/server_entry.h"
#include "converters/tolis/tests/dlis_inputs.h"
#include "platform/com/class_table.h"
#include "testsupport/fixtures.h"

namespace tolis {
namespace {

using Names = std::vector<std::string>;

// Both file helpers write under a fixed name in the test's own folder, so a second call within a
// test replaces the first file. Read or check a file before writing the next of its kind.
class AliasCheckTest : public ::testing::Test {
 protected:
  std::string alias_file(const std::string& text) {
    return folder_.write("channels.alias", testsupport::Bytes(text.begin(), text.end())).string();
  }

  std::string dlis_file(const std::vector<std::pair<std::string, uint32_t>>& channels) {
    return folder_.write("channels.dlis", test::dlis_with_channels(channels)).string();
  }

  // Also checks, on each call, that FindUnmappedChannels returns true exactly when it lists
  // something. The checks are EXPECT because gtest's ASSERT cannot be used in a function that
  // returns a value.
  Names unmapped(const AliasNameList& list, const std::string& dlis_path) {
    platform::ComPtr<asciicore::IasciioutDLIS> object;
    EXPECT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, object), 0);
    // Starts as a failure, so an Open that left it unset would not pass for success.
    platform::HRESULT hr = -1;
    object->Open(dlis_path, &hr);
    EXPECT_EQ(hr, 0);
    Names names;
    const bool found = list.FindUnmappedChannels(names, *object.get());
    EXPECT_EQ(found, !names.empty());
    return names;
  }

  testsupport::TempFolder folder_;
};

TEST_F(AliasCheckTest, ChannelEntriesOfEveryFormCountByNameAndAlias) {
  AliasNameList list;
  ASSERT_TRUE(list.ReadAliasNames(alias_file("# made for a test\n%CHANNEL\nresistivity_deep RD\n"
                                             "%ALIAS CODE NPHI\nNEUTRON_POROSITY\n%ARRAY\nWAVEFORM_ARR WV\n"
                                             "%TOOL\nSONIC_TOOL SONIX\n")));
  // The first line is held as written, without upper-casing. Entries under %CHANNEL and %ARRAY
  // give name then alias on one line; %ALIAS CODE gives the alias first and the name on the next
  // line, yet the list still holds the name before it. The %TOOL entry adds nothing.
  EXPECT_EQ(list.names(), (Names{"# made for a test", "RESISTIVITY_DEEP", "RD", "NEUTRON_POROSITY", "NPHI",
                                 "WAVEFORM_ARR", "WV"}));
}

TEST_F(AliasCheckTest, ARefusedLineEndsTheListAndTheFirstLineStays) {
  AliasNameList list;
  // The third line is refused: ABCDE has five characters, while the channel aliases accepted in
  // these tests have at most four. LATE_NAME is well formed but comes after it, so it is not read,
  // and the call still returns true.
  ASSERT_TRUE(list.ReadAliasNames(alias_file("%CHANNEL\nEARLY_NAME EN\nLONGNAME ABCDE\nLATE_NAME LN\n")));
  EXPECT_EQ(list.names(), (Names{"%CHANNEL", "EARLY_NAME", "EN"}));
}

TEST_F(AliasCheckTest, FilesWithoutALineOrThatDoNotOpenAreRefused) {
  AliasNameList list;
  EXPECT_FALSE(list.ReadAliasNames(alias_file("")));
  EXPECT_FALSE(list.ReadAliasNames((folder_.path() / "missing.alias").string()));
  EXPECT_FALSE(list.ReadAliasNames(""));
  // One list goes through all three refusals, so this shows that none of them left a name behind.
  EXPECT_TRUE(list.names().empty());
}

TEST_F(AliasCheckTest, LongChannelNamesTheFileDoesNotMapAreListedElementsByTheirChannel) {
  // TDEP and GR are short enough to need no alias and are not listed. GAMMA_RAY has dimension 2,
  // so the server names its elements "GAMMA_RAY[0]" and so on; the list must give the channel
  // once, without a subscript.
  const std::string file = dlis_file({{"TDEP", 1},
                                      {"GAMMA_RAY", 2},
                                      {"GR", 2},
                                      {"RESISTIVITY_DEEP", 1},
                                      {"NEUTRON_POROSITY", 1},
                                      {"caliper", 1}});
  AliasNameList list;
  ASSERT_TRUE(list.ReadAliasNames(alias_file("# test\n%CHANNEL\nRESISTIVITY_DEEP RD\n%ALIAS CODE NPHI\n"
                                             "NEUTRON_POROSITY\n%CHANNEL\ncaliper CALI\n")));
  // "caliper" is held upper-cased, as the converter looks it up: the
  // file's lower-case name is not mapped.
  EXPECT_EQ(unmapped(list, file), (Names{"GAMMA_RAY", "caliper"}));

  AliasNameList mapping_all;
  ASSERT_TRUE(mapping_all.ReadAliasNames(alias_file("# test\n%CHANNEL\nGAMMA_RAY GR\n")));
  // This writes channels.dlis anew, which is fine because the first file has already been checked.
  EXPECT_EQ(unmapped(mapping_all, dlis_file({{"GAMMA_RAY", 2}, {"GR", 2}, {"TDEP", 1}})), Names{});
}

}  // namespace
}  // namespace tolis

/*
 * Checks application settings and recent file lists through the files they leave on disk. The
 * fixture points the registry at a private folder, so a title becomes an ini file in its user
 * folder and a settings section becomes a section of that file. Tests either write through Profile
 * and compare the file's text, or put a hand-written file there and read it through Profile or
 * RecentFileList.
 */
#include "platform/registry/profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/files/xdg_folders.h"
#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace {

using platform::registry::Profile;
using platform::registry::RecentFileList;
namespace registry = platform::registry;

constexpr const char* kConverterTitle = "DLIS to LIS Converter";

class ProfileSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.create("profile").ok());
    // Set before a test touches a profile, as the root folder follows this variable; the optional
    // is filled here because the path is known only after create().
    moved_.emplace("VELTRANE_CONFIG_ROOT", temp_.path());
  }
  std::string user_file(const std::string& name) const { return temp_.path() + "/user/" + name; }
  // A missing file gives an empty string, so a comparison with expected text fails plainly.
  std::string user_text(const std::string& name) const {
    std::ifstream in(user_file(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void write_user_text(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(platform::make_folders(temp_.path() + "/user", 0700).ok());
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // test reads it.
    std::ofstream(user_file(name), std::ios::binary) << text;
  }

  platform::PrivateTempDir temp_;
  // Declared after temp_ and so destroyed first: the variable stops naming the folder before the
  // folder object goes.
  std::optional<platform::test_support::ScopedEnvironment> moved_;
};

TEST_F(ProfileSettings, SettingsAreASectionOfTheFileNamedForTheTitle) {
  const Profile profile(kConverterTitle);
  EXPECT_EQ(profile.get_int("Settings", "Show Startup Dlg", 1), 1) << "no file yet";
  EXPECT_EQ(profile.get_string("Settings", "LastODFFolder", "C:\\TEMP"), "C:\\TEMP");
  // Must come before the first write, which makes the folder.
  EXPECT_FALSE(platform::file_exists(temp_.path() + "/user")) << "reads make nothing";

  ASSERT_EQ(profile.write_int("Settings", "Show Startup Dlg", 0), registry::kSuccess);
  ASSERT_EQ(profile.write_int("Settings", "Left", -20), registry::kSuccess);
  ASSERT_EQ(profile.write_string("Settings", "LastODFFolder", "/data/odf/"), registry::kSuccess);
  // Numbers are stored as 32 unsigned bits: -20 becomes 2^32 - 20, which is ffffffec, and get_int
  // turns it back into -20 below.
  EXPECT_EQ(user_text("DLIS to LIS Converter.ini"),
            "[Settings]\nShow Startup Dlg=dword:00000000\nLeft=dword:ffffffec\nLastODFFolder=\"/data/odf/\"\n");

  const Profile again("dlis to lis converter");
  EXPECT_EQ(again.get_int("settings", "show startup dlg", 1), 0);
  EXPECT_EQ(again.get_int("Settings", "Left", 0), -20);
  EXPECT_EQ(again.get_int("Settings", "Top", 7), 7) << "a missing entry in a present section";
  EXPECT_EQ(again.get_int("Options", "Left", 7), 7) << "a missing section";
  EXPECT_EQ(again.get_string("Settings", "LastODFFolder", ""), "/data/odf/");
}

// Values of the other type, and texts written by hand.
TEST_F(ProfileSettings, ValuesOfTheOtherTypeGiveTheDefaultUnlessATextHoldsANumber) {
  write_user_text("Tool.ini",
                  "[Settings]\nplain=0\nblanks= -12 \nword=abc\nhalf=12abc\nempty=\nhuge=99999999999\nquoted=\"5\"\n"
                  "number=dword:0000002a\n");
  const Profile profile("Tool");
  struct Case {
    const char* entry;
    int as_int;
    const char* as_string;
  };
  // A text counts as a number only when the whole of it is one that fits: "12abc" and 99999999999
  // give the default 99. As a string a present but empty entry gives "", not the default, while a
  // stored number gives the default.
  const Case cases[] = {
      {"plain", 0, "0"},     {"blanks", -12, "-12"},      {"word", 99, "abc"},
      {"half", 99, "12abc"}, {"empty", 99, ""},           {"huge", 99, "99999999999"},
      {"quoted", 5, "5"},    {"number", 42, "(default)"}, {"missing", 99, "(default)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profile.get_int("Settings", c.entry, 99), c.as_int) << c.entry;
    EXPECT_EQ(profile.get_string("Settings", c.entry, "(default)"), c.as_string) << c.entry;
  }
}

TEST_F(ProfileSettings, AWriteThatCannotNameAKeyIsRefused) {
  const Profile nameless("");
  // An empty title or section gives a key path with an empty part, which a write reports; a read
  // just falls back to its default.
  EXPECT_EQ(nameless.write_int("Settings", "x", 1), registry::kInvalidParameter);
  EXPECT_EQ(nameless.get_int("Settings", "x", 3), 3);
  EXPECT_EQ(Profile("Tool").write_string("", "x", "y"), registry::kInvalidParameter);
}

TEST_F(ProfileSettings, TheRecentListKeepsItsSizeNewestFirst) {
  RecentFileList recent(Profile(kConverterTitle), 4);
  recent.load();
  EXPECT_TRUE(recent.files().empty());
  for (const char* file : {"/d/a.dlis", "/d/b.dlis", "/d/c.dlis", "/d/d.dlis", "/d/e.dlis"}) recent.add(file);
  // Five files were added to a list of four, so the oldest, a.dlis, has dropped off the end.
  EXPECT_EQ(recent.files(), (std::vector<std::string>{"/d/e.dlis", "/d/d.dlis", "/d/c.dlis", "/d/b.dlis"}));
  recent.add("/d/c.dlis");
  recent.add("/d/C.dlis");
  // Adding c.dlis again moves it to the front: c, e, d, b. C.dlis differs in case and is another
  // file here, so it goes in front as a new entry and pushes b.dlis out.
  const std::vector<std::string> expected{"/d/C.dlis", "/d/c.dlis", "/d/e.dlis", "/d/d.dlis"};
  EXPECT_EQ(recent.files(), expected);
  ASSERT_EQ(recent.save(), registry::kSuccess);
  EXPECT_EQ(user_text("DLIS to LIS Converter.ini"),
            "[Recent File List]\nFile1=\"/d/C.dlis\"\nFile2=\"/d/c.dlis\"\nFile3=\"/d/e.dlis\"\n"
            "File4=\"/d/d.dlis\"\n");

  RecentFileList reread(Profile(kConverterTitle), 4);
  reread.load();
  EXPECT_EQ(reread.files(), expected);

  // A shorter list saved over a longer one leaves none of the old entries.
  RecentFileList fresh(Profile(kConverterTitle), 4);
  // This list was not loaded, so it holds one file only; its save must clear File2 to File4.
  fresh.add("/d/new.dlis");
  ASSERT_EQ(fresh.save(), registry::kSuccess);
  reread.load();
  // Loading replaces what the list held before, here four files.
  EXPECT_EQ(reread.files(), std::vector<std::string>{"/d/new.dlis"});
  EXPECT_EQ(user_text("DLIS to LIS Converter.ini"), "[Recent File List]\nFile1=\"/d/new.dlis\"\n");

  // A file taken off the list (one that is gone) is off it once saved;
  // a file not listed changes nothing.
  fresh.add("/d/other.dlis");
  fresh.remove("/d/new.dlis");
  fresh.remove("/d/never.dlis");
  ASSERT_EQ(fresh.save(), registry::kSuccess);
  reread.load();
  EXPECT_EQ(reread.files(), std::vector<std::string>{"/d/other.dlis"});
}

TEST_F(ProfileSettings, ALoadedListPassesOverGapsAndRepeatsAndTakesNoMoreThanItsSize) {
  write_user_text("Tool.ini", "[Recent File List]\nFile1=/a\nFile2=\nFile3=/b\nFile4=/a\nFile5=/c\nFile6=/d\n");
  RecentFileList three(Profile("Tool"), 3);
  three.load();
  // The size limits the entry numbers read, not the files found: File1 to File3 are looked at,
  // File2 is empty, and File5 is not fetched to fill the gap.
  EXPECT_EQ(three.files(), (std::vector<std::string>{"/a", "/b"}));
  RecentFileList six(Profile("Tool"), 6);
  six.load();
  // All six entries are read; File4 repeats /a and is passed over.
  EXPECT_EQ(six.files(), (std::vector<std::string>{"/a", "/b", "/c", "/d"}));
}

}  // namespace

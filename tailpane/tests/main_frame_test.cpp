/*
 * Checks how a frame keeps its window placement, update interval, search settings and search
 * history from one instance to the next through a registry profile. A test typically prepares the
 * profile or a first frame, lets the frame act, then reads the profile directly or builds a second
 * frame on it. The profile and the recorded timers belong to the fixture, so they outlive the
 * frames made in a test. Some values are stored by OnClose and others when the frame is destroyed,
 * so the scopes around the first frames matter.
 */
#include "tailpane/main_frame.h"

#include <gtest/gtest.h>

#include "tailpane/tests/viewer_fakes.h"

namespace {

using converters::WindowPlacement;
using tailpane::CMainFrame;
using tailpane::test::RecordingTimers;

class MainFrameTest : public tailpane::test::ViewerTest {
 protected:
  platform::registry::Profile profile_{"ASCII Glimmet98"};
};

TEST_F(MainFrameTest, ThePlacementIsKeptAsTenNumbersAndShownAgain) {
  WindowPlacement placement;
  placement.show_command = converters::kShowMaximized;
  placement.min_position = {-1, -1};
  placement.max_position = {-4, -23};
  placement.normal = {40, 80, 840, 680};
  {
    CMainFrame frame(profile_, timers_);
    // The frame is closed and destroyed before the profile is read, so what follows sees stored
    // state and nothing held in memory.
    frame.OnClose(placement, true);
  }
  // Flags come first, then the show command, the minimised and maximised positions, and the normal
  // rectangle as left, top, right, bottom.
  EXPECT_EQ(profile_.get_string("Settings", "WindowPos", ""), "2,3,-1,-1,-4,-23,40,80,840,680");
  CMainFrame frame(profile_, timers_);
  EXPECT_FALSE(frame.shown());
  tailpane::FrameShowing showing = frame.ShowFirstTime(1);
  EXPECT_TRUE(frame.shown());
  ASSERT_TRUE(showing.placement);
  // The test left the flags alone before closing, yet the placement read back carries this one, so
  // it has to be set here for the comparison to hold.
  placement.flags = converters::kRestoreToMaximized;
  EXPECT_EQ(*showing.placement, placement);
  // Started maximised, restoring to the earlier normal rectangle.
  EXPECT_EQ(showing.show_command, 3);

  // A show command other than the normal one replaces the stored one.
  showing = CMainFrame(profile_, timers_).ShowFirstTime(tailpane::kShowWindow);
  // Passing 1 earlier let the stored 3 stand, while this value wins over it. Only the command
  // changes: the stored rectangle is still handed back.
  EXPECT_EQ(showing.show_command, 5);
  EXPECT_EQ(showing.placement->normal, placement.normal);
}

// A stored placement counts only when ten comma-separated numbers can be read. Otherwise the
// caller's struct stays as it was and the frame shows with the command it was given.
TEST_F(MainFrameTest, OnlyTenNumbersMakeAPlacement) {
  struct Case {
    const char* stored;
    bool placement;
  };
  const Case cases[] = {
      {"0,1,-1,-1,-1,-1,10,20,30,40", true},
      {"0,1,-1,-1,-1,-1,10,20,30", false},  // nine
      {"", false},
      {"0;1;-1;-1;-1;-1;10;20;30;40", false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(profile_.write_string("Settings", "WindowPos", c.stored), 0);
    WindowPlacement untouched;
    // Recognisable values, so that a failed read which had already filled in some fields would
    // show: the nine-number case would otherwise leave 10, 20 and 30 here.
    untouched.normal = {1, 2, 3, 4};
    WindowPlacement read = untouched;
    EXPECT_EQ(converters::LoadWindowPlacement(profile_, read), c.placement) << c.stored;
    if (!c.placement) {
      EXPECT_EQ(read, untouched) << c.stored;
    }
    CMainFrame frame(profile_, timers_);
    tailpane::FrameShowing showing = frame.ShowFirstTime(1);
    EXPECT_EQ(showing.placement.has_value(), c.placement) << c.stored;
    if (!c.placement) {
      EXPECT_EQ(showing.show_command, 1);
    }
  }
}

TEST_F(MainFrameTest, TheUpdateTimerRunsAtTheIntervalAndNotForZero) {
  CMainFrame frame(profile_, timers_);
  EXPECT_EQ(frame.update_interval(), 60);
  // Making a frame starts no timer; setting an interval does.
  EXPECT_TRUE(timers_.running.empty());
  frame.SetUpdateInterval(900);
  // The interval is in seconds and the timer in milliseconds, so 900 becomes 900000.
  EXPECT_EQ(timers_.running.at(tailpane::kUpdateTimer), 900000);
  frame.SetUpdateInterval(0);
  EXPECT_TRUE(timers_.running.empty());
  // A hand-written interval beyond the timer's range waits the longest.
  frame.SetUpdateInterval(3000000);
  // 3000000 seconds would be 3000000000 milliseconds, more than an int holds, so the delay is
  // capped.
  EXPECT_EQ(timers_.running.at(tailpane::kUpdateTimer), INT_MAX);
  // Closing stops the timer and stores the interval as it was set, not the capped delay.
  frame.OnClose(WindowPlacement(), false);
  EXPECT_TRUE(timers_.running.empty());
  EXPECT_EQ(profile_.get_int("Settings", "UpdateInterval", 0), 3000000);
}

// Blanks around the number are accepted. A fraction, letters, an empty text or a value outside the
// range gives no interval, and neither does a number too large for an int.
TEST_F(MainFrameTest, TheUpdatePageTakesWholeSecondsFromZeroTo900) {
  struct Case {
    const char* text;
    std::optional<int> interval;
  };
  const Case cases[] = {{"900", 900},       {"901", std::nullopt}, {"0", 0},
                        {" 60 ", 60},       {"-1", std::nullopt},  {"1.5", std::nullopt},
                        {"", std::nullopt}, {"abc", std::nullopt}, {"99999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(tailpane::interval_from_text(c.text), c.interval) << c.text;
}

// One stored name goes through two lookups: the settings turn it into a syntax value, and the
// options page picks an entry from its list. For "perl" both fall back to emacs, whose value is 0.
TEST_F(MainFrameTest, TheSyntaxNameSelectsItsPresetAndAnUnknownOneLeavesEmacs) {
  struct Case {
    const char* stored;
    unsigned long syntax;
    const char* page_choice;
  };
  const Case cases[] = {
      {"grep", 0xB06, "grep"},
      {"POSIX extended", 0x3B2DC, "POSIX extended"},
      {"perl", 0, "emacs"},
      // The page finds its entry without regard to case; the preset lookup
      // compares exactly.
      {"GREP", 0, "grep"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(profile_.write_string("Settings", "RegexSyntax", c.stored), 0);
    CMainFrame frame(profile_, timers_);
    EXPECT_EQ(frame.settings().syntax, c.syntax) << c.stored;
    EXPECT_EQ(tailpane::initial_syntax_choice(tailpane::sorted_syntax_names(),
                                              frame.options().syntax_name),
              c.page_choice);
  }
  // The order ignores letter case; by plain byte order the POSIX names would come first.
  EXPECT_EQ(tailpane::sorted_syntax_names(),
            (std::vector<std::string>{"awk", "egrep", "emacs", "grep", "POSIX awk", "POSIX basic",
                                      "POSIX egrep", "POSIX extended"}));
  // Neither "z" nor "emacs" is in this list, so its first entry is taken.
  EXPECT_EQ(tailpane::initial_syntax_choice({"x", "y"}, "z"), "x");
}

TEST_F(MainFrameTest, SettingsAreReadWhenTheFrameIsMadeAndWrittenWhenItGoes) {
  {
    CMainFrame frame(profile_, timers_);
    EXPECT_TRUE(frame.settings().auto_scroll);
    EXPECT_FALSE(frame.settings().case_sensitive);
    EXPECT_FALSE(frame.settings().regex_search);
    EXPECT_EQ(frame.settings().regex_syntax, "emacs");
    // Interval, auto scroll off, the case and regex flags on, then the syntax name. The syntax
    // value and the timer follow at once, while the profile waits.
    frame.apply_options({120, false, true, true, "awk"});
    EXPECT_EQ(frame.settings().syntax, 0x3E081u);
    EXPECT_EQ(timers_.running.at(tailpane::kUpdateTimer), 120000);
    // The interval is written at the window's close, not by the options.
    EXPECT_EQ(profile_.get_int("Settings", "UpdateInterval", -1), -1);
  }
  // OnClose was never called here, so these four values were written by the frame's destruction.
  EXPECT_EQ(profile_.get_int("Settings", "AutoScroll", -1), 0);
  EXPECT_EQ(profile_.get_int("Settings", "CaseSensitive", -1), 1);
  EXPECT_EQ(profile_.get_int("Settings", "RegexSearch", -1), 1);
  EXPECT_EQ(profile_.get_string("Settings", "RegexSyntax", ""), "awk");
  CMainFrame again(profile_, timers_);
  EXPECT_EQ(again.options().syntax_name, "awk");
  EXPECT_FALSE(again.settings().auto_scroll);
}

TEST_F(MainFrameTest, SixteenSearchTextsAreKeptNewestFirstAcrossARestart) {
  {
    CMainFrame frame(profile_, timers_);
    tailpane::CSearchCombo& history = frame.history();
    // One text more than the history holds, so the oldest has to go.
    for (int i = 1; i <= 17; ++i) {
      history.set_edit_text("text " + std::to_string(i));
      EXPECT_EQ(history.AddToHistory(), 0);
    }
    ASSERT_EQ(history.entries().size(), 16u);
    EXPECT_EQ(history.entries().front(), "text 17");
    EXPECT_EQ(history.entries().back(), "text 2");  // text 1 went
    // A text differing only in letter case selects the stored entry.
    history.set_edit_text("TEXT 9");
    // Newest first puts "text 17" at 0 and "text 9" at 17 - 9 = 8. The entry is selected where it
    // stands, not moved to the front, and its own spelling replaces the typed one.
    EXPECT_EQ(history.AddToHistory(), 8);
    EXPECT_EQ(history.edit_text(), "text 9");
    EXPECT_EQ(history.entries().size(), 16u);
    history.set_edit_text("");
    // An empty text is not stored, and -1 says that no entry was selected.
    EXPECT_EQ(history.AddToHistory(), -1);
    frame.OnClose(WindowPlacement(), false);
  }
  CMainFrame frame(profile_, timers_);
  const std::vector<std::string>& entries = frame.history().entries();
  ASSERT_EQ(entries.size(), 16u);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(entries[static_cast<size_t>(i)], "text " + std::to_string(17 - i));
  EXPECT_EQ(frame.history().selected(), 0);
  EXPECT_EQ(frame.history().edit_text(), "text 17");
  // Find0 holds the newest entry, so Find15 holds text 17 - 15 = 2.
  EXPECT_EQ(profile_.get_string("Search", "Find15", ""), "text 2");
}

TEST_F(MainFrameTest, AShorterHistoryLeavesLaterStoredEntriesAndReadingStopsAtAGap) {
  ASSERT_EQ(profile_.write_string("Search", "Find0", "a"), 0);
  ASSERT_EQ(profile_.write_string("Search", "Find1", "b"), 0);
  // Find2 is missing, so reading ends after "b" and "d" is not loaded.
  ASSERT_EQ(profile_.write_string("Search", "Find3", "d"), 0);
  CMainFrame frame(profile_, timers_);
  EXPECT_EQ(frame.history().entries(), (std::vector<std::string>{"a", "b"}));
  frame.history().set_edit_text("c");
  frame.history().AddToHistory();
  frame.OnClose(WindowPlacement(), false);
  // The history is now c, a, b, written to Find0 to Find2. Find3 lies past its end and keeps its
  // old value.
  EXPECT_EQ(profile_.get_string("Search", "Find0", ""), "c");
  EXPECT_EQ(profile_.get_string("Search", "Find2", ""), "b");
  EXPECT_EQ(profile_.get_string("Search", "Find3", ""), "d");
}

}  // namespace

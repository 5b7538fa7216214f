// The strip above a selection grid: the tool filter, "Show only included"
// and "Show Absent Values".

#include "asciiout/filter_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using asciiout::FilterStrip;

// The tests press the strip's controls by calling its handlers directly, with three counting
// callbacks in the place of its owner. What the strip asks of the owner is read from the counters,
// and what it keeps from its getters. So a test can tell a change that was only stored from one
// that was also passed on.
struct Calls {
  int refilters = 0;
  int toggles = 0;
  int modified = 0;
};

// The callbacks hold `calls` by reference, so it has to be declared before the strip and outlive
// it.
FilterStrip strip(bool channels, Calls& calls) {
  return FilterStrip(channels, {.refilter = [&calls] { ++calls.refilters; },
                                .toggleIncluded = [&calls] { ++calls.toggles; },
                                .modified = [&calls] { ++calls.modified; }});
}

TEST(FilterStrip, AllItemsEmptiesTheFilterAndFiltersOnlyOnAChange) {
  Calls calls;
  FilterStrip s = strip(false, calls);
  s.OnToolChosen("All Items");
  EXPECT_EQ(calls.refilters, 0);
  s.OnToolChosen("CNL");
  EXPECT_EQ(s.GetToolFilter(), "CNL");
  EXPECT_EQ(calls.refilters, 1);
  s.OnToolChosen("All Items");
  EXPECT_EQ(s.GetToolFilter(), "");
  EXPECT_EQ(s.ToolCellText(), "All Items");
  EXPECT_EQ(calls.refilters, 2);
}

TEST(FilterStrip, ToolsAreAddedOnceAndNeverEmpty) {
  Calls calls;
  FilterStrip s = strip(true, calls);
  s.OnToolChosen("GR");
  s.AddTools({"XGR", "", "GR"});
  s.AddTools({"GR", "XGR"});
  EXPECT_EQ(s.ToolChoices(), "All Items\nXGR\nGR\n");
  // The GR chosen earlier does not survive the adding of tools, and the whole sequence calls
  // refilter just once.
  EXPECT_EQ(s.GetToolFilter(), "");
  EXPECT_EQ(calls.refilters, 1);
}

TEST(FilterStrip, ShowOnlyIncludedGoesToTheGridUnlessReadOnly) {
  Calls calls;
  FilterStrip s = strip(false, calls);
  s.OnShowIncludedClicked();
  EXPECT_EQ(calls.toggles, 1);
  s.LockSettings(1);
  s.OnShowIncludedClicked();
  EXPECT_EQ(calls.toggles, 1);
}

TEST(FilterStrip, OnlyTheChannelStripShowsAbsentValues) {
  Calls calls;
  FilterStrip parameters = strip(false, calls);
  parameters.SetShowAbsents(1);
  parameters.StoreShowAbsent(true);
  EXPECT_EQ(parameters.GetShowAbsents(), 0);
  EXPECT_FALSE(parameters.HasShowAbsent());
  EXPECT_EQ(calls.modified, 0);

  FilterStrip channels = strip(true, calls);
  channels.SetShowAbsents(1);
  EXPECT_EQ(channels.GetShowAbsents(), 1);
  EXPECT_EQ(calls.modified, 0);
  channels.StoreShowAbsent(false);
  // StoreShowAbsent takes 1 to 0 and reports it, while SetShowAbsents above changed the value
  // without calling modified.
  EXPECT_EQ(channels.GetShowAbsents(), 0);
  EXPECT_EQ(calls.modified, 1);
}

}  // namespace

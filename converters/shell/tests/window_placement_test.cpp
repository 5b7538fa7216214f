/*
 * Checks the stored text of a window placement, which texts are accepted when it is read, and the
 * frame rectangle a program starts with. The fixture keeps the profile in a temporary folder, and
 * store() writes the raw entry past SaveWindowPlacement so that malformed texts can be tried.
 * Rectangles hold left, top, right and bottom, not a width and height.
 */
#include "converters/shell/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/registry_answers.h"

namespace {

using converters::WindowPlacement;
using converters::WindowRect;
using platform::registry::Profile;
using platform::test_support::ScopedEnvironment;

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("window-placement").ok());
    config_.emplace("VELTRANE_CONFIG_ROOT", folder_.path());
  }

  void store(const std::string& text) {
    ASSERT_EQ(profile_.write_string("Settings", "WindowPos", text), platform::registry::kSuccess);
  }

  platform::PrivateTempDir folder_;
  std::optional<ScopedEnvironment> config_;
  Profile profile_{"DLIS to LIS Converter"};
};

TEST_F(WindowPlacementTest, APlacementIsStoredAsTenNumbersAndReadBack) {
  WindowPlacement placement;
  // These flags are not stored: the last argument of SaveWindowPlacement decides the first number,
  // 2 for true and 0 for false.
  placement.flags = 7;
  placement.show_command = converters::kShowMaximized;
  placement.min_position = {-1, -1};
  placement.max_position = {-4, -23};
  placement.normal = {40, 80, 640, 480};
  ASSERT_EQ(converters::SaveWindowPlacement(profile_, placement, true), platform::registry::kSuccess);
  EXPECT_EQ(profile_.get_string("Settings", "WindowPos", ""), "2,3,-1,-1,-4,-23,40,80,640,480");
  WindowPlacement read;
  ASSERT_TRUE(converters::LoadWindowPlacement(profile_, read));
  placement.flags = converters::kRestoreToMaximized;
  EXPECT_EQ(read, placement);
  // The length is not among the ten stored numbers; loading fills it in from a default
  // WindowPlacement.
  EXPECT_EQ(read.length, 44u);

  ASSERT_EQ(converters::SaveWindowPlacement(profile_, placement, false), platform::registry::kSuccess);
  EXPECT_EQ(profile_.get_string("Settings", "WindowPos", ""), "0,3,-1,-1,-4,-23,40,80,640,480");
}

TEST_F(WindowPlacementTest, OnlyTenNumbersInTheFormatMakeAPlacement) {
  struct Case {
    const char* text;
    bool placement;
  };
  // Blanks may stand before a number but not before its comma. The first two fields are unsigned,
  // so -1 fails and 4294967295 reads; the other eight are ints, so 2147483648 fails and
  // -2147483648 reads. Text after the tenth number is ignored.
  const Case cases[] = {
      {"0,1,-1,-1,-1,-1,10,20,30,40", true},
      {" 0, 1, -1,-1,-1,-1,+10,20,30,40", true},
      {"0,1,-1,-1,-1,-1,10,20,30,40,99 and more", true},
      {"0,1,-1,-1,-1,-1,10,20,30", false},  // nine numbers
      {"", false},
      {"0;1;-1;-1;-1;-1;10;20;30;40", false},
      {"0 ,1,-1,-1,-1,-1,10,20,30,40", false},
      {"-1,1,-1,-1,-1,-1,10,20,30,40", false},
      {"0,1,-1,-1,-1,-1,10,20,30,2147483648", false},
      {"4294967295,1,-1,-1,-1,-1,10,20,30,-2147483648", true},
      {"x,1,-1,-1,-1,-1,10,20,30,40", false},
  };
  for (const Case& c : cases) {
    store(c.text);
    WindowPlacement placement;
    // A recognisable rectangle, to show that a refused text leaves the caller's placement as it
    // was.
    placement.normal = {1, 2, 3, 4};
    EXPECT_EQ(converters::LoadWindowPlacement(profile_, placement), c.placement) << c.text;
    if (!c.placement) {
      EXPECT_EQ(placement.normal, (WindowRect{1, 2, 3, 4})) << c.text;
    }
  }
}

TEST_F(WindowPlacementTest, WithoutAPlacementTheWindowIs770By400CentredOrSmallerOnSmallScreens) {
  // A width of exactly 770 still counts as small: the frame is 600 by 400 at (40, 80), so its far
  // corner is (640, 480).
  EXPECT_EQ(converters::InitialFrameRect(profile_, 770, 600), (WindowRect{40, 80, 640, 480}));
  EXPECT_EQ(converters::InitialFrameRect(profile_, 640, 480), (WindowRect{40, 80, 640, 480}));
  // One pixel wider and the frame is centred: (771 - 770) / 2 is 0 and (600 - 400) / 2 is 100.
  EXPECT_EQ(converters::InitialFrameRect(profile_, 771, 600), (WindowRect{0, 100, 770, 500}));
  EXPECT_EQ(converters::InitialFrameRect(profile_, 1920, 1080), (WindowRect{575, 340, 1345, 740}));
  // Nine numbers are no placement, so the centred default is used again.
  store("0,1,-1,-1,-1,-1,10,20,30");
  EXPECT_EQ(converters::InitialFrameRect(profile_, 1920, 1080), (WindowRect{575, 340, 1345, 740}));
  store("2,3,-1,-1,-1,-1,10,20,300,400");
  EXPECT_EQ(converters::InitialFrameRect(profile_, 1920, 1080), (WindowRect{10, 20, 300, 400}));
}

}  // namespace

#include "platform/ui/display_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/tests/scoped_environment.h"

namespace {

TEST(DisplayCheckTest, AWindowCanBeShownWhereADisplayIsNamed) {
  struct Case {
    std::optional<std::string> display;
    std::optional<std::string> wayland;
    std::optional<std::string> platform;
    bool shown;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, false}, {"", "", "", false},
      {":0", std::nullopt, std::nullopt, true},          {std::nullopt, "wayland-0", std::nullopt, true},
      {std::nullopt, std::nullopt, "offscreen", true},
  };
  for (const Case& c : cases) {
    platform::test_support::ScopedEnvironment display("DISPLAY", c.display);
    platform::test_support::ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
    platform::test_support::ScopedEnvironment qpa("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(platform::ui::has_display(), c.shown)
        << c.display.value_or("-") << c.wayland.value_or("-") << c.platform.value_or("-");
  }
}

}  // namespace

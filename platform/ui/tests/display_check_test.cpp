#include "platform/ui/display_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/tests/scoped_environment.h"

namespace {

TEST(DisplayCheckTest, AWindowCanBeShownWhereADisplayIsNamedAndAnX11DisplayAnswers) {
  struct Case {
    std::optional<std::string> display;
    std::optional<std::string> wayland;
    std::optional<std::string> platform;
    bool shown;
  };
  // No X server listens on display 59,000 here.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, false},
      {"", "", "", false},
      {":59000", std::nullopt, std::nullopt, false},
      {"localhost:59000", std::nullopt, std::nullopt, false},
      {":59000", std::nullopt, "xcb", false},
      {":59000", "wayland-0", "xcb", false},
      {":59000", "wayland-0", std::nullopt, true},
      {std::nullopt, "wayland-0", std::nullopt, true},
      {std::nullopt, std::nullopt, "offscreen", true},
      {":59000", std::nullopt, "offscreen", true},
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

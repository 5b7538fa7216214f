#include "platform/ui/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

// A Wayland compositor's socket, listening in a runtime folder of its own.
class ListeningSocket {
 public:
  explicit ListeningSocket(const std::string& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    listening_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 1) == 0;
  }
  ~ListeningSocket() {
    if (socket_ >= 0) ::close(socket_);
  }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;
  bool listening() const { return listening_; }

 private:
  int socket_;
  bool listening_ = false;
};

// A plugin folder of Qt's shape: "platforms" holding empty files under the
// plugins' names.
std::string plugin_folder(const platform::PrivateTempDir& root, const std::string& name,
                          const std::vector<std::string>& plugins) {
  const std::filesystem::path platforms = std::filesystem::path(root.path()) / name / "platforms";
  std::filesystem::create_directories(platforms);
  for (const std::string& plugin : plugins) std::ofstream(platforms / plugin);
  return (std::filesystem::path(root.path()) / name).string();
}

// The environment of the plugin search left out, as a test of the servers
// wants it.
struct NoPluginPathsNamed {
  platform::test_support::ScopedEnvironment listed{"QT_PLUGIN_PATH", std::nullopt};
  platform::test_support::ScopedEnvironment direct{"QT_QPA_PLATFORM_PLUGIN_PATH", std::nullopt};
};

TEST(DisplayCheckTest, AWindowCanBeShownWhereADisplayIsNamedAndItsServerAnswers) {
  struct Case {
    std::optional<std::string> display;
    std::optional<std::string> wayland;
    std::optional<std::string> platform;
    bool shown;
  };
  platform::PrivateTempDir runtime;
  ASSERT_TRUE(runtime.create("display-check").ok());
  ListeningSocket compositor(runtime.path() + "/wayland-live");
  ASSERT_TRUE(compositor.listening());
  const std::string live_by_path = runtime.path() + "/wayland-live";
  // No X server listens on display 59,000 here, and no compositor on
  // wayland-0 of the runtime folder (a session closed, the name left).
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, false},
      {"", "", "", false},
      {":59000", std::nullopt, std::nullopt, false},
      {"localhost:59000", std::nullopt, std::nullopt, false},
      {":59000", std::nullopt, "xcb", false},
      {":59000", "wayland-0", "xcb", false},
      {":59000", "wayland-0", std::nullopt, false},
      {std::nullopt, "wayland-0", std::nullopt, false},
      {std::nullopt, "wayland-0", "wayland", false},
      {std::nullopt, std::nullopt, "wayland", false},
      {":59000", "wayland-0", "wayland;xcb", false},
      {std::nullopt, "wayland-live", std::nullopt, true},
      {":59000", "wayland-live", std::nullopt, true},
      {std::nullopt, live_by_path, std::nullopt, true},
      {std::nullopt, "wayland-live", "wayland", true},
      {":59000", "wayland-live", "xcb;wayland", true},
      {std::nullopt, "wayland-live", "xcb", false},
      {std::nullopt, std::nullopt, "offscreen", true},
      {":59000", std::nullopt, "offscreen", true},
      {":59000", "wayland-0", "wayland;offscreen", true},
  };
  // Qt has every platform's plugin here.
  const std::string every_plugin =
      plugin_folder(runtime, "qt", {"libqxcb.so", "libqwayland-generic.so", "libqoffscreen.so"});
  const NoPluginPathsNamed no_paths;
  platform::test_support::ScopedEnvironment runtime_folder("XDG_RUNTIME_DIR", runtime.path());
  for (const Case& c : cases) {
    platform::test_support::ScopedEnvironment display("DISPLAY", c.display);
    platform::test_support::ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
    platform::test_support::ScopedEnvironment qpa("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(platform::ui::has_display(every_plugin), c.shown)
        << c.display.value_or("-") << " " << c.wayland.value_or("-") << " " << c.platform.value_or("-");
  }
}

// A compositor that answers is no display for a Qt without its Wayland
// plugin (no X server answering either): Qt would abort. The plugin is
// found where Qt looks for it: its own folder, a QT_PLUGIN_PATH entry's
// "platforms", QT_QPA_PLATFORM_PLUGIN_PATH. A platform without a server
// needs its plugin too.
TEST(DisplayCheckTest, AWindowCanBeShownOnlyWhereQtHasThePlatformsPlugin) {
  struct Case {
    const char* what;
    std::optional<std::string> platform;
    std::optional<std::string> plugin_path;
    std::optional<std::string> platform_plugin_path;
    bool shown;
  };
  platform::PrivateTempDir root;
  ASSERT_TRUE(root.create("display-plugins").ok());
  ListeningSocket compositor(root.path() + "/wayland-live");
  ASSERT_TRUE(compositor.listening());
  // Qt's own folder holds the X plugin alone, as on a machine without the
  // Wayland one.
  const std::string qt = plugin_folder(root, "qt", {"libqxcb.so", "libqminimal.so"});
  const std::string other = plugin_folder(root, "other", {"libqvnc.so"});
  const std::string wayland = plugin_folder(root, "wayland", {"libqwayland-egl.so", "libqwayland-generic.so"});
  const std::string offscreen = plugin_folder(root, "offscreen", {"libqoffscreen.so"});
  const Case cases[] = {
      {"no Wayland plugin", std::nullopt, std::nullopt, std::nullopt, false},
      {"no Wayland plugin, Wayland asked for", "wayland", std::nullopt, std::nullopt, false},
      {"no Wayland plugin, then X without a server", "wayland;xcb", std::nullopt, std::nullopt, false},
      {"the plugin in a listed folder", std::nullopt, other + ":" + wayland, std::nullopt, true},
      {"the plugin in the platform plugin folder", "wayland", std::nullopt, wayland + "/platforms", true},
      {"a listed folder without it", std::nullopt, other, std::nullopt, false},
      {"offscreen without its plugin", "offscreen", std::nullopt, std::nullopt, false},
      {"offscreen with its plugin", "offscreen", offscreen, std::nullopt, true},
      {"a plugin Qt has", "minimal", std::nullopt, std::nullopt, true},
      {"Wayland without, then a platform with its plugin", "wayland;vnc", other, std::nullopt, true},
  };
  platform::test_support::ScopedEnvironment runtime_folder("XDG_RUNTIME_DIR", root.path());
  platform::test_support::ScopedEnvironment display("DISPLAY", ":59000");
  platform::test_support::ScopedEnvironment live("WAYLAND_DISPLAY", "wayland-live");
  for (const Case& c : cases) {
    platform::test_support::ScopedEnvironment qpa("QT_QPA_PLATFORM", c.platform);
    platform::test_support::ScopedEnvironment listed("QT_PLUGIN_PATH", c.plugin_path);
    platform::test_support::ScopedEnvironment direct("QT_QPA_PLATFORM_PLUGIN_PATH", c.platform_plugin_path);
    EXPECT_EQ(platform::ui::has_display(qt), c.shown) << c.what;
  }
}

}  // namespace

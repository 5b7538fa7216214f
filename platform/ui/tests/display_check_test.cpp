#include "platform/ui/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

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
  platform::test_support::ScopedEnvironment runtime_folder("XDG_RUNTIME_DIR", runtime.path());
  for (const Case& c : cases) {
    platform::test_support::ScopedEnvironment display("DISPLAY", c.display);
    platform::test_support::ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
    platform::test_support::ScopedEnvironment qpa("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(platform::ui::has_display(), c.shown)
        << c.display.value_or("-") << " " << c.wayland.value_or("-") << " " << c.platform.value_or("-");
  }
}

}  // namespace

#include "platform/ui/display_check.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::ui {

namespace {

const char* set_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Whether the X server `display` names accepts a client. Asked through the
// X client library that Qt's X platform uses, loaded only for the question:
// where it cannot be loaded, Qt's X platform cannot start either.
bool x_server_answers(const char* display) {
  void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
  const auto has_error = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
  bool answers = false;
  if (connect != nullptr && has_error != nullptr && disconnect != nullptr) {
    void* connection = connect(display, nullptr);
    answers = connection != nullptr && has_error(connection) == 0;
    if (connection != nullptr) disconnect(connection);
  }
  dlclose(library);
  return answers;
}

// Whether a Wayland compositor accepts a client on its socket.
bool wayland_compositor_answers() {
  const char* named = set_value("WAYLAND_DISPLAY");
  const std::string name = named != nullptr ? named : "wayland-0";
  std::string path = name;
  if (!name.starts_with('/')) {
    const char* runtime = set_value("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return false;
    path = std::string(runtime) + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Never waits: a compositor whose queue of clients is full still listens.
  const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (client < 0) return false;
  const bool answers =
      ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN;
  ::close(client);
  return answers;
}

bool x_display_answers() {
  const char* display = set_value("DISPLAY");
  return display != nullptr && x_server_answers(display);
}

// The folders Qt looks for its platform plugins in: QT_QPA_PLATFORM_PLUGIN_PATH
// itself, then the "platforms" folder of every QT_PLUGIN_PATH entry, of
// Qt's own plugin folder and of the program's folder.
std::vector<std::filesystem::path> platform_plugin_folders(const std::string& qt_plugins) {
  std::vector<std::filesystem::path> folders;
  if (const char* direct = set_value("QT_QPA_PLATFORM_PLUGIN_PATH")) folders.emplace_back(direct);
  std::vector<std::filesystem::path> plugin_folders;
  if (const char* listed = set_value("QT_PLUGIN_PATH")) {
    std::string_view rest(listed);
    while (!rest.empty()) {
      const std::size_t end = rest.find(':');
      if (end != 0) plugin_folders.emplace_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
  plugin_folders.emplace_back(qt_plugins);
  std::error_code unknown;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
  if (!unknown) plugin_folders.push_back(program.parent_path());
  for (const std::filesystem::path& folder : plugin_folders) folders.push_back(folder / "platforms");
  return folders;
}

// Whether Qt has the plugin of `platform` (its name without arguments):
// a library named "libq" and the name ("libqxcb.so", "libqwayland-generic.so").
bool has_platform_plugin(std::string_view platform, const std::vector<std::filesystem::path>& folders) {
  const std::string prefix = "libq" + std::string(platform.substr(0, platform.find(':')));
  for (const std::filesystem::path& folder : folders) {
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(prefix) && name.ends_with(".so")) return true;
    }
  }
  return false;
}

// Whether Qt can start `platform` here: its plugin is there and, for X and
// Wayland, its server answers.
bool platform_starts(std::string_view platform, const std::vector<std::filesystem::path>& folders) {
  if (!has_platform_plugin(platform, folders)) return false;
  if (platform.starts_with("xcb")) return x_display_answers();
  if (platform.starts_with("wayland")) return wayland_compositor_answers();
  return true;
}

}  // namespace

bool has_display() { return has_display(VELTRANE_QT_PLUGIN_FOLDER); }

bool has_display(const std::string& qt_plugins) {
  const std::vector<std::filesystem::path> folders = platform_plugin_folders(qt_plugins);
  const char* platforms = set_value("QT_QPA_PLATFORM");
  if (platforms == nullptr) {
    return (set_value("WAYLAND_DISPLAY") != nullptr && platform_starts("wayland", folders)) ||
           platform_starts("xcb", folders);
  }
  std::string_view rest(platforms);
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string_view platform = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!platform.empty() && platform_starts(platform, folders)) return true;
  }
  return false;
}

}  // namespace platform::ui

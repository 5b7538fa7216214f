#include "platform/ui/display_check.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

}  // namespace

bool has_display() {
  const char* platforms = set_value("QT_QPA_PLATFORM");
  if (platforms == nullptr) {
    return (set_value("WAYLAND_DISPLAY") != nullptr && wayland_compositor_answers()) || x_display_answers();
  }
  std::string_view rest(platforms);
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string_view platform = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (platform.empty()) continue;
    if (platform.starts_with("xcb")) {
      if (x_display_answers()) return true;
    } else if (platform.starts_with("wayland")) {
      if (wayland_compositor_answers()) return true;
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace platform::ui

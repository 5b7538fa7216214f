#include "platform/ui/display_check.h"

#include <dlfcn.h>

#include <cstdlib>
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

}  // namespace

bool has_display() {
  const char* platform = set_value("QT_QPA_PLATFORM");
  const bool x_platform_named = platform != nullptr && std::string_view(platform).starts_with("xcb");
  if (platform != nullptr && !x_platform_named) return true;
  if (!x_platform_named && set_value("WAYLAND_DISPLAY") != nullptr) return true;
  const char* display = set_value("DISPLAY");
  return display != nullptr && x_server_answers(display);
}

}  // namespace platform::ui

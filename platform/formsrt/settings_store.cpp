/*
 * Both functions build a Profile for the application on the spot and forward to it, so no state is
 * held here between calls and the Profile's answer is returned unchanged.
 */
#include "platform/formsrt/settings_store.h"

#include "platform/registry/profile.h"

namespace platform::formsrt {

std::string get_setting(std::string_view application, std::string_view section, std::string_view name,
                        std::string_view fallback) {
  return registry::Profile(std::string(application)).get_string(section, name, fallback);
}

long save_setting(std::string_view application, std::string_view section, std::string_view name,
                  std::string_view value) {
  return registry::Profile(std::string(application)).write_string(section, name, value);
}

}  // namespace platform::formsrt

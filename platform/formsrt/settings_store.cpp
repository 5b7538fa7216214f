#include "platform/formsrt/settings_store.h"

#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace platform::formsrt {

namespace {

std::string key_path(std::string_view application, std::string_view section) {
  std::string path = "Software\\Veltrane\\";
  path += application;
  path += '\\';
  path += section;
  return path;
}

}  // namespace

std::string get_setting(std::string_view application, std::string_view section, std::string_view name,
                        std::string_view fallback) {
  registry::Key key;
  registry::Value value;
  if (key.open(registry::Root::user, key_path(application, section)) != registry::kSuccess ||
      key.query(name, value) != registry::kSuccess || value.type != registry::ValueType::text) {
    return std::string(fallback);
  }
  return value.text;
}

long save_setting(std::string_view application, std::string_view section, std::string_view name,
                  std::string_view value) {
  registry::Key key;
  long answer = key.create(registry::Root::user, key_path(application, section));
  if (answer != registry::kSuccess) return answer;
  return key.set(name, registry::Value::of_text(value));
}

}  // namespace platform::formsrt

#pragma once
// Reading back what a registration wrote, for the tests of registration
// here and in the servers. Paths are below Software\Veltrane\Classes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/class_registration.h"
#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace platform::com_test {

// The key's path; Classes itself for an empty text.
inline std::string classes_path(std::string_view below) {
  return below.empty() ? std::string(kClassesKey)
                       : std::string(kClassesKey) + "\\" + std::string(below);
}

inline bool key_exists(std::string_view below) {
  registry::Key key;
  return key.open(registry::Root::user, classes_path(below)) == registry::kSuccess;
}

// The text of a value ("" is the key's default value); none when the key or
// the value is missing or the value is no text.
inline std::optional<std::string> text_value(std::string_view below, std::string_view name = "") {
  registry::Key key;
  registry::Value value;
  if (key.open(registry::Root::user, classes_path(below)) != registry::kSuccess ||
      key.query(name, value) != registry::kSuccess || value.type != registry::ValueType::text) {
    return std::nullopt;
  }
  return value.text;
}

// The names of a key's subkeys, in order.
inline std::vector<std::string> subkeys(std::string_view below) {
  std::vector<std::string> names;
  registry::Key key;
  if (key.open(registry::Root::user, classes_path(below)) != registry::kSuccess) return names;
  std::string name;
  while (key.enum_key(names.size(), name) == registry::kSuccess) names.push_back(name);
  return names;
}

// The names of a key's values, in order.
inline std::vector<std::string> value_names(std::string_view below) {
  std::vector<std::string> names;
  registry::Key key;
  if (key.open(registry::Root::user, classes_path(below)) != registry::kSuccess) return names;
  std::string name;
  registry::Value value;
  while (key.enum_value(names.size(), name, value) == registry::kSuccess) names.push_back(name);
  return names;
}

}  // namespace platform::com_test

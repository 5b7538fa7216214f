/*
 * Looks up two text values under one registry key and joins them with "/" into a folder. Each
 * lookup opens the key afresh and turns any failure into an empty string, so one missing value is
 * enough to fall back to the home folder.
 */
#include "converters/shell/file_manager.h"

#include "converters/shell/shell_texts.h"
#include "platform/files/xdg_folders.h"
#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace converters {

namespace {

// The value's buffer holds 260 bytes, its terminating NUL included.
constexpr size_t kLongestValue = 259;

}  // namespace

std::string ReadFileManagerValue(const std::string& name) {
  platform::registry::Key key;
  platform::registry::Value value;
  // Order matters: the query needs the opened key, and the type and size mean something only once
  // it has succeeded.
  if (key.open(platform::registry::Root::machine, kFileManagerKey) != platform::registry::kSuccess ||
      key.query(name, value) != platform::registry::kSuccess || value.type != platform::registry::ValueType::text ||
      value.text.size() > kLongestValue) {
    return {};
  }
  // Read as the C string it was stored as.
  return value.text.substr(0, value.text.find('\0'));
}

std::string FileManagerStartFolder() {
  const std::string area = ReadFileManagerValue(kDefaultAreaValue);
  const std::string client = ReadFileManagerValue(kFocusClientValue);
  if (!area.empty() && !client.empty()) return area + "/" + client;
  return platform::home_folder();
}

}  // namespace converters

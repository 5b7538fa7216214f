/*
 * Holds the file extensions of the tab, comma and space output styles between the user's settings
 * and the dialog. The constructor loads them, edits change only the copies in memory, and Save
 * writes all three back.
 */
#include "asciiout/extension_options.h"

#include "asciiout/window_texts.h"
#include "platform/registry/profile.h"

namespace asciiout {

namespace {

struct Setting {
  const char* name;
  const char* fallback;
};

// The rows must keep the order of the Field enum, because the row number also indexes texts_:
// kComma is 1, so its row is the second.
constexpr Setting kSettings[] = {
    {texts::kTabExtensionSetting, texts::kTabFileExtension},
    {texts::kCommaExtensionSetting, texts::kCommaFileExtension},
    {texts::kSpaceExtensionSetting, texts::kSpaceFileExtension},
};

// An empty text passes, so clearing a field draws no warning.
bool only_letters(const std::string& text) {
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

ExtensionOptions::ExtensionOptions(platform::ui::MessageBoxes& boxes) : boxes_(boxes) {
  const platform::registry::Profile profile(texts::kProfileApplication);
  for (int k = 0; k < 3; ++k) {
    const std::string stored = profile.get_string(texts::kSettingsSection, kSettings[k].name, "");
    texts_[k] = stored.empty() ? std::string(kSettings[k].fallback) : stored;
  }
}

void ExtensionOptions::OnTextChanged(Field field, const std::string& text) {
  texts_[field] = text;
  if (!only_letters(text)) boxes_.warn(texts::kOnlyLetters);
}

void ExtensionOptions::Save() const {
  const platform::registry::Profile profile(texts::kProfileApplication);
  for (int k = 0; k < 3; ++k) profile.write_string(texts::kSettingsSection, kSettings[k].name, texts_[k]);
}

}  // namespace asciiout

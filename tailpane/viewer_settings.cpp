/*
 * Moves the search settings and the view font between memory and the user's profile. Search
 * settings are written whole at each save, while the font is compared value by value with stored_
 * and only differences are written. Loading replaces whatever font was set before, so it belongs
 * ahead of set_font and SaveFontSetting.
 */
#include "tailpane/viewer_settings.h"

#include "tailpane/regex_search.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

namespace {

constexpr int kDefaultHeight = -12;
constexpr int kDefaultWeight = 400;
// 49 is 1 for the fixed pitch plus 48 for the modern family.
constexpr int kDefaultPitchAndFamily = 49;  // fixed pitch, modern family

}  // namespace

// Any nonzero number counts as true, so a stored 2 loads as true and is saved back as 1.
void SearchSettings::load(const platform::registry::Profile& profile) {
  auto_scroll = profile.get_int(texts::kSettingsSection, texts::kAutoScrollValue, 1) != 0;
  case_sensitive = profile.get_int(texts::kSettingsSection, texts::kCaseSensitiveValue, 0) != 0;
  regex_search = profile.get_int(texts::kSettingsSection, texts::kRegexSearchValue, 0) != 0;
  regex_syntax =
      profile.get_string(texts::kSettingsSection, texts::kRegexSyntaxValue, texts::kSyntaxEmacs);
  SyntaxFromName(regex_syntax, syntax);
}

// The syntax value is not written, since load derives it from the name.
void SearchSettings::save(const platform::registry::Profile& profile) const {
  profile.write_int(texts::kSettingsSection, texts::kAutoScrollValue, auto_scroll ? 1 : 0);
  profile.write_int(texts::kSettingsSection, texts::kCaseSensitiveValue, case_sensitive ? 1 : 0);
  profile.write_int(texts::kSettingsSection, texts::kRegexSearchValue, regex_search ? 1 : 0);
  profile.write_string(texts::kSettingsSection, texts::kRegexSyntaxValue, regex_syntax);
}

// Leaves stored_ alone, so that the next save can see what changed.
void FontSetting::set_font(LogicalFont font) {
  if (font.face_name.size() > kFaceNameLength) font.face_name.resize(kFaceNameLength);
  font_ = std::move(font);
}

void FontSetting::LoadFontSetting(const platform::registry::Profile& profile) {
  // Starting from an empty font keeps values of the previous one from surviving the early return
  // below.
  font_ = LogicalFont();
  font_.height = profile.get_int(texts::kFontSection, texts::kFontHeight, kDefaultHeight);
  if (font_.height == 0) return;
  font_.weight = profile.get_int(texts::kFontSection, texts::kFontWeight, kDefaultWeight);
  font_.italic = static_cast<uint8_t>(profile.get_int(texts::kFontSection, texts::kFontItalic, 0));
  font_.underline =
      static_cast<uint8_t>(profile.get_int(texts::kFontSection, texts::kFontUnderline, 0));
  font_.pitch_and_family = static_cast<uint8_t>(
      profile.get_int(texts::kFontSection, texts::kFontPitchAndFamily, kDefaultPitchAndFamily));
  font_.face_name =
      profile.get_string(texts::kFontSection, texts::kFontFaceName, texts::kDefaultFaceName);
  if (font_.face_name.size() > kFaceNameLength) font_.face_name.resize(kFaceNameLength);
  // Defaults used for absent values are copied too, so an unchanged font writes nothing on save.
  stored_ = font_;
}

void FontSetting::SaveFontSetting(const platform::registry::Profile& profile) {
  const char* section = texts::kFontSection;
  if (font_.height != stored_.height) profile.write_int(section, texts::kFontHeight, font_.height);
  // With height 0 the other values in the profile stay as they are.
  if (font_.height != 0) {
    if (font_.weight != stored_.weight)
      profile.write_int(section, texts::kFontWeight, font_.weight);
    if (font_.italic != stored_.italic)
      profile.write_int(section, texts::kFontItalic, font_.italic);
    if (font_.underline != stored_.underline)
      profile.write_int(section, texts::kFontUnderline, font_.underline);
    if (font_.pitch_and_family != stored_.pitch_and_family) {
      profile.write_int(section, texts::kFontPitchAndFamily, font_.pitch_and_family);
    }
    if (font_.face_name != stored_.face_name)
      profile.write_string(section, texts::kFontFaceName, font_.face_name);
  }
  // A second save with no change in between then writes nothing.
  stored_ = font_;
}

}  // namespace tailpane

#pragma once
// The viewer's per-user settings other than the window's: the search and
// scroll settings of the section "Settings", and the view font of the
// section "Font".

#include <cstdint>
#include <string>

#include "platform/registry/profile.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

struct SearchSettings {
  bool auto_scroll = true;
  bool case_sensitive = false;
  bool regex_search = false;
  std::string regex_syntax = texts::kSyntaxEmacs;
  // The preset's syntax value; "emacs" (0) until a known name is applied.
  unsigned long syntax = 0;

  // Reads the four values and applies the syntax name.
  void load(const platform::registry::Profile& profile);
  void save(const platform::registry::Profile& profile) const;
};

// A font as the settings describe it. A height of 0 is no font: views keep
// their default font.
struct LogicalFont {
  int height = 0;
  int weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t pitch_and_family = 0;
  std::string face_name;
  friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

// The longest face name kept.
inline constexpr size_t kFaceNameLength = 31;

class FontSetting {
 public:
  const LogicalFont& font() const { return font_; }
  void set_font(LogicalFont font);

  // Reads "Height" (default -12); when it is not 0 also "Weight" (400),
  // "Italic" (0), "Underline" (0), "PitchAndFamily" (49) and "FaceName"
  // ("Courier New"), and keeps a copy of what was read.
  void LoadFontSetting(const platform::registry::Profile& profile);
  // Writes the values that differ from that copy, then takes the font as
  // the new copy.
  void SaveFontSetting(const platform::registry::Profile& profile);

 private:
  LogicalFont font_;
  LogicalFont stored_;
};

}  // namespace tailpane

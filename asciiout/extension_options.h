#pragma once
// ExtensionOptions: the logic of the options dialog, the file-name
// extensions of the three delimited output styles. It reads them from the
// user's settings (an empty or missing one shows its default), warns while
// an extension holds anything but letters, and writes them as they stand.

#include <string>

#include "platform/ui/message_boxes.h"

namespace asciiout {

class ExtensionOptions {
 public:
  enum Field { kTab, kComma, kSpace };

  explicit ExtensionOptions(platform::ui::MessageBoxes& boxes);

  const std::string& Text(Field field) const { return texts_[field]; }
  // The user changed the field's text: kept as typed; a non-letter draws
  // "Only letters allowed in extension" at every change.
  void OnTextChanged(Field field, const std::string& text);
  // OK: the three texts go to the settings, an empty one empty.
  void Save() const;

 private:
  platform::ui::MessageBoxes& boxes_;
  std::string texts_[3];
};

}  // namespace asciiout

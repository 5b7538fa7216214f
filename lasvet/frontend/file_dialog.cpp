/*
 * Fills the one request kept between calls, hands it to the open or save chooser and returns a
 * single path. The caller's extension is normalised first, because the default extension, the
 * filter and the title all depend on it.
 */
#include "lasvet/frontend/file_dialog.h"

#include <vector>

#include "lasvet/frontend/frontend_texts.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

constexpr size_t kLongestExtension = 100;
constexpr size_t kExtensionWithoutDot = 3;

std::string trimmedExtension(const std::string& given) {
  std::string extension(platform::formsrt::trim(given));
  // "*.las" gives "las", and a lone "." leaves nothing, which ends as "*".
  const size_t dot = extension.find('.');
  if (dot != std::string::npos) {
    extension = extension.substr(dot + 1, kLongestExtension);
  } else if (extension.size() > kExtensionWithoutDot) {
    // "html" is cut to "htm". The size test above matters: resize would pad a shorter name such as
    // "gz" with null characters.
    extension.resize(kExtensionWithoutDot);
  }
  return extension.empty() ? std::string(ft::kAnyExtension) : extension;
}

}  // namespace

std::string FileDialog::chooseFile(FileDialogMode mode, const std::string& folder, const std::string& fileName,
                                   const std::string& title, std::string& extension) {
  // Written back before the chooser is shown, so the caller's string changes even when the dialog
  // is cancelled.
  extension = trimmedExtension(extension);
  kept_.default_extension = extension == ft::kAnyExtension ? std::string() : extension;
  const std::string_view titleWord = mode == FileDialogMode::open ? ft::kOpenWord : ft::kSaveWord;
  for (const ft::ExtensionChoice& choice : ft::kLasFamilyChoices) {
    if (!platform::formsrt::equals_nocase(extension, choice.extension)) continue;
    kept_.filter_index = choice.filterIndex;
    kept_.title = std::string(titleWord) + std::string(choice.title);
  }
  kept_.filter = ft::kLasFamilyFilter;
  kept_.folder = folder;
  kept_.file_name = !fileName.empty() && fileName.back() == '/' ? std::string() : fileName;
  // Comes after the loop so that it wins over the listed title; it also stays in kept_ for a later
  // call whose extension is not listed.
  if (!title.empty()) kept_.title = title;
  // The one file saved through the chooser is a repair, which asks its own
  // question before it replaces a file: the chooser asks nothing.
  kept_.confirm_overwrite = false;
  if (mode == FileDialogMode::save) return choosers_.save_as(kept_);
  const std::vector<std::string> chosen = choosers_.open_files(kept_);
  return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace lasvet

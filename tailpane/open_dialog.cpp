/*
 * Carries the user's last choice from one Open dialog to the next. run_open_dialog builds a
 * request from the state, shows the dialog and hands the result to chosen, which updates the
 * folder and may reorder the filters for the next request.
 */
#include "tailpane/open_dialog.h"

#include <algorithm>

#include "converters/shell/file_manager.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

namespace {

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    // Only A to Z change, so the bytes of UTF-8 letters pass through untouched.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

}  // namespace

OpenDialogState::OpenDialogState()
    : filters_{texts::kLogFilter, texts::kLasFilter, texts::kTextFilter, texts::kAllFilter} {}

std::string OpenDialogState::filter_text() const {
  std::string text;
  for (const std::string& filter : filters_) text += filter + "|";
  return text;
}

std::string OpenDialogState::start_folder() const {
  return last_folder_.empty() ? converters::FileManagerStartFolder() : last_folder_;
}

void OpenDialogState::chosen(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::string& first = paths.front();
  const size_t slash = first.rfind('/');
  // The slash stays on, so a file directly under the root gives "/". A path with no slash clears
  // the folder, and start_folder falls back to the File Manager's.
  last_folder_ = slash == std::string::npos ? std::string() : first.substr(0, slash + 1);
  // The extension is taken from the file's own name: a dot in a folder's
  // name is no extension, and a name ending in a dot has none.
  const std::string name = first.substr(slash == std::string::npos ? 0 : slash + 1);
  // "/var/log/app.LOG" gives the extension "LOG"; a name without one leaves the filters and the
  // last extension as they were.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return;
  const std::string extension = name.substr(dot + 1);
  if (extension == last_extension_) return;
  last_extension_ = extension;
  PromoteFilter(extension);
}

void OpenDialogState::PromoteFilter(const std::string& extension) {
  const std::string lower = lower_case(extension);
  std::string entry =
      lower + texts::kPromotedFilterMiddle + lower + texts::kPromotedFilterPattern + lower;
  auto holder = std::find_if(filters_.begin(), filters_.end(), [&](const std::string& filter) {
    return lower_case(filter).find(lower) != std::string::npos;
  });
  // At most one filter goes, so the list keeps its length when a holder is found and otherwise
  // grows by one.
  if (holder != filters_.end()) filters_.erase(holder);
  filters_.insert(filters_.begin(), std::move(entry));
}

std::vector<std::string> run_open_dialog(OpenDialogState& state,
                                         platform::ui::FileChoosers& choosers) {
  platform::ui::FileRequest request;
  request.title = texts::kOpenTitle;
  request.filter = state.filter_text();
  request.default_extension = texts::kOpenDefaultExtension;
  request.folder = state.start_folder();
  request.multiple = true;
  request.must_exist = true;
  std::vector<std::string> paths = choosers.open_files(request);
  // A cancelled dialog gives no paths, and chosen then changes nothing.
  state.chosen(paths);
  return paths;
}

}  // namespace tailpane

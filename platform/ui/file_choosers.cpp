/*
 * Each call records what was asked, then takes the oldest answer from the queue of its own kind,
 * so open, save and folder scripts run down independently.
 */
#include "platform/ui/file_choosers.h"

namespace platform::ui {
namespace {

template <typename T>
T take_front(std::deque<T>& script) {
  if (script.empty()) return T();
  T answer = std::move(script.front());
  script.pop_front();
  return answer;
}

}  // namespace

std::vector<std::string> ScriptedFileChoosers::open_files(const FileRequest& request) {
  requests_.push_back(request);
  return take_front(opens_);
}

std::string ScriptedFileChoosers::save_as(const FileRequest& request) {
  requests_.push_back(request);
  return take_front(saves_);
}

// Only the title is recorded; the start folder is ignored.
std::string ScriptedFileChoosers::choose_folder(const std::string& title, const std::string&) {
  folder_titles_.push_back(title);
  return take_front(folders_);
}

}  // namespace platform::ui

#pragma once
// The file-open, save-as and folder choosers, as an interface: the Qt
// implementation (qt_dialog_services.h) shows them, tests script them with
// ScriptedFileChoosers.

#include <deque>
#include <string>
#include <vector>

namespace platform::ui {

// The titles a chooser shows when its request gives none, as the system's
// own choosers showed them.
inline constexpr const char* kOpenChooserTitle = "Open";
inline constexpr const char* kSaveChooserTitle = "Save As";
inline constexpr const char* kFolderChooserTitle = "Select Folder";

struct FileRequest {
  std::string title;  // "" shows kOpenChooserTitle or kSaveChooserTitle
  // The programs' filter text, "Description|*.ext||" (file_filter.h).
  std::string filter;
  // Added to a typed name without an extension ("dlis", no dot).
  std::string default_extension;
  std::string folder;     // where the chooser starts; "" for the current folder
  std::string file_name;  // proposed name
  int filter_index = 1;   // the filter shown first, counted from 1
  bool multiple = false;  // open: several files may be chosen
  bool must_exist = true; // open: only existing files
  // save: the chooser asks before an existing file is chosen; off where the
  // program asks its own question.
  bool confirm_overwrite = true;
};

class FileChoosers {
 public:
  virtual ~FileChoosers() = default;
  // The chosen paths in the chooser's order; empty when cancelled.
  virtual std::vector<std::string> open_files(const FileRequest& request) = 0;
  // The chosen path; "" when cancelled.
  virtual std::string save_as(const FileRequest& request) = 0;
  // The chosen folder; "" when cancelled.
  virtual std::string choose_folder(const std::string& title, const std::string& start) = 0;
};

// Records the requests and answers from scripts; an empty script answers as
// a cancel.
class ScriptedFileChoosers : public FileChoosers {
 public:
  void script_open(std::vector<std::string> paths) { opens_.push_back(std::move(paths)); }
  void script_save(std::string path) { saves_.push_back(std::move(path)); }
  void script_folder(std::string folder) { folders_.push_back(std::move(folder)); }

  const std::vector<FileRequest>& requests() const { return requests_; }
  const std::vector<std::string>& folder_titles() const { return folder_titles_; }

  std::vector<std::string> open_files(const FileRequest& request) override;
  std::string save_as(const FileRequest& request) override;
  std::string choose_folder(const std::string& title, const std::string& start) override;

 private:
  std::deque<std::vector<std::string>> opens_;
  std::deque<std::string> saves_;
  std::deque<std::string> folders_;
  std::vector<FileRequest> requests_;
  std::vector<std::string> folder_titles_;
};

}  // namespace platform::ui

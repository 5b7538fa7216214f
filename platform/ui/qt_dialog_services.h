/*
 * Each class keeps nothing but a parent widget and builds a new dialog for every call, so one
 * object can serve any number of requests; a call blocks until the user has answered.
 */
#pragma once
// The dialog services shown with Qt: message boxes and the file and folder
// choosers.

#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"

class QWidget;

namespace platform::ui {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
  BoxAnswer show(const std::string& text, const std::string& caption, BoxButtons buttons,
                 BoxIcon icon) override;
  BoxAnswer show_preferring(const std::string& text, const std::string& caption, BoxButtons buttons,
                            BoxIcon icon, BoxAnswer preferred) override;

 private:
  // Borrowed, not deleted here: it must outlive the calls, since each box takes it as parent. Null
  // gives a box without one.
  QWidget* owner_;
};

class QtFileChoosers : public FileChoosers {
 public:
  explicit QtFileChoosers(QWidget* owner = nullptr) : owner_(owner) {}
  std::vector<std::string> open_files(const FileRequest& request) override;
  std::string save_as(const FileRequest& request) override;
  std::string choose_folder(const std::string& title, const std::string& start) override;

 private:
  QWidget* owner_;
};

}  // namespace platform::ui

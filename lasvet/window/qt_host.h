#pragma once
// lasvet's host in its window: message boxes and the input box shown with
// Qt, a turn for pending window events, the progress strip, the busy
// pointer, the notice that no program is associated with a file, and the
// clipboard.

#include <functional>
#include <optional>
#include <string>

#include "lasvet/rules/host.h"
#include "platform/ui/qt_dialog_services.h"

class QWidget;

namespace lasvet {

class QtHost final : public Host {
 public:
  // Boxes are shown over `owner`'s window; the progress goes to `progress`.
  QtHost(QWidget* owner, std::function<void(int percent, const std::string& caption)> progress);
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // The icon and buttons asked for, the default answer the one Enter gives.
  BoxAnswer messageBox(const MessageBoxRequest& box) override;
  // A dialog with the prompt and a line holding the default answer.
  std::optional<std::string> inputBox(const InputBoxRequest& box) override;
  void yieldToEvents() override;
  void showProgress(int percent, const std::string& caption) override;
  // The hourglass over the whole program until the default pointer.
  void setMousePointer(int16_t pointer) override;
  void showOpenWithChoice(const std::string& path) override;
  void copyToClipboard(const std::string& text) override;

 private:
  QWidget* owner_;
  platform::ui::QtMessageBoxes boxes_;
  std::function<void(int, const std::string&)> progress_;
  bool busy_ = false;
};

}  // namespace lasvet

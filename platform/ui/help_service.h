#pragma once
// The programs' help: the contents, or the topic of a context number. A
// window program asks its QtHelpService (qt_help_service.h), which shows the
// program's help page in a viewer; SilentHelp records what was asked and
// shows nothing, for the programs' logic under test.

#include <vector>

namespace platform::ui {

class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void show_contents() = 0;
  virtual void show_context(unsigned long context) = 0;
};

class SilentHelp : public HelpService {
 public:
  void show_contents() override { ++contents_asked_; }
  void show_context(unsigned long context) override { contexts_.push_back(context); }

  int contents_asked() const { return contents_asked_; }
  const std::vector<unsigned long>& contexts() const { return contexts_; }

 private:
  int contents_asked_ = 0;
  std::vector<unsigned long> contexts_;
};

}  // namespace platform::ui

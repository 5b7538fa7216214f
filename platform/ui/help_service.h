#pragma once
// The programs' help. There is no help viewer on our systems: the service
// records what was asked (the contents, or a context number) and shows
// nothing. It is an interface so that a viewer can be put in later without
// touching the programs.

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

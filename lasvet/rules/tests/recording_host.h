#pragma once
// A host for tests of the LAS rules and the front end: it records every call
// and answers message and input boxes as the test scripted, and it can stand
// for the user between two events (a key press while the window has its
// turn).

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/rules/host.h"
#include "lasvet/rules/run_state.h"

namespace lasvet::test_support {

class RecordingHost final : public Host {
 public:
  BoxAnswer messageBox(const MessageBoxRequest& box) override {
    boxes.push_back(box);
    if (answers.empty()) return box.defaultAnswer;
    BoxAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::string> inputBox(const InputBoxRequest& box) override {
    inputBoxes.push_back(box);
    if (typedAnswers.empty()) return box.defaultAnswer;
    std::optional<std::string> answer = typedAnswers.front();
    typedAnswers.pop_front();
    return answer;
  }
  void yieldToEvents() override {
    ++yields;
    if (onYield) onYield();
  }
  void showProgress(int percent, const std::string& caption) override { progress.emplace_back(percent, caption); }
  void setMousePointer(int16_t pointer) override { pointers.push_back(pointer); }
  void showOpenWithChoice(const std::string& path) override { openWithChoices.push_back(path); }
  void copyToClipboard(const std::string& text) override { clipboard.push_back(text); }

  std::vector<MessageBoxRequest> boxes;
  // The answers to the next boxes, in order; a box beyond them gets its
  // default answer.
  std::deque<BoxAnswer> answers;
  std::vector<InputBoxRequest> inputBoxes;
  // The answers to the next input boxes (none: cancelled); an input box
  // beyond them gets its default answer.
  std::deque<std::optional<std::string>> typedAnswers;
  int yields = 0;
  // Runs at every turn the window is given.
  std::function<void()> onYield;
  std::vector<std::pair<int, std::string>> progress;
  std::vector<int16_t> pointers;
  std::vector<std::string> openWithChoices;
  // What was put on the clipboard, in order.
  std::vector<std::string> clipboard;
};

// Puts a host into the run state for the life of the object.
class ScopedHost {
 public:
  explicit ScopedHost(Host& host) : previous_(runState().host) { runState().host = &host; }
  ~ScopedHost() { runState().host = previous_; }
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

 private:
  Host* previous_;
};

}  // namespace lasvet::test_support

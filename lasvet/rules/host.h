#pragma once
// What the LAS rules and the front end ask of the window they run under:
// message boxes, a question with a typed answer, a turn for pending window
// events, the progress display, the mouse pointer, the desktop's open-with
// choice and the clipboard.
//
// The rules reach the host through the run state (`runState().host`). The
// batch host, in place until a window puts its own there, shows nothing,
// answers every box with its default button (an input box with its default
// answer), so an unattended run never waits for a user, and leaves the
// clipboard alone. The cancel question of a running certification is a
// message box like any other (Yes and No, No the default); the key press
// that leads to it sets `escPressed` of the run state while the host gives
// the window its turn.

#include <cstdint>
#include <optional>
#include <string>

namespace lasvet {

enum class BoxIcon { none, critical, question, exclamation, information };
enum class BoxButtons { ok, okCancel, yesNo };
enum class BoxAnswer { ok, cancel, yes, no };

struct MessageBoxRequest {
  std::string text;
  std::string title;
  BoxIcon icon = BoxIcon::none;
  BoxButtons buttons = BoxButtons::ok;
  BoxAnswer defaultAnswer = BoxAnswer::ok;
};

// A question the user answers with a line of text, offered with a default.
struct InputBoxRequest {
  std::string prompt;
  std::string title;
  std::string defaultAnswer;
};

// The mouse pointers the rules ask for.
inline constexpr int16_t kDefaultPointer = 0;
inline constexpr int16_t kHourglassPointer = 11;

class Host {
 public:
  virtual ~Host() = default;

  virtual BoxAnswer messageBox(const MessageBoxRequest& box) = 0;
  // The text typed, none when the user cancelled.
  virtual std::optional<std::string> inputBox(const InputBoxRequest& box) = 0;
  // Lets pending window events run (a key press among them).
  virtual void yieldToEvents() = 0;
  // The progress display: a percentage and its caption.
  virtual void showProgress(int percent, const std::string& caption) = 0;
  virtual void setMousePointer(int16_t pointer) = 0;
  // The desktop has no program for the file: where Windows offered its
  // open-with choice, the window tells the user so.
  virtual void showOpenWithChoice(const std::string& path) = 0;
  // Replaces the clipboard's content with the text.
  virtual void copyToClipboard(const std::string& text) = 0;
};

class BatchHost final : public Host {
 public:
  BoxAnswer messageBox(const MessageBoxRequest& box) override { return box.defaultAnswer; }
  std::optional<std::string> inputBox(const InputBoxRequest& box) override { return box.defaultAnswer; }
  void yieldToEvents() override {}
  void showProgress(int, const std::string&) override {}
  void setMousePointer(int16_t) override {}
  void showOpenWithChoice(const std::string&) override {}
  void copyToClipboard(const std::string&) override {}
};

// The one batch host of the process.
Host& batchHost();

}  // namespace lasvet

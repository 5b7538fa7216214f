#include "converters/help/converter_help_books.h"

namespace converters {

namespace {

// The frame's window buttons (minimise, maximise, close) and the tool bar:
// the same topics in both programs.
void AddFrameTopics(std::vector<platform::ui::HelpTopic>& topics) {
  topics.insert(topics.end(), {{0x1EF02, "main-window"},
                               {0x1EF03, "main-window"},
                               {0x1EF06, "main-window"},
                               {0x5E800, "toolbar"},
                               {0x1E140, "about"}});
}

}  // namespace

platform::ui::HelpBook TolisHelpBook() {
  std::vector<platform::ui::HelpTopic> topics = {
      {0x18024, "technical-support"},  // Technical Support
      {0x18031, "getting-started"},    // Getting Started
      {0x18030, "tutorial"},           // Tutorial
      {0x18025, "options-dialog"},     // the Options command and dialog
      {0x18017, "alias-info-dialog"},  // the Alias File information dialog
      {0x18033, "startup-dialog"},     // Show Startup Dialog, the Startup dialog
      {0x18032, "tape-input-dialog"},  // Tape Input, the Select Input Tape dialog
  };
  AddFrameTopics(topics);
  return platform::ui::HelpBook("tolis.html", std::move(topics));
}

platform::ui::HelpBook TodlisHelpBook() {
  std::vector<platform::ui::HelpTopic> topics = {
      {0x18003, "technical-support"},  // Technical Support
      {0x18019, "getting-started"},    // Getting Started
      {0x18018, "tutorial"},           // Tutorial
      {0x18005, "options-dialog"},     // the Options command and dialog
      {0x1801B, "startup-dialog"},     // Show Startup Dialog, the start-up dialog
      {0x1801A, "tape-input-dialog"},  // Tape Input, the Select Input Tape dialog
  };
  AddFrameTopics(topics);
  return platform::ui::HelpBook("todlis.html", std::move(topics));
}

}  // namespace converters

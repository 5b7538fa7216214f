#pragma once
// A program's help: the file name of its page and the section each help
// context number opens. Every program has one book, made in one place (its
// help/ folder); its windows hand the context numbers they ask for, after
// the program's own remapping, to a HelpService that looks them up here.

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

struct HelpTopic {
  unsigned long context = 0;
  std::string anchor;  // the section's name in the page, without "#"
};

class HelpBook {
 public:
  HelpBook(std::string page_file, std::vector<HelpTopic> topics);

  const std::string& page_file() const { return page_file_; }
  const std::vector<HelpTopic>& topics() const { return topics_; }
  // The section of a context number; nothing when the book has none.
  std::optional<std::string> anchor_for(unsigned long context) const;

 private:
  std::string page_file_;
  std::vector<HelpTopic> topics_;
};

}  // namespace platform::ui

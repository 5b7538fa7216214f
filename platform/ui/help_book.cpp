/*
 * Looks a context number up by linear search over the topics as given.
 */
#include "platform/ui/help_book.h"

#include <utility>

namespace platform::ui {

HelpBook::HelpBook(std::string page_file, std::vector<HelpTopic> topics)
    : page_file_(std::move(page_file)), topics_(std::move(topics)) {}

std::optional<std::string> HelpBook::anchor_for(unsigned long context) const {
  for (const HelpTopic& topic : topics_) {
    // Of topics sharing a number, the first wins.
    if (topic.context == context) return topic.anchor;
  }
  return std::nullopt;
}

}  // namespace platform::ui

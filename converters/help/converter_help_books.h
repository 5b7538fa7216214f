#pragma once
// tolis's and todlis's help: each page and the section of every context
// number the programs ask for once their own remapping (help_contexts.h)
// has run.

#include "platform/ui/help_book.h"

namespace converters {

platform::ui::HelpBook TolisHelpBook();
platform::ui::HelpBook TodlisHelpBook();

}  // namespace converters

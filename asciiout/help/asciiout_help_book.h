#pragma once
// asciiout's help: its page and the section of every context number the
// window asks for.

#include "platform/ui/help_book.h"

namespace asciiout {

platform::ui::HelpBook AsciioutHelpBook();

}  // namespace asciiout

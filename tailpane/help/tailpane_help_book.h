#pragma once
// tailpane's and tailpane98's help (one page): the section of every context
// number the windows ask for once help_context_for has remapped it.

#include "platform/ui/help_book.h"

namespace tailpane {

platform::ui::HelpBook TailpaneHelpBook();

}  // namespace tailpane

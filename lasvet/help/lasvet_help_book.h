#pragma once
// lasvet's help: its page and the section of every context number the
// window asks for (Technical Support, and the results grid's groups of
// checks, whose numbers differ between the LAS 3.0 and the 1.2/2.0 tables).

#include "platform/ui/help_book.h"

namespace lasvet {

platform::ui::HelpBook LasvetHelpBook();

}  // namespace lasvet

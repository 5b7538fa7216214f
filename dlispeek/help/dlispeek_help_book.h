#pragma once
// dlispeek's help: its page and the section of every context number the
// window asks for. The frame's buttons are asked for with the framework's
// numbers (0x40008 ...) and shown at the help file's (126722 ...): both are
// listed, so either leads to the same section.

#include "platform/ui/help_book.h"

platform::ui::HelpBook DlispeekHelpBook();

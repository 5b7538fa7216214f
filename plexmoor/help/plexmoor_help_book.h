#pragma once
// plexmoor's help: its page and the section of every context number the
// help file knows (what CPlexmoorApp::MapHelpContext passes on).

#include "platform/ui/help_book.h"

namespace plexmoor {

platform::ui::HelpBook PlexmoorHelpBook();

}  // namespace plexmoor

#pragma once
// A check of a window's command table: every Ctrl key a menu text shows
// ("&Tape Input \tCtrl+T") is one of its command's keys, so pressing it
// runs the command. (Other keys are shown in the texts' own spelling,
// "Pg Up" for the key "PgUp".)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/command_table.h"

namespace converters_test {

inline void expect_shown_keys_bound(const platform::ui::CommandTable& commands) {
  for (const platform::ui::CommandTable::Entry& entry : commands.entries()) {
    const platform::ui::Command* command = commands.find(entry.id);
    if (command == nullptr) continue;
    const std::string shown = platform::ui::menu_key_text(command->text);
    if (!shown.starts_with("Ctrl+")) continue;
    EXPECT_NE(std::find(command->keys.begin(), command->keys.end(), shown), command->keys.end()) << command->text;
  }
}

}  // namespace converters_test

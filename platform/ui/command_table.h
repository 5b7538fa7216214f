#pragma once
// The commands of a window program, one table that the main window turns
// into its menus, keys, tool bar and prompts. Each command has an id, the
// menu it sits in, its menu text ("&" before the access letter, "\t" before
// the key shown), its keys and its prompt ("status-bar text\ntooltip").
// Handlers run the command; update handlers say, when the program is idle,
// whether it is enabled and checked. Nothing here needs a display.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

struct Command {
  int id = 0;
  std::string menu;  // the top-level menu's text, "&File"
  std::string text;  // "&DLIS Disk Input\tCtrl+D"
  // Keys in Qt's portable form ("Ctrl+D", "PgUp", "Shift+Del", "F1").
  std::vector<std::string> keys;
  std::string prompt;  // "status text\ntooltip"
};

// What an update handler says about its command.
struct CommandState {
  bool enabled = true;
  // Set: the item shows a check mark (true) or none (false).
  std::optional<bool> checked;
};

class CommandTable {
 public:
  // Menu items and separators in the order added.
  void add(Command command);
  void add_separator(const std::string& menu);
  // Tool bar buttons in order; 0 is a separator.
  void set_tool_bar(std::vector<int> ids) { tool_bar_ = std::move(ids); }

  void on_command(int id, std::function<void()> handler);
  void on_update(int id, std::function<void(CommandState&)> handler);

  // A menu's entries in order: an id, or 0 for a separator.
  struct Entry {
    std::string menu;
    int id;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  // The top-level menus in the order of their first entry.
  std::vector<std::string> menus() const;
  const std::vector<int>& tool_bar() const { return tool_bar_; }
  const Command* find(int id) const;

  // The state after the command's update handler (enabled and unchecked
  // without one).
  CommandState state(int id) const;
  // Runs the command when its update handler enables it and it has a
  // handler; false otherwise.
  bool run(int id) const;

 private:
  std::vector<Entry> entries_;
  std::map<int, Command> commands_;
  std::vector<int> tool_bar_;
  std::map<int, std::function<void()>> handlers_;
  std::map<int, std::function<void(CommandState&)>> updaters_;
};

// The parts of a menu text and of a prompt.
std::string menu_label(const std::string& text);         // before "\t"
std::string menu_key_text(const std::string& text);      // after "\t"
std::string prompt_status(const std::string& prompt);    // before "\n"
std::string prompt_tooltip(const std::string& prompt);   // after "\n", else the status text

}  // namespace platform::ui

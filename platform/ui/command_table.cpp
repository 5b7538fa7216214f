/*
 * Keeps the menu layout, the commands and their handlers in separate containers joined by id, so
 * handlers may be attached before or after their command is added. Running a command first asks
 * its update handler for a fresh state; no state is stored between calls. The free functions split
 * menu and prompt texts at their first tab or newline.
 */
#include "platform/ui/command_table.h"

#include <algorithm>

namespace platform::ui {

void CommandTable::add(Command command) {
  // The entry copies the menu text before the move below takes it. Adding an id twice leaves two
  // entries, and both then find the later command.
  entries_.push_back({command.menu, command.id});
  commands_[command.id] = std::move(command);
}

void CommandTable::add_separator(const std::string& menu) { entries_.push_back({menu, 0}); }

void CommandTable::on_command(int id, std::function<void()> handler) {
  handlers_[id] = std::move(handler);
}

void CommandTable::on_update(int id, std::function<void(CommandState&)> handler) {
  updaters_[id] = std::move(handler);
}

std::vector<std::string> CommandTable::menus() const {
  std::vector<std::string> menus;
  for (const Entry& entry : entries_) {
    if (std::find(menus.begin(), menus.end(), entry.menu) == menus.end()) {
      menus.push_back(entry.menu);
    }
  }
  return menus;
}

const Command* CommandTable::find(int id) const {
  auto found = commands_.find(id);
  return found == commands_.end() ? nullptr : &found->second;
}

CommandState CommandTable::state(int id) const {
  CommandState state;
  auto updater = updaters_.find(id);
  if (updater != updaters_.end() && updater->second) updater->second(state);
  return state;
}

bool CommandTable::run(int id) const {
  auto handler = handlers_.find(id);
  if (handler == handlers_.end() || !handler->second || !state(id).enabled) return false;
  handler->second();
  return true;
}

// Without a tab find gives npos, and substr then keeps the whole text.
std::string menu_label(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string menu_key_text(const std::string& text) {
  std::size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

std::string prompt_status(const std::string& prompt) { return prompt.substr(0, prompt.find('\n')); }

std::string prompt_tooltip(const std::string& prompt) {
  std::size_t line_end = prompt.find('\n');
  return line_end == std::string::npos ? prompt : prompt.substr(line_end + 1);
}

}  // namespace platform::ui

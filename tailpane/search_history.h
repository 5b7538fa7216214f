#pragma once
// The search bar's history: up to 16 search texts, the newest first, and the
// text of its edit field. Kept in the section "Search" as "Find0" (newest)
// to "Find15".

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/profile.h"

namespace tailpane {

// The search bar's field holds one line: of a text that spans lines (a
// selection after Ctrl+A, a paste) it takes the first line that holds
// anything, without its line end.
std::string search_field_line(std::string_view text);

class CSearchCombo {
 public:
  static constexpr int kCapacity = 16;

  const std::vector<std::string>& entries() const { return entries_; }
  const std::string& edit_text() const { return edit_text_; }
  void set_edit_text(std::string text) { edit_text_ = std::move(text); }
  // The entry the combo shows selected; -1 for none.
  int selected() const { return selected_; }

  // AddToHistory: the edit text's entry. An entry equal to it without regard
  // to letter case is selected where it stands, and its stored text fills
  // the edit field; a new text goes in first, the oldest past 16 dropping
  // off. -1, and nothing done, for an empty edit text.
  int AddToHistory();

  // Reads Find0, Find1, ... up to the first empty or missing one, and
  // selects the newest.
  void load(const platform::registry::Profile& profile);
  // Writes the entries; stored values past them are left as they are.
  void save(const platform::registry::Profile& profile) const;

 private:
  std::vector<std::string> entries_;
  std::string edit_text_;
  int selected_ = -1;
};

}  // namespace tailpane

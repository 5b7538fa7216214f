/*
 * Reduces a text to one line fit for a search field and keeps the list of recent searches, which
 * moves between memory and numbered values of a profile section. Adding works on the edit text set
 * at that moment, while loading replaces list, selection and edit text together.
 */
#include "tailpane/search_history.h"

#include <cstdio>

#include "tailpane/text_search.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

std::string search_field_line(std::string_view text) {
  // Leading line ends are skipped, so "\r\nabc\ndef" gives "abc"; a text of nothing but line ends
  // gives an empty string.
  const size_t start = text.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return {};
  const size_t end = text.find_first_of("\r\n", start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

namespace {

std::string history_value_name(int index) {
  char name[16];
  std::snprintf(name, sizeof name, texts::kHistoryValueFormat, index);
  return name;
}

}  // namespace

int CSearchCombo::AddToHistory() {
  if (edit_text_.empty()) return -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (same_text(entries_[i], edit_text_, false)) {
      selected_ = static_cast<int>(i);
      // The stored spelling wins: with "Error" in the list, "ERROR" in the field turns into
      // "Error".
      edit_text_ = entries_[i];
      return selected_;
    }
  }
  entries_.insert(entries_.begin(), edit_text_);
  // One insertion exceeds the limit by one at most, so a single removal restores it.
  if (entries_.size() > kCapacity) entries_.pop_back();
  selected_ = 0;
  return selected_;
}

void CSearchCombo::load(const platform::registry::Profile& profile) {
  entries_.clear();
  for (int i = 0; i < kCapacity; ++i) {
    std::string text = profile.get_string(texts::kSearchSection, history_value_name(i), "");
    if (text.empty()) break;
    entries_.push_back(std::move(text));
  }
  selected_ = entries_.empty() ? -1 : 0;
  edit_text_ = entries_.empty() ? std::string() : entries_.front();
}

void CSearchCombo::save(const platform::registry::Profile& profile) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    profile.write_string(texts::kSearchSection, history_value_name(static_cast<int>(i)),
                         entries_[i]);
  }
}

}  // namespace tailpane

/*
 * Holds the main window's state and moves it between the profile, the update timer and the options
 * dialog. Construction loads the search settings, the interval and the history; later changes stay
 * in memory until OnClose writes placement, interval and history, and the destructor writes the
 * search settings. Interval changes go through SetUpdateInterval, which keeps the stored value and
 * the timer in step. The free functions serve the dialog's fields.
 */
#include "tailpane/main_frame.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "tailpane/regex_search.h"
#include "tailpane/text_search.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

std::optional<int> interval_from_text(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  // from_chars stops at the first character it cannot use, so the end check below is what refuses
  // "60x". "-5" and "901" do parse and fall to the range check, while a number too large for an
  // int comes back as an error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value > kLongestInterval) return std::nullopt;
  return value;
}

std::vector<std::string> sorted_syntax_names() {
  std::vector<std::string> names;
  for (const SyntaxPreset& preset : syntax_presets()) names.emplace_back(preset.name);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return fold_case(static_cast<unsigned char>(x)) < fold_case(static_cast<unsigned char>(y));
    });
  });
  return names;
}

std::string initial_syntax_choice(const std::vector<std::string>& entries,
                                  const std::string& current) {
  for (const std::string& entry : entries) {
    if (same_text(entry, current, false)) return entry;
  }
  for (const std::string& entry : entries) {
    if (entry == texts::kSyntaxEmacs) return entry;
  }
  return entries.empty() ? std::string() : entries.front();
}

CMainFrame::CMainFrame(platform::registry::Profile profile, FrameTimers& timers)
    : profile_(std::move(profile)), timers_(timers) {
  settings_.load(profile_);
  // Read when the frame is built, so a viewer started for automation, whose
  // window may never be shown, has its interval too.
  interval_ =
      profile_.get_int(texts::kSettingsSection, texts::kUpdateIntervalValue, kDefaultInterval);
  history_.load(profile_);
}

CMainFrame::~CMainFrame() { settings_.save(profile_); }

void CMainFrame::SetUpdateInterval(int seconds) {
  interval_ = seconds;
  // Stopping first is what makes 0 or less mean no updates: nothing below starts the timer again.
  timers_.stop(kUpdateTimer);
  if (seconds > 0) {
    // A hand-written interval beyond the timer's range waits the longest it can.
    const int64_t milliseconds = std::min<int64_t>(int64_t{seconds} * 1000, INT_MAX);
    // The product was formed in 64 bits and capped, so 3000000 seconds arrives here as 2147483647,
    // not as an overflowed int.
    timers_.start(kUpdateTimer, static_cast<int>(milliseconds));
  }
}

FrameShowing CMainFrame::ShowFirstTime(int show_command) {
  shown_ = true;
  FrameShowing showing;
  showing.show_command = show_command;
  converters::WindowPlacement placement;
  if (converters::LoadWindowPlacement(profile_, placement)) {
    // The saved show command counts only for a normal start; another request, such as hidden,
    // replaces it but keeps the saved position.
    if (show_command != static_cast<int>(converters::kShowNormal)) {
      placement.show_command = static_cast<uint32_t>(show_command);
    }
    showing.show_command = static_cast<int>(placement.show_command);
    showing.placement = placement;
  }
  return showing;
}

void CMainFrame::OnClose(const converters::WindowPlacement& placement, bool maximized) {
  converters::SaveWindowPlacement(profile_, placement, maximized);
  profile_.write_int(texts::kSettingsSection, texts::kUpdateIntervalValue, interval_);
  timers_.stop(kUpdateTimer);
  history_.save(profile_);
}

OptionsValues CMainFrame::options() const {
  return {interval_, settings_.auto_scroll, settings_.case_sensitive, settings_.regex_search,
          settings_.regex_syntax};
}

void CMainFrame::apply_options(const OptionsValues& values) {
  // The setter restarts the timer, so a new interval takes effect at once.
  SetUpdateInterval(values.interval);
  settings_.auto_scroll = values.auto_scroll;
  settings_.case_sensitive = values.case_sensitive;
  settings_.regex_search = values.regex_search;
  settings_.regex_syntax = values.syntax_name;
  SyntaxFromName(values.syntax_name, settings_.syntax);
}

}  // namespace tailpane

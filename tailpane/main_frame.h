#pragma once
// The main window's logic: the search and scroll settings it owns, the
// search history, the update timer, the saved placement and the options
// dialog's values. The window itself (frame, tool bar, status bar) only
// draws this and forwards to it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converters/shell/window_placement.h"
#include "platform/registry/profile.h"
#include "tailpane/search_history.h"
#include "tailpane/viewer_settings.h"

namespace tailpane {

// The frame's window timers, by id.
class FrameTimers {
 public:
  virtual ~FrameTimers() = default;
  virtual void start(int id, int milliseconds) = 0;
  virtual void stop(int id) = 0;
};

inline constexpr int kUpdateTimer = 1;
inline constexpr int kDefaultInterval = 60;
inline constexpr int kLongestInterval = 900;
// Show commands besides those of window_placement.h.
inline constexpr int kShowHidden = 0;
inline constexpr int kShowWindow = 5;

// How the window is shown the first time: at the saved placement, if any,
// with the show command.
struct FrameShowing {
  std::optional<converters::WindowPlacement> placement;
  int show_command = static_cast<int>(converters::kShowNormal);
};

struct OptionsValues {
  int interval = 0;
  bool auto_scroll = false;
  bool case_sensitive = false;
  bool regex_search = false;
  std::string syntax_name;
};

// The Update page's interval: a whole number from 0 to 900, else nothing.
std::optional<int> interval_from_text(std::string_view text);
// The Search page's list: the preset names sorted without regard to case.
std::vector<std::string> sorted_syntax_names();
// The entry the Search page selects: the one equal to `current` without
// regard to case, else "emacs", else the first.
std::string initial_syntax_choice(const std::vector<std::string>& entries,
                                  const std::string& current);

class CMainFrame {
 public:
  // Reads the search settings and the update interval.
  CMainFrame(platform::registry::Profile profile, FrameTimers& timers);
  // Writes the search settings back.
  ~CMainFrame();
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  SearchSettings& settings() { return settings_; }
  const SearchSettings& settings() const { return settings_; }
  CSearchCombo& history() { return history_; }

  int update_interval() const { return interval_; }
  // Stores the interval and restarts timer 1 (none for 0).
  void SetUpdateInterval(int seconds);

  bool shown() const { return shown_; }
  FrameShowing ShowFirstTime(int show_command);

  // What the window's close saves: its placement (flags for a maximised
  // window), the interval and the history; the timer stops.
  void OnClose(const converters::WindowPlacement& placement, bool maximized);

  OptionsValues options() const;
  void apply_options(const OptionsValues& values);

 private:
  platform::registry::Profile profile_;
  FrameTimers& timers_;
  SearchSettings settings_;
  CSearchCombo history_;
  int interval_ = kDefaultInterval;
  bool shown_ = false;
};

}  // namespace tailpane

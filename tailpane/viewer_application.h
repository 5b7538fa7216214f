#pragma once
// The viewer's application: its file windows (each a tail document and its
// view), opening files from the command line, the Open dialog and drops,
// the commands that act on the active window or on all of them, the search
// command, the status panes, and the operations automation clients call.
// Everything a window system must do is asked of a ViewerHost, so the whole
// of it runs in tests without a display.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_status.h"
#include "platform/registry/profile.h"
#include "platform/ui/command_table.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_boxes.h"
#include "tailpane/command_line.h"
#include "tailpane/main_frame.h"
#include "tailpane/open_dialog.h"
#include "tailpane/regex_search.h"
#include "tailpane/tail_document.h"
#include "tailpane/text_view.h"
#include "tailpane/viewer_build.h"
#include "tailpane/viewer_settings.h"

namespace tailpane {

class FileWindow;

// What the application asks of the window system.
class ViewerHost {
 public:
  virtual ~ViewerHost() = default;
  virtual platform::ui::MessageBoxes& message_boxes() = 0;
  virtual platform::ui::FileChoosers& file_choosers() = 0;
  virtual platform::ui::HelpService& help() = 0;

  // A file window was made (show it) or is about to go (remove it).
  virtual void file_window_opened(FileWindow& window) = 0;
  virtual void file_window_closing(FileWindow& window) = 0;
  // Activates the file window, and the main window with it.
  virtual void activate_file_window(FileWindow& window) = 0;
  // The view's text, selection or scrolling changed.
  virtual void view_changed(FileWindow& window) = 0;

  // The main window's first showing, and its later showing and hiding.
  virtual void show_main_window(const FrameShowing& showing) = 0;
  virtual void show_main_window_again() = 0;
  virtual void hide_main_window() = 0;
  // The first status pane's text, drawn at once.
  virtual void show_status_text(const std::string& text) = 0;
  virtual void beep() = 0;
  virtual bool shift_down() = 0;
  // Runs the call on the window thread once the present event is done.
  virtual void post(std::function<void()> call) = 0;
  virtual void search_history_changed() = 0;
  virtual void recent_files_changed() = 0;
};

// A file window: its document and its view. The document's reads go into
// the view; the view's font is its own once one is chosen or configured.
class FileWindow : public DocumentSink {
 public:
  FileWindow(class CScrivletApp& application, int id, Build build);

  int id() const { return id_; }
  CScrivletDoc& document() { return document_; }
  const CScrivletDoc& document() const { return document_; }
  CScrivletView& view() { return view_; }
  const CScrivletView& view() const { return view_; }
  // The window's caption: the file's name shown safely (a line feed or a
  // byte of another encoding as \xHH, as the messages show it).
  std::string title() const;
  const std::optional<LogicalFont>& font() const { return font_; }
  void set_font(std::optional<LogicalFont> font) { font_ = std::move(font); }

  void show_status_text(const std::string& text) override;
  void set_view_text(std::string text) override;
  void append_view_text(std::string_view text) override;

 private:
  CScrivletApp& application_;
  int id_;
  CScrivletDoc document_;
  CScrivletView view_;
  std::optional<LogicalFont> font_;
};

class CScrivletApp {
 public:
  static constexpr int kRecentFiles = 8;

  // Reads the font setting and the recent files; builds the frame's logic.
  CScrivletApp(Build build, ViewerHost& host, FrameTimers& timers);
  ~CScrivletApp();
  CScrivletApp(const CScrivletApp&) = delete;
  CScrivletApp& operator=(const CScrivletApp&) = delete;

  Build build() const { return build_; }
  const std::string& title() const { return title_; }
  const platform::registry::Profile& profile() const { return profile_; }
  CMainFrame& frame() { return *frame_; }
  FontSetting& font_setting() { return font_setting_; }
  const std::vector<std::string>& recent_files() const { return recent_files_.files(); }
  // The File menu's entry of the recent file at `index` (from 0): its number
  // as the entry's key, then the path shown safely, its '&' doubled so that
  // it shows as itself.
  std::string recent_file_entry(size_t index) const;
  // Opens the recent file at `index` (from 0); one that does not open is
  // said as any open is and leaves the list.
  FileWindow* OpenRecentFile(size_t index);

  // The commands that need no window system of their own.
  void bind_commands(platform::ui::CommandTable& table);

  // File windows.
  const std::vector<std::unique_ptr<FileWindow>>& windows() const { return windows_; }
  FileWindow* window_by_id(int id) const;
  FileWindow* active_window() const { return window_by_id(active_id_); }
  // The host tells which file window became active (none: nullptr); its
  // document then looks at its file.
  void window_activated(FileWindow* window);

  // Opens a file in a new window, or activates its window when it is open;
  // a failure is reported and gives nullptr.
  FileWindow* OpenDocumentFile(const std::string& path);
  void OpenCommandLineFiles(const CommandLine& line);
  void OnFileOpen();
  void open_files(const std::vector<std::string>& paths);

  // The first window whose path equals `path`: the same bytes, else the
  // same letters in either case; an empty path finds none.
  FileWindow* FindDocument(const std::string& path) const;
  bool CloseDocument(const std::string& path);
  bool ActivateDocument(const std::string& path);
  void close_window(int id);
  void OnCloseAll();
  bool has_files() const { return !windows_.empty(); }

  void OnFileUpdate(int id);
  void OnUpdateAll();
  void on_timer(int id);

  // The search command; backward with Shift.
  void OnSearch(bool shift);
  void OnSearchSelection();
  // The find dialog's search in the active view.
  void find_in_active_view(const std::string& what, bool forward, bool case_sensitive);
  void OnSelectAll();
  void save_active_as();
  void font_chosen(FileWindow& window, const LogicalFont& font);

  // The main window.
  void ShowFirstTime(int show_command);
  void ShowWindow();
  void HideWindow();
  // The first pane's idle text: the active document's path, else "Ready".
  std::string idle_text() const;
  void show_idle_message();

  // The status panes of the active view; empty without one.
  std::string line_column_pane() const;
  std::string time_pane() const;
  void toggle_size_display() { show_size_ = !show_size_; }

  // The window's close: what the frame saves; then the program's exit.
  void on_main_window_close(const converters::WindowPlacement& placement, bool maximized);
  void on_exit();

  // Reports of files that could not be opened, shown at once, or kept while
  // a ReportsHeld lives (an automation call answers first, then they show).
  void report_failure(const std::string& prefix, const std::string& path,
                      const platform::FileStatus& failure);
  class ReportsHeld {
   public:
    explicit ReportsHeld(CScrivletApp& application);
    ~ReportsHeld();
    ReportsHeld(const ReportsHeld&) = delete;
    ReportsHeld& operator=(const ReportsHeld&) = delete;
    // The kept reports; the caller shows them with show_reports.
    std::vector<std::string> take();

   private:
    CScrivletApp& application_;
    std::vector<std::string>* outer_;
    std::vector<std::string> reports_;
  };
  void show_reports(const std::vector<std::string>& reports);

 private:
  friend class FileWindow;
  void search_once(FileWindow& window, bool forward);

  Build build_;
  std::string title_;
  ViewerHost& host_;
  platform::registry::Profile profile_;
  std::unique_ptr<CMainFrame> frame_;
  FontSetting font_setting_;
  platform::registry::RecentFileList recent_files_;
  OpenDialogState open_dialog_;
  RegexEngine regex_;
  std::vector<std::unique_ptr<FileWindow>> windows_;
  int next_id_ = 1;
  int active_id_ = 0;
  bool show_size_ = true;
  std::vector<std::string>* held_reports_ = nullptr;
};

}  // namespace tailpane

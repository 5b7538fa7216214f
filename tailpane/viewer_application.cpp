/*
 * Runs the viewer without touching a window system itself: it owns the file windows and asks the
 * host for drawing, dialogs and message boxes. Windows are known by id, and code that posts a call
 * or loops over updates keeps ids instead of pointers, because a window may close in between. A
 * document's reads come back through FileWindow into its view, and the host is then told to draw.
 * Opening, updating and saving report their failures through report_failure, which shows a box or
 * keeps the text for a ReportsHeld. Font and recent files are loaded at construction and written
 * back by on_exit.
 */
#include "tailpane/viewer_application.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/files/atomic_writer.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/terminal_text.h"
#include "tailpane/text_search.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

namespace {

// "Cannot find" and the search text in double quotes, a long text by its
// first bytes, so the box stays readable.
std::string not_found_text(const std::string& what) {
  // Counted in bytes; a text of exactly 100 is still quoted whole.
  constexpr size_t kQuotedLength = 100;
  const std::string quoted =
      what.size() > kQuotedLength ? what.substr(0, kQuotedLength) + texts::kQuoteCut : what;
  return texts::kCannotFind + ("\"" + quoted + "\"");
}

}  // namespace

// The document receives this window as its sink before view_ is built, since members are built in
// the order the class declares them. It must not deliver text while it is being constructed.
FileWindow::FileWindow(CScrivletApp& application, int id, Build build)
    : application_(application), id_(id), document_(*this), view_(build) {}

std::string FileWindow::title() const {
  return platform::quoted_name(platform::file_name(document_.path()));
}

void FileWindow::show_status_text(const std::string& text) {
  application_.host_.show_status_text(text);
}

void FileWindow::set_view_text(std::string text) {
  // tailpane98's control laid the whole text out anew, and said so.
  const bool rich = view_.build() == Build::tailpane98;
  if (rich) application_.host_.show_status_text(texts::kFormattingMessage);
  view_.set_text(std::move(text));
  // While OpenDocumentFile is still opening the document, the window is not yet in the list, and
  // the host has not heard of it. The lookup keeps view_changed from naming a window the host was
  // never given.
  if (application_.window_by_id(id_)) application_.host_.view_changed(*this);
  if (rich) application_.show_idle_message();
}

void FileWindow::append_view_text(std::string_view text) {
  view_.append(text, application_.frame().settings().auto_scroll);
  if (application_.window_by_id(id_)) application_.host_.view_changed(*this);
}

// The order of the members in the class matters: profile_ is built from title_, and the frame and
// the recent files are built on profile_.
CScrivletApp::CScrivletApp(Build build, ViewerHost& host, FrameTimers& timers)
    : build_(build),
      title_(title_of(build)),
      host_(host),
      profile_(title_),
      frame_(std::make_unique<CMainFrame>(profile_, timers)),
      recent_files_(profile_, kRecentFiles) {
  recent_files_.load();
  font_setting_.LoadFontSetting(profile_);
}

CScrivletApp::~CScrivletApp() = default;

// The handlers keep this application and the host's help service by reference, so the table must
// not run them once either is gone. The enabling rules look up the active window each time they
// run, so nothing has to be bound again when windows come and go.
void CScrivletApp::bind_commands(platform::ui::CommandTable& table) {
  using platform::ui::CommandState;
  auto with_window = [this](CommandState& state) { state.enabled = active_window() != nullptr; };
  auto with_files = [this](CommandState& state) { state.enabled = has_files(); };
  auto with_text = [this](CommandState& state) {
    state.enabled = active_window() && active_window()->view().text().size() > 0;
  };

  table.on_command(ids::kOpen, [this] { OnFileOpen(); });
  // active_id_ is read when the command runs, not when it is bound. With no active window it is 0,
  // and OnFileUpdate finds nothing to do.
  table.on_command(ids::kUpdate, [this] { OnFileUpdate(active_id_); });
  table.on_update(ids::kUpdate, with_window);
  table.on_command(ids::kUpdateAll, [this] { OnUpdateAll(); });
  table.on_update(ids::kUpdateAll, with_files);
  table.on_command(ids::kClose, [this] { close_window(active_id_); });
  table.on_update(ids::kClose, with_window);
  table.on_command(ids::kCloseAll, [this] { OnCloseAll(); });
  table.on_update(ids::kCloseAll, with_files);
  table.on_command(ids::kSaveAs, [this] { save_active_as(); });
  table.on_update(ids::kSaveAs, with_window);
  // Mail is not offered.
  table.on_update(ids::kSend, [](CommandState& state) { state.enabled = false; });
  table.on_update(ids::kRecentFile, [](CommandState& state) { state.enabled = false; });
  table.on_command(ids::kSelectAll, [this] { OnSelectAll(); });
  table.on_update(ids::kSelectAll, with_text);
  table.on_update(ids::kCopy, [this](CommandState& state) {
    state.enabled = active_window() && active_window()->view().has_selection();
  });
  table.on_update(ids::kFind, with_text);
  // The Shift key is read as the command runs, so one command serves both directions.
  table.on_command(ids::kSearch, [this] { OnSearch(host_.shift_down()); });
  table.on_update(ids::kSearch, with_window);
  table.on_command(ids::kSearchSelection, [this] { OnSearchSelection(); });
  table.on_update(ids::kSearchSelection, with_window);
  for (int id : {ids::kPrint, ids::kPrintPreview, ids::kSetFont}) table.on_update(id, with_window);
  for (int id : {ids::kCascade, ids::kTileHorizontal, ids::kTileVertical, ids::kArrangeIcons}) {
    table.on_update(id, with_files);
  }

  platform::ui::HelpService& help = host_.help();
  table.on_command(ids::kHelpTopics, [&help] { help.show_contents(); });
  table.on_command(ids::kContextHelp, [&help] { help.show_contents(); });
  table.on_command(ids::kHelp, [this, &help] {
    help.show_context(help_context_for(active_window() ? kFileWindowContext : kMainWindowContext));
  });
  for (auto [id, context] : {std::pair{ids::kTechnicalSupport, kTechnicalSupportContext},
                             std::pair{ids::kGettingStarted, kGettingStartedContext},
                             std::pair{ids::kTutorial, kTutorialContext}}) {
    // The context is copied into the handler by name because a structured binding could not be
    // captured directly before C++20, and it ends with its pass of the loop.
    table.on_command(id,
                     [&help, context = context] { help.show_context(help_context_for(context)); });
  }
}

// Ids are handed out from 1 up, so 0, the value active_id_ has when no window is active, gives
// nullptr.
FileWindow* CScrivletApp::window_by_id(int id) const {
  for (const auto& window : windows_) {
    if (window->id() == id) return window.get();
  }
  return nullptr;
}

void CScrivletApp::window_activated(FileWindow* window) {
  active_id_ = window ? window->id() : 0;
  if (window) {
    const int id = window->id();
    // Posted with the id rather than the pointer: if the window closes before the call runs,
    // OnFileUpdate finds no such id and returns.
    host_.post([this, id] { OnFileUpdate(id); });
  }
  show_idle_message();
}

// The path is made absolute first, so that a relative spelling of an open file finds its window
// instead of opening a second one. The window joins the list only after its document has opened; a
// failure therefore leaves the list, the recent files and the host as they were.
FileWindow* CScrivletApp::OpenDocumentFile(const std::string& path) {
  std::string absolute;
  platform::FileStatus failure = platform::absolute_path(path, absolute);
  if (!failure.ok()) {
    report_failure(texts::kCannotOpenPrefix, path, failure);
    return nullptr;
  }
  for (const auto& window : windows_) {
    if (window->document().path() == absolute) {
      host_.activate_file_window(*window);
      return window.get();
    }
  }
  auto window = std::make_unique<FileWindow>(*this, next_id_++, build_);
  if (!window->document().open(absolute, failure)) {
    report_failure(texts::kCannotOpenPrefix, absolute, failure);
    return nullptr;
  }
  // A height of 0 stands for no configured font, and the window's font then stays unset.
  if (font_setting_.font().height != 0) window->set_font(font_setting_.font());
  // Taken before the move, which leaves window empty. The list holds pointers, so the FileWindow
  // keeps its address when the list grows, as its document's reference to it requires.
  FileWindow* opened = window.get();
  windows_.push_back(std::move(window));
  recent_files_.add(absolute);
  host_.recent_files_changed();
  host_.file_window_opened(*opened);
  // A new view restarts the update timer with the frame's interval.
  frame_->SetUpdateInterval(frame_->update_interval());
  return window_by_id(opened->id());
}

// A file that fails to open is reported by OpenDocumentFile and does not stop the ones after it.
void CScrivletApp::OpenCommandLineFiles(const CommandLine& line) {
  for (const std::string& list : line.file_lists) {
    for (const std::string& piece : split_file_list(list)) {
      for (const std::string& file : expand_piece(piece)) OpenDocumentFile(file);
    }
  }
}

void CScrivletApp::OnFileOpen() {
  open_files(run_open_dialog(open_dialog_, host_.file_choosers()));
}

void CScrivletApp::open_files(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) OpenDocumentFile(path);
}

// Two passes let an exact match win over an earlier window that differs only in case: with /a/LOG
// and /a/log open in that order, /a/log finds the second. The path is compared as given, not made
// absolute as OpenDocumentFile does.
FileWindow* CScrivletApp::FindDocument(const std::string& path) const {
  // Automation clients get no documents of their own, so an empty path
  // names no window.
  if (path.empty()) return nullptr;
  for (const auto& window : windows_) {
    if (window->document().path() == path) return window.get();
  }
  for (const auto& window : windows_) {
    if (same_text(window->document().path(), path, false)) return window.get();
  }
  return nullptr;
}

bool CScrivletApp::CloseDocument(const std::string& path) {
  FileWindow* window = FindDocument(path);
  if (!window) return false;
  close_window(window->id());
  return true;
}

bool CScrivletApp::ActivateDocument(const std::string& path) {
  FileWindow* window = FindDocument(path);
  if (!window) return false;
  host_.activate_file_window(*window);
  return true;
}

void CScrivletApp::close_window(int id) {
  FileWindow* window = window_by_id(id);
  if (!window) return;
  // The host is told while the window still exists, so it can let go of it; the erase below
  // destroys the window with its document and view.
  host_.file_window_closing(*window);
  windows_.erase(
      std::find_if(windows_.begin(), windows_.end(),
                   [id](const std::unique_ptr<FileWindow>& each) { return each->id() == id; }));
  // Cleared only if it still names this window, since the host may have made another one active
  // while removing it.
  if (active_id_ == id) active_id_ = 0;
  show_idle_message();
}

void CScrivletApp::OnCloseAll() {
  // close_window erases from windows_, so the ids are collected first and the loop never walks a
  // list that is shrinking.
  std::vector<int> open;
  for (const auto& window : windows_) open.push_back(window->id());
  for (int id : open) close_window(id);
}

// Lets one document look at its file and acts on the outcome. A failed reread is reported but
// keeps the window, while a failed update closes it; a skipped one leaves even the status text
// alone.
void CScrivletApp::OnFileUpdate(int id) {
  FileWindow* window = window_by_id(id);
  if (!window) return;
  platform::FileStatus failure;
  const UpdateOutcome outcome = window->document().update(failure);
  const std::string path = window->document().path();
  switch (outcome) {
    case UpdateOutcome::skipped:
      return;
    case UpdateOutcome::quiet:
    case UpdateOutcome::appended:
    case UpdateOutcome::reread:
      // "Reading PATH" gives way to the file at rest.
      show_idle_message();
      return;
    case UpdateOutcome::reread_failed:
      report_failure(texts::kCannotOpenPrefix, path, failure);
      show_idle_message();
      return;
    case UpdateOutcome::failed:
      // The tailing ended before the report, so timer ticks while its box is
      // open leave this window alone; the window may be gone after it.
      report_failure(texts::kCannotOpenPrefix, path, failure);
      // Closed by id, which does nothing if the window went away while the box was open.
      close_window(id);
      return;
  }
}

void CScrivletApp::OnUpdateAll() {
  // An update that fails closes its window, so this goes over a copy of the ids, and OnFileUpdate
  // passes over one that has gone meanwhile.
  std::vector<int> open;
  for (const auto& window : windows_) open.push_back(window->id());
  for (int id : open) OnFileUpdate(id);
}

void CScrivletApp::on_timer(int id) {
  // The active window is only a condition here; the tick updates every open file.
  if (id == kUpdateTimer && active_window()) OnUpdateAll();
}

void CScrivletApp::OnSearch(bool shift) {
  FileWindow* window = active_window();
  if (!window) return;
  CSearchCombo& history = frame_->history();
  // A negative index means there is nothing to search for. The host is told of the history before
  // that is checked, so its list is refreshed either way.
  const int index = history.AddToHistory();
  host_.search_history_changed();
  if (index < 0) return;
  search_once(*window, !shift);
}

// Searches from the selection and, if that finds nothing, once more from the far end of the text.
// The selected history entry is used without a check, so call this only after AddToHistory has
// given an index, as OnSearch does.
void CScrivletApp::search_once(FileWindow& window, bool forward) {
  const CSearchCombo& history = frame_->history();
  const std::string what = history.entries()[static_cast<size_t>(history.selected())];
  const SearchSettings& settings = frame_->settings();
  // tailpane98's plain search goes forward only: Shift+F3 searches forward
  // there too, and wraps from the end as F3 does.
  if (build_ == Build::tailpane98 && !settings.regex_search) forward = true;
  CScrivletView& view = window.view();
  const std::string& text = view.text().bytes();
  const SearchRequest request{what, forward, settings.case_sensitive, settings.regex_search,
                              settings.syntax};
  SearchResult result =
      FindNext(build_, text, {view.selection_start(), view.selection_end()}, request, regex_);
  if (result.kind == SearchResult::Kind::bad_pattern) {
    // A pattern that does not compile ends the search here, with the selection and the scrolling
    // untouched.
    host_.message_boxes().tell(texts::kBadPattern + what + "\n" + result.error);
    return;
  }
  const int64_t start = view.selection_start();
  // A forward search from a selection starting at 0 does not wrap, nor does a backward one
  // starting at the end of the text. In a text of 200 bytes with 50 to 55 selected, forward starts
  // again at 0 and backward at 200.
  const bool can_wrap = forward ? start > 0 : start < view.text().size();
  if (result.kind == SearchResult::Kind::not_found && can_wrap) {
    host_.beep();
    host_.show_status_text(forward ? texts::kPassedEnd : texts::kPassedBeginning);
    const int64_t anchor = view.anchor();
    const int64_t caret = view.caret();
    const int64_t restart = forward ? 0 : view.text().size();
    result = FindNext(build_, text, {restart, restart}, request, regex_);
    // Anchor first and caret second, so the caret returns to the end of the selection it was on.
    if (result.kind != SearchResult::Kind::found) view.select(anchor, caret);
  }
  if (result.kind == SearchResult::Kind::found) {
    view.select(result.match.start, result.match.end);
    view.scroll_caret_into_view();
    host_.view_changed(window);
    return;
  }
  host_.view_changed(window);
  host_.message_boxes().warn(not_found_text(what));
}

void CScrivletApp::OnSearchSelection() {
  FileWindow* window = active_window();
  if (!window || !window->view().has_selection()) return;
  const std::string what = search_field_line(window->view().selected_text());
  if (what.empty()) return;
  CSearchCombo& history = frame_->history();
  history.set_edit_text(what);
  // The text becomes the history's selected entry through the edit field, which is where the
  // posted OnSearch picks it up again.
  history.AddToHistory();
  host_.search_history_changed();
  // The posted command reads the Shift key when it runs, so Ctrl+Shift+F3
  // searches backward.
  host_.post([this] { OnSearch(host_.shift_down()); });
}

// Unlike search_once, this neither wraps nor touches the history, and it takes the case rule from
// its caller instead of the settings. Without a match the selection stays as it was.
void CScrivletApp::find_in_active_view(const std::string& what, bool forward, bool case_sensitive) {
  FileWindow* window = active_window();
  if (!window || what.empty()) return;
  CScrivletView& view = window->view();
  auto match = find_text(view.text().bytes(), {view.selection_start(), view.selection_end()}, what,
                         forward, case_sensitive);
  if (!match) {
    host_.message_boxes().warn(not_found_text(what));
    return;
  }
  view.select(match->start, match->end);
  view.scroll_caret_into_view();
  host_.view_changed(*window);
}

void CScrivletApp::OnSelectAll() {
  FileWindow* window = active_window();
  if (!window) return;
  window->view().select_all();
  // Selecting all puts the caret at the end of the text, so this build jumps to the last page,
  // while tailpane98 keeps the reader's lines in view.
  if (build_ == Build::tailpane) window->view().scroll_caret_into_view();
  host_.view_changed(*window);
}

void CScrivletApp::save_active_as() {
  FileWindow* window = active_window();
  if (!window) return;
  platform::ui::FileRequest request;
  request.filter = texts::kSaveAsFilter;
  request.file_name = window->document().path();
  const std::string target = host_.file_choosers().save_as(request);
  // An empty name means no file was chosen.
  if (target.empty()) return;
  // A copy of the text on screen; the window goes on watching its file.
  window = active_window();
  if (!window) return;
  // A file a window shows (by its name, another spelling or a link) is not
  // replaced by a copy of what the screen holds: a log still being written
  // would lose what came after it.
  for (const auto& shown : windows_) {
    const std::string& path = shown->document().path();
    if (target == path || platform::same_file(target, path)) {
      report_failure(texts::kCannotSavePrefix, target, {EEXIST, texts::kSaveOverAShownFile});
      return;
    }
  }
  // The bytes come from the view, not from the file, so what the file has gained since its last
  // update is not in the copy.
  platform::FileStatus saved = platform::atomic_replace(target, window->view().text().bytes());
  if (!saved.ok()) report_failure(texts::kCannotSavePrefix, target, saved);
}

// The font is also kept as the setting that OpenDocumentFile gives to later windows; other windows
// already open keep theirs.
void CScrivletApp::font_chosen(FileWindow& window, const LogicalFont& font) {
  window.set_font(font);
  font_setting_.set_font(font);
  host_.view_changed(window);
}

void CScrivletApp::ShowFirstTime(int show_command) {
  host_.show_main_window(frame_->ShowFirstTime(show_command));
}

// The first showing needs the frame's stored placement, so it goes through ShowFirstTime even when
// the caller asks for a plain show.
void CScrivletApp::ShowWindow() {
  if (!frame_->shown()) {
    ShowFirstTime(kShowWindow);
  } else {
    host_.show_main_window_again();
  }
}

void CScrivletApp::HideWindow() { host_.hide_main_window(); }

FileWindow* CScrivletApp::OpenRecentFile(size_t index) {
  if (index >= recent_files().size()) return nullptr;
  // A copy, because opening a file changes the recent list and a reference into it might not
  // survive that.
  const std::string path = recent_files()[index];
  FileWindow* opened = OpenDocumentFile(path);
  if (opened == nullptr) {
    recent_files_.remove(path);
    host_.recent_files_changed();
  }
  return opened;
}

// Index 0 with the path /logs/a&b.txt gives "&1 /logs/a&&b.txt". An index past the list throws
// std::out_of_range from at().
std::string CScrivletApp::recent_file_entry(size_t index) const {
  std::string entry = "&" + std::to_string(index + 1) + " ";
  for (const char c : platform::quoted_name(recent_files().at(index))) {
    if (c == '&') entry += '&';
    entry += c;
  }
  return entry;
}

std::string CScrivletApp::idle_text() const {
  FileWindow* window = active_window();
  return window && !window->document().path().empty()
             ? platform::quoted_name(window->document().path())
             : texts::kIdleMessage;
}

void CScrivletApp::show_idle_message() {
  // The text is worked out when the posted call runs, so it names the window active then, not the
  // one active now.
  host_.post([this] { host_.show_status_text(idle_text()); });
}

std::string CScrivletApp::line_column_pane() const {
  FileWindow* window = active_window();
  if (!window) return std::string();
  // The size takes the place of line and column until toggle_size_display switches over.
  if (show_size_) return std::to_string(window->document().size());
  const LineColumn place = window->view().caret_line_column();
  char text[64];
  std::snprintf(text, sizeof text, texts::kLineColumnFormat, static_cast<long long>(place.line),
                static_cast<long long>(place.column));
  return text;
}

std::string CScrivletApp::time_pane() const {
  FileWindow* window = active_window();
  if (!window) return std::string();
  const std::time_t time = static_cast<std::time_t>(window->document().last_write());
  std::tm local{};
  // A time that cannot be converted leaves the pane empty. So does one too long for the buffer, as
  // strftime then returns 0.
  if (!localtime_r(&time, &local)) return std::string();
  char text[128];
  const size_t length = std::strftime(text, sizeof text, texts::kTimeFormat, &local);
  return std::string(text, length);
}

void CScrivletApp::on_main_window_close(const converters::WindowPlacement& placement,
                                        bool maximized) {
  frame_->OnClose(placement, maximized);
}

// Writes back the two things the constructor loaded, so a font or recent file picked in this run
// is there in the next.
void CScrivletApp::on_exit() {
  font_setting_.SaveFontSetting(profile_);
  recent_files_.save();
}

// The text is built in full before it is kept or shown, so a held report does not depend on the
// path or failure passed in. A failure without a text of its own gets the general one.
void CScrivletApp::report_failure(const std::string& prefix, const std::string& path,
                                  const platform::FileStatus& failure) {
  std::string text = prefix + platform::quoted_name(path) + "\n" +
                     (failure.text.empty() ? texts::kFailedToOpen : failure.text);
  if (held_reports_) {
    held_reports_->push_back(std::move(text));
  } else {
    host_.message_boxes().warn(text);
  }
}

// Holds can be nested: the newest list takes the reports, and the destructor puts the outer one
// back. They must therefore end in the reverse of the order in which they began.
CScrivletApp::ReportsHeld::ReportsHeld(CScrivletApp& application)
    : application_(application), outer_(application.held_reports_) {
  application_.held_reports_ = &reports_;
}

CScrivletApp::ReportsHeld::~ReportsHeld() { application_.held_reports_ = outer_; }

// Empties the list but does not end the hold. Reports nobody takes are dropped with the object.
std::vector<std::string> CScrivletApp::ReportsHeld::take() { return std::move(reports_); }

// Goes straight to the message boxes, so these reports are shown even while another hold is in
// force.
void CScrivletApp::show_reports(const std::vector<std::string>& reports) {
  for (const std::string& report : reports) host_.message_boxes().warn(report);
}

}  // namespace tailpane

/*
 * Puts the viewer's logic object, application_, on screen as Qt widgets. User actions enter
 * through the command table, the event filter and Qt signals and are passed to application_, which
 * answers through the host calls such as file_window_opened and view_changed. State that the logic
 * only holds, such as pane texts, caption and menu set, is pulled in by refresh() each time the
 * event loop is about to wait. The map sub_windows_ ties a file window's id to its frame, and
 * callbacks that may run later keep the id rather than a pointer. The order of construction and
 * destruction matters, because timers, signals and filters all reach back into this object.
 */
#include "tailpane/window/viewer_window.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include "converters/shell/window_placement.h"
#include "platform/ui/print_file_proposal.h"
#include "platform/ui/printer_output.h"
#include "platform/ui/program_identity.h"
#include "platform/ui/qt_text.h"
#include "tailpane/help/tailpane_help_book.h"
#include "tailpane/search_history.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/viewer_texts.h"
#include "tailpane/window/about_box.h"
#include "tailpane/window/find_dialog.h"
#include "tailpane/window/font_conversion.h"
#include "tailpane/window/icons.h"
#include "tailpane/window/options_dialog.h"
#include "tailpane/window/printing.h"
#include "tailpane/window/text_view_widget.h"

namespace tailpane {

using platform::ui::to_qt;

namespace {

constexpr int kSearchComboWidth = 150;
constexpr int kSearchComboFontPixels = 12;
// The grey behind the file windows.
const QColor kClientBackground(192, 192, 192);

// A file window's frame: closing it asks the application, which closes the
// document and then removes the frame.
class FileSubWindow : public QMdiSubWindow {
 public:
  // The request runs inside closeEvent, so whatever it does to this frame must leave the object
  // alive until that event returns.
  explicit FileSubWindow(std::function<void()> close_request)
      : close_request_(std::move(close_request)) {}
  void allow_close() { closing_ = true; }

 protected:
  // The first close is refused and turned into a request. Only after file_window_closing has
  // called allow_close() does a close reach the base class, so the frame cannot vanish while the
  // document still counts as open.
  void closeEvent(QCloseEvent* event) override {
    if (!closing_) {
      event->ignore();
      close_request_();
      return;
    }
    QMdiSubWindow::closeEvent(event);
  }

 private:
  std::function<void()> close_request_;
  bool closing_ = false;
};

}  // namespace

void prepare_viewer_application(Build build) {
  platform::ui::set_program_identity(title_of(build), program_icon());
}

ViewerCommands::ViewerCommands(Build build) { add_viewer_commands(commands, build); }

// The ViewerCommands base comes before MainWindow so that the command table is filled when
// MainWindow receives it. The timer callback reads application_ only when a timer fires, which is
// why it may be set up here although application_ is created later in the body.
ViewerWindow::ViewerWindow(Build build)
    : ViewerCommands(build),
      MainWindow(commands, {"", texts::kLineColumnPaneSample, texts::kTimePaneSample}),
      qt_boxes_(this),
      qt_choosers_(this),
      boxes_(&qt_boxes_),
      choosers_(&qt_choosers_),
      help_(TailpaneHelpBook(), title_of(build)),
      timers_([this](int id) { application_->on_timer(id); }) {
  // The host and timer bases are private, so the conversions are made here, where they are
  // accessible; make_unique could not convert *this by itself.
  ViewerHost& host = *this;
  FrameTimers& timers = *this;
  application_ = std::make_unique<CScrivletApp>(build, host, timers);
  application_->bind_commands(commands);
  bind_window_commands();

  setWindowIcon(program_icon());
  setWindowTitle(to_qt(application_->title()));
  mdi_ = new QMdiArea(this);
  mdi_->setBackground(kClientBackground);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  connect(mdi_, &QMdiArea::subWindowActivated, this,
          [this](QMdiSubWindow* sub) { sub_window_activated(sub); });

  for (int id : command_table().tool_bar()) {
    if (QAction* button = action(id)) button->setIcon(command_icon(id));
  }
  tool_bar()->setIconSize(QSize(16, 16));
  // The combo has to exist before the next call fills it, and before the filter goes on the pane
  // below, because eventFilter looks at search_combo_ for events of every watched object.
  make_search_combo();
  search_history_changed();
  recent_files_changed();
  pane_widget(1)->installEventFilter(this);
  // A long path in the message pane is cut rather than pushing the other
  // panes out of the bar.
  pane_widget(0)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  // Until a saved placement is shown, the window has the suite's first size.
  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  const converters::WindowRect first =
      converters::InitialFrameRect(application_->profile(), screen.width(), screen.height());
  // The rectangle holds edges while setGeometry wants a size: left 100 and right 900 give a width
  // of 800.
  setGeometry(first.left, first.top, first.right - first.left, first.bottom - first.top);

  set_close_guard([this] { return close_main_window(); });
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    // aboutToBlock comes each time the event loop has run out of work, so code that changes the
    // logic's state need not call refresh() itself.
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { refresh(); });
  }
  update_commands();
  refresh();
  application_->show_idle_message();
}

ViewerWindow::~ViewerWindow() {
  // Nothing may reach this window's members once they are gone: the file
  // windows go first, and no signal is heard after that.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    disconnect(dispatcher, nullptr, this, nullptr);
  // The combo is a child of the tool bar and outlives this destructor's body; it goes only when
  // the base classes are torn down. Its signals and filters must therefore be cut by hand here.
  disconnect(search_combo_, nullptr, this, nullptr);
  disconnect(search_combo_->lineEdit(), nullptr, this, nullptr);
  search_combo_->removeEventFilter(this);
  search_combo_->lineEdit()->removeEventFilter(this);
  // The views are detached while application_ still owns the file windows they were built on.
  // Deleting the area then destroys the frames and their views, and the logic goes last.
  for (auto& [id, sub] : sub_windows_) static_cast<TextViewWidget*>(sub->widget())->detach();
  delete mdi_;
  sub_windows_.clear();
  application_.reset();
}

void ViewerWindow::use_dialog_services(platform::ui::MessageBoxes& boxes,
                                       platform::ui::FileChoosers& choosers) {
  // Only the addresses are kept, so both objects must live as long as this window uses them.
  boxes_ = &boxes;
  choosers_ = &choosers;
}

void ViewerWindow::bind_window_commands() {
  using platform::ui::CommandState;
  platform::ui::CommandTable& table = command_table();
  table.on_command(ids::kExit, [this] { close(); });
  table.on_command(ids::kCopy, [this] { copy_selection(); });
  table.on_command(ids::kPaste, [this] { search_combo_->lineEdit()->paste(); });
  table.on_command(ids::kFind, [this] { open_find_dialog(); });
  table.on_command(ids::kSetFont, [this] { choose_font(); });
  table.on_command(ids::kOptions, [this] { show_options(); });
  table.on_command(ids::kAbout,
                   [this] { AboutBox(application_->build(), dialog_help(), this).run(); });
  table.on_command(ids::kPrint, [this] { print(false); });
  table.on_command(ids::kPrintPreview, [this] { print(true); });
  table.on_command(ids::kPrintSetup, [this] { QPageSetupDialog(&printer(), this).exec(); });
  table.on_command(ids::kToolbar, [this] { tool_bar()->setVisible(!tool_bar()->isVisible()); });
  // The check mark asks isHidden() rather than isVisible(): a bar in a main window that is not yet
  // shown is not visible, but it is not hidden either, and must still appear as checked.
  table.on_update(ids::kToolbar,
                  [this](CommandState& state) { state.checked = !tool_bar()->isHidden(); });
  table.on_command(ids::kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  table.on_update(ids::kStatusBar,
                  [this](CommandState& state) { state.checked = !statusBar()->isHidden(); });
  table.on_command(ids::kCascade, [this] { mdi_->cascadeSubWindows(); });
  // The orientation passed to tile() is the direction in which the windows are stacked: horizontal
  // tiles lie one below the other, hence Qt::Vertical.
  table.on_command(ids::kTileHorizontal, [this] { tile(Qt::Vertical); });
  table.on_command(ids::kTileVertical, [this] { tile(Qt::Horizontal); });
  table.on_command(ids::kArrangeIcons, [this] { arrange_icons(); });
}

void ViewerWindow::make_search_combo() {
  search_combo_ = new QComboBox(tool_bar());
  search_combo_->setEditable(true);
  // Qt must not add typed texts to the list by itself: the entries come from the history object
  // and are refilled by search_history_changed().
  search_combo_->setInsertPolicy(QComboBox::NoInsert);
  search_combo_->setFixedWidth(kSearchComboWidth);
  search_combo_->setMaxVisibleItems(CSearchCombo::kCapacity);
  QFont font(to_qt(texts::kComboFontFace));
  font.setPixelSize(kSearchComboFontPixels);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  search_combo_->setFont(font);
  search_combo_->setToolTip(to_qt(platform::ui::prompt_tooltip(texts::kSearchPrompt)));
  // The combo takes the place of the separator after the Search button.
  const QList<QAction*> items = tool_bar()->actions();
  // The list is a snapshot, so the index still names the separator after the combo has been
  // inserted in front of it. A bar with too few entries gets the combo at its end.
  if (items.size() > kSearchComboIndex) {
    tool_bar()->insertWidget(items[kSearchComboIndex], search_combo_);
    tool_bar()->removeAction(items[kSearchComboIndex]);
  } else {
    tool_bar()->addWidget(search_combo_);
  }
  // A text given to the field with line ends (a paste, by key, menu or the
  // mouse's middle button) keeps its first line that holds anything.
  connect(search_combo_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    // setText raises textChanged again from within this handler; the nested call finds no line end
    // in the shortened text and stops there.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
      search_combo_->lineEdit()->setText(to_qt(search_field_line(platform::ui::from_qt(text))));
    }
  });
  // The history object follows every edit, so AddToHistory(), which takes no argument, can work
  // from the current text when Enter is pressed.
  connect(search_combo_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    application_->frame().history().set_edit_text(platform::ui::from_qt(text));
  });
  search_combo_->lineEdit()->installEventFilter(this);
  // A key the field passes on reaches the combo, which hands it to the
  // field's own handling again: both are watched.
  search_combo_->installEventFilter(this);
}

void ViewerWindow::search_history_changed() {
  const CSearchCombo& history = application_->frame().history();
  // Without the blocker, clear() would report an empty text, and the handler connected in
  // make_search_combo would overwrite the history's edit text before it is read below.
  QSignalBlocker quiet(search_combo_);
  search_combo_->clear();
  for (const std::string& entry : history.entries()) search_combo_->addItem(to_qt(entry));
  // The index goes first because selecting an entry also replaces the field's text. With "warning"
  // selected and "err" typed, the field briefly holds "warning" and then gets "err" back.
  search_combo_->setCurrentIndex(history.selected());
  search_combo_->setEditText(to_qt(history.edit_text()));
}

void ViewerWindow::recent_files_changed() {
  // This can run from within the triggered signal of one of these very actions, when opening a
  // recent file changes the list. Deletion therefore waits for the event loop.
  for (QAction* old : recent_actions_) old->deleteLater();
  recent_actions_.clear();
  const std::vector<std::string>& files = application_->recent_files();
  for (size_t k = 0; k < files.size(); ++k) {
    auto* entry = new QAction(to_qt(application_->recent_file_entry(k)), this);
    // The captured index matches the logic's list because all entries are made anew whenever that
    // list changes.
    connect(entry, &QAction::triggered, this, [this, k] { application_->OpenRecentFile(k); });
    recent_actions_.push_back(entry);
  }
  // The greyed "Recent File" stands in for an empty list.
  if (QAction* placeholder = action(ids::kRecentFile)) placeholder->setVisible(files.empty());
  rebuild_menus(application_->active_window() != nullptr);
}

QMdiSubWindow* ViewerWindow::sub_window(int id) const {
  auto found = sub_windows_.find(id);
  return found == sub_windows_.end() ? nullptr : found->second;
}

TextViewWidget* ViewerWindow::view_widget(int id) const {
  QMdiSubWindow* sub = sub_window(id);
  // The cast holds because file_window_opened puts nothing but a TextViewWidget into the frames it
  // registers.
  return sub ? static_cast<TextViewWidget*>(sub->widget()) : nullptr;
}

FileWindow* ViewerWindow::window_of(QMdiSubWindow* sub) const {
  for (const auto& [id, each] : sub_windows_) {
    if (each == sub) return application_->window_by_id(id);
  }
  return nullptr;
}

void ViewerWindow::file_window_opened(FileWindow& window) {
  const int id = window.id();
  // The callback holds the id, not the window, so a late close request never touches a FileWindow
  // that is already gone.
  auto* sub = new FileSubWindow([this, id] { application_->close_window(id); });
  auto* widget = new TextViewWidget(window, [this] { return popup_menu(); });
  sub->setWidget(widget);
  sub->setWindowTitle(to_qt(window.title()));
  sub->setWindowIcon(program_icon());
  mdi_->addSubWindow(sub);
  const QSize area = mdi_->viewport()->size();
  const QSize size(std::max(area.width() * 3 / 4, 320), std::max(area.height() * 3 / 4, 200));
  sub->resize(size);
  // Each new window one title bar lower and further right than the one
  // before, starting again at the top left before it would leave the area.
  const int step = std::max(sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub), 1);
  const int room = std::min(area.width() - size.width(), area.height() - size.height());
  // An area of 1000 by 700 gives windows of 750 by 525, so room is the smaller of 250 and 175.
  // With a title bar of 24 pixels there are 175 / 24 + 1 = 8 places, and the ninth window starts
  // at the top left again. In an area smaller than the minimum size room is negative, and the
  // lower bound of 1 keeps the modulo valid.
  const int places = std::max(room / step + 1, 1);
  const int place = static_cast<int>(sub_windows_.size()) % places;
  sub->move(place * step, place * step);
  // The frame is registered before it is shown and activated, because sub_window_activated finds
  // the file window through this map. The place above was counted without it, so the first window
  // lands at 0.
  sub_windows_[id] = sub;
  sub->show();
  mdi_->setActiveSubWindow(sub);
  widget->setFocus();
  widget->sync();
}

// Takes a frame down once the logic gives up its window. The view is detached and the map entry
// erased first, so activation signals raised by the later steps no longer resolve to the closing
// window.
void ViewerWindow::file_window_closing(FileWindow& window) {
  auto* sub = static_cast<FileSubWindow*>(sub_window(window.id()));
  if (!sub) return;
  static_cast<TextViewWidget*>(sub->widget())->detach();
  sub_windows_.erase(window.id());
  sub->allow_close();
  sub->hide();
  mdi_->removeSubWindow(sub);
  // When the user closes the frame, this runs inside the frame's own closeEvent, by way of the
  // close request. Deleting it at once would destroy an object whose method is still running.
  sub->deleteLater();
  // The frame's next window in activation order becomes active.
  if (!mdi_->subWindowList().isEmpty() && !mdi_->activeSubWindow()) {
    // The history order ends with the window activated most recently.
    mdi_->setActiveSubWindow(mdi_->subWindowList(QMdiArea::ActivationHistoryOrder).last());
  }
  if (mdi_->subWindowList().isEmpty()) application_->window_activated(nullptr);
}

void ViewerWindow::activate_file_window(FileWindow& window) {
  QMdiSubWindow* sub = sub_window(window.id());
  if (!sub) return;
  // Shown normally when hidden, restored when minimised; the main window
  // the same way.
  if (sub->isMinimized()) sub->showNormal();
  mdi_->setActiveSubWindow(sub);
  if (isHidden()) show();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  sub->widget()->setFocus();
}

void ViewerWindow::view_changed(FileWindow& window) {
  if (TextViewWidget* widget = view_widget(window.id())) widget->sync();
}

void ViewerWindow::sub_window_activated(QMdiSubWindow* sub) {
  // The area reports no window while the program is not the active one; the
  // file window that was active stays the frame's active window then.
  if (sub) {
    if (FileWindow* window = window_of(sub)) {
      // Only a real change is passed on, so activating the window that is already active does not
      // disturb the logic.
      if (window != application_->active_window()) application_->window_activated(window);
    }
  } else if (!mdi_->currentSubWindow()) {
    application_->window_activated(nullptr);
  }
}

void ViewerWindow::show_main_window(const FrameShowing& showing) {
  // The normal rectangle is set before the window is minimised or maximised, so that restoring it
  // later brings back this size.
  if (showing.placement) {
    const converters::WindowRect& normal = showing.placement->normal;
    setGeometry(normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top);
  }
  switch (showing.show_command) {
    case kShowHidden:
      break;
    case static_cast<int>(converters::kShowMinimized):
    case 6:  // minimise
    case 7:  // shown minimised, not active
      showMinimized();
      break;
    case static_cast<int>(converters::kShowMaximized):
      showMaximized();
      break;
    default:
      show();
  }
}

void ViewerWindow::show_main_window_again() {
  show();
  raise();
  activateWindow();
}

void ViewerWindow::hide_main_window() { hide(); }

void ViewerWindow::show_status_text(const std::string& text) {
  set_pane_text(0, text);
  // Painting at once makes the text visible even if the caller goes on working without returning
  // to the event loop.
  statusBar()->repaint();
}

void ViewerWindow::beep() { QApplication::beep(); }

bool ViewerWindow::shift_down() {
  return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

void ViewerWindow::post(std::function<void()> call) {
  // The call runs from the event loop after the current event is finished. With this window as the
  // timer's context, it is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, std::move(call));
}

// Runs at every idle moment, so the pane texts, caption and menus are compared first and touched
// only when they differ.
void ViewerWindow::refresh() {
  update_commands();
  if (pane_text(1) != application_->line_column_pane())
    set_pane_text(1, application_->line_column_pane());
  if (pane_text(2) != application_->time_pane()) {
    set_pane_text(2, application_->time_pane());
    // The locale's date and time may be longer than the pane's sample.
    QWidget* pane = pane_widget(2);
    // The minimum is only ever raised, so the panes do not jitter as times of different lengths
    // follow each other.
    if (pane->minimumWidth() < pane->sizeHint().width())
      pane->setMinimumWidth(pane->sizeHint().width());
  }
  FileWindow* active = application_->active_window();
  const QString caption = active ? to_qt(application_->title() + " - " + active->title())
                                 : to_qt(application_->title());
  if (windowTitle() != caption) setWindowTitle(caption);
  // Without a file window the menus are the main window's own, shorter ones.
  const bool with_file_window = active != nullptr;
  // The optional is empty at first and then equals neither true nor false, so the first refresh
  // always builds the menus.
  if (shown_with_file_window_ == with_file_window) return;
  shown_with_file_window_ = with_file_window;
  rebuild_menus(with_file_window);
}

void ViewerWindow::rebuild_menus(bool with_file_window) {
  // The tool bar keeps every button; only the menus' entries change.
  for (QAction* top : menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (!menu) continue;
    const std::string title = platform::ui::from_qt(top->text());
    top->setVisible(with_file_window || (title != texts::kEditMenu && title != texts::kWindowMenu));
    // Clearing deletes the separators, which the menu owns, but spares the commands' and recent
    // files' actions, which have other owners and are added again below.
    menu->clear();
    // Entries left out leave no run of separators behind.
    bool after_separator = true;
    for (const platform::ui::CommandTable::Entry& entry : command_table().entries()) {
      if (entry.menu != title) continue;
      if (entry.id == 0) {
        if (!after_separator) menu->addSeparator();
        after_separator = true;
      } else if (entry.id == ids::kRecentFile) {
        // The recent files come just before their placeholder, which recent_files_changed hides as
        // soon as there is one file to list.
        for (QAction* recent : recent_actions_) menu->addAction(recent);
        menu->addAction(action(entry.id));
        after_separator = false;
      } else if (with_file_window || shown_without_file_window(entry.id)) {
        menu->addAction(action(entry.id));
        after_separator = false;
      }
    }
  }
}

bool ViewerWindow::is_menu_key(const QKeyEvent& key) {
  // Key and modifiers are compared together, so a plain letter typed into the field does not match
  // a Ctrl shortcut on the same letter.
  const QKeySequence pressed(key.keyCombination());
  for (const platform::ui::CommandTable::Entry& entry : command_table().entries()) {
    // Paste goes into the field itself, which takes the key first.
    if (entry.id == 0 || entry.id == ids::kPaste) continue;
    const QAction* bound = action(entry.id);
    if (bound && bound->shortcuts().contains(pressed)) return true;
  }
  return false;
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pane_widget(1) && event->type() == QEvent::MouseButtonPress) {
    application_->toggle_size_display();
    // The pane shows the other form at once instead of at the next idle moment.
    refresh();
    return true;
  }
  if ((watched == search_combo_->lineEdit() || watched == search_combo_) &&
      event->type() == QEvent::ShortcutOverride && is_menu_key(*static_cast<QKeyEvent*>(event))) {
    // The field would keep keys such as Ctrl+U (erase the line) for itself:
    // a key the menus show runs its command wherever the focus is.
    event->ignore();
    // An override left unaccepted lets Qt try the key as a shortcut; returning true keeps the
    // field from seeing the event and accepting it.
    return true;
  }
  if ((watched == search_combo_->lineEdit() || watched == search_combo_) &&
      event->type() == QEvent::KeyPress && event != enter_taken_) {
    // Enter in the field (not a repeat of a held key) puts the text into the
    // history and posts the Search command; the key then goes on. The user's
    // key reaches the combo, which has the focus for its field and hands the
    // key on without the field's filters; a key sent to the field itself goes
    // on to the combo when the field leaves it: it is taken once.
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
      enter_taken_ = event;
      // The mark is an address, and a later key event may be created at the same one. It is
      // cleared as soon as this delivery is over, so the next Enter is not mistaken for this one.
      post([this] { enter_taken_ = nullptr; });
      application_->frame().history().AddToHistory();
      search_history_changed();
      // The search waits until the key has been fully delivered. Posted calls do not hold up the
      // key, which goes on to the base filter below.
      post([this] {
        command_table().run(ids::kSearch);
        update_commands();
      });
    }
  }
  return MainWindow::eventFilter(watched, event);
}

// Records the placement first, while the window still has its state, then closes all files and
// ends the event loop. It returns true in every case, so the close guard never refuses.
bool ViewerWindow::close_main_window() {
  converters::WindowPlacement placement;
  const QRect normal = normalGeometry();
  // QRect::right() is left plus width minus 1, so the edges are computed instead: left 100 and
  // width 800 store 900, which show_main_window turns back into 800.
  placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(),
                      normal.top() + normal.height()};
  // A maximised window that was then minimised carries both states in Qt. Testing for maximised
  // first records it as maximised.
  placement.show_command = isMaximized()   ? converters::kShowMaximized
                           : isMinimized() ? converters::kShowMinimized
                                           : converters::kShowNormal;
  placement.min_position = {-1, -1};
  placement.max_position = {-1, -1};
  application_->on_main_window_close(placement, isMaximized());
  application_->OnCloseAll();
  QCoreApplication::quit();
  return true;
}

void ViewerWindow::copy_selection() {
  FileWindow* window = application_->active_window();
  // With nothing selected the clipboard keeps what it holds.
  if (!window || !window->view().has_selection()) return;
  QGuiApplication::clipboard()->setText(to_qt(std::string(window->view().selected_text())));
}

void ViewerWindow::choose_font() {
  FileWindow* window = application_->active_window();
  TextViewWidget* widget = window ? view_widget(window->id()) : nullptr;
  if (!widget) return;
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, widget->font(), this);
  if (!chosen) return;
  // The dialog runs its own event loop, in which the file may be closed or another activated. The
  // window is looked up again, and the old widget pointer is only compared until it is known to be
  // current.
  window = application_->active_window();
  if (!window || view_widget(window->id()) != widget) return;
  const LogicalFont record = logical_font(font);
  application_->font_chosen(*window, record);
  widget->apply_font(record);
}

std::function<void(unsigned long context)> ViewerWindow::dialog_help() {
  return [this](unsigned long context) { help_.show_context(help_context_for(context)); };
}

void ViewerWindow::show_options() {
  OptionsDialog dialog(application_->frame().options(), *boxes_, program_icon(), dialog_help(),
                       this);
  // An empty result leaves the options as they are.
  if (std::optional<OptionsValues> values = dialog.run())
    application_->frame().apply_options(*values);
}

void ViewerWindow::open_find_dialog() {
  // The dialog is created once and kept. Its callback searches whichever view is active at the
  // time, not the one that was active when the dialog opened, while the text offered is taken
  // afresh from the selection at each opening.
  if (!find_dialog_) {
    find_dialog_ = std::make_unique<FindDialog>(
        [this](const std::string& what, bool forward, bool case_sensitive) {
          application_->find_in_active_view(what, forward, case_sensitive);
        },
        dialog_help(), this);
  }
  FileWindow* window = application_->active_window();
  find_dialog_->open(window ? std::string(window->view().selected_text()) : std::string());
}

QPrinter& ViewerWindow::printer() {
  // Page setup, printing and preview share this one printer, so what is chosen in one carries over
  // to the others. It is created at first use.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void ViewerWindow::print(bool preview) {
  FileWindow* window = application_->active_window();
  TextViewWidget* widget = window ? view_widget(window->id()) : nullptr;
  if (!widget) return;
  // The dialogs below run their own event loops, so only the id, font and build are carried across
  // them, and the file window is looked up again before its text is read.
  const int id = window->id();
  const QFont font = widget->font();
  const Build build = application_->build();
  platform::ui::ProposePrintFile(printer(), platform::ui::ProposedPrintFile(window->document().path(), ""));
  if (preview) {
    QPrintPreviewDialog dialog(&printer(), this);
    // The preview asks for painting again whenever its layout changes, so each request checks anew
    // that the file is still open.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, id, font, build](QPrinter* target) {
              FileWindow* shown = application_->window_by_id(id);
              if (!shown) return;
              // The preview's own Print paints here too: the guides go on
              // the screen's pages only, never on paper or into a file.
              const std::optional<std::string> failure = platform::ui::PaintPreviewRequest(
                  *target, print_inputs(), [shown, font, build](QPrinter& pages) {
                    print_text(pages, shown->view().text(), font, build, platform::ui::PaintsPreviewPages(pages));
                  });
              if (failure) boxes_->warn(*failure);
            });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&printer(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  FileWindow* shown = application_->window_by_id(id);
  // The file may have been closed while the dialog was up; nothing is printed then.
  if (!shown) return;
  const std::optional<std::string> failure = platform::ui::PrintAsChosen(
      printer(), print_inputs(), [shown, font, build](QPrinter& pages) { print_text(pages, shown->view().text(), font, build, false); });
  if (failure) boxes_->warn(*failure);
}

std::vector<std::string> ViewerWindow::print_inputs() const {
  std::vector<std::string> inputs;
  // The list is built when printing starts, so files opened while a dialog was up are included.
  for (const std::unique_ptr<FileWindow>& open : application_->windows()) inputs.push_back(open->document().path());
  return inputs;
}

void ViewerWindow::tile(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (!sub->isMinimized()) shown.append(sub);
  }
  if (shown.isEmpty()) return;
  const QRect area = mdi_->viewport()->rect();
  const int count = static_cast<int>(shown.size());
  for (int i = 0; i < count; ++i) {
    // A maximised window leaves that state first, so that it can take its share of the area.
    shown[i]->showNormal();
    if (orientation == Qt::Vertical) {
      const int height = area.height() / count;
      // The division rounds down: three windows in a height of 700 get 233 pixels each, at 0, 233
      // and 466.
      shown[i]->setGeometry(0, i * height, area.width(), height);
    } else {
      const int width = area.width() / count;
      shown[i]->setGeometry(i * width, 0, width, area.height());
    }
  }
}

void ViewerWindow::arrange_icons() {
  int left = 0;
  const int bottom = mdi_->viewport()->height();
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    // Minimised frames are lined up from the left along the bottom edge, each starting where the
    // one before ends.
    sub->move(left, bottom - sub->height());
    left += sub->width();
  }
}

QMenu* ViewerWindow::popup_menu() {
  // Built once from the actions the main menus use, so states and shortcuts are shared. They are
  // brought up to date at each request, just before the menu is shown.
  if (!popup_) {
    popup_ = new QMenu(to_qt(texts::kPopupMenu), this);
    popup_->addAction(action(ids::kOptions));
    popup_->addAction(action(ids::kSetFont));
    popup_->addSeparator();
    popup_->addAction(action(ids::kCopy));
  }
  update_commands();
  return popup_;
}

}  // namespace tailpane

/*
 * Runs a converter program's main window and does for the program's logic what needs Qt.
 * RunConverterWindow makes the window, then the program with the window as its host, and Attach
 * joins them: commands, grid, close guard and drop handler. From then on commands go from the
 * menus to the program, which calls back here for dialogs, progress, wait cursors and redraws.
 * While a conversion waits, RunLocalLoop keeps the window's events running until Wake ends it with
 * a reason. Closing passes through MayClose, which saves the placement and the view's settings.
 */
#include "converters/window/converter_window.h"

#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>

#include "converters/shell/shell_texts.h"
#include "converters/shell/window_placement.h"
#include "converters/window/converter_dialogs.h"
#include "converters/window/tool_icons.h"
#include "platform/ui/cell_text.h"
#include "platform/ui/help_key.h"
#include "platform/ui/program_identity.h"
#include "platform/ui/qt_text.h"

namespace converters {

namespace {

// A date-time cell's value of two-digit fields and wide digits, and the
// room a cell's text leaves on either side.
constexpr char kWideDateTime[] = "2008-10-28 20:58:58";
// Added once to the measured text width, so it covers both sides together.
constexpr int kCellMargins = 10;

// Fills the table inside the constructor's initializer list, because the MainWindow base is built
// from it before the constructor's body runs.
platform::ui::CommandTable& with_menus(platform::ui::CommandTable& commands,
                                       const ProgramTraits& traits) {
  AddMenus(commands, traits);
  return commands;
}

}  // namespace

ConverterWindow::ConverterWindow(platform::ui::CommandTable& commands, const ProgramTraits& traits)
    : MainWindow(with_menus(commands, traits), traits.panes),
      commands_(commands),
      traits_(traits),
      window_help_(traits.help_book(), traits.title),
      help_(window_help_, traits.help_context) {
  // A button whose id has no action in the window is passed over.
  for (const ToolButton& button : traits.tool_bar) {
    if (QAction* shown = action(button.id)) shown->setIcon(ToolBarIcon(button.icon, *style()));
  }
}

ConverterWindow::~ConverterWindow() = default;

// Keeps pointers only, so both services must outlive their use here. Call it before Attach, which
// hands the current boxes to the grid.
void ConverterWindow::SetDialogServices(platform::ui::MessageBoxes& boxes,
                                        platform::ui::FileChoosers& choosers) {
  boxes_ = &boxes;
  choosers_ = &choosers;
}

void ConverterWindow::Attach(ConverterProgram& program) {
  program_ = &program;
  RowGridView& view = program.View();
  grid_ = new platform::ui::GridView(view.Grid(), *boxes_, this);
  setCentralWidget(grid_);
  setWindowTitle(platform::ui::to_qt(program.Caption()));

  program.RegisterCommands(commands_);
  commands_.on_command(kExitCommand, [this] { close(); });
  commands_.on_command(kAboutCommand, [this] {
    AboutDialog about(traits_, this);
    platform::ui::on_help_key(about.dialog(),
                              [this] { help_.show_context(traits_.about_help_context); });
    about.Run();
  });
  commands_.on_command(kToolBarCommand,
                       [this] { tool_bar()->setVisible(!tool_bar()->isVisible()); });
  // The check mark asks isHidden, not isVisible: Attach updates the commands before the frame is
  // shown, when a bar nobody has hidden is still not visible.
  commands_.on_update(kToolBarCommand, [this](platform::ui::CommandState& state) {
    state.checked = !tool_bar()->isHidden();
  });
  commands_.on_command(kStatusBarCommand,
                       [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  commands_.on_update(kStatusBarCommand, [this](platform::ui::CommandState& state) {
    state.checked = !statusBar()->isHidden();
  });
  commands_.on_command(kCutCommand, [this] { grid_->cut(); });
  commands_.on_command(kCopyCommand, [this] { grid_->copy(); });
  commands_.on_command(kPasteCommand, [this] { grid_->paste(); });
  set_close_guard([this] { return MayClose(); });
  set_drop_handler([this](const std::vector<std::string>& paths) { program_->OnDropFiles(paths); });

  // Without a primary screen a 1024 by 768 area stands in, so the placement still has a size to
  // work from.
  const QRect screen = QGuiApplication::primaryScreen() != nullptr
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  const WindowRect rect = InitialFrameRect(program.Profile(), screen.width(), screen.height());
  setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);

  set_pane_text(0, kReadyText);
  // The view's start comes before FitDateColumns, which compares against the widths the grid has
  // by then and must have the last word on them.
  view.OnInitialUpdate(grid_->average_char_width());
  FitDateColumns();
  update_commands();
}

void ConverterWindow::FitDateColumns() {
  // The widths were made for the Windows font, whose dates were narrower.
  platform::ui::GridModel& grid = grid_->model();
  const QFontMetrics metrics(grid_->font());
  for (const auto& [id, format] : {std::pair{kDateColumn, platform::ui::kDateFormatDate},
                                   std::pair{kTimeColumn, platform::ui::kDateFormatTime}}) {
    const int column = program_->View().FindColumn(id);
    const int needed = metrics.horizontalAdvance(platform::ui::to_qt(
                           platform::ui::format_date_time(kWideDateTime, format))) +
                       kCellMargins;
    // Columns are only widened: if the text needs 130 pixels, needed is 140, so a column of 100
    // grows to 140 and one of 160 stays.
    if (grid.column_width(column) < needed) grid.set_column_width(column, needed);
  }
}

// The program is asked first, and a refusal leaves the stored settings untouched. Before Attach
// there is nothing to ask or save, so the window may close.
bool ConverterWindow::MayClose() {
  if (program_ == nullptr) return true;
  if (!program_->MayClose()) return false;
  WindowPlacement placement;
  // A maximized or minimized window saves the geometry it would return to, not the one it has now.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  placement.show_command = isMaximized()   ? kShowMaximized
                           : isMinimized() ? kShowMinimized
                                           : kShowNormal;
  // Right and bottom are left plus width and top plus height, because Attach subtracts them to get
  // the size back. A window at 50, 60 of 700 by 300 is saved as 50, 60, 750, 360; QRect's own
  // right() would give 749 and lose a pixel each run.
  placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(),
                      normal.top() + normal.height()};
  SaveWindowPlacement(program_->Profile(), placement, isMaximized());
  program_->View().SaveSettings();
  return true;
}

// The program is made before Attach creates the grid, so a call in between does nothing.
void ConverterWindow::Redraw() {
  if (grid_ != nullptr) grid_->viewport()->update();
}

// Wait cursors nest: after two calls with true, one with false still leaves one held. A false with
// none held is ignored.
void ConverterWindow::SetWaitCursor(bool on) {
  if (on) {
    waits_.push_back(std::make_unique<platform::ui::WaitCursor>());
  } else if (!waits_.empty()) {
    waits_.pop_back();
  }
}

void ConverterWindow::BeginProgress(int low, int high) {
  progress_ = create_progress();
  progress_->set_range(low, high);
  progress_->set_step(1);
}

void ConverterWindow::StepProgress() {
  if (progress_) progress_->step_it();
}

void ConverterWindow::EndProgress() { progress_.reset(); }

bool ConverterWindow::RunOptionsDialog(COptionsDlg& dialog) {
  OptionsDialog shown(dialog, traits_.options, this);
  return shown.Run();
}

bool ConverterWindow::RunSelectTapeDialog(CSelectTapeDlg& dialog) {
  SelectTapeDialog shown(dialog, this);
  // F1 is connected here since this dialog is given no help service; the alias and startup dialogs
  // receive help_ instead.
  platform::ui::on_help_key(shown.dialog(),
                            [this] { help_.show_context(traits_.select_tape_help_context); });
  return shown.Run();
}

void ConverterWindow::RunAliasInfoDialog(CAliasInfoDlg& dialog) {
  AliasInfoDialog shown(dialog, traits_.alias_info, help_, this);
  shown.Run();
}

bool ConverterWindow::RunStartupDialog(CStartupDlg& dialog) {
  StartupDialog shown(dialog, traits_, help_, this);
  return shown.Run();
}

// Blocks its caller while events go on being handled. The loop lives on this stack frame, so loop_
// is cleared before returning and a later Wake cannot reach a dead loop.
LoopWake ConverterWindow::RunLocalLoop() {
  platform::ui::LocalLoop loop;
  loop_ = &loop;
  const int code = loop.run();
  loop_ = nullptr;
  // An application that quits ends every event loop without our finish.
  return loop.finished() ? static_cast<LoopWake>(code) : LoopWake::quit;
}

// The reason travels as the loop's exit code and is cast back in RunLocalLoop. With no loop
// running the call is dropped, not kept for the next one.
void ConverterWindow::Wake(LoopWake why) {
  if (loop_ != nullptr) loop_->finish(static_cast<int>(why));
}

void ConverterWindow::PostToWindow(std::function<void()> call) {
  platform::ui::post_to_window(this, std::move(call));
}

// The close is queued, so the handler that asks for it can return first; it still goes through the
// close guard.
void ConverterWindow::CloseMainWindowLater() {
  platform::ui::post_to_window(this, [this] { close(); });
}

void PrepareConverterApplication(const ProgramTraits& traits) {
  platform::ui::set_program_identity(traits.title, ProgramIcon(traits));
}

int RunConverterWindow(int& argc, char** argv, const ProgramTraits& traits,
                       const std::function<std::unique_ptr<ConverterProgram>(ViewHost&)>& make) {
  QApplication application(argc, argv);
  PrepareConverterApplication(traits);
  platform::ui::CommandTable commands;
  // The program outlives the window, whose grid shows the program's cells.
  std::unique_ptr<ConverterProgram> program;
  // The window keeps a reference to the command table, so the table is declared first and
  // destroyed after it.
  ConverterWindow window(commands, traits);
  program = make(window);
  window.Attach(*program);
  window.show();
  // Start comes after Attach and show, so anything it opens has a visible window with its grid in
  // place.
  program->Start();
  return QApplication::exec();
}

}  // namespace converters

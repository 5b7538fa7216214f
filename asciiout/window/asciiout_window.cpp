#include "asciiout/window/asciiout_window.h"

#include <algorithm>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>
#include <utility>

#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "platform/registry/profile.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/row_splitter.h"

namespace asciiout {

namespace {

using platform::ui::CommandState;
using platform::ui::to_qt;

constexpr char kFileMenu[] = "&ODF Files";
constexpr char kEditMenu[] = "&Edit";
constexpr char kDlisMenu[] = "&DLIS files";
constexpr char kConvertMenu[] = "&Convert";
constexpr char kViewMenu[] = "&View";
constexpr char kWindowMenu[] = "&Window";
constexpr char kHelpMenu[] = "&Help";
constexpr char kReady[] = "Ready";
constexpr char kStartupTitle[] = "DLIS to ASCII converter startup";
constexpr int kStartupDlisBox = 1030;
constexpr int kStartupOdfBox = 1031;
constexpr int kStartupHideBox = 1032;
constexpr int kCheckChannelList = 1;

platform::registry::Profile settings() { return platform::registry::Profile(texts::kProfileApplication); }

// The menus, keys and tool bar; MainWindow makes them when it is built.
platform::ui::CommandTable& with_menus(platform::ui::CommandTable& c) {
  c.add({kNewOdfCommand, kFileMenu, "&New ODF file\tCtrl+N", {"Ctrl+N"}, ""});
  c.add({kOpenOdfCommand, kFileMenu, "&Open ODF...\tCtrl+O", {"Ctrl+O"}, ""});
  c.add({kSaveOdfCommand, kFileMenu, "&Save ODF\tCtrl+S", {"Ctrl+S"}, ""});
  c.add({kSaveOdfAsCommand, kFileMenu, "Save ODF &As...", {}, ""});
  c.add_separator(kFileMenu);
  c.add({kExitCommand, kFileMenu, "E&xit", {}, ""});
  c.add({kAddParameterCommand, kEditMenu, "Add &Parameter", {}, ""});
  c.add({kAddChannelCommand, kEditMenu, "Add &Channel", {}, ""});
  c.add({kAddArrayRowsCommand, kEditMenu, "&Add Array Channel Rows\tAlt+K", {"Alt+K"}, ""});
  c.add({kCheckIncludeCommand, kEditMenu, "&Check Include box", {}, ""});
  c.add({kUncheckIncludeCommand, kEditMenu, "&Uncheck Include box", {}, ""});
  c.add({kOpenDlisCommand, kDlisMenu, "&Open DLIS files...", {}, ""});
  c.add({kScanCommand, kDlisMenu, "&Scan DLIS for Channels and Parameters", {}, ""});
  c.add({kReconcileCommand, kDlisMenu, "Re&concile included vs DLIS", {}, ""});
  c.add({kRemoveRowsCommand, kDlisMenu, "&Remove selected rows", {}, ""});
  c.add({kConvertCommand, kConvertMenu, "&Do Conversion\tCtrl+A", {"Ctrl+A"}, ""});
  c.add({kStopCommand, kConvertMenu, "&Stop Converting", {}, ""});
  c.add({kViewAsciiCommand, kConvertMenu, "&View ASCII files", {}, ""});
  c.add({kToolBarCommand, kViewMenu, "&Toolbar", {}, ""});
  c.add({kAutoScanCommand, kViewMenu, "&Automatically Scan DLIS at file open", {}, ""});
  c.add({kShowStartupCommand, kViewMenu, "Show &Startup Dialog", {}, ""});
  c.add({kOptionsCommand, kViewMenu, "&Options...", {}, ""});
  c.add({kTileCommand, kWindowMenu, "&Tile", {}, ""});
  c.add({kAboutCommand, kHelpMenu, "&About DLIS to ASCII...", {}, ""});
  c.set_tool_bar({kNewOdfCommand, kOpenOdfCommand, kSaveOdfCommand, 0, kOpenDlisCommand, kConvertCommand,
                  kStopCommand});
  return c;
}

}  // namespace

AsciioutWindow::AsciioutWindow(platform::ui::CommandTable& commands, ServerObjectMaker objects)
    : MainWindow(with_menus(commands), {"", "CAP", "NUM", "SCRL"}),
      commands_(commands),
      frame_(std::make_unique<CMainFrame>(*this, std::move(objects))),
      timers_([this](int id) {
        if (id == kProgressTimer) {
          frame_->FileTable().UpdateProgress();
          ShowStrips();
        }
      }) {
  setWindowTitle(to_qt(texts::kProgramTitle));
  area_ = new QMdiArea(this);
  setCentralWidget(area_);

  CMainFrame& frame = *frame_;
  // What the settings strip posts runs once the call that raised it ended.
  frame.FileTableStrip().SetPostHook([this] {
    QTimer::singleShot(0, this, [this] {
      frame_->FileTableStrip().DeliverPosted();
      ShowStrips();
    });
  });
  frame.FileTableStrip().SetZonesDialog([this](ZoneGrid& grid) { return RunZonesDialog(grid, this); });
  fileStrip_ = new SettingsStripForm(frame.FileTableStrip(), [this] { ShowStrips(); }, this);
  channelStrip_ = new FilterStripForm(frame.ChannelStrip(), [this] { ShowStrips(); }, this);
  parameterStrip_ = new FilterStripForm(frame.ParameterStrip(), [this] { ShowStrips(); }, this);
  fileGrid_ = new platform::ui::GridView(frame.FileTable().Grid(), *boxes_, this);
  parameterGrid_ = new platform::ui::GridView(frame.Parameters().Grid(), *boxes_, this);
  channelGrid_ = new platform::ui::GridView(frame.Channels().Grid(), *boxes_, this);
  frame.Channels().SetArrayRowsDialog([this](ArrayRowsChoice& choice) { return RunArrayRowsDialog(choice); });
  fileFrame_ = MakeChildFrame(texts::kFileTableTitle, fileStrip_, fileGrid_);
  channelFrame_ = MakeChildFrame(texts::kChannelTitle, channelStrip_, channelGrid_);
  parameterFrame_ = MakeChildFrame(texts::kParameterTitle, parameterStrip_, parameterGrid_);

  MakeCommands();
  set_drop_handler([this](const std::vector<std::string>& paths) {
    frame_->OnDropFiles(paths);
    ShowStrips();
  });
  set_close_guard([this] { return frame_->OnClose(); });
  set_pane_text(0, kReady);
  resize(1000, 800);
  ShowStrips();
  update_commands();
}

AsciioutWindow::~AsciioutWindow() {
  // The grids' views go before the logic whose cells they show, and the
  // logic before the timers it stops.
  delete area_;
  frame_.reset();
}

QMdiSubWindow* AsciioutWindow::MakeChildFrame(const std::string& title, QWidget* strip, QWidget* grid) {
  auto* splitter = new platform::ui::RowSplitter({strip, grid});
  // The strip keeps the height of its controls; the grid takes what the
  // frame gains or loses.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  QMdiSubWindow* child = area_->addSubWindow(splitter, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  child->setWindowTitle(to_qt(title));
  child->show();
  splitter->set_row_height(0, std::max(kStripHeight, strip->sizeHint().height()), kStripMinimum);
  splitter->widget(1)->setMinimumHeight(kStripMinimum);
  return child;
}

void AsciioutWindow::SetDialogServices(platform::ui::MessageBoxes& boxes, platform::ui::FileChoosers& choosers) {
  boxes_ = &boxes;
  choosers_ = &choosers;
}

void AsciioutWindow::Tile() {
  const TiledFrames frames = TileChildFrames(area_->width(), area_->height(), 0);
  const auto place = [](QMdiSubWindow* child, const FrameRect& rect) {
    child->setGeometry(rect.x, rect.y, rect.width, rect.height);
  };
  place(fileFrame_, frames.fileTable);
  place(channelFrame_, frames.channels);
  place(parameterFrame_, frames.parameters);
}

void AsciioutWindow::resizeEvent(QResizeEvent* event) {
  MainWindow::resizeEvent(event);
  Tile();
}

void AsciioutWindow::ShowStrips() {
  fileStrip_->Refresh();
  channelStrip_->Refresh();
  parameterStrip_->Refresh();
}

void AsciioutWindow::MakeCommands() {
  CMainFrame& frame = *frame_;
  platform::ui::CommandTable& c = commands_;
  const auto after = [this](std::function<void()> work) {
    return [this, work] {
      work();
      ShowStrips();
    };
  };
  const auto files_free = [&frame](CommandState& state) { state.enabled = frame.FileCommandsEnabled(); };
  c.on_command(kNewOdfCommand, after([&frame] { frame.OnFileNew(); }));
  c.on_update(kNewOdfCommand, files_free);
  c.on_command(kOpenOdfCommand, after([&frame] { frame.OnFileOpen(); }));
  c.on_update(kOpenOdfCommand, files_free);
  c.on_command(kSaveOdfCommand, after([&frame] { frame.OnFileSave(); }));
  c.on_update(kSaveOdfCommand, [&frame](CommandState& state) { state.enabled = frame.Document().IsModified(); });
  c.on_command(kSaveOdfAsCommand, after([&frame] { frame.OnFileSaveAs(); }));
  c.on_command(kExitCommand, [this] { close(); });
  c.on_update(kExitCommand, files_free);
  c.on_command(kAddParameterCommand, after([&frame] { frame.Parameters().AddParameter({}, 1, 0, 0, 0); }));
  c.on_command(kAddChannelCommand, after([&frame] { frame.Channels().AddChannelRow({}, 1, 0, 0, 0, 0); }));
  c.on_command(kAddArrayRowsCommand, after([&frame] { frame.Channels().AddArrayRows(); }));
  c.on_update(kAddArrayRowsCommand,
              [&frame](CommandState& state) { state.enabled = frame.Channels().CanAddArrayRows(); });
  // The include commands serve the grid whose frame is active.
  c.on_command(kCheckIncludeCommand, after([this, &frame] {
                 if (CChanView* channels = ActiveChannels()) return channels->CheckIncludeSelected();
                 frame.Parameters().IncludeSelected();
               }));
  c.on_command(kUncheckIncludeCommand, after([this, &frame] {
                 if (CChanView* channels = ActiveChannels()) return channels->UncheckIncludeSelected();
                 frame.Parameters().ExcludeSelected();
               }));
  for (int id : {kCheckIncludeCommand, kUncheckIncludeCommand}) {
    c.on_update(id, [this, &frame](CommandState& state) {
      CChanView* channels = ActiveChannels();
      state.enabled = channels ? channels->HasSelectedRows() : frame.Parameters().HasSelection();
    });
  }
  c.on_command(kOpenDlisCommand, after([&frame] { frame.Document().OnOpenDlisFiles(); }));
  c.on_command(kScanCommand, after([&frame] { frame.FileTable().ScanSelectedFiles(); }));
  c.on_command(kReconcileCommand, [&frame] { frame.FileTable().ReconcileSelectedFile(); });
  c.on_update(kReconcileCommand,
              [&frame](CommandState& state) { state.enabled = frame.FileTable().HasSingleFileSelection(); });
  c.on_command(kRemoveRowsCommand, after([&frame] { frame.FileTable().RemoveSelectedRows(); }));
  c.on_update(kRemoveRowsCommand, [&frame](CommandState& state) {
    state.enabled = !frame.FileTable().IsAnyConversionRunning() && frame.FileTable().HasFileSelection();
  });
  c.on_command(kConvertCommand, after([&frame] { frame.FileTable().OnDoConversion(); }));
  c.on_command(kViewAsciiCommand, [&frame] { frame.FileTable().OnViewAsciiFiles(); });
  for (int id : {kScanCommand, kConvertCommand, kViewAsciiCommand}) {
    c.on_update(id, [&frame](CommandState& state) { state.enabled = frame.FileTable().HasFileSelection(); });
  }
  c.on_command(kStopCommand, [this, &frame] {
    if (Boxes().show(texts::kAbortAll, "", platform::ui::BoxButtons::ok_cancel, platform::ui::BoxIcon::question) ==
        platform::ui::BoxAnswer::ok) {
      frame.FileTable().StopSelectedConversions();
    }
  });
  c.on_update(kStopCommand, [&frame](CommandState& state) { state.enabled = frame.FileTable().IsSelectionConverting(); });
  c.on_command(kToolBarCommand, [this] { tool_bar()->setVisible(!tool_bar()->isVisible()); });
  c.on_update(kToolBarCommand, [this](CommandState& state) { state.checked = !tool_bar()->isHidden(); });
  for (const auto& [id, name] : {std::pair{kAutoScanCommand, texts::kAutoScanSetting},
                                 std::pair{kShowStartupCommand, texts::kShowStartupSetting}}) {
    const char* setting = name;
    c.on_command(id, [setting] {
      const platform::registry::Profile profile = settings();
      profile.write_int(texts::kSettingsSection, setting,
                        profile.get_int(texts::kSettingsSection, setting, 1) != 0 ? 0 : 1);
    });
    c.on_update(id, [setting](CommandState& state) {
      state.checked = settings().get_int(texts::kSettingsSection, setting, 1) != 0;
    });
  }
  c.on_command(kTileCommand, [this] { Tile(); });
  c.on_command(kAboutCommand, [this] { ShowAbout(); });
  c.on_command(kOptionsCommand, [this] { ShowOptions(); });
}

CChanView* AsciioutWindow::ActiveChannels() {
  return area_->activeSubWindow() == channelFrame_ ? &frame_->Channels() : nullptr;
}

bool AsciioutWindow::RunArrayRowsDialog(ArrayRowsChoice& choice) {
  enum { kOne = 1006, kRange = 1012, kEach = 1013, kAll = 1019, kSingle = 1009, kFirst = 1014, kLast = 1016 };
  platform::ui::Dialog dialog(texts::kArrayDialogTitle, this);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(dialog.add(1017, new QLabel(to_qt(ArrayCountText(choice)))));
  layout->addWidget(dialog.add(kOne, new QRadioButton(to_qt(texts::kArrayChoiceOne))));
  layout->addWidget(dialog.add(kSingle, new QLineEdit(QString::number(choice.single))));
  auto* group = new QGroupBox(to_qt(texts::kArrayGroup));
  auto* members = new QVBoxLayout(group);
  members->addWidget(dialog.add(kRange, new QRadioButton(to_qt(texts::kArrayChoiceRange))));
  members->addWidget(dialog.add(kEach, new QRadioButton(to_qt(texts::kArrayChoiceEach))));
  members->addWidget(dialog.add(kFirst, new QLineEdit(QString::number(choice.first))));
  members->addWidget(new QLabel(to_qt(texts::kArrayTo)));
  members->addWidget(dialog.add(kLast, new QLineEdit(QString::number(choice.last))));
  members->addWidget(dialog.add(kAll, new QRadioButton(to_qt(texts::kArrayChoiceAll))));
  layout->addWidget(group);
  dialog.make_radio_group({kOne, kRange, kEach, kAll});
  int picked = 4;
  dialog.set_radio_choice(kOne, picked - 1);
  for (int id : {kOne, kRange, kEach, kAll}) {
    dialog.on_command(id, [&dialog, &picked] { picked = dialog.radio_choice(kOne) + 1; });
  }
  for (int id : {kSingle, kFirst, kLast}) {
    dialog.on_command(id, [&dialog, &picked, id] {
      picked = ArrayChoiceAfterTyping(picked, id == kSingle);
      dialog.set_radio_choice(kOne, picked - 1);
    });
  }
  dialog.on_ok([this, &dialog, &choice, &picked] {
    choice.choice = picked;
    choice.single = std::atoi(dialog.text(kSingle).c_str());
    choice.first = std::atoi(dialog.text(kFirst).c_str());
    choice.last = std::atoi(dialog.text(kLast).c_str());
    const std::string refusal = CheckArrayRowsChoice(choice);
    if (refusal.empty()) return true;
    Boxes().warn(refusal);
    return false;
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return dialog.exec() == QDialog::Accepted;
}

void AsciioutWindow::ShowAbout() {
  platform::ui::Dialog about(texts::kAboutTitle, this);
  auto* layout = new QVBoxLayout(&about);
  layout->addWidget(about.add(1001, new QLabel(to_qt(texts::kAboutBuild))));
  layout->addWidget(about.add(1018, new QLabel(to_qt(texts::kAboutVersion))));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
  layout->addWidget(buttons);
  about.exec();
}

void AsciioutWindow::ShowOptions() {
  ExtensionOptions options(Boxes());
  RunOptionsDialog(options, this);
}

bool AsciioutWindow::RunStartupDialog(StartupChoices& choices) {
  platform::ui::Dialog startup(kStartupTitle, this);
  auto* layout = new QVBoxLayout(&startup);
  layout->addWidget(startup.add(kStartupDlisBox, new QCheckBox("DLIS files")));
  layout->addWidget(startup.add(kStartupOdfBox, new QCheckBox("ODF file")));
  layout->addWidget(startup.add(kStartupHideBox, new QCheckBox("Do not show this dialog at startup again")));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &startup, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &startup, &QDialog::reject);
  layout->addWidget(buttons);
  if (startup.exec() != QDialog::Accepted) return false;
  choices.dlisFiles = startup.checked(kStartupDlisBox);
  choices.odfFile = startup.checked(kStartupOdfBox);
  choices.doNotShowAgain = startup.checked(kStartupHideBox);
  return true;
}

void AsciioutWindow::ShowCheckDialog(const std::vector<std::string>& channels,
                                     const std::vector<std::string>& parameters) {
  platform::ui::Dialog check(texts::kCheckTitle, this);
  auto* layout = new QVBoxLayout(&check);
  int id = kCheckChannelList;
  for (const auto& [title, names] : {std::pair{texts::kChannelsNotFound, &channels},
                                     std::pair{texts::kParametersNotFound, &parameters}}) {
    layout->addWidget(new QLabel(to_qt(title)));
    layout->addWidget(check.add(id, new QListWidget()));
    for (const std::string& name : ListBoxOrder(*names)) check.add_list_item(id, name);
    ++id;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &check, &QDialog::accept);
  layout->addWidget(buttons);
  check.exec();
}

void AsciioutWindow::SetWaitCursor(bool on) {
  if (on) {
    waits_.push_back(std::make_unique<platform::ui::WaitCursor>());
  } else if (!waits_.empty()) {
    waits_.pop_back();
  }
}

platform::DesktopOpen AsciioutWindow::OpenWithDesktop(const std::string& path) {
  return platform::open_with_desktop(path);
}

int RunAsciioutWindow(const CAsciiOutCommandLineInfo& commandLine, int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(to_qt(texts::kProgramTitle));
  platform::ui::CommandTable commands;
  AsciioutWindow window(commands, AsciicoreObjects());
  window.show();
  window.Frame().StartWindow(commandLine);
  window.Tile();
  return QApplication::exec();
}

}  // namespace asciiout

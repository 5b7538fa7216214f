/*
 * Drives the interactive certification of one LAS file and keeps the state that the widgets draw
 * from. A menu or tool bar command reaches its handler through the command table. Opening a file
 * stores its path in the shared run state, which the rules, the report and the settings also use,
 * and then starts a run. The run resets what is on show, lets the rules fill a result table, and
 * turns that table into banner, outline and detail text. The widgets learn of changes through
 * refresh(), so state is changed first and refresh() called after it.
 */
#include "lasvet/frontend/certify_window.h"

#include <exception>
#include <utility>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/header_repair.h"
#include "lasvet/frontend/repair_attempt.h"
#include "lasvet/frontend/report_text.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/certification_sequences.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/file_checks.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/settings.h"
#include "lasvet/rules/window_actions.h"
#include "platform/files/file_system.h"
#include "platform/files/terminal_text.h"
#include "platform/formsrt/numbers.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

using platform::ui::CommandState;

// The file checks' outcomes are stored under this group number in both result tables.
constexpr int16_t kFileGroup = 1;
constexpr int kWideScreen = 1024;
constexpr int kWideScreenFontSize = 11;
constexpr int kNarrowScreenFontSize = 9;

// The pointer is not tested, so the run state must hold a host before a window command runs.
Host& host() { return *runState().host; }

// A command's action: a failure ends it and the window goes on.
std::function<void()> guarded(std::function<void()> action) {
  // Only exceptions derived from std::exception are stopped here. The steps of the action after
  // the throw are skipped, its last refresh() included, and the user is told nothing.
  return [action = std::move(action)] {
    try {
      action();
    } catch (const std::exception&) {
    }
  };
}

}  // namespace

int formFontSize(int screenWidthPixels) {
  return screenWidthPixels > kWideScreen ? kWideScreenFontSize : kNarrowScreenFontSize;
}

// A copy that cannot be removed is ignored, as neither starting, opening a file nor closing should
// fail over it.
void deleteWorkCopy() {
  const std::string copy = repairCopyPath();
  if (!copy.empty() && fileExists(copy)) (void)platform::remove_file(copy);
}

// The parameter has been moved from by the time dialog_ is built, so dialog_ takes the choosers
// from services_. This relies on services_ being declared before dialog_ in the class.
CertifyWindow::CertifyWindow(CertifyServices services)
    : services_(std::move(services)), dialog_(services_.choosers) {
  addCommands();
}

void CertifyWindow::addCommands() {
  // Registers one command and its handler together, so that no handler goes without the guard. A
  // tip is stored behind a line feed; an empty tip stays empty, without the line feed.
  auto add = [this](int id, std::string_view menu, std::string_view text, std::string_view tip,
                    std::function<void()> action) {
    commands_.add({id, std::string(menu), std::string(text), {}, tip.empty() ? std::string() : "\n" + std::string(tip)});
    commands_.on_command(id, guarded(std::move(action)));
  };
  // Handlers keep this reference for the life of the window and read lasFile when clicked, so they
  // act on the current file and not on the one known at construction.
  RunState& state = runState();
  add(kOpenCommand, ft::kFileMenu, ft::kOpenItem, ft::kOpenTip, [this] { openFile(); });
  add(kRepeatCommand, ft::kFileMenu, ft::kRepeatItem, ft::kRepeatTip, [this, &state] {
    // Repeat calls runCertification directly: unlike Open it neither removes the earlier report
    // first nor saves the settings.
    if (fileExists(state.lasFile)) runCertification();
  });
  commands_.add_separator(std::string(ft::kFileMenu));
  add(kEditCommand, ft::kFileMenu, ft::kEditItem, ft::kEditTip, [&state] { shellOpenFile(state.lasFile); });
  commands_.add_separator(std::string(ft::kFileMenu));
  add(kPrintCommand, ft::kFileMenu, ft::kPrintItem, ft::kPrintTip, [this] { printReport(); });
  commands_.add_separator(std::string(ft::kFileMenu));
  // The standards documents, the sub-menu "&View LAS Standards Document".
  add(kJustCertifiedCommand, ft::kFileMenu, ft::kJustCertifiedItem, {},
      [this] { openDocument(justCertifiedDocument_); });
  add(kVersion3DocumentCommand, ft::kFileMenu, ft::kVersion3DocumentItem, {},
      [this] { openDocument(ft::kVersion3Document); });
  add(kVersion20DocumentCommand, ft::kFileMenu, ft::kVersion20DocumentItem, {},
      [this] { openDocument(ft::kVersion20Document); });
  add(kVersion12DocumentCommand, ft::kFileMenu, ft::kVersion12DocumentItem, {},
      [this] { openDocument(ft::kVersion12Document); });
  commands_.add_separator(std::string(ft::kFileMenu));
  add(kExitCommand, ft::kFileMenu, ft::kExitItem, {}, [this] { services_.view.closeWindow(); });

  add(kDoWrapCommand, ft::kOptionsMenu, ft::kDoWrapItem, {}, [this] {
    wrapChecked_ = !wrapChecked_;
    applyOptionMenus();
  });
  add(kShowDetailsCommand, ft::kOptionsMenu, ft::kShowDetailsItem, {}, [this] { detailsChecked_ = !detailsChecked_; });
  add(kWriteLogCommand, ft::kOptionsMenu, ft::kWriteLogItem, {}, [this] {
    logChecked_ = !logChecked_;
    applyOptionMenus();
  });
  // The repair gets doCertifyWork as a callback, so a certification started from there takes the
  // same path as one for a newly opened file.
  add(kRepairCommand, ft::kOptionsMenu, ft::kRepairItem, ft::kRepairTip,
      [this] { attemptRepair(dialog_, [this] { doCertifyWork(); }); });

  add(kContentsCommand, ft::kHelpMenu, ft::kContentsItem, ft::kHelpTip, [this] { services_.help.show_contents(); });
  commands_.add_separator(std::string(ft::kHelpMenu));
  add(kSupportCommand, ft::kHelpMenu, ft::kSupportItem, {},
      [this] { services_.help.show_context(ft::kSupportHelpContext); });
  add(kWebCommand, ft::kHelpMenu, ft::kWebItem, {}, [] { shellOpenFile(std::string(ft::kLasWebPage)); });
  commands_.add_separator(std::string(ft::kHelpMenu));
  add(kAboutCommand, ft::kHelpMenu, ft::kAboutItem, {}, [this] { services_.view.showAbout(); });

  // The zeros are not commands, as the ids begin at 1.
  commands_.set_tool_bar(
      {kOpenCommand, kRepeatCommand, kRepairCommand, kEditCommand, 0, kPrintCommand, 0, kContentsCommand});

  // While a run goes, the menus and the tool bar wait.
  for (int id = kOpenCommand; id <= kAboutCommand; ++id) {
    // The loop needs ids without gaps from kOpenCommand (1) to kAboutCommand (17); a command added
    // after kAboutCommand would get no update handler. The id is captured by value because the
    // loop variable is gone when the handler runs.
    commands_.on_update(id, [this, id](CommandState& command) {
      command.enabled = !running_;
      switch (id) {
        case kRepeatCommand:
        case kEditCommand:
          // A file removed since its run greys them: Repeat would do nothing.
          command.enabled = command.enabled && fileCommandsEnabled_ && fileExists(runState().lasFile);
          break;
        case kPrintCommand:
          // The printer's presence was noted when the last run ended, so Print stays grey until a
          // first run has ended.
          command.enabled = command.enabled && printEnabled_;
          break;
        case kDoWrapCommand:
          command.checked = wrapChecked_;
          break;
        case kShowDetailsCommand:
          command.checked = detailsChecked_;
          break;
        case kWriteLogCommand:
          command.checked = logChecked_;
          break;
        default:
          break;
      }
    });
  }
}

bool CertifyWindow::commandVisible(int id) const {
  switch (id) {
    case kRepairCommand:
      return repairShown_;
    case kShowDetailsCommand:
      return false;
    case kJustCertifiedCommand:
      return justCertifiedShown_;
    default:
      return true;
  }
}

// The settings must already be in the run state: the check marks are copied from it here, and
// applyOptionMenus later writes them back over it.
void CertifyWindow::load() {
  const RunState& state = runState();
  caption_ = ft::kProgramTitle;
  wrapChecked_ = state.doWrap;
  detailsChecked_ = state.showDetails;
  logChecked_ = state.writeLog;
  deleteWorkCopy();
  services_.view.refresh();
}

Pane CertifyWindow::wrapPane() const {
  return runState().doWrap ? Pane{std::string(ft::kDoWrapPane), kBlack} : Pane{std::string(ft::kNoWrapPane), kGrey};
}

Pane CertifyWindow::logPane() const {
  return runState().writeLog ? Pane{std::string(ft::kLogFilePane), kBlack}
                             : Pane{std::string(ft::kNoLogPane), kGrey};
}

// Both options are written from both marks, so either toggle can call this. The panes read the run
// state, not the marks, hence the refresh comes last.
void CertifyWindow::applyOptionMenus() {
  RunState& state = runState();
  state.writeLog = logChecked_;
  state.doWrap = wrapChecked_;
  saveSettings();
  services_.view.refresh();
}

void CertifyWindow::updateCommandStates() {
  fileCommandsEnabled_ = fileExists(runState().lasFile);
  printEnabled_ = !services_.printer.defaultPrinterName().empty();
}

void CertifyWindow::openFile() {
  RunState& state = runState();
  deleteWorkCopy();
  std::string extension(ft::kLasExtension);
  const std::string chosen = dialog_.chooseFile(FileDialogMode::open, {}, state.lasFile, {}, extension);
  // A cancelled dialog gives an empty path: lasFile and the results on show stay, though the
  // working copy is already gone.
  if (chosen.empty()) return;
  state.lasFile = chosen;
  doCertifyWork();
}

void CertifyWindow::doCertifyWork() {
  RunState& state = runState();
  state.logFile = changeExtension(state.lasFile, ft::kLogExtension);
  // Only an earlier report goes: a file of the user's own stays.
  if (fileExists(state.logFile) && isLasvetReport(state.logFile)) (void)platform::remove_file(state.logFile);
  // Saved before the run, so the chosen file is remembered even when the run fails or is
  // cancelled.
  saveSettings();
  runCertification();
}

// Gives the run's outcome as a code. kRunEnded means there is a verdict, PASSED or FAILS; failed
// file checks count as an ended run too.
int16_t CertifyWindow::certifyFile() {
  RunState& state = runState();
  try {
    state.resultTable2.clear();
    state.resultTable3.clear();
    initCheckCatalogue();
    GroupOutcomes outcomes;
    // A result of 1 ends the run before any version is read. The outcomes go into both tables, so
    // the verdict is found whichever one runTable() gives.
    if (checkFileGroup(state.lasFile, outcomes) == 1) {
      setGroupOutcomes(state.resultTable2, kFileGroup, outcomes);
      setGroupOutcomes(state.resultTable3, kFileGroup, outcomes);
      return kRunEnded;
    }
    state.lasVersion = readLasVersion(state.lasFile);
    if (state.lasVersion == kLasVersion3) return aaCertify3(state.lasFile);
    // A file without a version is taken as 2.0 if the user agrees. Any other answer ends the run
    // as failed, and lasVersion stays 2.0.
    if (state.lasVersion == 0) {
      state.lasVersion = 2.0f;
      const BoxAnswer answer = host().messageBox({std::string(ft::kNoVersionText), std::string(ft::kNoVersionTitle),
                                                  BoxIcon::critical, BoxButtons::okCancel, BoxAnswer::ok});
      if (answer != BoxAnswer::ok) return kRunFailed;
    }
    return aaCertify2(state.lasFile);
  } catch (const std::exception&) {
    // Turned into a code so that runCertification still reaches its closing steps, which enable
    // the commands again.
    return kRunFailed;
  }
}

void CertifyWindow::runCertification() {
  RunState& state = runState();
  // Set before the first yieldToEvents, because events handled during the run must find the
  // commands grey and mayClose refusing.
  running_ = true;
  // An Esc left over from before would otherwise cancel this run.
  state.escPressed = false;
  // Nothing of the previous file's version may show for a file whose
  // version is never read.
  state.lasVersion = kNoLasVersion;
  state.sectionIndex = SectionIndex(1);
  state.sectionGroups = SectionGroups(1);
  // A line feed in the name would give the title a second line.
  caption_ = std::string(ft::kRunCaptionLead) + std::string(ft::kRunCaptionOpen) +
             platform::quoted_name(state.lasFile) + std::string(ft::kRunCaptionClose);
  resultsShown_ = false;
  repairShown_ = false;
  bannerCaption_ = ft::kCheckingBanner;
  bannerColour_.reset();
  state.errAt = bannerCaption_;
  outline_.clear();
  // Goes up with every clear or fill, or the widgets would keep rows of the previous file.
  ++outlineGeneration_;
  detailShown_ = false;
  services_.view.refresh();
  host().yieldToEvents();

  const int16_t result = certifyFile();
  if (result == kRunEnded) {
    resultsShown_ = true;
    try {
      fillResultGrid(runTable());
    } catch (const std::exception&) {
      // The grid stays as far as it got.
    }
    // Emptied first and set only after a successful write, so a right click on the Edit button
    // opens no report from an earlier run.
    state.logFile.clear();
    const std::string logFile = changeExtension(state.lasFile, ft::kLogExtension);
    if (state.writeLog) {
      std::string failure;
      if (writeLogFile(logFile, &failure)) {
        state.logFile = logFile;
      } else {
        // The window says what the command log records: the user asked for
        // the report and would otherwise take it for written.
        host().messageBox({failure, std::string(ft::kRunErrorTitle), BoxIcon::critical, BoxButtons::ok, BoxAnswer::ok});
      }
    }
  } else {
    // A run that was cancelled or stopped by an error has no verdict: the
    // banner goes back to the empty look it has before any run, where it
    // went on saying "Checking in Progress..." beside "Ready".
    bannerCaption_.clear();
    state.errAt.clear();
    // Only a failed run gets a box; one the user cancelled ends silently.
    if (result == kRunFailed) {
      host().messageBox({std::string(ft::kRunErrorText), std::string(ft::kRunErrorTitle), BoxIcon::critical,
                         BoxButtons::ok, BoxAnswer::ok});
    }
  }
  host().showProgress(0, std::string(ft::kReadyProgress));
  updateCommandStates();
  // The command states and this flag are settled before refresh() and runEnded(), since the Redo
  // button can take the focus only once it is enabled.
  running_ = false;
  services_.view.refresh();
  services_.view.runEnded();
  host().setMousePointer(kDefaultPointer);
}

void CertifyWindow::fillResultGrid(const ResultTable& table) {
  RunState& state = runState();
  detailShown_ = false;
  ++outlineGeneration_;
  outline_.clear();
  const std::string version = platform::formsrt::version_text(state.lasVersion);
  // The rules answer -1 for true here, so a test against 1 would show every failing file as
  // passed.
  if (anyCheckFailed(table) == -1) {
    services_.view.beep();
    services_.view.beep();
    bannerCaption_ = state.lasVersion == kNoLasVersion
                         ? std::string(ft::kFailsWithoutVersion)
                         : std::string(ft::kFailsVersionLead) + version + std::string(ft::kVerdictTail);
    bannerColour_ = kFailedBanner;
  } else {
    bannerCaption_ = std::string(ft::kPassedVersionLead) + version + std::string(ft::kVerdictTail);
    bannerColour_ = kPassedBanner;
  }
  state.errAt = bannerCaption_;
  // Only ever switched on here; runCertification hides the repair at the start of each run.
  // Version 3.0 files are not offered it.
  if (state.lasVersion != kLasVersion3 && isRepairOffered(state.resultTable2)) repairShown_ = true;
  outline_.fill(table, state.lasVersion, state.lasFile);
  if (outline_.selected()) showCheckDetail(table);
}

// A row without a check behind it leaves the detail box as it was. For a passed file the text is
// set but the box stays closed.
void CertifyWindow::showCheckDetail(const ResultTable& table) {
  const std::optional<int> row = outline_.selected();
  const std::optional<std::pair<int, int>> check = row ? outline_.checkOf(*row) : std::nullopt;
  if (!check) return;
  const auto [group, number] = *check;
  // Groups and checks count from 1, so 0 is refused as well as numbers past the table's end.
  if (group < 1 || group > table.lastGroup() || number < 1 || number > ResultTable::kLastCheck) return;
  if (bannerColour_ != kPassedBanner) detailShown_ = true;
  detailText_ = checkDetail(table, group, number);
}

void CertifyWindow::printReport() {
  // Asked again, because the printer may have gone since the last run set printEnabled_.
  if (services_.printer.defaultPrinterName().empty()) return;
  host().setMousePointer(kHourglassPointer);
  try {
    services_.printer.print(std::string(texts::kCrLf) + std::string(texts::kCrLf) + buildReportText(runTable()),
                            std::string(ft::kGridFontName), kResultsFontSize);
  } catch (const std::exception&) {
    // Nothing is reported; the pointer comes back.
  }
  host().setMousePointer(kDefaultPointer);
}

void CertifyWindow::openDocument(std::string_view name) {
  const DocumentSearch found = services_.findDocument(name);
  if (!found.path.empty()) {
    shellOpenFile(found.path);
    return;
  }
  // The box names every place looked at, a line each, where the path stood.
  const std::string crlf(texts::kCrLf);
  std::string places;
  // The line break goes before each place but the first: places A and B become A, CR LF, B, with
  // none trailing.
  for (const std::string& place : found.searched) places += (places.empty() ? "" : crlf) + place;
  host().messageBox({std::string(ft::kNoDocumentLead) + crlf + crlf + places + crlf + crlf +
                         std::string(ft::kNoDocumentTail),
                     std::string(ft::kNoDocumentTitle), BoxIcon::information, BoxButtons::ok, BoxAnswer::ok});
}

void CertifyWindow::fileMenuOpening() {
  const float version = runState().lasVersion;
  justCertifiedShown_ = isCertifiedVersion(version);
  // The old text and document name remain, but commandVisible hides their item.
  if (!justCertifiedShown_) return;
  justCertifiedText_ = std::string(ft::kJustCertifiedLead) + std::string(ft::kJustCertifiedVersion) +
                       platform::formsrt::Format(version, ft::kJustCertifiedPattern) +
                       std::string(ft::kJustCertifiedClose);
  // Whatever is neither 3.0 nor 2.0 gets the 1.2 document, which relies on isCertifiedVersion
  // having refused other versions.
  justCertifiedDocument_ = version == kLasVersion3 ? ft::kVersion3Document
                           : version == 2.0f       ? ft::kVersion20Document
                                                   : ft::kVersion12Document;
}

void CertifyWindow::escapePressed() { runState().escPressed = true; }

void CertifyWindow::editButtonRightClicked() {
  const RunState& state = runState();
  if (state.writeLog && !state.logFile.empty()) shellOpenFile(state.logFile);
}

void CertifyWindow::gridClicked(int row) {
  // Selected first, because showCheckDetail takes its row from the outline's selection.
  outline_.select(row);
  showCheckDetail(runTable());
  // A row without a topic keeps the topic of the row clicked before it.
  if (const std::optional<unsigned long> context = rowHelpContext(row, usesVersion3Rules())) helpContext_ = *context;
  services_.view.refresh();
}

void CertifyWindow::gridDoubleClicked(int row) {
  // Folding changes no rows, so the outline's generation stays and the widgets need not rebuild
  // them.
  outline_.toggle(row);
  services_.view.refresh();
}

void CertifyWindow::expandAll() {
  outline_.expandAll();
  services_.view.refresh();
}

void CertifyWindow::collapseAll() {
  outline_.collapseAll();
  services_.view.refresh();
}

void CertifyWindow::copyGrid() { host().copyToClipboard(outline_.text()); }

void CertifyWindow::gridHelpRequested() {
  // 0 stands for no topic yet: no row with a topic has been clicked since the window was made.
  if (helpContext_ == 0) {
    services_.help.show_contents();
  } else {
    services_.help.show_context(helpContext_);
  }
}

void CertifyWindow::windowHelpRequested() { services_.help.show_contents(); }

bool CertifyWindow::mayClose() {
  // Closing during a run only raises the Esc flag. The working copy and the settings are left
  // alone until a close is accepted.
  if (running_) {
    // The run asks whether to cancel; the window stays.
    escapePressed();
    return false;
  }
  deleteWorkCopy();
  saveSettings();
  return true;
}

}  // namespace lasvet

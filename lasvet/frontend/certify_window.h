#pragma once
// The main window of lasvet without its widgets: the interactive
// certification of the LAS file the user opens, the results it shows (the
// verdict banner, the outline of groups and checks, the detail box), the
// commands of its menus, tool bar and pop-up menu with their states, the two
// options and their status panes, printing, the standards documents, help
// and the header repair. The widgets (lasvet/window) draw this state and
// hand the user's actions to it; tests drive it without a display.
//
// Message boxes, the progress strip, the pointer and the clipboard go
// through the run state's host, as for the rules.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lasvet/frontend/file_dialog.h"
#include "lasvet/frontend/result_outline.h"
#include "lasvet/rules/result_table.h"
#include "platform/ui/command_table.h"
#include "platform/ui/file_choosers.h"
#include "lasvet/help/standards_documents.h"
#include "platform/ui/help_service.h"

namespace lasvet {

// The commands of the window: menus, tool bar and pop-up menu.
enum CertifyCommand : int {
  kOpenCommand = 1,
  kRepeatCommand,
  kEditCommand,
  kPrintCommand,
  kJustCertifiedCommand,
  kVersion3DocumentCommand,
  kVersion20DocumentCommand,
  kVersion12DocumentCommand,
  kExitCommand,
  kDoWrapCommand,
  kShowDetailsCommand,
  kWriteLogCommand,
  kRepairCommand,
  kContentsCommand,
  kSupportCommand,
  kWebCommand,
  kAboutCommand,
};

// What the window asks of its widgets.
class CertifyView {
 public:
  virtual ~CertifyView() = default;
  // Shows the window's state as it stands now.
  virtual void refresh() = 0;
  virtual void beep() = 0;
  // A run ended: the Redo button takes the focus when it is enabled.
  virtual void runEnded() = 0;
  virtual void showAbout() = 0;
  virtual void closeWindow() = 0;
};

// The default printer.
class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  // Its name; empty when there is none.
  virtual std::string defaultPrinterName() = 0;
  // Prints the text, lines ended by CR LF, in the font given.
  virtual void print(const std::string& text, const std::string& fontName, int fontSize) = 0;
};

struct CertifyServices {
  CertifyView& view;
  platform::ui::FileChoosers& choosers;
  platform::ui::HelpService& help;
  ReportPrinter& printer;
  // A standards document by its name: where it is, or where it was looked
  // for (standards_documents.h).
  std::function<DocumentSearch(std::string_view)> findDocument;
};

// A status pane's text and colour.
struct Pane {
  std::string text;
  uint32_t colour = kBlack;
};

// Font sizes of the window's parts, and of the title row above the grid's.
inline constexpr int kStatusPaneFontSize = 7;
inline constexpr int kResultsFontSize = 10;
inline constexpr int kProgressFontSize = 9;
inline constexpr int kTitleRowFontStep = 2;

// setFormFonts' size for a screen so many pixels wide: 11 above 1024, else 9.
int formFontSize(int screenWidthPixels);

class CertifyWindow {
 public:
  explicit CertifyWindow(CertifyServices services);
  CertifyWindow(const CertifyWindow&) = delete;
  CertifyWindow& operator=(const CertifyWindow&) = delete;

  // The form's load: the program's title as caption, the option checks
  // from the run state and their panes; the repair's working copy goes.
  void load();

  // The commands, their handlers and states (platform::ui's table): the
  // widgets make menus, tool bar buttons and pop-up items of them.
  platform::ui::CommandTable& commands() { return commands_; }
  // Whether the command's menu item and button are shown.
  bool commandVisible(int id) const;
  // The text of kJustCertifiedCommand's item, set when the File menu opens.
  const std::string& justCertifiedText() const { return justCertifiedText_; }

  // doCertifyWork: the old report beside lasFile goes, lasFile is stored,
  // and the file is certified.
  void doCertifyWork();
  // One interactive certification of lasFile.
  void runCertification();

  // ---- What the widgets show.
  const std::string& caption() const { return caption_; }
  bool running() const { return running_; }
  // The tab control with banner, grid and detail box.
  bool resultsShown() const { return resultsShown_; }
  const std::string& bannerCaption() const { return bannerCaption_; }
  // None while a run goes: the colour of the tool bar strip.
  std::optional<uint32_t> bannerColour() const { return bannerColour_; }
  const ResultOutline& outline() const { return outline_; }
  // Grows whenever the outline gets other rows (a fill or a clear), so the
  // widgets know when to make theirs anew.
  int outlineGeneration() const { return outlineGeneration_; }
  bool detailShown() const { return detailShown_; }
  const std::string& detailText() const { return detailText_; }
  Pane wrapPane() const;
  Pane logPane() const;
  // The grid's help topic, from the row clicked last.
  unsigned long helpContext() const { return helpContext_; }

  // ---- What the user does.
  // The File menu opens: its item of the version just certified.
  void fileMenuOpening();
  void escapePressed();
  // The right mouse button on the Edit LAS button: the log file written.
  void editButtonRightClicked();
  void gridClicked(int row);
  void gridDoubleClicked(int row);
  void gridExpanded(int row, bool expanded) { outline_.setExpanded(row, expanded); }
  void expandAll();
  void collapseAll();
  // Ctrl+C on the grid: every row's text on the clipboard.
  void copyGrid();
  // The help key over the grid.
  void gridHelpRequested();
  // The help key anywhere else in the window: the help's contents, as the
  // window has no topic of its own.
  void windowHelpRequested();
  // The window is to close: false keeps it (a run asks to cancel first).
  bool mayClose();

 private:
  void addCommands();
  void updateCommandStates();
  void applyOptionMenus();
  void fillResultGrid(const ResultTable& table);
  void showCheckDetail(const ResultTable& table);
  int16_t certifyFile();
  void openFile();
  void printReport();
  void openDocument(std::string_view name);

  CertifyServices services_;
  platform::ui::CommandTable commands_;
  FileDialog dialog_;
  ResultOutline outline_;
  int outlineGeneration_ = 0;

  std::string caption_;
  bool running_ = false;
  bool resultsShown_ = false;
  std::string bannerCaption_;
  std::optional<uint32_t> bannerColour_;
  bool detailShown_ = false;
  std::string detailText_;
  unsigned long helpContext_ = 0;

  // The states updateCommandStates leaves.
  bool fileCommandsEnabled_ = false;
  bool printEnabled_ = false;
  bool repairShown_ = false;
  bool justCertifiedShown_ = false;
  std::string justCertifiedText_;
  std::string_view justCertifiedDocument_;

  // The check marks of the option items.
  bool wrapChecked_ = false;
  bool detailsChecked_ = false;
  bool logChecked_ = false;
};

// deleteWorkCopy: the repair's working copy in lasvet's work folder goes;
// nothing beside the LAS file is touched.
void deleteWorkCopy();

}  // namespace lasvet

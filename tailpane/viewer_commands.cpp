/*
 * Registers the viewer's commands in the table passed in, and answers two lookups about command
 * ids and help contexts. One pass fills the table menu by menu, then adds the commands that have
 * no menu entry, and last sets the tool bar from the same ids. The build changes only one key
 * binding, one prompt and one menu text, so both programs share one set of ids. The lookups keep
 * no state and do not read the table, so their lists have to be kept in step with it by hand.
 */
#include "tailpane/viewer_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "tailpane/viewer_texts.h"

namespace tailpane {

// Entries belong to a menu through the menu text passed with them. A separator is given no
// position, only its menu, so its place rests on the order of these calls.
void add_viewer_commands(platform::ui::CommandTable& table, Build build) {
  using platform::ui::Command;
  const bool rich = build == Build::tailpane98;
  // The shortcut shown in a menu is part of the entry's text, after the tab, and is separate from
  // the keys listed here, so change both together. Copy shows Ctrl+C but also lists Ctrl+Ins.
  auto add = [&table](int id, const char* menu, const char* text, std::vector<std::string> keys,
                      const char* prompt) {
    table.add(Command{id, menu, text, std::move(keys), prompt});
  };
  const char* file = texts::kFileMenu;
  add(ids::kOpen, file, texts::kOpenItem, {"Ctrl+O"}, texts::kOpenPrompt);
  add(ids::kUpdate, file, texts::kUpdateItem, {}, texts::kUpdatePrompt);
  add(ids::kUpdateAll, file, texts::kUpdateAllItem, {"Ctrl+U"}, texts::kUpdateAllPrompt);
  table.add_separator(file);
  add(ids::kClose, file, texts::kCloseItem, {}, texts::kClosePrompt);
  add(ids::kCloseAll, file, texts::kCloseAllItem, {}, texts::kCloseAllPrompt);
  add(ids::kSaveAs, file, texts::kSaveAsItem, {"Ctrl+S"}, texts::kSaveAsPrompt);
  table.add_separator(file);
  add(ids::kSend, file, texts::kSendItem, {}, texts::kSendPrompt);
  table.add_separator(file);
  add(ids::kPrint, file, texts::kPrintItem, {"Ctrl+P"}, texts::kPrintPrompt);
  add(ids::kPrintPreview, file, texts::kPrintPreviewItem, {}, texts::kPrintPreviewPrompt);
  add(ids::kPrintSetup, file, texts::kPrintSetupItem, {}, texts::kPrintSetupPrompt);
  table.add_separator(file);
  add(ids::kRecentFile, file, texts::kRecentFileItem, {}, texts::kRecentFilePrompt);
  table.add_separator(file);
  add(ids::kExit, file, texts::kExitItem, {}, texts::kExitPrompt);

  const char* edit = texts::kEditMenu;
  add(ids::kCopy, edit, texts::kCopyItem, {"Ctrl+C", "Ctrl+Ins"}, texts::kCopyPrompt);
  // Only the plain build binds Ctrl+A; the rich-edit control took the key
  // itself, as the view does in both builds.
  add(ids::kSelectAll, edit, texts::kSelectAllItem,
      rich ? std::vector<std::string>{} : std::vector<std::string>{"Ctrl+A"},
      texts::kSelectAllPrompt);
  table.add_separator(edit);
  add(ids::kFind, edit, texts::kFindItem, {"Ctrl+F"}, texts::kFindPrompt);

  const char* view = texts::kViewMenu;
  add(ids::kToolbar, view, texts::kToolbarItem, {}, texts::kToolbarPrompt);
  add(ids::kStatusBar, view, texts::kStatusBarItem, {}, texts::kStatusBarPrompt);
  table.add_separator(view);
  // Only the tailpane98 prompt has a tool tip part after a line break; the plain one is status-bar
  // text alone.
  add(ids::kOptions, view, texts::kOptionsItem, {},
      rich ? texts::kOptionsPrompt98 : texts::kOptionsPrompt);
  add(ids::kSetFont, view, texts::kSetFontItem, {}, texts::kSetFontPrompt);

  const char* window = texts::kWindowMenu;
  add(ids::kCascade, window, texts::kCascadeItem, {}, texts::kCascadePrompt);
  add(ids::kTileHorizontal, window, texts::kTileHorizontalItem, {"Ctrl+H"},
      texts::kTileHorizontalPrompt);
  add(ids::kTileVertical, window, texts::kTileVerticalItem, {}, texts::kTileVerticalPrompt);
  add(ids::kArrangeIcons, window, texts::kArrangeIconsItem, {}, texts::kArrangeIconsPrompt);

  const char* help = texts::kHelpMenu;
  add(ids::kHelpTopics, help, texts::kHelpTopicsItem, {}, texts::kHelpTopicsPrompt);
  table.add_separator(help);
  add(ids::kGettingStarted, help, texts::kGettingStartedItem, {}, texts::kGettingStartedPrompt);
  add(ids::kTutorial, help, texts::kTutorialItem, {}, texts::kTutorialPrompt);
  add(ids::kTechnicalSupport, help, texts::kTechnicalSupportItem, {},
      texts::kTechnicalSupportPrompt);
  table.add_separator(help);
  add(ids::kAbout, help, rich ? texts::kAboutMenu98 : texts::kAboutMenu, {}, texts::kAboutPrompt);

  // Keys and tool bar buttons without a menu entry.
  add(ids::kSearch, "", texts::kSearchCommand, {"F3", "Shift+F3"}, texts::kSearchPrompt);
  // Both keys share one id, as F3 and Shift+F3 do above, so the id alone does not tell whether
  // Shift was held.
  add(ids::kSearchSelection, "", texts::kSearchSelectionCommand, {"Ctrl+F3", "Ctrl+Shift+F3"}, "");
  add(ids::kHelp, "", texts::kHelpCommand, {"F1"}, "");
  add(ids::kContextHelp, "", texts::kContextHelpCommand, {"Shift+F1"}, texts::kContextHelpPrompt);
  // Wherever the focus is, the clipboard goes into the search field.
  add(ids::kPaste, "", texts::kPasteCommand, {"Ctrl+V"}, texts::kPastePrompt);

  // A 0 stands for a separator. kSearchComboIndex counts from 0 in this list: Open to Save As are
  // 0 to 5, a separator is 6, Search is 7, and the separator that gives way to the combo is 8.
  // Adding or removing an item before it means changing that constant too.
  table.set_tool_bar({ids::kOpen,
                      ids::kUpdate,
                      ids::kUpdateAll,
                      ids::kClose,
                      ids::kCloseAll,
                      ids::kSaveAs,
                      0,
                      ids::kSearch,
                      0,
                      ids::kFind,
                      0,
                      ids::kCopy,
                      0,
                      ids::kCascade,
                      ids::kTileHorizontal,
                      ids::kTileVertical,
                      0,
                      ids::kPrint,
                      0,
                      ids::kAbout,
                      ids::kContextHelp});
}

// An id that is not listed gives false, be it a file command such as kClose or one without a menu
// entry such as kHelp.
bool shown_without_file_window(int id) {
  static constexpr std::array kShown = {
      ids::kOpen,           ids::kPrintSetup, ids::kRecentFile,       ids::kExit,
      ids::kToolbar,        ids::kStatusBar,  ids::kOptions,          ids::kHelpTopics,
      ids::kGettingStarted, ids::kTutorial,   ids::kTechnicalSupport, ids::kAbout};
  return std::find(kShown.begin(), kShown.end(), id) != kShown.end();
}

// Takes a single step: the first match is returned without being looked up again, and a context
// with no pair, such as kFindDialogContext, comes back unchanged. The About dialog's 0x20064
// becomes 0x1E140, which is 0x10000 plus kAbout (57664, or 0xE140).
unsigned long help_context_for(unsigned long asked) {
  static constexpr std::array<std::pair<unsigned long, unsigned long>, 5> kMapped = {{
      {kAboutDialogContext, 0x1E140},  // the About dialog: the About command
      {0x40008, 0x1EF02},  // the minimise button: the minimise command
      {0x40009, 0x1EF03},  // the maximise button: the maximise command
      {0x40014, 0x1EF06},  // the close button: the close command
      {0x5E81B, 0x5E800},  // the top dock bar: the tool bar
  }};
  for (const auto& [from, to] : kMapped) {
    if (asked == from) return to;
  }
  return asked;
}

}  // namespace tailpane

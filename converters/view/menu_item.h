#pragma once
// A menu entry of a converter program's command table, as the programs'
// text tables list them; the ids of the commands both programs have and
// the entries they share; the tool bar's buttons.

#include <array>

#include "converters/shell/shell_texts.h"

namespace converters {

// id 0 is a separator. A menu of "" holds commands with keys (and tool bar
// buttons) only.
struct MenuItem {
  const char* menu;
  int id;
  const char* text;
  std::array<const char*, 2> keys;
  const char* prompt;
};

// The frame's commands.
inline constexpr int kExitCommand = 57665;
inline constexpr int kAboutCommand = 57664;
inline constexpr int kHelpTopicsCommand = 57667;
inline constexpr int kContextHelpCommand = 57669;
inline constexpr int kHelpCommand = 57670;
inline constexpr int kToolBarCommand = 59392;
inline constexpr int kStatusBarCommand = 59393;

// The edit commands; the views decide their enabling.
inline constexpr int kUndoCommand = 57643;
inline constexpr int kRedoCommand = 57644;
inline constexpr int kCutCommand = 57635;
inline constexpr int kCopyCommand = 57634;
inline constexpr int kPasteCommand = 57637;

// The menus' entries both programs have.
inline constexpr MenuItem kExitMenuItem{kFileMenu, kExitCommand, kExitItem, {"Ctrl+E"}, nullptr};
inline constexpr MenuItem kUndoMenuItem{
    kEditMenu, kUndoCommand, kUndoItem, {"Ctrl+Z", "Alt+Backspace"}, nullptr};
inline constexpr MenuItem kRedoMenuItem{kEditMenu, kRedoCommand, kRedoItem, {"Ctrl+Y"}, nullptr};
inline constexpr MenuItem kCutMenuItem{
    kEditMenu, kCutCommand, kCutItem, {"Ctrl+X", "Shift+Del"}, nullptr};
inline constexpr MenuItem kCopyMenuItem{
    kEditMenu, kCopyCommand, kCopyItem, {"Ctrl+C", "Ctrl+Ins"}, nullptr};
inline constexpr MenuItem kPasteMenuItem{
    kEditMenu, kPasteCommand, kPasteItem, {"Ctrl+V", "Shift+Ins"}, nullptr};
inline constexpr MenuItem kToolbarMenuItem{kViewMenu, kToolBarCommand, kToolbarItem, {}, nullptr};
inline constexpr MenuItem kStatusBarMenuItem{
    kViewMenu, kStatusBarCommand, kStatusBarItem, {}, nullptr};
inline constexpr MenuItem kHelpTopicsMenuItem{
    kHelpMenu, kHelpTopicsCommand, kHelpTopicsItem, {}, nullptr};
inline constexpr MenuItem kHelpKeyMenuItem{"", kHelpCommand, kHelpKeyItem, {"F1"}, nullptr};
inline constexpr MenuItem kContextHelpMenuItem{
    "", kContextHelpCommand, kContextHelpItem, {"Shift+F1"}, nullptr};

// The command ids of a program's view commands.
struct ViewCommandIds {
  int disk_input;
  int tape_input;
  int remove_rows;
  int zoom_in;
  int zoom_out;
  int zoom_normal;
  int do_conversion;
  int options;
  int view_log;
  int verify;
  int stop;
  int abort;
};

// The pictures of the tool bar's buttons.
enum class ToolIcon {
  none,  // a separator
  options,
  disk_input,
  tape_input,
  convert,
  stop,
  abort,
  cut,
  copy,
  paste,
  remove_rows,
  alias_info,
  view_log,
  verify,
  zoom_in,
  zoom_out,
  about,
  context_help,
};

struct ToolButton {
  int id;  // 0: a separator
  ToolIcon icon;
};

}  // namespace converters

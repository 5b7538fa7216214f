#pragma once
// A menu entry of a converter program's command table, as the programs'
// text tables list them, and the ids of the commands both programs have.

#include <array>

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

}  // namespace converters

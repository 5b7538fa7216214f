#pragma once
// The Help of asciiout's dialogs: a "Help" button, registered in the
// dialog under its id, and F1 anywhere in the dialog, both running the
// dialog's command of that id, which opens the dialog's help topic.

#include <functional>

class QDialogButtonBox;

namespace platform::ui {
class Dialog;
}

namespace asciiout {

void AddDialogHelp(platform::ui::Dialog& dialog, QDialogButtonBox& buttons, int id, std::function<void()> show);

}  // namespace asciiout

#pragma once
// The header repair as the main window offers it: one fix of the first
// failing check of resultTable2 in the working copy, saved where the user
// chooses and certified again.

#include <functional>

#include "lasvet/frontend/file_dialog.h"

namespace lasvet {

// attemptRepair. Nothing when resultTable2 holds no failure. The fix
// (runRepairFix) works on the working copy in lasvet's work folder:
//   failed: the box "An unexpected error happened during attempted
//     repair." ("Error Attempting Repair", critical icon);
//   the extension fix renamed lasFile: `certify` runs (the window's
//     doCertifyWork);
//   done: the save dialog ("Save Repaired File As", the folder and name of
//     lasFile, extension "las") until an answer stands. The LAS file itself
//     (by name or the same file) is replaced only after the question
//     "Caution! Please Think Carefully!" is answered Yes (No is preferred;
//     No shows the dialog again), and the working copy stays; another path
//     gets the copy and becomes lasFile, and the working copy goes; either
//     way `certify` runs. A cancelled dialog ends the attempt. Copies are
//     made whole or not at all (replaceWithCopy); one that fails gives the
//     failure box, and lasFile stays as it was.
void attemptRepair(FileDialog& dialog, const std::function<void()>& certify);

}  // namespace lasvet

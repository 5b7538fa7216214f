/*
 * Carries one header repair from the failing table through to a new certification. The repair is
 * made on a working copy, and the user's answers decide where that copy goes; only then is the
 * file that will be certified written. The table, the LAS path and the message boxes all come from
 * the shared run state, so certify must find lasFile already pointing at the repaired file.
 */
#include "lasvet/frontend/repair_attempt.h"

#include <sys/stat.h>

#include <string>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/header_repair.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/run_state.h"
#include "platform/files/file_system.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

void showRepairFailed() {
  runState().host->messageBox({std::string(ft::kRepairFailedText), std::string(ft::kRepairFailedTitle),
                               BoxIcon::critical, BoxButtons::ok, BoxAnswer::ok});
}

bool mayOverwriteLasFile() {
  return runState().host->messageBox({std::string(ft::kOverwriteQuestion), std::string(ft::kOverwriteTitle),
                                      BoxIcon::question, BoxButtons::yesNo, BoxAnswer::no}) == BoxAnswer::yes;
}

// Another file that exists is replaced only after the user said so.
bool mayReplaceOtherFile(const std::string& path) {
  // stat follows links, so a link counts by the file it leads to. A path that stat cannot reach
  // brings no question.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return true;
  return runState().host->messageBox({path + std::string(ft::kReplaceOtherTail), std::string(ft::kSaveRepairTitle),
                                      BoxIcon::question, BoxButtons::yesNo, BoxAnswer::no}) == BoxAnswer::yes;
}

}  // namespace

void attemptRepair(FileDialog& dialog, const std::function<void()>& certify) {
  RunState& state = runState();
  if (anyCheckFailed(state.resultTable2) == 0) return;
  const std::string workingCopy = repairCopyPath();
  const int16_t result = runRepairFix(workingCopy, state.resultTable2);
  if (result == kRepairFailed) {
    showRepairFailed();
    return;
  }
  if (result == kRepairRenamed) {
    certify();
    return;
  }
  for (;;) {
    // Built anew on each pass, so after a refusal the dialog starts from the LAS file's own folder
    // and name.
    std::string lasFile = state.lasFile;
    std::string extension(ft::kLasExtension);
    const std::string folder = folderOfPath(lasFile);
    const std::string chosen =
        dialog.chooseFile(FileDialogMode::save, folder, fileNameOfPath(lasFile), std::string(ft::kSaveRepairTitle),
                          extension);
    if (chosen.empty()) return;
    const bool lasFileItself = chosen == state.lasFile || platform::same_file(chosen, state.lasFile);
    if (lasFileItself ? !mayOverwriteLasFile() : !mayReplaceOtherFile(chosen)) continue;
    // When the chosen path is another spelling of the LAS file, the copy goes to the name the
    // state already holds.
    if (!replaceWithCopy(workingCopy, lasFileItself ? state.lasFile : chosen).ok()) {
      showRepairFailed();
      return;
    }
    if (!lasFileItself) {
      // Must come before certify, which would otherwise check the unrepaired file.
      state.lasFile = chosen;
      (void)platform::remove_file(workingCopy);
    }
    certify();
    return;
  }
}

}  // namespace lasvet

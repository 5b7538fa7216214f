// Where a job writes: the paths of the selected rows, the checks of an
// output before anything is written to it, and the readiness of a tape.

#include <errno.h>
#include <sys/stat.h>

#include "converters/shell/text_format.h"
#include "converters/view/tape_readiness.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/tape/tape_names.h"
#include "plexmoor/base_view.h"
#include "plexmoor/job_files.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;

// A folder and a name as one path: the folder alone for a tape.
std::string joined(const std::string& folder, const std::string& name) {
  return platform::is_tape_name(folder) ? folder : folder + name;
}

}  // namespace

void CBaseView::CollectSelectedRows() {
  jobRows_ = SelectedRecords();
  for (const JobRow& job : jobRows_) {
    job.record->outputPath = joined(CellText(job.row, ViewColumn::outputFolder),
                                    CellText(job.row, ViewColumn::outputName));
    job.record->inputPath = joined(CellText(job.row, ViewColumn::inputFolder),
                                   CellText(job.row, ViewColumn::inputName));
  }
  currentJob_ = 0;
}

void CBaseView::ApplyOutputDevice(bool toDisk, const std::string& outputTape) {
  const platform::ui::RedrawHold hold(grid_);
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const RowRecord record = GetRowItemPtr(row);
    if (!record || record->status == kStatusOkRow) continue;
    const std::string inputFolder = CellText(row, ViewColumn::inputFolder);
    if (toDisk) {
      SetCellValue(row, ViewColumn::outputFolder,
                   platform::is_tape_name(inputFolder) ? HomeOutputFolder() : inputFolder);
      SetCellValue(row, ViewColumn::outputName, DiskOutputName(*record));
    } else if (inputFolder == outputTape) {
      window_.Boxes().warn(texts::kSameTapeDrives);
    } else {
      SetCellValue(row, ViewColumn::outputFolder, outputTape);
      SetCellValue(row, ViewColumn::outputName, record->fileId);
    }
  }
}

bool CBaseView::RefuseOutputOverInput(const std::string& output,
                                      const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (output == input || platform::same_file(output, input)) {
      window_.Boxes().warn(texts::kOutputOverwritesInput);
      return true;
    }
  }
  return false;
}

int CBaseView::CheckOutputDestination(int row, LogicalFileRow& record) {
  platform::ui::MessageBoxes& boxes = window_.Boxes();
  if (platform::is_tape_name(record.outputPath)) {
    if (IsTapeReady(record.outputPath) == 0) return 0;
    return boxes.show(texts::kWholeTapeOverwritten, "", BoxButtons::ok_cancel, BoxIcon::question) ==
                   BoxAnswer::ok
               ? 1
               : 0;
  }
  std::string folder = CellText(row, ViewColumn::outputFolder);
  const std::string name = CellText(row, ViewColumn::outputName);
  for (;;) {
    const std::string& path = record.outputPath;
    platform::File existing;
    if (existing.open(path, platform::OpenMode::read).ok()) {
      (void)existing.close();
      if (boxes.show(path + texts::kOverwriteQuestion, "", BoxButtons::ok_cancel,
                     BoxIcon::question) == BoxAnswer::cancel)
        return 0;
    }
    // The job writes beside the output and renames when it is complete:
    // the check makes such a file and lets it go, so an existing output
    // stays as it is until a new one replaces it.
    platform::AtomicWriter beside;
    const platform::FileStatus made = beside.open(path);
    if (made.ok()) return 1;
    if (made.code == ENOENT) {
      // A folder that is not there yet is made (one level); the output
      // itself is left to the job.
      if (::mkdir(folder.c_str(), 0777) == 0) {
        madeFolders_.push_back(folder);
        boxes.tell(texts::kDestinationFolderCreated);
        return 1;
      }
      boxes.tell(texts::kDestinationFolderNotCreated);
      return 0;
    }
    std::string chosen = window_.Choosers().choose_folder(
        converters::format_text(texts::kSelectWritableDestination, made.text.c_str()), folder);
    if (chosen.empty()) return 0;
    if (chosen.back() != '/') chosen += '/';
    SetCellValue(row, ViewColumn::outputFolder, chosen);
    folder = chosen;
    record.outputPath = chosen + name;
  }
}

void CBaseView::WarnOutputSaid(JobOutput& output) {
  const std::string said = output.TakeSaid();
  if (!said.empty()) window_.Boxes().warn(said);
}

int CBaseView::IsTapeReady(const std::string& device) {
  return converters::PrepareTapeDrive(device, window_.Boxes()) ? 1 : 0;
}

}  // namespace plexmoor

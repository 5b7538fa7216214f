#pragma once
// CPackView: the Combine tab's logic. Its rows are single logical files;
// the selected rows are written, in selection order, into one new storage
// set whose Output Folder and Output Name every row names.

#include <string>

#include "plexmoor/base_view.h"

namespace plexmoor {

class CPackView : public CBaseView {
 public:
  CPackView(CPlexmoorApp& app, ViewWindow& window);

  // Combine Selected Files.
  void OnCombine();
  // The combine of the collected rows, DLIS or LIS.
  void CombineDlis();
  void CombineLis();

 protected:
  // The checks before a combine writes: no input named as the output, two
  // rows at least (else `tooFewInputs`), a destination that may be
  // written. False when the combine is refused (said to the user).
  bool MayCombine(const char* tooFewInputs);
  // After the combine's end, when its output on disk is not kept (not
  // written whole, or its name not taken): the rows copied into it are not
  // "Done": "Aborted by user" after an abort, else "Not Done".
  void ShowRowsOfSetNotKept(bool aborted, const std::string& output);

  void DefaultDiskOutput(const std::string& path, const std::string& outputPath,
                         const LogicalFileRow& record, const std::string& inputFolder,
                         std::string& folder, std::string& name) const override;
  std::string DiskOutputName(const LogicalFileRow& record) const override;
  int32_t StatusAfterOutputEdit(const LogicalFileRow& record) const override;
};

}  // namespace plexmoor

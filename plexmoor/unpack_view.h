#pragma once
// CUnpackView: the Extract tab's logic. Its rows are the logical files of
// the storage sets listed; each selected row is written as a storage set
// of its own, under its own Output Folder and Output Name.

#include <string>

#include "plexmoor/base_view.h"

namespace plexmoor {

class CUnpackView : public CBaseView {
 public:
  CUnpackView(CPlexmoorApp& app, ViewWindow& window);

  // Extract Selected Files: DLIS rows in passes, one storage set a pass,
  // until no selected row is left or a pass takes up none.
  void OnExtract();
  // One pass over the storage set of the first collected row: the rows it
  // took up.
  int ExtractDlis();
  void ExtractLis();

 protected:
  void DefaultDiskOutput(const std::string& path, const std::string& outputPath,
                         const LogicalFileRow& record, const std::string& inputFolder,
                         std::string& folder, std::string& name) const override;
  std::string DiskOutputName(const LogicalFileRow& record) const override;
  int32_t StatusAfterOutputEdit(const LogicalFileRow& record) const override;

 private:
  enum class RowOutcome { goOn, endPass, workerLeft };
  RowOutcome ExtractDlisRow(const JobRow& job, const std::shared_ptr<framesrv::Rp66File>& input,
                            const std::string& source);
};

}  // namespace plexmoor

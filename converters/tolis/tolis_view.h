#pragma once
// tolis's grid view, without widgets: DLIS inputs (disk files, or an input
// tape drive) become rows through the conversion server's DLIS class, which
// each row keeps open; the alias file is checked before a run and its
// unmapped channels shown on request; the Options add the output block
// size, the output format (LIS or TIF) and the alias file.

#include <iosfwd>
#include <memory>
#include <string>

#include "asciicore/dlis_interface.h"
#include "converters/tolis/storage_set_probe.h"
#include "converters/tolis/wellio_routines.h"
#include "converters/view/row_grid_view.h"

namespace tolis {

// A row: its status and its input's DLIS object, released with the row.
struct TolisRowRecord : converters::RowRecord {
  platform::ComPtr<asciicore::IasciioutDLIS> dlis;
};

class CTolisView : public converters::RowGridView {
 public:
  // `wellio` must outlive the view; the conversions and the tape probe
  // call it.
  CTolisView(converters::ViewHost& host, platform::registry::Profile profile, std::ostream& console,
             WellioRoutines& wellio);

  // Refused (0) when the conversion server cannot open the input as DLIS
  // or read its creation date; the user is told why.
  int AddInputRow(const std::string& input, const std::string& output, bool& first_file) override;
  void OnOptions() override;
  void OnViewAliasInfo();
  void RegisterCommands(platform::ui::CommandTable& commands) override;
  void SaveSettings() override;
  void ShowOptionPanes() override;

  // The interactive start-up's options: the alias file only when it
  // exists.
  void SetCommandLineOptions(const std::string& alias_path, bool tif, bool large_blocks,
                             bool combined);

  const std::string& alias_path() const { return alias_path_; }
  const std::string& alias_folder() const { return alias_folder_; }
  const std::string& alias_file_name() const { return alias_file_name_; }
  bool large_blocks() const { return large_blocks_; }
  bool tif_output() const { return tif_output_; }

 protected:
  std::string OutputExtension() const override;
  std::shared_ptr<converters::ConversionJob> MakeJob() override;
  // The alias file: the default one when none is set; a missing file asks
  // whether to go on.
  bool PrepareRun(const std::vector<platform::ui::RowRange>& ranges) override;
  void LoadSettings() override;

 private:
  WellioRoutines& wellio_;
  StorageSetProbe probe_;
  std::string alias_folder_;
  std::string alias_file_name_;
  std::string alias_path_;
  std::string tape_file_id_;
  bool large_blocks_ = true;
  bool tif_output_ = false;
};

}  // namespace tolis

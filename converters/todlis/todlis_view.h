#pragma once
// todlis's grid view, without widgets: LIS inputs (disk files, or an input
// tape drive) become rows with the date of their first file header; every
// input is added, a doubtful one with a warning. The Options choose the
// output device, the output mode and the log.

#include <iosfwd>
#include <memory>
#include <string>

#include "converters/todlis/wellio_routines.h"
#include "converters/view/row_grid_view.h"

namespace todlis {

class CTodlisGridView : public converters::RowGridView {
 public:
  // `wellio` must outlive the view; the conversions call it.
  CTodlisGridView(converters::ViewHost& host, platform::registry::Profile profile,
                  std::ostream& console, WellioRoutines& wellio);

  // Always adds a row: 1.
  int AddInputRow(const std::string& input, const std::string& output, bool& first_file) override;
  void OnOptions() override;
  void ShowOptionPanes() override;
  // The interactive start-up's /mode.
  void SetCommandLineOptions(bool combined);

 protected:
  std::string OutputExtension() const override;
  std::shared_ptr<converters::ConversionJob> MakeJob() override;

 private:
  WellioRoutines& wellio_;
};

}  // namespace todlis

/*
 * Supplies what todlis adds to the shared row grid: its traits, its options, its conversion job
 * and the way an input becomes a row. AddInputRow checks a tape or disk input, takes the date from
 * the LIS header, derives the output's name and only then touches the grid. The output mode and
 * the disk or tape choices are view state shared by these steps, so they have to be set before an
 * input is added.
 */
#include "converters/todlis/todlis_view.h"

#include <ctime>
#include <optional>

#include "converters/shell/output_names.h"
#include "converters/todlis/command_ids.h"
#include "converters/todlis/conversion_job.h"
#include "converters/todlis/lis_input_checks.h"
#include "converters/todlis/todlis_texts.h"
#include "converters/view/options_dialog.h"
#include "converters/view/row_cells.h"
#include "platform/files/file.h"
#include "platform/ui/cell_text.h"

namespace todlis {

namespace {

using converters::COptionsDlg;

const converters::ViewTraits kViewTraits{
    .titles = std::to_array(texts::kColumnTitles),
    .tips = std::to_array(texts::kColumnTips),
    .input_extension = texts::kLisExtension,
    .default_output_base = texts::kDefaultOutputBase,
    .browse_title = texts::kBrowseTitle,
    .last_folder_entry = texts::kLastLisDirEntry,
    .default_log_name = texts::kDefaultLogName,
    .no_log_message = texts::kNoLogFile,
    .no_log_icon = platform::ui::BoxIcon::warning,
    .disk_input = {.title = texts::kDiskInputTitle,
                   .filter = texts::kDiskInputFilter,
                   .default_extension = texts::kLisExtension,
                   .folder = {},
                   .file_name = {}},
    .converting_text = texts::kConvertingText,
    .empty_frames_stop = false,
    .accepted_tape = converters::TapeFormat::lis,
    .other_format_tape = texts::kDlisTape,
    .ids = ids::kViewCommands,
};

const converters::OptionsDialogTraits kOptionsTraits{
    .kind = converters::OptionsKind::todlis,
    .default_log_name = texts::kDefaultLogName,
    .help_context = 0x18005,
};

// The header date's day as a date-time cell's value; empty without one.
std::string header_date_value(const LisInputChecks& checks) {
  // The header date is eight characters, as in "99/12/31", which ends up in the cell as
  // "1999-12-31 00:00:00". Another length, or a date that doesn't parse, leaves the cell empty and
  // the row is still added.
  if (checks.headerDate().size() != 8) return {};
  const std::optional<int64_t> time = checks.ParseLisDate();
  if (!time) return {};
  const std::time_t when = static_cast<std::time_t>(*time);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  return platform::ui::date_time_value(local);
}

}  // namespace

CTodlisGridView::CTodlisGridView(converters::ViewHost& host, platform::registry::Profile profile,
                                 std::ostream& console, WellioRoutines& wellio)
    : RowGridView(host, kViewTraits, std::move(profile), console), wellio_(wellio) {}

std::string CTodlisGridView::OutputExtension() const { return texts::kDlisExtension; }

int CTodlisGridView::AddInputRow(const std::string& input, const std::string& output,
                                 bool& first_file) {
  LisInputChecks checks(host_.Boxes());
  converters::RowNames names;
  std::string size_text;
  std::string date_value;
  if (!disk_input_) {
    // Has to come first: the header's date and name read below are what this check leaves in
    // `checks`.
    checks.VerifyLisTape(input);
    date_value = header_date_value(checks);
    names = LisInputNames(input, output, combined_, true, checks.headerName());
  } else {
    platform::File file;
    int64_t size = 0;
    // A file that is missing or is no LIS is no row: its conversion could
    // only fail.
    if (!file.open(input, platform::OpenMode::read).ok() || !file.size(size).ok() ||
        !LisInputChecks::IsLisDiskFile(file)) {
      host_.Boxes().warn(input + texts::kInvalidLis);
      return 0;
    }
    // A negative size is raised to 0 before the cast, since -1 would turn into a huge unsigned
    // number.
    size_text = converters::FileSizeText(static_cast<uint64_t>(std::max<int64_t>(size, 0)));
    checks.ReadLisHeaderDate(file);
    date_value = header_date_value(checks);
    if (input.find('/') == std::string::npos) {
      // The row is added all the same, without its input's folder and name.
      host_.Boxes().warn(texts::kInvalidFilespec);
      // With an empty input the output falls back to the default base, LIStoDLIS.dlis.
      names = LisInputNames(std::string(), output, combined_, false, std::string());
    } else {
      names = LisInputNames(input, output, combined_, false, std::string());
    }
    // All rows of a combined output share one name and folder, taken from the first disk input.
    // The caller keeps the flag across its calls, so later inputs don't replace them.
    if (first_file && combined_) {
      output_name_ = names.output_name;
      output_folder_ = names.output_folder;
      first_file = false;
    }
  }

  // Reached only after the checks, so a refused disk file leaves no half-filled row.
  const int row = InsertRow();
  SetRowRecord(row, std::make_shared<converters::RowRecord>());
  FillCell(row, converters::kInputFolderColumn, names.input_folder);
  FillCell(row, converters::kInputNameColumn, names.input_name);
  FillCell(row, converters::kDateColumn, date_value);
  // Gets the same value as the date column, as it holds both day and time.
  FillCell(row, converters::kTimeColumn, date_value);
  FillCell(row, converters::kFileSizeColumn, size_text);
  // For tape output the folder cell shows the device and the name cell stays empty.
  FillCell(row, converters::kOutputFolderColumn, disk_output_ ? names.output_folder : output_tape_);
  FillCell(row, converters::kOutputNameColumn, disk_output_ ? names.output_name : std::string());
  return 1;
}

std::shared_ptr<converters::ConversionJob> CTodlisGridView::MakeJob() {
  return std::make_shared<CConversionJob>(log_path_, wellio_, true);
}

void CTodlisGridView::OnOptions() {
  COptionsDlg dialog(kOptionsTraits, Services());
  FillOptionsDialog(dialog);
  // Cancelling returns before any option is taken, so the view stays as it was.
  if (!host_.RunOptionsDialog(dialog)) return;
  TakeOptions(dialog, false);
  ShowOptionPanes();
}

void CTodlisGridView::SetCommandLineOptions(bool combined) {
  combined_ = combined;
  ShowOptionPanes();
}

void CTodlisGridView::ShowOptionPanes() {
  // Pane 1 is the one that TodlisWindowTraits lists second, with the mode sample. It reads
  // combined_, so call this after each change of mode.
  host_.SetPaneText(1, combined_ ? converters::kCombinedPane : converters::kSeparatePane);
}

}  // namespace todlis

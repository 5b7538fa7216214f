/*
 * Turns DLIS inputs into grid rows and holds the settings a DLIS-to-LIS or TIF conversion is made
 * with. AddInputRow opens an input through the server's DLIS class, works out the names for the
 * row and leaves the open object in the row's record, where OnViewAliasInfo later finds it.
 * Settings arrive from the profile, the command line or the Options dialog and meet in the same
 * fields, which MakeJob and ShowOptionPanes read. alias_path_ is the path actually used, while
 * alias_folder_ and alias_file_name_ hold the user's stored choice. PrepareRun settles alias_path_
 * and may refuse the run.
 */
#include "converters/tolis/tolis_view.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "asciicore/class_ids.h"
#include "asciicore/server_entry.h"
#include "converters/shell/output_names.h"
#include "converters/tolis/alias_check.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/conversion_job.h"
#include "converters/tolis/tolis_texts.h"
#include "converters/view/alias_info_dialog.h"
#include "converters/view/options_dialog.h"
#include "converters/view/row_cells.h"
#include "platform/com/class_table.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/xdg_folders.h"
#include "platform/ui/cell_text.h"
#include "platform/utilbase/search_path.h"

namespace tolis {

namespace {

using converters::COptionsDlg;

// Handed to RowGridView by the constructor. ConverterProgram::OnDropFiles compares input_extension
// with a dropped file's extension to decide whether to take the file.
const converters::ViewTraits kViewTraits{
    .titles = std::to_array(texts::kColumnTitles),
    .tips = std::to_array(texts::kColumnTips),
    .input_extension = texts::kDlisExtension,
    .default_output_base = texts::kDefaultOutputBase,
    .browse_title = texts::kBrowseTitle,
    .last_folder_entry = texts::kLastDlisDirEntry,
    .default_log_name = texts::kDefaultLogName,
    .no_log_message = texts::kNoLogFile,
    .no_log_icon = platform::ui::BoxIcon::none,
    .disk_input = {.title = texts::kDiskInputTitle,
                   .filter = texts::kDiskInputFilter,
                   .default_extension = texts::kDlisExtension,
                   .folder = {},
                   .file_name = {}},
    .converting_text = texts::kConvertingText,
    .empty_frames_stop = true,
    .accepted_tape = converters::TapeFormat::dlis,
    .other_format_tape = texts::kLisTape,
    .ids = ids::kViewCommands,
};

// The OLE dates of years up to 9999.
constexpr double kLastOleDay = 2958465.0;

const converters::OptionsDialogTraits kOptionsTraits{
    .kind = converters::OptionsKind::tolis,
    .default_log_name = texts::kDefaultLogName,
    .help_context = 0x18025,
    .alias_request = {.title = texts::kAliasChooserTitle,
                      .filter = texts::kAliasChooserFilter,
                      .default_extension = texts::kAliasExtension,
                      .folder = {},
                      .file_name = {}},
};

// An OLE date (days since 1899-12-30, the time of day as the fraction,
// counted forward from midnight also before that day) as a date-time
// cell's value; empty for 0, which the server gives for no date.
std::string creation_date_value(double ole) {
  // NaN and infinity must stop here, since casting them to an integer day below would be
  // undefined. The bound applies to both signs.
  if (ole == 0.0 || !std::isfinite(ole) || std::fabs(ole) > kLastOleDay) return {};
  double day = std::trunc(ole);
  // The fraction of a negative date is negative too, but still counts forward, hence fabs: -1.25
  // gives day -1 and 21600 seconds, which is 1899-12-29 06:00.
  long long seconds = std::llround(std::fabs(ole - day) * 86400.0);
  // Rounding can reach a full day, which would give hour 24. With 1.999999 the fraction is
  // 86399.91 seconds, rounded to 86400, so it becomes day 2 at 00:00.
  if (seconds >= 86400) {
    day += 1;
    seconds -= 86400;
  }
  using namespace std::chrono;
  const year_month_day date{sys_days{year{1899} / December / 30} +
                            days{static_cast<long long>(day)}};
  std::tm when{};
  // std::tm counts years from 1900 and months from 0. For 45000.75 the date is 2023-03-15, so
  // tm_year is 123, tm_mon is 2 and the hour is 18.
  when.tm_year = static_cast<int>(date.year()) - 1900;
  when.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  when.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  when.tm_hour = static_cast<int>(seconds / 3600);
  when.tm_min = static_cast<int>(seconds / 60 % 60);
  when.tm_sec = static_cast<int>(seconds % 60);
  return platform::ui::date_time_value(when);
}

// Returns 0 on failure as well, so a caller can't tell an unreadable file from an empty one.
uint64_t file_size(const std::string& path) {
  platform::File file;
  int64_t size = 0;
  if (!file.open(path, platform::OpenMode::read).ok() || !file.size(size).ok() || size < 0)
    return 0;
  return static_cast<uint64_t>(size);
}

}  // namespace

CTolisView::CTolisView(converters::ViewHost& host, platform::registry::Profile profile,
                       std::ostream& console, WellioRoutines& wellio)
    : RowGridView(host, kViewTraits, std::move(profile), console),
      wellio_(wellio),
      probe_(wellio) {}

// Gives the extension without its dot; AddInputRow adds the dot. The answer follows tif_output_,
// so it changes as soon as that field does.
std::string CTolisView::OutputExtension() const { return tif_output_ ? "tap" : "lis"; }

int CTolisView::AddInputRow(const std::string& input, const std::string& output, bool& first_file) {
  auto record = std::make_shared<TolisRowRecord>();
  std::string date_time;
  {
    host_.SetPaneText(0, texts::kScanningDlis);
    converters::ViewWaitCursor wait(host_);
    // Open reports twice, through its return value and through hr. Starting from E_FAIL makes an
    // hr that was not written count as a failure.
    platform::HRESULT hr = platform::E_FAIL;
    if (platform::failed(platform::create_instance(asciicore::DllGetClassObject,
                                                   asciicore::CLSID_DLIS, record->dlis)) ||
        platform::failed(record->dlis->Open(input, &hr)) || platform::failed(hr)) {
      host_.Boxes().warn(input + texts::kInvalidDlis);
      ShowReady();
      return 0;
    }
    platform::Variant created;
    if (platform::failed(record->dlis->get_CreationDate(&created))) {
      // The object is already open at this point, so it is closed before the input is refused. On
      // success it stays open, because the row's record keeps it.
      record->dlis->Close(&hr);
      host_.Boxes().warn(input + texts::kNoCreationDate);
      ShowReady();
      return 0;
    }
    date_time = creation_date_value(created.real());
    // A tape has no file name of its own to show, so the probe supplies an identifier. An empty
    // one brings a warning with the probe's text, but the row is still added.
    if (!disk_input_) {
      std::string result;
      tape_file_id_ = probe_.ProbeStorageSet(input, result);
      if (tape_file_id_.empty()) host_.Boxes().warn(result);
    }
  }
  ShowReady();

  const std::string extension = "." + OutputExtension();
  converters::RowNames names;
  std::string size_text;
  if (disk_input_) {
    names =
        converters::DiskInputNames(input, output, combined_, texts::kDefaultOutputBase, extension);
    size_text = converters::FileSizeText(file_size(input));
    // first_file belongs to the caller and spans a batch of calls. In combined mode the first
    // accepted input sets the common output name and folder, then clears the flag so that later
    // inputs leave them alone. Inputs refused above return before this and don't use it up.
    if (first_file && combined_) {
      output_name_ = names.output_name;
      output_folder_ = names.output_folder;
      first_file = false;
    }
  } else {
    // For a tape the folder column carries the input as it was given, and the name column the
    // identifier from the probe. The size text stays empty.
    names.input_folder = input;
    names.input_name = tape_file_id_;
    if (output.empty()) {
      // The Windows program's "c:\" is the home folder.
      names.output_folder = platform::home_folder() + "/";
      names.output_name = OutputBase(tape_file_id_, true) + extension;
    } else {
      converters::SplitPath(output, names.output_folder, names.output_name);
      // An output given as a folder alone leaves no name after the split, so the default base name
      // is used with the current extension.
      if (names.output_name.empty())
        names.output_name = std::string(texts::kDefaultOutputBase) + extension;
    }
  }

  const int row = InsertRow();
  // The row shares ownership of the record from here on, which keeps the DLIS object alive after
  // this method returns.
  SetRowRecord(row, record);
  FillCell(row, converters::kInputFolderColumn, names.input_folder);
  FillCell(row, converters::kInputNameColumn, names.input_name);
  FillCell(row, converters::kDateColumn, date_time);
  FillCell(row, converters::kTimeColumn, date_time);
  FillCell(row, converters::kFileSizeColumn, size_text);
  // With tape output the folder column shows the output tape and the name column is blank, so the
  // names worked out above are not displayed.
  FillCell(row, converters::kOutputFolderColumn, disk_output_ ? names.output_folder : output_tape_);
  FillCell(row, converters::kOutputNameColumn, disk_output_ ? names.output_name : std::string());
  return 1;
}

// Builds the job from the settings as they stand at this call. The format goes in as a number, 1
// for TIF and 0 for LIS, and the job gets the same wellio object as the probe.
std::shared_ptr<converters::ConversionJob> CTolisView::MakeJob() {
  return std::make_shared<CConversionJob>(
      log_path_, alias_path_, tif_output_ ? 1 : 0,
      large_blocks_ ? CConversionJob::kLargeBlockSize : CConversionJob::kSmallBlockSize, wellio_, true);
}

bool CTolisView::PrepareRun(const std::vector<platform::ui::RowRange>& ranges) {
  if (alias_path_.empty()) {
    const std::string found = platform::sms_searchPathName(texts::kDefaultAliasSearch);
    // A search result equal to the name searched for is taken as not found, and the program's own
    // folder is used instead. The path is kept in alias_path_, so the next run doesn't search
    // again.
    alias_path_ = found != texts::kDefaultAliasSearch
                      ? found
                      : platform::program_folder() + "/" + texts::kDefaultAliasName;
  }
  if (platform::file_exists(alias_path_)) return true;
  // Any answer but cancel lets the run go on with the missing file's path still set.
  if (host_.Boxes().show(alias_path_ + texts::kAliasMissingQuestion, std::string(),
                         platform::ui::BoxButtons::ok_cancel,
                         platform::ui::BoxIcon::none) != platform::ui::BoxAnswer::cancel) {
    return true;
  }
  // Cancelling forgets the path and both its parts, so the next run starts again from the default
  // search. The row headers of the given ranges are reset, as their conversion won't start.
  alias_folder_.clear();
  alias_file_name_.clear();
  alias_path_.clear();
  ResetRowHeaders(ranges);
  host_.Boxes().tell(texts::kSetAliasLocation);
  return false;
}

void CTolisView::OnViewAliasInfo() {
  // The file is read afresh each time: only what it maps now counts.
  AliasNameList names;
  if (!names.ReadAliasNames(alias_path_)) {
    host_.Boxes().tell(converters::kUnableToOpen + alias_path_);
    return;
  }
  const std::vector<platform::ui::RowRange> ranges = model_.selected_rows();
  // Without a selection row 1 is used, and a selection that begins at row 0 is also read as row 1.
  const int row = ranges.empty() ? 1 : std::max(ranges.front().first, 1);
  const auto* record = dynamic_cast<TolisRowRecord*>(GetRowRecord(row));
  if (record == nullptr || !record->dlis) return;

  converters::CAliasInfoDlg dialog;
  dialog.creationText = names.names().front();
  ChannelWalk walk;
  // The walk reports back through these two callbacks: the first sets up the progress range once
  // the count is known, the second moves it on.
  walk.started = [this](int count) { host_.BeginProgress(0, count + 4); };
  walk.stepped = [this] { host_.StepProgress(); };
  try {
    names.FindUnmappedChannels(dialog.channels, *record->dlis.get(), &walk);
  } catch (const AliasCheckFailure&) {
    // Progress is ended on the failure path too, before the warning appears.
    host_.EndProgress();
    host_.Boxes().warn(GetCell(row, converters::kInputFolderColumn) +
                       GetCell(row, converters::kInputNameColumn) + texts::kNoCreationDate);
    return;
  }
  host_.EndProgress();
  // A channel without a name makes the result unusable, so the warning replaces the dialog instead
  // of a partial list being shown.
  if (walk.unnamed_channel) {
    host_.Boxes().warn(texts::kOutdatedServer);
    return;
  }
  // An empty list means nothing is unmapped; the dialog then gets the text saying so in place of
  // channel names.
  if (dialog.channels.empty())
    dialog.channels.assign(std::begin(texts::kAllChannelsMapped),
                           std::end(texts::kAllChannelsMapped));
  host_.RunAliasInfoDialog(dialog);
}

void CTolisView::OnOptions() {
  COptionsDlg dialog(kOptionsTraits, Services());
  FillOptionsDialog(dialog);
  dialog.blockSizeChoice = large_blocks_ ? COptionsDlg::kLargeBlocks : COptionsDlg::kSmallBlocks;
  dialog.formatChoice = tif_output_ ? COptionsDlg::kTifFormat : COptionsDlg::kLisFormat;
  // An empty alias_folder_ means the default, shown in the dialog as the default folder text. The
  // same text coming back is turned into empty fields below, so an untouched default survives the
  // round trip.
  dialog.aliasFolder = alias_folder_.empty() ? texts::kDefaultAliasFolder : alias_folder_;
  dialog.aliasFileName = alias_folder_.empty() ? texts::kDefaultAliasName : alias_file_name_;
  if (!host_.RunOptionsDialog(dialog)) return;

  large_blocks_ = dialog.blockSizeChoice == COptionsDlg::kLargeBlocks;
  const bool tif = dialog.formatChoice == COptionsDlg::kTifFormat;
  // The comparison has to come before the assignment, and the assignment before TakeOptions,
  // because OutputExtension() reads tif_output_.
  const bool tif_changed = tif != tif_output_;
  // The rows' names take the new extension.
  tif_output_ = tif;
  TakeOptions(dialog, tif_changed);
  if (dialog.aliasFolder == texts::kDefaultAliasFolder) {
    alias_folder_.clear();
    alias_file_name_.clear();
  } else {
    alias_folder_ = dialog.aliasFolder;
    alias_file_name_ = dialog.aliasFileName;
  }
  // The two parts are joined without a separator, so the folder must end with its own slash.
  if (!alias_folder_.empty() && !alias_file_name_.empty())
    alias_path_ = alias_folder_ + alias_file_name_;
  ShowOptionPanes();
}

void CTolisView::SetCommandLineOptions(const std::string& alias_path, bool tif, bool large_blocks,
                                       bool combined) {
  // A file that doesn't exist leaves the earlier path in place. The folder and name fields are not
  // touched, so SaveSettings doesn't store a path given this way.
  if (platform::file_exists(alias_path)) alias_path_ = alias_path;
  tif_output_ = tif;
  large_blocks_ = large_blocks;
  combined_ = combined;
  ShowOptionPanes();
}

void CTolisView::ShowOptionPanes() {
  host_.SetPaneText(1, large_blocks_ ? texts::kLargeBlocksPane : texts::kSmallBlocksPane);
  host_.SetPaneText(2, tif_output_ ? texts::kTifPane : texts::kLisPane);
  host_.SetPaneText(3, combined_ ? converters::kCombinedPane : converters::kSeparatePane);
}

void CTolisView::RegisterCommands(platform::ui::CommandTable& commands) {
  RowGridView::RegisterCommands(commands);
  commands.on_command(ids::kViewAliasInfo, [this] { OnViewAliasInfo(); });
  commands.on_update(ids::kViewAliasInfo, [this](platform::ui::CommandState& state) {
    // Needs a known alias path and exactly one selected row. PrepareRun can set the path, so the
    // command may become available after a run.
    state.enabled = !alias_path_.empty() && HasSingleSelectedRow();
  });
}

void CTolisView::LoadSettings() {
  RowGridView::LoadSettings();
  alias_folder_ = profile_.get_string(converters::kSettingsSection, texts::kAliasFilePathEntry, "");
  alias_file_name_ =
      profile_.get_string(converters::kSettingsSection, texts::kAliasFileNameEntry, "");
  // The stored folder and name are kept even when the file is gone, so Options still shows them;
  // alias_path_ is set only for a file that exists.
  if (!alias_folder_.empty() && !alias_file_name_.empty() &&
      platform::file_exists(alias_folder_ + alias_file_name_)) {
    alias_path_ = alias_folder_ + alias_file_name_;
  }
}

void CTolisView::SaveSettings() {
  // If the file is missing, nothing is written and the entries already in the profile stay as they
  // were.
  if (!alias_folder_.empty() && !alias_file_name_.empty() &&
      platform::file_exists(alias_folder_ + alias_file_name_)) {
    profile_.write_string(converters::kSettingsSection, texts::kAliasFilePathEntry, alias_folder_);
    profile_.write_string(converters::kSettingsSection, texts::kAliasFileNameEntry,
                          alias_file_name_);
  }
  RowGridView::SaveSettings();
}

}  // namespace tolis

#include "asciiout/application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

#include "asciicore/asciicore.h"
#include "asciicore/record_interfaces.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/flip_file.h"
#include "asciiout/logical_files.h"
#include "asciiout/damaged_frames.h"
#include "asciiout/no_frame_data.h"
#include "asciiout/output_failure.h"
#include "asciiout/units_and_zones.h"
#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "converters/shell/batch_report.h"
#include "converters/shell/name_taken.h"
#include "converters/shell/terminal_text.h"
#include "converters/shell/text_format.h"
#include "converters/shell/unopened_file.h"
#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/formsrt/text_rules.h"

namespace asciiout {

namespace {

using converters::format_text;
using platform::ComPtr;
using platform::failed;
using platform::HRESULT;
using platform::formsrt::equals_nocase;
using platform::formsrt::to_upper;

// How often the batch run looks at a running conversion's Status.
constexpr std::chrono::milliseconds kPollInterval{200};
// The most decimals an index format can show.
constexpr int kMostIndexDecimals = 9;

int direction_of(const std::string& text) { return equals_nocase(text, texts::kDecreasing) ? -1 : 1; }

// The decimals an index format "Fnn.d" shows: its last character.
int format_decimals(const std::string& format) {
  const char last = format.empty() ? '0' : format.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

// Widens `format` to show `decimals` when it shows fewer: its text up to
// its last point, then the decimals. False when more than nine are asked
// for.
bool widen_format(std::string& format, int decimals) {
  if (decimals <= format_decimals(format)) return true;
  if (decimals > kMostIndexDecimals) return false;
  format = format_text("%s.%d", format.substr(0, format.rfind('.')).c_str(), decimals);
  return true;
}

bool is_las_style(const std::string& style) { return style.find(texts::kLasMark) != std::string::npos; }

// A LAS output's name must end in ".las" (any case) when its last part has
// an extension at all.
bool las_extension_fits(const std::string& asciiFile) {
  const std::string name = platform::file_name(asciiFile);
  const size_t point = name.rfind('.');
  return point == std::string::npos || equals_nocase(std::string_view(name).substr(point + 1), texts::kLasExtension);
}

// The names a channel of the output description is looked for by in the
// file: its other names and its name, each without its subscript, in
// capitals.
std::vector<std::string> wanted_names(const asciicore::tChannel& channel) {
  std::vector<std::string> names;
  for (const std::string& other : channel.OtherName) {
    if (!other.empty()) names.push_back(to_upper(StripArraySpec(other)));
  }
  if (!channel.Name.empty()) names.push_back(to_upper(StripArraySpec(channel.Name)));
  return names;
}

// Where the conversion of a file indexed in tenths of an inch stops when no
// stop is given (6,000,000 tenths of an inch).
constexpr double kDepthLimitFeet = 50000.0;
constexpr char kTenthsOfInch[] = ".1IN";

// One batch conversion, its checks and settings in the order they are made;
// each step answers an exit code, 0 to go on.
class BatchRun {
 public:
  BatchRun(const CAsciiOutCommandLineInfo& line, std::ostream& out, std::ostream& err,
           const ServerObjectMaker& objects)
      : line_(line), out_(out), err_(err), objects_(objects) {}

  int Run() {
    int code = CheckFiles();
    if (code == 0) code = ReadDirections();
    if (code == 0) code = ReadIndexSettings();
    if (code == 0) code = ReadOutputSettings();
    if (code == 0) code = Convert();
    return code;
  }

 private:
  // The text is a message whose names were quoted where they were put in;
  // its own line ends stay.
  int End(int code, const std::string& text) {
    err_ << format_text(texts::kErrorLead, code) << text << '\n';
    return code;
  }

  // A warning names what the input and the output description hold (logical
  // files, frames, channels): control bytes among them reach the terminal
  // escaped.
  void Warn(const std::string& text) {
    err_ << format_text(texts::kWarningLine, converters::TerminalText(text).c_str());
  }

  std::string FailureLine() const {
    return format_text(texts::kFailureLine, line_.dlisFile.c_str(), line_.asciiFile.c_str(), line_.odfFile.c_str());
  }

  // The ASCII output must not exist, nor be written by another run; the
  // DLIS file must open, as a file and through the DLIS class; the output
  // description must open and read without errors.
  int CheckFiles() {
    const std::string& ascii = line_.asciiFile;
    if (ascii.empty()) return End(kExitNoAscii, texts::kNoAsciiLine);
    if (converters::NameTaken(ascii)) return End(kExitAsciiExists, format_text(texts::kAsciiExistsLine, ascii.c_str()));
    // Nor is an output another run is converting into: it takes its name
    // when that run is done.
    if (const std::string writing = FlipFile::LiveOne(ascii); !writing.empty()) {
      return End(kExitAsciiExists,
                 format_text(texts::kAsciiBeingWrittenLine, ascii.c_str(), writing.c_str()));
    }
    const std::string& dlisFile = line_.dlisFile;
    if (dlisFile.empty()) return End(kExitNoDlis, texts::kNoDlisLine);
    if (const std::optional<std::string> unopened =
            converters::UnopenedFileLine(dlisFile, texts::kDlisMissingLine, texts::kDlisInputRole)) {
      return End(kExitDlisMissing, *unopened);
    }
    if (failed(MakeServerObject(objects_, asciicore::CLSID_DLIS, dlis_))) {
      return DlisNotOpened(texts::kDlisClassNotMade);
    }
    HRESULT hr = platform::E_FAIL;
    if (failed(dlis_->Open(dlisFile, &hr)) || failed(hr)) return DlisNotOpened(texts::kDlisNotReadable);
    const std::string& odfFile = line_.odfFile;
    if (odfFile.empty()) return End(kExitNoOdf, texts::kNoOdfLine);
    if (const std::optional<std::string> unopened =
            converters::UnopenedFileLine(odfFile, texts::kOdfMissingLine, texts::kOdfInputRole)) {
      return End(kExitOdfMissing, *unopened);
    }
    if (failed(MakeServerObject(objects_, asciicore::CLSID_LDF, odf_))) return OdfNotRead(texts::kOdfClassNotMade);
    (void)odf_->Open(odfFile, &hr);
    std::string message;
    int16_t errors = 0;
    if (failed(odf_->Validate(&message, &errors)) || errors != 0) {
      return OdfNotRead(message.empty() ? format_text(texts::kOdfErrorsCounted, errors) : message);
    }
    return 0;
  }

  // "Failed to open DLIS file" with the file and the reason.
  int DlisNotOpened(const char* reason) {
    return End(kExitDlisNotOpened, texts::kDlisNotOpenedLine + format_text(texts::kDlisNotOpenedReason,
                                                                             line_.dlisFile.c_str(), reason));
  }

  // "Unable to read the ODF file." with the file and the reason.
  int OdfNotRead(const std::string& reason) {
    return End(kExitOdfNotRead,
               texts::kOdfNotReadLine + format_text(texts::kOdfNotReadReason, line_.odfFile.c_str(), reason.c_str()));
  }

  // The file's index direction and the wanted one; when they differ the
  // rows go to the flip file first.
  int ReadDirections() {
    std::string fileDirection;
    if (failed(dlis_->get_IndexDirection(&fileDirection))) {
      return End(kExitNoIndexDirection, texts::kNoIndexDirectionLine);
    }
    fileDirection_ = direction_of(fileDirection);
    direction_ = line_.direction;
    if (!line_.directionGiven) {
      std::string wanted;
      odf_->get_DesiredDirection(&wanted);
      if (!wanted.empty()) direction_ = direction_of(wanted);
    }
    flipped_ = direction_ != 0 && direction_ != fileDirection_;
    // The output is written under a temporary name beside it and named
    // when the run succeeded; its folder must be there.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(line_.asciiFile).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      return End(kExitConversionFailed,
                 FailureLine() + format_text(texts::kFolderMissingReason, folder.string().c_str()));
    }
    const platform::FileStatus created = flip_.Create(line_.asciiFile);
    if (!created.ok()) {
      return End(kExitFlipNotCreated,
                 format_text(texts::kFlipNotCreatedLine, flip_.path().c_str(), created.text.c_str()));
    }
    return 0;
  }

  // The index format, the step and its units, the step zones: from the
  // command line, else from the output description. A step or zones with
  // more decimals than the format shows widen it.
  int ReadIndexSettings() {
    if (line_.indexFormatError) return End(kExitIndexFormatError, texts::kIndexFormatErrorLine);
    indexFormat_ = line_.indexFormat;
    if (!line_.indexFormatGiven) {
      std::string precision;
      odf_->get_IndexPrecision(&precision);
      if (!precision.empty()) indexFormat_ = precision;
    }
    int16_t zones = 0;
    StepZone defaultZone;
    if (!ReadStepZone(0, defaultZone, stepUnits_, zones)) return OdfNotRead(texts::kOdfStepNotRead);
    if (line_.stepUnitsGiven) stepUnits_ = line_.stepUnits;

    if (line_.stepError) return End(kExitStepError, texts::kStepErrorLine);
    step_ = defaultZone.spacing;
    if (line_.stepGiven && line_.step != asciicore::kAbsentValue) {
      if (!widen_format(indexFormat_, line_.stepDecimals)) {
        return End(kExitStepDecimals, format_text(texts::kStepDecimalsLine, line_.stepDecimals));
      }
      step_ = line_.step;
    }

    if (zones > 1) {
      for (int16_t k = 0; k < zones; ++k) {
        StepZone zone;
        std::string units;
        int16_t total = 0;
        if (ReadStepZone(k, zone, units, total)) zones_.push_back(zone);
      }
      const int decimals = MaxZoneDecimals(zones_);
      if (!widen_format(indexFormat_, decimals)) {
        return End(kExitZoneDecimals, format_text(texts::kZoneDecimalsLine, decimals));
      }
    }
    return 0;
  }

  bool ReadStepZone(int16_t which, StepZone& zone, std::string& units, int16_t& zones) {
    bool hasIndex = false;
    HRESULT hr = platform::E_FAIL;
    return !failed(odf_->GetStepRate(&zone.spacing, &units, &which, &zones, &hasIndex, &zone.start, &zone.stop, &hr)) &&
           !failed(hr);
  }

  // Style, wrap, absent values, start and stop, and the selected
  // parameters and channels.
  int ReadOutputSettings() {
    std::string odfStyle;
    odf_->get_Format(&odfStyle);
    if (line_.styleGiven) {
      style_ = line_.style;
      canadian_ = line_.canadian;
    } else if (!odfStyle.empty()) {
      int16_t odfCanadian = 0;
      odf_->get_Canadian(&odfCanadian);
      style_ = odfStyle;
      // -1: the description does not say.
      canadian_ = odfCanadian > 0;
    } else {
      style_ = texts::kStyleLas20;
      canadian_ = line_.canadian;
    }
    if (is_las_style(style_) && !las_extension_fits(line_.asciiFile)) {
      return End(kExitLasExtension, texts::kLasExtensionLine);
    }

    int32_t odfWrap = 0;
    odf_->get_ODFAllowWrap(&odfWrap);
    wrap_ = line_.wrapGiven ? line_.wrap : odfWrap != 0;
    if (style_.find(texts::kStyleLas12) == std::string::npos && style_.find(texts::kStyleLas20) == std::string::npos) {
      wrap_ = false;
    }
    int32_t odfShowAbsents = 0;
    odf_->get_ShowAbsentValues(&odfShowAbsents);
    showAbsents_ = line_.showAbsentsGiven ? line_.showAbsents : odfShowAbsents != 0;

    if (line_.startError) return End(kExitStartError, format_text(texts::kStartErrorLine, line_.startWord.c_str()));
    if (line_.stopError) return End(kExitStopError, format_text(texts::kStopErrorLine, line_.stopWord.c_str()));
    start_ = line_.start;
    stop_ = line_.stop;
    if (line_.startGiven && line_.stopGiven && start_ > stop_) {
      return End(kExitStartError,
                 format_text(texts::kStartAboveStopLine, line_.startWord.c_str(), line_.stopWord.c_str()));
    }
    // In the file's order; a lone start or stop stays what it is.
    if (line_.startGiven && line_.stopGiven && fileDirection_ < 0) std::swap(start_, stop_);

    HRESULT hr = platform::E_FAIL;
    if (failed(odf_->GetParameters(&parameterCount_, &parameters_, &hr)) || failed(hr) ||
        failed(odf_->GetChannels(&channelCount_, &channels_, &hr)) || failed(hr)) {
      return OdfNotRead(texts::kOdfContentsNotRead);
    }
    NameChannelsTheFileLacks();
    GiveChannelsTheDefaultFormat();
    return 0;
  }

  // A channel the description gives no format is written as the window's
  // channel grid writes it: in the format a new row gets.
  void GiveChannelsTheDefaultFormat() {
    for (const auto& object : channels_) {
      asciicore::tChannel channel;
      const ComPtr<asciicore::IasciioutChannel> record = ChannelRecord(object, channel);
      if (!record || !channel.Precision.empty()) continue;
      channel.Precision = texts::kDefaultFormat;
      HRESULT hr = platform::S_OK;
      record->SetChannel(&channel, &hr);
    }
  }

  // The description's channels that the file has under none of their
  // names are left out of the output; the user is told which.
  void NameChannelsTheFileLacks() {
    int16_t count = 0;
    platform::UnknownList fileChannels;
    HRESULT hr = platform::E_FAIL;
    if (failed(dlis_->GetChannels(&count, &fileChannels, &hr)) || failed(hr)) return;
    std::vector<std::string> inFile;
    for (const auto& object : fileChannels) {
      asciicore::tChannel channel;
      if (ChannelRecord(object, channel)) inFile.push_back(to_upper(channel.OtherName[0]));
    }
    std::string lacked;
    for (const auto& object : channels_) {
      asciicore::tChannel channel;
      if (!ChannelRecord(object, channel)) continue;
      const std::vector<std::string> names = wanted_names(channel);
      const bool found = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(inFile.begin(), inFile.end(), name) != inFile.end();
      });
      if (!found) lacked += (lacked.empty() ? "" : ", ") + (channel.Name.empty() ? channel.OtherName[0] : channel.Name);
    }
    if (!lacked.empty()) {
      Warn(format_text(texts::kChannelsMissing, line_.odfFile.c_str(), line_.dlisFile.c_str(), lacked.c_str()));
    }
  }

  // The frames the server will not convert, as its analysis found them.
  void NameFramesRefused(const ComPtr<asciicore::IasciioutConvert>& convert) {
    ComPtr<asciicore::IasciioutConvertReport> report;
    std::vector<std::string> frames;
    if (failed(convert->QueryInterface(asciicore::IasciioutConvertReport::iid, report.put_void())) ||
        failed(report->GetRefusedFrames(&frames)) || frames.empty()) {
      return;
    }
    std::string names;
    for (const std::string& frame : frames) names += (names.empty() ? "" : ", ") + frame;
    Warn(format_text(texts::kFramesRefused, line_.dlisFile.c_str(), names.c_str()));
  }

  // The channel object of a list's element and its record; null when it
  // has none.
  static ComPtr<asciicore::IasciioutChannel> ChannelRecord(const ComPtr<platform::IUnknown>& object,
                                                          asciicore::tChannel& channel) {
    ComPtr<asciicore::IasciioutChannel> record;
    if (!object || failed(object->QueryInterface(asciicore::IasciioutChannel::iid, record.put_void())) ||
        failed(record->GetChannel(&channel))) {
      return {};
    }
    return record;
  }

  int Convert() {
    // The server would take the end of a file cut short for the end of its
    // data, or pass damage over, and call the rows it read a successful
    // conversion.
    if (const std::optional<std::string> incomplete =
            converters::IncompleteInputText(line_.dlisFile, texts::kDlisInputRole)) {
      return End(kExitConversionFailed, FailureLine() + " " + *incomplete);
    }
    const std::string notStarted = format_text(texts::kNotStartedLine, line_.dlisFile.c_str());
    ComPtr<asciicore::IasciioutConvert> convert;
    if (failed(MakeServerObject(objects_, asciicore::CLSID_convert, convert))) return End(kExitNotStarted, notStarted);
    HRESULT hr = platform::E_FAIL;
    if (failed(convert->Initialize(line_.dlisFile, style_, canadian_ ? 1 : 0, flip_.path(), indexFormat_, start_,
                                   stop_, stepUnits_, step_, stepUnits_, parameterCount_, parameters_,
                                   channelCount_, channels_, 0, {}, 0, {}, wrap_ ? 1 : 0, asciicore::kAbsentValue,
                                   &hr)) ||
        failed(hr)) {
      return End(kExitNotStarted,
                 notStarted + (hr == platform::E_INVALIDARG ? IndexUnitsReason(*convert.get()) : ""));
    }
    NameFramesRefused(convert);
    convert->put_ShowAbsentValues(showAbsents_ ? 1 : 0);
    if (zones_.size() > 1) {
      for (size_t k = 0; k < zones_.size(); ++k) {
        if (failed(convert->SetStepRate(zones_[k].spacing, stepUnits_, static_cast<int16_t>(k), 0, zones_[k].start,
                                        0.0, &hr)) ||
            failed(hr)) {
          return End(kExitNotStarted, notStarted);
        }
      }
    }
    if (failed(convert->Start(&hr)) || failed(hr)) return End(kExitNotStarted, notStarted);

    HRESULT status = platform::S_FALSE;
    platform::Clock& clock = platform::current_clock();
    do {
      clock.sleep(kPollInterval);
      if (failed(convert->get_Status(&status))) status = platform::E_FAIL;
    } while (status == platform::S_FALSE);
    convert->Close();
    // Close may still find the run failed (a STOP line it cannot correct).
    if (failed(convert->get_Status(&status))) status = platform::E_FAIL;
    if (status != platform::S_OK) {
      if (const std::optional<std::string> damaged =
              DamagedFramesLine(*convert.get(), line_.dlisFile, texts::kDlisInputRole)) {
        return End(kExitConversionFailed, FailureLine() + " " + *damaged);
      }
      if (const std::optional<std::string> empty =
              NoFrameDataLine(*convert.get(), line_.dlisFile, texts::kDlisInputRole)) {
        return End(kExitConversionFailed, FailureLine() + " " + *empty);
      }
      // The system's reason, kept by the server from the write it refused.
      const std::string refused = OutputFailureReason(*convert.get());
      if (!refused.empty()) {
        return End(kExitConversionFailed, FailureLine() + format_text(texts::kAsciiRefusedReason,
                                                                      line_.asciiFile.c_str(), refused.c_str()));
      }
      std::string reason = NoRowsReason();
      if (reason.empty()) {
        // A first frame's wild index the frames after it could not tell
        // starts the run where no other frame follows.
        if (const std::optional<std::string> passedOver =
                PassedOverNoRowsLine(*convert.get(), line_.dlisFile, texts::kDlisInputRole)) {
          reason = " " + *passedOver;
        }
      }
      return End(kExitConversionFailed, FailureLine() + reason);
    }
    const int code = flipped_ ? TurnRowsAround() : NameTheOutput();
    if (code != 0) return code;
    const std::optional<std::string> passedOver =
        PassedOverFramesLine(*convert.get(), line_.dlisFile, texts::kDlisInputRole);
    if (passedOver) Warn(*passedOver);
    TellWhatWasLeftOut(*convert.get());
    // A run that passed frames over read less than its input holds: its
    // rows are kept, but it is no plain success.
    out_ << format_text(passedOver ? texts::kConvertedPassingOverLine : texts::kSuccessLine,
                        line_.dlisFile.c_str(), line_.asciiFile.c_str(), line_.odfFile.c_str())
         << '\n';
    return passedOver ? kExitFramesPassedOver : 0;
  }

  // The output written under its temporary name gets its own; a file that
  // took the name meanwhile is not replaced.
  int NameTheOutput() {
    const platform::FileStatus named = flip_.PutInPlace(line_.asciiFile, ExistingOutput::kept);
    if (!named.ok()) {
      return End(kExitConversionFailed,
                 format_text(texts::kOutputNotPlaced, line_.asciiFile.c_str(), named.text.c_str()));
    }
    return 0;
  }

  // The units object, made when a reason needs it; null when it cannot be.
  const UnitsAndZones* Units() {
    if (!units_) {
      ComPtr<asciicore::IasciioutUnits> object;
      if (failed(MakeServerObject(objects_, asciicore::CLSID_asciioutUnits, object))) return nullptr;
      units_ = std::make_unique<UnitsAndZones>(std::move(object));
    }
    return units_.get();
  }

  std::string FileIndexUnits() {
    std::string units;
    if (failed(dlis_->get_IndexUnits(&units))) units.clear();
    return units;
  }

  // The LAS name of the file's index units, which the units object knows
  // them by. The DLIS class gives the units as the file writes them when it
  // read no frame ("s", "0.1 in"); the conversion always by their LAS name:
  // `convert`, set up again leaving the output's units to the file, answers
  // the file's. The units as the DLIS class gives them when it cannot.
  std::string FileIndexLasUnits(asciicore::IasciioutConvert& convert) {
    HRESULT hr = platform::E_FAIL;
    std::string units;
    if (failed(convert.Initialize(line_.dlisFile, style_, canadian_ ? 1 : 0, flip_.path(), indexFormat_, start_,
                                  stop_, {}, step_, {}, 0, {}, 0, {}, 0, {}, 0, {}, wrap_ ? 1 : 0,
                                  asciicore::kAbsentValue, &hr)) ||
        failed(hr) || failed(convert.get_IndexUnits(&units))) {
      return FileIndexUnits();
    }
    return units;
  }

  // Why the step's units do not fit the file's index.
  std::string IndexUnitsReason(asciicore::IasciioutConvert& convert) {
    return StepUnitsRefusal(Units(), FileIndexUnits(), FileIndexLasUnits(convert), stepUnits_);
  }

  // Why a run given an interval wrote no row: its LAS output ends at its
  // "~A" line. The interval and what is known of the file's index range;
  // empty when the run failed otherwise.
  std::string NoRowsReason() {
    if ((!line_.startGiven && !line_.stopGiven) || !is_las_style(style_)) return {};
    // The output's last line, from its tail.
    std::ifstream output(flip_.path(), std::ios::binary | std::ios::ate);
    if (!output) return {};
    const std::streamoff size = output.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 256);
    std::string text(static_cast<size_t>(tail), '\0');
    output.seekg(size - tail);
    if (!output.read(text.data(), tail)) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t lastLine = text.find_last_of('\n');
    if (text.compare(lastLine == std::string::npos ? 0 : lastLine + 1, 2, "~A") != 0) return {};

    double first = asciicore::kAbsentValue;
    double last = asciicore::kAbsentValue;
    if (failed(dlis_->get_StartIndex(&first))) first = asciicore::kAbsentValue;
    if (failed(dlis_->get_StopIndex(&last))) last = asciicore::kAbsentValue;
    const std::string fileUnits = FileIndexUnits();
    const std::string units = stepUnits_.empty() ? fileUnits : stepUnits_;
    if (const UnitsAndZones* converter = Units(); converter != nullptr && units != fileUnits) {
      first = converter->ConvertIndexValue(first, fileUnits, units);
      last = converter->ConvertIndexValue(last, fileUnits, units);
    }
    const auto shown = [](double value) {
      return value == asciicore::kAbsentValue ? std::string("...") : format_text("%.10g", value);
    };
    const bool increasing = fileDirection_ > 0;
    const double low = increasing ? start_ : stop_;
    const double high = increasing ? stop_ : start_;
    std::string range;
    if (first != asciicore::kAbsentValue) {
      range = last != asciicore::kAbsentValue
                  ? format_text(texts::kIndexRuns, shown(first).c_str(), shown(last).c_str(), units.c_str())
                  : format_text(texts::kIndexStarts, shown(first).c_str(), units.c_str());
    }
    return format_text(texts::kNoRowsReason, shown(low).c_str(), shown(high).c_str(), units.c_str(),
                       range.c_str());
  }

  // The logical files after the first, and the 50,000 ft the server stops
  // at without a stop, are told.
  void TellWhatWasLeftOut(asciicore::IasciioutConvert& convert) {
    const std::vector<std::string> files = LogicalFileIds(line_.dlisFile);
    if (files.size() > 1) {
      std::string leftOut;
      for (size_t k = 1; k < files.size(); ++k) leftOut += (k > 1 ? ", " : "") + files[k];
      Warn(format_text(texts::kFilesLeftOut, line_.dlisFile.c_str(), static_cast<int>(files.size()),
                       files.front().c_str(), leftOut.c_str()));
    }
    // Without a stop the server stops such a file at 50,000 ft: a last row
    // within a step of it tells that the data may go on.
    if (line_.stopGiven || fileDirection_ < 0 || FileIndexUnits() != kTenthsOfInch) return;
    const UnitsAndZones* units = Units();
    double current = asciicore::kAbsentValue;
    if (units == nullptr || failed(convert.get_CurrentIndex(&current))) return;
    const double limit = units->ConvertIndexValue(kDepthLimitFeet, std::string(texts::kFeetUnits), stepUnits_);
    if (current + std::fabs(step_) >= limit) Warn(format_text(texts::kDepthLimitReached, line_.dlisFile.c_str()));
  }

  // The LAS class rewrites the temporary file into the ASCII file in the
  // wanted direction; the temporary file goes in any case.
  int TurnRowsAround() {
    const std::string& ascii = line_.asciiFile;
    platform::File flipped;
    const platform::FileStatus opened = flipped.open(flip_.path(), platform::OpenMode::read);
    if (!opened.ok()) {
      return End(kExitConversionFailed,
                 format_text(texts::kFlipNotReadLine, flip_.path().c_str(), opened.text.c_str()));
    }
    (void)flipped.close();
    const std::string notWritten = format_text(texts::kAsciiNotWrittenLine, ascii.c_str());
    ComPtr<asciicore::IasciioutLAS> las;
    if (failed(MakeServerObject(objects_, asciicore::CLSID_asciioutLAS, las))) {
      return End(kExitConversionFailed, notWritten);
    }
    HRESULT hr = platform::E_FAIL;
    HRESULT fixed = platform::E_FAIL;
    if (!failed(las->Open(flip_.path(), &hr)) && !failed(hr)) {
      if (failed(las->Fix(ascii, direction_ > 0 ? texts::kFixIncreasing : texts::kFixDecreasing, &fixed))) {
        fixed = platform::E_FAIL;
      }
    }
    las->Close(&hr);
    return failed(fixed) ? End(kExitConversionFailed, notWritten) : 0;
  }

  const CAsciiOutCommandLineInfo& line_;
  std::ostream& out_;
  std::ostream& err_;
  const ServerObjectMaker& objects_;
  std::unique_ptr<UnitsAndZones> units_;

  ComPtr<asciicore::IasciioutDLIS> dlis_;
  ComPtr<asciicore::IasciioutLDF> odf_;
  int fileDirection_ = 1;
  int direction_ = 0;
  // The output's temporary file, and whether its rows are turned around
  // into the output.
  FlipFile flip_;
  bool flipped_ = false;
  std::string indexFormat_;
  double step_ = asciicore::kAbsentValue;
  std::string stepUnits_;
  std::vector<StepZone> zones_;
  std::string style_;
  bool canadian_ = false;
  bool wrap_ = false;
  bool showAbsents_ = false;
  double start_ = asciicore::kAbsentValue;
  double stop_ = asciicore::kAbsentValue;
  int16_t parameterCount_ = 0;
  platform::UnknownList parameters_;
  int16_t channelCount_ = 0;
  platform::UnknownList channels_;
};

}  // namespace

CAsciiOutApp::CAsciiOutApp(std::ostream& out, std::ostream& err, ServerObjectMaker objects)
    : out_(out), err_(err), objects_(std::move(objects)) {}

bool CAsciiOutApp::RunBatchConversion(const CAsciiOutCommandLineInfo& commandLine) {
  if (!commandLine.usageError.empty() && !commandLine.help) {
    err_ << format_text(texts::kUsageLine, commandLine.usageError.c_str());
    SetExitCode(kExitUsage);
    return false;
  }
  if (commandLine.interactive) return true;
  if (commandLine.help) {
    for (const char* line : texts::kHelpLines) out_ << line << '\n';
    for (const ExitCodeMeaning& row : kExitCodeMeanings) {
      out_ << format_text("  %-4d %s", ShellStatus(row.code), row.meaning);
      if (row.code != ShellStatus(row.code)) out_ << format_text(" (%d)", row.code);
      out_ << '\n';
    }
    SetExitCode(kExitHelp);
    return false;
  }
  SetExitCode(BatchRun(commandLine, out_, err_, objects_).Run());
  return false;
}

int RunAsciiout(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                const ServerObjectMaker& objects, const WindowRunner& window) {
  CAsciiOutApp app(out, err, objects);
  CAsciiOutCommandLineInfo commandLine;
  commandLine.ParseCommandLine(words);
  if (app.RunBatchConversion(commandLine)) {
    if (window) return ShellStatus(window(commandLine));
    err << texts::kNoWindow;
    return kExitNoWindow;
  }
  return ShellStatus(app.ExitInstance());
}

}  // namespace asciiout

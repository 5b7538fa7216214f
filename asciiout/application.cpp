#include "asciiout/application.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <utility>

#include "asciicore/asciicore.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/flip_file.h"
#include "asciiout/view_helpers.h"
#include "converters/shell/text_format.h"
#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/formsrt/text_rules.h"

namespace asciiout {

namespace {

using converters::format_text;
using platform::ComPtr;
using platform::failed;
using platform::HRESULT;
using platform::formsrt::equals_nocase;

// How often the batch run looks at a running conversion's Status.
constexpr std::chrono::milliseconds kPollInterval{200};
// The most decimals an index format can show.
constexpr int kMostIndexDecimals = 9;

bool opens_for_reading(const std::string& path) {
  platform::File file;
  return file.open(path, platform::OpenMode::read).ok();
}

// Something, even a link to nothing, already has the name: writing there
// would replace it or write through the link.
bool name_taken(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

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

// One batch conversion, its checks and settings in the order they are made;
// each step answers an exit code, 0 to go on.
class BatchRun {
 public:
  BatchRun(const CAsciiOutCommandLineInfo& line, std::ostream& console, const ServerObjectMaker& objects)
      : line_(line), console_(console), objects_(objects) {}

  int Run() {
    int code = CheckFiles();
    if (code == 0) code = ReadDirections();
    if (code == 0) code = ReadIndexSettings();
    if (code == 0) code = ReadOutputSettings();
    if (code == 0) code = Convert();
    return code;
  }

 private:
  int End(int code, const std::string& text) {
    console_ << text;
    return code;
  }

  // The ASCII output must not exist; the DLIS file must open, as a file
  // and through the DLIS class; the output description must open and read
  // without errors.
  int CheckFiles() {
    const std::string& ascii = line_.asciiFile;
    if (ascii.empty()) return End(kExitNoAscii, texts::kNoAsciiLine);
    if (name_taken(ascii)) return End(kExitAsciiExists, format_text(texts::kAsciiExistsLine, ascii.c_str()));
    const std::string& dlisFile = line_.dlisFile;
    if (dlisFile.empty()) return End(kExitNoDlis, texts::kNoDlisLine);
    if (!opens_for_reading(dlisFile)) {
      return End(kExitDlisMissing, format_text(texts::kDlisMissingLine, dlisFile.c_str()));
    }
    HRESULT hr = platform::E_FAIL;
    if (failed(MakeServerObject(objects_, asciicore::CLSID_DLIS, dlis_)) || failed(dlis_->Open(dlisFile, &hr)) ||
        failed(hr)) {
      return End(kExitDlisNotOpened, texts::kDlisNotOpenedLine);
    }
    const std::string& odfFile = line_.odfFile;
    if (odfFile.empty()) return End(kExitNoOdf, texts::kNoOdfLine);
    if (!opens_for_reading(odfFile)) return End(kExitOdfMissing, format_text(texts::kOdfMissingLine, odfFile.c_str()));
    if (failed(MakeServerObject(objects_, asciicore::CLSID_LDF, odf_))) return OdfNotRead();
    (void)odf_->Open(odfFile, &hr);
    std::string message;
    int16_t errors = 0;
    if (failed(odf_->Validate(&message, &errors)) || errors != 0) return OdfNotRead();
    return 0;
  }

  int OdfNotRead() { return End(kExitOdfNotRead, texts::kOdfNotReadLine); }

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
    if (direction_ != 0 && direction_ != fileDirection_) {
      const platform::FileStatus created = flip_.Create(line_.asciiFile);
      if (!created.ok()) {
        return End(kExitFlipNotCreated,
                   format_text(texts::kFlipNotCreatedLine, flip_.path().c_str(), created.text.c_str()));
      }
      output_ = flip_.path();
    } else {
      output_ = line_.asciiFile;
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
    if (!ReadStepZone(0, defaultZone, stepUnits_, zones)) return OdfNotRead();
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

    if (line_.startError) return End(kExitStartError, texts::kStartErrorLine);
    if (line_.stopError) return End(kExitStopError, texts::kStopErrorLine);
    start_ = line_.start;
    stop_ = line_.stop;
    // In the file's order; a lone start or stop stays what it is.
    if (line_.startGiven && line_.stopGiven && (fileDirection_ < 0 ? start_ < stop_ : start_ > stop_)) {
      std::swap(start_, stop_);
    }

    HRESULT hr = platform::E_FAIL;
    if (failed(odf_->GetParameters(&parameterCount_, &parameters_, &hr)) || failed(hr) ||
        failed(odf_->GetChannels(&channelCount_, &channels_, &hr)) || failed(hr)) {
      return OdfNotRead();
    }
    return 0;
  }

  int Convert() {
    const std::string& ascii = line_.asciiFile;
    const std::string notStarted = format_text(texts::kNotStartedLine, line_.dlisFile.c_str());
    ComPtr<asciicore::IasciioutConvert> convert;
    if (failed(MakeServerObject(objects_, asciicore::CLSID_convert, convert))) return End(kExitNotStarted, notStarted);
    HRESULT hr = platform::E_FAIL;
    if (failed(convert->Initialize(line_.dlisFile, style_, canadian_ ? 1 : 0, output_, indexFormat_, start_, stop_,
                                   stepUnits_, step_, stepUnits_, parameterCount_, parameters_, channelCount_,
                                   channels_, 0, {}, 0, {}, wrap_ ? 1 : 0, asciicore::kAbsentValue, &hr)) ||
        failed(hr)) {
      return End(kExitNotStarted, notStarted);
    }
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
    if (failed(convert->Start(&hr)) || failed(hr)) {
      // A header that failed may have begun the output.
      RemoveOutput();
      return End(kExitNotStarted, notStarted);
    }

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
      RemoveOutput();
      return End(kExitConversionFailed, format_text(texts::kFailureLine, line_.dlisFile.c_str(), ascii.c_str(),
                                                     line_.odfFile.c_str()));
    }
    if (!flip_.path().empty()) {
      const int code = TurnRowsAround();
      if (code != 0) return code;
    }
    console_ << format_text(texts::kSuccessLine, line_.dlisFile.c_str(), ascii.c_str(), line_.odfFile.c_str());
    return 0;
  }

  // The LAS class rewrites the flip file into the ASCII file in the wanted
  // direction; the flip file goes in any case.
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

  // What a run that did not succeed wrote into the ASCII file, which did
  // not exist before it; a flip file goes by itself.
  void RemoveOutput() {
    if (flip_.path().empty()) (void)platform::remove_file(line_.asciiFile);
  }

  const CAsciiOutCommandLineInfo& line_;
  std::ostream& console_;
  const ServerObjectMaker& objects_;

  ComPtr<asciicore::IasciioutDLIS> dlis_;
  ComPtr<asciicore::IasciioutLDF> odf_;
  int fileDirection_ = 1;
  int direction_ = 0;
  FlipFile flip_;
  std::string output_;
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

CAsciiOutApp::CAsciiOutApp(std::ostream& console, ServerObjectMaker objects)
    : console_(console), objects_(std::move(objects)) {}

bool CAsciiOutApp::RunBatchConversion(const CAsciiOutCommandLineInfo& commandLine) {
  if (commandLine.interactive) return true;
  if (commandLine.help) {
    for (const char* line : texts::kHelpLines) console_ << line << '\n';
    SetExitCode(kExitHelp);
    return false;
  }
  SetExitCode(BatchRun(commandLine, console_, objects_).Run());
  return false;
}

int RunAsciiout(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                const ServerObjectMaker& objects, const WindowRunner& window) {
  CAsciiOutApp app(out, objects);
  CAsciiOutCommandLineInfo commandLine(out);
  commandLine.ParseCommandLine(words);
  if (app.RunBatchConversion(commandLine)) {
    if (window) return window(commandLine);
    err << texts::kNoWindow;
    return kExitNoWindow;
  }
  return app.ExitInstance();
}

}  // namespace asciiout

#include "asciicore/conversion.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "asciicore/asciicore_texts.h"
#include "platform/clock/clock.h"

namespace asciicore {
namespace {

// How often a waiting caller looks at the clock: the clock may be moved by
// others (a test's), and nothing tells the caller.
constexpr std::chrono::milliseconds kClockLook{5};

// The width of a STRT or STOP line's mnemonic, units and value, and the
// blanks after a STRT and a STOP value.
constexpr size_t kIndexHeadWidth = 29;
constexpr size_t kStartTrailingBlanks = 10;
constexpr size_t kStopTrailingBlanks = 19;

// `line`, ending in `description`, made as long as `width` by blanks
// before the description when it is shorter.
std::string widened_before(std::string line, size_t width, size_t description) {
  if (line.size() < width) line.insert(line.size() - description, width - line.size(), ' ');
  return line;
}

}  // namespace

Conversion::Conversion(std::shared_ptr<DlisFileReader> file, HeaderWriters headers,
                       std::shared_ptr<platform::ListenerList<_IasciioutConvertEvents>> sinks)
    : DlisFile(std::move(file)), Headers(std::move(headers)), Sinks(std::move(sinks)) {}

platform::HRESULT Conversion::WriteOutputLine(std::string_view text) {
  if (!Output.is_open() && !Output.open(OutputFileName)) return platform::E_FAIL;
  if (Output.write_line(text)) return platform::S_OK;
  return OutputFailed();
}

platform::HRESULT Conversion::WriteOutputText(std::string_view lines) {
  if (!Output.is_open() && !Output.open(OutputFileName)) return platform::E_FAIL;
  if (Output.write_text(lines)) return platform::S_OK;
  return OutputFailed();
}

platform::HRESULT Conversion::OutputFailed() {
  Status = platform::E_FAIL;
  ++ReadErrorCount;
  StopRequested = true;
  EndOfData = true;
  return platform::E_FAIL;
}

void Conversion::UpdateStepConversion() {
  if (StepRateUnits == kFeet) StepRateUnits = kUnitFeet;
  int32_t from = 0;
  int32_t to = 0;
  if (!SameUnitFamily(StepRateUnits, FileIndexUnits, from, to)) return;
  StepInForce = Step;
  FileStep = ConvertByTablePosition(from, to, Step);
  StepUnitFactor = ConvertByTablePosition(from, to, 1.0);
}

bool Conversion::AddStepZone(double spacing, double start) {
  if (start == kAbsentValue) {
    // The default step: zone 0 when the table is empty, else only StepRate.
    if (ZoneCount == 0) {
      ZoneSpacing[0] = spacing;
      ZoneStart[0] = kAbsentValue;
      ZoneCount = 1;
    }
    StepRate = spacing;
    return true;
  }
  if (ZoneCount >= kMostStepZones) return false;
  int32_t at = ZoneCount;
  for (int32_t zone = 1; zone < ZoneCount; ++zone) {
    if (ZoneStart[zone] > start) {
      at = zone;
      break;
    }
  }
  for (int32_t zone = ZoneCount; zone > at; --zone) {
    ZoneSpacing[zone] = ZoneSpacing[zone - 1];
    ZoneStart[zone] = ZoneStart[zone - 1];
  }
  ZoneSpacing[at] = spacing;
  ZoneStart[at] = start;
  ++ZoneCount;
  return true;
}

void Conversion::ResolvePair(UnitPair& pair, const std::string& from, const std::string& to) const {
  if (!pair.known || pair.from != from || pair.to != to) {
    pair.known = true;
    pair.from = from;
    pair.to = to;
    pair.convertible = SameUnitFamily(from, to, pair.from_position, pair.to_position);
  }
}

double Conversion::ConvertByPair(const UnitPair& pair, double value) const {
  if (value == DefaultValue || !pair.convertible) return value;
  return ConvertByTablePosition(pair.from_position, pair.to_position, value);
}

double Conversion::ConvertIndex(UnitPair& pair, const std::string& from, const std::string& to,
                                double value) const {
  if (value == DefaultValue) return value;
  ResolvePair(pair, from, to);
  return ConvertByPair(pair, value);
}

double Conversion::ToOutputIndexUnits(double value) const {
  return ConvertIndex(to_output_units_, FileIndexUnits, IndexUnits, value);
}

double Conversion::ToFileIndexUnits(double value) const {
  return ConvertIndex(to_file_units_, IndexUnits, FileIndexUnits, value);
}

std::string Conversion::IndexText(double value) const {
  std::string text;
  print_value(*parse_print_format(FormatSpecToPrintf(IndexFormat)), value, text);
  return text;
}

std::string Conversion::IndexLineHead(std::string_view mnemonic, std::string_view value,
                                      size_t trailing) const {
  std::string line(mnemonic);
  line += IndexUnits;
  line += kIndexValueGap;
  line += value;
  const size_t width = std::max(kIndexHeadWidth, line.size());
  line.append(trailing, ' ');
  line.resize(std::min(line.size(), width));
  return line;
}

std::string Conversion::StopLine(double value) const {
  return IndexLineHead(kStopLine, IndexText(value), kStopTrailingBlanks) + StopDescription();
}

std::string Conversion::StopLineOver(double value, double written) const {
  // A decreasing run's rows end at or below its first index: a STOP line as
  // wide as one holding the start has room for the last row's index.
  size_t width = StopLine(written).size();
  if (StartWritten) width = std::max(width, StopLine(*StartWritten).size());
  return widened_before(StopLine(value), width, StopDescription().size());
}

std::string Conversion::StartLine(std::string_view value) const {
  return IndexLineHead(kStrtLine, value, kStartTrailingBlanks) + StartDescription;
}

std::string Conversion::StartLineOver(double value) const {
  const size_t width = StartWritten ? StartLine(IndexText(*StartWritten)).size() : 0;
  return widened_before(StartLine(IndexText(value)), width, StartDescription.size());
}

std::string Conversion::StopDescription() const {
  if (IndexUnits.empty() || IndexUnits == " ") return kStopUnitlessDescription;
  return FileIndexUnits == kMillisecondUnit ? kStopTimeDescription : kStopDepthDescription;
}

void Conversion::ReleaseConversion() {
  if (released_resources_) return;
  released_resources_ = true;
  EndOfData = true;
  if (!Output.close()) {
    Status = platform::E_FAIL;
    StopRequested = true;
  }
  // Counted as far as the frames the worker took, before the reading
  // ahead (which may have gone further) stops.
  UndescribedFrameRecords = DlisFile->undescribed_frame_records();
  RecordsLost = DlisFile->records_lost();
  FrameBytesUnread = DlisFile->frame_bytes_unread();
  FramesRead = frames_read_;
  FramesPassedOver = frames_passed_over_;
  DlisFile->stop_reading_ahead();
  try {
    DlisFile->file().Close();
  } catch (const framesrv::e66_Exception&) {
    // The file is closed as far as it goes; our tables are ours to free.
  }
  Analysed = 0;
  DropTables();
  ParameterObjects.clear();
  ChannelObjects.clear();
}

void Conversion::DropTables() {
  Columns.clear();
  print_columns_.clear();
  print_shown_.clear();
  SelectedParameters.clear();
  FrameChannels.clear();
  FileParameters.clear();
  FileChannels = nullptr;
  Frames.clear();
}

bool Conversion::WaitForRelease(std::chrono::milliseconds limit) {
  platform::Clock& clock = platform::current_clock();
  const auto give_up = clock.monotonic() + limit;
  std::unique_lock<std::mutex> guard(release_lock_);
  while (!Released && clock.monotonic() < give_up) {
    released_signal_.wait_for(guard, kClockLook);
  }
  return Released;
}

}  // namespace asciicore

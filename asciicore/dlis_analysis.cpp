// The analysis of the DLIS file before a conversion: its well values, its
// frame types and their index, the caller's parameters matched to the
// file's and the caller's channels laid out as columns bound to the frame
// buffers. It leaves the file open, after the first frame of the first
// frame type, for the worker.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "asciicore/asciicore_texts.h"
#include "asciicore/conversion.h"
#include "asciicore/dlis_reading.h"
#include "asciicore/ole_dates.h"
#include "asciicore/record_classes.h"
#include "asciicore/text_rules.h"
#include "platform/com/date_conversion.h"

namespace asciicore {
namespace {

using framesrv::Rp66Channel;
using framesrv::Rp66File;
using framesrv::Rp66Frame;
using platform::ComPtr;
using platform::HRESULT;

// The largest number a caller's element subscript may give.
constexpr int32_t kLargestSubscript = 1 << 24;

// Trimmed at the right and upper-cased, as a requested name is compared.
std::string requested_name(std::string_view name) { return upper_ascii(trim_right(name)); }

bool contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

// "YYYY/MM/DD hh:mm" of an OLE date.
std::string creation_time_text(double ole_date) {
  const CalendarMoment moment = calendar_of_ole_date(ole_date);
  return printed(kSlashedMomentLayout, moment.year, moment.month, moment.day, moment.hour,
                 moment.minute);
}

// A caller's element subscript: "RHOB[2]", "RHOB[1-3]" or "RHOB[all]".
struct Subscript {
  bool read = false;  // the text between the brackets is one or two integers
  bool all = false;   // it begins with "A" or "a"
  int32_t first = -1;
  int32_t count = 1;
  size_t open = std::string::npos;  // where "[" stands
};

Subscript subscript_of(const std::string& name) {
  Subscript subscript;
  const size_t open = name.find('[');
  if (open == std::string::npos || open == 0) return subscript;
  const size_t close = name.find(']', open);
  if (close == std::string::npos || close <= open + 1) return subscript;
  subscript.open = open;
  std::string inside = name.substr(open + 1, close - open - 1);
  inside.erase(std::remove(inside.begin(), inside.end(), ' '), inside.end());
  if (inside.empty()) return subscript;
  subscript.all = inside[0] == 'A' || inside[0] == 'a';
  char* end = nullptr;
  const long a = std::strtol(inside.c_str(), &end, 10);
  if (end == inside.c_str()) return subscript;
  if (*end == '-' && end[1] != '\0') {
    const char* second = end + 1;
    const long b = std::strtol(second, &end, 10);
    if (end == second) return subscript;
    subscript.read = true;
    if (a >= 0 && b >= 0 && a <= kLargestSubscript && b <= kLargestSubscript) {
      subscript.first = static_cast<int32_t>(std::min(a, b));
      subscript.count = static_cast<int32_t>(std::labs(b - a) + 1);
    }
    return subscript;
  }
  subscript.read = true;
  // A negative element does not exist: such a column stays empty, as one
  // past the channel's elements does.
  subscript.first = a >= 0 && a <= kLargestSubscript ? static_cast<int32_t>(a) : kLargestSubscript;
  return subscript;
}

// A frame's first channel is its index: one of a number type (a text or a
// name, whose sample in the buffer is no number, places nothing). A frame
// without channels keeps the index of zeros its buffer holds.
bool index_is_a_number(Rp66Frame& frame) {
  const Rp66Frame::ChannelList& channels = *frame.GetChannels();
  if (channels.empty()) return true;
  const framesrv::Rp66Repcode code = channels.front()->GetRepcode();
  return code >= framesrv::Rp66ULong && code <= framesrv::Rp66Double;
}

// "NAME[0-(n-1)]" for a name with an "[all]" subscript.
std::string with_all_elements(const std::string& name, const Subscript& subscript, int32_t count) {
  return name.substr(0, subscript.open) + "[0-" + std::to_string(count - 1) + "]";
}

// The number W of a print format: the digits between "%" and ".", or the
// two characters after "%" when there is no point; 8 when they are none.
int32_t print_width(const std::string& format) {
  const size_t point = format.find('.', 1);
  const std::string digits =
      point != std::string::npos ? format.substr(1, point - 1) : format.substr(1, 2);
  if (digits.empty() || digits[0] < '0' || digits[0] > '9') return 8;
  return leading_integer(digits);
}

}  // namespace

void Conversion::SetUnitPair(const std::string& file_units, std::string& wanted, int32_t& from,
                             int32_t& to) const {
  if (!SameUnitFamily(file_units, wanted, from, to)) wanted = file_units;
  SameUnitFamily(file_units, wanted, from, to);
}

HRESULT Conversion::AnalyseDlisFile() {
  if (Analysed) return platform::S_OK;
  if (DlisFileName.size() < 4) return platform::E_FAIL;
  Rp66File& file = DlisFile->file();
  // What an earlier analysis that did not complete left: the frames go
  // with the file, then their buffers.
  file.Close();
  DropTables();
  MissingChannels.clear();
  MissingParameters.clear();
  RefusedFrames.clear();
  ConvertedFrames.clear();
  frames_read_ = 0;
  frames_passed_over_ = 0;
  if (!open_for_reading(file, DlisFileName)) return platform::E_FAIL;
  try {
    DlisFile->read_sets();
    file.ReadAllParams(FileParameters);
    FileChannels = file.ReadChannelObjects();
    const Rp66File::FrameList& frames = *file.ReadFrameObjects();

    std::vector<std::string> origins;
    file.GetObjectNames(kOriginSetType, origins);
    file.GetFileId(FileId);
    if (!origins.empty()) {
      std::vector<platform::Variant> values;
      std::string text;
      const std::string& origin = origins.front();
      auto take = [&](const char* label, std::string& member) {
        if (attribute_values(file, kOriginSetType, origin, label, values) && !values.empty()) {
          framesrv::Rp66OleVarToCString(member, values.front());
        }
      };
      take(kWellNameLabel, Well);
      take(kFileTypeLabel, FileType);
      take(kProducerNameLabel, ServiceCompany);
      if (attribute_values(file, kOriginSetType, origin, kCreationTimeLabel, values) &&
          !values.empty()) {
        if (const std::optional<double> date = platform::to_date(values.front())) {
          CreationDate = *date;
          CreationTime = creation_time_text(*date);
        }
      }
    }

    // Each frame type gets its buffer; the first gives the index bounds and
    // type; the last decides the index units and direction.
    std::string index_type;
    std::string index_min_units;
    for (Rp66Frame* frame_object : frames) {
      Rp66Frame& frame = *frame_object;
      if (!index_is_a_number(frame)) {
        // Its index cannot place its samples: the frame is not converted
        // (the next frame type that can be becomes the first).
        std::string name;
        frame.GetName(name);
        RefusedFrames.push_back(std::move(name));
        continue;
      }
      const bool first_frame = Frames.empty();
      ConvertedFrames.emplace_back();
      frame.GetName(ConvertedFrames.back());
      FrameEntry entry;
      entry.Frame = &frame;
      int32_t size = 0;
      frame.SetupReadChannels(size, nullptr, 1);
      entry.BufferSize = std::max<size_t>(size > 0 ? static_cast<size_t>(size) : 0, sizeof(double));
      // calloc: a frame that claims a large sample costs no memory until
      // read.
      entry.Buffer = {static_cast<char*>(std::calloc(entry.BufferSize, 1)), std::free};
      if (entry.Buffer == nullptr) throw std::bad_alloc();
      frame.SetUserBuffer(entry.Buffer.get());
      for (const Rp66Channel* channel : *frame.GetChannels()) {
        entry.ChannelOffsets.push_back(channel->GetOffsetInBuffer());
      }
      entry.Encrypted = frame.GetEncrypted();
      if (first_frame) {
        frame.GetIndexType(index_type);
        frame.GetIndexMin(IndexMin, index_min_units);
        IndexMax = frame.GetIndexMax();
      }
      float spacing = 0;
      std::string spacing_units;
      frame.GetSpacing(spacing, spacing_units);
      entry.DeclaredSpacing = std::isfinite(spacing) ? std::fabs(spacing) : 0.0;
      const std::string units =
          frame_index_units(spacing_units, index_min_units, index_type, IndexUnits);
      bool decreasing = spacing < 0;
      if (spacing == 0) {
        // No spacing: the caller's start and stop against the first frame
        // type's bounds decide.
        const double start = StartIndex;
        const double stop = StopIndex;
        auto by_start_and_stop = [&] {
          return start == kAbsentValue || stop == kAbsentValue || stop < start;
        };
        if (IndexMax == start || IndexMin == stop) {
          decreasing = true;
        } else if (IndexMax == 0) {
          decreasing = by_start_and_stop();
        } else if (IndexMin == start || IndexMax == stop) {
          decreasing = false;
        } else {
          decreasing = by_start_and_stop();
        }
      }
      FileIndexUnits = LasUnitName(units);
      Decreasing = decreasing ? 1 : 0;
      Frames.push_back(std::move(entry));
    }

    // The analysis fails when the Param and Channel classes cannot be made.
    RecordObjectMaker records;
    if (platform::failed(records.open())) return platform::E_FAIL;

    BuildFrameChannelTable();
    ReadWellParameters();
    MatchSelectedParameters();
    ReadFirstIndex();
    const int32_t running_width = LayOutChannelColumns();
    WrapLines =
        Format.starts_with(kLasStylePrefix) && running_width + 10 > 250 && AllowWrap != 0 ? 1 : 0;
    Analysed = 1;
    LayOutIndexColumn(index_type);
  } catch (const framesrv::e66_Exception&) {
    return platform::E_FAIL;
  } catch (const std::bad_alloc&) {
    return platform::E_FAIL;
  }
  StepRateUnits = std::string(trim_right(StepRateUnits));
  if (StepRateUnits == kFeet) StepRateUnits = kUnitFeet;
  return platform::S_OK;
}

void Conversion::BuildFrameChannelTable() {
  FrameChannels.clear();
  if (Step == 0) {
    Step = StepRate == 0 ? 0.5 : std::fabs(StepRate);
    UpdateStepConversion();
  }
  // The index channel of each frame type gives its units and unit factor;
  // those of frame type 0 stay.
  std::optional<std::pair<std::string, double>> first_index;
  for (size_t f = 0; f < Frames.size(); ++f) {
    FrameEntry& entry = Frames[f];
    const Rp66Frame::ChannelList& channels = *entry.Frame->GetChannels();
    for (size_t k = 0; k < channels.size(); ++k) {
      Rp66Channel& channel = *channels[k];
      if (k == 0) {
        std::string units;
        channel.GetUnits(units);
        FileIndexUnits = LasUnitName(units);
        int32_t from = 0;
        int32_t to = 0;
        if (SameUnitFamily(StepRateUnits, FileIndexUnits, from, to)) {
          StepUnitFactor = ConvertByTablePosition(from, to, 1.0);
        }
        // A factor that is no positive number would lose every index.
        entry.UnitFactor =
            std::isfinite(StepUnitFactor) && StepUnitFactor > 0 ? StepUnitFactor : 1.0;
        if (f == 0) first_index.emplace(FileIndexUnits, StepUnitFactor);
      }
      const framesrv::Rp66Repcode code = channel.GetRepcode();
      if (code < framesrv::Rp66ULong || code > framesrv::Rp66Double) continue;
      if (k == 0) {
        entry.IndexValueType = code <= framesrv::Rp66SLong   ? kIntegerSample
                               : code == framesrv::Rp66Float ? kSingleSample
                                                             : kDoubleSample;
      }
      FrameChannelRow row;
      channel.GetName(row.Name);
      channel.GetObname(row.Obname);
      origin_and_copy(row.Obname, row.Origin, row.Copy);
      row.Frame = static_cast<int32_t>(f);
      row.Offset = entry.ChannelOffsets[k];
      row.Channel = &channel;
      FrameChannels.push_back(std::move(row));
    }
  }
  if (first_index) {
    FileIndexUnits = first_index->first;
    StepUnitFactor = first_index->second;
  }
}

void Conversion::ReadWellParameters() {
  for (const std::unique_ptr<framesrv::Rp66Param>& parameter : FileParameters) {
    if (parameter->AbsentValue()) continue;
    const std::string identifier = parameter->GetName();
    const WellMnemonic* found = nullptr;
    for (const WellMnemonic& mnemonic : kWellMnemonics) {
      if (identifier == mnemonic.mnemonic) {
        found = &mnemonic;
        break;
      }
    }
    if (found == nullptr) continue;
    platform::Variant value;
    parameter->GetValue(value);
    std::string text;
    framesrv::Rp66OleVarToCString(text, value);
    std::string units;
    parameter->GetUnits(units);
    // Numbers at their full precision: Rp66OleVarToFloat gives a float.
    const double number = framesrv::Rp66OleVarToDouble(value);
    switch (found->item) {
      case WellItem::Company:
        Company = text;
        break;
      case WellItem::Well:
        Well = text;
        break;
      case WellItem::Field:
        Field = text;
        break;
      case WellItem::Location:
        Location = text;
        break;
      case WellItem::Country:
        Country = text;
        break;
      case WellItem::County:
        County = text;
        Province = text;
        break;
      case WellItem::State:
        State = text;
        if (Province.empty()) Province = text;
        break;
      case WellItem::Uwi:
        UWI = text;
        break;
      case WellItem::ApiNumber:
        ApiNumber = text;
        break;
      case WellItem::Longitude:
        Longitude = text;
        break;
      case WellItem::Latitude:
        Latitude = text;
        break;
      case WellItem::GeodeticDatum:
        GeodeticDatum = text;
        break;
      case WellItem::FirstLocationLine:
        FirstLocationLine = text;
        break;
      case WellItem::LogDate:
        if (LogDate.size() < 4) LogDate = text;
        break;
      case WellItem::PermanentDatum:
        PermanentDatum = text;
        break;
      case WellItem::RunNumber: {
        const platform::VarType type = value.type();
        if (type == platform::VT_I2 || type == platform::VT_I4 || type == platform::VT_UI1) {
          RunNumber = printed(kRunNumberFormat, value.integer());
        } else {
          RunNumber = text;
        }
        break;
      }
      case WellItem::LogMeasuredFrom:
        LogMeasuredFrom = text;
        break;
      case WellItem::Epd:
        EpdValue = number;
        EpdUnits = units;
        break;
      case WellItem::Apd:
        ApdValue = number;
        ApdUnits = units;
        break;
    }
  }
}

void Conversion::MatchSelectedParameters() {
  Rp66File& file = DlisFile->file();
  for (const ComPtr<IasciioutParam>& object : ParameterObjects) {
    Parameter record;
    object->GetParam(&record);
    ParameterEntry entry;
    entry.Name = requested_name(record.Name);
    std::vector<std::string> candidates;
    for (const std::string& other : record.OtherName) {
      std::string name = requested_name(other);
      if (name.empty()) break;
      candidates.push_back(std::move(name));
    }
    entry.DisplayName = !record.Name.empty()  ? record.Name
                        : !candidates.empty() ? candidates.front()
                                              : std::string();
    candidates.push_back(entry.Name);
    entry.Description = record.Description;
    entry.RequiredUnits = record.RequiredUnit;
    entry.PrintfFormat = FormatSpecToPrintf(record.Precision);
    // Before a match the first equal candidate matches; after it, a later
    // file parameter of the first candidate's name replaces it.
    const framesrv::Rp66Param* match = nullptr;
    for (const std::unique_ptr<framesrv::Rp66Param>& parameter : FileParameters) {
      // Names are compared in capitals: a requested name is upper-cased.
      const std::string identifier = upper_ascii(parameter->GetName());
      if (match == nullptr) {
        for (const std::string& candidate : candidates) {
          if (identifier == candidate) {
            match = parameter.get();
            break;
          }
        }
      } else if (identifier == candidates.front()) {
        match = parameter.get();
      }
    }
    if (match != nullptr) {
      std::string units;
      match->GetUnits(units);
      entry.FileUnits = LasUnitName(units);
      entry.Found = 1;
      if (entry.Description.size() < 5) {
        first_text(file, kParameterSetType, match->GetName(), kLongNameLabel, entry.Description);
      }
      match->GetValue(entry.Value);
      framesrv::Rp66Repcode code = framesrv::Rp66ULong;
      match->GetRepcode(code);
      entry.ValueKind = match->AbsentValue() ? kNoValueKind : code;
    }
    SetUnitPair(entry.FileUnits, entry.RequiredUnits, entry.FromUnit, entry.ToUnit);
    if (!entry.Found) MissingParameters.push_back(entry.DisplayName);
    SelectedParameters.push_back(std::move(entry));
  }
}

void Conversion::ReadFirstIndex() {
  if (Frames.empty()) return;
  FrameEntry& first = Frames.front();
  int32_t number = 0;
  try {
    first.HoldsFrame = DlisFile->read_next_frame(*first.Frame, number) == 1;
    // A frame whose index is no number (NaN, an infinity) places no sample,
    // as in the worker: the start is the first frame whose index is one.
    while (first.HoldsFrame && !std::isfinite(SampleAt(first.Buffer.get(), first.IndexValueType))) {
      ++frames_read_;
      ++frames_passed_over_;
      first.HoldsFrame = DlisFile->read_next_frame(*first.Frame, number) == 1;
    }
  } catch (const framesrv::e66_Exception&) {
    // A damaged first frame: the worker reads on from the next one.
    first.HoldsFrame = false;
  }
  if (first.HoldsFrame) {
    ++frames_read_;
    const Rp66Frame::ChannelList& channels = *first.Frame->GetChannels();
    if (!channels.empty()) channels.front()->GetName(IndexChannelName);
    float spacing = 0;
    std::string spacing_units;
    first.Frame->GetSpacing(spacing, spacing_units);
    if (spacing > 0) Decreasing = 0;
    if (spacing < 0) Decreasing = 1;
    if (FirstIndexIsWild(first)) {
      ReadNextFrame(first);
      ++frames_passed_over_;
    }
    FileStartIndex = SampleAt(first.Buffer.get(), first.IndexValueType);
    if (StartIndex == kAbsentValue) StartIndex = FileStartIndex;
    // FileIndexUnits is a LAS name already: a second look-up would read
    // it as a symbol (feet, "F", as farads).
  }
  for (const Rp66Channel* channel : *FileChannels) {
    std::string name;
    channel->GetName(name);
    if (name != IndexChannelName) continue;
    if (FileIndexUnits.empty()) {
      std::string units;
      channel->GetUnits(units);
      FileIndexUnits = LasUnitName(units);
    }
    Step = StepRate;
    UpdateStepConversion();
    break;
  }
}

bool Conversion::FirstIndexIsWild(FrameEntry& first) {
  // The frames read to tell wait for the worker.
  const NextFrameIndex next = [this, &first]() -> std::optional<double> {
    first.WaitingFrames.push_back(ReadFrameAside(first));
    const WaitingFrame& frame = first.WaitingFrames.back();
    if (frame.result != FrameRead::read) return std::nullopt;
    const double x = SampleAt(frame.bytes.data(), first.IndexValueType);
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
  };
  return asciicore::FirstIndexIsWild(SampleAt(first.Buffer.get(), first.IndexValueType),
                                     first.DeclaredSpacing, Decreasing != 0, next);
}

int32_t Conversion::LayOutChannelColumns() {
  Columns.assign(1, ColumnEntry());
  int32_t running_width = 0;
  for (const ComPtr<IasciioutChannel>& object : ChannelObjects) {
    tChannel record;
    object->GetChannel(&record);
    // The name looked up: the first other name, else the name; upper
    // case, trimmed, no blanks after its first character.
    auto lookup_of = [](const tChannel& r) {
      std::string name = requested_name(r.OtherName[0].empty() ? r.Name : r.OtherName[0]);
      if (name.size() > 1) name.erase(std::remove(name.begin() + 1, name.end(), ' '), name.end());
      return name;
    };
    std::string lookup = lookup_of(record);
    Subscript subscript = subscript_of(lookup);
    if (subscript.all) {
      // "[all]": every element of the file's channel of that name, which
      // the caller's object is told of.
      const std::string base = lookup.substr(0, subscript.open);
      for (const Rp66Channel* channel : *FileChannels) {
        std::string name;
        channel->GetName(name);
        if (upper_ascii(name) != base) continue;
        const int32_t count = channel->GetSize();
        if (count < 1) break;
        for (std::string* field : {&record.Name, &record.OtherName[0]}) {
          const Subscript own = subscript_of(requested_name(*field));
          if (own.all) *field = with_all_elements(std::string(trim_right(*field)), own, count);
        }
        platform::HRESULT hr = platform::S_OK;
        object->SetChannel(&record, &hr);
        lookup = lookup_of(record);
        subscript = subscript_of(lookup);
        break;
      }
    }
    if (subscript.read) lookup.erase(subscript.open);
    std::vector<std::string> candidates;
    for (const std::string& other : record.OtherName) {
      std::string name = requested_name(other);
      if (name.empty()) break;
      candidates.push_back(std::move(name));
    }
    candidates.push_back(lookup);

    // A range is cut to the elements the channel has: no column stands for
    // an element that cannot exist.
    int32_t count = subscript.count;
    if (count > 1) {
      int32_t elements = 0;
      for (const std::string& candidate : candidates) {
        for (const Rp66Channel* channel : *FileChannels) {
          std::string name;
          channel->GetName(name);
          if (upper_ascii(name) == candidate) {
            elements = channel->GetSize();
            break;
          }
        }
        if (elements != 0) break;
      }
      count = std::clamp(elements - subscript.first, 1, count);
    }
    const std::string format = FormatSpecToPrintf(record.Precision);
    bool found = false;
    for (int32_t element = 0; element < count; ++element) {
      ColumnEntry column;
      column.Name = lookup;
      column.DisplayName = record.Name.empty() ? lookup : record.Name;
      column.Obname = record.OBName;
      column.OutputUnits = record.RequiredUnit;
      column.Description = record.Description;
      column.ElementIndex = subscript.first < 0 ? -1 : subscript.first + element;
      column.PrintfFormat = format;
      column.IntegerFormat = format.find('f') == std::string::npos ? 1 : 0;
      column.Method = record.AveMethod;
      Columns.push_back(std::move(column));
      found = BindColumnToChannel(candidates, static_cast<int32_t>(Columns.size() - 1),
                                  record.Copy, record.Origin, running_width);
      ColumnEntry& bound = Columns.back();
      SetUnitPair(bound.FileUnits, bound.OutputUnits, bound.FromUnit, bound.ToUnit);
    }
    if (!found) MissingChannels.push_back(Columns.back().DisplayName);
  }
  return running_width;
}

bool Conversion::BindColumnToChannel(const std::vector<std::string>& candidates,
                                     int32_t column_number, int32_t copy, int32_t origin,
                                     int32_t& running_width) {
  std::string identifier;
  for (const Rp66Channel* channel : *FileChannels) {
    std::string name;
    channel->GetName(name);
    if (std::find(candidates.begin(), candidates.end(), upper_ascii(name)) != candidates.end()) {
      identifier = name;
      break;
    }
  }
  if (identifier.empty()) return false;

  const FrameChannelRow* row = nullptr;
  const FrameChannelRow* first = nullptr;
  const FrameChannelRow* other_origin = nullptr;
  const FrameChannelRow* last = nullptr;
  for (const FrameChannelRow& candidate : FrameChannels) {
    if (candidate.Name != identifier) continue;
    if ((copy == 0 || candidate.Copy == copy) && (origin == 0 || candidate.Origin == origin)) {
      row = &candidate;
      break;
    }
    if (first == nullptr) first = &candidate;
    if (other_origin == nullptr && candidate.Origin != origin) other_origin = &candidate;
    last = &candidate;
  }
  if (row == nullptr) {
    if (copy != 0 && origin != 0) {
      row = other_origin != nullptr ? other_origin : last;
    } else {
      row = first;
    }
  }
  if (row == nullptr) return false;

  ColumnEntry& column = Columns[column_number];
  const int32_t width = print_width(column.PrintfFormat);
  if (width > 0) running_width += width + 1;
  column.Width = width + 1;
  if (column.Active) return true;

  const Rp66Channel& channel = *row->Channel;
  const FrameEntry& frame = Frames[row->Frame];
  column.Active = 1;
  column.FrameNumber = row->Frame;
  if (column.Description.empty()) channel.GetLongName(column.Description);
  const framesrv::Rp66Repcode code = channel.GetRepcode();
  column.IsInteger = code == framesrv::Rp66ULong || code == framesrv::Rp66SLong ? 1 : 0;
  column.IsDouble = column.IsInteger == 0 && code != framesrv::Rp66Float ? 1 : 0;
  const size_t value_size = column.IsDouble ? sizeof(double) : sizeof(int32_t);
  const int32_t elements = channel.GetSize();
  int64_t offset = row->Offset;
  if (column.ElementIndex == -1) {
    // A whole array channel: its first element, which the headers name so
    // (noting the element count instead named an element past the last).
    if (elements > 1) column.ElementIndex = 0;
  } else if (column.ElementIndex < elements) {
    offset += static_cast<int64_t>(column.ElementIndex) * static_cast<int64_t>(value_size);
  } else {
    column.Active = 0;
  }
  // A place outside the frame's buffer (a damaged layout) is no value.
  if (offset < 0 || static_cast<uint64_t>(offset) + value_size > frame.BufferSize) {
    column.Active = 0;
  }
  column.ValueOffset = column.Active ? static_cast<size_t>(offset) : 0;
  std::string units;
  channel.GetUnits(units);
  column.FileUnits = LasUnitName(units);
  column.FromUnit = 0;
  column.ToUnit = 0;
  return true;
}

void Conversion::SetIndexColumnType(const std::string& name) {
  if (FileChannels->empty()) return;
  const Rp66Channel& channel = *FileChannels->front();
  std::string first;
  channel.GetName(first);
  if (first != name) return;
  const framesrv::Rp66Repcode code = channel.GetRepcode();
  ColumnEntry& index = Columns.front();
  index.IsInteger = code == framesrv::Rp66ULong || code == framesrv::Rp66SLong ? 1 : 0;
  index.IsDouble = index.IsInteger == 0 && code != framesrv::Rp66Float ? 1 : 0;
}

void Conversion::LayOutIndexColumn(const std::string& index_type) {
  if (Frames.empty()) return;
  ColumnEntry& index = Columns.front();
  if (!FrameChannels.empty()) {
    index.Name = index.DisplayName = FrameChannels.front().Name;
    index.Obname = FrameChannels.front().Obname;
  }
  index.FileUnits = FileIndexUnits;
  index.OutputUnits = FileIndexUnits.empty() ? std::string() : IndexUnits;
  index.ElementIndex = -1;
  SetIndexColumnType(index.Name);

  const char* kind = kIndexKind;
  int32_t from = 0;
  int32_t to = 0;
  if (!FileIndexUnits.empty()) {
    if (SameUnitFamily(FileIndexUnits, kMillisecondUnit, from, to)) {
      kind = kTimeKind;
    } else {
      kind = kDepthKind;
      if (IndexFormat.empty()) {
        IndexFormat = StepRateUnits == kUnitMetres ? kMetreIndexFormat
                      : StepRate > 0.9999          ? kCoarseIndexFormat
                      : StepRate > 0.4999          ? kMediumIndexFormat
                                                   : kFineIndexFormat;
      }
    }
  }
  index.PrintfFormat = FormatSpecToPrintf(IndexFormat);
  index.IntegerFormat = 0;
  index.ValueOffset = 0;
  SetUnitPair(index.FileUnits, index.OutputUnits, index.FromUnit, index.ToUnit);

  std::string description = index_type.empty() ? kind : index_type;
  if (description.front() == kVerticalTypeLetter) {
    description = kVerticalDepth;
  } else if (description.front() == kBoreholeTypeLetter) {
    description =
        contains(FileType, kSpeedCorrectedType) && !contains(FileType, kSpeedCorrectionRemovedType)
            ? kSpeedCorrectedDepth
            : kBoreholeDepth;
  }
  index.Description = description;
  index.FrameNumber = 0;
  index.Active = 1;
}

}  // namespace asciicore

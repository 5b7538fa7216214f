#include "asciicore/dlis_class.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asciicore/asciicore_texts.h"
#include "asciicore/bounded_read.h"
#include "asciicore/dlis_interface.h"
#include "asciicore/dlis_reading.h"
#include "asciicore/first_index_rule.h"
#include "asciicore/member_answer.h"
#include "asciicore/record_classes.h"
#include "asciicore/record_interfaces.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_spelling.h"
#include "asciicore/unit_table.h"
#include "platform/com/com_object.h"
#include "platform/com/date_conversion.h"

namespace asciicore {
namespace {

using framesrv::Rp66Channel;
using framesrv::Rp66File;
using framesrv::Rp66Frame;
using framesrv::Rp66Param;
using framesrv::Rp66Repcode;
using platform::ComPtr;
using platform::E_INVALIDARG;
using platform::E_POINTER;
using platform::E_UNEXPECTED;
using platform::HRESULT;
using platform::S_OK;
using platform::Variant;

// ---- Texts ----

// The word after the last blank (the whole text when it has none).
std::string last_word(const std::string& text) {
  const size_t blank = text.find_last_of(' ');
  return blank == std::string::npos ? text : text.substr(blank + 1);
}

std::string without_outer_blanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

// Integers printed with "%10d" without their padding, joined with ",".
template <class Values, class ToInteger>
std::string integer_list(const Values& values, ToInteger to_integer) {
  std::string list;
  for (const auto& value : values) {
    if (!list.empty()) list += kListSeparator;
    list += without_outer_blanks(printed(kIntegerFormat, to_integer(value)));
  }
  return list;
}

// A frame's user buffer: zero-filled, given back with free.
struct FreeBuffer {
  void operator()(char* bytes) const { std::free(bytes); }
};

struct FrameBuffer {
  Rp66Frame* frame = nullptr;
  std::unique_ptr<char, FreeBuffer> bytes;
  size_t size = 0;
};

// What one load opened: the file and its frames' buffers, shared with a
// reader thread that may outlive the load's wait.
struct OpenedFile {
  // Declared first, so destroyed last: the file closes before its frames'
  // buffers go.
  std::vector<FrameBuffer> buffers;
  std::shared_ptr<DlisFileReader> reader;
};

// The index sample of a frame just read: its first channel's value in the
// frame's buffer, for the integer and real types; none for other types,
// for a frame without channels or buffer, and for a place outside it.
std::optional<double> index_sample(const OpenedFile& opened, Rp66Frame& frame) {
  const FrameBuffer* buffer = nullptr;
  for (const FrameBuffer& candidate : opened.buffers) {
    if (candidate.frame == &frame) buffer = &candidate;
  }
  Rp66Frame::ChannelList* channels = frame.GetChannels();
  if (buffer == nullptr || channels->empty()) return std::nullopt;
  const Rp66Channel& index = *channels->front();
  size_t width = 0;
  switch (index.GetRepcode()) {
    case framesrv::Rp66ULong:
    case framesrv::Rp66SLong:
    case framesrv::Rp66Float:
      width = 4;
      break;
    case framesrv::Rp66Double:
      width = 8;
      break;
    default:
      return std::nullopt;
  }
  const int32_t offset = index.GetOffsetInBuffer();
  if (offset < 0 || static_cast<size_t>(offset) > buffer->size ||
      buffer->size - static_cast<size_t>(offset) < width) {
    return std::nullopt;
  }
  const char* sample = buffer->bytes.get() + offset;
  switch (index.GetRepcode()) {
    case framesrv::Rp66Float: {
      float value;
      std::memcpy(&value, sample, sizeof value);
      return value;
    }
    case framesrv::Rp66Double: {
      double value;
      std::memcpy(&value, sample, sizeof value);
      return value;
    }
    default: {
      // Unsigned samples are read as signed, as they always were.
      int32_t value;
      std::memcpy(&value, sample, sizeof value);
      return value;
    }
  }
}

// What a load takes of the first frame object's index besides its bounds:
// every frame's index units are chosen with them.
struct FirstFrameIndex {
  std::string type;
  std::string min_units;
};

// The first-frame read: what it starts from and what it finds. The thread
// writes only here; the load takes the findings once the thread has ended.
struct FirstFrameRead {
  std::shared_ptr<OpenedFile> opened;
  Rp66Frame* first = nullptr;
  int32_t index_min = 0;
  int32_t index_max = 0;
  bool direction_unsettled = false;
  double start_index = kAbsentValue;
  std::string direction;
};

// The index of the frame after the first when the first one's index, at
// `first`, is wild (the conversion passes that frame over and starts at the
// next); none when it stands. Reads on in `frame`'s frame type.
std::optional<double> index_after_wild_first(FirstFrameRead& read, Rp66Frame& frame, double first) {
  float spacing = 0;
  std::string spacing_units;
  frame.GetSpacing(spacing, spacing_units);
  const double declared = std::isfinite(spacing) ? std::fabs(spacing) : 0.0;
  const bool decreasing = spacing < 0 || (spacing == 0 && read.direction == kDecreasing);
  std::optional<double> second;
  const NextFrameIndex next = [&]() -> std::optional<double> {
    int32_t number = 0;
    try {
      if (read.opened->reader->read_next_frame(frame, number) != 1) return std::nullopt;
    } catch (const framesrv::e66_Exception&) {
      return std::nullopt;
    }
    const std::optional<double> index = index_sample(*read.opened, frame);
    if (!index || !std::isfinite(*index)) return std::nullopt;
    if (!second) second = index;
    return index;
  };
  if (!FirstIndexIsWild(first, declared, decreasing, next)) return std::nullopt;
  return second;
}

// 1 when a frame was read, 0 when the file has no frame data.
int32_t read_first_frame(FirstFrameRead& read) {
  int32_t number = 0;
  Rp66Frame* frame = read.opened->reader->read_first_frame(*read.first, number);
  if (frame == nullptr) return 0;
  if (std::optional<double> sample = index_sample(*read.opened, *frame)) {
    read.start_index = *sample;
    if (std::isfinite(*sample)) {
      if (const std::optional<double> next = index_after_wild_first(read, *frame, *sample)) {
        read.start_index = *next;
      }
    }
  }
  // A frame without spacing: its first index tells the direction, when it
  // is one of the frame's bounds.
  if (read.index_max != 0 && read.direction_unsettled) {
    if (read.start_index == read.index_max) {
      read.direction = kDecreasing;
    } else if (read.start_index == read.index_min) {
      read.direction = kIncreasing;
    }
  }
  return 1;
}

class Dlis final : public platform::ComObject<IasciioutDLIS> {
 public:
  Dlis(platform::ServerModule& module, DlisFileMaker make_file)
      : ComObject(module), make_file_(std::move(make_file)) {}

  HRESULT Open(const std::string& DLISFileName, HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    return answer([&] {
      *hr = open(DLISFileName);
      return S_OK;
    });
  }

  HRESULT OpenL(const std::string& DLISFileName, int32_t* hr) override {
    if (hr == nullptr) return E_POINTER;
    return answer([&] {
      *hr = open(DLISFileName);
      return S_OK;
    });
  }

  HRESULT Close(HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    loaded_ = false;
    *hr = S_OK;
    return S_OK;
  }

  HRESULT CloseL(int32_t* hr) override {
    if (hr == nullptr) return E_POINTER;
    loaded_ = false;
    *hr = S_OK;
    return S_OK;
  }

  HRESULT GetParameters(int16_t* ParamCount, platform::UnknownList* ParamInterfaceArray,
                        HRESULT* hr) override {
    if (ParamCount == nullptr || ParamInterfaceArray == nullptr || hr == nullptr) return E_POINTER;
    return answer([&] {
      load();
      hand_out(params_, *ParamCount, *ParamInterfaceArray);
      *hr = S_OK;
      return S_OK;
    });
  }

  HRESULT GetChannels(int16_t* ChannelCount, platform::UnknownList* ChannelInterfaceArray,
                      HRESULT* hr) override {
    if (ChannelCount == nullptr || ChannelInterfaceArray == nullptr || hr == nullptr) {
      return E_POINTER;
    }
    return answer([&] {
      load();
      hand_out(channels_, *ChannelCount, *ChannelInterfaceArray);
      *hr = S_OK;
      return S_OK;
    });
  }

  HRESULT get_StartIndex(double* pVal) override {
    return loaded_value(pVal, [this] { return to_index_units(start_index_); });
  }

  HRESULT get_StopIndex(double* pVal) override {
    return loaded_value(pVal, [this] {
      // The stop of the data is never read: the bound of the frame in the
      // direction of the index stands for it.
      const int32_t bound = decreasing_ ? index_min_ : index_max_;
      return bound != 0 ? to_index_units(bound) : kAbsentValue;
    });
  }

  HRESULT get_IndexDirection(std::string* pVal) override {
    return loaded_value(pVal, [this] { return direction_; });
  }

  HRESULT get_WellName(std::string* pVal) override {
    return loaded_value(pVal, [this] { return well_name_; });
  }

  HRESULT get_CreationDate(Variant* pVal) override {
    return loaded_value(pVal, [this] { return Variant::date(creation_date_); });
  }

  HRESULT GetTools(int16_t* ToolCount, bool /*ReturnShortNames: no effect*/,
                   std::vector<std::string>* ToolNameArry, HRESULT* hr) override {
    if (ToolCount == nullptr || ToolNameArry == nullptr || hr == nullptr) return E_POINTER;
    return answer([&] {
      load();
      *ToolNameArry = tools_;
      *ToolCount = static_cast<int16_t>(tools_.size());
      *hr = S_OK;
      return S_OK;
    });
  }

  HRESULT ToolString(Variant* ToolCount, std::string* ToolNames) override {
    if (ToolCount == nullptr || ToolNames == nullptr) return E_POINTER;
    return answer([&] {
      load();
      std::string joined;
      for (const std::string& tool : tools_) {
        if (!joined.empty()) joined += kToolSeparator;
        joined += tool;
      }
      *ToolNames = std::move(joined);
      *ToolCount = Variant::i4(static_cast<int32_t>(tools_.size()));
      return S_OK;
    });
  }

  HRESULT get_IndexType(std::string* pVal) override {
    return loaded_value(pVal, [] { return std::string(); });
  }

  HRESULT get_IndexUnits(std::string* pVal) override {
    return loaded_value(pVal, [this] { return index_units_; });
  }

  HRESULT put_IndexUnits(const std::string& newVal) override {
    return answer([&] {
      index_units_ = newVal;
      return S_OK;
    });
  }

  HRESULT GetAxis(const std::string& Name, int16_t* Spacing, std::string* SpacingUnits,
                  std::string* AxisID, bool* CoorIsString, std::string* Coordinate,
                  int16_t* CoorSize, int16_t* CoorValue) override {
    if (Spacing == nullptr || SpacingUnits == nullptr || AxisID == nullptr ||
        CoorIsString == nullptr || Coordinate == nullptr || CoorSize == nullptr ||
        CoorValue == nullptr) {
      return E_POINTER;
    }
    return answer([&] {
      *Spacing = 0;
      if (file_name_.empty()) return S_OK;
      std::shared_ptr<DlisFileReader> reader = make_file_();
      Rp66File& file = reader->file();
      if (!open_for_reading(file, file_name_)) return S_OK;
      try {
        // Not on a thread of its own: the axis is asked for by name, once
        // a load has shown the channels.
        file.ReadSets();
        write_axis(file, Name, *Spacing, *SpacingUnits, *AxisID, *CoorIsString, *Coordinate,
                   *CoorSize, *CoorValue);
      } catch (const framesrv::e66_Exception&) {
        *Spacing = 0;
      }
      return S_OK;
    });
  }

  HRESULT Validate(std::string* ErrorMessage, int16_t* ErrorCount) override {
    if (ErrorMessage == nullptr || ErrorCount == nullptr) return E_POINTER;
    return answer([&] {
      load();
      if (error_count_ == 0) {
        if (channels_.empty() && params_.empty()) {
          error_count_ = 1;
          error_text_ = kNoChannelsText;
        }
        if (frame_count_ == 0) {
          ++error_count_;
          error_text_ = kNoDataText;
        }
      }
      *ErrorMessage = error_text_;
      *ErrorCount = static_cast<int16_t>(error_count_);
      return S_OK;
    });
  }

  HRESULT get_FileType(std::string* pVal) override {
    return loaded_value(pVal, [this] { return file_type_; });
  }

  HRESULT get_Product(std::string* pVal) override {
    return loaded_value(pVal, [this] { return product_; });
  }

  HRESULT get_Version(std::string* pVal) override {
    return loaded_value(pVal, [this] { return version_; });
  }

  HRESULT get_FileSize(double* pVal) override {
    if (pVal == nullptr) return E_POINTER;
    struct stat status;
    *pVal = ::stat(file_name_.c_str(), &status) == 0 ? static_cast<double>(status.st_size) : 0.0;
    return S_OK;
  }

 private:
  // A property that loads first.
  template <class Value, class Read>
  HRESULT loaded_value(Value* out, Read read) {
    if (out == nullptr) return E_POINTER;
    return answer([&] {
      load();
      *out = read();
      return S_OK;
    });
  }

  HRESULT open(const std::string& name) {
    file_name_ = name;
    if (name.empty()) return E_INVALIDARG;
    const std::shared_ptr<DlisFileReader> reader = make_file_();
    return open_for_reading(reader->file(), name) ? S_OK : E_UNEXPECTED;
  }

  template <class Interface>
  static void hand_out(const std::vector<ComPtr<Interface>>& objects, int16_t& count,
                       platform::UnknownList& list) {
    platform::UnknownList out;
    out.reserve(objects.size());
    for (const ComPtr<Interface>& object : objects) {
      out.emplace_back(static_cast<platform::IUnknown*>(object.get()));
    }
    list = std::move(out);
    count = static_cast<int16_t>(objects.size());
  }

  // A value in IndexUnits: converted from the file's index units when both
  // are units of one family of the unit table; the absent value and every
  // other value as it is.
  double to_index_units(double value) const {
    int32_t from = 0;
    int32_t to = 0;
    if (!SameUnitFamily(file_index_units_, index_units_, from, to)) return value;
    return ConvertByTablePosition(from, to, value);
  }

  void set_direction(const char* direction) {
    direction_ = direction;
    decreasing_ = direction_ != kIncreasing;
  }

  // Reads the file unless it is loaded; a load that cannot be completed
  // leaves loaded false (the next loading member tries again) and what it
  // had filled so far.
  void load() {
    if (loaded_ || file_name_.empty()) return;
    auto opened = std::make_shared<OpenedFile>();
    opened->reader = make_file_();
    if (!open_named_file(opened->reader->file())) return;
    if (!read_sets_in_time(opened->reader)) return;
    try {
      if (!read_static_data(*opened)) return;
      if (!opened->buffers.empty()) read_first_frame_in_time(opened);
    } catch (const framesrv::e66_Exception&) {
      return;
    }
    loaded_ = true;
    if (index_units_.empty()) index_units_ = file_index_units_;
    // `opened` goes: the file closes and the buffers are freed, unless a
    // first-frame thread that did not end in time still holds them.
  }

  // A name without extension that does not open is tried with ".dlis",
  // which it then keeps.
  bool open_named_file(Rp66File& file) {
    if (!has_extension(file_name_)) {
      if (open_for_reading(file, file_name_)) {
        file.Close();
      } else {
        file_name_ += kDlisExtension;
      }
    }
    return open_for_reading(file, file_name_);
  }

  bool read_sets_in_time(const std::shared_ptr<DlisFileReader>& reader) {
    // The answer of ReadSets does not matter: the sets read before an id
    // ended the reading stay, and are what the file has to show.
    const int32_t outcome = run_bounded_read(
        [reader] {
          reader->read_sets();
          return 1;
        },
        kSetsPolls);
    if (outcome != kReadNotDone) return true;
    ++error_count_;
    error_text_ = kSetsNotReadyText;
    return false;
  }

  // The static data into the object's state and its Param and Channel
  // objects, the frames given their buffers: false when the objects could
  // not be made.
  bool read_static_data(OpenedFile& opened) {
    params_.clear();
    channels_.clear();
    Rp66File& file = opened.reader->file();
    Rp66File::ParamList params;
    file.ReadAllParams(params);
    const Rp66File::ChannelList& channels = *file.ReadChannelObjects();
    const Rp66File::FrameList& frames = *file.ReadFrameObjects();
    frame_count_ = frames.size();
    read_origin(file);
    FirstFrameIndex first_index;
    for (size_t index = 0; index < frames.size(); ++index) {
      lay_out_frame(opened, *frames[index], index == 0, first_index);
    }
    file.GetObjectNames(kToolSetType, tools_);

    RecordObjectMaker maker;
    if (platform::failed(maker.open())) return false;

    const std::vector<std::pair<std::string, std::string>> tool_of_parameter =
        parameters_of_tools(file);
    std::set<std::pair<std::string, std::string>> framed;
    for (Rp66Frame* frame : frames) {
      for (Rp66Channel* channel : *frame->GetChannels()) framed.insert(names_of(*channel));
    }

    for (const std::unique_ptr<Rp66Param>& param : params) {
      ComPtr<IasciioutParam> object;
      if (platform::failed(maker.make(parameter_record(file, *param, tool_of_parameter), object))) {
        return false;
      }
      params_.push_back(std::move(object));
    }
    for (Rp66Channel* channel : channels) {
      if (framed.count(names_of(*channel)) == 0) continue;
      ComPtr<IasciioutChannel> object;
      if (platform::failed(maker.make(channel_record(*channel), object))) return false;
      channels_.push_back(std::move(object));
    }
    return true;
  }

  // The texts of the first ORIGIN; an attribute the ORIGIN lacks leaves
  // its field as it was.
  void read_origin(Rp66File& file) {
    std::vector<std::string> origins;
    file.GetObjectNames(kOriginSetType, origins);
    if (origins.empty()) return;
    const std::string& origin = origins.front();
    first_text(file, kOriginSetType, origin, kWellNameLabel, well_name_);
    first_text(file, kOriginSetType, origin, kFileTypeLabel, file_type_);
    first_text(file, kOriginSetType, origin, kProductLabel, product_);
    first_text(file, kOriginSetType, origin, kVersionLabel, version_);
    std::vector<Variant> created;
    if (attribute_values(file, kOriginSetType, origin, kCreationTimeLabel, created)) {
      creation_date_ = created.empty() ? 0.0 : platform::to_date(created.front()).value_or(0.0);
    }
  }

  // Gives the frame its buffer, and takes its index bounds and units (the
  // first frame's) and direction (the last frame's decides).
  void lay_out_frame(OpenedFile& opened, Rp66Frame& frame, bool first,
                     FirstFrameIndex& first_index) {
    int32_t size = 0;
    frame.SetupReadChannels(size, nullptr, 1);
    FrameBuffer buffer;
    buffer.frame = &frame;
    buffer.size = size > 0 ? static_cast<size_t>(size) : 0;
    // calloc: a frame that claims a large sample costs no memory until
    // read, and what no record fills reads as zeros.
    buffer.bytes.reset(static_cast<char*>(std::calloc(buffer.size > 0 ? buffer.size : 1, 1)));
    if (buffer.bytes == nullptr) throw std::bad_alloc();
    char* bytes = buffer.bytes.get();
    opened.buffers.push_back(std::move(buffer));
    frame.SetUserBuffer(bytes);

    if (first) {
      frame.GetIndexType(first_index.type);
      frame.GetIndexMin(index_min_, first_index.min_units);
      index_max_ = frame.GetIndexMax();
    }
    float spacing = 0;
    std::string spacing_units;
    frame.GetSpacing(spacing, spacing_units);

    if (first) {
      file_index_units_ = frame_index_units(spacing_units, first_index.min_units, first_index.type,
                                            index_units_);
      for (const UnitSpelling& fixed : {kTenthInch, kHalfMillisecond}) {
        if (file_index_units_ == fixed.file_unit) file_index_units_ = fixed.spelling;
      }
    }

    if (spacing > 0) {
      set_direction(kIncreasing);
      direction_unsettled_ = false;
    } else if (spacing < 0) {
      set_direction(kDecreasing);
      direction_unsettled_ = false;
    } else if (index_max_ == start_index_) {
      set_direction(kDecreasing);
    } else if (index_max_ != 0 && index_min_ == start_index_) {
      set_direction(kIncreasing);
    } else {
      // Guessed: the first frame read may settle it.
      set_direction(kDecreasing);
      direction_unsettled_ = true;
    }
  }

  // Reads the first frame on a thread of its own, waiting at most 10 s.
  void read_first_frame_in_time(const std::shared_ptr<OpenedFile>& opened) {
    auto read = std::make_shared<FirstFrameRead>();
    read->opened = opened;
    read->first = opened->buffers.front().frame;
    read->index_min = index_min_;
    read->index_max = index_max_;
    read->direction_unsettled = direction_unsettled_;
    read->start_index = start_index_;
    read->direction = direction_;
    const int32_t outcome =
        run_bounded_read([read] { return read_first_frame(*read); }, kFirstFramePolls);
    if (outcome == kReadNotDone) {
      error_text_ = kDataNotYetAvailableText;
      return;
    }
    if (outcome == 0) {
      ++error_count_;
      error_text_ = kNoDataText;
      return;
    }
    start_index_ = read->start_index;
    set_direction(read->direction.c_str());
    // The last frame's spacing has the last word on the direction. The
    // index units are those of the first frame's index channel: its index
    // gave the start, and conversions step by it.
    Rp66Frame& last = *opened->buffers.back().frame;
    if (!last.GetChannels()->empty()) {
      float spacing = 0;
      std::string spacing_units;
      last.GetSpacing(spacing, spacing_units);
      if (spacing > 0) {
        set_direction(kIncreasing);
      } else if (spacing < 0) {
        set_direction(kDecreasing);
      }
    }
    Rp66Frame& first = *opened->buffers.front().frame;
    if (first.GetChannels()->empty()) return;
    std::string units;
    first.GetChannels()->front()->GetUnits(units);
    if (units.empty()) units = kSecondsUnit;
    file_index_units_ = LasUnitName(units);
  }

  // (parameter, tool) for every parameter each tool names, in tool order.
  std::vector<std::pair<std::string, std::string>> parameters_of_tools(Rp66File& file) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<Variant> values;
    for (const std::string& tool : tools_) {
      if (!attribute_values(file, kToolSetType, tool, kParametersLabel, values)) continue;
      for (const Variant& value : values) {
        std::string text;
        framesrv::Rp66OleVarToCString(text, value);
        pairs.emplace_back(last_word(text), tool);
      }
    }
    return pairs;
  }

  static std::pair<std::string, std::string> names_of(const Rp66Channel& channel) {
    std::pair<std::string, std::string> names;
    channel.GetName(names.first);
    channel.GetObname(names.second);
    return names;
  }

  static Parameter parameter_record(
      Rp66File& file, const Rp66Param& param,
      const std::vector<std::pair<std::string, std::string>>& tool_of_parameter) {
    Parameter record;
    const std::string identifier = param.GetName();
    record.OtherName[0] = identifier;
    param.GetUnits(record.DLISUnit);
    record.LISUnit = LasUnitName(record.DLISUnit);
    first_text(file, kParameterSetType, identifier, kLongNameLabel, record.Description);
    param.GetValue(record.Value);
    record.Tool = kSystemTool;
    for (const auto& [parameter, tool] : tool_of_parameter) {
      if (parameter == identifier) {
        record.Tool = tool;
        break;
      }
    }
    param.GetObname(record.OBName);
    origin_and_copy(record.OBName, record.Origin, record.Copy);
    return record;
  }

  static tChannel channel_record(const Rp66Channel& channel) {
    tChannel record;
    channel.GetName(record.OtherName[0]);
    channel.GetUnits(record.DLISUnit);
    record.LISUnit = LasUnitName(record.DLISUnit);
    channel.GetLongName(record.Description);
    std::string source;
    channel.GetSource(source);
    if (source.starts_with(kToolSourcePrefix) && contains(source, " ")) {
      record.Tool = last_word(source);
    }
    record.Attributes = access_class(channel);
    const int32_t elements = channel.GetSize();
    if (elements > 1) {
      record.OtherName[0] += kFirstElementSuffix;
      record.Size = elements;
      std::vector<uint32_t> dimension;
      channel.GetDimension(dimension);
      record.DimSize = static_cast<int32_t>(dimension.size());
      record.Dimensions =
          integer_list(dimension, [](uint32_t value) { return static_cast<int32_t>(value); });
      std::vector<std::string> axes;
      channel.GetAxis(axes);
      for (const std::string& axis : axes) {
        if (!record.Axis.empty()) record.Axis += kListSeparator;
        record.Axis += last_word(without_outer_blanks(axis));
      }
    } else {
      record.Size = -1;
      record.DimSize = 1;
    }
    channel.GetObname(record.OBName);
    origin_and_copy(record.OBName, record.Origin, record.Copy);
    record.AveMethod = eStraightLine;
    return record;
  }

  static std::string access_class(const Rp66Channel& channel) {
    std::vector<std::string> properties;
    channel.GetProperties(properties);
    for (const std::string& property : properties) {
      for (const AccessClassWord& word : kAccessClassWords) {
        if (contains(property, word.word)) return word.access_class;
      }
    }
    return kCustomerClass;
  }

  // The AXIS object `name` into GetAxis's outputs.
  static void write_axis(Rp66File& file, const std::string& name, int16_t& spacing,
                         std::string& spacing_units, std::string& axis_id, bool& coor_is_string,
                         std::string& coordinate, int16_t& coor_size, int16_t& coor_value) {
    std::vector<Variant> values;
    Rp66Repcode code = framesrv::kRp66NoType;
    std::string units;
    spacing_units.clear();
    if (attribute_values(file, kAxisSetType, name, kSpacingLabel, values, nullptr, &units)) {
      spacing = values.empty() ? 0 : static_cast<int16_t>(framesrv::Rp66OleVarToInt(values[0]));
      spacing_units = fix_unit_spelling(units);
    }
    axis_id.clear();
    first_text(file, kAxisSetType, name, kAxisIdLabel, axis_id);
    attribute_values(file, kAxisSetType, name, kCoordinatesLabel, values, &code);
    coor_size = static_cast<int16_t>(values.size());
    if (values.empty()) {
      coor_value = 0;
      coor_is_string = false;
      coordinate = axis_id;
    } else if (values.size() > 1) {
      coordinate = integer_list(values, framesrv::Rp66OleVarToInt);
      coor_is_string = true;
      coor_value = 0;
    } else if (code == framesrv::Rp66Double || code == framesrv::Rp66Float) {
      coordinate = printed(kRealCoordinateFormat, framesrv::Rp66OleVarToDouble(values[0]));
      coor_is_string = true;
      coor_value = 0;
    } else if (code == framesrv::Rp66String) {
      framesrv::Rp66OleVarToCString(coordinate, values[0]);
      coor_is_string = true;
      coor_value = 0;
    } else if (code == framesrv::Rp66ULong || code == framesrv::Rp66SLong) {
      coor_value = static_cast<int16_t>(framesrv::Rp66OleVarToInt(values[0]));
      coor_is_string = false;
      coordinate.clear();
    }
    // A single name or reference (or a value of no API type) leaves the
    // coordinate outputs as they were.
  }

  DlisFileMaker make_file_;
  std::string file_name_;
  bool loaded_ = false;
  // Counted and set by loads and Validate over the object's life.
  int32_t error_count_ = 0;
  std::string error_text_;
  size_t frame_count_ = 0;
  std::string well_name_;
  std::string file_type_;
  std::string product_;
  std::string version_;
  double creation_date_ = 0.0;
  // The first frame's index; the first frame object's bounds.
  double start_index_ = kAbsentValue;
  int32_t index_min_ = 0;
  int32_t index_max_ = 0;
  std::string direction_;
  bool decreasing_ = false;
  // The direction was guessed from a frame without spacing.
  bool direction_unsettled_ = false;
  // The units of the index as the file gives them, and those StartIndex and
  // StopIndex are given in.
  std::string file_index_units_;
  std::string index_units_;
  std::vector<std::string> tools_;
  std::vector<ComPtr<IasciioutParam>> params_;
  std::vector<ComPtr<IasciioutChannel>> channels_;
};

}  // namespace

HRESULT make_dlis(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return make_dlis(module, iid, object, [] { return std::make_shared<DlisFileReader>(); });
}

HRESULT make_dlis(platform::ServerModule& module, const platform::Guid& iid, void** object,
                  DlisFileMaker make_file) {
  return platform::make_object<Dlis>(iid, object, module, std::move(make_file));
}

}  // namespace asciicore

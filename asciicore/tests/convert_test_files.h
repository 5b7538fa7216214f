#pragma once
// What the convert class's tests share: DLIS files of frame types whose
// curves and rows a test lists, convert objects made as clients make them
// or over header writers and file readers of the tests' own, their setup
// in one record, and a run to the end of the data with its output read
// back line by line.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "asciicore/asciicore.h"
#include "asciicore/conversion.h"
#include "asciicore/convert_class.h"
#include "asciicore/server.h"
#include "asciicore/tests/dlis_test_files.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "testsupport/fixtures.h"

namespace asciicore::convert_test {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using dlis_test::named;
using dlis_test::Object;
using dlis_test::text;
using dlis_test::values;
using platform::ComPtr;
using platform::HRESULT;
using testsupport::Bytes;

// ---- Files ----

struct Curve {
  std::string name;
  uint8_t code = rp66::FSINGL;
  std::string units;
  uint32_t elements = 1;
  uint32_t origin = dlis_test::kOrigin;
};

// A frame type: its curves (the index first), attributes and rows, each
// row every element of every curve in order.
struct Frame {
  std::string name = "MAIN";
  std::vector<Curve> curves;
  std::optional<double> spacing = 0.5;
  std::string spacing_units = "m";
  std::optional<std::string> index_type = "BOREHOLE-DEPTH";  // none: no INDEX-TYPE
  std::optional<double> index_min;
  std::optional<double> index_max;
  int encrypted = 0;
  std::vector<std::vector<double>> rows;
};

struct FileParts {
  std::vector<Frame> frames;
  // PARAMETER objects: LONG-NAME and VALUES.
  std::vector<Object> parameters;
  // The ORIGIN's WELL-NAME and FILE-TYPE.
  std::string well_name = "Well A";
  std::string file_type = "PLAYBACK";
};

inline void put_sample(Bytes& out, uint8_t code, double value) {
  switch (code) {
    case rp66::FDOUBL:
      rp66::put_fdoubl(out, value);
      break;
    case rp66::SLONG:
      rp66::put_slong(out, static_cast<int32_t>(value));
      break;
    case rp66::ULONG:
      rp66::put_ulong(out, static_cast<uint32_t>(value));
      break;
    // A text sample: the value's digits.
    case rp66::ASCII:
      rp66::put_ascii(out, std::to_string(static_cast<int64_t>(value)));
      break;
    case rp66::IDENT:
      rp66::put_ident(out, std::to_string(static_cast<int64_t>(value)));
      break;
    case rp66::UNITS:
      rp66::put_units(out, std::to_string(static_cast<int64_t>(value)));
      break;
    default:
      rp66::put_fsingl(out, static_cast<float>(value));
      break;
  }
}

// The file's sets, then the rows of the frame types in turn (row 0 of each,
// then row 1 of each, ...).
inline dlis_test::FileSpec file_spec(const FileParts& parts) {
  dlis_test::FileSpec spec;
  spec.sets.push_back({dlis::kOriginType,
                       "ORIGIN",
                       {"WELL-NAME", "FILE-TYPE"},
                       {{named("DEFINING"), {text(parts.well_name), text(parts.file_type)}}}});
  if (!parts.parameters.empty()) {
    spec.sets.push_back(
        {dlis::kStaticType, "PARAMETER", {"LONG-NAME", "VALUES"}, parts.parameters});
  }
  dlis_test::Set channels{dlis::kChannelType,
                          "CHANNEL",
                          {"LONG-NAME", "REPRESENTATION-CODE", "UNITS", "DIMENSION"},
                          {}};
  dlis_test::Set frames{
      dlis::kFrameType,
      "FRAME",
      {"CHANNELS", "INDEX-TYPE", "SPACING", "INDEX-MIN", "INDEX-MAX", "ENCRYPTED"},
      {}};
  size_t most_rows = 0;
  for (const Frame& frame : parts.frames) {
    std::vector<rp66::Element> names;
    for (const Curve& curve : frame.curves) {
      const rp66::ObName name{curve.origin, 0, curve.name};
      names.emplace_back(name);
      // A curve of two frame types is one CHANNEL object.
      bool known = false;
      for (const Object& object : channels.objects) {
        known = known ||
                (object.name.identifier == name.identifier && object.name.origin == name.origin);
      }
      if (known) continue;
      channels.objects.push_back(
          {name,
           {text(curve.name + " long"), values(rp66::USHORT, {int64_t{curve.code}}),
            curve.units.empty() ? std::nullopt : std::optional(values(rp66::UNITS, {curve.units})),
            values(rp66::UVARI, {int64_t{curve.elements}})}});
    }
    auto index_value = [&](const std::optional<double>& value) {
      return value ? std::optional(values(rp66::FDOUBL, {*value}, frame.spacing_units))
                   : std::nullopt;
    };
    frames.objects.push_back(
        {named(frame.name),
         {values(rp66::OBNAME, names),
          frame.index_type ? std::optional(text(*frame.index_type)) : std::nullopt,
          index_value(frame.spacing),
          index_value(frame.index_min), index_value(frame.index_max),
          frame.encrypted != 0 ? std::optional(values(rp66::USHORT, {int64_t{frame.encrypted}}))
                               : std::nullopt}});
    most_rows = std::max(most_rows, frame.rows.size());
  }
  spec.sets.push_back(std::move(channels));
  spec.sets.push_back(std::move(frames));
  for (size_t row = 0; row < most_rows; ++row) {
    for (const Frame& frame : parts.frames) {
      if (row >= frame.rows.size()) continue;
      Bytes samples;
      size_t at = 0;
      for (const Curve& curve : frame.curves) {
        for (uint32_t element = 0; element < curve.elements; ++element) {
          put_sample(samples, curve.code, frame.rows[row].at(at++));
        }
      }
      spec.records.push_back({named(frame.name), static_cast<uint32_t>(row + 1), samples});
    }
  }
  return spec;
}

// MAIN: DEPT (double, m) and GR (single, gAPI); DEPT 1000.0 + 0.5 k and
// GR 10 + k for k = 0 .. rows - 1.
inline FileParts depth_and_gr(int rows = 5) {
  FileParts parts;
  Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"GR", rp66::FSINGL, "gAPI"}};
  for (int k = 0; k < rows; ++k) frame.rows.push_back({1000.0 + 0.5 * k, 10.0 + k});
  parts.frames.push_back(std::move(frame));
  return parts;
}

// A PARAMETER object with a long name and one value in units.
inline Object file_parameter(const std::string& name, rp66::RepCode code, rp66::Element value,
                             const std::string& units = "", uint32_t origin = dlis_test::kOrigin) {
  return {{origin, 0, name},
          {text(name + " long"),
           values(code, {std::move(value)},
                  units.empty() ? std::nullopt : std::optional<std::string>(units))}};
}

// ---- Objects ----

inline ComPtr<IasciioutConvert> new_convert() {
  ComPtr<IasciioutConvert> object;
  EXPECT_EQ(platform::create_instance(DllGetClassObject, CLSID_convert, object), platform::S_OK);
  return object;
}

// Header writers that note each call. Unless told not to write, the LAS
// one writes a header of four lines around a STOP line made as the LAS
// header makes it (or `stop_line` in its place), the delimited one a title
// line. `answer` is what both answer.
struct HeaderDoubles {
  std::vector<std::pair<char, int32_t>> calls;  // 'L' or 'D', version or style
  HRESULT answer = platform::S_OK;
  bool write = true;
  std::optional<std::string> stop_line;
  // Looks at (or changes) the conversion as the header writers see it,
  // before they write.
  std::function<void(Conversion&)> look;

  HeaderWriters writers() {
    return {[this](Conversion& c, int32_t version) {
              calls.emplace_back('L', version);
              if (look) look(c);
              if (answer != platform::S_OK || !write) return answer;
              c.WriteOutputLine("~VERSION INFORMATION");
              c.WriteOutputLine("~WELL INFORMATION");
              double stop = c.ToOutputIndexUnits(c.StopIndex);
              if (stop == kAbsentValue) stop = c.ToOutputIndexUnits(c.IndexMax);
              c.StopWritten = RoundToStep(stop, c.StepRate);
              c.StopLinePosition = c.Output.position();
              c.WriteOutputLine(stop_line.value_or(c.StopLine(*c.StopWritten)));
              return c.WriteOutputLine("~A");
            },
            [this](Conversion& c, int32_t style) {
              calls.emplace_back('D', style);
              if (look) look(c);
              if (answer != platform::S_OK || !write) return answer;
              return c.WriteOutputLine("~Ascii");
            }};
  }
};

inline ComPtr<IasciioutConvert> new_convert(
    HeaderDoubles& headers,
    DlisFileMaker make_file = [] { return std::make_shared<DlisFileReader>(); }) {
  ComPtr<IasciioutConvert> object;
  EXPECT_EQ(make_convert(server_module(), IasciioutConvert::iid, object.put_void(),
                         {std::move(make_file), headers.writers()}),
            platform::S_OK);
  return object;
}

inline tChannel curve(const std::string& name, AverageMethod method = eStraightLine,
                      const std::string& precision = "F10.3") {
  tChannel record;
  record.Name = name;
  record.Precision = precision;
  record.AveMethod = method;
  return record;
}

inline Parameter parameter(const std::string& name) {
  Parameter record;
  record.Name = name;
  return record;
}

// Initialize's arguments, as asciiout passes them.
struct Options {
  std::string file;
  std::string format = "LAS20";
  std::string output;
  std::string precision = "F10.3";
  double start = kAbsentValue;
  double stop = kAbsentValue;
  std::string units = "M";
  double step = 0.5;
  std::string step_units = "M";
  std::vector<Parameter> parameters;
  std::vector<tChannel> channels;
  std::vector<std::string> comments;
  std::vector<std::string> other;
  int32_t wrap = 1;
  double default_value = kAbsentValue;
};

// Param and Channel objects holding the records.
template <class Interface, class Record>
platform::UnknownList record_objects(const platform::Guid& clsid,
                                     const std::vector<Record>& records,
                                     HRESULT (Interface::*set)(const Record*, HRESULT*),
                                     std::vector<ComPtr<Interface>>* made = nullptr) {
  platform::UnknownList list;
  for (const Record& record : records) {
    ComPtr<Interface> object;
    EXPECT_EQ(platform::create_instance(DllGetClassObject, clsid, object), platform::S_OK);
    HRESULT hr = 1;
    ((*object.get()).*set)(&record, &hr);
    list.emplace_back(static_cast<platform::IUnknown*>(object.get()));
    if (made != nullptr) made->push_back(object);
  }
  return list;
}

inline HRESULT initialize(const ComPtr<IasciioutConvert>& object, const Options& s,
                          std::vector<ComPtr<IasciioutChannel>>* channels = nullptr) {
  const platform::UnknownList params =
      record_objects(CLSID_Param, s.parameters, &IasciioutParam::SetParam);
  const platform::UnknownList curves =
      record_objects(CLSID_Channel, s.channels, &IasciioutChannel::SetChannel, channels);
  HRESULT hr = 1;
  EXPECT_EQ(object->Initialize(s.file, s.format, 0, s.output, s.precision, s.start, s.stop, s.units,
                               s.step, s.step_units, static_cast<int16_t>(params.size()), params,
                               static_cast<int16_t>(curves.size()), curves,
                               static_cast<int16_t>(s.comments.size()), s.comments,
                               static_cast<int16_t>(s.other.size()), s.other, s.wrap,
                               s.default_value, &hr),
            platform::S_OK);
  return hr;
}

// A sink that hears OnConvertComplete and lets a test wait for it.
class CompletionSink final : public platform::ComObject<_IasciioutConvertEvents> {
 public:
  CompletionSink() : ComObject(module_) {}

  HRESULT OnConvertComplete(HRESULT hr) override {
    {
      std::lock_guard<std::mutex> guard(lock_);
      ++heard_;
      last_ = hr;
    }
    signal_.notify_all();
    return platform::S_OK;
  }

  // Waits (a real time, bounded) until `count` events were heard.
  bool wait_for(int count) {
    std::unique_lock<std::mutex> guard(lock_);
    return signal_.wait_for(guard, std::chrono::seconds(60), [&] { return heard_ >= count; });
  }
  int heard() {
    std::lock_guard<std::mutex> guard(lock_);
    return heard_;
  }

 private:
  static inline platform::ServerModule module_;
  std::mutex lock_;
  std::condition_variable signal_;
  int heard_ = 0;
  HRESULT last_ = 1;
};

inline ComPtr<CompletionSink> advise(const ComPtr<IasciioutConvert>& object) {
  ComPtr<CompletionSink> sink(new CompletionSink());
  ComPtr<IasciioutConvertEventSource> source;
  EXPECT_EQ(object.query(source), platform::S_OK);
  uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(sink.get(), &cookie), platform::S_OK);
  EXPECT_NE(cookie, 0u);
  return sink;
}

inline HRESULT status(const ComPtr<IasciioutConvert>& object) {
  HRESULT value = 7;
  EXPECT_EQ(object->get_Status(&value), platform::S_OK);
  return value;
}

// Start, the worker's end, then Close: Start's hr.
inline HRESULT run(const ComPtr<IasciioutConvert>& object) {
  const ComPtr<CompletionSink> sink = advise(object);
  HRESULT hr = 1;
  EXPECT_EQ(object->Start(&hr), platform::S_OK);
  if (hr == platform::S_OK) {
    EXPECT_TRUE(sink->wait_for(1));
  }
  EXPECT_EQ(object->Close(), platform::S_OK);
  return hr;
}

// The lines of a file, each ended with CR LF (a line ended otherwise, or
// text after the last line end, is a test failure).
inline std::vector<std::string> lines_of(const std::filesystem::path& path) {
  const Bytes bytes = testsupport::read_file(path);
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last line end: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
    at = end + 2;
  }
  return lines;
}

// The data rows: the lines after the data section title ("~A", "~A  ",
// "~Ascii", "~Ascii | Curve  "), or every line when there is no such title.
inline std::vector<std::string> rows_of(const std::filesystem::path& path) {
  std::vector<std::string> lines = lines_of(path);
  for (size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].starts_with("~A")) {
      return {lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.end()};
    }
  }
  return lines;
}

// Worker threads that ended by themselves hold a lock on the server until
// they let go of their conversion: waits (a real time, bounded) until every
// one has.
inline bool workers_ended() { return dlis_test::reader_threads_ended(); }

}  // namespace asciicore::convert_test

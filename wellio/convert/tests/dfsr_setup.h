#pragma once
// Test helpers of the LIS data format specification: DLIS inputs of depth
// frame types whose frames the fixture builder writes in depth order, a
// whole conversion run with the real frame set-up and DFSR (the LIS frame
// writer a double), and the DFSR read back through the LIS reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio::test {

// A depth frame type: its channels (the index first), SPACING (absent when
// not given) and `count` frames from depth `first` on, one spacing apart
// (1 without spacing), in the index channel's units.
struct DfsrFrameType {
  std::string name;
  std::vector<std::string> channels;
  std::string index_type = "BOREHOLE-DEPTH";
  std::optional<double> spacing{};
  std::string spacing_units{};
  double first = 0.0;
  int count = 1;
};

// A set record of the input: its EFLR type and body.
using DfsrSet = std::pair<uint8_t, Bytes>;

struct DfsrInput {
  std::vector<ChannelObject> channels;
  std::vector<DfsrFrameType> frames;
  std::vector<DfsrSet> sets{};
};

// The value of element `e` of channel `j` (1 the first after the index) at
// a depth: depth + j / 4 + e / 64, whole for integer channels.
inline double dfsr_value(double depth, int j, int e) { return depth + j / 4.0 + e / 64.0; }

inline bool integer_code(uint8_t code) {
  return code == rp66::SLONG || code == rp66::SSHORT || code == rp66::SNORM ||
         code == rp66::ULONG || code == rp66::UNORM || code == rp66::USHORT;
}

inline Bytes dfsr_input_unit(const DfsrInput& input) {
  std::vector<FrameSpec> frames;
  for (const DfsrFrameType& f : input.frames) {
    FrameSpec spec{.name = {1, 0, f.name}, .index_type = f.index_type,
                   .spacing = f.spacing, .spacing_units = f.spacing_units};
    for (const std::string& c : f.channels) spec.channels.push_back({1, 0, c});
    frames.push_back(spec);
  }
  // At one depth the frame type listed first comes last (a primary listed
  // first follows the frames it collects).
  std::vector<DepthRecord> records;
  for (auto it = input.frames.rbegin(); it != input.frames.rend(); ++it) {
    const DfsrFrameType& f = *it;
    const double step = f.spacing.value_or(1.0);
    for (int k = 0; k < f.count; ++k) {
      const double depth = f.first + k * step;
      Bytes values;
      for (std::size_t j = 0; j < f.channels.size(); ++j) {
        const auto c = std::find_if(input.channels.begin(), input.channels.end(),
                                    [&](const ChannelObject& d) { return d.name == f.channels[j]; });
        if (c == input.channels.end()) continue;
        int64_t elements = 1;
        for (const int64_t d : c->dimension) elements *= d;
        for (int64_t e = 0; e < elements; ++e) {
          const double v = j == 0 ? depth : dfsr_value(depth, static_cast<int>(j), static_cast<int>(e));
          const Bytes encoded =
              integer_code(c->code)
                  ? rp66::encode(static_cast<rp66::RepCode>(c->code),
                                 {static_cast<int64_t>(std::floor(v))})
                  : rp66::encode(static_cast<rp66::RepCode>(c->code), {v});
          values.insert(values.end(), encoded.begin(), encoded.end());
        }
      }
      records.push_back(
          {depth, dlis::frame_data_body({1, 0, f.name}, static_cast<uint32_t>(k + 1), values)});
    }
  }
  in_depth_order(records);
  dlis::DlisFile unit = main_file_unit(origin_with_names());
  unit.eflr(dlis::kChannelType, channel_objects(input.channels));
  unit.eflr(dlis::kFrameType, frame_set(frames));
  for (const auto& [type, body] : input.sets) unit.eflr(type, body);
  for (const DepthRecord& r : records) unit.iflr(dlis::kFrameDataType, r.body);
  return unit.bytes();
}

// A "*DFSREB" set of the values a LIS input carried: the scale units, the
// reference point and the absent value, all as integers.
inline DfsrSet carried_frame_values(int64_t scale, int64_t reference,
                                                      int64_t absent) {
  dlis::Eflr body;
  body.set("372-DFSREB")
      .attribute(column("ABSENT-VALUE", rp66::SLONG))
      .attribute(column("OPTICAL-LOG-DEPTH-SCALE-UNITS", rp66::USHORT))
      .attribute(column("DATA-REFERENCE-POINT", rp66::SLONG))
      .object({1, 0, "1"})
      .attribute(values(rp66::SLONG, {absent}))
      .attribute(values(rp66::USHORT, {scale}))
      .attribute(values(rp66::SLONG, {reference}));
  return {dlis::kStaticType, body.bytes()};
}

// A PATH set: one object per tool zero offset, in feet.
inline DfsrSet path_set(const std::vector<double>& offsets_in_feet) {
  dlis::Eflr body;
  body.set("PATH").attribute(column("TOOL-ZERO-OFFSET", rp66::FSINGL, "ft"));
  for (std::size_t k = 0; k < offsets_in_feet.size(); ++k) {
    body.object({1, 0, "P" + std::to_string(k + 1)})
        .attribute(values_in(rp66::FSINGL, {offsets_in_feet[k]}, "ft"));
  }
  return {dlis::kStaticType, body.bytes()};
}

// The pass's frame writer when a test reads no frame: the frame types of
// the pass are finished.
inline void dfsr_finishing_writer(int32_t& status) {
  ConverterState& state = converter_state();
  status = 0;
  for (int32_t k = 0; k < std::clamp(state.pass.count, 0, 100); ++k) {
    const int32_t f = state.pass.entries[k];
    if (f >= 1 && f <= 100) state.frameTypes[f - 1].flags |= 0x10;
  }
  // It stands for a pass that wrote its frames.
  ++state.lisFramesWritten;
}

// An attribute's values as text, "," between elements (OBNAMEs by their
// identifier); "" without a value.
inline std::string dfsr_attribute_text(int32_t object, std::string_view label) {
  int32_t status = 0;
  const int32_t count = IGTCT(object, label, status);
  if (is_failure(status) || count < 1) return {};
  int32_t code_status = 0;
  const int32_t subfield = IGTLRP(object, label, code_status) == 23 ? 3 : 0;
  std::string text;
  for (int32_t k = 1; k <= count; ++k) {
    TextBuffer<255> value;
    CGTVL(value.text_arg(), object, label, subfield, "\"", k, status);
    if (is_failure(status)) return text;
    text += (k > 1 ? "," : "") + std::string(value.trimmed());
  }
  return text;
}

// What the LIS reader made of the written DFSR: the FRAME object's
// attributes with a value (SPACING with its units), the channels in order
// and, per channel, its dimension, code, units and service id where given.
struct ReadBack {
  std::map<std::string, std::string> frame;
  std::vector<std::string> channel_names;
  std::map<std::string, std::string> channels;
};

class DfsrRun : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    ConverterServices services = converter_doubles();
    services.DLDATA = DLDATA;
    services.DLWRIT = dfsr_finishing_writer;
    install_converter_services(services);
  }

  // The whole conversion of the input into out.lis with the log dfsr.log;
  // the convert's status.
  int32_t convert_dfsr(const DfsrInput& input) {
    TextBuffer<255> log_name(path_of("dfsr.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    EXPECT_EQ(status, 0);
    const std::vector<int32_t> statuses = convert({dfsr_input_unit(input)});
    DLEND(status);
    return statuses.empty() ? -99 : statuses.front();
  }

  std::string log_text() {
    std::ifstream in(folder.path() / "dfsr.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The DFSR of the first LIS file of out.lis.
  ReadBack read_back_dfsr() {
    file_ = next_lis_file(read_back("out.lis"));
    ReadBack back;
    const int32_t frame = new_context(file_);
    int32_t status = 0;
    FNDSET(frame, "*", "FRAME", 2, status);
    if (status == 0) SINOBJ(frame, status);
    EXPECT_EQ(status, 0);
    for (const std::string& label : template_labels_of(frame)) {
      std::string value = dfsr_attribute_text(frame, label);
      if (value.empty()) continue;
      if (label == "SPACING") {
        TextBuffer<64> units;
        CGTUT(units.text_arg(), frame, label, status);
        value += " (" + std::string(units.trimmed()) + ")";
      }
      if (label != "CHANNELS") back.frame[label] = value;
    }
    const int32_t channel = new_context(file_);
    FNDSET(channel, "*", "CHANNEL", 2, status);
    for (SINOBJ(channel, status); status == 0; SNXOBJ(channel, 0, status)) {
      TextBuffer<255> id;
      int32_t ignored = 0;
      CGTOID(id.text_arg(), channel, ignored);
      std::string row;
      for (const char* label : {"DIMENSION", "REPRESENTATION-CODE", "UNITS", "SERVICE-ID"}) {
        const std::string value = dfsr_attribute_text(channel, label);
        if (!value.empty()) row += (row.empty() ? "" : " ") + std::string(label) + "=" + value;
      }
      back.channel_names.emplace_back(id.trimmed());
      back.channels[std::string(id.trimmed())] = row;
    }
    return back;
  }

  // The OUTP rows of the file read back.
  std::vector<std::string> outp_rows() const { return table_rows(file_, "OUTP"); }

  int32_t file_ = -1;
};

}  // namespace wellio::test

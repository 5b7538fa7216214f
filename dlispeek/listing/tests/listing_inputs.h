#pragma once
// The inputs the listing tests list: a DLIS storage set of two logical
// files (the first with two origins, tools, a process, an array channel and
// parameter, well-site parameters, XNAM entries and one scan error), a LIS
// input of two logical files with constants tables, and small DLIS files
// made to show one behaviour each.

#include <algorithm>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/model_inputs.h"

namespace listing_test {

using namespace odl_test;

inline const std::vector<std::string> kOriginLabels = {
    "FILE-ID",    "FILE-SET-NAME", "FILE-SET-NUMBER", "FILE-NUMBER",   "FILE-TYPE",
    "PRODUCT",    "VERSION",       "CREATION-TIME",   "WELL-NAME",     "FIELD-NAME",
    "PRODUCER-CODE", "PRODUCER-NAME", "COMPANY"};

// An ORIGIN object; an empty text is an absent attribute.
struct OriginSpec {
  uint32_t origin = 1;
  std::string file_id = "RUN ONE";
  std::string file_type = "PLAYBACK";
  std::string product = "PEEK";
  std::string version = "2.0";
  std::string well = "WELL-A";
  std::string field = "FIELD-X";
  uint32_t producer_code = 440;
  std::string producer = "Veltrane Logging";
  std::string company = "ACME";
};

inline Object origin_object(const OriginSpec& spec) {
  const auto optional_text = [](const std::string& value) {
    return value.empty() ? Cell{} : Cell{text(value)};
  };
  return {{spec.origin, 0, "DEFINING"},
          {text(spec.file_id), ident("SET"), number(7), number(3), optional_text(spec.file_type),
           optional_text(spec.product), optional_text(spec.version),
           Value{rp66::DTIME, {rp66::DateTime{1999, 0, 3, 5, 14, 7, 9, 0}}},
           optional_text(spec.well), optional_text(spec.field),
           number(spec.producer_code, rp66::UNORM), optional_text(spec.producer),
           optional_text(spec.company)}};
}

inline DlisRecord origins(const std::vector<OriginSpec>& specs) {
  std::vector<Object> objects;
  for (const OriginSpec& spec : specs) objects.push_back(origin_object(spec));
  return {true, dlis::kOriginType, set_body("ORIGIN", kOriginLabels, objects)};
}

inline const std::vector<std::string> kParameterLabels = {"LONG-NAME", "DIMENSION", "VALUES"};

inline Object parameter_object(uint32_t origin, const std::string& name, Cell values,
                               const std::string& long_name = "", Cell dimension = std::nullopt) {
  return {{origin, 0, name},
          {long_name.empty() ? Cell{} : Cell{text(long_name)}, dimension, values}};
}

inline DlisRecord parameters(const std::vector<Object>& objects) {
  return {true, dlis::kStaticType, set_body("PARAMETER", kParameterLabels, objects)};
}

inline DlisRecord channels(const std::vector<Object>& objects) {
  return {true, dlis::kChannelType, set_body("CHANNEL", kChannelLabels, objects)};
}

inline DlisRecord frames(const std::vector<Object>& objects) {
  return {true, dlis::kFrameType, set_body("FRAME", kFrameLabels, objects)};
}

inline const std::vector<std::string> kToolLabels = {"DESCRIPTION", "TRADEMARK-NAME", "PARAMETERS",
                                                     "CHANNELS"};

// Frame data of any origin's frame: its number, then FSINGL values.
inline DlisRecord frame_values(const rp66::ObName& frame, uint32_t number,
                               const std::vector<double>& values) {
  return frame_data(frame, number, values);
}

// The first logical file of the DLIS storage set: origins 1 and 2 (the
// same company, well and field), tools and a process of origin 1, channels
// DEPT, GR, WAVE (4 elements), CALI and TENS in frame MAIN of origin 1 and
// TIME and TEMP in frame TIMED of origin 2, parameters of both origins,
// XNAM entries and one frame of a frame type the file lacks (a scan error).
inline std::vector<DlisRecord> storage_set_first_file() {
  const rp66::ObName main{1, 0, "MAIN"};
  const rp66::ObName timed{2, 0, "TIMED"};
  std::vector<DlisRecord> records = {
      file_header("MAIN", 1),
      origins({{}, {.origin = 2, .file_id = "RUN TWO", .file_type = "", .product = "",
                    .version = "", .producer = ""}}),
      channels({channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                channel_object({1, 0, "GR"}, rp66::FSINGL, "gAPI",
                               {std::string("372-BASIC"), std::string("GAMMA")}),
                channel_object({1, 0, "WAVE"}, rp66::FSINGL, "mV", {std::string("ARRAY")},
                               {int64_t{4}}),
                channel_object({1, 0, "CALI"}, rp66::FSINGL, "in"),
                channel_object({1, 0, "TENS"}, rp66::FSINGL, "lbf"),
                channel_object({2, 0, "TIME"}, rp66::FSINGL, "ms"),
                channel_object({2, 0, "TEMP"}, rp66::FSINGL, "degC")}),
      frames({frame_object(main,
                           {{1, 0, "DEPT"}, {1, 0, "GR"}, {1, 0, "WAVE"}, {1, 0, "CALI"},
                            {1, 0, "TENS"}},
                           ident("BOREHOLE-DEPTH"), real(-0.5, "m")),
              frame_object(timed, {{2, 0, "TIME"}, {2, 0, "TEMP"}}, ident("TIME"),
                           real(250, "ms"))}),
      parameters({
          parameter_object(1, "CN", text("ACME"), "Company Name"),
          parameter_object(1, "WN", text("WELL-A"), "Well Name"),
          parameter_object(1, "FN", text("FIELD-X"), "Field Name"),
          parameter_object(1, "CLAB", text("County")),
          parameter_object(1, "COUN", text("Kern"), "County Name"),
          parameter_object(1, "MHD", real(1.5, "deg"), "Maximum Hole Deviation"),
          parameter_object(1, "AHD", std::nullopt, "Azimuth of Hole Deviation"),
          parameter_object(1, "DATE", text("5-MAR-1999"), "Date"),
          parameter_object(1, "BS", real(8.5, "in"), "Bit Size"),
          parameter_object(1, "DLAB", text("05-MAR-1999 09:00"), "Logger on Bottom"),
          parameter_object(1, "TLAB", text("05-MAR-1999 11:30"), "Time Logger at Bottom"),
          parameter_object(1, "DFT", text("WATER"), "Drilling Fluid Type"),
          parameter_object(1, "FLEV", real(12, "ft"), "Fluid Level"),
          parameter_object(1, "R1", text("Logged up from TD."), "Remark 1"),
          parameter_object(1, "R3", real(3)),
          parameter_object(1, "SO_MODE", number(2, rp66::SLONG), "Service mode"),
          parameter_object(1, "OFFSETS", Value{rp66::FSINGL, {0.25, 0.5, 0.75}, "in"},
                           "Sensor offsets", Value{rp66::UVARI, {int64_t{3}}}),
          parameter_object(1, "GAIN", number(40000, rp66::SLONG), "Gamma gain"),
          parameter_object(2, "CN", text("ACME"), "Company Name"),
          parameter_object(2, "BS", real(6.125, "in"), "Bit Size"),
          parameter_object(2, "TDD", real(10450.5, "ft"), "Depth Driller"),
      }),
      {true, dlis::kStaticType,
       set_body("TOOL", kToolLabels,
                {{{1, 0, "GRT"},
                  {text("Gamma ray tool"), text("GammaMax"), names({{1, 0, "GAIN"}}),
                   names({{1, 0, "GR"}})}},
                 {{1, 0, "CAL"}, {std::nullopt, std::nullopt, std::nullopt, names({{1, 0, "CALI"}})}}})},
      {true, dlis::kStaticType,
       set_body("PROCESS", {"DESCRIPTION", "OUTPUT-CHANNELS", "PARAMETERS"},
                {{{1, 0, "SMOOTH"},
                  {text("Smoothing"), names({{1, 0, "TENS"}}), names({{1, 0, "OFFSETS"}})}}})},
      {true, dlis::kStaticType,
       set_body("XNAM", {"TYPE", "MNEM", "NAME", "ORIG", "CNUM"},
                {{{1, 0, "X1"},
                  {text("CHANNEL"), text("GR"), text("GAMMA RAY"), number(1), number(0)}}})},
  };
  uint32_t number = 0;
  for (double depth : {1000.0, 999.5, 999.0}) {
    const double step = ++number;
    records.push_back(frame_values(main, number, {depth, 50 + step, 1, 2, 3, 4, 8.5, 2000 + step}));
  }
  records.push_back(frame_data({1, 0, "GHOST"}, 1, {1, 2}));
  records.push_back(frame_values(timed, 1, {0, 20}));
  records.push_back(frame_values(timed, 2, {250, 21}));
  return records;
}

// The second logical file: one origin, one frame of a channel of copy 1.
inline std::vector<DlisRecord> storage_set_second_file() {
  const rp66::ObName frame{1, 0, "REPEAT"};
  std::vector<DlisRecord> records = {
      file_header("REPEAT", 2),
      origins({{.file_id = "RUN THREE"}}),
      channels({channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                channel_object({1, 1, "GR"}, rp66::FSINGL, "gAPI")}),
      frames({frame_object(frame, {{1, 0, "DEPT"}, {1, 1, "GR"}}, ident("BOREHOLE-DEPTH"),
                           real(0.1, "m"))}),
  };
  records.push_back(frame_values(frame, 1, {100, 1}));
  records.push_back(frame_values(frame, 2, {100.1, 2}));
  return records;
}

inline Bytes dlis_storage_set() {
  return dlis_unit({storage_set_first_file(), storage_set_second_file()}, "Golden Set");
}

// The same set without the frame record of GHOST, a frame type no FRAME
// set describes, which the frame scan counts as an error: an input read
// without errors.
inline Bytes whole_dlis_storage_set() {
  std::vector<DlisRecord> first = storage_set_first_file();
  const std::string ghost = "\x05GHOST";
  std::erase_if(first, [&ghost](const DlisRecord& record) {
    return !record.explicitly_formatted &&
           std::search(record.body.begin(), record.body.end(), ghost.begin(), ghost.end()) != record.body.end();
  });
  return dlis_unit({first, storage_set_second_file()}, "Golden Set");
}

// A logical file of two channels (DEPT and GR, one frame) whose CHANNEL
// set gives DIMENSION without ELEMENT-LIMIT: wellio warns of each
// channel's element limits as it reads the frames.
inline std::vector<DlisRecord> file_without_element_limits(const std::string& id = "UNLIMITED") {
  std::vector<DlisRecord> records = two_channel_file({{10, 1}}, id);
  std::vector<Object> objects = {channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                                 channel_object({1, 0, "GR"}, rp66::FSINGL, "gAPI")};
  for (Object& object : objects) object.values.back() = std::nullopt;  // the ELEMENT-LIMIT
  records[2] = channels(objects);
  return records;
}

// A LIS reel of two logical files, each with a constants table of
// well-site parameters and three frames of a depth and a gamma-ray channel.
inline std::vector<testsupport::Block> lis_reel() {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType,
              lis::reel_tape_body({.origin = "ORIG", .name = "REEL01", .comments = "Field copy"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  float first = 1200;
  for (int f = 1; f <= 2; ++f) {
    const std::string name = "MAIN  .00" + std::to_string(f);
    const auto row = [](const std::string& mnemonic, const std::string& value,
                        const std::string& description, const std::string& units) {
      return std::vector<lis::Component>{lis::row_component(mnemonic),
                                         lis::text_component("VALU", value),
                                         lis::text_component("DESC", description),
                                         lis::text_component("TUNI", units)};
    };
    std::vector<lis::Component> table = {lis::table_type_component("CONS")};
    for (const auto& cells : {row("CN", "ACME", "Company Name", ""),
                              row("WN", "WELL " + std::to_string(f), "Well Name", ""),
                              row("FN", "FIELD-X", "Field Name", ""),
                              row("BS", "8.5", "Bit Size", "IN")}) {
      table.insert(table.end(), cells.begin(), cells.end());
    }
    lis::EntryBlock spacing{lis::kFrameSpacingEntry, lis::LIS68, {}};
    lis::put_lis68(spacing.value, 0.5f);
    unit.record(lis::kFileHeaderType,
                lis::file_header_body({.name = name, .max_record_length = "1024"}))
        .record(lis::kWellsiteDataType, lis::table_body(table))
        .record(lis::kDataFormatSpecificationType,
                lis::dfsr_body(
                    {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
                     spacing,
                     {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("FT  ")}},
                    {{.mnemonic = "DEPT", .service_id = "MAIN", .units = "FT", .file_number = 1,
                      .size = 4},
                     {.mnemonic = "GR", .service_id = "MAIN", .units = "GAPI", .file_number = 1,
                      .size = 4}}));
    Bytes data;
    for (float d : {first, first + 0.5f, first + 1.0f}) {
      lis::put_lis68(data, d);
      lis::put_lis68(data, 40 + d - first);
    }
    unit.record(lis::kNormalDataType, data)
        .record(lis::kFileTrailerType, lis::file_header_body({.name = name}))
        .mark();
    first += 100;
  }
  unit.record(lis::kTapeTrailerType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kReelTrailerType, lis::reel_tape_body({.name = "REEL01"}));
  return unit.blocks();
}

}  // namespace listing_test

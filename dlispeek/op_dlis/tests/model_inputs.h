/*
 * Builds test input from the inside out: cells make objects, objects with a list of labels make a
 * set, a set becomes a record, and a vector of records is one logical file. Cells are matched to
 * labels by position alone, so the label lists and the functions that write objects have to change
 * together. The tests look records up by position and compare exact values, so the order and the
 * contents of the objects in rich_file() are part of what they expect. The LIS function works on
 * whole records instead and returns finished blocks.
 */
#pragma once
// The DLIS and LIS inputs the tests read: logical files of two channels,
// one logical file of every set the model is built from, and LIS units of
// logical files with a constants table and frames.

#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/op_dlis_setup.h"

namespace odl_test {

// The order is binding: frame_object() and the hand-written frame UP give seven cells in just this
// order, and a label added here needs a cell in both.
inline const std::vector<std::string> kFrameLabels = {
    "DESCRIPTION", "CHANNELS", "INDEX-TYPE", "DIRECTION", "SPACING", "INDEX-MIN", "INDEX-MAX"};
// channel_object() gives its six cells in this order.
inline const std::vector<std::string> kChannelLabels = {
    "LONG-NAME", "PROPERTIES", "REPRESENTATION-CODE", "UNITS", "DIMENSION", "ELEMENT-LIMIT"};

// A frame with only CHANNELS, INDEX-TYPE and SPACING (with its units).
inline Object frame_object(const rp66::ObName& name, const std::vector<rp66::ObName>& channels,
                           Cell index_type, Cell spacing, Cell direction = std::nullopt) {
  // An empty cell stands for an absent attribute, which isn't the same as an attribute with an
  // empty value. DESCRIPTION, INDEX-MIN and INDEX-MAX can't be set through this function, so a
  // frame that needs them has to write out its cells, as UP does.
  return {
      name,
      {std::nullopt, names(channels), index_type, direction, spacing, std::nullopt, std::nullopt}};
}

// The defaults describe a channel with one value per frame and no properties.
inline Object channel_object(const rp66::ObName& name, uint8_t code, const std::string& units,
                             std::vector<rp66::Element> properties = {},
                             std::vector<rp66::Element> dimension = {int64_t{1}}) {
  // Without properties the cell is left out altogether, so the reader meets an absent attribute
  // and not an empty list. The dimension is written twice, as DIMENSION and as ELEMENT-LIMIT, so
  // the two agree. The long name is made from the channel's name: "GR" gives "GR long".
  return {name,
          {text(name.identifier + " long"),
           properties.empty() ? Cell{} : Cell{Value{rp66::IDENT, properties}},
           number(code, rp66::USHORT), Value{rp66::UNITS, {units}}, Value{rp66::UVARI, dimension},
           Value{rp66::UVARI, dimension}}};
}

inline DlisRecord file_header(const std::string& id = "MAIN", uint32_t sequence = 1) {
  // Mind the order: the body takes the sequence number first and the id second, the other way
  // round from this function.
  return {true, dlis::kFileHeaderType, dlis::file_header_body(sequence, id)};
}

// The number becomes the origin part of the object's name. The other objects in this header are
// named with origin 1, so they belong to the default origin and would not match another number.
inline DlisRecord origin(uint32_t number = 1, const std::string& file_id = "RUN ONE") {
  // These values are compared one by one in the OriginFields test. In the creation time, 3 is the
  // month and 5 the day.
  return {true, dlis::kOriginType,
          dlis::origin_body({{.name = {number, 0, "DEFINING"},
                              .file_id = file_id,
                              .file_set_name = "SET",
                              .file_set_number = 7,
                              .file_number = 3,
                              .file_type = "PLAYBACK",
                              .product = "PEEK",
                              .creation_time = {1999, 0, 3, 5, 14, 7, 9, 0},
                              .well_name = "WELL-A",
                              .company = "ACME"}})};
}

// Frame data of frame `frame` (origin 1): its number, then FSINGL values.
inline DlisRecord frame_data(const rp66::ObName& frame, uint32_t number,
                             const std::vector<double>& values) {
  // The values come in as doubles and are encoded as FSINGL, so one that a float can't hold
  // exactly is rounded on the way.
  std::vector<rp66::Element> elements(values.begin(), values.end());
  // False here and true for the sets: frame data is indirectly formatted in RP66, with no labels
  // or types of its own, and is read with the help of the FRAME and CHANNEL objects.
  return {false, dlis::kFrameDataType,
          dlis::frame_data_body(frame, number, rp66::encode(rp66::FSINGL, elements))};
}

// One logical file with a frame "MAIN" (DEPT, GR and a channel no CHANNEL
// object defines), frames `frames` of (DEPT, GR) values.
inline std::vector<DlisRecord> two_channel_file(const std::vector<std::vector<double>>& frames,
                                                const std::string& id = "MAIN",
                                                uint32_t sequence = 1) {
  // The sets come before the data, as frame data makes sense only once its frame and channels are
  // known. The id and the sequence number reach just the file header; the origin is the default
  // one, so two such files in one unit both have origin 1.
  std::vector<DlisRecord> records = {
      file_header(id, sequence),
      origin(),
      {true, dlis::kChannelType,
       set_body("CHANNEL", kChannelLabels,
                {channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                 channel_object({1, 0, "GR"}, rp66::FSINGL, "gAPI")})},
      {true, dlis::kFrameType,
       set_body("FRAME", kFrameLabels,
                {frame_object({1, 0, "MAIN"}, {{1, 0, "DEPT"}, {1, 0, "GR"}},
                              ident("BOREHOLE-DEPTH"), real(-0.5, "m"))})},
  };
  // Raised before use, so the frames are numbered from 1. For example {{1, 2}} gives one record,
  // number 1, with DEPT 1 and GR 2. Each inner vector needs two values, one for each channel of
  // MAIN.
  uint32_t number = 0;
  for (const std::vector<double>& values : frames) {
    records.push_back(frame_data({1, 0, "MAIN"}, ++number, values));
  }
  return records;
}

// One logical file of every set the model is built from: frames MAIN
// (DEPT and GR; spacing -0.5, no DIRECTION), FLAT (spacing 0), UP
// (DIRECTION given, INDEX-MIN and INDEX-MAX) and ODD (DEPT and NOPE, which
// no CHANNEL object defines), "372-CHANNEL" offsets, parameters of every
// kind, a tool, a process and XNAM entries.
inline std::vector<DlisRecord> rich_file() {
  // One label is enough for the "372-CHANNEL" set. Its objects share their names with channels,
  // which is how an offset finds its channel. TIME and WAVE are left out of it, and NOPE has an
  // object with no value, so that a missing object and a missing value can be told apart.
  const std::vector<std::string> extra_labels = {"TOOL_STRING_MEASURE_POINT_OFFSET"};
  const std::vector<std::string> parameter_labels = {"LONG-NAME", "DIMENSION", "VALUES"};
  // Takes the values before the long name, because most parameters below have no long name, and
  // puts the cells in the order of the labels. DIMENSION is left absent, even for parameters with
  // several values.
  auto parameter = [](const std::string& name, Cell values, Cell long_name = std::nullopt) {
    return Object{{1, 0, name}, {long_name, std::nullopt, values}};
  };
  // The tests count on the order and the number of objects: four frames, eleven parameters, GR
  // second in MAIN. A new object in the middle of a set shifts the positions they use. Some names
  // lead nowhere on purpose: the tool's parameter ABSENT has no object, its channel ELSEWHERE is
  // in no frame, and NOPE is in the frame ODD but has no CHANNEL object.
  return {
      file_header(),
      origin(),
      {true, dlis::kChannelType,
       set_body("CHANNEL", kChannelLabels,
                {channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                 channel_object({1, 0, "GR"}, rp66::FSINGL, "gAPI",
                                {std::string("TOOL-X"), std::string("372-BASIC")}),
                 channel_object({1, 0, "CALI"}, rp66::FSINGL, "in", {std::string("372-INTERNAL")}),
                 channel_object({1, 0, "WAVE"}, rp66::FSINGL, "", {}, {int64_t{4}, int64_t{8}}),
                 channel_object({1, 0, "TIME"}, rp66::FSINGL, "ms")})},
      {true, dlis::kFrameType,
       set_body("FRAME", kFrameLabels,
                {frame_object({1, 0, "MAIN"}, {{1, 0, "DEPT"}, {1, 0, "GR"}},
                              ident("BOREHOLE-DEPTH"), real(-0.5, "m")),
                 frame_object({1, 0, "FLAT"}, {{1, 0, "TIME"}, {1, 0, "CALI"}, {1, 0, "WAVE"}},
                              ident("TIME"), real(0, "ms")),
                 {{1, 0, "UP"},
                  {text("going up"), names({{1, 0, "DEPT"}}), ident("BOREHOLE-DEPTH"),
                   ident("INCREASING"), real(-0.5, "m"), real(1000), real(1200)}},
                 frame_object({1, 0, "ODD"}, {{1, 0, "DEPT"}, {1, 0, "NOPE"}}, std::nullopt,
                              std::nullopt)})},
      {true, 128,  // a set type of this producer: no standard record type
       set_body("372-CHANNEL", extra_labels,
                {{{1, 0, "DEPT"}, {real(6, "in")}},
                 {{1, 0, "GR"}, {real(152.4, "mm")}},
                 {{1, 0, "CALI"}, {real(6, "ft")}},
                 {{1, 0, "NOPE"}, {std::nullopt}}})},
      {true, dlis::kStaticType,
       set_body(
           "PARAMETER", parameter_labels,
           {parameter("REALS", Value{rp66::FSINGL, {1.5, 2.5, -3.0}}, text("three reals")),
            parameter("DOUBLES", Value{rp66::FDOUBL, {0.1, 1e300, -2.0}}),
            parameter("ONE", Value{rp66::SLONG, {int64_t{-7}}}),
            parameter("INTS", Value{rp66::SLONG, {int64_t{1}, int64_t{2}}}),
            parameter("TEXT", text("Sandstone"), names({{1, 0, "LONG-1"}})),
            parameter("TEXTS", Value{rp66::ASCII, {std::string("a"), std::string("b")}}),
            parameter("EMPTY", text("")), parameter("NONE", std::nullopt),
            parameter("REAL", real(2.25, "degC")), parameter("DOUBLE", Value{rp66::FDOUBL, {6.5}}),
            parameter("NAMED", names({{1, 0, "GR"}}))})},
      {true, dlis::kStaticType,
       set_body(
           "TOOL",
           {"DESCRIPTION", "TRADEMARK-NAME", "GENERIC-NAME", "STATUS", "PARAMETERS", "CHANNELS"},
           {{{1, 0, "GRT"},
             {text("Gamma ray tool"), text("GammaMax"), text("GR"),
              Value{rp66::STATUS, {int64_t{1}}},
              names({{1, 0, "REALS"}, {1, 0, "ABSENT"}, {1, 0, "TEXT"}}),
              names({{1, 0, "GR"}, {1, 0, "NOPE"}, {1, 0, "ELSEWHERE"}})}}})},
      {true, dlis::kStaticType,
       set_body("PROCESS",
                {"DESCRIPTION", "VERSION", "PROPERTIES", "STATUS", "OUTPUT-CHANNELS", "PARAMETERS"},
                {{{1, 0, "SMOOTH"},
                  {text("Smoothing"), text("2.1"), Value{rp66::IDENT, {std::string("FILTER")}},
                   text("COMPLETE"), names({{1, 0, "CALI"}}), names({{1, 0, "ONE"}})}}})},
      {true, dlis::kStaticType,
       set_body("XNAM", {"TYPE", "MNEM", "NAME", "ORIG", "CNUM"},
                {{{1, 0, "X1"},
                  {text("CHANNEL"), text("GR"), text("GAMMA RAY"), number(1), number(0)}}})},
  };
}

// A LIS input of `files` logical files, each with a constants table and
// three frames of a depth channel from `first` on by 0.5 (the next file
// 100 deeper).
inline std::vector<testsupport::Block> lis_input(int files, float first) {
  // With `files` at 0 the unit still has its reel and tape headers and trailers, with nothing
  // between them.
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.origin = "ORIG", .name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  for (int f = 1; f <= files; ++f) {
    // Gives "MAIN  .001", "MAIN  .002" and so on. The ten characters hold for up to nine files; a
    // tenth would make the name one longer.
    const std::string name = "MAIN  .00" + std::to_string(f);
    // The entry is made ahead of the record because its value has to be encoded: put_lis68 writes
    // 0.5 into the bytes that start out empty.
    lis::EntryBlock spacing{lis::kFrameSpacingEntry, lis::LIS68, {}};
    lis::put_lis68(spacing.value, 0.5f);
    // The format specification has to come before the data record, as it gives the channel, its
    // size and the spacing by which the data is read. The constants table holds one row, so the
    // files can be told apart by "WELL 1", "WELL 2" and so on.
    unit.record(lis::kFileHeaderType,
                lis::file_header_body({.name = name, .max_record_length = "1024"}))
        .record(lis::kWellsiteDataType,
                lis::table_body({lis::table_type_component("CONS"), lis::row_component("WN"),
                                 lis::text_component("VALU", "WELL " + std::to_string(f))}))
        .record(lis::kDataFormatSpecificationType,
                lis::dfsr_body(
                    {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
                     spacing,
                     {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F   ")}},
                    {{.mnemonic = "DEPT",
                      .service_id = "MAIN",
                      .units = "F",
                      .file_number = 1,
                      .size = 4}}));
    // Three frames go into one data record. With `first` at 1000 they are 1000, 1000.5 and 1001,
    // in steps that match the spacing entry, each taking the 4 bytes given as the channel's size.
    Bytes data;
    for (float d : {first, first + 0.5f, first + 1.0f}) lis::put_lis68(data, d);
    unit.record(lis::kNormalDataType, data)
        .record(lis::kFileTrailerType, lis::file_header_body({.name = name}))
        .mark();
    first += 100;
  }
  // The trailers close in the reverse order of the headers, the tape first and then the reel, and
  // come once after the last file.
  unit.record(lis::kTapeTrailerType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kReelTrailerType, lis::reel_tape_body({.name = "REEL01"}));
  return unit.blocks();
}

}  // namespace odl_test

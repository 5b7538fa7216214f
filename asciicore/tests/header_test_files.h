#pragma once
// What the header writers' tests share: the moment the headers are written
// at, a well's DLIS file with well parameters, calibrations and an array
// channel, and a conversion set up by hand (as the analysis leaves one) for
// a writer to write into a file of a test's folder (`HeaderTest`).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asciicore/output_headers.h"
#include "asciicore/tests/convert_test_files.h"
#include "platform/clock/fixed_clock.h"

namespace asciicore::header_test {

namespace dlis = convert_test::dlis;
namespace rp66 = convert_test::rp66;
using convert_test::file_parameter;
using convert_test::FileParts;
using dlis_test::named;
using dlis_test::Object;
using dlis_test::text;
using dlis_test::values;

// 2001-03-05 14:07:00 UTC (the tests run with TZ=UTC).
inline constexpr int64_t kWritingMoment = 983801220;

// A CALIBRATION-MEASUREMENT object: MEASUREMENT with its units, and the
// two deviations when given.
inline Object calibration(const std::string& identifier, std::optional<double> measurement,
                          const std::string& units = "",
                          std::optional<double> standard_deviation = std::nullopt,
                          std::optional<double> maximum_deviation = std::nullopt) {
  auto value = [](std::optional<double> v, const std::string& u) -> std::optional<dlis::Attribute> {
    if (!v) return std::nullopt;
    return values(rp66::FDOUBL, {*v}, u.empty() ? std::nullopt : std::optional(u));
  };
  return {named(identifier),
          {value(measurement, units), value(standard_deviation, ""), value(maximum_deviation, "")}};
}

inline dlis_test::Set calibration_set(std::vector<Object> objects) {
  return {dlis::kStaticType,
          "CALIBRATION-MEASUREMENT",
          {"MEASUREMENT", "STANDARD-DEVIATION", "MAXIMUM-DEVIATION"},
          std::move(objects)};
}

// The well: MAIN of DEPT (m), GR (gAPI), RHOB (g/cm3), RT (ohm.m) and WAVE
// (four elements, mV), five frames from 1000 m by 0.5 m (INDEX-MAX 1002);
// the ORIGIN of a station log with its creation time and producer; well
// parameters (company, well, field, location, the country, county, API number,
// the date 5-Mar-2001, latitude and longitude, run 2, EPD 12.5 m) and two
// more (BHT 150.5 degC, a double; MUD 1.25 g/cm3, a single); two
// calibrations, of which only GR_CALIBRATION has a measurement.
inline dlis_test::FileSpec well_file(const char* country = "Norway") {
  FileParts parts;
  convert_test::Frame frame;
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"},
                  {"GR", rp66::FSINGL, "gAPI"},
                  {"RHOB", rp66::FDOUBL, "g/cm3"},
                  {"RT", rp66::FSINGL, "ohm.m"},
                  {"WAVE", rp66::FSINGL, "mV", 4}};
  frame.index_min = 1000.0;
  frame.index_max = 1002.0;
  for (int k = 0; k < 5; ++k) {
    frame.rows.push_back({1000.0 + 0.5 * k, 45.25 + k, 2.35 + 0.01 * k, 12.5 - k, 1.0 + k, 2.0 + k,
                          3.0 + k, 4.0 + k});
  }
  parts.frames.push_back(std::move(frame));
  auto words = [](const char* name, const char* value) {
    return file_parameter(name, rp66::ASCII, std::string(value));
  };
  parts.parameters = {words("CN", "ACME Oil"),
                      words("WN", "Well 7"),
                      words("FN", "Wildcat"),
                      words("FL", "12-34-56"),
                      words("NATI", country),
                      words("COUN", "Rogaland"),
                      words("API", "42-123-45678"),
                      words("DATE", "5-Mar-2001"),
                      words("LATI", "58.97"),
                      words("LONG", "5.73"),
                      file_parameter("RUN", rp66::SLONG, int64_t{2}),
                      file_parameter("EPD", rp66::FDOUBL, 12.5, "m"),
                      file_parameter("BHT", rp66::FDOUBL, 150.5, "degC"),
                      file_parameter("MUD", rp66::FSINGL, 1.25, "g/cm3")};
  dlis_test::FileSpec spec = convert_test::file_spec(parts);
  dlis_test::Set& origin = spec.set("ORIGIN");
  origin.labels = {"WELL-NAME", "FILE-TYPE", "CREATION-TIME", "PRODUCER-NAME"};
  origin.objects = {
      {named("DEFINING"),
       {text("Well 7"), text("STATION LOG"),
        values(rp66::DTIME, {rp66::DateTime{2001, 0, 3, 5, 9, 30, 15, 0}}), text("Logging Co")}}};
  spec.sets.push_back(calibration_set({calibration("GR_CALIBRATION", 12.5, "gAPI", 0.25, 0.5),
                                       calibration("NO_VALUE", std::nullopt)}));
  return spec;
}

// A conversion as the analysis leaves one for a file in metres: index
// format F10.3, step 0.5 M, start 1000, stop 1002, absent value -999.25,
// one step zone, and the index column DEPT; its output `output`.
inline std::unique_ptr<Conversion> set_up_conversion(const std::filesystem::path& output) {
  auto c = std::make_unique<Conversion>(std::make_shared<DlisFileReader>(),
                                        library_header_writers(), nullptr);
  c->OutputFileName = output.string();
  c->DlisFileName = "/data/well.dlis";
  c->IndexFormat = "F10.3";
  c->IndexUnits = c->FileIndexUnits = c->StepRateUnits = "M";
  c->StepRate = 0.5;
  c->ZoneCount = 1;
  c->StartIndex = 1000.0;
  c->StopIndex = 1002.0;
  c->DefaultValue = kAbsentValue;
  ColumnEntry index;
  index.Name = index.DisplayName = "DEPT";
  index.FileUnits = index.OutputUnits = "M";
  index.PrintfFormat = "%10.3f";
  index.Description = "DEPTH (BOREHOLE)";
  index.Active = 1;
  c->Columns.push_back(index);
  return c;
}

// A channel column of the conversion.
inline ColumnEntry column(const std::string& name, const std::string& units,
                          const std::string& format = "%10.3f", int32_t element = -1) {
  ColumnEntry entry;
  entry.Name = entry.DisplayName = name;
  entry.FileUnits = entry.OutputUnits = units;
  entry.PrintfFormat = format;
  entry.ElementIndex = element;
  entry.Description = name + " long";
  entry.Active = 1;
  entry.Width = 11;
  return entry;
}

// A found parameter entry holding `value` of `kind`.
inline ParameterEntry parameter_entry(const std::string& name, platform::Variant value,
                                      int32_t kind, const std::string& units = "",
                                      const std::string& description = "") {
  ParameterEntry entry;
  entry.Name = entry.DisplayName = name;
  entry.FileUnits = entry.RequiredUnits = units;
  entry.Description = description;
  entry.Found = 1;
  entry.Value = std::move(value);
  entry.ValueKind = kind;
  return entry;
}

// What the writer wrote (the output closed first), and its answer.
struct Written {
  platform::HRESULT answer = 1;
  std::vector<std::string> lines;
};

inline Written write_header(Conversion& c,
                            const std::function<platform::HRESULT(Conversion&)>& writer) {
  Written written;
  written.answer = writer(c);
  c.Output.close();
  if (std::filesystem::exists(c.OutputFileName)) {
    written.lines = convert_test::lines_of(c.OutputFileName);
  }
  return written;
}

inline Written las_header(Conversion& c, int32_t version) {
  return write_header(c,
                      [&](Conversion& conversion) { return WriteLasHeader(conversion, version); });
}

inline Written delimited_header(Conversion& c, int32_t style) {
  return write_header(
      c, [&](Conversion& conversion) { return WriteDelimitedHeader(conversion, style); });
}

// A test of a header writer: the clock at kWritingMoment, a folder, and a
// new conversion set up by hand for each header written.
class HeaderTest : public ::testing::Test {
 protected:
  Conversion& fresh() {
    conversion_ = set_up_conversion(folder_.path() / "well.out");
    return *conversion_;
  }

  platform::FixedClock clock_{platform::WallTime{kWritingMoment, 0}};
  platform::ScopedClockOverride fixed_{clock_};
  testsupport::TempFolder folder_;
  std::unique_ptr<Conversion> conversion_;
};

// The lines that begin with `start`.
inline std::vector<std::string> lines_starting(const std::vector<std::string>& lines,
                                               std::string_view start) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with(start)) found.push_back(line);
  }
  return found;
}

// The one line that begins with `start`; empty (and a failure) when there
// is none or more than one.
inline std::string line_starting(const std::vector<std::string>& lines, std::string_view start) {
  const std::vector<std::string> found = lines_starting(lines, start);
  EXPECT_EQ(found.size(), 1u) << start;
  return found.size() == 1 ? found.front() : std::string();
}

}  // namespace asciicore::header_test

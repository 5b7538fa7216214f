// The LAS 1.2, 2.0 and 3.0 header, from the file's first line down to the
// data section title, and the calibration section inside it.
//
// Texts from the DLIS file, the output description and the caller pass
// through header_text (no control character starts a line of its own). A
// description (and a LAS 1.2 well value, which stands where descriptions
// stand) loses its colons, so the line's last colon stays the one that ends
// its value; it also loses its braces and bars, which readers would take
// for the line's format and associations.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asciicore/asciicore_texts.h"
#include "asciicore/country_codes.h"
#include "asciicore/dlis_reading.h"
#include "asciicore/header_fields.h"
#include "asciicore/output_headers.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_table.h"

namespace asciicore {
namespace {

using platform::HRESULT;

// Widths of the fields of header lines.
constexpr size_t kWellValueWidth = 35;
constexpr size_t kDescribedFieldWidth = 54;  // before " :" on version and date lines
constexpr size_t kMnemonicWidth = 5;
constexpr size_t kParameterUnitWidth = 8;
constexpr size_t kParameterFieldWidth = 40;  // before " :" on parameter lines
constexpr size_t kCurveFieldWidth = 55;      // before ":" on curve lines
constexpr size_t kUnknownStartWidth = 12;
constexpr size_t kDateTrailingBlanks = 25;
// An elevation line's value part: blanks when unset, else a gap, the value
// and blanks (cut with the line).
constexpr size_t kUnsetElevationBlanks = 34;
constexpr size_t kElevationGap = 9;
constexpr size_t kElevationTrailingBlanks = 40;
// The index column's print format is at least its decimals plus this wide.
constexpr int32_t kIndexWidthOverDecimals = 6;
constexpr int32_t kMostIndexDecimals = 20;
// The column heading.
constexpr int32_t kUnsetHeadingWidth = 15;
constexpr size_t kHeadingNamePadding = 29;
constexpr int32_t kHeadingLineWidth = 78;
// The calibration lines.
constexpr size_t kCalibrationNamePadding = 19;
constexpr size_t kCalibrationNameWidth = 30;
constexpr size_t kCalibrationUnitWidth = 4;
constexpr std::string_view kNoDeviation = "    ";

// A description, or text standing where one stands.
std::string described(std::string_view text) {
  std::string safe = header_text(text, ':');
  for (char& c : safe) {
    if (c == '{') c = '(';
    if (c == '}') c = ')';
    if (c == '|') c = ' ';
  }
  return safe;
}

// A text parameter's value: brackets as parentheses, and no character that
// separates LAS fields.
std::string text_value(std::string_view text) {
  std::string safe = header_text(text);
  for (char& c : safe) {
    if (c == '{' || c == '[') c = '(';
    if (c == '}' || c == ']') c = ')';
    if (c == '|' || c == ';' || c == ':' || c == ',' || c == '"') c = ' ';
  }
  return safe;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "05-Mar-2001".
bool is_day_month_year(std::string_view date) {
  if (date.size() != 11 || date[2] != '-' || date[6] != '-') return false;
  for (size_t at : {0, 1, 7, 8, 9, 10}) {
    if (!is_digit(date[at])) return false;
  }
  return is_letter(date[3]) && is_letter(date[4]) && is_letter(date[5]);
}

// The heading width of a column: the number before the point of its print
// format, or kUnsetHeadingWidth.
int32_t heading_width(const std::string& format) {
  const size_t point = format.empty() ? std::string::npos : format.find('.', 1);
  if (point == std::string::npos) return kUnsetHeadingWidth;
  return leading_integer(std::string_view(format).substr(1, point - 1));
}

std::string cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

class LasHeader {
 public:
  LasHeader(Conversion& conversion, int32_t version)
      : c_(conversion),
        version_(version == 12 || version == 30 ? version : 20),
        canadian_(conversion.Canadian != 0) {}

  HRESULT write() {
    for (const std::string& comment : c_.Comments) {
      if (line("#" + std::string(trim_right(header_text(comment)))) != platform::S_OK) {
        return platform::E_FAIL;
      }
    }
    write_version_section();
    write_well_section();
    write_parameter_section();
    write_curve_section();
    write_other_lines();
    if (c_.CalibrationEnabled != 0) WriteCalibrationSection(c_);
    line(kLongRule);
    if (c_.WrapLines != 0) {
      write_wrapped_heading();
    } else {
      write_heading();
    }
    line(version_ == 30 ? kLas30DataTitle : kLasDataTitleLine);
    return platform::S_OK;
  }

 private:
  HRESULT line(std::string_view text) { return c_.WriteOutputLine(text); }

  void write_version_section() {
    line(kVersionTitle);
    line(version_ == 12   ? kLasVersion12Line
         : version_ == 30 ? kLasVersion30Line
                          : kLasVersion20Line);
    line(c_.WrapLines != 0 ? kWrapYesLine : kWrapNoLine);
    if (version_ == 30) line(kLas30DelimiterLine);
    line(kLasProducerLine);
    line(padded(std::string(kLasProgramHead) + kProgramVersion, kDescribedFieldWidth) +
         std::string(kLasProgramTail));
    const platform::LocalTime now = writing_time();
    line(std::string(kLasCreationHead) +
         printed(kSlashedMomentLayout, now.year, now.month, now.day, now.hour, now.minute) +
         std::string(kLasCreationTail));
    const std::string name = header_text(source_name(c_.DlisFileName));
    line(padded(std::string(kLasSourceHead) + name + " ", kDescribedFieldWidth) +
         std::string(kLasSourceTail));
    if (name.find('_', 1) != std::string::npos) {
      std::string id = header_text(c_.FileId);
      if (id.empty()) {
        const std::string tail = name.substr(name.rfind('_') + 1);
        if (leading_integer(tail) > 0) id = tail.substr(0, 3);
      }
      if (!id.empty()) {
        line(fitted(std::string(kFileIdHead) + id + " ", kDescribedFieldWidth) +
             std::string(kFileIdTail));
      }
    }
    if (c_.FileType.find(kPlaybackFileType) == std::string::npos && !c_.CreationTime.empty()) {
      line(fitted(std::string(kLasDlisCreationHead) + header_text(c_.CreationTime),
                  kDescribedFieldWidth) +
           std::string(kLasDlisCreationTail));
    }
  }

  void write_well_section() {
    line(kShortRule);
    line(kWellTitle);
    line(kWellHeading);
    line(kWellHeadingRule);
    write_index_lines();
    if (version_ == 12) {
      write_well_lines_12();
    } else {
      write_well_lines();
    }
  }

  void write_index_lines() {
    // An unset index is not converted (its value would no longer say so).
    auto output_units = [&](double index) {
      return index == kAbsentValue ? kAbsentValue : c_.ToOutputIndexUnits(index);
    };
    const double start = output_units(c_.StartIndex);
    // Without step units the index lines show a blank for them. The STOP
    // line that Close writes again reads IndexUnits; the step units stay
    // as they are for the worker's step conversion.
    std::string step_units = c_.StepRateUnits;
    if (step_units.empty()) step_units = c_.IndexUnits = " ";
    std::string_view start_description = kStartUnitlessDescription;
    if (step_units != " ") {
      int32_t from = 0;
      int32_t to = 0;
      start_description = SameUnitFamily(c_.FileIndexUnits, kMillisecondUnit, from, to)
                              ? kStartTimeDescription
                              : kStartDepthDescription;
    }
    c_.StartDescription = start_description;
    const int64_t start_position = c_.Output.position();
    if (start == kAbsentValue) {
      line(c_.StartLine(std::string(kUnknownStartWidth, ' ')));
    } else if (const double written = RoundToStep(start, c_.StepRate);
               line(c_.StartLine(c_.IndexText(written))) == platform::S_OK) {
      // Close rewrites it when the rows do not start there.
      c_.StartWritten = written;
      c_.StartLinePosition = start_position;
    }

    double stop = output_units(c_.StopIndex);
    const int32_t bound = c_.Decreasing != 0 ? c_.IndexMin : c_.IndexMax;
    if (stop == kAbsentValue && bound != 0) stop = output_units(bound);
    const double written = RoundToStep(stop, c_.StepRate);
    const int64_t position = c_.Output.position();
    // Close rewrites the STOP line only where it was written.
    if (line(c_.StopLineOver(written, written)) == platform::S_OK) {
      c_.StopWritten = written;
      c_.StopLinePosition = position;
    }

    double step = c_.Decreasing != 0 ? -c_.StepRate : c_.StepRate;
    if (c_.ZoneCount > 1) step = 0;
    line(std::string(kStepLine) + step_units + std::string(kIndexValueGap) + c_.IndexText(step) +
         std::string(kStepTail));
    line(std::string(kNullHead) + printed(kNullLayout, c_.DefaultValue) + std::string(kNullTail));
  }

  // LAS 1.2: the values stand after the descriptions.
  void write_well_lines_12() {
    auto well = [&](std::string_view head, const std::string& value) {
      line(std::string(head) + padded(described(value), kWellValueWidth));
    };
    well(kLas12Company, c_.Company);
    well(kLas12Well, c_.Well);
    well(kLas12Field, c_.Field);
    well(kLas12Location, c_.Location);
    if (canadian_) {
      well(kLas12Province, c_.Province);
    } else {
      well(kLas12County, c_.County);
      well(kLas12State, c_.State);
      well(kLas12Country, c_.Country);
    }
    well(kLas12ServiceCompany, c_.ServiceCompany);
    if (!c_.Latitude.empty()) {
      well(kLas12Latitude, c_.Latitude);
      well(kLas12Longitude, c_.Longitude);
    }
    if (!c_.GeodeticDatum.empty()) well(kLas12GeodeticDatum, c_.GeodeticDatum);
    well(kLas12ApiNumber, c_.ApiNumber);
    line(std::string(kLas12LogDate) + described(c_.LogDate));
    well(kLas12Uwi, c_.UWI);
  }

  void well(const WellLine& well_line, const std::string& value) {
    line(std::string(well_line.head) + padded(header_text(value), kWellValueWidth) +
         std::string(well_line.tail));
  }

  // LAS 2.0 and 3.0.
  void write_well_lines() {
    well(kCompanyLine, c_.Company);
    well(kWellLine, c_.Well);
    well(kFieldLine, c_.Field);
    well(kLocationLine, c_.Location);
    const std::string code = country_code(c_.Country);
    if (code == kCanadaCode) canadian_ = true;
    if (canadian_) {
      well(kProvinceLine, c_.Province);
      well(kCanadianUwiLine, c_.FirstLocationLine);
      well(kLicenceLine, c_.ApiNumber);
      well(kCountryCodeLine, std::string(kCanadaCode));
    } else {
      well(kCountyLine, c_.County);
      well(kStateLine, c_.State);
      if (version_ == 30) {
        well(code.size() == 2 ? kCountryCodeLine : kCountryLine, code);
      } else {
        well(kCountryLine, c_.Country);
      }
      well(kApiNumberLine, c_.ApiNumber);
      well(kUwiLine, c_.UWI);
    }
    std::string date = header_text(c_.LogDate);
    if (date.size() == 10 && date[1] == '-' && date[0] >= '1' && date[0] <= '9') date = "0" + date;
    std::string date_line = fitted(std::string(kLogDateLine.head) + padded(date, kWellValueWidth) +
                                       std::string(kDateTrailingBlanks, ' '),
                                   kDescribedFieldWidth) +
                            std::string(kLogDateLine.tail);
    if (is_day_month_year(date)) date_line += kLogDateFormat;
    line(date_line);
    well(kServiceCompanyLine, c_.ServiceCompany);
    well(kLatitudeLine, c_.Latitude);
    well(kLongitudeLine, c_.Longitude);
    well(kGeodeticDatumLine, c_.GeodeticDatum);
  }

  void write_parameter_section() {
    line(kLongRule);
    line(kParameterTitle);
    line(kParameterHeading);
    line(kParameterHeadingRule);
    std::array<bool, 5> given{};
    const std::array<const DatumLine*, 5> datum_lines = {
        &kRunNumberLine, &kPermanentDatumLine, &kEpdLine, &kLogMeasuredFromLine, &kApdLine};
    for (const ParameterEntry& entry : c_.SelectedParameters) {
      if (entry.Found == 0) continue;
      std::string value = parameter_value(entry);
      if (entry.ValueKind == framesrv::Rp66String) value = text_value(value);
      line(padded(padded(header_text(entry.DisplayName), kMnemonicWidth) + "." +
                      fitted(parameter_units(entry), kParameterUnitWidth) + value,
                  kParameterFieldWidth) +
           " :" + described(entry.Description));
      for (size_t k = 0; k < datum_lines.size(); ++k) {
        given[k] = given[k] || entry.DisplayName == datum_lines[k]->parameter;
      }
    }
    auto datum = [&](const DatumLine& datum_line, const std::string& value) {
      line(fitted(std::string(canadian_ ? datum_line.canadian_head : datum_line.head) + value,
                  kParameterFieldWidth) +
           std::string(datum_line.tail));
    };
    if (!given[0]) datum(kRunNumberLine, header_text(c_.RunNumber));
    if (!given[1]) datum(kPermanentDatumLine, header_text(c_.PermanentDatum));
    if (!given[2]) datum(kEpdLine, elevation(c_.EpdValue, c_.EpdUnits));
    if (!given[3]) datum(kLogMeasuredFromLine, header_text(c_.LogMeasuredFrom));
    if (!given[4]) datum(kApdLine, elevation(c_.ApdValue, c_.ApdUnits));
  }

  // An elevation's units and value part; blanks for one the file did not
  // give (it stays at the absent value).
  std::string elevation(double value, const std::string& units) const {
    std::string text = header_text(LasUnitName(units));
    if (value == c_.DefaultValue || value == kAbsentValue) {
      text.append(kUnsetElevationBlanks, ' ');
    } else {
      text.append(kElevationGap, ' ');
      text += printed(kElevationLayout, value);
      text.append(kElevationTrailingBlanks, ' ');
    }
    return text;
  }

  // A column's name in the curve lines and the heading.
  static std::string shown_name(const ColumnEntry& column, bool first, bool with_element) {
    return column_name(
        column.DisplayName, first,
        with_element && column.ElementIndex >= 0 && column.DisplayName == column.Name,
        column.ElementIndex);
  }

  void write_curve_section() {
    line(kLongRule);
    line(kCurveTitle);
    line(kCurveHeading);
    line(kCurveHeadingRule);
    for (size_t k = 0; k < c_.Columns.size(); ++k) {
      ColumnEntry& column = c_.Columns[k];
      if (column.Active == 0) continue;
      std::string text = padded(shown_name(column, k == 0, version_ != 12), kMnemonicWidth) + "." +
                         column_units(column);
      text = padded(std::move(text), std::max(kCurveFieldWidth, text.size() + 1));
      text += ":" + described(column.Description);
      mark_curve_line(text);
      const std::string format = curve_format(column, k == 0);
      if (column.ElementIndex < 0) {
        text += " {" + format + "}";
      } else if (version_ == 12) {
        text += " {A" + format + "} [" + std::to_string(column.ElementIndex) + "]";
      } else {
        text += " {A" + format + "}";
      }
      line(text);
    }
  }

  // What in a curve line could be read as its format, an array element or
  // an association list.
  static void mark_curve_line(std::string& text) {
    auto replace = [&](size_t at, char with) {
      if (at != std::string::npos) text[at] = with;
    };
    replace(text.find('{'), '(');
    replace(text.find('}'), ')');
    for (const auto& [bracket, with] : {std::pair{'[', '('}, std::pair{']', ')'}}) {
      const size_t at = text.rfind(bracket);
      if (at != std::string::npos && at > kCurveFieldWidth) text[at] = with;
    }
    replace(text.rfind('|'), ' ');
  }

  // The format of a curve line ("F11.3", "I9") from the column's print
  // format; the index column's print format is widened to hold its
  // decimals. A data column's width counts the blank before each value,
  // as its rows print it.
  static std::string curve_format(ColumnEntry& column, bool index) {
    std::string format = column.PrintfFormat;
    char code = 'F';
    size_t letter = format.find('f', 1);
    if (letter == std::string::npos) {
      letter = format.find('i', 1);
      if (letter != std::string::npos) code = 'I';
    }
    if (letter != std::string::npos) format.erase(letter, 1);
    const size_t percent = format.find('%');
    if (percent != std::string::npos) format[percent] = code;
    const size_t point = format.find('.', 1);
    if (code == 'I' && !index) return integer_format(format);
    if (code != 'F' || point == std::string::npos) return format;
    int32_t width = leading_integer(std::string_view(format).substr(1, point - 1));
    const std::string decimals = format.substr(point + 1);
    if (index) {
      const int32_t places = std::min(leading_integer(decimals), kMostIndexDecimals);
      if (width < places + kIndexWidthOverDecimals) {
        width = places + kIndexWidthOverDecimals;
        column.PrintfFormat = "%" + std::to_string(width) + "." + decimals + "f";
      }
    } else {
      width += 1;
    }
    return "F" + std::to_string(width) + "." + decimals;
  }

  // "I" and a width one greater than the one of `format` ("I8"), when that
  // is a number; else `format` as it is.
  static std::string integer_format(const std::string& format) {
    const std::string_view width = std::string_view(format).substr(1);
    if (width.empty() || width.size() > 3 ||
        width.find_first_not_of("0123456789") != std::string_view::npos) {
      return format;
    }
    return "I" + std::to_string(leading_integer(width) + 1);
  }

  void write_other_lines() {
    if (version_ == 30) {
      for (const std::string& other : c_.OtherComments) {
        line(std::string(kLas30OtherMark) + header_text(other));
      }
      return;
    }
    if (c_.OtherComments.empty()) return;
    line(kOtherTitle);
    for (const std::string& other : c_.OtherComments) {
      line(std::string(kOtherIndent) + std::string(trim_right(header_text(other))));
    }
  }

  // One comment line of column names, then lines of at most 78 characters.
  void write_wrapped_heading() {
    std::string text(kHeadingStart);
    int32_t running = 0;
    bool first = true;
    for (size_t k = 0; k < c_.Columns.size(); ++k) {
      const ColumnEntry& column = c_.Columns[k];
      if (column.Active == 0) continue;
      const int32_t width = heading_width(column.PrintfFormat);
      const std::string name =
          cut(shown_name(column, k == 0, true) + std::string(kHeadingNamePadding, ' '),
              static_cast<size_t>(width) + 1);
      if (first) {
        first = false;
        line(text + name);
        text = kHeadingWrapStart;
        running = static_cast<int32_t>(kHeadingWrapStart.size());
        continue;
      }
      running += width;
      if (running > kHeadingLineWidth) {
        line(text);
        text = std::string(kHeadingWrapStart) + name;
        running = width + static_cast<int32_t>(kHeadingWrapStart.size());
      } else {
        text += name;
      }
    }
    line(text);
  }

  // Two comment lines: each name centred over its column, and what of a
  // name its column cannot hold.
  void write_heading() {
    line(kHeadingStart);
    std::string names = "#  ";
    std::string overflow = "# ";
    for (size_t k = 0; k < c_.Columns.size(); ++k) {
      const ColumnEntry& column = c_.Columns[k];
      if (column.Active == 0) continue;
      const int32_t width = heading_width(column.PrintfFormat);
      const std::string name = shown_name(column, k == 0, true);
      const int32_t room = (width - static_cast<int32_t>(name.size())) / 2;
      const std::string centred =
          std::string(static_cast<size_t>(std::clamp(room, 0, 4)), ' ') + name;
      names +=
          cut(centred + std::string(kHeadingNamePadding, ' '), static_cast<size_t>(width)) + " ";
      if (name.size() > static_cast<size_t>(width))
        overflow += name.substr(static_cast<size_t>(width));
      overflow = cut(overflow + std::string(kHeadingNamePadding, ' '), names.size());
    }
    line(trim_right(names));
    line(trim_right(overflow));
  }

  Conversion& c_;
  const int32_t version_;
  // The Canadian lines: asked for, or (LAS 2.0 and 3.0) the country's code
  // is Canada's.
  bool canadian_;
};

// The first value of an attribute of a calibration object, and its units.
bool first_calibration_value(framesrv::Rp66File& file, const std::string& object, const char* label,
                             double& value, std::string* units = nullptr) {
  std::vector<platform::Variant> values;
  try {
    if (!attribute_values(file, kCalibrationSetType, object, label, values, nullptr, units) ||
        values.empty()) {
      return false;
    }
  } catch (const framesrv::e66_Exception&) {
    return false;
  }
  // At full precision: a measurement of 1234567.891 is printed so.
  value = framesrv::Rp66OleVarToDouble(values.front());
  return true;
}

std::string deviation(framesrv::Rp66File& file, const std::string& object, const char* label) {
  double value = 0;
  if (!first_calibration_value(file, object, label, value)) return std::string(kNoDeviation);
  return printed(kCalibrationValueLayout, value);
}

}  // namespace

HRESULT WriteLasHeader(Conversion& conversion, int32_t version) {
  return LasHeader(conversion, version).write();
}

int32_t WriteCalibrationSection(Conversion& conversion) {
  framesrv::Rp66File& file = conversion.DlisFile->file();
  std::vector<std::string> objects;
  try {
    file.GetObjectNames(kCalibrationSetType, objects);
  } catch (const framesrv::e66_Exception&) {
    return 1;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    const std::string& object = objects[i];
    if (i == 0) {
      conversion.WriteOutputLine(kCalibrationTitle);
      conversion.WriteOutputLine(kCalibrationHeading);
      conversion.WriteOutputLine(kCalibrationHeadingRule);
    }
    double measurement = 0;
    std::string units;
    if (!first_calibration_value(file, object, kMeasurementLabel, measurement, &units)) continue;
    conversion.WriteOutputLine(
        cut(header_text(object) + std::string(kCalibrationNamePadding, ' '),
            kCalibrationNameWidth) +
        "." + padded(header_text(LasUnitName(units)), kCalibrationUnitWidth) + " " +
        printed(kCalibrationValueLayout, measurement) + " " +
        deviation(file, object, kStandardDeviationLabel) + " " +
        deviation(file, object, kMaximumDeviationLabel) + std::string(kCalibrationLineEnd));
  }
  return 1;
}

}  // namespace asciicore

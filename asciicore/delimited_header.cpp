// The head of a tab-, comma- or blank-delimited output: version, well,
// parameter and curve lines whose fields the style's delimiter separates,
// a units row, a names row and the data section title.
//
// Texts from the DLIS file, the output description and the caller pass
// through header_text, which also makes the style's delimiter inside them a
// blank, so a field never splits.

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "asciicore/asciicore_texts.h"
#include "asciicore/header_fields.h"
#include "asciicore/ole_dates.h"
#include "asciicore/output_headers.h"
#include "asciicore/text_rules.h"

namespace asciicore {
namespace {

using platform::HRESULT;

constexpr const char* kNoMonth = "";

// Months count from 1 and the table from 0, so month 3 reads entry 2. The range test keeps a month
// of 0 or 13 from reading outside the table.
const char* month_abbreviation(int32_t month) {
  return month >= 1 && month <= 12 ? kMonthAbbreviations[month - 1] : kNoMonth;
}

// Date, delimiter, time.
std::string moment_text(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                        char delimiter) {
  // The delimiter goes between date and time, so a moment takes two fields of its line.
  return printed(kDashedDateLayout, year, month_abbreviation(month), day) + delimiter +
         printed(kTimeLayout, hour, minute);
}

// Works on its own copy of the text and changes blanks only, one for one: "MAIN PASS" becomes
// "MAIN_PASS".
std::string underscored(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = '_';
  }
  return text;
}

}  // namespace

HRESULT WriteDelimitedHeader(Conversion& c, int32_t style) {
  // The style indexes the table below, so a number outside it ends here, before a line is written.
  if (style < 0 || style >= static_cast<int32_t>(std::size(kDelimitedStyles))) {
    return platform::E_INVALIDARG;
  }
  const DelimitedTexts& texts = kDelimitedStyles[style];
  const char delimiter = texts.delimiter;
  auto field = [&](std::string_view text) { return header_text(text, delimiter); };
  auto line = [&](std::string_view text) { return c.WriteOutputLine(text); };

  line(texts.version_title);
  line(texts.delimiter_line);
  line(texts.producer_line);
  line(std::string(texts.program_head) + kProgramVersion + std::string(texts.program_tail));
  // The clock is read once, so the date and the time of the line belong to the same moment.
  const platform::LocalTime now = writing_time();
  line(std::string(texts.creation_head) +
       moment_text(now.year, now.month, now.day, now.hour, now.minute, delimiter) +
       std::string(texts.creation_tail));
  line(std::string(texts.source_head) + field(source_name(c.DlisFileName)) + delimiter +
       std::string(texts.source_tail));
  // The analysis sets CreationTime together with CreationDate, so a text here means the date was
  // read from the file. The line itself is formatted from the date.
  if (!c.CreationTime.empty()) {
    const CalendarMoment created = calendar_of_ole_date(c.CreationDate);
    line(std::string(texts.dlis_creation_head) +
         moment_text(created.year, created.month, created.day, created.hour, created.minute,
                     delimiter) +
         delimiter + std::string(texts.dlis_creation_tail));
  }

  line(kLongRule);
  line(texts.well_title);
  // In the order of the style's well lines; the four that may be left out
  // when empty are CNTY, STAT, UWI and API-LIC.
  const std::string* const well_values[] = {nullptr,     &c.Company,           &c.Well,
                                            &c.Field,    &c.Location,          &c.County,
                                            &c.State,    &c.FirstLocationLine, &c.ApiNumber,
                                            &c.Country,  &c.LogDate,           &c.ServiceCompany,
                                            &c.Latitude, &c.Longitude,         &c.GeodeticDatum};
  // Positions in well_values, counted from 0: 5 is County and 8 is ApiNumber. A row added or moved
  // above them must move these bounds too.
  constexpr size_t kFirstOptional = 5;
  constexpr size_t kLastOptional = 8;
  // One k picks both the value and the style's head and tail, so well_values and well_lines must
  // keep the same order. The null pointer at 0 stands for the number DefaultValue, which is no
  // text member.
  for (size_t k = 0; k < std::size(well_values); ++k) {
    const std::string value = well_values[k] == nullptr
                                  ? printed(kDelimitedNullLayout, c.DefaultValue)
                                  : field(*well_values[k]);
    // The test sees the text after header_text. Outside positions 5 to 8 an empty value still gets
    // its line.
    if (k >= kFirstOptional && k <= kLastOptional && value.empty()) continue;
    line(std::string(texts.well_lines[k].head) + value + std::string(texts.well_lines[k].tail));
  }

  if (!c.SelectedParameters.empty()) {
    line(kLongRule);
    line(texts.parameter_title);
    for (const ParameterEntry& entry : c.SelectedParameters) {
      // The analysis found no such parameter in the file; it has put the name in
      // MissingParameters.
      if (entry.Found == 0) continue;
      // Name is empty when the caller gave only other names; DisplayName then holds the first of
      // those.
      const std::string name =
          field(trim_left(entry.Name.empty() ? entry.DisplayName : entry.Name));
      std::string units = field(parameter_units(entry));
      if (units.empty()) units = " ";
      std::string value = field(trim(parameter_value(entry)));
      std::string description = field(entry.Description);
      // This comes after trimming and after field, so outer blanks leave no underscores, while a
      // delimiter that field made a blank becomes one.
      if (texts.underscores) {
        value = underscored(std::move(value));
        description = underscored(std::move(description));
      }
      line(name + delimiter + units + delimiter + value + delimiter + description);
    }
    line(kLongRule);
  }

  line(texts.curve_title);
  // Both rows grow in the loop that writes the curve lines, so the three agree in columns and
  // order.
  std::string units_row;
  std::string names_row;
  bool first_field = true;
  for (size_t k = 0; k < c.Columns.size(); ++k) {
    const ColumnEntry& column = c.Columns[k];
    if (column.Active == 0) continue;
    // Column 0 is the index. A negative ElementIndex means the column has no element number for
    // its name.
    const std::string name =
        field(column_name(column.Name, k == 0, column.ElementIndex >= 0, column.ElementIndex));
    std::string units = field(column_units(column));
    // The replacement also goes into the units row, which keeps its fields level with those of the
    // names row.
    if (units.empty()) units = texts.no_units;
    std::string description =
        column.Description.empty() ? std::string(texts.no_description) : field(column.Description);
    if (texts.underscores) description = underscored(std::move(description));
    line(name + delimiter + units + delimiter + description);
    // A flag and not k, because inactive columns are skipped: if column 0 were inactive, testing k
    // would start both rows with a delimiter.
    if (!first_field) {
      units_row += delimiter;
      names_row += delimiter;
    }
    first_field = false;
    units_row += units;
    names_row += name;
  }
  line(kLongRule);
  if (!units_row.empty()) line(units_row);
  // The caller gets the result of this write, taken before the data title follows. The names row
  // is written even when no column is active.
  const HRESULT named = line(names_row);
  line(kDelimitedDataTitle);
  return named;
}

}  // namespace asciicore

/*
 * Turns header sections into text tables and finds single parameter values along two paths.
 * readSectionTable, getParamValue and readWellIndexValues pull lines from a LasLineReader inside
 * orFailure, which turns a failure into their failure answer. readSectionLines instead cuts up the
 * whole body that readSectionText returns and has no such wrapper. The run state steers the
 * results: dlmChar decides whether TABs survive, and lasVersion decides which side of the colon
 * getParamValue reads.
 */
#include "lasvet/rules/section_tables.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_classes.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_readers.h"
#include "lasvet/rules/token_tests.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::starts_with_nocase;
using platform::formsrt::to_upper;
using platform::formsrt::trim;
using platform::formsrt::trim_left;

// Matches the mark anywhere in the line, so a "~" inside a description also ends the reading in
// both callers.
bool holdsTitleMark(std::string_view text) {
  return text.find(texts::kTitleMark) != std::string_view::npos;
}

}  // namespace

int16_t readSectionTable(TextTable& table, const std::string& path, std::string_view name) {
  const int columns = table.columns();
  return orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    if (!file.open(path).ok()) return 0;
    const int64_t position = seekSectionOrFullName(file, name);
    // Reset comes after the open, so a file that cannot be opened leaves the caller's table as it
    // was.
    table.reset(columns, 1);
    if (position == 0 || !file.seek(position).ok()) return 0;
    std::string line;
    std::vector<std::string> fields;
    bool first = true;
    while (file.read_line(line)) {
      const std::string upper(trim(to_upper(line)));
      if (upper.empty() || holdsTitleMark(upper)) break;
      if (parameterLineFields(upper, fields) != kWellFormedLine) continue;
      // The reset already made row 0, so the first well-formed line fills it and only later ones
      // append: three such lines give rows 0 to 2.
      if (!first) table.appendRow();
      first = false;
      for (int column = 0; column < 4; ++column)
        table.cell(column, table.rows() - 1) = trim(fields[column]);
    }
    // read_line answers false both at the end of the file and on a failure; only the status tells
    // them apart.
    return file.status().ok() ? -1 : 0;
  });
}

// In "STRT.M 100.5 : START" the first dot is at 4 and the last colon at 13, so it is a row; "NAME
// : a.b" is not, its dot coming after the colon. The blank test must stay before front(), which
// needs a non-empty text.
bool isSectionRow(std::string_view line) {
  const size_t dot = line.find('.');
  const size_t colon = line.rfind(':');
  return !trim(line).empty() && trim_left(line).front() != texts::kCommentMark &&
         dot != std::string_view::npos && dot != 0 && colon != std::string_view::npos &&
         dot < colon;
}

int16_t readSectionLines(const std::string& path, TextTable& table, std::string_view name) {
  std::vector<std::string> rowLines;
  return readSectionLines(path, table, name, rowLines);
}

int16_t readSectionLines(const std::string& path, TextTable& table, std::string_view name,
                         std::vector<std::string>& rowLines) {
  table.reset(6, 1);
  rowLines.clear();
  std::string text = readSectionText(path, name);
  if (text.empty()) return 1;
  // readSectionText writes a one-byte line end as CR, so with the LFs gone a single CR parts the
  // lines. A text ending in CR yields one last empty piece, which isSectionRow rejects.
  std::erase(text, '\n');
  const bool keepTabs = runState().dlmChar == "\t";
  std::string mnemonics = " ";
  std::vector<std::string> associations;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!keepTabs) std::replace(line.begin(), line.end(), '\t', ' ');
    if (!isSectionRow(line)) continue;
    // Row 0 is kept for the mnemonic list, so the first line lands in row 1 and its text in
    // rowLines[0]. Both must grow together.
    table.appendRow();
    const int row = table.rows() - 1;
    table.cell(0, row) = lineMnemonic(line);
    table.cell(1, row) = lineUnit(line);
    table.cell(2, row) = lineValue(line);
    table.cell(3, row) = lineDescription(line);
    table.cell(4, row) = lineFormat(line);
    table.cell(5, row) = lineAssociations(line, associations);
    // Legal STRT and STOP build " STRT STOP ", each name standing between blanks.
    if (isLegalMnemonic(table.cell(0, row)) == kLegal) mnemonics += table.cell(0, row) + " ";
    rowLines.push_back(std::move(line));
  }
  table.cell(0, 0) = mnemonics;
  return -1;
}

// Suits tables from readSectionLines; readSectionTable puts a parameter in row 0, which this
// search skips.
std::string tableValueOf(const TextTable& table, std::string_view mnemonic) {
  for (int row = 1; row < table.rows(); ++row) {
    if (equals_nocase(table.cell(0, row), mnemonic)) return table.cell(2, row);
  }
  return " ";
}

// `unit` is written only on a match, so otherwise it keeps the caller's earlier text.
std::string getParamValue(const std::string& path, std::string_view mnemonic,
                          std::string_view section, std::string& status, std::string& unit) {
  status.clear();
  const float version = runState().lasVersion > 0 ? runState().lasVersion : 2.0f;
  return orFailure(std::string(), [&]() -> std::string {
    LasLineReader file;
    if (!file.open(path).ok()) return {};
    std::string foundName;
    const int64_t bodyStart = section.empty() ? 0 : lookupSection(path, section, foundName);
    if (bodyStart > 0 && !file.seek(bodyStart).ok()) return {};
    std::string line;
    // Titles other than "~A" do not stop the search, so a mnemonic absent from the section can be
    // found in a later one.
    while (file.read_line(line)) {
      const std::string_view text = trim_left(line);
      if (starts_with_nocase(text, texts::kAsciiTitle)) {
        status = texts::kNotFoundStatus;
        return " ";
      }
      if (!equals_nocase(lineMnemonic(text), mnemonic)) continue;
      const bool indexParameter = equals_nocase(mnemonic, texts::kStrtMnemonic) ||
                                  equals_nocase(mnemonic, texts::kStopMnemonic) ||
                                  equals_nocase(mnemonic, texts::kStepMnemonic) ||
                                  equals_nocase(mnemonic, texts::kNullMnemonic);
      // A version 1.2 ~W line keeps its information after the colon.
      const bool fromDescription =
          version == kLasVersion12 && !indexParameter && equals_nocase(section, texts::kShortWell);
      // For "FLD. FIELD : NORTH" in section "W", version 1.2 gives "NORTH" and 2.0 gives "FIELD".
      const std::string value(trim(fromDescription ? lineDescription(text) : lineValue(text)));
      unit = trim(lineUnit(text));
      return value;
    }
    return {};
  });
}

std::string readWellIndexValues(const std::string& path, TextTable& table) {
  table.reset(2, 4);
  return orFailure(std::string(), [&]() -> std::string {
    // The order here fixes the table's rows, whatever the order in the file.
    static constexpr std::array<std::string_view, 4> kRows = {
        texts::kStrtMnemonic, texts::kStopMnemonic, texts::kStepMnemonic, texts::kNullMnemonic};
    LasLineReader file;
    if (!file.open(path).ok()) return {};
    (void)seekSection(&file, texts::kShortWell);
    std::array<bool, 4> seen{};
    std::string line;
    while (file.read_line(line)) {
      const std::string upper(trim_left(to_upper(line)));
      if (holdsTitleMark(upper)) break;
      if (classifyLine(upper) != kWellFormedLine) continue;
      for (size_t row = 0; row < kRows.size(); ++row) {
        // Only the first four characters count, so a longer mnemonic with the same start matches
        // too.
        if (upper.compare(0, 4, kRows[row]) != 0) continue;
        table.cell(0, static_cast<int>(row)) = lineValue(upper);
        table.cell(1, static_cast<int>(row)) = lineUnit(upper);
        seen[row] = true;
      }
      // A repeated parameter overwrites its row until all four have been seen; later repeats are
      // not read.
      if (seen[0] && seen[1] && seen[2] && seen[3]) break;
    }
    if (!file.status().ok()) return {};
    return std::string(texts::kDepthIndex);
  });
}

}  // namespace lasvet

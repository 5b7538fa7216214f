/*
 * Judges each column data section of the index against the section that defines its columns.
 * checkColumnData3 reads the definitions and the first data line, compares their counts, matches
 * the line's items with the formats row by row, and then has checkDataLineCounts walk the section
 * for a line whose field count differs. Both routines take the delimiter from the run state, so it
 * must be set before they run. The field splitter is shared through the run state too, and its
 * quote option is therefore switched off again after use.
 */
#include "lasvet/rules/column_checks.h"

#include <cstdlib>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/format_checks.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_readers.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/text_table.h"
#include "platform/formsrt/field_splitter.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

constexpr size_t kChannelCountSlot = 0;
constexpr size_t kLineCountSlot = 1;
constexpr size_t kItemFormatSlot = 2;
constexpr int kFormatColumn = 4;
// The largest int16_t, so that a count and its negative both fit the result.
constexpr int64_t kMostFields = 32767;
constexpr size_t npos = std::string::npos;

std::string channelCountFinding(const SectionEntry& data, int definitions, int16_t channels) {
  return std::string(1, texts::kTitleMark) + data.association + std::string(texts::kChannelCountHas) +
         std::to_string(definitions) + std::string(texts::kChannelCountWhile) + data.name +
         std::string(texts::kChannelCountHas) + std::to_string(channels) + std::string(texts::kChannelCountTail);
}

// The data items of a first data line, and in `line` the line the first
// value is taken from (trimmed when it was split at blanks).
std::vector<std::string> firstLineItems(std::string& line) {
  const std::string& delimiter = runState().dlmChar;
  std::vector<std::string> items;
  if (line.find('"') == npos && delimiter != " ") return splitAtEvery(line, delimiter);
  splitBeforeBlanks(line, items);
  // The caller cuts the first value off at the first delimiter, so a leading blank would leave it
  // empty: "  100.0 5.2" has to become "100.0 5.2" to give 100.0.
  line = std::string(trim(line));
  return items;
}

}  // namespace

int16_t checkDataLineCounts(const std::string& path, std::string_view sectionName, std::string& line) {
  platform::formsrt::FieldSplitter& awk = runState().awk;
  const int16_t result = orFailure<int16_t>(0, [&]() -> int16_t {
    std::string found;
    const int64_t bodyStart = lookupSection(path, sectionName, found);
    if (bodyStart == 0) return 0;
    const std::string separator = dataDelimiter();
    awk.set_separator(separator);
    awk.set_quote_option(true);
    LasLineReader file;
    if (!file.open(path).ok() || !file.seek(bodyStart).ok()) return 0;
    std::string text;
    int64_t expected = -1;
    while (file.read_line(text)) {
      const std::string_view trimmed = trim(text);
      if (trimmed.empty() || trimmed.front() == texts::kCommentMark) continue;
      if (trimmed.front() == texts::kTitleMark) break;
      int64_t count = 0;
      if (trimmed.find('"') != std::string_view::npos || separator == " ") {
        awk.set_record(trimmed);
        count = static_cast<int64_t>(awk.field_count());
      } else {
        count = static_cast<int64_t>(countPieces(trimmed, separator));
      }
      if (count > kMostFields) return 0;
      // The first line counted sets the measure for the rest. Lines of 5, 5 and 4 fields end the
      // walk at the third with -4, while three lines of 5 give 5.
      if (expected < 0) {
        expected = count;
      } else if (count != expected) {
        line = quotedReadLine(trimmed, text, file);
        return static_cast<int16_t>(-count);
      }
    }
    if (!file.status().ok()) return 0;
    return static_cast<int16_t>(expected);
  });
  // Stands outside the lambda so that it also runs after an early return or a caught error; the
  // splitter outlives this call.
  awk.set_quote_option(false);
  return result;
}

int16_t checkColumnData3(const std::string& path, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    // A section without a first data line of its own is judged on what the
    // previous one left here.
    int16_t channels = 0;
    std::string firstLine;
    std::string differingLine;
    // Lookups build the index only while it is empty, so it stays as it is.
    const SectionIndex& index = runState().sectionIndex;
    for (size_t entry = 1; entry < index.size(); ++entry) {
      const SectionEntry& data = index[entry];
      if (data.kind != kDataKind) continue;
      TextTable definitions;
      (void)readSectionLines(path, definitions, data.association);
      const int rows = definitions.rows() - 1;
      (void)readFirstDataLine(path, data.name, channels, firstLine);

      // Clearing also removes the caller's preset blank, which the loop at the end would otherwise
      // take for a finding.
      slots[kChannelCountSlot].clear();
      if (rows != channels) slots[kChannelCountSlot] = channelCountFinding(data, rows, channels);

      // Works on a copy because firstLineItems may trim its argument, and firstLine has to stay as
      // read in case the next section falls back on it.
      std::string line = firstLine;
      const std::vector<std::string> items = firstLineItems(line);
      const std::string& delimiter = runState().dlmChar;
      // An empty delimiter cannot mark where a value ends, so the whole line then stands as the
      // first value.
      const std::string firstValue =
          line.substr(0, delimiter.empty() ? npos : platform::formsrt::find_nocase(line, delimiter));
      std::string& wrongItems = slots[kItemFormatSlot];
      wrongItems.clear();
      // Row 0 holds no definition, so row n goes with item n - 1. The shorter list ends the loop:
      // with 5 rows and 4 items the fifth format is not matched against anything.
      for (int row = 1; row <= rows && static_cast<size_t>(row) <= items.size(); ++row) {
        const std::string& item = items[static_cast<size_t>(row - 1)];
        const std::string& format = definitions.cell(kFormatColumn, row);
        if (matchesFormat(item, format) != kDoesNotFit) continue;
        wrongItems += std::string(texts::kItemLead) + quotedLine(item) + std::string(texts::kItemIn) + data.name +
                      std::string(texts::kItemAt) + quotedLine(firstValue) + std::string(texts::kItemWrongFormat) +
                      quotedLine(format) + std::string(texts::kFormatClose) + std::string(texts::kCrLf);
      }

      slots[kLineCountSlot].clear();
      const int16_t counted = checkDataLineCounts(path, data.name, differingLine);
      // checkDataLineCounts catches its own failures, so its 0 does not end this routine but
      // becomes a finding with "found 0". A result of -4 is reported as 4 found, against the
      // number of items split from the first line.
      if (counted <= 0) {
        slots[kLineCountSlot] = std::string(texts::kLineCountLead) + data.name +
                                std::string(texts::kLineCountExpected) + std::to_string(items.size()) +
                                std::string(texts::kLineCountFound) + std::to_string(std::abs(counted)) +
                                std::string(texts::kLineCountLineWas) + std::string(texts::kCrLf) + differingLine;
      }
    }
    for (size_t slot = kChannelCountSlot; slot <= kItemFormatSlot; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet

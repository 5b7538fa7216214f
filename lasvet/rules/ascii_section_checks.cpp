#include "lasvet/rules/ascii_section_checks.h"

#include <string_view>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/text_table.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::LineReader;
using platform::formsrt::starts_with_nocase;
using platform::formsrt::trim;

constexpr size_t kChannelCountSlot = 0;
constexpr size_t kColumnCountSlot = 1;
constexpr size_t kLastSectionSlot = 2;
constexpr size_t kLineLengthSlot = 3;

// The longest lines without their line ends: 256 and 80 with the CR LF.
constexpr size_t kLongestUnwrappedLine = 254;
constexpr size_t kLongestWrappedLine = 78;

// The line the reader handed over last, with its whole length.
std::string longLineFinding(std::string_view lead, std::string_view tail, std::string_view line,
                            const LineReader& file) {
  return std::string(lead) + std::to_string(file.line_length()) + std::string(tail) + std::string(texts::kCrLf) +
         quotedReadLine(line, line, file);
}

// The records from the reader's place to the end of the file, or to the
// first finding or record holding "~". False when reading failed. A file
// that ends inside a wrapped record (a file cut short) has its last record
// judged with the lines it holds, so the cut shows as that record's count
// of fields; reading past the end would make it a failure of the run.
bool checkRecords(LineReader& file, bool oneLine, int16_t linesPerRecord, int channels,
                  GroupOutcomes& slots) {
  const bool limitUnwrapped = runState().doWrap;
  std::string_view record;
  std::string_view line;
  std::string wrapped;
  while (!file.at_end()) {
    if (oneLine) {
      if (!file.read_line(record)) return false;
      if (limitUnwrapped && record.size() > kLongestUnwrappedLine) {
        slots[kLineLengthSlot] =
            longLineFinding(texts::kLongUnwrappedLead, texts::kLongUnwrappedTail, record, file);
        return true;
      }
    } else {
      wrapped.clear();
      for (int16_t i = 0; i < linesPerRecord && !file.at_end(); ++i) {
        if (!file.read_line(line)) return false;
        wrapped += ' ';
        wrapped += line;
        if (line.size() > kLongestWrappedLine) {
          slots[kLineLengthSlot] = longLineFinding(texts::kLongWrappedLead, texts::kLongWrappedTail, line, file);
          return true;
        }
      }
      if (!file.status().ok()) return false;
      record = wrapped;
    }
    const std::string_view trimmed = trim(record);
    if (trimmed.find(texts::kTitleMark) != std::string_view::npos) return true;
    const size_t fields = countFields(trimmed, " ");
    if (fields != static_cast<size_t>(channels)) {
      slots[kColumnCountSlot] = std::string(texts::kColumnCountLead) + std::to_string(channels) +
                                std::string(texts::kColumnCountFound) + std::to_string(fields) +
                                std::string(texts::kCrLf) +
                                // A wrapped record is built of short lines.
                                (oneLine ? quotedReadLine(trimmed, record, file) : quotedLine(trimmed));
      return true;
    }
  }
  return file.status().ok();
}

}  // namespace

int16_t checkAsciiSection(const std::string& path, const std::string& wrapValue, int16_t linesPerRecord,
                          int16_t fieldsPerRecord, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    for (size_t slot = kChannelCountSlot; slot <= kLineLengthSlot; ++slot) slots[slot].clear();
    const bool oneLine = equals_nocase(wrapValue, texts::kNo);
    // Records of no lines would never move the reader.
    if (!oneLine && linesPerRecord < 1) return 0;

    // Lookups build the index only while it is empty, so it stays as it is.
    const SectionIndex& index = runState().sectionIndex;
    bool ended = false;
    for (size_t entry = 1; entry < index.size() && !ended; ++entry) {
      if (index[entry].kind != kDataKind) continue;
      const std::string& association = index[entry].association;
      TextTable definitions;
      (void)readSectionLines(path, definitions, association);
      const int channels = definitions.rows() - 1;
      if (channels != fieldsPerRecord) {
        slots[kChannelCountSlot] = std::string(1, texts::kTitleMark) + association +
                                   std::string(texts::kChannelCountHas) + std::to_string(channels) +
                                   std::string(texts::kChannelCountWhile) + index[entry].name +
                                   std::string(texts::kChannelCountFirstLine) + std::to_string(fieldsPerRecord) +
                                   std::string(texts::kChannelCountTail);
        ended = true;
        break;
      }
      std::string found;
      const int64_t bodyStart = lookupSection(path, index[entry].name, found);
      if (bodyStart == 0) return 0;
      LasLineReader file;
      if (!file.open(path).ok() || !file.seek(bodyStart).ok()) return 0;
      if (!checkRecords(file, oneLine, linesPerRecord, channels, slots)) return 0;
      ended = !slots[kColumnCountSlot].empty() || !slots[kLineLengthSlot].empty();
    }
    if (!ended) {
      const std::string& last = index.back().name;
      if (!starts_with_nocase(last, texts::kShortAscii))
        slots[kLastSectionSlot] = std::string(texts::kNotLastLead) + last + std::string(texts::kNotLastTail);
    }
    for (size_t slot = kChannelCountSlot; slot <= kLineLengthSlot; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet

#include "lasvet/rules/wrap_structure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/window_actions.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::FormsError;
using platform::formsrt::trim;

constexpr int64_t kLargest16 = 32767;
constexpr int64_t kLargest32 = 2147483647;
constexpr int kLineEndLength = 2;
constexpr int kMostSingleFieldLines = 4;

// One non-blank line of the data section: its fields and its length
// without trailing blanks (both 0 when it gave no field).
struct LineShape {
  int16_t fields = 0;
  int16_t length = 0;
};

int16_t fits16(int64_t value) {
  if (value > kLargest16) throw FormsError(platform::formsrt::kOverflow);
  return static_cast<int16_t>(value);
}

// Where the data section's body starts: 0 when it is under none of its
// three names.
int64_t dataBodyStart(const std::string& path) {
  std::string found;
  for (std::string_view name : {std::string_view(runState().dataSectionName),
                                 texts::kLogData, texts::kShortAscii}) {
    const int64_t start = lookupSection(path, name, found);
    if (start != 0) return start;
  }
  return 0;
}

// The most lines with several fields the scan reads before it decides.
int lineLimit(const std::string& path, int16_t channelCount) {
  int channels = channelCount;
  if (channels == 0) {
    RunState& state = runState();
    state.wrapStructure.reset(7, 1);
    (void)readSectionTable(state.wrapStructure, path, state.curveSectionName);
    channels = state.wrapStructure.rows() - 1;
  }
  return static_cast<int>(std::floor(channels * 3.0 / 5.0));
}

LineShape shapeOf(const std::string& line, std::string_view delimiter) {
  const std::string_view trimmed = trim(line);
  size_t count = 0;
  bool oneEmptyField = false;
  if (line.find('"') != std::string::npos || delimiter == " ") {
    std::vector<std::string> fields;
    splitTrimmed(trimmed, fields, delimiter);
    count = fields.size();
    oneEmptyField = count == 1 && fields[0].empty();
  } else {
    count = countPieces(line, delimiter);
  }
  if (oneEmptyField) return {};
  const size_t end = line.find_last_not_of(' ');
  const size_t length = end == std::string::npos ? 0 : end + 1;
  return {fits16(static_cast<int64_t>(count)), fits16(static_cast<int64_t>(length))};
}

// Whether the field counts of lines [from, to), written in decimal one after
// the other, spell `pattern`.
bool countsSpell(const std::vector<LineShape>& lines, size_t from, size_t to, std::string_view pattern) {
  size_t at = 0;
  char digits[8];
  for (size_t i = from; i < to; ++i) {
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, lines[i].fields);
    const size_t count = static_cast<size_t>(end - digits);
    if (at + count > pattern.size() || pattern.compare(at, count, digits, count) != 0) return false;
    at += count;
  }
  return at == pattern.size();
}

int16_t decide(const std::vector<LineShape>& lines, int16_t& linesPerRecord, int32_t& recordLength,
               int16_t& fieldsPerRecord) {
  if (lines.empty()) return kNoWrapPattern;
  bool alike = true;
  for (const LineShape& line : lines) alike = alike && line.fields == lines[0].fields;
  if (alike) {
    linesPerRecord = 1;
    recordLength = lines[0].length + kLineEndLength;
    fieldsPerRecord = lines[0].fields;
    return kOneLineRecords;
  }
  // Patterns of up to half the lines (a half to the even neighbour) and
  // one more are tried.
  const size_t longest = static_cast<size_t>(
      *platform::formsrt::round_to_int16(static_cast<double>(lines.size()) / 2.0) + 1);
  std::string pattern;
  int64_t total = 0;
  int64_t fields = 0;
  for (size_t j = 1; j <= longest && j <= lines.size(); ++j) {
    pattern += std::to_string(lines[j - 1].fields);
    total += lines[j - 1].length + kLineEndLength;
    fields += lines[j - 1].fields;
    if (!countsSpell(lines, j, std::min(2 * j, lines.size()), pattern)) continue;
    // A record starts with its index line: a pattern whose first count is
    // not written with a leading "1" is no record.
    if (pattern.front() != '1') return kNoWrapPattern;
    if (total > kLargest32) throw FormsError(platform::formsrt::kOverflow);
    fieldsPerRecord = fits16(fields);
    linesPerRecord = static_cast<int16_t>(j);
    recordLength = static_cast<int32_t>(total);
    return kWrappedRecords;
  }
  return kNoWrapPattern;
}

}  // namespace

int16_t scanWrapStructure(const std::string& path, int16_t& linesPerRecord, int32_t& recordLength,
                          int16_t& fieldsPerRecord, int16_t channelCount) {
  RunState& state = runState();
  int16_t answer = orFailure(kWrapScanFailed, [&]() -> int16_t {
    const int64_t bodyStart = dataBodyStart(path);
    LasLineReader file;
    int64_t length = 0;
    if (bodyStart == 0 || !file.open(path).ok() || !file.size(length).ok() || bodyStart >= length)
      return kWrapScanFailed;
    const std::string delimiter = dataDelimiter();
    const int limit = lineLimit(path, channelCount);
    if (!file.seek(bodyStart).ok()) return kWrapScanFailed;

    std::vector<LineShape> lines;
    int singleFieldLines = 0;
    int multiFieldLines = 0;
    std::string line;
    while (file.read_line(line)) {
      if (trim(line).empty()) continue;
      (void)fits16(static_cast<int64_t>(lines.size()) + 1);
      state.host->yieldToEvents();
      // A cancel decides on the lines split so far.
      if (state.escPressed) break;
      const LineShape shape = shapeOf(line, delimiter);
      lines.push_back(shape);
      if (shape.fields > 0) ++(shape.fields == 1 ? singleFieldLines : multiFieldLines);
      if (multiFieldLines > limit || singleFieldLines >= kMostSingleFieldLines) break;
    }
    if (!file.status().ok()) return kWrapScanFailed;
    return decide(lines, linesPerRecord, recordLength, fieldsPerRecord);
  });
  if (answer == kWrapScanFailed && state.escPressed) answer = kWrapScanCancelled;
  if (answer == kWrappedRecords || answer == kWrapScanFailed || answer == kWrapScanCancelled)
    setMousePointer(kDefaultPointer);
  return answer;
}

int16_t curveChannelCount() {
  return fits16(static_cast<int64_t>(runState().curveTable.rows()) - 2);
}

}  // namespace lasvet

/*
 * Changes a LAS file's header in memory and puts it back in front of the unchanged data. Both
 * public calls take the same path: splitHeader finds where the data begin and cuts the bytes
 * before that into lines, the lines are mended or added to, and rewriteHeader writes them and
 * appends the rest of the old file. SplitHeader carries the lines and the data start between these
 * steps. That start is a position in the old file, so the file must not change in between.
 */
#include "lasvet/frontend/header_rewrite.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/header_line_editor.h"
#include "lasvet/rules/line_classes.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/wrap_structure.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

using platform::formsrt::trim;

constexpr size_t kMostHeaderLines = 32767;
constexpr int16_t kSmallestDotColumn = 6;
constexpr int16_t kFallbackColonColumn = 40;
constexpr int16_t kNewValueColumn = 15;
constexpr int kLargest16 = 32767;

// A file cut before its data: the header's lines (element 0 unused) and
// where the data begin.
struct SplitHeader {
  std::vector<std::string> lines;
  int64_t dataStart = 0;  // 1-based
};

// Where the data begin: the data section's body start (its title line's
// position while the section index is empty); 0 without a data section.
int64_t dataStartOf(const std::string& path) {
  platform::formsrt::LineReader file;
  if (!file.open(path).ok()) return 0;
  // A position of 0 means not found, and only then is the short section name tried.
  const int64_t position = seekSection(&file, texts::kAsciiSection);
  return position != 0 ? position : seekSection(&file, texts::kShortAscii);
}

std::optional<SplitHeader> splitHeader(const std::string& path) {
  SplitHeader split;
  split.dataStart = dataStartOf(path);
  // 0 means no data section and 1 means no bytes before the data, so neither leaves a header to
  // work on.
  if (split.dataStart <= 1) return std::nullopt;
  platform::File file;
  // The start is 1-based: data at byte 101 leave 100 header bytes to read, of which 98 remain once
  // a closing CR LF is cut. A shorter read counts as a failure.
  std::string text(static_cast<size_t>(split.dataStart - 1), '\0');
  size_t done = 0;
  if (!file.open(path, platform::OpenMode::read).ok() || !file.read(text.data(), text.size(), done).ok() ||
      done != text.size()) {
    return std::nullopt;
  }
  // The line end before the data is no part of the header: CR LF, or a CR
  // alone (cutting two bytes there would lose the title's last character).
  if (text.ends_with(texts::kCrLf)) {
    text.resize(text.size() - texts::kCrLf.size());
  } else if (text.ends_with('\r')) {
    text.pop_back();
  }
  // Lines are cut at CR only, so the LF of a CR LF becomes the first character of the next line:
  // "A", CR, LF, "B" gives "A" and " B".
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (trim(text).empty()) return std::nullopt;
  // Cut at every CR whatever the field splitter's quote option: a quote in a
  // description must not join lines.
  split.lines.emplace_back();
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\r', start);
    split.lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // The unused element 0 is not counted: 32767 lines pass, one more gives up.
    if (split.lines.size() - 1 > kMostHeaderLines) return std::nullopt;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return split;
}

// The header's lines with CR LF, then the data as they were.
bool rewriteHeader(const std::string& path, const SplitHeader& split) {
  std::string header;
  for (size_t i = 1; i < split.lines.size(); ++i) {
    header += split.lines[i];
    header += texts::kCrLf;
  }
  platform::AtomicWriter writer;
  // The tail is read from path before the commit, while path still holds the old content. The
  // offset therefore counts the old header's bytes, however long the new header has become.
  return writer.open(path).ok() && writer.file().write(header.data(), header.size()).ok() &&
         appendFileTail(path, split.dataStart - 1, writer.file()).ok() && writer.commit().ok();
}

// A line gets only the mend of its one class and is not classified again afterwards; lines of
// other classes stay as they are.
void mendLine(std::string& line) {
  switch (classifyLine(line)) {
    case kNoMnemonicLine: {
      const size_t dot = line.find('.');
      if (dot == 0) {
        line.insert(0, ft::kMissingMnemonicFill);
      } else {
        // One fill character per replaced character keeps the dot in its column: three blanks
        // before the dot become "XXX".
        line.replace(0, dot, dot, ft::kMnemonicFillCharacter);
      }
      break;
    }
    case kTabLine:
      // Each TAB becomes a single blank, not a run up to a tab stop, so the line keeps its length.
      std::replace(line.begin(), line.end(), '\t', ' ');
      break;
    case kBrokenMnemonicLine: {
      const std::string mnemonic = lineMnemonic(line);
      std::string joined = mnemonic;
      std::replace(joined.begin(), joined.end(), ' ', ft::kMnemonicBlankReplacement);
      // The joined mnemonic is as long as the old one ("DE PT" becomes "DE_PT"), so the dot and
      // colon keep their columns.
      line.replace(line.find(mnemonic), mnemonic.size(), joined);
      break;
    }
    case kNoParameterLine:
      // The mark goes before any leading blank, so it stands in column 1.
      line.insert(line.begin(), ft::kCommentMark);
      break;
    default:
      break;
  }
}

std::span<const ft::RequiredLine> requiredLines(int16_t set) {
  switch (set) {
    case kVersionLineSet:
      return ft::kVersionLines;
    case kWellIndexLineSet:
      return ft::kWellIndexLines;
    case kWellSiteLineSet:
      return ft::kWellSiteLines;
    default:
      return {};
  }
}

// The version title is compared after trimming because lines after the first may start with the
// blank left by an LF.
bool isTitleOf(int16_t set, const std::string& line) {
  return set == kVersionLineSet ? trim(line).starts_with(ft::kVersionTitleStart)
                                : line.find(ft::kWellTitleMark) != std::string::npos;
}

std::string wrapValue(const std::string& path) {
  int16_t linesPerRecord = 0;
  int32_t recordLength = 0;
  int16_t fieldsPerRecord = 0;
  // Only the shape is used; the three numbers passed along are dropped. Any shape other than
  // wrapped records gives the unwrapped value.
  const int16_t shape = scanWrapStructure(path, linesPerRecord, recordLength, fieldsPerRecord, curveChannelCount());
  return std::string(shape == kWrappedRecords ? ft::kWrappedValue : ft::kUnwrappedValue);
}

int16_t insertLines(const std::string& path, int16_t set) {
  const std::span<const ft::RequiredLine> rows = requiredLines(set);
  std::optional<SplitHeader> split = splitHeader(path);
  if (rows.empty() || !split) return 0;
  std::vector<std::string>& lines = split->lines;
  const size_t last = lines.size() - 1;
  size_t title = 1;
  while (title <= last && !isTitleOf(set, lines[title])) ++title;
  if (title > last) return 0;

  std::vector<bool> present(rows.size(), false);
  size_t dotColumn = 0;
  size_t colonColumn = 0;
  size_t insertAt = title + 1;
  for (; insertAt <= last; ++insertAt) {
    const std::string& line = lines[insertAt];
    // This test comes before the mnemonic is read, so the header's last line and the next title
    // never count as lines of the section. insertAt stays on that line, and the new lines go above
    // it.
    if (line.find(texts::kTitleMark) != std::string::npos || insertAt == last) break;
    if (classifyLine(line) != kWellFormedLine) continue;
    const std::string mnemonic = lineMnemonic(line);
    for (size_t row = 0; row < rows.size(); ++row) present[row] = present[row] || rows[row].mnemonic == mnemonic;
    // Overwritten by each well-formed line, so the last one sets the layout. Columns are 1-based,
    // and a character not found gives 0, as npos + 1 wraps around.
    dotColumn = line.find('.') + 1;
    colonColumn = line.find(':') + 1;
  }
  // Checked before the casts below, which would otherwise cut larger columns to wrong 16-bit
  // values.
  if (dotColumn > kLargest16 || colonColumn > kLargest16) return 0;
  const int16_t dot = std::max(static_cast<int16_t>(dotColumn), kSmallestDotColumn);
  // With no well-formed line both columns are 0, giving a dot at 6 and a colon at 40. A dot at 5
  // with a colon at 30 gives 6 and 30.
  const int16_t colon = static_cast<int16_t>(colonColumn) < dot ? kFallbackColonColumn
                                                                 : static_cast<int16_t>(colonColumn);
  for (size_t row = 0; row < rows.size(); ++row) {
    if (present[row]) continue;
    const std::string_view mnemonic = rows[row].mnemonic;
    std::vector<std::string> fields = {std::string(mnemonic), "",
                                       mnemonic == texts::kWrapMnemonic ? wrapValue(path) : std::string(),
                                       std::string(rows[row].description)};
    // insertAt is not advanced, so each new line pushes the earlier ones down: with both version
    // lines missing, WRAP ends up above VERS.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 layoutHeaderLine(fields, dot, colon, kNewValueColumn));
  }
  return rewriteHeader(path, *split) ? -1 : 0;
}

}  // namespace

int16_t repairLineSyntax(const std::string& path) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    std::optional<SplitHeader> split = splitHeader(path);
    if (!split) return 0;
    // Starts at 1 to skip the unused element. The mending happens in memory, and the file changes
    // only in rewriteHeader.
    for (size_t i = 1; i < split->lines.size(); ++i) mendLine(split->lines[i]);
    return rewriteHeader(path, *split) ? -1 : 0;
  });
}

int16_t insertMissingLines(const std::string& path, int16_t set) {
  return orFailure<int16_t>(0, [&] { return insertLines(path, set); });
}

}  // namespace lasvet

#include "lasvet/rules/section_readers.h"

#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::rfind_nocase;
using platform::formsrt::trim;

constexpr int64_t kMostFields = 32767;

}  // namespace

std::string readSectionText(const std::string& path, std::string_view name) {
  return orFailure(std::string(), [&]() -> std::string {
    const SectionIndex& index = runState().sectionIndex;
    size_t entry = 1;
    while (entry < index.size() && !equals_nocase(index[entry].name, name)) ++entry;
    if (entry >= index.size()) return {};

    LasLineReader file;
    int64_t length = 0;
    if (!file.open(path).ok() || !file.size(length).ok()) return {};
    const int64_t start = index[entry].bodyStart;
    // The last section runs to the file's last byte, so the end is one past
    // it. (Taking the length itself as the end would drop the last
    // character of a file that has no line end after its last line.)
    const bool last = entry + 1 == index.size();
    const int64_t end = last ? length + 1 : index[entry + 1].bodyStart;
    const std::string nextTitle =
        std::string(1, texts::kTitleMark) + (last ? std::string() : index[entry + 1].name);
    if (!(start > 0 && start < end && end <= length + 1)) return {};

    if (!file.seek(start).ok()) return {};
    std::string text;
    std::string_view line;
    int64_t lineStart = start;
    while (lineStart < end && file.read_line(line)) {
      text += line;
      // The line's own end: the bytes between its whole length and the next
      // line (CR, CR LF, or none at the end of the file).
      const int64_t ending = file.position() - lineStart - file.line_length();
      text += texts::kCrLf.substr(0, static_cast<size_t>(ending));
      lineStart = file.position();
    }
    if (!file.status().ok()) return {};

    const size_t title = rfind_nocase(text, nextTitle);
    if (title == std::string::npos) return text;
    // Drops the title line and the LF before it.
    return title < 2 ? std::string() : text.substr(0, title - 1);
  });
}

int16_t readFirstDataLine(const std::string& path, std::string_view name, int16_t& count,
                          std::string& line) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    std::string foundName;
    const int64_t bodyStart = lookupSection(path, name, foundName);
    if (bodyStart == 0) return 0;
    const std::string delimiter = dataDelimiter();

    LasLineReader file;
    if (!file.open(path).ok() || !file.seek(bodyStart).ok()) return 0;
    std::string content;
    bool found = false;
    while (!found && file.read_line(content)) {
      const std::string_view text = trim(content);
      found = !text.empty() && text.front() != texts::kCommentMark;
    }
    if (!file.status().ok()) return 0;
    if (!found) return 1;
    line = content;

    if (!platform::formsrt::contains_nocase(line, delimiter)) return -1;
    int64_t fields = 0;
    if (line.find('"') == std::string::npos && delimiter != " ") {
      fields = static_cast<int64_t>(countPieces(line, delimiter));
    } else {
      std::vector<std::string> array;
      splitTrimmed(trim(line), array, delimiter);
      fields = static_cast<int64_t>(array.size());
    }
    if (fields > kMostFields) return 0;
    count = static_cast<int16_t>(fields);
    return -1;
  });
}

}  // namespace lasvet

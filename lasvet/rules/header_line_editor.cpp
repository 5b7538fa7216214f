#include "lasvet/rules/header_line_editor.h"

#include <algorithm>
#include <optional>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_classes.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::contains_nocase;
using platform::formsrt::equals_nocase;
using platform::formsrt::find_nocase;
using platform::formsrt::LineReader;
using platform::formsrt::to_upper;
using platform::formsrt::trim;

constexpr int kLineWidth = 254;
constexpr size_t kShortestEditableLine = 20;
constexpr int kLargestColumn = 32767;
constexpr int kParameterValueColumn = 16;
constexpr int kOtherValueColumn = 17;
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kWriteBlock = 256 * 1024;

constexpr int16_t kEdited = -1;
constexpr int16_t kNotFound = 1;
constexpr int16_t kNotEdited = 0;

// A line of 254 blanks that fields are written into. A field is written over
// the line from its column on and never makes it longer; `lost` notes a
// field that did not fit.
struct LaidOutLine {
  std::string text = std::string(kLineWidth, ' ');
  bool lost = false;

  void place(int column, std::string_view field) {
    if (field.empty()) return;
    if (column < 1 || column > kLineWidth) {
      lost = true;
      return;
    }
    const size_t room = static_cast<size_t>(kLineWidth - column + 1);
    if (field.size() > room) lost = true;
    text.replace(static_cast<size_t>(column - 1), std::min(room, field.size()),
                 field.substr(0, room));
  }
};

LaidOutLine layOut(std::vector<std::string>& fields, int dot, int colon, int value) {
  fields.resize(4);
  for (std::string& field : fields) field = std::string(trim(field));
  const int mnemonic = static_cast<int>(fields[0].size());
  const int unit = static_cast<int>(fields[1].size());
  const int valueLength = static_cast<int>(fields[2].size());
  // Each change moves a column right; the tests run again from the first.
  while (true) {
    if (mnemonic >= dot) {
      dot = mnemonic + 1;
    } else if (value - dot - 2 < unit) {
      value = dot + unit + 2;
    } else if (colon - value - 1 < valueLength) {
      colon = value + valueLength + 2;
    } else {
      break;
    }
  }
  LaidOutLine line;
  line.place(dot - mnemonic >= 2 ? 2 : dot - mnemonic, fields[0]);
  line.place(dot + 1, fields[1]);
  line.place(value, fields[2]);
  line.place(dot, ".");
  line.place(colon, ":");
  line.place(colon + 1, fields[3]);
  const size_t end = line.text.find_last_not_of(' ');
  line.text.resize(end == std::string::npos ? 0 : end + 1);
  return line;
}

struct FoundLine {
  std::string text;
  int64_t position = 0;
};

// The line to edit: kEdited when found, else what editHeaderLine answers.
int16_t findLine(const std::string& path, std::string_view mnemonic, const std::string& section,
                 FoundLine& found) {
  LineReader file;
  if (!file.open(path).ok()) return kNotEdited;
  if (!section.empty() && seekSectionOrFullName(file, section) == 0) return kNotFound;
  // Without a section the search runs to the data section.
  const std::string_view end =
      section.empty() ? texts::kAsciiTitle : std::string_view(&texts::kTitleMark, 1);
  // The end of the file before any line: nothing to edit.
  if (file.at_end()) return kNotEdited;
  std::string line;
  while (true) {
    const int64_t position = file.position();
    // A line is there (the end was not reached), so false is a failure.
    if (!file.read_line(line)) return kNotEdited;
    // The last line of the file is never edited.
    if (file.at_end()) return file.status().ok() ? kNotFound : kNotEdited;
    if (contains_nocase(line, end)) return kNotFound;
    if (classifyLine(line) != kWellFormedLine) continue;
    if (!equals_nocase(trim(std::string_view(line).substr(0, line.find('.'))), trim(mnemonic)))
      continue;
    found.text = std::move(line);
    found.position = position;
    return kEdited;
  }
}

std::optional<std::string> newLineFor(const std::string& line, std::string_view field,
                                      std::string_view newText, const std::string& section) {
  std::vector<std::string> fields;
  parameterLineFields(line, fields);
  const std::string oldValue = fields[2];
  constexpr char kFieldLetters[] = {texts::kMnemonicField, texts::kUnitField, texts::kValueField,
                                    texts::kDescriptionField};
  for (size_t i = 0; i < 4; ++i) {
    if (equals_nocase(field, std::string_view(&kFieldLetters[i], 1))) fields[i] = newText;
  }

  const size_t dot = line.find('.') + 1;
  const size_t colon = line.find(':') + 1;
  size_t value = 0;
  if (!fields[2].empty() && !oldValue.empty()) {
    value = find_nocase(line, oldValue) + 1;
  } else {
    const bool parameterOrWell = equals_nocase(section, texts::kShortParameter) ||
                                 equals_nocase(section, texts::kParameterSection) ||
                                 equals_nocase(section, texts::kShortWell) ||
                                 equals_nocase(section, texts::kWellSection);
    value = parameterOrWell ? kParameterValueColumn : kOtherValueColumn;
  }
  // The columns are 16-bit numbers.
  if (dot > kLargestColumn || colon > kLargestColumn || value > kLargestColumn) return std::nullopt;

  LaidOutLine laidOut =
      layOut(fields, static_cast<int>(dot), static_cast<int>(colon), static_cast<int>(value));
  // A field cut off at column 254 would change the header's content: such
  // an edit is refused rather than written.
  if (laidOut.lost) return std::nullopt;
  if (laidOut.text.size() < line.size()) laidOut.text.resize(line.size(), ' ');
  return std::move(laidOut.text);
}

bool writeInPlace(const std::string& path, int64_t position, const std::string& line) {
  platform::File file;
  return file.open(path, platform::OpenMode::read_write).ok() && file.seek(position - 1).ok() &&
         file.write(line.data(), line.size()).ok() && file.close().ok();
}

// The file again, every line ended by CR LF and the line at `position`
// replaced, streamed through a hidden file beside it that takes its place
// only when everything was written.
bool rewriteFile(const std::string& path, int64_t position, const std::string& newLine) {
  LineReader in;
  platform::AtomicWriter out;
  if (!in.open(path).ok() || !out.open(path).ok()) return false;
  std::string buffer;
  std::string line;
  bool replaced = false;
  while (true) {
    const int64_t at = in.position();
    if (!in.read_line(line)) break;
    const bool target = at == position;
    replaced = replaced || target;
    buffer += target ? newLine : line;
    buffer += kLineEnd;
    if (buffer.size() >= kWriteBlock) {
      if (!out.file().write(buffer.data(), buffer.size()).ok()) return false;
      buffer.clear();
    }
  }
  if (!in.status().ok() || !replaced) return false;
  return out.file().write(buffer.data(), buffer.size()).ok() && out.commit().ok();
}

}  // namespace

std::string layoutHeaderLine(std::vector<std::string>& fields, int16_t dotColumn,
                             int16_t colonColumn, int16_t valueColumn) {
  return layOut(fields, dotColumn, colonColumn, valueColumn).text;
}

int16_t editHeaderLine(const std::string& path, std::string& mnemonic, std::string_view field,
                       std::string_view newText, std::string& section) {
  if (!fileExists(path)) return kNotEdited;
  section = to_upper(section);
  mnemonic = to_upper(mnemonic);
  if (section == texts::kShortAscii || trim(mnemonic).empty()) return kNotFound;

  FoundLine found;
  const int16_t search =
      orFailure(kNotEdited, [&] { return findLine(path, mnemonic, section, found); });
  if (search != kEdited) return search;

  RunState& state = runState();
  if (found.text.size() < kShortestEditableLine) {
    if (!state.batchMode) {
      std::string text(texts::kShortLineLead);
      text += found.text + "\r\n\r\n" + found.text + "\r\n\r\n";
      text += texts::kShortLineAdvice;
      state.host->messageBox({text, std::string(texts::kShortLineTitle), BoxIcon::critical,
                              BoxButtons::ok, BoxAnswer::ok});
    }
    return kNotEdited;
  }

  const std::optional<std::string> newLine = orFailure(std::optional<std::string>(), [&] {
    return newLineFor(found.text, field, newText, section);
  });
  if (!newLine) return kNotEdited;

  if (newLine->size() == found.text.size()) {
    return orFailure(false, [&] { return writeInPlace(path, found.position, *newLine); })
               ? kEdited
               : kNotEdited;
  }
  if (!orFailure(false, [&] { return rewriteFile(path, found.position, *newLine); }))
    return kNotEdited;
  // The sections after the line have moved: the index must describe the
  // file as it is now.
  buildSectionIndex(path);
  return kEdited;
}

}  // namespace lasvet

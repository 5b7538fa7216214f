/*
 * Reads the title lines of a LAS file into the section index held in runState() and tells where a
 * named section starts. buildSectionIndex fills the index in one pass, then adds associations,
 * kinds and groups; lookupSection builds it on demand, and seekSection also moves an open reader.
 * The rules applied depend on lasVersion, so it must be set before the index is built. Entry 0 of
 * the index and of the groups is a placeholder: loops start at 1, and a size of 1 means empty.
 * File positions start at 1, which leaves 0 free to mean not found.
 */
#include "lasvet/rules/section_index.h"

#include <utility>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_titles.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::contains_nocase;
using platform::formsrt::equals_nocase;
using platform::formsrt::LineReader;
using platform::formsrt::starts_with_nocase;
using platform::formsrt::trim;
using platform::formsrt::trim_left;

// The kind of a section by its name; the short names count only outside
// version 3.0.
int16_t sectionKind(std::string_view name) {
  // The tests run in order and the first match wins, so a name that holds both the data and the
  // definition suffix counts as data.
  const bool shortNames = !usesVersion3Rules();
  auto is = [&](std::string_view full) { return equals_nocase(name, full); };
  if (is(texts::kVersionSection) || is(texts::kWellSection) ||
      (shortNames && (is(texts::kShortWell) || is(texts::kShortVersion) ||
                      is(texts::kOtherSection) || is(texts::kShortOther)))) {
    return kHeaderKind;
  }
  if (is(texts::kAsciiSection) || contains_nocase(name, texts::kDataSuffix) ||
      (shortNames && is(texts::kShortAscii))) {
    return kDataKind;
  }
  if (is(texts::kCurveSection) || contains_nocase(name, texts::kDefinitionSuffix) ||
      (shortNames && is(texts::kShortCurve))) {
    return kCurveDefinitionKind;
  }
  if (is(texts::kParameterSection) || contains_nocase(name, texts::kParameterSuffix) ||
      (shortNames && is(texts::kShortParameter))) {
    return kParameterKind;
  }
  return kOtherKind;
}

void emptyIndex(RunState& state) {
  state.sectionIndex.resize(1);
  state.sectionGroups.resize(1);
}

// Reads the file's title lines into the index; false when reading failed.
bool readTitles(const std::string& path, SectionIndex& index) {
  LasLineReader file;
  if (!file.open(path).ok()) return false;
  std::string_view line;
  while (file.read_line_holding(texts::kTitleMark, line)) {
    const std::string_view text = trim(line);
    if (text.empty() || text.front() != texts::kTitleMark) continue;
    SectionEntry entry;
    entry.name = parseSectionTitle(text, entry.association);
    if (entry.name.empty()) continue;
    // Taken right after the title line is read, so it points at the first line of the body;
    // another read before this would move it.
    entry.bodyStart = file.position();
    parseSectionIndex(entry.name, entry.indexNumber);
    if (usesVersion3Rules() && equals_nocase(entry.name, texts::kAsciiSection) &&
        trim(entry.association).empty()) {
      entry.association = texts::kCurveSection;
    }
    index.push_back(std::move(entry));
  }
  return file.status().ok();
}

// Outside version 3.0 the data section belongs to the last "C..." section.
void associateData(SectionIndex& index) {
  // Points into index, so nothing may be added there before its last use. The loop has no break:
  // of two matching sections the later one wins.
  const SectionEntry* curve = nullptr;
  for (size_t i = 1; i < index.size(); ++i) {
    if (starts_with_nocase(index[i].name, texts::kShortCurve)) curve = &index[i];
  }
  if (curve == nullptr) return;
  for (size_t i = 1; i < index.size(); ++i) {
    if (equals_nocase(index[i].name, texts::kAsciiSection) ||
        equals_nocase(index[i].name, texts::kShortAscii)) {
      index[i].association = curve->name;
      return;
    }
  }
}

// Needs the kinds already set. Names are grouped by the text before their first underscore,
// ignoring case: Core_A and CORE_B share one group, spelled Core as in the first.
void makeGroups(const SectionIndex& index, SectionGroups& groups) {
  for (size_t i = 1; i < index.size(); ++i) {
    const SectionEntry& entry = index[i];
    const size_t underscore = entry.name.find('_');
    if (underscore == std::string::npos) continue;
    const std::string_view prefix = trim(std::string_view(entry.name).substr(0, underscore));
    // The search stops at a match or at groups.size(). In the second case push_back puts the new
    // group at exactly index g, which holds only while entry 0 exists.
    size_t g = 1;
    while (g < groups.size() && !equals_nocase(groups[g].name, prefix)) ++g;
    if (g == groups.size()) groups.push_back(SectionGroup{std::string(prefix)});
    if (entry.kind == kDataKind) groups[g].hasData = true;
    if (entry.kind == kCurveDefinitionKind) groups[g].hasCurveDefinition = true;
    if (entry.kind == kParameterKind) groups[g].hasParameter = true;
  }
}

// The name of the first entry named `name` (or `shortName` outside version
// 3.0); in version 3.0 without one, the first entry whose base name is
// `logName`, taken when it has no index number or 1.
std::string logSectionName(std::string_view name, std::string_view shortName,
                           std::string_view logName) {
  const SectionIndex& index = runState().sectionIndex;
  for (size_t i = 1; i < index.size(); ++i) {
    if (equals_nocase(index[i].name, name) ||
        (!usesVersion3Rules() && equals_nocase(index[i].name, shortName))) {
      return index[i].name;
    }
  }
  if (!usesVersion3Rules()) return {};
  for (size_t i = 1; i < index.size(); ++i) {
    int16_t number = -1;
    if (equals_nocase(parseSectionIndex(index[i].name, number), logName)) {
      return number == 1 || number == -1 ? index[i].name : std::string();
    }
  }
  return {};
}

// Reads the file from its start for the title line of `name`: its position,
// the file standing after it; 0 at the end.
int64_t scanForTitle(LineReader& file, std::string_view name) {
  if (!file.seek(1).ok()) return 0;
  const std::string title = std::string(1, texts::kTitleMark) + std::string(name);
  std::string line;
  int64_t position = file.position();
  while (file.read_line(line)) {
    // A prefix test, so a longer title that begins with the wanted name matches too. The position
    // was taken before the read: it is the start of the title line, not of the body as in
    // lookupSection.
    if (starts_with_nocase(trim_left(line), title)) return position;
    position = file.position();
  }
  return 0;
}

}  // namespace

// Returns -1 when built and 0 on failure. A path where no file exists still counts as built, with
// entry 0 only.
int16_t buildSectionIndex(const std::string& path) {
  RunState& state = runState();
  emptyIndex(state);
  const bool built = orFailure(false, [&] {
    if (fileExists(path) && !readTitles(path, state.sectionIndex)) return false;
    if (!usesVersion3Rules()) associateData(state.sectionIndex);
    for (size_t i = 1; i < state.sectionIndex.size(); ++i) {
      state.sectionIndex[i].kind = sectionKind(state.sectionIndex[i].name);
    }
    makeGroups(state.sectionIndex, state.sectionGroups);
    return true;
  });
  // A failure midway can leave some titles in the index, and lookupSection would take them for the
  // whole file.
  if (!built) emptyIndex(state);
  return built ? -1 : 0;
}

int64_t lookupSection(const std::string& path, std::string_view name, std::string& foundName) {
  return orFailure<int64_t>(0, [&]() -> int64_t {
    const SectionIndex& index = runState().sectionIndex;
    // A filled index is used as it stands, whatever path says; after a change of file or
    // lasVersion it must be rebuilt first.
    if (index.size() <= 1 && buildSectionIndex(path) == 0) return 0;
    for (size_t i = 1; i < index.size(); ++i) {
      if (equals_nocase(index[i].name, name)) {
        foundName = index[i].name;
        return index[i].bodyStart;
      }
    }
    return 0;
  });
}

int16_t findLogSections(const std::string& path) {
  RunState& state = runState();
  state.curveSectionName.clear();
  state.dataSectionName.clear();
  state.parameterSectionName.clear();
  if (buildSectionIndex(path) == 0) return 0;
  state.curveSectionName =
      logSectionName(texts::kCurveSection, texts::kShortCurve, texts::kLogDefinition);
  state.dataSectionName = logSectionName(texts::kAsciiSection, texts::kShortAscii, texts::kLogData);
  state.parameterSectionName =
      logSectionName(texts::kParameterSection, texts::kShortParameter, texts::kLogParameter);
  state.sectionsFound = !state.curveSectionName.empty() || !state.dataSectionName.empty() ||
                        (usesVersion3Rules() && !state.parameterSectionName.empty());
  return -1;
}

int64_t seekSection(LineReader* file, std::string_view name) {
  // Inside, -1 marks a failure and 0 a section not found. Callers get 0 for both, but after a
  // failure the file is sent back to its start.
  const int64_t found = orFailure<int64_t>(-1, [&]() -> int64_t {
    const std::string_view wanted = trim(name);
    if (wanted.empty()) {
      if (file != nullptr && !file->seek(1).ok()) return -1;
      return 0;
    }
    std::string foundName;
    // The position comes from the index of lasFile, so file must be open on that same file.
    const int64_t bodyStart = lookupSection(runState().lasFile, wanted, foundName);
    if (bodyStart > 0) {
      if (file != nullptr && !file->seek(bodyStart).ok()) return -1;
      return bodyStart;
    }
    // A filled index gives the final answer; the text scan serves only when the index has no
    // entries.
    if (runState().sectionIndex.size() > 1) return 0;
    if (file == nullptr) return -1;
    const int64_t position = scanForTitle(*file, wanted);
    return file->status().ok() ? position : -1;
  });
  if (found >= 0) return found;
  if (file != nullptr) (void)file->seek(1);
  return 0;
}

int64_t seekSectionOrFullName(LineReader& file, std::string_view name) {
  const int64_t position = seekSection(&file, name);
  if (position != 0) return position;
  static constexpr std::pair<std::string_view, std::string_view> kFullNames[] = {
      {texts::kShortWell, texts::kWellSection},
      {texts::kShortParameter, texts::kParameterSection},
      {texts::kShortVersion, texts::kVersionSection},
      {texts::kShortCurve, texts::kCurveSection},
  };
  // Reached only when the name as given was not found. The short well name, for example, is sought
  // first as it stands and then once more as the full well name.
  for (const auto& [shortName, fullName] : kFullNames) {
    if (equals_nocase(name, shortName)) return seekSection(&file, fullName);
  }
  return 0;
}

}  // namespace lasvet

/*
 * Walks one file's section index with a single forward reader and sorts what is wrong with its
 * lines into seven text outcomes, one per check. Header-like sections go through a line classifier
 * and then the field rules, while data sections are searched only for comments, blank lines and
 * TABs. The walk comes first. The data-present test and the wrap scan follow, each working from
 * the path and not from the walk's reader. Outcomes are text that grows by appending, so they must
 * be cleared before a run, and a non-empty one is what makes the answer 1.
 */
#include "lasvet/rules/line_structure_checks.h"

#include <string_view>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_classes.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/token_tests.h"
#include "lasvet/rules/wrap_structure.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::LineReader;
using platform::formsrt::to_upper;
using platform::formsrt::trim;

// Slot n holds check 4.(n+1). The order matters: checkLineStructure2 clears slots 0 to 4 as a
// range before the walk and tests 0 to 6 as a range at the end.
constexpr size_t kMnemonicSlot = 0;
constexpr size_t kUnitSlot = 1;
constexpr size_t kValueSlot = 2;
constexpr size_t kDescriptionSlot = 3;
constexpr size_t kLineTypeSlot = 4;
constexpr size_t kDataLinesSlot = 5;
constexpr size_t kWrapSlot = 6;

// Each entry starts with its own line end, so entries can be appended in turn without a test for
// the first one.
void addFinding(std::string& outcome, std::string_view message, std::string_view shownLine) {
  outcome += texts::kCrLf;
  outcome += message;
  outcome += texts::kCrLf;
  outcome += shownLine;
}

bool isTitle(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == texts::kTitleMark; }

// ~Other (~O) holds free text: the delimiter rules of versions 1.2 and 2.0
// cover ~V, ~W, ~C and ~P only.
bool holdsFreeText(std::string_view name) {
  return equals_nocase(name, texts::kOtherSection) || equals_nocase(name, texts::kShortOther);
}

// Runs on text that is already quoted, so a cut line's stated length counts a TAB as one
// character, not as the five of "<Tab>".
std::string tabsShown(std::string_view line) {
  std::string shown;
  for (char c : line) {
    if (c == '\t') {
      shown += texts::kTabShown;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The data lines from where the reader stands to the next title line
// (read, not judged): comments, blank lines and TABs are findings.
void checkDataLines(LineReader& file, GroupOutcomes& slots) {
  // With TAB as the run's delimiter, TABs separate the columns and are no finding.
  const bool tabDelimits = runState().dlmChar == "\t";
  std::string_view line;
  while (file.read_line(line)) {
    const std::string_view trimmed = trim(line);
    // The title line has been consumed by now. The next section is still read correctly because
    // the walk seeks to each body by its indexed position.
    if (isTitle(trimmed)) return;
    std::string& outcome = slots[kLineTypeSlot];
    // A lambda, so that the quote is built only for a line with a finding. The tests below are
    // independent: a comment line that also holds a TAB gets two entries.
    const auto quoted = [&] { return quotedReadLine(line, line, file); };
    if (!trimmed.empty() && trimmed.front() == texts::kCommentMark)
      addFinding(outcome, texts::kCommentInData, quoted());
    if (trimmed.empty()) addFinding(outcome, texts::kBlankInData, quoted());
    if (!tabDelimits && line.find('\t') != std::string::npos) addFinding(outcome, texts::kTabsInData, quoted());
  }
}

// The header lines from where the reader stands to the next title line
// (read, not judged), each judged by its class and its fields.
void checkHeaderLines(LineReader& file, GroupOutcomes& slots) {
  std::string line;
  while (file.read_line(line)) {
    if (isTitle(trim(line))) return;
    const auto quoted = [&] { return quotedReadLine(line, line, file); };
    // The class decides which slot is used. Only a well-formed line has its fields taken apart;
    // the four other classes named here add one entry each, and the rest add none.
    switch (classifyLine(line)) {
      case kWellFormedLine: {
        // The four fields are judged separately, so one line can add an entry to each of slots 0
        // to 3.
        if (isLegalMnemonic(lineMnemonic(line)) != kLegal)
          addFinding(slots[kMnemonicSlot], texts::kIllegalMnemonic, quoted());
        if (isLegalUnit(lineUnit(line)) != kLegal) addFinding(slots[kUnitSlot], texts::kIllegalUnit, quoted());
        // lineValue throws when the value's colon would lie before the dot. Nothing here catches
        // that, so it ends the whole walk and reaches orFailure in checkLineStructure2, which
        // answers 0.
        if (isLegalValue(lineValue(line)) != kLegal) addFinding(slots[kValueSlot], texts::kIllegalValue, quoted());
        std::string description = lineDescription(line);
        if (isLegalDescription(description) != kLegal)
          addFinding(slots[kDescriptionSlot], texts::kIllegalDescription, quoted());
        break;
      }
      case kNoMnemonicLine:
        addFinding(slots[kMnemonicSlot], texts::kMissingMnemonic, quoted());
        break;
      case kTabLine:
        addFinding(slots[kLineTypeSlot], texts::kTabsOnLine, tabsShown(quoted()));
        break;
      case kBrokenMnemonicLine:
        addFinding(slots[kMnemonicSlot], texts::kEmbeddedSpaces, quoted());
        break;
      case kNoParameterLine:
        addFinding(slots[kLineTypeSlot], texts::kUnknownLineType, quoted());
        break;
      default:
        break;
    }
  }
}

// Gives the text for check 4.7, empty when structure and WRAP value agree. A WRAP value other than
// YES or NO, in either case, also gives empty text here.
std::string wrapFinding(int16_t structure, const std::string& wrapValue) {
  switch (structure) {
    case kWrapScanFailed:
      return std::string(texts::kWrapScanFailed);
    case kNoWrapPattern:
    // A cancelled scan shares the text of a scan that found no pattern.
    case kWrapScanCancelled:
      return std::string(texts::kNoWrapPattern);
    default:
      break;
  }
  // Every structure that gets this far and is not one line per record counts as wrapped. One-line
  // records with WRAP "yes" give "WRAP =YES while ~ASCII structure looks like NO".
  const bool oneLine = structure == kOneLineRecords;
  if ((oneLine && equals_nocase(wrapValue, texts::kYes)) || (!oneLine && equals_nocase(wrapValue, texts::kNo))) {
    return std::string(texts::kWrapMismatchLead) + to_upper(wrapValue) + std::string(texts::kWrapMismatchLooksLike) +
           std::string(oneLine ? texts::kNo : texts::kYes);
  }
  return {};
}

}  // namespace

int16_t checkLineStructure2(const std::string& path, std::string wrapValue, int16_t& linesPerRecord,
                            int16_t& fieldsPerRecord, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    // Slots 5 and 6 are not cleared yet: a failure during the walk returns with their earlier text
    // still in place.
    for (size_t slot = kMnemonicSlot; slot <= kLineTypeSlot; ++slot) slots[slot].clear();
    RunState& state = runState();
    LasLineReader file;
    int64_t length = 0;
    // The length is taken here because the test for missing data lines needs it after the reader
    // is closed.
    if (!file.open(path).ok() || !file.size(length).ok()) return 0;
    // The walk reads the index as it stands; nothing in it rebuilds the index.
    const SectionIndex& index = state.sectionIndex;
    // The lines before the first title are judged as header lines.
    if (index.size() > 1) checkHeaderLines(file, slots);
    // Entry 0 is never visited; the lines before the first title were read above, straight after
    // opening.
    for (size_t entry = 1; entry < index.size(); ++entry) {
      switch (index[entry].kind) {
        case kDataKind:
          // The previous section's read stopped after a title line, or the reader has skipped
          // sections since, so its place says nothing about this body.
          if (!file.seek(index[entry].bodyStart).ok()) return 0;
          checkDataLines(file, slots);
          break;
        case kHeaderKind:
        case kCurveDefinitionKind:
        case kParameterKind:
          if (holdsFreeText(index[entry].name)) break;
          if (!file.seek(index[entry].bodyStart).ok()) return 0;
          checkHeaderLines(file, slots);
          break;
        default:
          break;
      }
      // A read loop ends the same way at the end of the file and on a read error. Without this
      // test a broken read would pass for a section without findings.
      if (!file.status().ok()) return 0;
    }
    (void)file.close();

    slots[kDataLinesSlot].clear();
    std::string found;
    const int64_t dataStart = lookupSection(path, state.dataSectionName, found);
    // A body that starts at or beyond the file's length has nothing in it: in a 500-byte file
    // whose last line is the data title, the start is 500. A start of 0 gives no finding.
    if (dataStart != 0 && dataStart >= length) slots[kDataLinesSlot] = texts::kNoDataLines;

    int32_t recordLength = 0;
    const int16_t structure =
        scanWrapStructure(path, linesPerRecord, recordLength, fieldsPerRecord, curveChannelCount());
    slots[kWrapSlot] = wrapFinding(structure, wrapValue);

    // One non-empty slot is enough for 1; the answer is -1 only when all seven are empty.
    for (size_t slot = kMnemonicSlot; slot <= kWrapSlot; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet

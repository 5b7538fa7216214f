/*
 * Judges the lines of a version 3.0 file against the grammar of their sections and gathers quoted
 * findings in the caller's slots. checkLineGrammar3 walks the section index twice: scanDelimiters
 * reads the data sections first, and a finding there ends the group; then the other sections'
 * lines pass through checkLineTokens3 to judgeLine, judgeParameterLine and judgeFormat, and
 * addEntries turns the findings into report text. The run state must already hold this file's
 * section index, data section name and delimiter, because the seeks use the body offsets of that
 * index.
 */
#include "lasvet/rules/line_grammar_checks.h"

#include <exception>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/format_checks.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_titles.h"
#include "lasvet/rules/token_tests.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::contains_nocase;
using platform::formsrt::equals_nocase;
using platform::formsrt::LineReader;
using platform::formsrt::trim;

constexpr size_t npos = std::string_view::npos;

// Elements of LineFindings and of the group's slots.
constexpr size_t kMnemonicSlot = 0;
constexpr size_t kUnitSlot = 1;
constexpr size_t kValueSlot = 2;
constexpr size_t kDescriptionSlot = 3;
constexpr size_t kBarSlot = 4;
constexpr size_t kFormatUseSlot = 5;
constexpr size_t kFormatSlot = 6;
constexpr size_t kAssociationSlot = 7;
constexpr size_t kLineTypeSlot = 9;
constexpr size_t kDataLinesSlot = 10;

// A 1-based position from a 0-based one, 0 for none.
int64_t position(size_t at) { return at == npos ? 0 : static_cast<int64_t>(at) + 1; }

bool isTitle(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == texts::kTitleMark; }
bool isBlankOrComment(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == texts::kCommentMark;
}

bool holdsDelimiter(std::string_view line) { return contains_nocase(line, runState().dlmChar); }

// The two suffix texts are looked for anywhere in the name, not just at its end. judgeLine asks
// this before hasColumnData, so a name that fits both is judged as parameter lines.
bool hasParameterLines(std::string_view base) {
  return equals_nocase(base, texts::kVersionSection) || equals_nocase(base, texts::kWellSection) ||
         equals_nocase(base, texts::kCurveSection) || equals_nocase(base, texts::kParameterSection) ||
         contains_nocase(base, texts::kDefinitionSuffix) || contains_nocase(base, texts::kParameterSuffix);
}

bool hasColumnData(std::string_view base) {
  return equals_nocase(base, runState().dataSectionName) || contains_nocase(base, texts::kDataSuffix);
}

// The braces of the format region (the text after the value's colon, up to
// a last "|" after it) and of the whole line: slots 4.6 and 4.7.
void judgeFormat(std::string_view line, std::string_view region, int16_t kind, const std::string& value,
                 LineFindings& findings) {
  // The tests below share this one slot and overwrite each other, so their order ranks the
  // findings: a brace after the bar, tested last, replaces whatever was found before it.
  std::string& use = findings[kFormatUseSlot];
  const size_t firstOpen = region.find('{');
  const size_t firstClose = region.find('}');
  const size_t lastOpen = region.rfind('{');
  const size_t lastClose = region.rfind('}');
  const bool open = firstOpen != npos;
  const bool close = firstClose != npos;
  if (firstOpen != lastOpen || firstClose != lastClose) use = texts::kManyFormatDelimiters;
  // The last braces are compared, so "}{" (open at 1, close at 0) skips the format tests and is
  // reported further down as a wrong order.
  if (open && close && lastOpen < lastClose) {
    const std::string format = lineFormat(line);
    if (format.empty()) {
      findings[kFormatSlot] = texts::kEmptyFormat;
    } else if (isLegalFormat(format) != kLegal) {
      findings[kFormatSlot] = texts::kIllegalFormat;
    }
    if ((kind == kHeaderKind || kind == kParameterKind) && matchesFormat(value, format) != kFits) {
      use = std::string(texts::kBadFormatLead) + value + std::string(texts::kBadFormatLooks) + format +
            std::string(texts::kFormatClose);
    }
  }
  if (open != close) use = texts::kMissingFormatDelimiter;
  if (open && close && lastOpen > lastClose) use = texts::kFormatDelimiterOrder;
  // The whole line is searched here, because the region was already cut at its last bar and would
  // not show a brace standing behind that bar.
  const int64_t firstBar = position(line.find('|'));
  if (firstBar > 0 && (position(line.rfind('{')) > firstBar || position(line.rfind('}')) > firstBar))
    use = texts::kFormatAfterBar;
}

// A line of a parameter-line section that has a "." before its first ":"
// with something between them.
void judgeParameterLine(std::string_view line, int16_t kind, LineFindings& findings) {
  // For the four fields the finding is the offending text itself; addEntries puts the field's
  // label in front of it later.
  const std::string mnemonic = lineMnemonic(line);
  if (isLegalMnemonic(mnemonic) != kLegal) findings[kMnemonicSlot] = mnemonic;
  const std::string unit = lineUnit(line);
  if (isLegalUnit(unit) != kLegal) findings[kUnitSlot] = unit;
  const std::string value = lineValue(line);
  if (isLegalValue(value) != kLegal) findings[kValueSlot] = value;
  std::string description = lineDescription(line);
  if (isLegalDescription(description) != kLegal) findings[kDescriptionSlot] = description;

  int64_t brace = 0;
  // The position counts from 1, with 0 for no colon. Used as a 0-based offset further down it
  // therefore points at the character just after the colon: a colon at offset 8 gives 9, and the
  // region starts at 9.
  const int64_t colon = lastColonPosition(line, brace);
  const size_t firstBar = line.find('|');
  const size_t lastBar = line.rfind('|');
  if (colon > 0 && firstBar != npos) {
    const int64_t bar = position(firstBar);
    if (bar <= colon) {
      findings[kBarSlot] = texts::kBarBeforeColon;
    } else if (line.find('}') != npos &&
               (bar < position(line.find('{')) || bar < position(line.find('}')))) {
      findings[kBarSlot] = texts::kBarBeforeFormat;
    }
  }
  // Without a colon the region stays empty, so judgeFormat finds no braces in it and can report
  // only a brace that stands after a bar.
  std::string_view region;
  if (colon > 0) {
    const size_t after = static_cast<size_t>(colon);
    region = lastBar != npos && lastBar >= after ? line.substr(after, lastBar - after) : line.substr(after);
  }
  judgeFormat(line, region, kind, value, findings);
  if (isLegalAssociationList(line) != kLegal) findings[kAssociationSlot] = std::string(line);
}

void judgeLine(std::string_view line, std::string_view sectionName, LineFindings& findings) {
  const std::string_view text = trim(line);
  if (isBlankOrComment(text)) return;
  int16_t number = -1;
  // The section rules go by the name without its index number; the number is filled in by the call
  // but not used here.
  const std::string base = parseSectionIndex(sectionName, number);
  const int16_t kind = sectionKindOf(base);
  if (!hasParameterLines(base)) {
    if (!hasColumnData(base)) {
      findings[kLineTypeSlot] = texts::kUndefinedSection;
    } else if (!holdsDelimiter(text)) {
      findings[kLineTypeSlot] = texts::kExpectedColumnData;
    }
    return;
  }
  // The first colon counts here, while classifyLine takes the last one. "A:B.C : d" has its dot at
  // 3 and its first colon at 1, so it is unrecognizable here although a later colon follows the
  // dot.
  const size_t dot = text.find('.');
  const size_t colon = text.find(':');
  if (dot == npos || colon == npos) {
    findings[kLineTypeSlot] = texts::kUnknownLineType3;
  } else if (dot + 1 >= colon) {
    findings[kLineTypeSlot] = texts::kUnrecognizableLine;
  } else {
    judgeParameterLine(text, kind, findings);
  }
}

// The data lines of a section from where the reader stands to its next
// title: the delimiter findings replace `outcome`.
void scanDelimiters(LineReader& file, const std::string& section, std::string& outcome) {
  bool firstSeen = false;
  bool gap = false;  // a blank or comment line after the first data line
  std::string line;
  while (file.read_line(line)) {
    const std::string_view text = trim(line);
    if (isTitle(text)) return;
    if (isBlankOrComment(text)) {
      // Blank lines ahead of the first data line leave this false. Once true it stays true to the
      // end of the section, so each later line that holds the delimiter writes the gap finding
      // again.
      gap = firstSeen;
      continue;
    }
    // The untrimmed line is searched, so with the blank as delimiter " 12.5" passes on its leading
    // blank alone.
    if (!holdsDelimiter(line)) {
      outcome = std::string(firstSeen ? texts::kNoDelimitersLater : texts::kNoDelimitersFirst) + section;
    } else if (gap) {
      outcome = std::string(texts::kGapInColumnData) + section;
    }
    firstSeen = true;
  }
}

// Whether the section holds a line that is neither blank nor a comment
// before its next title.
bool holdsDataLine(LineReader& file) {
  std::string line;
  while (file.read_line(line)) {
    const std::string_view text = trim(line);
    if (isTitle(text)) return false;
    if (!isBlankOrComment(text)) return true;
  }
  return false;
}

// Each finding (a field of the line, the line, or a message naming a field)
// and the line the reader handed over last are quoted as quotedLine shows
// them.
void addEntries(const LineFindings& findings, std::string_view line, const LineReader& file,
                std::string_view section, GroupOutcomes& slots) {
  static constexpr std::string_view kLabels[] = {texts::kMnemonicLabel, texts::kUnitLabel, texts::kValueLabel,
                                                 texts::kDescriptionLabel};
  for (size_t slot = 0; slot < findings.size(); ++slot) {
    if (findings[slot].empty()) continue;
    std::string& outcome = slots[slot];
    // kLabels has four elements, so this test also keeps the index inside the array; the later
    // findings are messages or whole lines and get no label.
    if (slot <= kDescriptionSlot) outcome += kLabels[slot];
    outcome += quotedLine(findings[slot]);
    outcome += slot == kAssociationSlot ? texts::kInSectionWide : texts::kInSection;
    outcome += section;
    outcome += texts::kInSectionClose;
    outcome += texts::kCrLf;
    outcome += quotedReadLine(trim(line), line, file);
    outcome += texts::kCrLf;
  }
}

}  // namespace

void checkLineTokens3(std::string_view line, std::string_view sectionName, LineFindings& findings) {
  // The caller reuses one LineFindings for all lines, so without this reset a finding would be
  // reported again under the next line.
  findings = LineFindings();
  try {
    judgeLine(line, sectionName, findings);
  } catch (const std::exception&) {
    // The findings made so far stand.
  }
}

int16_t sectionKindOf(std::string_view name) {
  const SectionIndex& index = runState().sectionIndex;
  // The search starts at element 1, here as in both passes of checkLineGrammar3; element 0 is not
  // treated as a section.
  for (size_t entry = 1; entry < index.size(); ++entry) {
    if (equals_nocase(index[entry].name, name)) return index[entry].kind;
  }
  return -1;
}

int16_t checkLineGrammar3(const std::string& path, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    if (!file.open(path).ok()) return 0;
    const SectionIndex& index = runState().sectionIndex;
    // A reference to the slot for check 4.10, so what scanDelimiters writes is already in place
    // when the routine answers 1.
    std::string& lineTypes = slots[kLineTypeSlot];
    lineTypes.clear();
    for (size_t entry = 1; entry < index.size(); ++entry) {
      if (index[entry].kind != kDataKind) continue;
      if (!file.seek(index[entry].bodyStart).ok()) return 0;
      scanDelimiters(file, index[entry].name, lineTypes);
      // The read loop ends on a read error as well as at the end of the file; the status tells
      // them apart, so a broken read is not taken for a finished section.
      if (!file.status().ok()) return 0;
    }
    // Data lines that do not use the delimiter stop the group.
    if (!lineTypes.empty()) return 1;

    // The loop stops before the data lines slot, which keeps the caller's text unless a data
    // section is met below.
    for (size_t slot = kMnemonicSlot; slot <= kLineTypeSlot; ++slot) slots[slot].clear();
    bool dataSeen = false;
    LineFindings findings;
    std::string line;
    for (size_t entry = 1; entry < index.size(); ++entry) {
      const SectionEntry& section = index[entry];
      if (!file.seek(section.bodyStart).ok()) return 0;
      if (section.kind == kDataKind) {
        // Clearing at each data section lets one filled section cancel the message of an empty
        // one. With an empty section followed by a filled one, the first sets the message, the
        // second clears it and turns dataSeen on, and no later section can set it again.
        slots[kDataLinesSlot].clear();
        dataSeen = holdsDataLine(file) || dataSeen;
        if (!dataSeen) {
          slots[kDataLinesSlot] = std::string(texts::kCrLf) + std::string(texts::kNoDataLinesIn) + section.name;
        }
      } else {
        // The title that ends the loop has been consumed, which does no harm because the next
        // section is reached by its own seek.
        while (file.read_line(line) && !isTitle(trim(line))) {
          checkLineTokens3(line, section.name, findings);
          addEntries(findings, line, file, section.name, slots);
        }
      }
      if (!file.status().ok()) return 0;
    }
    for (size_t slot = kMnemonicSlot; slot <= kDataLinesSlot; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet

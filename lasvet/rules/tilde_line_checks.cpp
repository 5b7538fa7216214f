/*
 * Finds the lines where a "~" is misplaced or has no proper title after it. Both public checks
 * share one reading loop and hand it a judge for the character after the tilde. The answer depends
 * on the caller's text as a whole, so text that already holds entries gives 1 even when this file
 * adds none.
 */
#include "lasvet/rules/tilde_line_checks.h"

#include <string_view>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastPrintable = 127;

void addEntry(std::string& text, std::string_view finding, std::string_view shownLine) {
  text += finding;
  text += texts::kCrLf;
  text += shownLine;
  text += texts::kCrLf;
}

// Reads every line holding a "~" (but comments when they are passed over)
// and adds the entries; `judge` answers the finding for a title line of at
// least two characters, or empty text.
template <typename Judge>
int16_t judgeTildeLines(const std::string& path, std::string& text, bool passOverComments,
                        Judge judge) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    if (!file.open(path).ok()) return 0;
    std::string_view line;
    while (file.read_line_holding(texts::kTitleMark, line)) {
      // The line holds a "~", which trimming keeps, so front() below always has a character to
      // read.
      const std::string_view trimmed = trim(line);
      if (passOverComments && trimmed.front() == texts::kCommentMark) continue;
      if (trimmed.front() != texts::kTitleMark) {
        addEntry(text, texts::kTildeNotFirst, quotedReadLine(line, line, file));
      } else if (trimmed.size() < 2) {
        // Sorted out before the judge, which reads trimmed[1]. A "~" followed only by blanks ends
        // up here, since trimming leaves one character.
        addEntry(text, texts::kMissingSectionTitle, quotedReadLine(trimmed, line, file));
      } else {
        const std::string finding = judge(trimmed);
        if (!finding.empty()) addEntry(text, finding, quotedReadLine(trimmed, line, file));
      }
    }
    // The loop ends both at the end of the file and on a read failure; only the status tells them
    // apart. Entries added before a failure stay in the text.
    if (!file.status().ok()) return 0;
    return text.empty() ? -1 : 1;
  });
}

// How an entry of versions 1.2 and 2.0 names the character after a "~".
std::string describeCharacter(char c) {
  // Unsigned, so that a byte above 127 is reported as, say, 233 and not as a negative number.
  const auto code = static_cast<unsigned char>(c);
  // Comes before the range test, which would otherwise name a TAB by its code, 9.
  if (c == '\t') return std::string(texts::kTabCharacter);
  if (c == ' ') return std::string(texts::kSpaceCharacter);
  if (code < kFirstPrintable || code > kLastPrintable)
    return std::string(texts::kUnprintableCharacter) + std::to_string(code);
  return std::string(1, c);
}

}  // namespace

int16_t checkTildeLines3(const std::string& path, std::string& text) {
  // Tested here because the shared loop answers 0 for a file it can't open.
  if (!fileExists(path)) return -1;
  // A comment may hold a tilde anywhere.
  return judgeTildeLines(path, text, true, [](std::string_view trimmed) -> std::string {
    if (texts::kIllegalTitleFollowers.find(trimmed[1]) != std::string_view::npos)
      return std::string(texts::kTildeIllegalFollower);
    return {};
  });
}

int16_t checkTildeLines2(const std::string& path, std::string& text) {
  // With false, a comment such as "# see ~A" gets an entry, because its tilde is not first.
  return judgeTildeLines(path, text, false, [](std::string_view trimmed) -> std::string {
    const char next = trimmed[1];
    if (next >= 'A' && next <= 'Z') return {};
    return std::string(texts::kTildeNotUpperLead) + describeCharacter(next) +
           std::string(texts::kTildeNotUpperTail);
  });
}

}  // namespace lasvet

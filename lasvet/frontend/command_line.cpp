/*
 * Sorts the program's argument words into one CommandLine in a single pass. A word is tested first
 * as a switch, then against the exact help words, then by its first letter. Nothing is refused
 * here: surplus fields and the first unknown switch are recorded for the caller to judge.
 */
#include "lasvet/frontend/command_line.h"

#include <algorithm>
#include <string_view>

#include "lasvet/frontend/frontend_texts.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

bool isSwitch(std::string_view word) {
  if (word.starts_with('-')) return true;
  return word.starts_with('/') && word.find('/', 1) == std::string_view::npos;
}

// The switch's first letter: what follows its dashes or its slash.
char switchLetter(std::string_view word) {
  // Needs a word that isSwitch accepted, so that front() exists. "--wrap" gives 'w', a bare "-"
  // gives '\0'.
  const size_t letter = word.find_first_not_of(word.front());
  return letter == std::string_view::npos ? '\0' : word[letter];
}

// Keeps the first of several switches of one kind.
void firstOf(std::string& kept, const std::string& word) {
  if (kept.empty()) kept = word;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& words) {
  CommandLine line;
  for (const std::string& word : words) {
    if (!isSwitch(word)) {
      std::string field = word;
      // Quotes go before the trim, so blanks just inside them are trimmed too; a word of quotes
      // alone still adds an empty field.
      std::erase(field, '"');
      line.fields.emplace_back(platform::formsrt::trim(field));
      continue;
    }
    // Must precede the letter test, where "-h" would end as an unknown switch; the match is exact,
    // so "-H" does.
    if (std::find(std::begin(ft::kHelpSwitches), std::end(ft::kHelpSwitches), word) !=
        std::end(ft::kHelpSwitches)) {
      line.help = true;
      continue;
    }
    switch (platform::formsrt::to_upper(std::string(1, switchLetter(word))).front()) {
      case ft::kWrapSwitchLetter:
        line.wrap = true;
        break;
      case ft::kConvertSwitchLetter:
        line.convert = true;
        break;
      case ft::kTabSwitchLetter:
        firstOf(line.tabSwitch, word);
        break;
      case ft::kCommaSwitchLetter:
        firstOf(line.commaSwitch, word);
        break;
      case ft::kLogTitlesSwitchLetter:
        firstOf(line.logTitlesSwitch, word);
        break;
      default:
        firstOf(line.unknownSwitch, word);
    }
  }
  return line;
}

}  // namespace lasvet

/*
 * Splits a command line into switches and plain words, hands them to a program's parser, and
 * remembers what has to be refused. ParseSwitchWords drives the rest: ParseCommandWords strips
 * each prefix, the parser judges the word, and RefusedWord keeps the first complaint.
 * EmptyNamedSwitch stands apart and is fed through Note.
 */
#include "converters/shell/command_words.h"

#include <algorithm>

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"

namespace converters {

namespace {

bool is_switch(const std::string& word) {
  if (word.empty()) return false;
  // A lone "/" or "-" is a switch too, with an empty name that SwitchLetter answers with a blank.
  return word.front() == '-' || (word.front() == '/' && word.find('/', 1) == std::string::npos);
}

}  // namespace

void ParseCommandWords(const std::vector<std::string>& words,
                       const std::function<void(const std::string&, bool, bool)>& param) {
  for (std::size_t k = 0; k < words.size(); ++k) {
    const bool flag = is_switch(words[k]);
    param(flag ? words[k].substr(1) : words[k], flag, k + 1 == words.size());
  }
}

char SwitchLetter(const std::string& param) {
  // One dash is already gone here: "--help" arrives as "-help" and gives 'h', while "--" arrives
  // as "-" and gives ' '.
  const std::size_t first = param.starts_with('-') ? 1 : 0;
  if (param.size() <= first) return ' ';
  const char letter = param[first];
  if (letter == '?') return 'h';
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

void RefusedWord::Keep(const std::string& word, Why why) {
  if (Any()) return;
  word_ = word;
  why_ = why;
}

void RefusedWord::Refuse(const std::string& word, bool is_switch) {
  Keep(word, is_switch ? Why::unknown_switch : Why::stray_word);
}

void RefusedWord::RefuseWithoutValue(const std::string& typed_switch) { Keep(typed_switch, Why::without_value); }

// With nothing refused this still gives the stray-word line around an empty word, so ask Any()
// first.
std::string RefusedWord::Line() const {
  switch (why_) {
    case Why::unknown_switch: return format_text(kUnknownSwitchLine, word_.c_str());
    case Why::without_value: return format_text(kSwitchWithoutValueLine, word_.c_str());
    case Why::stray_word:
    case Why::none: break;
  }
  return format_text(kStrayWordLine, word_.c_str());
}

// A repeated switch updates its entry in place: an empty name followed by "a.lis" is no longer
// empty, and the order of first mention stays. The `role` pointer is stored as it is, so its text
// must outlive this object.
void EmptyNamedSwitch::Note(const std::string& value, const char* switch_name, const char* role) {
  const auto same = std::find_if(given_.begin(), given_.end(),
                                 [switch_name](const Given& given) { return given.switch_name == switch_name; });
  if (same == given_.end()) {
    given_.push_back({switch_name, role, value.empty()});
  } else {
    same->empty = value.empty();
  }
}

bool EmptyNamedSwitch::Any() const {
  return std::any_of(given_.begin(), given_.end(), [](const Given& given) { return given.empty; });
}

std::string EmptyNamedSwitch::Line() const {
  const auto first = std::find_if(given_.begin(), given_.end(), [](const Given& given) { return given.empty; });
  return first != given_.end() ? format_text(kEmptyNameLine, first->switch_name.c_str(), first->role) : "";
}

void ParseSwitchWords(const std::vector<std::string>& words,
                      const std::function<bool(const std::string&, bool, bool)>& parse_param,
                      const std::function<int()>& pending_value, RefusedWord& refused) {
  std::string due;  // the switch, as typed, whose value has not come yet
  std::size_t next = 0;
  ParseCommandWords(words, [&](const std::string& param, bool is_switch, bool is_last) {
    // Recovers the word with its prefix; this relies on one call for each word, in order.
    const std::string& typed = words[next++];
    // Comes before the parser sees the new word, so for "/lis /x" the kept refusal is "/lis", even
    // if "/x" is unknown. A value starting with "-" counts as a switch here.
    if (is_switch && !due.empty()) refused.RefuseWithoutValue(due);
    due.clear();
    if (!parse_param(param, is_switch, is_last)) {
      refused.Refuse(typed, is_switch);
      return;
    }
    if (is_switch && pending_value() != 0) due = typed;
  });
  if (!due.empty()) refused.RefuseWithoutValue(due);
}

}  // namespace converters

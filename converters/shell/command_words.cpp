#include "converters/shell/command_words.h"

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"

namespace converters {

namespace {

bool is_switch(const std::string& word) {
  if (word.empty()) return false;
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
  const std::size_t first = param.starts_with('-') ? 1 : 0;
  if (param.size() <= first) return ' ';
  const char letter = param[first];
  if (letter == '?') return 'h';
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

void RefusedWord::Refuse(const std::string& word, bool is_switch) {
  if (Any()) return;
  word_ = word;
  switch_ = is_switch;
}

std::string RefusedWord::Line() const {
  return format_text(switch_ ? kUnknownSwitchLine : kStrayWordLine, word_.c_str());
}

}  // namespace converters

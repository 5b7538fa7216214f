#include "converters/shell/command_words.h"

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
  if (param.empty()) return ' ';
  const char letter = param.front();
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace converters

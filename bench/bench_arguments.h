#pragma once
// A benchmark's command line. "--help", "-h" or "/?" print the bench's usage
// on standard output and end with 0; a switch the bench does not know, a
// word too many, or a word that is no whole number where a size or count is
// wanted print what is wrong and the usage on standard error and end with 2.
// So no word is ever taken for a size (strtoul made "--help" 0 MB).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

class Arguments {
 public:
  // The words of `argv` from `first` on; `usage` holds the bench's usage
  // lines, each with its line end; at most `most` words.
  Arguments(int argc, char** argv, const char* usage, int most, int first = 1) : usage_(usage) {
    for (int i = first; i < argc; ++i) words_.emplace_back(argv[i]);
    for (const std::string& word : words_) {
      if (word == "--help" || word == "-h" || word == "/?") {
        std::fputs(usage_, stdout);
        std::exit(0);
      }
    }
    for (const std::string& word : words_) {
      if (word.size() > 1 && word[0] == '-') refuse("\"" + word + "\" is not a switch of this bench");
    }
    if (static_cast<int>(words_.size()) > most) refuse("\"" + words_[most] + "\" is a word too many");
  }

  bool given(size_t index) const { return index < words_.size(); }

  // The word at `index` (0: the first) as a whole number; `fallback` when
  // it is not given.
  unsigned long number(size_t index, unsigned long fallback) const {
    if (!given(index)) return fallback;
    const std::string& word = words_[index];
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(word.c_str(), &end, 10);
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE) {
      refuse("\"" + word + "\" is not a whole number");
    }
    return value;
  }

  // The word at `index`; empty when it is not given.
  std::string word(size_t index) const { return given(index) ? words_[index] : std::string(); }

  // Ends the run: `why` and the usage on standard error, status 2.
  [[noreturn]] void refuse(const std::string& why) const {
    std::fprintf(stderr, "%s\n%s", why.c_str(), usage_);
    std::exit(2);
  }

 private:
  const char* usage_;
  std::vector<std::string> words_;
};

}  // namespace bench

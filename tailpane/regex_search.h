#pragma once
// Regular-expression search with the GNU regex functions of the C library
// (re_compile_pattern, re_compile_fastmap, re_match, re_search) and the
// eight syntax presets. The presets keep the values the viewer has always
// stored and used: their bits 0 to 17 mean the same in the C library's
// regex, whose own macros for the presets set further bits.
//
// Text is matched byte by byte under the C locale, whatever the program's
// locale is; the case-blind search compares through an upper-case table of
// the letters a to z.

#include <locale.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tailpane {

struct SyntaxPreset {
  const char* name;
  unsigned long value;
};
// In lookup order: emacs, awk, POSIX awk, grep, egrep, POSIX egrep, POSIX
// basic, POSIX extended.
const std::vector<SyntaxPreset>& syntax_presets();

// Sets `syntax` from a preset name (compared exactly); an unknown name
// leaves it as it is.
void SyntaxFromName(const std::string& name, unsigned long& syntax);

struct TextSpan {
  int64_t start = 0;
  int64_t end = 0;
};

// re_search takes int offsets: a longer text is searched in windows of this
// many bytes at most, each cut at a line end, so a match there must lie
// within one window.
inline constexpr int64_t kRegexWindow = int64_t{1} << 30;

class RegexEngine {
 public:
  RegexEngine();
  ~RegexEngine();
  RegexEngine(const RegexEngine&) = delete;
  RegexEngine& operator=(const RegexEngine&) = delete;

  // Compiles the pattern; the library's error text when it does not compile.
  std::optional<std::string> compile(std::string_view pattern, unsigned long syntax,
                                     bool case_sensitive);
  // Whether the compiled pattern matches at the beginning of `text`.
  bool matches_at_start(std::string_view text);
  // The first match starting at `start` or after it (forward), or at `start`
  // or before it (backward).
  std::optional<TextSpan> search(std::string_view text, int64_t start, bool forward,
                                 int64_t window = kRegexWindow);

 private:
  std::optional<TextSpan> search_window(std::string_view text, int64_t begin, int64_t end,
                                        int64_t start, int64_t range);
  void release();

  struct Buffer;
  Buffer* buffer_;
  bool compiled_ = false;
  locale_t c_locale_;
};

}  // namespace tailpane

/*
 * Compiles one pattern at a time and finds its matches in texts of any length. A successful
 * compile must come before matching; until then matches_at_start and search report no match. Both
 * work through the one compiled buffer, which release empties before each compile and at
 * destruction. search checks a short text in one call and walks a longer one window by window,
 * with search_window translating between offsets in the text and in the window.
 */
#include "tailpane/regex_search.h"

#include <regex.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "tailpane/pattern_cost.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

namespace {

// The matching runs under the C locale for this thread only.
class LocaleScope {
 public:
  // uselocale returns the locale it replaces, which the destructor puts back on every way out of
  // the scope.
  explicit LocaleScope(locale_t locale) : previous_(uselocale(locale)) {}
  ~LocaleScope() { uselocale(previous_); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  locale_t previous_;
};

constexpr size_t kTableSize = 256;

}  // namespace

// Defined here so that the header needs no regex.h.
struct RegexEngine::Buffer {
  re_pattern_buffer pattern{};
};

const std::vector<SyntaxPreset>& syntax_presets() {
  static const std::vector<SyntaxPreset> presets = {
      {texts::kSyntaxEmacs, 0},
      {texts::kSyntaxAwk, 0x3E081},
      {texts::kSyntaxPosixAwk, 0x3B2DD},
      {texts::kSyntaxGrep, 0xB06},
      {texts::kSyntaxEgrep, 0xA91C},
      {texts::kSyntaxPosixEgrep, 0xBB1C},
      {texts::kSyntaxPosixBasic, 0x102C6},
      {texts::kSyntaxPosixExtended, 0x3B2DC},
  };
  return presets;
}

void SyntaxFromName(const std::string& name, unsigned long& syntax) {
  for (const SyntaxPreset& preset : syntax_presets()) {
    if (name == preset.name) {
      syntax = preset.value;
      return;
    }
  }
}

RegexEngine::RegexEngine()
    : buffer_(new Buffer), c_locale_(newlocale(LC_ALL_MASK, "C", locale_t{})) {}

RegexEngine::~RegexEngine() {
  release();
  delete buffer_;
  if (c_locale_) freelocale(c_locale_);
}

// regfree releases the compiled program, the fastmap and the translate
// table; a recompile without it would lose the old program.
void RegexEngine::release() {
  // regfree also frees the two tables and nulls their pointers, so the calls below then free null.
  if (compiled_) regfree(&buffer_->pattern);
  std::free(buffer_->pattern.fastmap);
  std::free(buffer_->pattern.translate);
  buffer_->pattern = re_pattern_buffer{};
  compiled_ = false;
}

std::optional<std::string> RegexEngine::compile(std::string_view pattern, unsigned long syntax,
                                                bool case_sensitive) {
  release();
  // "a{100}{100}" weighs 101 * 101 = 10201 and passes; a third "{100}" goes over the limit. The
  // old pattern is already released, so after a refusal searches find nothing.
  if (PatternWeight(pattern) > kMostPatternWeight) return std::string(texts::kPatternTooCostly);
  LocaleScope c_locale(c_locale_);
  re_pattern_buffer& buffer = buffer_->pattern;
  // Both tables must come from malloc, because regfree gives them to free.
  buffer.fastmap = static_cast<char*>(std::malloc(kTableSize));
  if (!case_sensitive) {
    auto* table = static_cast<unsigned char*>(std::malloc(kTableSize));
    for (size_t i = 0; i < kTableSize; ++i) {
      // "q" (113) becomes 113 - 97 + 65 = 81, "Q". The table is set before compiling because the
      // library applies it to the pattern as well as to the text.
      table[i] = static_cast<unsigned char>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
    }
    buffer.translate = table;
  }
  // A global of the library that re_compile_pattern reads, so it is set before each compile.
  re_syntax_options = syntax;
  const char* error = re_compile_pattern(pattern.data(), pattern.size(), &buffer);
  // Set even when compiling failed, so that release goes through regfree.
  compiled_ = true;
  if (error) {
    std::string text = error;
    release();
    return text;
  }
  re_compile_fastmap(&buffer);
  return std::nullopt;
}

bool RegexEngine::matches_at_start(std::string_view text) {
  if (!compiled_) return false;
  LocaleScope c_locale(c_locale_);
  const int length = static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
  // The result is the matched length, so 0 is an empty match and still counts; negative values
  // mean no match or an internal error.
  return re_match(&buffer_->pattern, text.data(), length, 0, nullptr) >= 0;
}

std::optional<TextSpan> RegexEngine::search_window(std::string_view text, int64_t begin,
                                                   int64_t end, int64_t start, int64_t range) {
  re_registers registers{};
  // The sign of the range gives the direction, and both ends of it are tried as starting points.
  // The library sees only the window, so a hit at 5 in a window beginning at 1000 is returned as
  // 1005.
  const regoff_t found =
      re_search(&buffer_->pattern, text.data() + begin, static_cast<regoff_t>(end - begin),
                static_cast<regoff_t>(start - begin), static_cast<regoff_t>(range), &registers);
  std::optional<TextSpan> span;
  if (found >= 0 && registers.num_regs > 0)
    span = TextSpan{begin + registers.start[0], begin + registers.end[0]};
  // The library allocates the registers anew at each search after a compile.
  std::free(registers.start);
  std::free(registers.end);
  return span;
}

std::optional<TextSpan> RegexEngine::search(std::string_view text, int64_t start, bool forward,
                                            int64_t window) {
  if (!compiled_) return std::nullopt;
  LocaleScope c_locale(c_locale_);
  const int64_t length = static_cast<int64_t>(text.size());
  start = std::clamp<int64_t>(start, 0, length);
  if (length <= window) {
    return search_window(text, 0, length, start, forward ? length - start : -start);
  }
  // Windows begin and end at line starts where a line end lies near enough,
  // so that anchors and most matches see their whole line.
  const char* data = text.data();
  auto after_last_feed = [&](int64_t from, int64_t to) -> int64_t {  // in [from, to), or -1
    const void* feed =
        to > from ? memrchr(data + from, '\n', static_cast<size_t>(to - from)) : nullptr;
    return feed ? static_cast<const char*>(feed) - data + 1 : -1;
  };
  auto after_first_feed = [&](int64_t from, int64_t to) -> int64_t {
    const void* feed =
        to > from ? std::memchr(data + from, '\n', static_cast<size_t>(to - from)) : nullptr;
    return feed ? static_cast<const char*>(feed) - data + 1 : -1;
  };
  // At most half a window lies behind the position going forward, which leaves the other half for
  // the match itself.
  const int64_t reach = window / 2;
  int64_t position = start;
  if (forward) {
    while (true) {
      // With a window of 100 and position 500, a line feed at 469 makes the window begin at 470
      // and reach to 570; a feed at 559 then cuts it to 560. Starts 500 to 559 are tried, and the
      // next round goes on from 560.
      const int64_t lowest = std::max<int64_t>(position - reach, 0);
      const int64_t line_start = after_last_feed(lowest, position);
      const int64_t begin = line_start >= 0 ? line_start : lowest;
      int64_t end = std::min(length, begin + window);
      if (end < length) {
        const int64_t cut = after_last_feed(position, end);
        if (cut > position) end = cut;
      }
      // Start positions from here to the window's end; the last window also
      // tries the end of the text.
      const int64_t range = end - position - (end < length ? 1 : 0);
      if (auto span = search_window(text, begin, end, position, range)) return span;
      if (end == length) return std::nullopt;
      position = end;
    }
  }
  while (true) {
    // Going backward the window extends past the position, so a match that starts at or before it
    // can still run on to the line's end.
    const int64_t line_end = after_first_feed(position, std::min(length, position + reach));
    const int64_t end = line_end >= 0 ? line_end : std::min(length, position + reach);
    int64_t begin = std::max<int64_t>(end - window, 0);
    if (begin > 0) {
      const int64_t line_start = after_first_feed(begin, position);
      if (line_start >= 0) begin = line_start;
    }
    // With a window of 100, position 500 and feeds at 431 and 519, the window is 432 to 520.
    // Starts 500 down to 432 are tried, and the next round begins at 431, so no start is skipped
    // or repeated.
    if (auto span = search_window(text, begin, end, position, begin - position)) return span;
    if (begin == 0) return std::nullopt;
    position = begin - 1;
  }
}

}  // namespace tailpane

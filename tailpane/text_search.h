#pragma once
// One search in a view's text from its selection: plain text as each
// build's control found it, or a regular expression. The search command
// around it (wrapping at the end, the messages) is the application's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tailpane/regex_search.h"
#include "tailpane/viewer_build.h"

namespace tailpane {

struct SearchRequest {
  std::string_view what;
  bool forward = true;
  bool case_sensitive = false;
  bool regex = false;
  unsigned long syntax = 0;
};

struct SearchResult {
  enum class Kind { found, not_found, bad_pattern } kind = Kind::not_found;
  TextSpan match;
  std::string error;  // bad_pattern: the library's text
};

// FindNext: one search from the selection [start, end) of `text`.
SearchResult FindNext(Build build, std::string_view text, TextSpan selection,
                      const SearchRequest& request, RegexEngine& engine);

// The plain edit control's find: backward from one byte before the
// selection start; forward from the selection start, or one byte after it
// when the selection already holds the text.
std::optional<TextSpan> find_text(std::string_view text, TextSpan selection, std::string_view what,
                                  bool forward, bool case_sensitive);

// The rich-edit control's find: always forward, from one byte after the
// selection start when there is a selection.
std::optional<TextSpan> find_text_forward_only(std::string_view text, TextSpan selection,
                                               std::string_view what, bool case_sensitive);

// Letters compared without regard to case: a-z and the Latin-1 letters
// fold to their capitals.
unsigned char fold_case(unsigned char byte);
bool same_text(std::string_view a, std::string_view b, bool case_sensitive);

// The first occurrence at `from` or after it, or the last one beginning at
// `from` or before it; -1 when there is none.
int64_t find_forward(std::string_view text, std::string_view what, int64_t from,
                     bool case_sensitive);
int64_t find_backward(std::string_view text, std::string_view what, int64_t from,
                      bool case_sensitive);

}  // namespace tailpane

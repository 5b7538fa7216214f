/*
 * Sorts one line into a class by a chain of tests in which the first match decides.
 */
#include "lasvet/rules/line_classes.h"

#include "lasvet/rules/rules_texts.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

int16_t classifyLine(std::string_view line) {
  using platform::formsrt::trim;
  const std::string_view text = trim(line);
  if (text.empty()) return kEmptyLine;
  if (text.front() == texts::kCommentMark) return kCommentLine;
  if (text.front() == texts::kTitleMark) return kTitleLine;
  const size_t dot = text.find('.');
  const size_t colon = text.rfind(':');
  // In "A.:" the dot is at 1 and the colon at 2, so 2 >= 2 rejects it; "A. :" has its colon at 3
  // and passes.
  if (dot == std::string_view::npos || colon == std::string_view::npos || dot + 1 >= colon)
    return kNoParameterLine;
  if (text.find('\t') != std::string_view::npos) return kTabLine;
  if (dot == 0) return kNoMnemonicLine;
  if (trim(text.substr(0, dot)).find(' ') != std::string_view::npos) return kBrokenMnemonicLine;
  return kWellFormedLine;
}

}  // namespace lasvet

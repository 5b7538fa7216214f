/*
 * Looks for argument placeholders in a message's catalogue text and signals a status again only
 * when there are none.
 */
#include "wellio/foundation/resignal.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/signal.h"

namespace wellio {

bool message_takes_arguments(int32_t code) {
  if (!VALIEC(code)) return false;
  const std::string_view text = catalogue_text(message_number(code));
  // Searching resumes one character on, so "%%I" counts through its second %; a % ending the text
  // is ignored.
  for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('%', at + 1)) {
    if (std::string_view("ICRDHO").find(text[at + 1]) != std::string_view::npos) return true;
  }
  return false;
}

int32_t resignal(int32_t status, std::string_view routine) {
  if (message_takes_arguments(status)) return status;
  return SIGNL0(GETEDT(), status, routine, " ");
}

}  // namespace wellio

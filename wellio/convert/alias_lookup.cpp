#include "wellio/convert/alias_lookup.h"

#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

void RALIAS(std::string_view name, int32_t& status) {
  TextBuffer<255> buffer(name);
  std::string_view text = buffer.trimmed();
  // A closing quote goes only with an opening one. A name of one quote
  // becomes empty (the design looked at the character before the name).
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
  }
  const std::string file(text);
  TextBuffer<255> message;
  status = converter_services().dlc_ReadAliasFile(file, message.text_arg());
  if (status >= 0) return;
  if (status == converter_codes::kErrorOpeningAliasFile) {
    log_line(std::string(convert_texts::kAliasOpenError) + file);
  } else {
    log_line(convert_texts::kAliasReadError);
    log_line(std::string(convert_texts::kAliasMessageIndent) + std::string(message.trimmed()));
  }
}

}  // namespace wellio

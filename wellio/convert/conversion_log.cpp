/*
 * Writes lines to the log's unit or the console unit, dropping them when that unit is negative,
 * and trims trailing blanks.
 */
#include "wellio/convert/conversion_log.h"

#include "wellio/convert/converter_state.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"

namespace wellio {

void log_line(std::string_view line) {
  const int32_t unit = converter_state().logUnit;
  if (unit >= 0) write_record(unit, line);
}

void console_line(std::string_view line) {
  const int32_t unit = console_unit();
  if (unit >= 0) write_record(unit, line);
}

std::string_view without_trailing_blanks(std::string_view text) {
  // A text that is empty or all blanks has no such position and gives an empty view.
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace wellio

/*
 * Turns a signalled code into log lines: message number and facility come out of the code, the
 * text is formatted into the shared line buffer, and the buffer is written at the message's level.
 * The start-up sets up the table first, since LISHDL is then added to it.
 */
#include "wellio/foundation/library_handler.h"

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/report_texts.h"

namespace wellio {

namespace texts = report_texts;

int32_t LISHDL(const PackedArgs& args, int32_t& code, std::string_view routine,
               std::string_view types, const ArgWords&) {
  constexpr int32_t kPassOn = 7;
  const int32_t m = message_number(code);
  int32_t f = facility_of(code);
  // No catalogue text exists for such a number, so the direct report's answer is returned instead
  // of kPassOn.
  if (m >= kMessageCount) {
    int32_t answer = 0;
    SIGTXTI(answer, 3, "LISERR", texts::kIllegalErrorField, m);
    return answer;
  }
  // A bad facility only warns; handling goes on with facility 0.
  if (f >= kFacilityCount) {
    int32_t warning = 0;
    SIGTXTI(warning, 2, "LISERR", texts::kIllegalFacilityField, f);
    f = 0;
  }
  LineBuffer& buffer = line_buffer();
  // Emptied before the level test, so a message held back leaves no earlier lines counted.
  buffer.count = 0;
  const int32_t level = message_level(m);
  if (level < log_threshold()) return kPassOn;
  int32_t status = 0;
  FMTMSG(args, code, routine, types, facility_name(f), catalogue_text(m), status);
  // When formatting fails, two fixed lines replace the message, the code placed in the 8
  // characters after the second text.
  if (is_failure(status)) {
    TextBuffer<kLineWidth> second(texts::kCannotDisplay);
    int32_t ignored = 0;
    ITOC(second.text_arg().sub(static_cast<int32_t>(texts::kCannotDisplay.size()), 8), code,
         ignored);
    buffer.set_line(0, texts::kFormattingError);
    buffer.set_line(1, second.view());
    buffer.count = 2;
  }
  write_formatted_message(level);
  return kPassOn;
}

void start_signalling(int32_t& status, bool connect_console) {
  if (connect_console) set_console_unit(GETCON());
  EDTINI(GETEDT(), kLibraryTableSize, kLibraryNumcod, status);
  if (is_failure(status)) return;
  ADDHDL(GETEDT(), 0, LISHDL, 0, status);
}

}  // namespace wellio

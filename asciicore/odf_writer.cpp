// The writer of output descriptions: always the current command format.

#include <locale.h>
#include <time.h>

#include <optional>
#include <string>
#include <string_view>

#include "asciicore/asciicore_texts.h"
#include "asciicore/output_description.h"
#include "asciicore/record_interfaces.h"
#include "asciicore/text_rules.h"
#include "platform/clock/clock.h"
#include "platform/files/atomic_writer.h"

namespace asciicore {
namespace {

using platform::ComPtr;
using platform::HRESULT;

// The local time of writing in the header line's layout, with English
// names whatever the process's locale.
std::string created_time() {
  // Without a local time the header line is written with its fixed text alone.
  const std::optional<platform::LocalTime> now = platform::current_clock().local_now();
  if (!now) return {};
  std::tm moment{};
  // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
  moment.tm_year = now->year - 1900;
  moment.tm_mon = now->month - 1;
  moment.tm_mday = now->day;
  moment.tm_hour = now->hour;
  moment.tm_min = now->minute;
  moment.tm_sec = now->second;
  // strftime takes the day name from this field and does not work it out from the date; left at 0
  // it would mean Sunday.
  moment.tm_wday = now->weekday;
  // Made on the first call and kept for the life of the process. Passing it explicitly leaves the
  // process's own locale unchanged.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  char text[128];
  // The length leaves out the closing null, and is 0 when the text does not fit the buffer, which
  // gives an empty string.
  const size_t length = strftime_l(text, sizeof text, kOdfCreatedTimeLayout, &moment, c_locale);
  return std::string(text, length);
}

// Gathers the whole file in memory, each line ended by CR LF, so that it can be written in one go.
class Lines {
 public:
  void add(std::string_view line) { text_.append(line).append("\r\n"); }
  void add(std::string_view command, std::string_view argument) {
    text_.append(command).append(" ").append(argument).append("\r\n");
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A default spacing of 0 writes no step lines at all, not even the zones. The units are normalised
// in the description itself, so writing changes it.
void add_steps(Lines& lines, StepZones& steps) {
  if (steps.default_spacing == 0) return;
  steps.units = upper_ascii(trim_right(steps.units));
  if (steps.units.empty() || steps.units == kFeet) steps.units = kUnitFeet;
  const std::string in_units = std::string(kInClause) + steps.units;
  lines.add(kStepRateCommand, printed("%f", steps.default_spacing) + in_units);
  // Starts at 1, so entry 0 gets no zone line: with a count of 3, zones 1 and 2 follow the default
  // line.
  for (int32_t zone = 1; zone < steps.count; ++zone) {
    lines.add(kStepRateCommand, printed("%f", steps.spacings[zone]) + in_units +
                                    std::string(kZoneClause) + printed("%f", steps.starts[zone]));
  }
}

// The records of a list, one line each, until an entry that holds none.
template <class Interface, class Record, class MakeLine>
void add_records(Lines& lines, std::string_view command, const platform::UnknownList& list,
                 HRESULT (Interface::*get)(Record*), MakeLine make_line) {
  // An empty list gets no command line. Otherwise the command stands alone and the reader assigns
  // the lines below it to that section.
  if (list.empty()) return;
  lines.add(command);
  for (const ComPtr<platform::IUnknown>& entry : list) {
    ComPtr<Interface> object;
    if (!entry || platform::failed(entry.query(object))) return;
    // A fresh record for each entry, so no field carries over from the one before.
    Record record;
    (object.get()->*get)(&record);
    lines.add(make_line(record));
  }
}

}  // namespace

HRESULT write_description(OutputDescription& description) {
  if (description.file_name.empty()) return platform::E_INVALIDARG;
  Lines lines;
  // Must come first: reading this line back sets comment_seen_, which keeps the file from being
  // taken for the old format and lets plain comment lines after it be kept.
  lines.add(std::string(kOdfCreatedLine) + created_time());
  // Written ahead of the commands, since a plain line after one would be read as that section's
  // data.
  for (const std::string& comment : description.ldf_only_comments) lines.add(comment);
  for (const std::string& comment : description.comments) lines.add(kCommentCommand, comment);
  for (const std::string& other : description.other_lines) lines.add(kOtherCommand, other);
  add_steps(lines, description.steps);
  // A value of -1 writes no line, so a later read leaves the flag as it finds it.
  if (description.canadian != -1) {
    lines.add(kCanadianCommand, description.canadian != 0 ? kTrue : kFalse);
  }
  if (!description.format.empty()) lines.add(kFormatCommand, description.format);
  if (description.allow_wrap == 0) lines.add(kAllowWrapCommand, kFalse);
  if (!description.index_precision.empty()) {
    lines.add(kIndexPrecisionCommand, description.index_precision);
  }
  // Both values are written: a file without the line reads back as 0.
  lines.add(kShowAbsentCommand, description.show_absent_values != 0 ? kTrue : kFalse);
  const std::string& direction = description.desired_direction;
  // These two values get no line, as direction_of gives back only increasing, decreasing or empty.
  if (!direction.empty() && direction != kDirectionOfTheFile && direction != kDirectionDlis) {
    lines.add(kDirectionCommand, direction);
  }
  add_records(lines, kConstantCommand, description.constants, &IasciioutParam::GetParam,
              [](const Parameter& constant) { return constant_line(constant); });
  const bool write_origins = description.write_origins != 0;
  add_records(lines, kCurveCommand, description.curves, &IasciioutChannel::GetChannel,
              [write_origins](const tChannel& curve) { return curve_line(curve, write_origins); });
  // The file is touched only here, after the whole text is built. Whatever the reason for a
  // failure, the caller gets the same code.
  return platform::atomic_replace(description.file_name, lines.text()).ok()
             ? platform::S_OK
             : platform::E_UNEXPECTED;
}

}  // namespace asciicore

#include "wellio/convert/storage_unit_open.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_status.h"
#include "platform/files/list_lines.h"
#include "platform/tape/tape_names.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/lis_headers_out.h"
#include "wellio/convert/output_file.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/storage_units.h"

namespace wellio {
namespace {

namespace texts = convert_texts;

constexpr int32_t kOpenWord = 0x28000000;
constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFormat = 2;
constexpr int32_t kSupportedDensities[] = {6250, 800, 1600};
constexpr int32_t kFallbackDensity = 1600;
constexpr int32_t kFirstSequence = 1;
constexpr int32_t kNothingOpened = 3;
constexpr int32_t kEndOfStorageSet = record_io_codes::kEndOfStorageSet;
constexpr char kListMark = '@';
constexpr char kTapeMark = ':';

// What CVOPEN keeps of the input it opened last, to open the next unit of
// its set: the LU, how its units are named, the first tape drive and the
// tape units opened so far, and the list of names (on the state block's
// list unit while it is open).
enum class InputNaming { kOneUnit, kList, kTapes };

struct InputSet {
  int32_t lu = 0;
  InputNaming naming = InputNaming::kOneUnit;
  std::string drive;
  int32_t tapesOpened = 0;
  std::ifstream list;
  std::string listPath;
  std::optional<platform::ListLines> lines;
};

InputSet& input_set() {
  static InputSet set;
  return set;
}

std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// A leading double quote goes, and then a trailing one.
std::string unquoted(std::string_view name) {
  std::string text = trimmed(name);
  if (!text.empty() && text.front() == '"') {
    text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
  }
  return trimmed(text);
}

std::string in_five_columns(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%5d", static_cast<int>(value));
  return text;
}

int32_t lu_flag_word(int32_t lu) {
  const LuRow* row = lu_row(lu);
  if (row == nullptr || row->descriptor == 0) return 0;
  return at(row->descriptor, lu_words::kFlags);
}

void close_list() {
  InputSet& set = input_set();
  set.lines.reset();
  if (set.list.is_open()) set.list.close();
  int32_t& unit = converter_state().indirectListUnit;
  if (unit > 0) {
    int32_t ignored = 0;
    RETFLU(unit, ignored);
  }
  unit = 0;
}

// The list named after the "@", on a file unit of the library's; false
// (logged, status 3) when there is no unit or the file does not open.
bool open_list(std::string_view path, int32_t& status) {
  int32_t got = 0;
  const int32_t unit = GETFLU(got);
  if (unit < 0 || is_failure(got)) {
    log_line(texts::kNoListUnit);
    status = kNothingOpened;
    return false;
  }
  converter_state().indirectListUnit = unit;
  InputSet& set = input_set();
  set.list.open(std::string(path));
  if (!set.list.is_open()) {
    close_list();
    log_line(texts::kCannotOpenList);
    status = kNothingOpened;
    return false;
  }
  set.listPath = path;
  set.lines.emplace(set.list);
  return true;
}

// The next line of the list as a name, whole (a CR before the line end
// dropped). A line longer than a path may be names no file: it is logged
// with its number and the list, and ends the list, as the end of the list
// does.
platform::ListLine next_list_name(std::string& name) {
  InputSet& set = input_set();
  if (!set.lines) return platform::ListLine::end;
  std::string line;
  const platform::ListLine got = set.lines->next(line);
  if (got == platform::ListLine::too_long) {
    log_line(std::string(texts::kListLineTooLong) + std::to_string(set.lines->number()) +
             std::string(texts::kListLineOf) + set.listPath);
  }
  name = trimmed(line);
  return got;
}

// The density of an output tape, or 0 for the device's default after the
// warning (the state block then holds 1600).
int32_t output_tape_density() {
  ConverterState& state = converter_state();
  for (const int32_t density : kSupportedDensities) {
    if (state.tapeDensity == density) return density;
  }
  log_line(std::string(texts::kUnsupportedDensity) + in_five_columns(state.tapeDensity) +
           std::string(texts::kUsingDensity));
  state.tapeDensity = kFallbackDensity;
  return 0;
}

// The unit opened under its name; its format, or a status of severity
// above 2 after the log lines.
int32_t open_named_unit(int32_t lu, const std::string& name, bool output, bool tape,
                        int32_t& status) {
  if (name.empty()) {
    log_line(texts::kBlankUnitName);
    status = kEndOfStorageSet;
    return 0;
  }
  // An output on disk is written beside its name until it is closed.
  const std::string path = output ? output_file_beside(name, tape) : name;
  const auto cannot_open = [&] {
    log_line(texts::kCannotOpenUnit);
    log_line(std::string(texts::kUnitNameIndent) + name);
    if (output) finish_output(false);
    status = kEndOfStorageSet;
    return 0;
  };
  if (path.empty()) return cannot_open();
  const ConverterState& state = converter_state();
  std::array<int32_t, kOpenParameterCount> parameters{};
  parameters[0] = kOpenWord + (output ? state.outputOpenOptions : state.inputOpenOptions);
  parameters[1] = output ? state.outputBlockSize : state.inputBlockSize;
  if (output && tape) parameters[2] = output_tape_density();
  std::string volume;
  if (tape) volume = trimmed(output ? state.outputDeviceText.view() : state.inputDeviceText.view());
  if (volume.empty()) volume = " ";
  int32_t format = 0;
  OPENSU(lu, parameters.data(), path, volume, format, status);
  if (is_failure(status)) return cannot_open();
  return format;
}

// An input unit opened: its format checked, a DLIS unit's label read into
// the state block, and both logged.
void check_and_log_input(int32_t lu, const std::string& name, int32_t format, bool first_unit,
                         int32_t& status) {
  ConverterState& state = converter_state();
  const bool lis_wanted = state.direction != 0;
  if (format != (lis_wanted ? kLisFormat : kDlisFormat)) {
    log_line(lis_wanted ? texts::kInputNotLis : texts::kInputNotDlis);
    status = kEndOfStorageSet;
    return;
  }
  int32_t sequence = 0;
  TextBuffer<5> version;
  TextBuffer<6> structure;
  int32_t max_record_length = 0;
  if (!lis_wanted) {
    GETSUL(lu, sequence, version.text_arg(), structure.text_arg(), max_record_length,
           state.inputStorageSetId.text_arg(), status);
    if (is_failure(status)) return;
    if (first_unit && sequence != kFirstSequence) {
      log_line(std::string(texts::kFirstSequenceNumber) + in_five_columns(sequence) +
               std::string(texts::kMissingOrOutOfOrder));
    }
  }
  log_line(std::string(texts::kOpenedInputUnit) + name);
  if (lis_wanted) return;
  const std::string indent(texts::kLabelIndent);
  log_line(indent + std::string(texts::kSequenceNumberCaption) + in_five_columns(sequence));
  log_line(indent + std::string(texts::kIdCaption) +
           std::string(state.inputStorageSetId.trimmed()));
  log_line(indent + std::string(texts::kVersionCaption) + std::string(version.trimmed()));
  log_line(indent + std::string(texts::kMaxRecordLengthCaption) +
           in_five_columns(max_record_length));
}

// An output unit opened: its label or its LIS reel and tape headers, and
// the log line.
void start_output(int32_t lu, int32_t mode, const std::string& name, int32_t& status) {
  if ((mode & open_modes::kDlisOutput) != 0) {
    INISUL(lu, kFirstSequence, texts::kConversionSetId, status);
    if (!is_failure(status)) WRTSUL(lu, status);
  } else {
    ConverterState& state = converter_state();
    state.lisReelNumber = 1;
    // Without an input being read the headers wait for the first output
    // file (DLOPOF), when the input's label and first file are known.
    const bool input_unread = state.inputContext == -1;
    MarkLisHeadersDue(input_unread);
    if (!input_unread) CVLHDR(lu, 1, 1, status);
  }
  if (is_failure(status)) return;
  log_line(std::string(texts::kOpenedOutputUnit) + name);
}

// The next unit of the input set on its LU, the one that ended closed
// first.
void open_next_input_unit(int32_t lu, int32_t& status) {
  InputSet& set = input_set();
  ConverterState& state = converter_state();
  status = kEndOfStorageSet;
  if (lu != set.lu) return;
  std::string name;
  switch (set.naming) {
    case InputNaming::kOneUnit:
      return;
    case InputNaming::kList:
      if (next_list_name(name) != platform::ListLine::name) {
        close_list();
        return;
      }
      break;
    case InputNaming::kTapes: {
      if (state.furtherInputTapes <= 0) return;
      --state.furtherInputTapes;
      const std::string alternate = trimmed(state.alternateInputDrive.view());
      name = !alternate.empty() && set.tapesOpened % 2 == 1 ? alternate : set.drive;
      ++set.tapesOpened;
      break;
    }
  }
  int32_t ignored = 0;
  CLSSU(lu, 0, ignored);
  status = 0;
  const int32_t format =
      open_named_unit(lu, name, false, set.naming == InputNaming::kTapes, status);
  if (!is_failure(status)) check_and_log_input(lu, name, format, false, status);
  // The handler's answer: anything but 0 ends the set, a warning of the
  // label comparison (already reported) included.
  if (!is_failure(status)) status = 0;
}

}  // namespace

void CVOPEN(const int32_t& lu, const int32_t& mode, int32_t& status) {
  status = 0;
  const bool output = (mode & (open_modes::kLisOutput | open_modes::kDlisOutput)) != 0;
  const int32_t flags = lu_flag_word(lu);
  if (!output && (flags & lu_flags::kAtEndOfUnit) != 0) {
    open_next_input_unit(lu, status);
    return;
  }
  if ((flags & lu_flags::kUnitOpen) != 0) {
    status = kNothingOpened;
    return;
  }

  ConverterState& state = converter_state();
  std::string name = unquoted(output ? state.outputName.view() : state.inputName.view());
  // "TAPEN:" and any other name ending in ":", and the names the platform
  // takes as tapes (device nodes, "sim:" images).
  const bool tape = (!name.empty() && name.back() == kTapeMark) || platform::is_tape_name(name);
  if (!output) {
    close_list();
    InputSet& set = input_set();
    set.lu = lu;
    set.naming = tape ? InputNaming::kTapes : InputNaming::kOneUnit;
    set.drive = tape ? name : std::string();
    set.tapesOpened = 1;
    if (!tape && !name.empty() && name.front() == kListMark) {
      if (!open_list(std::string_view(name).substr(1), status)) return;
      const platform::ListLine first = next_list_name(name);
      if (first != platform::ListLine::name) {
        close_list();
        if (first == platform::ListLine::end) log_line(texts::kEmptyList);
        status = kNothingOpened;
        return;
      }
      set.naming = InputNaming::kList;
    }
  }

  if (output && state.outputNameCut) {
    // What is left of a name too long for its field could name another
    // file: nothing is opened, and no file made.
    log_line(texts::kCannotOpenUnit);
    log_line(std::string(texts::kUnitNameIndent) + name + std::string(texts::kNameCutMark) +
             platform::error_text(ENAMETOOLONG));
    status = kEndOfStorageSet;
    return;
  }
  const int32_t format = open_named_unit(lu, name, output, tape, status);
  if (is_failure(status)) return;
  if (output) {
    start_output(lu, mode, name, status);
    if (is_failure(status)) output_failed();
  } else {
    check_and_log_input(lu, name, format, true, status);
  }
}

}  // namespace wellio

#include "wellio/convert/entry_points.h"

#include <array>
#include <cstdio>
#include <string>

#include "wellio/convert/alias_lookup.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/lis_headers_out.h"
#include "wellio/convert/logical_files.h"
#include "wellio/convert/output_file.h"
#include "wellio/convert/reader_error_watch.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/store/context_blocks.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;

// The start routines' quiet start of the library (no banner).
constexpr int32_t kQuietLibraryStart = 632092;
constexpr int32_t kUnloadTape = 0x200000;
constexpr int32_t kUnloadAndRewind = 0x300000;
// The LIS input is read in pass-through mode: the record layer hands over
// encrypted tables (42) and the transient records 224, 225 and 227 only
// then, and the conversion leaves each out with a log line. Without it
// they were dropped before the reader saw them, without a word.
constexpr int32_t kLisInputMode = 0x800 | open_modes::kPassThrough;

// The messages and the level CVSLVL gives them: catalogue message 0
// ("GENERIC ERROR MESSAGE") at level 0.
constexpr std::array<int32_t, 1> kLevelledMessages = {0};
constexpr int32_t kLevelOfMessages = 0;

// Steps 1 to 5 of both start routines: the library, the message levels,
// the log and the console unit.
void start_converter(FixedText log_name, int32_t& status) {
  if (const LibraryStart start = converter_library_start(); start != nullptr) {
    int32_t refused = 0;  // a repeated start is refused harmlessly
    start(kQuietLibraryStart, refused);
  }
  status = 0;
  CVSLVL(status);
  if (status < 0) return;
  int32_t ignored = 0;
  ENDLOG(-1, ignored);

  ConverterState& state = converter_state();
  state.logUnit = -1;
  if (log_name.trimmed().empty()) {
    state.savedConsoleUnit = console_unit();
    state.consoleReplaced = true;
    set_console_unit(-1);
    return;
  }
  int32_t unit_status = 0;
  const int32_t unit = GETFLU(unit_status);
  const std::string path(log_name.trimmed());
  if (unit < 0 || is_failure(unit_status) || !open_unit_file(unit, path.c_str())) {
    // No log is no failure: the conversion runs without one, the console
    // unit as it was.
    if (unit >= 0 && !is_failure(unit_status)) RETFLU(unit, ignored);
    log_name.assign(texts::kLogFailedName);
    return;
  }
  state.logUnit = unit;
  state.savedConsoleUnit = console_unit();
  state.consoleReplaced = true;
  set_console_unit(unit);
}

// DLEND and LDEND: the log closed and its unit given back, the console unit
// the start replaced put back. (The design asked ENDLOG to close a unit it
// had never registered and answered its "LOG FILE NOT OPENED" condition
// after every clean close.)
void end_converter(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  if (state.logUnit >= 0) {
    if (!close_unit_file(state.logUnit)) status = codes::kLogNotClosed;
    int32_t ignored = 0;
    RETFLU(state.logUnit, ignored);
    state.logUnit = -1;
  }
  if (state.consoleReplaced) {
    set_console_unit(state.savedConsoleUnit);
    state.consoleReplaced = false;
  }
}

void set_input(std::string_view name, int32_t block_size) {
  ConverterState& state = converter_state();
  state.inputBlockSize = block_size;
  state.inputName.text_arg().assign(name);
  state.alternateInputDrive.text_arg().fill();
  state.inputDeviceText.text_arg().fill();
}

void set_output(std::string_view name) {
  ConverterState& state = converter_state();
  assign_output_name(name);
  state.alternateOutputDrive.text_arg().fill();
  state.outputDeviceText.text_arg().fill();
}

// The end of both close routines: the output unit closed into `status`
// with `close_option`, the file written beside named (or removed after a
// failure), the unit and context given back. A close or a naming that
// failed stays the routine's status: the give-backs do not hide it.
void close_output(int32_t close_option, int32_t& status) {
  ConverterState& state = converter_state();
  CLSSU(state.outputLu, close_option, status);
  const bool closed = !is_failure(status);
  const bool named = finish_output(closed);
  int32_t released = 0;
  RETDLU(state.outputLu, released);
  DEAACX(state.outputContext, released);
  state.outputContext = -1;
  if (!closed) return;
  status = named ? released : record_io_codes::kSystemError;
}

// Closes the input unit and gives its LU and context back; their statuses
// do not change the conversion's.
void release_input(int32_t close_option) {
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  CLSSU(state.inputLu, close_option, ignored);
  RETDLU(state.inputLu, ignored);
  DEAACX(state.inputContext, ignored);
  state.inputContext = -1;
}

// A line of the option log: to the log without its trailing blanks.
void option_line(std::string_view head, std::string_view value) {
  std::string line(head);
  line += value;
  log_line(without_trailing_blanks(line));
}

}  // namespace

void CVSLVL(int32_t& status) {
  status = 0;
  for (const int32_t code : kLevelledMessages) {
    MODLVL(code, kLevelOfMessages, status);
    if (status < 0) return;
  }
  status = 0;
}

void CVOPSU(const int32_t& lu, const int32_t& mode, int32_t& status) {
  converter_services().CVOPEN(lu, mode, status);
}

int32_t TIFPOX(int32_t, FileControlBlock* fcb, int32_t) {
  if (fcb != nullptr) fcb->diskFormat = disk_formats::kTif;
  return 0;
}

void DLINIT(FixedText log_name, std::string_view alias_name, int32_t& status) {
  start_converter(log_name, status);
  if (status < 0) return;
  if (!without_trailing_blanks(alias_name).empty()) {
    RALIAS(without_trailing_blanks(alias_name), status);
    if (status < 0) return;
  }
  status = 0;
}

void LDINIT(FixedText log_name, int32_t& status) { start_converter(log_name, status); }

void OPNLISO(std::string_view output_name, const int32_t& block_size, const int32_t& tif_flag,
             int32_t& status) {
  ConverterState& state = converter_state();
  GETDLU(state.outputLu, open_modes::kLisOutput, status);
  if (is_failure(status)) return;
  if (tif_flag > 0) {
    const int32_t routine = device_routine_handle(ControlRoutine{TIFPOX});
    LUSDIF(state.outputLu, device_events::kPreOpen, routine, 0, status);
    if (is_failure(status)) return;
  }
  state.repeatPassesRefused = 0;
  state.encryptedChannelsSkipped = 1;
  state.outputBlockSize = block_size;
  state.tapeDensity = 1600;
  set_output(output_name);
  state.dlisStopRequest.store(0, std::memory_order_relaxed);
  int32_t ignored = 0;
  ALLACX(-1, state.outputContext, ignored);
  CVOPSU(state.outputLu, open_modes::kLisOutput, status);

  option_line(texts::kOutputLine, state.outputName.trimmed());
  char size[16];
  std::snprintf(size, sizeof size, "%6d", static_cast<int>(block_size));
  option_line(texts::kOutputBlocksizeLine, size);
}

void CNVDLIS(std::string_view input_name, const int32_t& block_size, const int32_t& first_input,
             int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  GETDLU(state.inputLu, 0, ignored);
  state.direction = 0;
  state.furtherInputTapes = 0;
  set_input(input_name, block_size);
  if (first_input > 0) state.lastOutputFileNumber = 0;
  state.filesWithoutFramesWritten = 0;
  state.frameSetupFailure = 0;
  state.dlisFrameReadErrors = 0;
  state.inputReadErrors = 0;
  const ReaderErrorWatch watch(WatchedInput::kDlis);
  ALLACX(-1, state.inputContext, ignored);

  int32_t open_status = 0;
  CVOPSU(state.inputLu, 0, open_status);
  if (is_failure(open_status)) {
    status = codes::kProblemOpeningInput;
  } else {
    const auto stop_requested = [&state] {
      return state.dlisStopRequest.load(std::memory_order_relaxed) == 1;
    };
    while (!stop_requested()) {
      TextBuffer<65> file_name;
      {
        const ReadingInput reading;
        DLOPNF("*", file_name.text_arg(), status);
      }
      if (status != 0 || stop_requested()) break;
      DLPRLF(state.outputBlockSize, status);
      if (status != 0) break;
    }
    if (status == codes::kNoMoreLogicalFiles) status = 0;
    // A frame set-up that failed (a channel refused, an allocation that
    // failed) is the run's failure, named by its own status, not a file
    // whose frames merely found no candidate.
    if (status == 0 && state.frameSetupFailure < 0) status = state.frameSetupFailure;
    if (status == 0 && state.filesWithoutFramesWritten > 0) status = codes::kNoCandidateFrameTypes;
  }
  // Frames passed over unread: the run read less than its input holds, so
  // it ends as an input error and, like every failed run, keeps no output.
  // So does a run whose readers reported errors in what it read.
  if (status == 0 && (state.dlisFrameReadErrors > 0 || state.inputReadErrors > 0))
    status = codes::kErrorOnInput;
  if (status < 0) output_failed();
  release_input(kUnloadTape);
}

void CLOSLISO(int32_t& status) {
  ConverterState& state = converter_state();
  // Every step runs whatever the ones before came to, so the unit is
  // closed and given back in any case; the first failure is the answer,
  // and an output that lacks a header or a trailer does not take its name.
  int32_t first_failure = 0;
  const auto note = [&first_failure](int32_t step) {
    if (!is_failure(step) || is_failure(first_failure)) return;
    first_failure = step;
    output_failed();
  };
  // An output that got no file still gets its reel and tape headers.
  WriteDueLisHeaders(state.outputLu, status);
  note(status);
  WRTTTR(state.outputLu, status);
  note(status);
  WRTRTR(state.outputLu, status);
  note(status);
  close_output(kUnloadTape, status);
  if (is_failure(first_failure)) status = first_failure;
}

void DLEND(int32_t& status) { end_converter(status); }

void DLSTOP(int32_t& status) {
  converter_state().dlisStopRequest.store(1, std::memory_order_relaxed);
  status = 0;
}

void OPNDLOT(std::string_view output_name, int32_t& status) {
  ConverterState& state = converter_state();
  state.outputBlockSize = 8192;
  state.tapeDensity = 6250;
  set_output(output_name);
  state.lisHeaderStepSkipped = 0;
  state.lis49AsCode6 = 1;
  state.encryptedChannelsSkipped = 1;
  state.direction = 1;
  state.lisStopRequest.store(0, std::memory_order_relaxed);
  int32_t ignored = 0;
  ALLACX(-1, state.outputContext, ignored);
  state.nextOutputFileNumber = 1;
  GETDLU(state.outputLu, open_modes::kDlisOutput, status);
  if (is_failure(status)) return;
  CVOPSU(state.outputLu, open_modes::kDlisOutput, status);
}

void CNVLIS(std::string_view input_name, const int32_t& block_size, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  state.producerCode = 372;
  state.producerCompany.text_arg().assign(texts::kProducerCompany);
  state.producerProduct.text_arg().assign(texts::kProducerProduct);
  state.producerVersion.text_arg().assign(texts::kProducerVersion);
  state.privateRecordType = 128;
  state.lisFrameReadErrors = 0;
  state.inputReadErrors = 0;
  const ReaderErrorWatch watch(WatchedInput::kLis);
  int32_t ignored = 0;
  GETDLU(state.inputLu, kLisInputMode, ignored);
  state.furtherInputTapes = 1;
  set_input(input_name, block_size);
  // The organisation prefix: the producer code as text, cut to 6
  // characters, and "-" after its last character.
  std::string prefix = std::to_string(state.producerCode).substr(0, 6);
  if (prefix.size() < 6) prefix += '-';
  state.organisationPrefix.text_arg().assign(prefix);
  state.organisationPrefixLength = static_cast<int32_t>(prefix.size());
  ALLACX(-1, state.inputContext, ignored);

  int32_t open_status = 0;
  CVOPSU(state.inputLu, kLisInputMode, open_status);
  if (is_failure(open_status)) {
    status = codes::kProblemOpeningInput;
  } else {
    const ConverterServices& services = converter_services();
    const auto stop_requested = [&state] {
      return state.lisStopRequest.load(std::memory_order_relaxed) == 1;
    };
    TextBuffer<65> file_name;
    services.LDOPNF(1, "*", file_name.text_arg(), status);
    while (status == 0 && !stop_requested()) {
      services.LDCNVF(file_name.trimmed(), status);
      if (status != 0 || stop_requested()) break;
      services.LDOPNF(0, "*", file_name.text_arg(), status);
    }
    if (status == codes::kNoMoreLogicalFiles) status = 0;
    if (status == 0 && state.filesWithoutFramesWritten > 0) status = codes::kNoCandidateFrameTypes;
  }
  // Frames passed over unread: the run read less than its input holds, so
  // it ends as an input error and, like every failed run, keeps no output.
  // So does a run whose readers reported errors in the records it read.
  if (status == 0 && (state.lisFrameReadErrors > 0 || state.inputReadErrors > 0))
    status = codes::kErrorOnInput;
  if (status < 0) output_failed();
  release_input(kUnloadAndRewind);
}

void CLOSDLOT(int32_t& status) { close_output(kUnloadAndRewind, status); }

void LDEND(int32_t& status) { end_converter(status); }

void LDSTOP(int32_t& status) {
  converter_state().lisStopRequest.store(1, std::memory_order_relaxed);
  status = 0;
}

}  // namespace wellio

/*
 * Carries a DLIS input through to a LIS output in one call. DLDRV copies its arguments into the
 * shared ConverterState, adds CVEOSU as the handler for a finished storage unit, opens the input
 * and hands over to convert_chosen_files. That step finds the first logical file before it opens
 * the output, then alternates between converting a file and opening the next. Afterwards DLDRV
 * gives back the units, handler, log and contexts, whatever status the conversion reached. DLDLVL
 * stands apart: it only prepares the state block and the message levels.
 */
#include "wellio/convert/option_driver.h"

#include <cstdio>
#include <string>

#include "wellio/convert/alias_lookup.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/logical_files.h"
#include "wellio/convert/output_file.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/store/context_blocks.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;

// Keys both the adding and the removal of CVEOSU, so the two calls must go on naming the same
// condition.
constexpr int32_t kEndOfStorageUnit = make_code(1, 30, 0);
constexpr int32_t kUnloadTape = 0x200000;
constexpr int32_t kOpenOptions = 0x10000000;
constexpr int32_t kLibraryLogLevel = 2;
constexpr int32_t kHidden = -1;

// The conditions a conversion meets as normal events while it reads
// frames: overlapping and updated channels, units of other groups, index
// remarks, the records met among the frames and the ends of the input.
constexpr int32_t kEverydayFrameConditions[] = {
    frame_codes::kVariableOverlap,  frame_codes::kUpdateOldInvalid,
    unit_codes::kDifferentGroups,   frame_codes::kNotMonotonic,
    frame_codes::kIrregularInteger, frame_codes::kIrregularReal,
    frame_codes::kIrregularDouble,  frame_codes::kEndOfData,
    frame_codes::kUpdateMet,        frame_codes::kUnidentifiedFrameRecord,
    frame_codes::kEflrMet,          frame_codes::kNonFrameIflr,
    frame_codes::kFrameNotFound,    record_io_codes::kEndOfStorageSet,
    frame_codes::kEndOfFile,        frame_codes::kBadFrameNumber};

// A name without its enclosing double quotes: a leading one, then a
// trailing one (a name of one quote is empty).
std::string unquoted(std::string_view name) {
  // Padding goes first, because a closing quote followed by blanks would not be the last character
  // and would stay in the name.
  std::string text(without_trailing_blanks(name));
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

// The log unit, or -1 without a log (the name then "*" when one was asked
// for and could not be opened).
int32_t open_driver_log(FixedText log_name) {
  if (log_name.trimmed().empty()) return -1;
  int32_t got = 0;
  const int32_t unit = GETFLU(got);
  const std::string path = unquoted(log_name.trimmed());
  // A name that is only a quote is empty by now and counts as a log that could not be opened.
  if (unit >= 0 && !is_failure(got) && !path.empty() && open_unit_file(unit, path.c_str())) {
    return unit;
  }
  // The message quotes the name as it was asked for, so it has to go out before log_name is
  // overwritten below.
  console_line(std::string(texts::kDriverLogNotOpened) + std::string(log_name.trimmed()));
  int32_t ignored = 0;
  // A unit that was obtained but has no file open on it is given back here, since the caller only
  // sees -1 and could not return it.
  if (unit >= 0 && !is_failure(got)) RETFLU(unit, ignored);
  log_name.assign(texts::kLogFailedName);
  return -1;
}

void option_line(std::string_view head, std::string_view value) {
  // Blanks are cut after joining, so a blank-padded value leaves no tail, and an empty value also
  // loses the blanks that end the heading.
  log_line(without_trailing_blanks(std::string(head) + std::string(value)));
}

// Right-aligns the number: 42 in width 6 becomes four blanks and "42". The width is a minimum, so
// a longer number is written in full. The buffer holds any 32-bit value at the widths used here,
// 5, 6 and 10.
std::string in_columns(int32_t value, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%*d", width, static_cast<int>(value));
  return text;
}

// Step 10: the input files chosen and converted; the output opened,
// trailed and closed when a first file was found.
void convert_chosen_files(int32_t& files_to_convert, const int32_t& files_to_skip,
                          const int32_t& file_number, int32_t& status, bool& output_closed) {
  ConverterState& state = converter_state();
  TextBuffer<65> file_name;
  if (file_number < 1) {
    if (files_to_skip > 0) {
      int32_t skipped = 0;
      SKPFIL(state.inputLu, files_to_skip, skipped);
      if (is_failure(skipped)) {
        log_line(std::string(texts::kSkipFailed) + in_columns(files_to_skip, 5) +
                 std::string(texts::kSkipFailedFiles));
        status = codes::kBadSkipCount;
        // Returning here leaves output_closed false, which tells DLDRV that the output LU is still
        // its to give back.
        return;
      }
    }
    DLOPNF("*", file_name.text_arg(), status);
  } else {
    // A file chosen by number overrides the caller's count, and files_to_skip is not looked at.
    // The loop below then runs once and opens no further file.
    files_to_convert = 1;
    DLOPNF(in_columns(file_number, 10), file_name.text_arg(), status);
  }
  // Any non-zero status, positive ones included, ends the run before the output unit is opened.
  if (status != 0) return;
  int32_t opened = 0;
  CVOPSU(state.outputLu, open_modes::kLisOutput, opened);
  if (is_failure(opened)) {
    status = codes::kProblemOpeningOutput;
  } else {
    // Cleared so that a failure left by an earlier run is not taken for one of this run when it is
    // read after the loop.
    state.frameSetupFailure = 0;
    // A logical file is already open on each entry. With a count of 3 the body sees 2, 1 and 0: it
    // converts three times and opens a next file after the first two only. The caller's count ends
    // at -1 after a full run, and a count of 0 converts nothing.
    while (--files_to_convert >= 0) {
      DLPRLF(state.outputBlockSize, status);
      if (status != 0) break;
      if (files_to_convert >= 1) {
        DLOPNF("*", file_name.text_arg(), status);
        if (status != 0) break;
      }
    }
    // A positive status stops the loop but is not a failure, so what was converted before it
    // stands. Negative values are kept.
    if (status > 0) status = 0;
    // A frame setup failure does not stop the loop; it becomes the result only when nothing else
    // failed.
    if (status == 0 && state.frameSetupFailure < 0) status = state.frameSetupFailure;
  }
  // Must come before finish_output, which reads this mark to decide whether the file takes its
  // name and then clears it.
  if (status < 0) output_failed();
  // The trailers and the release report into a word of their own, so they cannot overwrite the
  // conversion's status.
  int32_t ignored = 0;
  WRTTTR(state.outputLu, ignored);
  WRTRTR(state.outputLu, ignored);
  int32_t closed = 0;
  CLSSU(state.outputLu, kUnloadTape, closed);
  // The unit has to be closed first, because this is where the finished file takes its final name.
  // A failed close keeps it from that name just as a failed conversion does.
  finish_output(!is_failure(closed));
  RETDLU(state.outputLu, ignored);
  output_closed = true;
}

}  // namespace

void DLDLVL(int32_t& status) {
  ConverterState& state = converter_state();
  state.inputLu = 0;
  state.outputLu = 0;
  for (const int32_t code : kEverydayFrameConditions) {
    int32_t ignored = 0;
    // The answer is dropped, so a level that could not be changed does not show in the status, and
    // the remaining codes are still tried.
    MODLVL(code, kHidden, ignored);
  }
  status = 0;
}

int32_t CVEOSU(const PackedArgs& args, int32_t&, std::string_view, std::string_view,
               const ArgWords&) {
  // Without both the LU and the mode there is nothing to open, and the handler answers 0.
  if (args[0].address == nullptr || args[1].address == nullptr) return 0;
  const int32_t lu = *static_cast<const int32_t*>(args[0].address);
  const int32_t mode = *static_cast<const int32_t*>(args[1].address);
  // CVOPEN opens the next unit of the input's set on the LU, or answers
  // END OF STORAGE SET when it has none (a disk unit of its own, the last
  // tape, the end of a list of names).
  int32_t result = 0;
  converter_services().CVOPEN(lu, mode, result);
  return result;
}

void DLDRV(std::string_view input_name, const int32_t& input_block_size,
           std::string_view alternate_input_drive, std::string_view input_device,
           const int32_t& further_input_tapes, int32_t& files_to_convert,
           const int32_t& files_to_skip, const int32_t& file_number, std::string_view output_name,
           const int32_t& output_block_size, std::string_view alternate_output_drive,
           std::string_view output_device, const int32_t& tape_density, const int32_t&,
           const int32_t& encrypted_channels_skipped, const int32_t& repeat_passes_refused,
           FixedText log_name, std::string_view alias_name, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  state.logUnit = open_driver_log(log_name);

  option_line(texts::kInputLine, input_name);
  option_line(texts::kOutputLine, output_name);
  option_line(texts::kInputBlocksizeLine, in_columns(input_block_size, 6));
  option_line(texts::kOutputBlocksizeLine, in_columns(output_block_size, 6));
  // The option words are negative while the log lines are positive: a non-zero word means skipped
  // or refused and therefore prints as "No".
  option_line(texts::kCopyEncryptedLine,
              encrypted_channels_skipped != 0 ? texts::kNo : texts::kYes);
  option_line(texts::kMultiplePassesLine, repeat_passes_refused != 0 ? texts::kNo : texts::kYes);
  option_line(texts::kAliasFileLine, alias_name);
  log_line("");

  int32_t ignored = 0;
  if (state.logUnit >= 0) WRTLOG(state.logUnit, kLibraryLogLevel, ignored);
  ENDLOG(-1, ignored);

  // Ends logging on the unit before closing its file, and gives the unit back last. Setting
  // logUnit to -1 makes a second call do nothing.
  const auto end_log = [&state] {
    if (state.logUnit < 0) return;
    int32_t unused = 0;
    ENDLOG(state.logUnit, unused);
    close_unit_file(state.logUnit);
    RETFLU(state.logUnit, unused);
    state.logUnit = -1;
  };
  if (!without_trailing_blanks(alias_name).empty()) {
    RALIAS(without_trailing_blanks(alias_name), status);
    if (status < 0) {
      // Only the log has been taken so far, so it is all this early return has to release. A
      // return added further down would also have to release the LUs, the handler and the
      // contexts.
      end_log();
      return;
    }
    // A positive answer from reading the aliases does not stop the run and is not passed on to the
    // caller.
    status = 0;
  }

  GETDLU(state.inputLu, 0, ignored);
  GETDLU(state.outputLu, open_modes::kLisOutput, ignored);
  state.inputOpenOptions = kOpenOptions;
  state.outputOpenOptions = kOpenOptions;
  state.direction = 0;
  state.repeatPassesRefused = repeat_passes_refused;
  state.encryptedChannelsSkipped = encrypted_channels_skipped;
  state.inputBlockSize = input_block_size;
  state.outputBlockSize = output_block_size;
  state.furtherInputTapes = further_input_tapes;
  state.tapeDensity = tape_density;
  state.inputName.text_arg().assign(input_name);
  assign_output_name(output_name);
  state.alternateInputDrive.text_arg().assign(alternate_input_drive);
  state.alternateOutputDrive.text_arg().assign(alternate_output_drive);
  state.inputDeviceText.text_arg().assign(input_device);
  state.outputDeviceText.text_arg().assign(output_device);
  state.lastOutputFileNumber = 0;

  // Added before the input is opened and removed only after it is closed, so the handler is in
  // place for the whole time the input is read.
  ADDHDW(kEndOfStorageUnit, CVEOSU, 0, ignored);
  ALLACX(-1, state.outputContext, ignored);
  ALLACX(-1, state.inputContext, ignored);

  // Becomes true only once convert_chosen_files has returned the output LU itself, so that the LU
  // is given back exactly once.
  bool output_closed = false;
  int32_t opened = 0;
  CVOPSU(state.inputLu, 0, opened);
  if (is_failure(opened)) {
    status = codes::kProblemOpeningInput;
  } else {
    convert_chosen_files(files_to_convert, files_to_skip, file_number, status, output_closed);
  }
  // Mended: the output LU goes back on every path, and the handler goes
  // with the run (the design left both when no input file was found).
  if (!output_closed) RETDLU(state.outputLu, ignored);
  CLSSU(state.inputLu, kUnloadTape, ignored);
  RETDLU(state.inputLu, ignored);
  DELHDW(kEndOfStorageUnit, CVEOSU, 0, ignored);
  // Comes after the units are closed, so that lines logged while closing, such as those of
  // finish_output, are written before the log unit goes.
  end_log();
  DEAACX(state.inputContext, ignored);
  DEAACX(state.outputContext, ignored);
  // The state block outlives the run, so it must not keep the numbers of contexts that have been
  // given back.
  state.inputContext = -1;
  state.outputContext = -1;
}

}  // namespace wellio

#include "wellio/convert/logical_files.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/lis_headers_out.h"
#include "wellio/convert/static_tables.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/readwrite/comment_sets.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// Failed reads in a row among the static data before a file is given up.
constexpr int32_t kMostBadRecords = 1000;
// "UPDATE APPLIED LU %I1 FT %I2 FRAME NUMBER %I3 SLOT %I7" (FIO 320).
constexpr int32_t kUpdateApplied = make_code(6, 320, 0);

constexpr Wildcards with_substring_star() {
  return Wildcards{'*', '?'};
}

bool stop_requested() {
  return converter_state().dlisStopRequest.load(std::memory_order_relaxed) != 0;
}

void set_file_number_text(std::string_view text) {
  ConverterState& state = converter_state();
  state.inputFileNumberText.text_arg().assign(text);
  state.inputFileNumberLength = static_cast<int32_t>(state.inputFileNumberText.trimmed().size());
}

// Reads the rest of the file's static data up to its first frame record.
void read_static_data(int32_t file) {
  ConverterState& state = converter_state();
  const int32_t lu = state.inputLu;
  int32_t bad_records = 0;
  for (;;) {
    int32_t type = 0;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    int32_t status = 0;
    LUREAD(lu, type, explicit_flag, encrypted, status);
    if (status == record_layer_codes::kRecordDiscarded) continue;  // encrypted, not counted
    if (is_failure(status)) {
      if (status == record_io_codes::kEndOfStorageSet) {
        log_line(texts::kNoFrameData);
        return;
      }
      // Every failure in a row counts: a unit that keeps failing with
      // severity 3 or 4 (the design reset the count for those) would be
      // read for ever.
      if (++bad_records > kMostBadRecords) {
        log_line(texts::kExceededBadRecords);
        return;
      }
      continue;
    }
    bad_records = 0;
    int32_t ignored = 0;
    if (explicit_flag != 0) {
      if (type == 0) {
        log_line(texts::kNoFrameData);
        LURET(lu, ignored);
        return;
      }
      RDGDB(file, lu, ignored);
      continue;
    }
    if (type == 0) {
      state.frameDataPresent = 1;
      GETLRA(lu, state.firstFrameAddress, ignored);
      LURET(lu, ignored);
      return;
    }
  }
}

// Ends a file: trailer and close unless the writing failed, then the
// output and input files cleared from the store and the handler removed.
void end_file(bool written) {
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  if (written) {
    WRTFTR(state.outputLu, ignored);
    CLSFIL(state.outputLu, ignored);
  }
  CLRFIL(state.outputContext, ignored);
  CLRFIL(state.inputContext, ignored);
  if (const ConditionHandler handler = converter_services().DLUPDH; handler != nullptr) {
    DELHDW(kUpdateApplied, handler, 0, ignored);
  }
}

// Writes every set of the output file that has an enabled object, but the
// headers and FRAME sets; false when one could not be written.
bool write_output_sets(int32_t walker) {
  ConverterState& state = converter_state();
  int32_t status = 0;
  CPYCXT(state.outputContext, walker, status);
  for (SINSET(walker, status); status == 0; SNXSET(walker, status)) {
    TextBuffer<255> type;
    int32_t ignored = 0;
    CGTTYP(type.text_arg(), walker, ignored);
    const std::string_view t = type.trimmed();
    if (t == texts::kThrType || t == texts::kRhrType || t == texts::kFrameType ||
        t == texts::kFhrType) {
      continue;
    }
    int32_t object_status = 0;
    for (SINOBJ(walker, object_status); object_status == 0; SNXOBJ(walker, 0, object_status)) {
      if (!ENBLDO(walker, ignored)) continue;
      int32_t written = 0;
      WRTSET(walker, state.outputLu, written);
      if (is_failure(written)) return false;
      break;
    }
  }
  return true;
}

// Any frame type of the table whose frames are not finished.
bool frame_types_left() {
  const ConverterState& state = converter_state();
  const int32_t count = std::clamp(state.frameTypeCount, 0, codes::kMostFrameTypes);
  for (int32_t k = 0; k < count; ++k) {
    if ((state.frameTypes[k].flags & codes::kFrameTypeFinished) == 0) return true;
  }
  return false;
}

}  // namespace

std::string lis_file_name(std::string_view service_name, int32_t file_number) {
  std::string name(service_name.substr(0, std::min<std::size_t>(service_name.size(), 6)));
  name.resize(6, ' ');
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(file_number));
  return name + "." + std::string(digits).substr(0, 3);
}

void DLOPNF(std::string_view file_id, FixedText file_name, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  ScratchBlock file(-1, status);
  ScratchBlock search(-1, status);
  status = 0;
  state.xnamGenerator = {};
  state.elemGenerator = {};
  state.cmeaGenerator = {};
  state.frameDataPresent = 0;

  int32_t opened = 0;
  {
    CallersWildcards callers;
    put_in_force(with_substring_star());
    OPNFIL(file.block(), state.inputLu, file_id, "*", state.inputFileNumber, file_name, opened);
  }
  if (is_failure(opened)) {
    // A numbered file the unit does not hold is not found too: the header
    // search answers that its header is not on the storage unit.
    if (opened == record_io_codes::kEndOfStorageSet || opened == readwrite_codes::kFileNotOnLu ||
        opened == storage_unit_codes::kNotOnStorageUnit) {
      log_line(texts::kNoMoreInputFiles);
      status = codes::kNoMoreLogicalFiles;
    } else {
      log_line(texts::kProblemOpeningFile);
      status = codes::kErrorOpeningLogicalFile;
    }
    return;
  }
  set_file_number_text(std::to_string(state.inputFileNumber));
  const std::string line = std::string(state.inputFileNumberText.trimmed()) + ", " +
                           std::string(file_name.trimmed());
  console_line(std::string(texts::kFileLine) + line);
  log_line(std::string(texts::kOpenedInputFile) + line);

  int32_t ignored = 0;
  CPYCXT(file.block(), state.inputContext, ignored);
  CPYCXT(state.inputContext, search.block(), ignored);
  {
    CallersWildcards callers;
    put_in_force(with_substring_star());
    FNDSET(search.block(), "*", texts::kOriginType, 2, ignored);
  }
  state.inputOriginNumber = 0;
  state.inputProducerCode = 0;
  int32_t found = 0;
  SINOBJ(search.block(), found);
  if (found == 0) {
    state.inputOriginNumber = IGTOOR(search.block(), ignored);
    state.inputProducerCode = IGTVL(search.block(), labels::kProducerCode, 0, "\"", 1, ignored);
  }
  DLRFLT(ignored);
  read_static_data(file.block());
}

void DLOPOF(const int32_t& file_number, const int32_t& block_size, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  ScratchBlock input(state.inputContext, status);
  ScratchBlock output(-1, status);
  status = 0;
  CallersWildcards callers;
  put_in_force(with_substring_star());
  int32_t ignored = 0;

  // The output's own headers, when they waited for its first file.
  int32_t headers = 0;
  WriteDueLisHeaders(state.outputLu, headers);
  if (is_failure(headers)) {
    status = codes::kErrorWritingStaticData;
    return;
  }

  // A carried reel or tape header is written once: its object is marked
  // when it is.
  const auto carried_header_due = [&](std::string_view pattern) {
    int32_t found = 0;
    FNDSET(input.block(), "*", pattern, 2, found);
    if (found != 0) return 0;
    SINOBJ(input.block(), found);
    if (found != 0) return 0;
    return TSTOAF(input.block(), codes::kHeaderWritten, ignored) ? 0 : 1;
  };
  const int32_t reel = carried_header_due(texts::kLisRhr);
  const int32_t tape = carried_header_due(texts::kLisThr);
  converter_services().CVLHDR(state.outputLu, reel, tape, ignored);

  TextBuffer<10> name;
  TextBuffer<6> sub_level;
  TextBuffer<8> version;
  TextBuffer<8> date;
  TextBuffer<5> max_length;
  TextBuffer<2> file_type;
  TextBuffer<10> previous;
  int32_t found = 0;
  FNDSET(input.block(), "*", texts::kLisFhr, 2, found);
  if (found == 0) SINOBJ(input.block(), found);
  if (found == 0) {
    CGTVL(name.text_arg(), input.block(), labels::kFnam, 0, "\"", 1, ignored);
    CGTVL(version.text_arg(), input.block(), labels::kVnum, 0, "\"", 1, ignored);
    CGTVL(date.text_arg(), input.block(), labels::kDate, 0, "\"", 1, ignored);
    CGTVL(max_length.text_arg(), input.block(), labels::kMprl, 0, "\"", 1, ignored);
    CGTVL(file_type.text_arg(), input.block(), labels::kFtyp, 0, "\"", 1, ignored);
    CGTVL(previous.text_arg(), input.block(), labels::kPnam, 0, "\"", 1, ignored);
    sub_level.text_arg().assign(texts::kBasicSubLevel);
    FNDSET(input.block(), "*", texts::kOriginType, 2, ignored);
  } else {
    FNDSET(input.block(), "*", texts::kOriginType, 2, ignored);
    SINOBJ(input.block(), ignored);
    converter_services().CVDHDR();
    name.text_arg().assign(lis_file_name(state.serviceName.view(), file_number));
    CGTVL(sub_level.text_arg(), input.block(), labels::kFileType, 0, "\"", 1, ignored);
    CGTVL(version.text_arg(), input.block(), labels::kVersion, 0, "\"", 1, ignored);
    date.text_arg().assign(state.fileDateText.view());
    max_length.text_arg().assign(std::to_string(block_size));
    file_type.text_arg().assign(texts::kDlisFileType);
  }

  // Mended: the design went on without a file header (and wrote the
  // pass's sets into whatever file the context then named); the pass is
  // ended with -20 instead.
  int32_t made = 0;
  CRTFIL(output.block(), state.outputLu, name.view(), sub_level.view(), version.view(),
         date.view(), max_length.view(), file_type.view(), previous.view(), made);
  if (!is_failure(made)) {
    log_line(std::string(texts::kOpenedOutputFile) + std::string(name.view()));
    WRTSET(output.block(), state.outputLu, made);
  }
  if (is_failure(made)) {
    log_line(texts::kCannotWriteFileHeader);
    status = codes::kErrorWritingStaticData;
    return;
  }
  ENBLST(output.block(), 0, ignored);

  SINSET(output.block(), ignored);
  CPYCXT(output.block(), state.outputContext, ignored);
  state.outputDefiningOrigin = IGTDOR(output.block(), ignored);

  FNDSET(output.block(), "*", texts::kOriginType, 2, ignored);
  FNDSET(input.block(), "*", texts::kOriginType, 2, found);
  if (found != 0) return;
  for (SINOBJ(input.block(), found); found == 0; SNXOBJ(input.block(), 1, found)) {
    CPYOBJ(input.block(), output.block(), ignored);
  }
}

namespace {

void convert_logical_file(const int32_t& block_size, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  const ConverterServices& services = converter_services();
  ScratchBlock work(-1, status);
  status = 0;
  int32_t ignored = 0;
  int32_t pass = 1;
  state.bufferSlotCount = 0;
  if (services.DLUPDH != nullptr) ADDHDW(kUpdateApplied, services.DLUPDH, 0, ignored);

  int32_t first_output = state.inputFileNumber;
  if (first_output <= state.lastOutputFileNumber) first_output = state.lastOutputFileNumber + 1;
  state.lastOutputFileNumber = first_output;
  int32_t output_number = first_output - 1;
  reset_frame_type_table();
  // Once the frame set-up has failed no pass can convert frames, so no
  // further pass is started for them.
  bool frames_abandoned = false;

  for (;;) {
    state.furtherPassNeeded = 0;
    ++output_number;
    state.lastOutputFileNumber = output_number;
    DLOPOF(output_number, block_size, status);
    if (status != 0) {
      end_file(false);
      return;
    }

    if (output_number > first_output) {
      ++pass;
      char comment[255];
      std::snprintf(comment, sizeof comment, "%.*s%d%.*s%-20d",
                    static_cast<int>(texts::kPassComment.size()), texts::kPassComment.data(), pass,
                    static_cast<int>(texts::kOriginalFileNumber.size()),
                    texts::kOriginalFileNumber.data(), first_output);
      set_file_number_text(std::to_string(state.inputFileNumber) + "_" + std::to_string(pass));
      CPYCXT(state.outputContext, work.block(), ignored);
      WRTCMT(work.block(), state.outputLu, 1, without_trailing_blanks(comment), 0, ignored);
      CLRSET(work.block(), ignored);
    }

    int32_t step = 0;
    DLTOOL(step);
    DLCMEA(step);
    if (state.frameDataPresent != 0) {
      services.DLDATA(step);
      if (step < 0) {
        state.frameDataPresent = 0;
        state.furtherPassNeeded = 0;
        frames_abandoned = true;
        if (state.frameSetupFailure == 0) state.frameSetupFailure = step;
      }
    }
    if (state.frameDataPresent != 0) services.DLDFSR(step);
    DLCONS(step);
    services.DLOPD(step);
    DLLISC(step);

    console_line(texts::kWritingSets);
    if (!write_output_sets(work.block())) {
      status = codes::kErrorWritingStaticData;
      end_file(false);
      return;
    }
    DLTRNS(step);
    if (state.frameDataPresent != 0) {
      CPYCXT(state.outputContext, work.block(), ignored);
      WRTFRM(work.block(), state.outputLu, ignored);
    }

    if (state.frameDataPresent != 0) {
      int32_t written = 0;
      services.DLWRIT(written);
      services.DLFREE(0);
      if (written < 0) {
        if (written != codes::kEndOfStorageSet) {
          status = written;
          end_file(true);
          return;
        }
        status = codes::kNoMoreLogicalFiles;
      }
    }

    // A stop request ends the file's passes: the frame types no pass has
    // taken are not written (each further pass would end at its first
    // record).
    if (frames_abandoned || stop_requested()) state.furtherPassNeeded = 0;
    else if (state.furtherPassNeeded == 0 && state.repeatPassesRefused == 0 && frame_types_left())
      state.furtherPassNeeded = 1;
    if (state.furtherPassNeeded == 0) {
      end_file(true);
      return;
    }
    if (state.repeatPassesRefused != 0) {
      log_line(texts::kRepeatPassAborted);
      status = codes::kRepeatPassAborted;
      end_file(true);
      return;
    }

    WRTFTR(state.outputLu, ignored);
    CLSFIL(state.outputLu, ignored);
    CLRFIL(state.outputContext, ignored);
    int32_t back = 0;
    FNDLR(state.inputLu, state.firstFrameAddress, back);
    if (!is_failure(back)) LURET(state.inputLu, back);
    if (is_failure(back)) {
      // Mended: the design returned 0 or 11 here, and the caller took the
      // file for converted.
      log_line(texts::kCannotRestorePosition);
      CLRFIL(state.inputContext, ignored);
      if (services.DLUPDH != nullptr) DELHDW(kUpdateApplied, services.DLUPDH, 0, ignored);
      status = codes::kErrorReturningToRecord;
      return;
    }
    DLCLRM(status);
    status = 0;
  }
}

}  // namespace

void DLPRLF(const int32_t& block_size, int32_t& status) {
  ConverterState& state = converter_state();
  const bool had_frames = state.frameDataPresent != 0;
  state.lisFramesWritten = 0;
  convert_logical_file(block_size, status);
  // A file whose frames all stayed behind (no frame type found or
  // convertible, no frame readable) is no success of the run, though its
  // other files may be.
  if (had_frames && state.lisFramesWritten == 0) {
    log_line(texts::kNoFramesWritten);
    ++state.filesWithoutFramesWritten;
  }
}

}  // namespace wellio

#include "wellio/convert/lis_logical_files.h"

#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/reader_error_watch.h"
#include "wellio/convert/lis_carried_sets.h"
#include "wellio/convert/lis_tables_to_sets.h"
#include "wellio/convert/lis_transients.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// The first record type after the static data that is frame data.
constexpr int32_t kLastDataRecordType = 127;
// CPYSET's record type that keeps the source set's.
constexpr int32_t kKeepRecordType = -77;

// Writes every set of the output file that holds an enabled object, in
// store order; false when one could not be written.
bool write_output_sets() {
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock walker(state.outputContext, ignored);
  int32_t walk = 0;
  for (INISET(walker.block(), walk); walk == 0; NXTSET(walker.block(), walk)) {
    int32_t object = 0;
    for (INIOBJ(walker.block(), object); object == 0; NXTOBJ(walker.block(), 0, object)) {
      if (!ENBLDO(walker.block(), ignored)) continue;
      int32_t written = 0;
      WRTSET(walker.block(), state.outputLu, written);
      if (is_failure(written)) return false;
      break;
    }
  }
  return true;
}

// The output file closed on its LU and both files taken from the store.
void close_and_clear() {
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  CLSFIL(state.outputLu, ignored);
  CLRFIL(state.outputContext, ignored);
  CLRFIL(state.inputContext, ignored);
}

// The five texts of the input's first ORIGIN object that the new ORIGIN
// takes over.
struct InputOriginTexts {
  std::string fileType;
  std::string wellId;
  std::string wellName;
  std::string company;
  std::string fieldName;
};

}  // namespace

void LDOPNF(const int32_t& first_file, std::string_view pattern, FixedText file_name,
            int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock work(-1, ignored);
  int32_t sequence = 0;
  int32_t opened = 0;
  {
    ConverterWildcards wildcards;
    OPNFIL(work.block(), state.inputLu, texts::kAnything, pattern, sequence, file_name, opened);
  }
  if (is_failure(opened)) {
    const std::string shown(without_trailing_blanks(pattern));
    if (first_file != 0) {
      log_line(shown == texts::kAnything ? std::string(texts::kCannotFindFirstFile)
                                         : std::string(texts::kCannotFindFile) + shown);
      status = codes::kNoFirstLogicalFile;
    } else if (opened == record_io_codes::kEndOfStorageSet ||
               opened == readwrite_codes::kFileNotOnLu) {
      log_line(texts::kNoMoreInputFiles);
      status = codes::kNoMoreLogicalFiles;
    } else if (shown == texts::kAnything) {
      log_line(texts::kProblemOpeningNextFile);
      status = codes::kErrorOpeningLogicalFile;
    } else {
      log_line(std::string(texts::kCannotFindFile) + shown);
      status = codes::kNoFirstLogicalFile;
    }
    return;
  }
  const std::string name(without_trailing_blanks(file_name.view()));
  log_line(std::string(texts::kOpenedInputFile) + name);
  console_line(name);

  CPYCXT(work.block(), state.inputContext, ignored);
  int32_t last_type = -1;
  int32_t read = 0;
  {
    const ReadingInput reading;
    RDFILE(work.block(), state.inputLu, 1, last_type, read);
  }
  if (is_failure(read)) {
    log_line(texts::kFailedStaticData);
    status = codes::kErrorOnInput;
    return;
  }
  if (last_type < 0 || last_type > kLastDataRecordType) {
    state.frameDataPresent = 0;
    log_line(texts::kNoFrameData);
  } else {
    state.frameDataPresent = 1;
  }
}

void LDCNVF(std::string_view file_name, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  const ConverterServices& services = converter_services();
  int32_t ignored = 0;
  {
    ScratchBlock work(-1, ignored);
    int32_t created = 0;
    CRTFHS(work.block(), state.outputLu, state.nextOutputFileNumber, file_name, created);
    if (is_failure(created)) {
      // No output file to put the sets into: the input file is dropped and
      // the run ends as on a set that cannot be written.
      CLRFIL(state.inputContext, ignored);
      status = codes::kErrorWritingStaticData;
      return;
    }
    log_line(std::string(texts::kOpenedOutputFile) + std::to_string(state.nextOutputFileNumber) +
             ", " + std::string(without_trailing_blanks(file_name)));
    CPYCXT(work.block(), state.outputContext, ignored);
  }

  // The builders' positive statuses only say that nothing of a kind was
  // found. A failure of the frame set-up is kept (the design dropped it, so
  // a file whose frames could not be converted passed for converted): its
  // sets are still written, its frames not.
  const auto hint = [](int32_t code) { return code > 0 ? 0 : code; };
  int32_t step = 0;
  LDXNAM(step);
  LDORIG(step);
  LDTOOL(step);
  LDCONS(step);
  LDCMEA(step);
  int32_t frame_failure = 0;
  bool frames_set_up = false;
  if (state.frameDataPresent != 0) {
    services.LDFRAM(step);
    frames_set_up = true;
    if (step == codes::kNoFrameSets) {
      // Mended: frame data records met before any data format
      // specification of the file were passed over unsaid (the file
      // converted without its frames, the run a success). No frame of
      // them can be read.
      log_line(texts::kFrameDataWithoutFormat);
      ++state.inputReadErrors;
      state.frameDataPresent = 0;
    }
    if (step < 0) {
      frame_failure = step;
      state.frameDataPresent = 0;
    }
  }
  LDTRAN(step);
  if (state.lisHeaderStepSkipped == 0) LDHDRS(step);

  console_line(texts::kWritingSetsLine);
  if (!write_output_sets()) {
    status = codes::kErrorWritingStaticData;
  } else {
    status = frame_failure;
    if (state.frameDataPresent != 0) {
      int32_t written = 0;
      services.LDWRIT(written);
      if (written == codes::kEndOfStorageSet) written = codes::kNoMoreLogicalFiles;
      // Mended: a failure of the frame writing is returned (the design
      // turned every status into 0).
      if (written < 0) status = written;
    }
    status = hint(status);
  }
  if (frames_set_up) services.LDFBUF();
  close_and_clear();
}

void LDXNAM(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  state.fieldNameMnemonic.text_arg().fill();
  state.wellNameMnemonic.text_arg().fill();
  const ConverterServices& services = converter_services();
  services.dlc_ClearAliases();
  int32_t ignored = 0;
  ScratchBlock input(state.inputContext, ignored);
  ConverterWildcards wildcards;
  int32_t found = 0;
  for (FNDSET(input.block(), texts::kAnything, texts::kXnamType, 0, found); !is_failure(found);
       FNDSET(input.block(), texts::kAnything, texts::kXnamType, 1, found)) {
    int32_t object = 0;
    for (INIOBJ(input.block(), object); object == 0; NXTOBJ(input.block(), 0, object)) {
      const std::string mnemonic = stored_text(input.block(), labels::kMnem).substr(0, 6);
      const std::string name = stored_text(input.block(), labels::kName);
      const std::string type = stored_text(input.block(), labels::kType);
      if (name == texts::kFn) state.fieldNameMnemonic.text_arg().assign(mnemonic);
      if (name == texts::kWn) state.wellNameMnemonic.text_arg().assign(mnemonic);
      if (!type.empty() && !name.empty() && !without_trailing_blanks(mnemonic).empty()) {
        services.dlc_EnterAlias(type, without_trailing_blanks(mnemonic), name);
      }
    }
  }
}

std::string LDCNSV(std::string_view mnemonic) {
  const std::string_view wanted = without_trailing_blanks(mnemonic);
  if (wanted.empty()) return {};
  int32_t ignored = 0;
  ScratchBlock search(converter_state().inputContext, ignored);
  ConverterWildcards wildcards;
  int32_t found = 0;
  FNDSET(search.block(), texts::kAnything, texts::kConsType, 2, found);
  if (found != 0) return {};
  FNDOBJ(search.block(), wanted, -1, -1, 0, 2, found);
  if (found != 0) return {};
  return stored_text(search.block(), labels::kValu);
}

void LDSFWN(const int32_t& context, std::string_view field_name, std::string_view well_name) {
  int32_t ignored = 0;
  ScratchBlock walker(context, ignored);
  const std::string_view field = without_trailing_blanks(field_name);
  const std::string_view well = without_trailing_blanks(well_name);
  int32_t object = 0;
  for (INIOBJ(walker.block(), object); object == 0; NXTOBJ(walker.block(), 1, object)) {
    if (!field.empty()) {
      SETCVL(walker.block(), field, labels::kFieldName, 0, 1, texts::kAsStored, ignored);
    }
    if (!well.empty()) {
      SETCVL(walker.block(), well, labels::kWellName, 0, 1, texts::kAsStored, ignored);
    }
  }
}

void LDORIG(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  const BuilderBlocks blocks;
  const int32_t input = blocks.input();
  const int32_t output = blocks.output();

  InputOriginTexts origin;
  int32_t found = 0;
  FNDSET(input, texts::kAnything, texts::kOriginType, 2, found);
  const bool input_has_origin = found == 0;
  if (input_has_origin) {
    ScratchBlock first(input, ignored);
    int32_t object = 0;
    INIOBJ(first.block(), object);
    if (object == 0) {
      origin.fileType = stored_text(first.block(), labels::kFileType);
      origin.wellId = stored_text(first.block(), labels::kWellId);
      origin.wellName = stored_text(first.block(), labels::kWellName);
      origin.company = stored_text(first.block(), labels::kCompany);
      origin.fieldName = stored_text(first.block(), labels::kFieldName);
    }
  }

  // Names the LIS file keeps in its CONS table (the XNAM rows FN and WN
  // name the rows) stand in for missing ones.
  bool names_from_cons = false;
  if (origin.fieldName.empty() || origin.fieldName == texts::kWildcat) {
    origin.fieldName = LDCNSV(state.fieldNameMnemonic.view());
    names_from_cons = true;
  }
  if (origin.wellName.empty()) {
    origin.wellName = LDCNSV(state.wellNameMnemonic.view());
    names_from_cons = true;
  }
  if (origin.fieldName.empty()) origin.fieldName = texts::kWildcat;

  if (state.nextOutputFileNumber == 1) state.fileSetNumber = -1;
  TextBuffer<texts::kConversionProgram.size()> program;
  program.text_arg().assign(texts::kConversionProgram);
  int32_t made = 0;
  state.converterOriginNumber = ICRTDO(
      output, texts::kConversionFileSetName, state.nextOutputFileNumber, origin.fileType,
      state.producerProduct.trimmed(), state.producerVersion.trimmed(),
      TextArray(program.text_arg()), 1, " ", -1, -1, origin.wellId, origin.wellName,
      origin.fieldName, state.producerCode, state.producerCompany.trimmed(), origin.company, " ",
      0, state.fileSetNumber, made);
  ++state.nextOutputFileNumber;

  if (input_has_origin) {
    int32_t walk = 0;
    for (; walk == 0; NXTSET(input, walk)) {
      TextBuffer<255> type;
      CGTTYP(type.text_arg(), input, ignored);
      if (type.trimmed() != texts::kOriginType) continue;
      CPYCXT(state.outputContext, output, ignored);
      int32_t copied = 0;
      CPYSET(input, output, texts::kAsStored, kKeepRecordType, copied);
      if (names_from_cons && !is_failure(copied)) {
        LDSFWN(output, origin.fieldName, origin.wellName);
      }
    }
  }

  // Every object the later builders make carries the number the input's
  // defining origin has in the output; an input without an ORIGIN (which
  // the LIS reader always makes) leaves the converter's own.
  CPYCXT(state.inputContext, input, ignored);
  CPYCXT(state.outputContext, output, ignored);
  int32_t translated = 0;
  const int32_t defining = IGTDOR(input, translated);
  const int32_t carried =
      is_failure(translated) ? -1 : IGTTOR(input, output, defining, translated);
  state.carriedOriginNumber =
      (is_failure(translated) || carried < 0) ? state.converterOriginNumber : carried;
  log_line(texts::kOriginsConverted);
}

}  // namespace wellio

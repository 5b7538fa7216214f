#include "wellio/convert/lis_carried_sets.h"

#include <array>
#include <string>
#include <vector>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/lis_tables_to_sets.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

constexpr std::size_t kLongestTableType = 4;
using dlis_codes::kSlong;
using dlis_codes::kUlong;
using dlis_codes::kUshort;
using dlis_codes::kVsingl;

constexpr std::array<SetColumn, 1> kApiCodeColumns = {{{labels::kApin, "", kUlong}}};
constexpr std::array<SetColumn, 3> kFrameAttributeColumns = {{
    {labels::kDepthScaleUnits, "", kUshort},
    {labels::kDataReferencePoint, texts::kInches, kSlong},
    {labels::kAbsentValue, "", kVsingl},
}};

std::string type_at(int32_t block) {
  TextBuffer<255> type;
  int32_t ignored = 0;
  CGTTYP(type.text_arg(), block, ignored);
  return std::string(type.trimmed());
}

std::string organisation_type(std::string_view rest) {
  return std::string(converter_state().organisationPrefix.trimmed()) + std::string(rest);
}

// The labels of the template of the set at the block.
std::vector<std::string> template_labels(int32_t block) {
  std::vector<std::string> found;
  int32_t ignored = 0;
  ScratchBlock walker(block, ignored);
  int32_t step = 0;
  for (SINTAB(walker.block(), step); step == 0; SNXTAB(walker.block(), step)) {
    TextBuffer<255> label;
    CGTLB(label.text_arg(), walker.block(), ignored);
    found.emplace_back(label.trimmed());
  }
  return found;
}

// Every template attribute of the set at the block enabled or disabled.
void enable_template(int32_t block, int32_t enable) {
  int32_t ignored = 0;
  ScratchBlock walker(block, ignored);
  int32_t step = 0;
  for (SINTAB(walker.block(), step); step == 0; SNXTAB(walker.block(), step)) {
    ENBLAT(walker.block(), enable, ignored);
  }
}

// When the input has a set of the type (the input block then on its first),
// the organisation's set of the type and columns for its copies (the output
// block on it); false, nothing made, when it has none.
bool carried_set_for(const BuilderBlocks& blocks, std::string_view input_type,
                     std::string_view set_type, std::span<const SetColumn> columns) {
  int32_t found = 0;
  FNDSET(blocks.input(), texts::kAnything, input_type, 2, found);
  if (found != 0) return false;
  make_output_set(blocks.output(), converter_state().privateRecordType,
                  organisation_type(set_type), columns);
  return true;
}

}  // namespace

void LDHDRS(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock headers(state.inputContext, ignored);
  INIFIL(headers.block(), ignored);
  TextBuffer<65> file;
  CGTFIL(file.text_arg(), headers.block(), ignored);
  if (file.trimmed() == store_texts::kLisHeaderFile) {
    int32_t copied = 0;
    LDHSET(headers.block(), texts::kRhrType, copied);
    if (copied == 0) log_line(texts::kReelHeaderCopied);
    LDHSET(headers.block(), texts::kThrType, copied);
    if (copied == 0) log_line(texts::kTapeHeaderCopied);
  }
  int32_t tables = 0;
  LDTABS(tables);
  if (tables == 0) log_line(texts::kLisTablesCopied);
  if (state.frameDataPresent != 0) {
    LDAPIC(ignored);
    LDDFEB(ignored);
  }
}

void LDHSET(const int32_t& headers, std::string_view type, int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  ScratchBlock input(headers, ignored);
  {
    ConverterWildcards wildcards;
    int32_t found = 0;
    INISET(input.block(), ignored);
    FNDSET(input.block(), texts::kAnything, type, 1, found);
    if (found != 0) {
      status = -1;
      return;
    }
  }
  // The newest header: the last object of the last set of the type.
  int32_t object = 0;
  INIOBJ(input.block(), object);
  if (object != 0) return;
  ScratchBlock probe(input.block(), ignored);
  for (;;) {
    NXTOBJ(probe.block(), 1, object);
    if (object != 0) break;
    CPYCXT(probe.block(), input.block(), ignored);
  }
  if (TSTOAF(input.block(), codes::kHeaderWritten, ignored)) return;

  const ConverterState& state = converter_state();
  ScratchBlock output(-1, ignored);
  make_output_set(output.block(), state.privateRecordType,
                  organisation_type(std::string(texts::kCarriedLis) + std::string(type)), {});
  CPYTPT(input.block(), output.block(), ignored);
  TextBuffer<255> id;
  CGTOID(id.text_arg(), input.block(), ignored);
  int32_t made = 0;
  CRTOBJ(output.block(), state.carriedOriginNumber, IGTOCN(input.block(), ignored), id.trimmed(),
         made);
  if (is_failure(made)) return;
  SETOAF(input.block(), codes::kHeaderWritten, ignored);
  for (const std::string& label : template_labels(input.block())) {
    TextBuffer<255> value;
    int32_t read = 0;
    CGTVL(value.text_arg(), input.block(), label, 0, texts::kAsStored, 1, read);
    if (read == store_codes::kAbsentValue) {
      SETABS(output.block(), label, ignored);
    } else if (!is_failure(read)) {
      SETCVL(output.block(), value.trimmed(), label, 0, 1, texts::kAsStored, ignored);
    }
  }
}

void LDTABS(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  const BuilderBlocks blocks;
  const int32_t input = blocks.input();
  const int32_t output = blocks.output();
  {
    // The next file's name belongs to the LIS file, not to the copy.
    ScratchBlock header(state.inputContext, ignored);
    int32_t found = 0;
    FNDSET(header.block(), texts::kAnything, texts::kFhrType, 2, found);
    if (found == 0) {
      INIOBJ(header.block(), found);
      if (found == 0) SETABS(header.block(), labels::kNnam, ignored);
    }
  }
  int32_t walk = 0;
  for (INISET(input, walk); walk == 0; NXTSET(input, walk)) {
    const std::string type = type_at(input);
    if (type == store_texts::kTrType || type.size() > kLongestTableType) continue;
    // A table the input marks encrypted is left out, with a log line: this
    // library has no encryption, and it is never written in clear.
    if (encrypted_set(input)) {
      TextBuffer<255> name;
      CGTSNM(name.text_arg(), input, ignored);
      log_line(std::string(texts::kEncryptedTableLeftOut) + type + " " + std::string(name.trimmed()));
      continue;
    }
    CPYCXT(state.outputContext, output, ignored);
    int32_t copied = 0;
    CPYSET(input, output, organisation_type(std::string(texts::kCarriedLis) + type),
           state.privateRecordType, copied);
  }
}

void LDAPIC(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  const BuilderBlocks blocks;
  if (!carried_set_for(blocks, texts::kChannelType, texts::kApiCodeSet, kApiCodeColumns)) return;
  const int32_t input = blocks.input();
  const int32_t output = blocks.output();
  int32_t ignored = 0;
  int32_t object = 0;
  for (INIOBJ(input, object); object == 0; NXTOBJ(input, 1, object)) {
    TextBuffer<255> id;
    CGTOID(id.text_arg(), input, ignored);
    int32_t made = 0;
    CRTOBJ(output, state.carriedOriginNumber, IGTOCN(input, ignored), id.trimmed(), made);
    if (is_failure(made)) continue;
    int32_t read = 0;
    const int32_t code = IGTVL(input, labels::kApiCodes, 0, texts::kAsStored, 1, read);
    if (!is_failure(read)) {
      SETIVL(output, code, labels::kApin, 0, 1, texts::kAsStored, ignored);
    } else {
      SETABS(output, labels::kApin, ignored);
    }
  }
}

void LDDFEB(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  const BuilderBlocks blocks;
  if (!carried_set_for(blocks, texts::kFrameType, texts::kFrameAttributeSet,
                       kFrameAttributeColumns)) {
    return;
  }
  const int32_t input = blocks.input();
  const int32_t output = blocks.output();
  int32_t ignored = 0;
  int32_t found = 0;
  // The copy takes only enabled attributes: the three, for the copy.
  enable_template(input, 0);
  for (const SetColumn& column : kFrameAttributeColumns) {
    ScratchBlock entry(input, ignored);
    int32_t at = 0;
    FNDATB(entry.block(), column.label, 2, at);
    if (at == 0) ENBLAT(entry.block(), 1, ignored);
  }
  int32_t object = 0;
  for (INIOBJ(input, object); object == 0; NXTOBJ(input, 1, object)) {
    CPYOBJ(input, output, ignored);
  }
  // The input's FRAME template as it was, for the frames read after.
  CPYCXT(state.inputContext, input, ignored);
  FNDSET(input, texts::kAnything, texts::kFrameType, 2, found);
  enable_template(input, 1);
}

}  // namespace wellio

#include "wellio/convert/lis_tables_to_sets.h"

#include <array>

#include "wellio/convert/calendar_dates.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/template_values.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// Logical-record types of the sets made here (STATIC).
constexpr int32_t kStaticRecordType = 5;
// The LIS reader's set flag of an encrypted table.
constexpr int32_t kEncryptedSetFlag = 1;
constexpr int32_t kMostCopyNumberTries = 256;
constexpr int32_t kCopyNumberModulus = 255;
// The tool string's width, and the longest name a new line can take after
// its leading and trailing "/".
constexpr std::size_t kToolStringWidth = 65;
constexpr std::size_t kLongestToolName = kToolStringWidth - 2;
// Subfields of an object reference besides TYPE and IDENTIFIER.
constexpr int32_t kReferenceOrigin = 2;
constexpr int32_t kReferenceCopy = 3;
constexpr int32_t kChannelNameLength = 4;

using dlis_codes::kAscii;
using dlis_codes::kDtime;
using dlis_codes::kIdent;
using dlis_codes::kObjref;
using dlis_codes::kObname;
using dlis_codes::kSlong;
using dlis_codes::kUvari;
using dlis_codes::kVsingl;
constexpr int32_t kStatusCode = dlis_codes::kStatus;

constexpr std::array<SetColumn, 3> kToolColumns = {{
    {labels::kGenericName, "", kAscii},
    {labels::kParts, "", kObname},
    {labels::kStatus, "", kStatusCode},
}};

constexpr std::array<SetColumn, 8> kEquipmentColumns = {{
    {labels::kStatus, "", kStatusCode},
    {labels::kType, "", kIdent},
    {labels::kHeight, texts::kInches, kVsingl},
    {labels::kLength, texts::kInches, kVsingl},
    {labels::kVolume, texts::kCubicFeet, kVsingl},
    {labels::kWeight, texts::kPoundsMass, kVsingl},
    {labels::kPressure, texts::kPsi, kVsingl},
    {labels::kTemperature, texts::kDegreesF, kVsingl},
}};

// The EQUIPMENT attributes and the TOOL columns they come from.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMeasuredValues = {{
    {labels::kHeight, labels::kHeig},
    {labels::kLength, labels::kLeng},
    {labels::kVolume, labels::kVolu},
    {labels::kWeight, labels::kWeig},
    {labels::kPressure, labels::kPres},
    {labels::kTemperature, labels::kTemp},
}};

constexpr std::array<SetColumn, 3> kParameterColumns = {{
    {labels::kLongName, "", kAscii},
    {labels::kDimension, "", kUvari},
    {labels::kValues, "", kVsingl},
}};

constexpr std::array<SetColumn, 7> kCalibrationColumns = {{
    {labels::kPhase, "", kIdent},
    {labels::kMeasurementSource, "", kObjref},
    {labels::kDimension, "", kUvari},
    {labels::kMeasurement, "", kVsingl},
    {labels::kBeginTime, texts::kSeconds, kDtime},
    {labels::kDuration, texts::kSeconds, kSlong},
    {labels::kReference, "", kVsingl},
}};

// PHAS values and the DLIS phases they stand for (whole values compared).
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPhases = {{
    {texts::kBefo, texts::kBefore},
    {texts::kAfte, texts::kAfter},
    {texts::kMast, texts::kMaster},
}};

// The tool string: the tools' names joined by "/", written out in lines of
// at most 65 characters; a continued line starts with "/".
class ToolString {
 public:
  void add(std::string_view name) {
    if (name.size() + text_.size() + 1 < kToolStringWidth + 1) {
      text_ += std::string(name) + "/";
      return;
    }
    if (!text_.empty()) write();
    // Mended: a name longer than a line can hold is cut (the design copied
    // it whole into the 65-character string, past its end).
    text_ = "/" + std::string(name.substr(0, std::min(name.size(), kLongestToolName))) + "/";
  }
  void finish() {
    if (text_.size() > 1) write();
  }

 private:
  void write() {
    const std::string line = text_.substr(0, text_.empty() ? 0 : text_.size() - 1);
    log_line(line);
    console_line(line);
  }
  std::string text_;
};

struct TableRow {
  std::string name;        // the row's own name
  int32_t copy = 0;        // its copy number
  std::string objectName;  // the DLIS object's name
};

// A TOOL row: named by the long name of its first 4 characters.
TableRow tool_row(int32_t input) {
  TableRow row;
  TextBuffer<255> id;
  int32_t ignored = 0;
  CGTOID(id.text_arg(), input, ignored);
  row.name = std::string(id.trimmed());
  row.copy = IGTOCN(input, ignored);
  const std::string mnemonic = row.name.substr(0, std::min<std::size_t>(row.name.size(), 4));
  row.objectName = long_name_of(texts::kToolType, mnemonic);
  if (row.objectName.empty()) row.objectName = mnemonic;
  return row;
}

void store_text_or_absent(int32_t output, int32_t input, std::string_view from,
                          std::string_view to) {
  int32_t ignored = 0;
  TextBuffer<255> text;
  int32_t read = 0;
  CGTVL(text.text_arg(), input, from, 0, texts::kAsStored, 1, read);
  if (is_failure(read)) {
    SETABS(output, to, ignored);
  } else {
    SETCVL(output, text.trimmed(), to, 0, 1, texts::kAsStored, ignored);
  }
}

// STATUS from STAT: true when it begins with "ALLO"; absent when unreadable.
void store_tool_status(int32_t output, int32_t input) {
  int32_t ignored = 0;
  TextBuffer<255> text;
  int32_t read = 0;
  CGTVL(text.text_arg(), input, labels::kStat, 0, texts::kAsStored, 1, read);
  if (is_failure(read)) {
    SETABS(output, labels::kStatus, ignored);
    return;
  }
  const int32_t allocated = text.view().substr(0, texts::kAllo.size()) == texts::kAllo ? 1 : 0;
  SETIVL(output, allocated, labels::kStatus, 0, 1, texts::kAsStored, ignored);
}

// A REAL column into a REAL attribute; absent when unreadable or -50000.0.
void store_real_or_absent(int32_t output, int32_t input, std::string_view from,
                          std::string_view to) {
  int32_t ignored = 0;
  int32_t read = 0;
  const float value = RGTVL(input, from, 0, texts::kAsStored, 1, read);
  if (is_failure(read) || value == codes::kAbsentReal) {
    SETABS(output, to, ignored);
  } else {
    SETRVL(output, value, to, 0, 1, texts::kAsStored, ignored);
  }
}

// The DLIS units of a LIS units column; empty when blank or unknown.
std::string dlis_units_of(int32_t input) {
  const std::string lis_units = stored_text(input, labels::kTuni);
  if (lis_units.empty()) return {};
  TextBuffer<255> units;
  int32_t status = 0;
  UNGDLS(units.text_arg(), lis_units, status);
  if (is_failure(status)) return {};
  return std::string(units.trimmed());
}

// The unencrypted tables of a type in the input, one after another: the
// block stands on each in turn.
template <typename Each>
bool for_each_plain_table(int32_t input, std::string_view type, Each each) {
  bool any = false;
  int32_t found = 0;
  for (FNDSET(input, texts::kAnything, type, 0, found); !is_failure(found);
       FNDSET(input, texts::kAnything, type, 1, found)) {
    if (encrypted_set(input)) continue;
    any = true;
    each();
  }
  return any;
}

// Each row of the table at the block, on a block of its own.
template <typename Each>
void for_each_row(int32_t table, Each each) {
  int32_t ignored = 0;
  ScratchBlock rows(table, ignored);
  int32_t object = 0;
  for (INIOBJ(rows.block(), object); object == 0; NXTOBJ(rows.block(), 0, object)) {
    each(rows.block());
  }
}

// Each unencrypted input table of the type as a new output set of the set
// type and columns (DIMENSION, when a column, with the template value 1),
// `start` called at each table, each row handed to `row` with the output
// set; false when there was none.
template <typename Start, typename Row>
bool convert_tables(const BuilderBlocks& blocks, std::string_view table_type,
                    std::string_view set_type, std::span<const SetColumn> columns, Start start,
                    Row row) {
  return for_each_plain_table(blocks.input(), table_type, [&] {
    start();
    make_output_set(blocks.output(), kStaticRecordType, set_type, columns);
    int32_t ignored = 0;
    for (const SetColumn& column : columns) {
      if (column.label == labels::kDimension) {
        CRTIVL(blocks.output(), 1, labels::kDimension, 0, 1, texts::kAsStored, ignored);
      }
    }
    for_each_row(blocks.input(), [&](int32_t input) { row(input, blocks.output()); });
  });
}

void tool_object(int32_t input, int32_t output, const TableRow& row, ToolString& tool_string) {
  if (!make_named_object(output, row.objectName, row.copy)) return;
  tool_string.add(row.objectName);
  int32_t ignored = 0;
  const int32_t origin = converter_state().carriedOriginNumber;
  store_text_or_absent(output, input, labels::kDesc, labels::kGenericName);
  SETIVL(output, origin, labels::kParts, codes::kObnameOrigin, 1, texts::kAsStored, ignored);
  SETIVL(output, row.copy, labels::kParts, codes::kObnameCopy, 1, texts::kAsStored, ignored);
  SETCVL(output, row.name, labels::kParts, codes::kObnameIdentifier, 1, texts::kAsStored, ignored);
  store_tool_status(output, input);
}

void equipment_object(int32_t input, int32_t output, const TableRow& row) {
  if (!make_named_object(output, row.objectName, row.copy)) return;
  store_tool_status(output, input);
  for (const auto& [to, from] : kMeasuredValues) store_real_or_absent(output, input, from, to);
}

// A CONS row's VALU read by its internal class; false when the row is left
// out (unreadable, absent or blank).
struct ConsValue {
  int32_t internal = 0;
  int32_t integer = 0;
  float real = 0.0f;
  double dual = 0.0;
  std::string text;
};

bool read_cons_value(int32_t input, int32_t lis_code, ConsValue& value) {
  int32_t status = 0;
  value.internal = RPGIRP(lis_code, 0, status);
  int32_t read = 0;
  switch (value.internal) {
    case codes::kIntegerClass:
      value.integer = IGTVL(input, labels::kValu, 0, texts::kAsStored, 1, read);
      return !is_failure(read);
    case codes::kRealClass:
      value.real = RGTVL(input, labels::kValu, 0, texts::kAsStored, 1, read);
      return !is_failure(read) && value.real != codes::kAbsentReal;
    case codes::kDoubleClass:
      value.dual = DGTVL(input, labels::kValu, 0, texts::kAsStored, 1, read);
      return !is_failure(read) && value.dual != static_cast<double>(codes::kAbsentReal);
    case codes::kTextClass: {
      TextBuffer<255> text;
      CGTVL(text.text_arg(), input, labels::kValu, 0, texts::kAsStored, 1, read);
      value.text = std::string(text.trimmed());
      return !is_failure(read) && !value.text.empty();
    }
    default:
      return true;
  }
}

void store_cons_value(int32_t output, const ConsValue& value) {
  int32_t ignored = 0;
  switch (value.internal) {
    case codes::kIntegerClass:
      SETIVL(output, value.integer, labels::kValues, 0, 1, texts::kAsStored, ignored);
      break;
    case codes::kRealClass:
      SETRVL(output, value.real, labels::kValues, 0, 1, texts::kAsStored, ignored);
      break;
    case codes::kDoubleClass:
      SETDVL(output, value.dual, labels::kValues, 0, 1, texts::kAsStored, ignored);
      break;
    case codes::kTextClass:
      SETCVL(output, value.text, labels::kValues, 0, 1, texts::kAsStored, ignored);
      break;
    default:
      break;
  }
}

void parameter_object(int32_t input, int32_t output) {
  int32_t ignored = 0;
  int32_t read = 0;
  const int32_t lis_code = IGTLRP(input, labels::kValu, read);
  if (is_failure(read)) return;
  ConsValue value;
  if (!read_cons_value(input, lis_code, value)) return;
  TextBuffer<255> id;
  CGTOID(id.text_arg(), input, ignored);
  const std::string row(id.trimmed());
  std::string name = long_name_of(texts::kParameterType, row);
  if (name.empty()) name = long_name_of(texts::kConsType, row);
  if (name.empty()) name = row;
  if (!make_named_object(output, name, IGTOCN(input, ignored))) return;
  SETRP(output, labels::kValues, converter_services().LDDREP(lis_code), ignored);
  const std::string units = dlis_units_of(input);
  if (!units.empty()) SETUT(output, labels::kValues, units, ignored);
  store_cons_value(output, value);
  store_text_or_absent(output, input, labels::kDesc, labels::kLongName);
}

// The channel a calibration row names, and its copy number in the input's
// first CHANNEL set (0 when there is none), remembered for the next rows.
class ChannelCopies {
 public:
  explicit ChannelCopies(int32_t input) : search_(input, ignored_) {
    int32_t found = 0;
    FNDSET(search_.block(), texts::kAnything, texts::kChannelType, 2, found);
    has_channels_ = found == 0;
  }
  void forget() {
    name_.clear();
    copy_ = 0;
  }
  int32_t copy_of(std::string_view channel) {
    const std::string_view key = channel.substr(0, std::min<std::size_t>(channel.size(), kChannelNameLength));
    if (!name_.empty() && key == name_) return copy_;
    if (!has_channels_) return 0;
    ScratchBlock object(search_.block(), ignored_);
    int32_t found = 0;
    FNDOBJ(object.block(), channel, -1, -1, 0, 2, found);
    if (found != 0) return 0;
    name_ = std::string(key);
    copy_ = IGTOCN(object.block(), ignored_);
    return copy_;
  }

 private:
  int32_t ignored_ = 0;
  ScratchBlock search_;
  bool has_channels_ = false;
  std::string name_;
  int32_t copy_ = 0;
};

void store_phase(int32_t output, int32_t input) {
  int32_t ignored = 0;
  TextBuffer<255> text;
  int32_t read = 0;
  CGTVL(text.text_arg(), input, labels::kPhas, 0, texts::kAsStored, 1, read);
  if (is_failure(read)) {
    SETABS(output, labels::kPhase, ignored);
    return;
  }
  std::string_view phase = text.trimmed();
  for (const auto& [lis, dlis] : kPhases) {
    if (phase == lis) phase = dlis;
  }
  SETCVL(output, phase, labels::kPhase, 0, 1, texts::kAsStored, ignored);
}

void store_begin_time(int32_t output, int32_t input) {
  int32_t ignored = 0;
  int32_t read = 0;
  const int32_t seconds = IGTVL(input, labels::kBtim, 0, texts::kAsStored, 1, read);
  if (is_failure(read) || seconds < 1) {
    SETABS(output, labels::kBeginTime, ignored);
    return;
  }
  int32_t fields[6] = {-1, -1, -1, -1, -1, -1};
  LDLTIM(seconds, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
  if (fields[0] == -1 && fields[1] == -1) {
    SETABS(output, labels::kBeginTime, ignored);
    return;
  }
  constexpr int32_t kSubfields[6] = {codes::kDateYear, codes::kDateMonth,  codes::kDateDay,
                                     codes::kDateHour, codes::kDateMinute, codes::kDateSecond};
  for (int k = 0; k < 6; ++k) {
    SETIVL(output, fields[k], labels::kBeginTime, kSubfields[k], 1, texts::kAsStored, ignored);
  }
}

void store_source(int32_t output, int32_t input, ChannelCopies& channels) {
  int32_t ignored = 0;
  TextBuffer<255> text;
  int32_t read = 0;
  CGTVL(text.text_arg(), input, labels::kChan, 0, texts::kAsStored, 1, read);
  if (is_failure(read)) {
    SETABS(output, labels::kMeasurementSource, ignored);
    return;
  }
  const std::string channel(text.trimmed());
  const std::string_view label = labels::kMeasurementSource;
  SETCVL(output, texts::kChannelType, label, codes::kReferenceType, 1, texts::kAsStored, ignored);
  SETIVL(output, converter_state().carriedOriginNumber, label, kReferenceOrigin, 1,
         texts::kAsStored, ignored);
  SETIVL(output, channels.copy_of(channel), label, kReferenceCopy, 1, texts::kAsStored, ignored);
  SETCVL(output, channel, label, codes::kReferenceIdentifier, 1, texts::kAsStored, ignored);
}

void calibration_object(int32_t input, int32_t output, ChannelCopies& channels) {
  int32_t ignored = 0;
  const std::string units = dlis_units_of(input);
  int32_t made = 0;
  CRTOBJ(output, converter_state().carriedOriginNumber, IGTOCN(input, ignored),
         stored_text(input, labels::kDesc), made);
  if (is_failure(made)) return;
  store_phase(output, input);
  int32_t read = 0;
  const int32_t duration = IGTVL(input, labels::kDura, 0, texts::kAsStored, 1, read);
  if (is_failure(read)) {
    SETABS(output, labels::kDuration, ignored);
  } else {
    SETIVL(output, duration, labels::kDuration, 0, 1, texts::kAsStored, ignored);
  }
  if (!units.empty()) {
    SETUT(output, labels::kReference, units, ignored);
    SETUT(output, labels::kMeasurement, units, ignored);
  }
  store_real_or_absent(output, input, labels::kRefe, labels::kReference);
  store_real_or_absent(output, input, labels::kMeas, labels::kMeasurement);
  store_begin_time(output, input);
  store_source(output, input, channels);
}

}  // namespace

BuilderBlocks::BuilderBlocks()
    : input_(converter_state().inputContext, ignored_),
      output_(converter_state().outputContext, ignored_) {}

int32_t make_output_set(int32_t block, int32_t record_type, std::string_view type,
                        std::span<const SetColumn> columns) {
  int32_t ignored = 0;
  CPYCXT(converter_state().outputContext, block, ignored);
  int32_t status = 0;
  CRTSET(block, record_type, " ", type, 0, status);
  for (const SetColumn& column : columns) {
    CRTATB(block, column.label, column.units, column.code, 1, 0, ignored);
  }
  return status;
}

bool make_named_object(int32_t block, std::string_view name, int32_t copy) {
  const int32_t origin = converter_state().carriedOriginNumber;
  if (LDFCPY(block, name, copy, origin) < 0) {
    // Mended: the design created the object under the last number tried,
    // a second object of one name in the set.
    log_line(std::string(texts::kNoFreeCopyNumber) + std::string(name));
    return false;
  }
  int32_t made = 0;
  CRTOBJ(block, origin, copy, name, made);
  return !is_failure(made);
}

std::string long_name_of(std::string_view kind, std::string_view mnemonic) {
  TextBuffer<255> alias;
  if (converter_services().dlc_LookupAlias(kind, mnemonic, alias.text_arg()) != 1) return {};
  std::string_view text = alias.view();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return std::string(text);
}

bool encrypted_set(int32_t block) {
  int32_t ignored = 0;
  return (SDTSF(block, 0, ignored) & kEncryptedSetFlag) != 0;
}

int32_t LDFCPY(const int32_t& context, std::string_view name, int32_t& copy,
               const int32_t& origin) {
  int32_t ignored = 0;
  ScratchBlock search(context, ignored);
  ConverterWildcards wildcards;
  int32_t candidate = copy;
  for (int32_t tries = 0; tries < kMostCopyNumberTries; ++tries) {
    int32_t found = 0;
    FNDOBJ(search.block(), name, candidate, origin, 0, 2, found);
    if (found != 0) {
      copy = candidate;
      return copy;
    }
    candidate = (candidate + 1) % kCopyNumberModulus;
  }
  return -1;
}

void LDLTIM(const int32_t& seconds, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
            int32_t& minute, int32_t& second) {
  CalendarDate date;
  if (!date_of_seconds(seconds, date)) return;
  year = date.year - 1900;
  month = date.month;
  day = date.day;
  hour = date.hour;
  minute = date.minute;
  second = date.second;
}

void LDTOOL(int32_t& status) {
  status = 0;
  log_line(texts::kToolStringLine);
  console_line(texts::kToolStringLine);
  ToolString tool_string;
  {
    const BuilderBlocks blocks;
    const bool converted =
        convert_tables(blocks, texts::kToolType, texts::kToolType, kToolColumns, [] {},
                       [&](int32_t input, int32_t output) {
                         tool_object(input, output, tool_row(input), tool_string);
                       });
    if (!converted) {
      log_line(texts::kNoToolTables);
      status = codes::kNoToolSets;
      return;
    }
  }
  const BuilderBlocks blocks;
  int32_t ignored = 0;
  make_output_set(blocks.output(), kStaticRecordType, texts::kEquipmentType, kEquipmentColumns);
  CRTCVL(blocks.output(), texts::kToolType, labels::kType, 0, 1, texts::kAsStored, ignored);
  for_each_plain_table(blocks.input(), texts::kToolType, [&] {
    for_each_row(blocks.input(), [&](int32_t input) {
      equipment_object(input, blocks.output(), tool_row(input));
    });
  });
  tool_string.finish();
  log_line(texts::kToolTablesConverted);
}

void LDCONS(int32_t& status) {
  status = 0;
  const BuilderBlocks blocks;
  if (!convert_tables(blocks, texts::kConsType, texts::kParameterType, kParameterColumns, [] {},
                      parameter_object)) {
    status = codes::kNoConsSets;
    return;
  }
  log_line(texts::kConsTablesConverted);
  log_line(texts::kAbsentTablesOmitted);
}

void LDCMEA(int32_t& status) {
  status = 0;
  const BuilderBlocks blocks;
  ChannelCopies channels(converter_state().inputContext);
  const bool converted = convert_tables(
      blocks, texts::kCmeaType, texts::kCalibrationType, kCalibrationColumns,
      [&] { channels.forget(); },
      [&](int32_t input, int32_t output) { calibration_object(input, output, channels); });
  if (!converted) {
    status = codes::kNoCmeaSets;
    return;
  }
  log_line(std::string(texts::kLogIndent) + std::string(texts::kCmeaTablesConverted));
}

}  // namespace wellio

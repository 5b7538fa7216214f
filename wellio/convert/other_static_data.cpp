// The rest of a pass's static data: CMEA tables from
// CALIBRATION-MEASUREMENT, the LIS tables a LIS-to-DLIS conversion carried
// in the input, MESSAGE and COMMENT sets as transient records, the
// conversion marks cleared between passes, and the read filter.

#include <array>
#include <set>
#include <string>

#include "wellio/convert/calendar_dates.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/static_tables.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/readwrite/lis_text_records.h"
#include "wellio/readwrite/read_filter.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

constexpr int32_t kTextCode = codes::kLisTextCode;
constexpr int32_t kLongestLisTableType = 4;
constexpr int32_t kTransientLength = 128;
using codes::kDateDay;
using codes::kDateHour;
using codes::kDateMinute;
using codes::kDateMonth;
using codes::kDateSecond;
using codes::kDateTimeCode;
using codes::kDateYear;
using codes::kReferenceIdentifier;
using codes::kReferenceType;
using codes::kTableRecordType;

constexpr std::array<TableColumn, 8> kCmeaColumns = {{
    {labels::kChan, "", kTextCode},
    {labels::kDura, "S", 73},
    {labels::kMeas, "", 68},
    {labels::kRefe, "", 68},
    {labels::kBtim, "S", 73},
    {labels::kPhas, "", kTextCode},
    {labels::kTuni, "", kTextCode},
    {labels::kDesc, "", kTextCode},
}};

// Seconds after 1 January 1970 of the date and time in a DTIME element
// (the year counted from 1900); false when a field cannot be read.
bool date_time_seconds(int32_t context, std::string_view label, int64_t& seconds) {
  int32_t fields[6] = {};
  constexpr int32_t kSubfields[6] = {kDateYear, kDateMonth, kDateDay,
                                     kDateHour, kDateMinute, kDateSecond};
  for (int k = 0; k < 6; ++k) {
    int32_t status = 0;
    fields[k] = IGTVL(context, label, kSubfields[k], "\"", 1, status);
    if (is_failure(status)) return false;
  }
  seconds = seconds_since_1970(fields[0] + 1900, fields[1], fields[2], fields[3], fields[4],
                               fields[5]);
  return true;
}

// The begin time of a measurement in seconds after 1970; -1 when it cannot
// be worked out.
int64_t begin_time(int32_t input) {
  int32_t status = 0;
  const int32_t code = IGTLRP(input, labels::kBeginTime, status);
  if (is_failure(status)) return -1;
  int64_t seconds = 0;
  if (code == kDateTimeCode) return date_time_seconds(input, labels::kBeginTime, seconds) ? seconds : -1;
  // A number of seconds after the creation of the file of its origin.
  const int32_t origin = IGTOOR(input, status);
  ScratchBlock search(converter_state().inputContext, status);
  FNDSET(search.block(), "*", texts::kOriginType, 2, status);
  if (status != 0) return -1;
  FNDOBJ(search.block(), "*", -1, origin, 1, 0, status);
  if (status != 0) return -1;
  if (!date_time_seconds(search.block(), labels::kCreationTime, seconds)) return -1;
  const double after = DGTVL(input, labels::kBeginTime, 0, texts::kSeconds, 1, status);
  if (is_failure(status)) return -1;
  return seconds + static_cast<int64_t>(after);
}

// MEAS or REFE: the mean of the elements, or the absent value when the
// attribute is absent or holds no numbers LIS can take.
void store_mean(int32_t input, int32_t table, std::string_view source, std::string_view column,
                std::string_view lis_units, std::string_view read_units) {
  int32_t ignored = 0;
  int32_t status = 0;
  const int32_t code = IGTLRP(input, source, status);
  const int32_t lis_code = is_failure(status) ? -1 : converter_services().DLLREP(code);
  const int32_t internal = lis_code == -1 ? -1 : IGTIRP(input, source, ignored);
  if (internal < 41 || internal > 43) {
    SETRVL(table, codes::kAbsentReal, column, 0, 1, "\"", ignored);
    return;
  }
  SETRP(table, column, lis_code, ignored);
  if (!lis_units.empty()) SETUT(table, column, lis_units, ignored);
  const int32_t count = IGTCT(input, source, ignored);
  double sum = 0.0;
  for (int32_t k = 1; k <= count; ++k) sum += DGTVL(input, source, 0, read_units, k, ignored);
  const double mean = count > 0 ? sum / count : 0.0;
  SETDVL(table, mean, column, 0, 1, "\"", ignored);
}

// A comment goes out as a comment record. Operator commands, responses
// and system output would be LIS records of encrypted kinds, which this
// library cannot encrypt and never writes in clear (the output refused
// them without a word): each is left out with a log line.
void write_transient(std::string_view kind, std::string_view name, int32_t lu,
                     std::string_view text) {
  if (kind == texts::kCommand || kind == texts::kResponse || kind == texts::kSystem) {
    log_line(std::string(texts::kMessageNotWritten) + std::string(name));
    return;
  }
  int32_t ignored = 0;
  WRTFC(lu, text, ignored);
}

std::string type_of_set(int32_t context) {
  TextBuffer<255> type;
  int32_t ignored = 0;
  CGTTYP(type.text_arg(), context, ignored);
  return std::string(type.trimmed());
}

// The table types a pass builds itself, and the headers the file opening
// writes: a carried set of one of them is not copied again.
bool built_by_the_pass(std::string_view type, const std::set<std::string>& built) {
  return type == texts::kRhrType || type == texts::kThrType || type == texts::kFhrType ||
         built.contains(std::string(type));
}

}  // namespace

void DLCMEA(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock input(state.inputContext, ignored);
  ScratchBlock table(-1, ignored);
  ConverterWildcards wildcards;
  int32_t found = 0;
  FNDSET(input.block(), "*", texts::kCalibrationType, 2, found);
  if (found != 0) {
    log_line(texts::kNoCalibrationSets);
    status = codes::kNoSetsOfType;
    return;
  }
  for (; found == 0; FNDSET(input.block(), "*", texts::kCalibrationType, 1, found)) {
    make_lis_table(table.block(), texts::kCmeaType, kCmeaColumns);
    int32_t object = 0;
    for (SINOBJ(input.block(), object); object == 0; SNXOBJ(input.block(), 0, object)) {
      if (TSTOAF(input.block(), codes::kConversionMarks, ignored)) continue;
      TextBuffer<4> mnemonic;
      converter_services().CVGNAM(mnemonic.text_arg(), state.cmeaGenerator.counter,
                                  state.cmeaGenerator.letter);
      if (mnemonic.trimmed().empty()) {
        log_line(texts::kCmeaExhausted);
        status = codes::kCmeaOverflow;
        return;
      }
      DLCCMT(input.block(), table.block(), mnemonic.trimmed(), status);
    }
  }
  log_line(texts::kCalibrationsConverted);
}

void DLCCMT(const int32_t& input, const int32_t& table, std::string_view mnemonic,
            int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  CRTOBJ(table, converter_state().outputDefiningOrigin, 0, mnemonic, ignored);
  SETCVL(table, stored_text(input, labels::kPhase).substr(0, 4), labels::kPhas, 0, 1, "\"",
         ignored);
  TextBuffer<128> identifier;
  CGTOID(identifier.text_arg(), input, ignored);
  SETCVL(table, identifier.trimmed(), labels::kDesc, 0, 1, "\"", ignored);

  // Mended: the design worked BTIM out from two elapsed times to now, which
  // took the clock and the time zone into a plain difference of dates.
  const int64_t begin = begin_time(input);
  if (begin >= 0) {
    SETDVL(table, static_cast<double>(begin), labels::kBtim, 0, 1, "\"", ignored);
  } else {
    SETIVL(table, 0, labels::kBtim, 0, 1, "\"", ignored);
  }

  int32_t read = 0;
  const int32_t duration = IGTVL(input, labels::kDuration, 0, texts::kSeconds, 1, read);
  if (!is_failure(read)) SETIVL(table, duration, labels::kDura, 0, 1, "\"", ignored);

  const bool channel =
      stored_text(input, labels::kMeasurementSource, 1, kReferenceType) == texts::kChannelType;
  SETCVL(table, channel ? stored_text(input, labels::kMeasurementSource, 1, kReferenceIdentifier)
                        : std::string("    "),
         labels::kChan, 0, 1, "\"", ignored);

  TextBuffer<255> units;
  int32_t measured = 0;
  IGTLRP(input, labels::kMeasurement, measured);
  CGTUT(units.text_arg(), input, is_failure(measured) ? labels::kReference : labels::kMeasurement,
        ignored);
  const std::string lis_units = lis_units_of(units.view());
  if (lis_units.empty() && !units.trimmed().empty()) {
    log_line(std::string(texts::kCmeaUnitLine) + std::string(mnemonic) +
             std::string(texts::kBlankSubstituted) + "\"" + std::string(units.trimmed()) + "\"");
  }
  SETCFVL(table, lis_units.empty() ? std::string("    ") : lis_units,
          lis_units.empty() ? 4 : static_cast<int32_t>(lis_units.size()), labels::kTuni, 0, 1,
          "\"", ignored);

  store_mean(input, table, labels::kMeasurement, labels::kMeas, lis_units, "\"");
  const std::string read_units(units.trimmed());
  store_mean(input, table, labels::kReference, labels::kRefe, lis_units,
             read_units.empty() ? std::string_view("\"") : std::string_view(read_units));
}

void DLLISC(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock input(state.inputContext, ignored);
  ScratchBlock output(state.outputContext, ignored);
  // The tables the pass built so far (TOOL, CMEA, CONS, XNAM, OUTP ...).
  std::set<std::string> built;
  for (SINSET(output.block(), ignored); ignored == 0; SNXSET(output.block(), ignored)) {
    built.insert(type_of_set(output.block()));
  }
  int32_t walk = 0;
  for (SINSET(input.block(), walk); walk == 0; SNXSET(input.block(), walk)) {
    const std::string type = type_of_set(input.block());
    const std::size_t lis = type.find(texts::kLisMarker);
    const std::size_t elis = type.find(texts::kElisMarker);
    bool encrypted = false;
    std::string new_type;
    if (lis != std::string::npos && lis > 0) {
      new_type = type.substr(lis + texts::kLisMarker.size());
      encrypted = (SDTSF(input.block(), 0, ignored) & 1) != 0;
    } else if (elis != std::string::npos && elis > 0) {
      new_type = type.substr(elis + texts::kElisMarker.size());
      encrypted = true;
    } else {
      continue;
    }
    if (new_type.empty() || static_cast<int32_t>(new_type.size()) > kLongestLisTableType ||
        built_by_the_pass(new_type, built)) {
      continue;
    }
    // An encrypted table would go out as a LIS record of an encrypted kind,
    // which this library cannot encrypt and never writes in clear: it is
    // left out with a log line (the design marked it to be written so, and
    // the output refused it without a word).
    if (encrypted) {
      log_line(std::string(texts::kEncryptedTableNotCarried) + type);
      continue;
    }
    CPYCXT(state.outputContext, output.block(), ignored);
    CPYSET(input.block(), output.block(), new_type, kTableRecordType, ignored);
  }
  log_line(texts::kLisSetsCopied);
}

void DLTRNS(int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  ScratchBlock input(converter_state().inputContext, ignored);
  bool found = false;
  int32_t walk = 0;
  for (SINSET(input.block(), walk); walk == 0; SNXSET(input.block(), walk)) {
    const std::string type = type_of_set(input.block());
    if (type != texts::kMessageType && type != texts::kCommentType) continue;
    found = true;
    DLTRN1(input.block(), ignored);
  }
  if (found) log_line(texts::kTransientsConverted);
}

void DLTRN1(const int32_t& set, int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  ScratchBlock walker(set, ignored);
  const bool message = type_of_set(walker.block()) == texts::kMessageType;
  const int32_t lu = converter_state().outputLu;
  int32_t object = 0;
  for (SINOBJ(walker.block(), object); object == 0; SNXOBJ(walker.block(), 0, object)) {
    int32_t counted = 0;
    const int32_t count = IGTCT(walker.block(), labels::kText, counted);
    if (is_failure(counted)) continue;
    const std::string kind = message ? stored_text(walker.block(), labels::kType) : std::string();
    TextBuffer<255> name;
    CGTOID(name.text_arg(), walker.block(), counted);
    for (int32_t k = 1; k <= count; ++k) {
      TextBuffer<kTransientLength> text;
      int32_t read = 0;
      CGTVL(text.text_arg(), walker.block(), labels::kText, 0, "\"", k, read);
      if (is_failure(read)) continue;
      write_transient(kind, name.trimmed(), lu, text.view());
    }
  }
}

void DLCLRM(int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  ScratchBlock input(converter_state().inputContext, ignored);
  int32_t walk = 0;
  for (SINSET(input.block(), walk); walk == 0; SNXSET(input.block(), walk)) {
    const std::string type = type_of_set(input.block());
    if (type == texts::kOriginType || type == texts::kFrameType || type == texts::kFileHeaderType) {
      continue;
    }
    int32_t object = 0;
    for (SINOBJ(input.block(), object); object == 0; SNXOBJ(input.block(), 0, object)) {
      CLROAF(input.block(), codes::kConversionMarks, ignored);
    }
  }
}

void DLRFLT(int32_t& status) {
  status = 0;
  CallersWildcards callers;
  put_in_force(Wildcards{'*', '?'});
  const int32_t lu = converter_state().inputLu;
  int32_t ignored = 0;
  RDFILT(lu, texts::kAnything, texts::kAnything, texts::kAnything, texts::kAnything, -1, 0,
         ignored);
  for (const std::string_view type : texts::kFilteredTypes) {
    RDFILT(lu, type, texts::kAnything, texts::kAnything, texts::kAnything, -1, 1, ignored);
  }
}

}  // namespace wellio

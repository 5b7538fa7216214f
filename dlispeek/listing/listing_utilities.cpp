/*
 * Turns the model's DLIS and LIS records into listing text and derives the ranges and tables a
 * listing shows. Printf-style formatting funnels through ListingVFormat, which puts the calling
 * thread under the C locale for the length of the call; FormatNumber picks a format by magnitude,
 * and FormatValueText builds on it for numbers, lists and units. MakeFrameSummary gathers a
 * frame's fields first and then lets ConvertIndexRange fill in the converted ranges.
 * DiffParameterTables does more than read: it keeps marks in the flag words of the other origin's
 * parameters while it compares two tables.
 */
#include "dlispeek/listing/listing_utilities.h"

#include <locale.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "dlispeek/listing/listing_texts.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "dlispeek/op_dlis/value_conversions.h"
#include "platform/clock/clock.h"
#include "platform/utilbase/standard_output.h"
#include "platform/valtypes/atoms.h"

namespace {

namespace texts = listing_texts;

// Bit 2 of a parameter's flag word: DiffParameterTables met it in both
// origins.
constexpr int32_t kCompared = 4;

// The locale object is created on the first call and shared by later ones, so formatting a number
// does not build a new locale each time.
locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Null becomes no value, while an empty text stays a present, empty value; has_text below treats
// both as absent.
std::optional<std::string> optional_text(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

bool has_text(const char* text) { return text != nullptr && text[0] != '\0'; }

// A double as a float; finite values beyond the floats keep the largest
// float of their sign (the conversion itself would be undefined).
float narrowed(double value) {
  // Every float is exactly a double, so the comparison has no rounding: 1e39 becomes the largest
  // float and -1e39 its negative. Infinities and NaN skip the clamp and are cast as they are.
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (std::isfinite(value) && std::fabs(value) > kLargest) return std::copysign(kLargest, value);
  return static_cast<float>(value);
}

// A list element is an untyped datum, so the parameter's value kind decides how it is read back.
// An empty list gives an empty text before element 0 is asked for.
std::string first_element(const odl_Parameter_t* parameter) {
  const platform::yx_List_t* list = parameter->value.list;
  if (platform::yx_LengthList(list) == 0) return {};
  const platform::yx_Datum first = platform::yx_Nth(list, 0);
  switch (parameter->value_kind) {
    case kOdlValueIntegers:
      return ListingFormat(texts::kInteger, static_cast<int32_t>(first));
    case kOdlValueTexts: {
      const char* text = reinterpret_cast<const char*>(first);
      return text != nullptr ? text : "";
    }
    // FormatValueText sends only the three list kinds here, so this branch serves the lists of
    // floats.
    default:
      return FormatNumber(platform::yx_DatumToFloat32(first));
  }
}

std::string list_value_text(const odl_Parameter_t* parameter) {
  // Passing true keeps the scalar dimension (1) visible, which leaves a null dimension list as the
  // one case that shows the absent text.
  const std::optional<std::string> dimension = FormatDimension(parameter->dimension, true);
  return std::string(texts::kDimensionText) + dimension.value_or(texts::kAbsentDimension) +
         texts::kFirstElementText + first_element(parameter);
}

// One converted range: the stored values, or false (the units cleared by
// the caller) when wellio has no conversion or a reciprocal one would
// divide by zero.
bool converted_range(const FrameSummary& summary, const std::string& units, float* start,
                     float* stop) {
  double factor = 0;
  double offset = 0;
  uint8_t reciprocal = 0;
  // An index channel without units is passed to the conversion as an empty text, not as null.
  const char* from = summary.index_channel_units ? summary.index_channel_units->c_str() : "";
  // The listing's own units (s, m, ft) are shown in capitals for LIS files,
  // but converted under their DLIS spelling: "S" would be read as siemens.
  const char* target = units == texts::kSecondsUpper  ? texts::kSeconds
                       : units == texts::kMetresUpper ? texts::kMetres
                       : units == texts::kFeetUpper   ? texts::kFeet
                                                      : units.c_str();
  if (!odl_UnitConversion(target, from, &factor, &offset, &reciprocal, summary.lis_units)) {
    return false;
  }
  // The arithmetic stays in double and is narrowed only at the end. With factor 0.5 and offset 1,
  // a start of 6 gives 4, and a reciprocal conversion then turns that into 0.25.
  double first = summary.start * factor + offset;
  double last = summary.stop * factor + offset;
  // A reciprocal conversion is 1 / (value x factor + offset), the offset
  // included.
  if (reciprocal != 0) {
    // Both ends are checked before either is inverted, and the outputs are written only after this
    // point, so a refused conversion leaves them as they were.
    if (first == 0 || last == 0) return false;
    first = 1 / first;
    last = 1 / last;
  }
  *start = narrowed(first);
  *stop = narrowed(last);
  return true;
}

void convert_to(FrameSummary& summary, std::optional<std::string>& units, float* start,
                float* stop) {
  // Units that are not set end the work here without a message; otherwise converted_range fills
  // the outputs, and only its failure goes on to the lines below.
  if (!units || converted_range(summary, *units, start, stop)) return;
  platform::print_to_standard_output(
      texts::kUnitsConversionError, units->c_str(),
      summary.index_channel_units ? summary.index_channel_units->c_str() : "");
  // Cleared after the message, which still reads the units' text.
  units.reset();
}

// The presence lists of the well-site groups, by group number. Mud Data
// holds both FVEL, which its rows show, and FLEV.
constexpr const char* kWellData[] = {"CN",   "CN1", "WN",   "FN",   "COUN", "STAT", "FL",
                                     "FL1",  "FL2", "SECT", "TOWN", "RANG", "APIN", "LONG",
                                     "LATI", "MHD", "NATI", "CONT", "EKB",  "EDF",  "EGL",
                                     "PDAT", "EPD", "LMF",  "APD",  "DMF"};
constexpr const char* kJobData[] = {"DATE", "RUN",  "TDD",  "TDL",  "TLI",  "BLI",  "CSIZ", "CBD",
                                    "CBL",  "BS",   "BSDF", "BSDT", "CDF",  "CADT", "CASG", "CWEI",
                                    "DLAB", "TLAB", "LUN",  "LUL",  "ENGI", "WITN", "SON"};
constexpr const char* kMudData[] = {"DFT",  "DFD",  "DFV",  "DFL",  "DFPH", "MSS",  "RMS",
                                    "MST",  "RMFS", "MFST", "RMCS", "MCST", "MFSS", "MCSS",
                                    "RMB",  "MRT",  "RMFB", "MRT1", "MRT2", "MRT3", "FLEV",
                                    "FVEL", "BSAL", "DCS",  "TCS",  "DLAB", "TLAB"};
constexpr const char* kCementData[] = {"CTOP", "CJT",  "CASN", "LCMT", "LCVO", "CDEN", "CWLO",
                                       "CADD", "TCTY", "TCV",  "TCDE", "TCWL", "TCA"};
constexpr const char* kPvtData[] = {"ODEN", "BSAL", "GGRA", "BO",  "BW",
                                    "IBG",  "BPP",  "BPT",  "SGOR"};
// The position in this array is the group number, so the order must not change. A mnemonic may
// stand in two lists: DLAB and TLAB count for groups 1 and 2, BSAL for 2 and 4.
constexpr std::span<const char* const> kWsdGroups[] = {kWellData, kJobData, kMudData, kCementData,
                                                       kPvtData};

// A number read as "%f" reads it: blanks, an optional sign, the number.
bool ReadNumber(const char*& at, float* number) {
  while (std::isspace(static_cast<unsigned char>(*at)) != 0) ++at;
  // std::from_chars refuses a leading plus, so it is skipped here. In "+-5" the plus stays, which
  // makes the parse fail instead of reading -5.
  if (*at == '+' && at[1] != '-') ++at;
  const auto [end, error] = std::from_chars(at, at + std::strlen(at), *number);
  // On failure the number keeps its old value, though the position may already have moved past
  // leading blanks.
  if (error != std::errc()) return false;
  at = end;
  return true;
}

// A word read as "%s" reads it: blanks, then everything up to the next
// blank.
std::string ReadWord(const char* at) {
  while (std::isspace(static_cast<unsigned char>(*at)) != 0) ++at;
  const char* end = at;
  while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)) == 0) ++end;
  // At the end of the text, or when only blanks remain, both pointers meet and the word is empty;
  // FormatSpacing relies on that to notice missing units.
  return std::string(at, end);
}

// Calls visit(key, parameter) for every entry of a parameter table, in the
// order they were entered.
template <typename Visit>
void for_each_entry(const platform::utl_FastHash* table, Visit visit) {
  // The walk starts from -1 and ends when the table hands back -1. The visitors here change the
  // flags of entries or enter into a different table, never into the one being walked.
  const char* key = nullptr;
  void* value = nullptr;
  for (int32_t at = platform::utl_FastHashNext(table, -1, &key, &value); at != -1;
       at = platform::utl_FastHashNext(table, at, &key, &value)) {
    visit(key, static_cast<odl_Parameter_t*>(value));
  }
}

}  // namespace

// Formats in two passes: the first only measures, the second writes into a string of exactly that
// size. For "%.1f" and 2.5 the measured length is 3. A zero or negative (failed) length gives an
// empty text.
std::string ListingVFormat(const char* format, va_list arguments) {
  const locale_t previous = uselocale(c_locale());
  va_list counting;
  // Measuring uses up an argument list, so it works on a copy and leaves the original for the
  // second pass.
  va_copy(counting, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, counting);
  va_end(counting);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length));
    // The size includes one byte for the terminating null, which lands on the string's own
    // terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  }
  // Gives the thread back the locale it had on entry; without this the caller would go on under
  // the C locale.
  uselocale(previous);
  return text;
}

std::string ListingFormat(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = ListingVFormat(format, arguments);
  va_end(arguments);
  return text;
}

// Keeps the name up to and including its last dot, so the extension is given without one:
// "run.1.dlis" with "txt" becomes "run.1.txt". A name without a dot contributes nothing, and the
// result is the extension alone.
std::string ListingFileName(std::string_view name, std::string_view extension) {
  const size_t dot = name.rfind('.');
  std::string path =
      dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot + 1));
  return path += extension;
}

std::string FormatTimeStamp(time_t time) {
  const std::optional<platform::LocalTime> local =
      platform::to_local_time(platform::WallTime{.seconds = static_cast<int64_t>(time)});
  // The month is checked because it indexes the name table below, counted from 0: March, month 3,
  // reads entry 2.
  if (!local || local->month < 1 || local->month > 12) return {};
  return ListingFormat(texts::kTimeStamp, local->day,
                       odl_texts::kMonthNames[static_cast<size_t>(local->month - 1)], local->year,
                       local->hour, local->minute, local->second);
}

std::string FormatNumber(double value) {
  // The magnitude picks the format, so a number and its negative get the same decimals. The choice
  // precedes rounding: 9.999 falls in the range from 1 and prints as "10.00". NaN fails every
  // comparison and keeps the small-number format.
  const double size = std::fabs(value);
  const char* format = texts::kSmallNumber;
  if (size >= 100000) {
    format = texts::kExponentNumber;
  } else if (size >= 10 || size == 0) {
    format = texts::kOneDecimal;
  } else if (size >= 1) {
    format = texts::kTwoDecimals;
  } else if (size >= 0.1) {
    format = texts::kThreeDecimals;
  } else if (size >= 0.01) {
    format = texts::kFourDecimals;
  } else if (size >= 0.001) {
    format = texts::kFiveDecimals;
  }
  return ListingFormat(format, value);
}

std::string FormatValueText(const odl_Parameter_t* parameter) {
  std::string text;
  switch (parameter->value_kind) {
    case kOdlValueText:
      // Returns at once, so a text never gets units; the number and list kinds leave the switch
      // and reach the units step.
      return parameter->value.text != nullptr ? parameter->value.text : "";
    case kOdlValueInteger:
      text = ListingFormat(texts::kInteger, parameter->value.integer);
      break;
    case kOdlValueFloat:
      text = FormatNumber(parameter->value.real);
      break;
    case kOdlValueDouble:
      text = FormatNumber(parameter->value.real_double);
      break;
    case kOdlValueIntegers:
    case kOdlValueTexts:
    case kOdlValueFloats:
      text = list_value_text(parameter);
      break;
    default:
      return {};
  }
  if (has_text(parameter->units)) {
    text += texts::kUnitsOpen;
    text += parameter->units;
    text += texts::kUnitsClose;
  }
  return text;
}

std::optional<std::string> FormatDimension(const platform::yx_List_t* dimension, bool always) {
  if (dimension == nullptr) return std::nullopt;
  const int32_t count = platform::yx_LengthList(dimension);
  // Only a single element equal to 1 is hidden. An empty list is not, and comes back as a present,
  // empty text.
  if (!always && count == 1 && static_cast<int32_t>(platform::yx_Nth(dimension, 0)) == 1) {
    return std::nullopt;
  }
  std::string text;
  for (int32_t k = 0; k < count; ++k) {
    const auto element = static_cast<int32_t>(platform::yx_Nth(dimension, k));
    // Every element but the last takes the format that carries the separator, so 2 and 3 give
    // "2,3".
    text += ListingFormat(k + 1 < count ? texts::kDimensionElement : texts::kInteger, element);
  }
  return text;
}

bool StringsEqual(const char* text, const char* other) {
  // With at least one null, comparing the pointers is true only when both are null, and strcmp
  // never sees a null.
  if (text == nullptr || other == nullptr) return text == other;
  return std::strcmp(text, other) == 0;
}

std::optional<FrameSummary> MakeFrameSummary(const odl_Frame_t* frame, bool upper_case) {
  if (frame->first_index == kOdlAbsentIndex) return std::nullopt;
  FrameSummary summary;
  summary.frame_name = frame->name != nullptr ? frame->name : "";
  summary.frame_copy = frame->copy;
  summary.spacing = frame->spacing;
  summary.index_units = optional_text(frame->spacing_units);
  summary.index_type = optional_text(frame->index_type);
  summary.start = frame->first_index;
  summary.stop = frame->last_index;
  summary.encrypted = frame->encrypted;
  // Also steers the conversion: converted_range hands this flag to odl_UnitConversion, so it must
  // be set before ConvertIndexRange runs.
  summary.lis_units = upper_case;
  summary.channel_count = platform::yx_LengthList(frame->channels);
  if (frame->index_type != nullptr) {
    // When the frame names an index type, its first channel is taken as the index, and that
    // channel's units are the ones the range is converted from.
    if (const auto* index =
            static_cast<const odl_Channel_t*>(platform::yx_NthList(frame->channels, 0))) {
      summary.index_channel = index->name != nullptr ? index->name : "";
      summary.index_channel_copy = index->copy;
      summary.index_channel_units = optional_text(index->units);
    }
    // An index type that matches none of these names gets no target units here, and the conversion
    // step then passes it over.
    if (StringsEqual(frame->index_type, odl_texts::kTime)) {
      summary.converted_units = upper_case ? texts::kSecondsUpper : texts::kSeconds;
    } else if (StringsEqual(frame->index_type, odl_texts::kBoreholeDepth) ||
               StringsEqual(frame->index_type, odl_texts::kVerticalDepth) ||
               StringsEqual(frame->index_type, texts::kRadialDrift)) {
      // The sign of the spacing gives the direction; a spacing of zero counts as down.
      summary.direction = frame->spacing < 0 ? texts::kUp : texts::kDown;
      summary.converted_units = upper_case ? texts::kMetresUpper : texts::kMetres;
      summary.alternate_units = upper_case ? texts::kFeetUpper : texts::kFeet;
    }
  }
  // Comes last because it reads the start, stop, channel units and target units set above.
  ConvertIndexRange(summary);
  return summary;
}

// Both ranges are worked out from the stored start and stop, not one from the other, so a failure
// in the first leaves the second unaffected.
void ConvertIndexRange(FrameSummary& summary) {
  convert_to(summary, summary.converted_units, &summary.converted_start, &summary.converted_stop);
  convert_to(summary, summary.alternate_units, &summary.alternate_start, &summary.alternate_stop);
}

odl_Parameter_t* LookupParameter(const platform::utl_FastHash* table, const char* mnemonic) {
  if (table == nullptr) return nullptr;
  return static_cast<odl_Parameter_t*>(
      platform::utl_FastHashLookup(table, odl_RecordKey(mnemonic, 0).text));
}

std::span<const char* const> WsdPresenceList(int32_t group) {
  if (group < 0 || group >= static_cast<int32_t>(std::size(kWsdGroups))) return {};
  return kWsdGroups[group];
}

std::optional<std::span<const char* const>> FindWsdGroup(int32_t group,
                                                         const platform::utl_FastHash* table) {
  // A number outside the groups gives an empty list, so the loop does not run and the result is
  // none. A null table ends the same way, since each lookup returns null.
  const std::span<const char* const> list = WsdPresenceList(group);
  for (const char* mnemonic : list) {
    // One hit is enough, and the caller gets the whole list, including mnemonics the table lacks.
    if (LookupParameter(table, mnemonic) != nullptr) return list;
  }
  return std::nullopt;
}

bool ValuesDiffer(const odl_Parameter_t* parameter, const odl_Parameter_t* other) {
  // The kinds must match before the switch, which reads the same value member from both
  // parameters. Units play no part in the comparison.
  if (parameter->value_kind != other->value_kind) return true;
  switch (parameter->value_kind) {
    case kOdlValueInteger:
      return parameter->value.integer != other->value.integer;
    case kOdlValueText:
      return !StringsEqual(parameter->value.text, other->value.text);
    case kOdlValueFloat:
      // The comparison is exact, without a tolerance, so a difference in the last bit counts and a
      // NaN differs even from itself.
      return parameter->value.real != other->value.real;
    case kOdlValueDouble:
      return parameter->value.real_double != other->value.real_double;
    case kOdlValueIntegers:
    case kOdlValueTexts:
    case kOdlValueFloats:
      return true;
    default:
      return false;
  }
}

// Works in three passes: clear the marks, compare the first table's entries, collect what stayed
// unmarked. With A=1, B=2 in the first and A=1, B=3, C=4 in the other, A is flagged as listed, and
// B and C enter the result with the other origin's records.
platform::utl_FastHash* DiffParameterTables(const odl_Origin_t* first, const odl_Origin_t* other) {
  platform::utl_FastHash* result = platform::utl_FastHashInit(50);
  if (first->parameter_table == nullptr || other->parameter_table == nullptr) return result;
  // A mark left by an earlier listing of the same model would hide the
  // parameters the first origin lacks.
  for_each_entry(other->parameter_table, [](const char*, odl_Parameter_t* parameter) {
    parameter->listed_flags &= ~kCompared;
  });
  for_each_entry(first->parameter_table, [&](const char* key, odl_Parameter_t* parameter) {
    auto* found =
        static_cast<odl_Parameter_t*>(platform::utl_FastHashLookup(other->parameter_table, key));
    // A parameter that only the first origin has leaves no trace in the result.
    if (found == nullptr) return;
    found->listed_flags |= kCompared;
    if (ValuesDiffer(parameter, found)) {
      platform::utl_FastHashEnter(result, key, found);
    } else {
      found->listed_flags |= kOdlListedOrHidden;
    }
  });
  for_each_entry(other->parameter_table, [&](const char* key, odl_Parameter_t* parameter) {
    // Still unmarked after the pass over the first table, so the first origin has no entry under
    // this key.
    if ((parameter->listed_flags & kCompared) == 0)
      platform::utl_FastHashEnter(result, key, parameter);
  });
  return result;
}

std::string FormatSpacing(const odl_Frame_t* frame) {
  const float spacing = frame->spacing;
  // Decided on the stored spacing, before any scaling: 5 with units "0.1 in" shows 0.5 with one
  // decimal, not four.
  const bool whole = std::fabs(spacing) >= 1.0F;
  if (!has_text(frame->spacing_units)) {
    return ListingFormat(whole ? texts::kOneDecimal : texts::kFourDecimals, spacing);
  }
  const char* format = whole ? texts::kOneDecimalWithUnits : texts::kFourDecimalsWithUnits;
  const char* at = frame->spacing_units;
  float scale = 0;
  if (ReadNumber(at, &scale)) {
    const std::string word = ReadWord(at);
    // ReadNumber has moved the position past the number, so the word is what follows it. Units
    // that are a bare number have no word and fall through to be shown unscaled, as they stand.
    if (!word.empty()) return ListingFormat(format, spacing * scale, word.c_str());
  }
  return ListingFormat(format, spacing, frame->spacing_units);
}

std::string_view PropertyName(platform::yx_Atom property) {
  std::string_view name = platform::yx_AtomText(property);
  // Shortens the view from the front without copying the text; a name without the prefix is
  // returned whole.
  if (name.starts_with(texts::kPropertyPrefix)) name.remove_prefix(texts::kPropertyPrefix.size());
  return name;
}

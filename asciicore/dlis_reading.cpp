/*
 * Answers small questions about a DLIS file: whether it opens, what an attribute holds, which two
 * numbers an object name begins with, and which unit a frame's index has. The functions keep no
 * state between calls; those that read attributes work on an Rp66File the caller passes in,
 * first_text by way of attribute_values. Only open_for_reading turns the library's e66_Exception
 * into false.
 */
#include "asciicore/dlis_reading.h"

#include <string_view>
#include <utility>

#include "asciicore/asciicore_texts.h"
#include "asciicore/unit_table.h"

namespace asciicore {
namespace {

// Origin and copy numbers above this are taken for no numbers.
constexpr int32_t kLargestObnameNumber = 29999;

// A unit text some writers leave in place of none: the one character of
// code 1.
constexpr std::string_view kPlaceholderUnit{"\x01", 1};

bool stated(const std::string& units) { return !units.empty() && units != kPlaceholderUnit; }

}  // namespace

bool open_for_reading(framesrv::Rp66File& file, const std::string& path) {
  try {
    return file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) == 1;
  } catch (const framesrv::e66_Exception&) {
    return false;
  }
}

// The dot must follow the last slash: "/data.d/run" has no extension, "run." has one.
bool has_extension(const std::string& path) {
  const size_t name = path.find_last_of('/');
  return path.find('.', name == std::string::npos ? 0 : name + 1) != std::string::npos;
}

// On false, repcode and units stay untouched, but values has already been cleared.
bool attribute_values(framesrv::Rp66File& file, const char* set_type, const std::string& object,
                      const char* label, std::vector<platform::Variant>& values,
                      framesrv::Rp66Repcode* repcode, std::string* units) {
  framesrv::Rp66Repcode code = framesrv::kRp66NoType;
  std::string unit_text;
  values.clear();
  if (file.GetAttribute(set_type, object.c_str(), label, code, unit_text, values) != 1) {
    return false;
  }
  if (repcode != nullptr) *repcode = code;
  if (units != nullptr) *units = std::move(unit_text);
  return true;
}

// An attribute read without values gives true and an empty text; on false, text keeps its old
// content.
bool first_text(framesrv::Rp66File& file, const char* set_type, const std::string& object,
                const char* label, std::string& text) {
  std::vector<platform::Variant> values;
  if (!attribute_values(file, set_type, object, label, values)) return false;
  text.clear();
  if (!values.empty()) framesrv::Rp66OleVarToCString(text, values.front());
  return true;
}

void origin_and_copy(const std::string& obname, int32_t& origin, int32_t& copy) {
  int32_t numbers[2] = {0, 0};
  size_t at = 0;
  for (int32_t& number : numbers) {
    while (at < obname.size() && obname[at] == ' ') ++at;
    const size_t digits = at;
    while (at < obname.size() && obname[at] >= '0' && obname[at] <= '9') {
      number = number * 10 + (obname[at] - '0');
      // Stopping here bounds number at 29999 * 10 + 9, so a long run of digits cannot overflow.
      if (number > kLargestObnameNumber) break;
      ++at;
    }
    // One bad number voids both: "2 X" gives 0 and 0, just as "0 0 X" does.
    if (at == digits || number > kLargestObnameNumber) {
      origin = copy = 0;
      return;
    }
  }
  origin = numbers[0];
  copy = numbers[1];
}

// The fallback serves only a borehole index with neither unit stated; an empty index type gives
// seconds.
std::string frame_index_units(const std::string& spacing_units, const std::string& first_min_units,
                              const std::string& first_index_type, const std::string& fallback) {
  if (stated(spacing_units)) return spacing_units;
  if (stated(first_min_units)) return LasUnitName(first_min_units);
  // An index that is no borehole depth is a time.
  if (first_index_type.find(kBoreholeIndexType) == std::string::npos) return kSecondsUnit;
  return fallback;
}

}  // namespace asciicore

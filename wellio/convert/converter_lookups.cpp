/*
 * Gives the converters their shared lookups: representation codes carried between DLIS and LIS, a
 * minimum or sum over referenced objects, a long name joined from attributes, generated names and
 * a table of names seen. The three reductions differ only in the mode they hand to one common
 * routine, which searches in a scratch block of its own. The long name is built piece by piece
 * under the length limit of the caller's result. Most failures to read a value leave a piece out
 * or give a default instead of ending the work.
 */
#include "wellio/convert/converter_lookups.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_search.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;

// Both marks are the same one-character text; the argument position decides whether it stands for
// the attribute label or the units.
constexpr std::string_view kCurrentAttribute = "\"";
constexpr std::string_view kAsStored = "\"";

// ---- Representation codes ----

constexpr std::array<std::pair<int32_t, int32_t>, 21> kLisCodeOfDlis = {{
    {1, 49}, {2, 68}, {3, 68}, {4, 68}, {5, 68}, {6, 68}, {7, 68}, {8, 68}, {9, 68}, {12, 56},
    {13, 79}, {14, 73}, {15, 66}, {16, 73}, {17, 73}, {18, 73}, {19, 65}, {20, 65}, {21, 65},
    {26, 66}, {27, 65},
}};

// Not the inverse of the table above: DLIS code 2 goes to LIS 68, which comes back as 6.
constexpr std::array<std::pair<int32_t, int32_t>, 14> kDlisCodeOfLis = {{
    {49, 1}, {50, 6}, {56, 12}, {65, 20}, {66, 15}, {68, 6}, {69, 6}, {70, 6}, {73, 14},
    {79, 13}, {80, 6}, {81, 16}, {83, 20}, {85, 15},
}};

template <std::size_t N>
int32_t mapped(const std::array<std::pair<int32_t, int32_t>, N>& map, int32_t code,
               int32_t none) {
  for (const auto& [key, value] : map) {
    if (key == code) return value;
  }
  return none;
}

// ---- Reductions ----

enum class Reduction { minimum, minimumOfSums, sum };

// The context must stand at the attribute holding the references. Status stays 1 and the value
// absent until one object yields a number; after that, references that cannot be read or found are
// skipped and status is 0. With two objects whose labels hold 3 and 4, then 2 and 6, the minimum
// of sums is 7.
void reduce(const int32_t& context, std::string_view set_type, std::string_view first_label,
            std::string_view second_label, const int32_t& references, const int32_t& element,
            float& value, FixedText units, int32_t& status, Reduction reduction) {
  status = 1;
  value = codes::kAbsentReal;
  int32_t ignored = 0;
  ScratchBlock search(context, ignored);
  if (!search.made()) return;
  int32_t found = 0;
  {
    ConverterWildcards star;
    FNDSET(search.block(), "*", set_type, 2, found);
  }
  if (found != 0) return;
  bool first = true;
  std::string read_units(kAsStored);
  for (int32_t k = 1; k <= references; ++k) {
    int32_t read = 0;
    const int32_t origin =
        IGTVL(context, kCurrentAttribute, codes::kObnameOrigin, kAsStored, k, read);
    if (is_failure(read)) continue;
    const int32_t copy = IGTVL(context, kCurrentAttribute, codes::kObnameCopy, kAsStored, k, read);
    if (is_failure(read)) continue;
    TextBuffer<255> identifier;
    CGTVL(identifier.text_arg(), context, kCurrentAttribute, codes::kObnameIdentifier, kAsStored,
          k, read);
    if (is_failure(read)) continue;
    int32_t located = 0;
    {
      // The identifier is a name of the file, never a pattern.
      CallersWildcards callers;
      put_in_force(kNoWildcards);
      FNDOBJ(search.block(), identifier.trimmed(), copy, origin, 0, 2, located);
    }
    if (located != 0) continue;
    TextBuffer<255> first_units;
    // The units come from the first object that yields a value, and later objects are read in
    // them. If an object fails before that, the next one sets the units anew.
    if (first) {
      CGTUT(first_units.text_arg(), search.block(), first_label, ignored);
      read_units = first_units.trimmed().empty() ? std::string(kAsStored)
                                                 : std::string(first_units.trimmed());
    }
    float v = RGTVL(search.block(), first_label, 0, read_units, element, read);
    if (is_failure(read)) continue;
    // Both terms must be readable, otherwise the object adds nothing to the result.
    if (reduction == Reduction::minimumOfSums) {
      v += RGTVL(search.block(), second_label, 0, read_units, element, read);
      if (is_failure(read)) continue;
    }
    // The first value replaces the absent value instead of being compared with it: -50000 would
    // win nearly any minimum and spoil a sum.
    if (first) {
      value = v;
      units.assign(first_units.trimmed());
      status = 0;
      first = false;
    } else if (reduction == Reduction::sum) {
      value += v;
    } else if (v < value) {
      value = v;
    }
  }
}

// ---- LONG-NAME texts ----

// The text being built, at most `limit` characters: once it has reached
// the limit before a value, the building stops there as it is.
class LongNameText {
 public:
  LongNameText(int32_t context, std::size_t limit) : context_(context), limit_(limit) {}

  bool stopped() const { return stopped_; }
  const std::string& text() const { return text_; }

  // A failed count reads as zero, so the builder treats a missing attribute like an empty one.
  int32_t count(std::string_view label) const {
    int32_t status = 0;
    const int32_t n = IGTCT(context_, label, status);
    return is_failure(status) ? 0 : n;
  }

  // Joins element `element` of the attribute by `before` (an empty text
  // becomes `lead` and the value) and puts `after` behind it; false when
  // nothing was placed (stopped, or the value cannot be read).
  bool join(std::string_view label, int32_t element, std::string_view before,
            std::string_view after = {}, std::string_view lead = {}) {
    if (stopped_) return false;
    // Tested before the value is read, so a text cut exactly to the limit counts as stopped only
    // when another piece is asked for.
    if (text_.size() >= limit_) {
      stopped_ = true;
      return false;
    }
    TextBuffer<255> value;
    int32_t status = 0;
    CGTVL(value.text_arg(), context_, label, 0, kAsStored, element, status);
    if (is_failure(status)) return false;
    // Trailing blanks go first, so that a separator never follows a blank.
    text_ = std::string(without_trailing_blanks(text_));
    text_ += text_.empty() ? lead : before;
    text_ += value.trimmed();
    text_ += after;
    if (text_.size() > limit_) text_.resize(limit_);
    return true;
  }

 private:
  int32_t context_;
  std::size_t limit_;
  std::string text_;
  bool stopped_ = false;
};

// The order of the calls is the word order of the name. Quantity Resistivity, altered form Average
// and entity Formation give "Resistivity (Average) of Formation".
void build_long_name(LongNameText& text) {
  for (const std::string_view label : {"GENERAL-MODIFIER", "QUANTITY-MODIFIER"}) {
    for (int32_t k = 1, n = text.count(label); k <= n; ++k) text.join(label, k, " ");
  }
  if (text.count("QUANTITY") > 0) text.join("QUANTITY", 1, " ");
  if (text.count("ALTERED-FORM") > 0) {
    text.join("ALTERED-FORM", 1, " (", ")", "(");
  }
  if (text.count("ENTITY-PART") > 0) text.join("ENTITY-PART", 1, " of ");
  if (text.count("ENTITY-PART-NUMBER") > 0) text.join("ENTITY-PART-NUMBER", 1, " ");
  bool entity_placed = false;
  for (int32_t k = 1, n = text.count("ENTITY-MODIFIER"); k <= n; ++k) {
    // The join stands left of the || so that it runs for each modifier; the other way round, the
    // first success would skip the rest. A modifier that was not placed leaves " of " to the next
    // piece.
    entity_placed = text.join("ENTITY-MODIFIER", k, entity_placed ? " " : " of ") || entity_placed;
  }
  if (text.count("ENTITY") > 0) text.join("ENTITY", 1, entity_placed ? " " : " of ");
  for (int32_t k = 1, n = text.count("CONDITIONS"); k <= n; ++k) {
    // Each condition carries its own comma: A and B after X give "X, A, B,". The last comma
    // separates a source that follows; otherwise CVLNAM blanks it.
    text.join("CONDITIONS", k, k == 1 ? ", " : " ", ",");
  }
  bool source_placed = false;
  const int32_t parts = text.count("SOURCE-PART");
  const int32_t numbers = text.count("SOURCE-PART-NUMBER");
  // Parts and numbers alternate: parts P and Q with numbers 1 and 2 give " from P 1, Q 2". The
  // longer list runs on alone.
  for (int32_t k = 1; k <= std::max(parts, numbers); ++k) {
    if (k <= parts) {
      source_placed = text.join("SOURCE-PART", k, source_placed ? ", " : " from ") || source_placed;
    }
    if (k <= numbers) {
      source_placed =
          text.join("SOURCE-PART-NUMBER", k, source_placed ? " " : " from ") || source_placed;
    }
  }
  if (text.count("GENERIC-SOURCE") > 0) {
    text.join("GENERIC-SOURCE", 1, source_placed ? " of " : " from ");
  }
}

}  // namespace

// Gives the form [origin,copy,identifier], as in [1,0,GR]. Any nonzero status from a getter ends
// the work with the result left blank.
void CVOBNM(FixedText result, const int32_t& context, int32_t& status) {
  result.fill();
  TextBuffer<10> origin;
  TextBuffer<10> copy;
  TextBuffer<255> identifier;
  status = 0;
  CGTOOR(origin.text_arg(), context, status);
  if (status != 0) return;
  CGTOCN(copy.text_arg(), context, status);
  if (status != 0) return;
  CGTOID(identifier.text_arg(), context, status);
  if (status != 0) return;
  result.assign("[" + std::string(origin.trimmed()) + "," + std::string(copy.trimmed()) + "," +
                std::string(identifier.trimmed()) + "]");
}

// Elements 2, 3 and 4 give 24. An attribute that is unreadable or has no elements gives 0 with
// status 0; status 3 marks a code outside the integer class or a product beyond 32 bits.
int32_t CVPROD(const int32_t& context, std::string_view label, int32_t& status) {
  status = 0;
  int32_t read = 0;
  const int32_t code = IGTLRP(context, label, read);
  if (is_failure(read)) return 0;
  if (RPGIRP(code, 0, read) != codes::kIntegerClass) {
    status = 3;
    return 0;
  }
  const int32_t count = IGTCT(context, label, read);
  if (is_failure(read) || count <= 0) return 0;
  int64_t product = 1;
  for (int32_t k = 1; k <= count; ++k) {
    // Checking the range after each factor keeps the 64-bit product itself from overflowing, since
    // both factors fit 32 bits.
    product *= IGTVL(context, label, 0, kAsStored, k, read);
    // The counts size the channel buffers: an overflow is no count.
    if (product > std::numeric_limits<int32_t>::max() ||
        product < std::numeric_limits<int32_t>::min()) {
      status = 3;
      return 0;
    }
  }
  return static_cast<int32_t>(product);
}

// The caller keeps counter and letter between calls. The counter advances before use: 0 and A give
// "1A", while 999 and A give "0B". Past Z the result stays blank.
void CVGNAM(FixedText result, int32_t& counter, int32_t& letter) {
  result.fill();
  if (++counter > 999) {
    counter = 0;
    ++letter;
  }
  if (letter < 'A' || letter > 'Z') return;
  result.assign(std::to_string(counter) + static_cast<char>(letter));
}

void CVRMIN(const int32_t& context, std::string_view set_type, std::string_view label,
            const int32_t& references, const int32_t& element, float& value, FixedText units,
            int32_t& status) {
  reduce(context, set_type, label, {}, references, element, value, units, status,
         Reduction::minimum);
}

void CVRMNS(const int32_t& context, std::string_view set_type, std::string_view first_label,
            std::string_view second_label, const int32_t& references, const int32_t& element,
            float& value, FixedText units, int32_t& status) {
  reduce(context, set_type, first_label, second_label, references, element, value, units, status,
         Reduction::minimumOfSums);
}

void CVRSUM(const int32_t& context, std::string_view set_type, std::string_view label,
            const int32_t& references, const int32_t& element, float& value, FixedText units,
            int32_t& status) {
  reduce(context, set_type, label, {}, references, element, value, units, status, Reduction::sum);
}

// Codes without a counterpart, such as 10 or 22, give -1.
int32_t DLLREP(const int32_t& code) { return mapped(kLisCodeOfDlis, code, -1); }

// An unlisted code gives 15. The state flag affects LIS 49 alone, the one key that maps to 1.
int32_t LDDREP(const int32_t& code) {
  const int32_t value = mapped(kDlisCodeOfLis, code, 15);
  return value == 1 && converter_state().lis49AsCode6 != 0 ? 6 : value;
}

void CVHCLR() {
  int32_t(&slots)[256] = converter_state().nameSeen;
  std::fill(std::begin(slots), std::end(slots), 0);
}

// Returns 1 when the slot was already taken since the last CVHCLR, which does not prove the same
// name: only the first four characters count, and "AB" (65 + 2 * 66) and "CA" (67 + 2 * 65) both
// hash to 197. The unsigned cast keeps the index from going negative.
int32_t CVHSET(std::string_view name) {
  constexpr std::array<int32_t, 4> kWeights = {1, 2, 5, 7};
  int32_t hash = 0;
  for (std::size_t k = 0; k < kWeights.size() && k < name.size(); ++k) {
    hash += static_cast<unsigned char>(name[k]) * kWeights[k];
  }
  int32_t& slot = converter_state().nameSeen[hash % 256];
  if (slot != 0) return 1;
  slot = 1;
  return 0;
}

// Drops trailing blanks and tabs, then copies what fits. The destination beyond the copied count
// is left as it was, so callers must go by that count; a blank source copies nothing.
void CPYNTB(FixedText destination, std::string_view source, int32_t& copied) {
  const std::size_t end = source.find_last_not_of(" \t");
  const std::size_t length = end == std::string_view::npos ? 0 : end + 1;
  copied = static_cast<int32_t>(std::min<std::size_t>(length, destination.length()));
  std::copy_n(source.data(), copied, destination.data());
}

void CVLNAM(FixedText result, const int32_t& context, int32_t& status) {
  status = 0;
  LongNameText text(context, static_cast<std::size_t>(result.length()));
  build_long_name(text);
  std::string built = text.text();
  // A comma left by the last condition has no source behind it and becomes a blank. A text stopped
  // at the limit keeps its last character.
  if (!text.stopped() && !built.empty() && built.back() == ',') built.back() = ' ';
  result.assign(built);
}

}  // namespace wellio

#include "wellio/store/value_getter.h"

#include <array>
#include <cstring>
#include <limits>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/value_layout.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace ew = entry_words;
namespace af = attribute_flags;
namespace ef = element_flags;
namespace codes = store_codes;

constexpr int32_t kTextLength = 255;

// The code tables' answers for the primary subfield of a code, kept by code
// the first time the tables gave them without a signal (the tables never
// change): a walk over every value asks them once a code, not once a value.
struct PrimaryOfCode {
  bool kept = false;
  int32_t code = 0;        // the primary subfield's code
  int32_t subfield = 0;    // its number
  int32_t offset = 0;      // its first word in the element
  int32_t least_size = 0;  // least_element_size of the code
};
constexpr int32_t kCodesKept = 256;
std::array<PrimaryOfCode, kCodesKept> primaries_of_codes;
// RPGIRP's internal code of a code's values, 0 until kept.
std::array<int32_t, kCodesKept> internal_codes{};

bool kept_code(int32_t code) { return code > 0 && code < kCodesKept; }

// subfield_of asking the code tables (and keeping a primary subfield's
// answers when they came without a signal).
[[gnu::noinline]] bool subfield_from_tables(int32_t code, int32_t subfield, FoundElement& found,
                                            int32_t& offset, int32_t& least_size, int32_t& status) {
  const bool primary = subfield == 0 && kept_code(code);
  int32_t asked = 0;
  found.code = IGSFRC(code, subfield, asked);
  if (is_failure(asked)) {
    status = asked;
    return false;
  }
  // Kept only when no table signalled (a handler may have settled a signal
  // to a status that is no failure).
  bool quiet = asked == 0;
  found.subfield = subfield > 0 ? subfield : IGPRSF(code, asked);
  quiet = quiet && asked == 0;
  offset = found.subfield >= 2 ? RPGGSO(found.subfield, code, asked) : 0;
  quiet = quiet && asked == 0;
  least_size = least_element_size(code);
  if (primary && quiet) {
    primaries_of_codes[static_cast<std::size_t>(code)] = {true, found.code, found.subfield, offset,
                                                          least_size};
  }
  return true;
}

// The subfield read and its code; the offset of its first word in the
// element and the words an element of the code needs at least. False with
// the table's status for a subfield the code has not. Inline for a primary
// subfield whose answers are kept: every value a walk reads asks it.
bool subfield_of(int32_t code, int32_t subfield, FoundElement& found, int32_t& offset,
                 int32_t& least_size, int32_t& status) {
  if (subfield != 0 || !kept_code(code) ||
      !primaries_of_codes[static_cast<std::size_t>(code)].kept) {
    return subfield_from_tables(code, subfield, found, offset, least_size, status);
  }
  const PrimaryOfCode& kept = primaries_of_codes[static_cast<std::size_t>(code)];
  found.code = kept.code;
  found.subfield = kept.subfield;
  offset = kept.offset;
  least_size = kept.least_size;
  return true;
}

// RPGIRP of a code's values (subfield 0), kept once it came without a signal.
int32_t internal_code(int32_t code, int32_t& status) {
  if (kept_code(code) && internal_codes[static_cast<std::size_t>(code)] != 0) {
    return internal_codes[static_cast<std::size_t>(code)];
  }
  const int32_t internal = RPGIRP(code, 0, status);
  if (kept_code(code) && status == 0) internal_codes[static_cast<std::size_t>(code)] = internal;
  return internal;
}

// The template entry of an AB's label: at the template cursor, else the
// first one of the label; -1 when the template has none.
int32_t entry_of_label(const TemplateWords& sh, int32_t at, int32_t label) {
  const auto holds = [&](int32_t p) {
    return sh.holds_entry(p) && p < sh.words[0] && sh.words[p + ew::kLabel] == label;
  };
  if (holds(at)) return at;
  for (int32_t p = 1; p < sh.words[0] && sh.holds_entry(p); p += ew::kWords) {
    if (holds(p)) return p;
  }
  return -1;
}

// The replacement of a special float and the warning that reports it.
struct SpecialRead {
  double value;
  int32_t object_code;
  int32_t template_code;
};

bool special_read(int32_t kind, bool double_cell, SpecialRead& read) {
  const double largest = double_cell ? std::numeric_limits<double>::max()
                                     : static_cast<double>(std::numeric_limits<float>::max());
  switch (kind) {
    case special_floats::kPlusInfinity:
      read = {largest, codes::kObjectPlusInfinity, codes::kTemplatePlusInfinity};
      return true;
    case special_floats::kMinusInfinity:
      // The most negative finite value: the original design gave the
      // smallest positive normal value, which turned -infinity into a
      // positive number.
      read = {-largest, codes::kObjectMinusInfinity, codes::kTemplateMinusInfinity};
      return true;
    case special_floats::kNotANumber:
      read = {0.0, codes::kObjectNotANumber, codes::kTemplateNotANumber};
      return true;
    default:
      return false;
  }
}

// The element's value into the cleared cell, a special float replaced.
void read_value(const FoundElement& f, int32_t& status) {
  int32_t* pool = library_pool();
  ValueCell& cell = value_cell();
  int32_t local = 0;
  const int32_t internal = internal_code(f.code, local);
  local = 0;
  const int32_t word = pool[f.value_index];
  const bool text_item = internal == kInternalText && word != kValueInside;
  // A text read from its item fills the cell's first kTextLength
  // characters, so those are blanked only when none is read.
  cell.set_double(0.0);
  cell.length = 0;
  if (!text_item) cell.clear_text();
  cell.code = f.code;
  cell.set_word(0, word);
  if (internal == kInternalDouble) cell.set_word(1, pool[f.value_index + 1]);
  if (text_item) {
    // The item's characters (at most kTextLength, as MMGSVL gives them) into
    // the cell, which blanks only what it held beyond them: a text read
    // after a text is not padded to kTextLength first. An item MMGSVL
    // refuses leaves the text blank.
    std::string_view text;
    if (short_item_text(pool, word, kTextLength, "MMGSVL", text, local)) {
      const auto count = static_cast<int32_t>(text.size());
      cell.text_arg(count).assign(text);
      cell.blank_text_from(count);
      cell.length = count;
    } else {
      cell.clear_text();
    }
  }
  const int32_t flags = pool[f.flags_index];
  SpecialRead special{};
  if ((flags & ef::kSpecial) != 0 && (flags & special_bit(f.subfield)) != 0 &&
      special_read(word, internal == kInternalDouble, special)) {
    const int32_t warning = f.object ? special.object_code : special.template_code;
    if (internal == kInternalDouble) {
      cell.set_double(special.value);
      status = SIGNLD(GETEDT(), warning, "SGTVL", "D ", special.value);
    } else {
      const auto real = static_cast<float>(special.value);
      cell.set_word(1, 0);
      cell.set_real(real);
      status = SIGNLR(GETEDT(), warning, "SGTVL", "R ", real);
    }
  }
  if (severity_of(local) > severity_of(status)) status = local;
}

}  // namespace

void clear_value_cell() {
  ValueCell& cell = value_cell();
  cell.set_double(0.0);
  cell.length = 0;
  cell.clear_text();
}

ElementSearch find_element(int32_t context, std::string_view label, int32_t subfield,
                           int32_t element, std::string_view routine, FoundElement& found,
                           int32_t& status) {
  status = 0;
  found = {};
  const int32_t* c = checked_context(context, routine, status);
  if (c == nullptr) return ElementSearch::missing;
  const bool object = c[cw::kObject] != -1;
  // Negative elements are refused as 0 is: they would address words before
  // the element area.
  if (element <= 0) {
    status = SIGNLI(GETEDT(), codes::kBadElement, routine, "I ", element);
    return ElementSearch::missing;
  }
  if (!is_cursor_key(label)) {
    find_label_from_cursor(context, label, object, status);
    if (status != 0) return ElementSearch::missing;
  }
  int32_t* pool = library_pool();
  c = context_block(context);
  int32_t saved_count = 0;
  int32_t ab_label = -1;  // the label whose template entry an object falls back on
  int32_t offset = 0;
  int32_t least_size = 0;
  if (object) {
    if (c[cw::kAttribute] == -1) {
      status = codes::kAttributeNotFound;
      return ElementSearch::untouched;
    }
    const ValueHolder h = holder_of_attribute_at(c[cw::kAttribute]);
    if (!h.found()) {
      status = signal_invalid_context(routine);
      return ElementSearch::missing;
    }
    found.units_kind = h.units_kind();
    ab_label = h.label();
    const bool own = (h.flags() & (af::kInvariant | af::kValueStored)) == af::kValueStored;
    if ((h.flags() & af::kInvariant) == 0 && is_absent(h.flags())) {
      status = codes::kAbsentValue;
      return ElementSearch::missing;
    }
    if (own && (element == 1 || h.has_block())) {
      saved_count = h.count();
      if (h.has_block() && element > saved_count) {
        status = codes::kBadElement;
        return ElementSearch::missing;
      }
      if (!subfield_of(h.code(), subfield, found, offset, least_size, status)) {
        return ElementSearch::missing;
      }
      const int32_t at = element_index(h, element, least_size);
      if (at == -1) {
        status = signal_invalid_context(routine);
        return ElementSearch::missing;
      }
      if ((pool[at] & ef::kSet) != 0) {
        found.object = true;
        found.flags_index = at;
        found.value_index = at + 1 + offset;
        return ElementSearch::found;
      }
    }
    status = codes::kTemplateValue;
  }

  // Template mode.
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return ElementSearch::missing;
  }
  const int32_t* row = checked_row(c[cw::kSet], routine, status);
  TemplateWords sh;
  if (row == nullptr || !checked_template(row, sh, routine, status)) return ElementSearch::missing;
  int32_t p = c[cw::kTemplate];
  if (ab_label != -1) {
    // The entry of the AB's own label, which the template cursor need not
    // stand on (the label one double quote names the AB alone).
    p = entry_of_label(sh, p, ab_label);
    if (p == -1) {
      status = codes::kAttributeNotFound;
      return ElementSearch::missing;
    }
    context_block(context)[cw::kTemplate] = p;
  } else if (p == -1) {
    status = codes::kAttributeUnpositioned;
    return ElementSearch::missing;
  } else if (!checked_position(sh, p, routine, status)) {
    return ElementSearch::missing;
  }
  const ValueHolder h = holder_of_entry(sh.words + p);
  found.units_kind = h.units_kind();
  int32_t count = (h.flags() & af::kDefaultCount) != 0 ? 1 : h.count();
  if (saved_count > count) count = saved_count;
  if (element > count) {
    status = codes::kBadElement;
    return ElementSearch::missing;
  }
  if (!subfield_of(h.code(), subfield, found, offset, least_size, status)) {
    return ElementSearch::missing;
  }
  // An element beyond the template's storage (an object may count more
  // elements than its template holds) is the default, never read past it.
  const int32_t at = element_index(h, element, least_size);
  if (at == -1 || (pool[at] & ef::kSet) == 0) {
    status = codes::kDefaultValue;
    return ElementSearch::by_default;
  }
  found.flags_index = at;
  found.value_index = at + 1 + offset;
  return ElementSearch::found;
}

void SGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
           const int32_t& element, int32_t& units_kind, int32_t& status) {
  FoundElement found;
  const ElementSearch search = find_element(context, label, subfield, element, "SGTVL", found, status);
  if (found.units_kind != 0) units_kind = found.units_kind;
  if (search == ElementSearch::untouched) return;
  if (search != ElementSearch::found) {
    clear_value_cell();
    // The default is a value of the attribute's code, cleared.
    if (search == ElementSearch::by_default) value_cell().code = found.code;
    return;
  }
  if (found.object && (library_pool()[found.flags_index] & null_bit(found.subfield)) != 0) {
    clear_value_cell();
    status = codes::kNullValue;
    return;
  }
  read_value(found, status);
}

}  // namespace wellio

#include "wellio/store/value_storing.h"

#include <algorithm>
#include <bit>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/value_layout.h"
#include "wellio/store/value_units.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace af = attribute_flags;
namespace ef = element_flags;
namespace codes = store_codes;
namespace texts = store_texts;

constexpr int32_t kUvariCode = 18;
constexpr int32_t kIdentCode = 19;
constexpr int32_t kOriginCode = 22;
constexpr int32_t kObnameCode = 23;
constexpr int32_t kObjrefCode = 24;
constexpr int32_t kAttrefCode = 25;
constexpr int32_t kLargestUvari = 1073741823;  // 2^30 - 1
constexpr int32_t kLisUnits = 1;
constexpr int32_t kDlisUnits = 2;
constexpr int32_t kLongTextFlags = 0x800;
constexpr int32_t kTextLength = StagedValue::kTextLength;

bool element_positive(int32_t element, std::string_view routine, int32_t& status) {
  if (element > 0) return true;
  status = SIGNLI(GETEDT(), codes::kElementNotPositive, routine, "I ", element);
  return false;
}

// The holder at the block's cursors (nullptr words after "INVALID CONTEXT").
ValueHolder target_holder(int32_t context, ValueTarget target, std::string_view routine,
                          int32_t& status) {
  if (target == ValueTarget::object) {
    return holder_of_attribute(
        checked_attribute(context_block(context)[cw::kAttribute], routine, status));
  }
  int32_t* entry = entry_at_cursor(context, routine, status);
  return entry == nullptr ? ValueHolder{} : holder_of_entry(entry);
}

// The subfields of a code (1 for a code without a table row).
int32_t subfields_of(int32_t code) {
  const RepCodeRow* row = rep_code_row(code);
  return row != nullptr && row->internal > 0 ? row->subfields : 1;
}

// The holder's count, code and units, and the subfield to store (its code,
// internal code and first word) for `subfield` (0: the code's primary one).
// Refusals are signalled under `routine`, the code table's failures returned.
bool fill_slot(const ValueHolder& h, int32_t subfield, std::string_view routine, ValueSlot& slot,
               int32_t& status) {
  slot.count = h.count();
  slot.code = h.code();
  slot.units = h.units();
  slot.units_kind = h.units_kind();
  slot.subfields = subfields_of(slot.code);
  slot.least_element_size = least_element_size(slot.code);
  if (subfield < 0 || subfield > slot.subfields) {
    status = SIGNLII(GETEDT(), kStatusInvalidSubfield, routine, "II ", subfield, slot.code);
    return false;
  }
  int32_t asked = 0;
  slot.subfield = subfield > 0 ? subfield : IGPRSF(slot.code, asked);
  if (!is_failure(asked)) slot.subfield_code = IGSFRC(slot.code, slot.subfield, asked);
  if (!is_failure(asked)) slot.internal = RPGIRP(slot.subfield_code, 0, asked);
  if (!is_failure(asked)) slot.offset = RPGGSO(slot.subfield, slot.code, asked);
  if (is_failure(asked)) {
    status = asked;
    return false;
  }
  return true;
}

// The attribute of the label at the block's cursors and the subfield to
// store: refusals signalled under `routine`, failures of the label search
// and of the code table returned. False after either.
bool open_slot(int32_t context, std::string_view label, int32_t subfield, int32_t element,
               ValueTarget target, std::string_view routine, ValueSlot& slot, int32_t& status) {
  status = 0;
  ValueHolder h;
  if (target == ValueTarget::object) {
    if (object_at_cursor(context, routine, status) == nullptr ||
        !element_positive(element, routine, status)) {
      return false;
    }
    h = holder_of_attribute(attribute_to_change(context, label, routine, routine, status));
    if (!h.found()) return false;
  } else {
    int32_t* entry = entry_to_change(context, label, routine, status);
    if (entry == nullptr || !element_positive(element, routine, status)) return false;
    h = holder_of_entry(entry);
    // An invariant attribute's template values stay within its count.
    if ((h.flags() & af::kInvariant) != 0 && element > h.count()) {
      status = SIGNLI(GETEDT(), codes::kBadElement, routine, "I ", element);
      return false;
    }
  }
  if (!fill_slot(h, subfield, routine, slot, status)) return false;
  const int32_t* row = checked_row(context_block(context)[cw::kSet], routine, status);
  if (row == nullptr) return false;
  slot.fid = row[row_words::kFid];
  return true;
}

// Where the elements of a setter go: the holder at the block's cursors,
// found again before each step as the checked routine does, or one found
// once (an attribute held open by AttributeValueWriter).
class HolderAtCursor {
 public:
  HolderAtCursor(int32_t context, ValueTarget target) : context_(context), target_(target) {}
  ValueHolder operator()(std::string_view routine, int32_t& status) const {
    return target_holder(context_, target_, routine, status);
  }

 private:
  int32_t context_;
  ValueTarget target_;
};

class HolderKept {
 public:
  explicit HolderKept(const ValueHolder& h) : h_(h) {}
  ValueHolder operator()(std::string_view, int32_t&) const { return h_; }

 private:
  ValueHolder h_;
};

// Room for the element in `h`: the pool index of its flag word, or -1
// after a failure (the attribute as it was).
int32_t claim_element(const ValueHolder& h, ValueTarget target, int32_t element,
                      const ValueSlot& slot, std::string_view routine, int32_t& status) {
  int32_t* pool = library_pool();
  int32_t room = 0;
  if (target == ValueTarget::object) {
    // SCHKAE's work on the holder in hand; the one element kept inside,
    // counted already, has its room.
    if (element != 1 || h.has_block() || h.count() < 1) {
      make_value_room(h, element, element == 1, "SCHKAE", texts::kCannotMakeObjectValues, room);
    }
  } else if (element == 1 && slot.subfields == 1 && !h.has_block()) {
    // The template's one element of a code of one subfield stays inside.
    make_value_room(h, element, true, "SCHKTE", texts::kCannotMakeTemplateValues, room);
  } else if (element > h.count() || !h.has_block()) {
    SCHKTE(static_cast<int32_t>(h.record() - pool), element, slot.subfields, room);
  }
  if (is_failure(room)) {
    status = room;
    return -1;
  }
  const int32_t at = h.code() == slot.code ? element_index(h, element, slot.least_element_size)
                                           : element_index(h, element);
  if (at == -1) status = signal_invalid_context(routine);
  return at;
}

// The element and the attribute marked as holding a value.
void mark_stored(const ValueHolder& h, ValueTarget target, int32_t element, const ValueSlot& slot,
                 int32_t flag_index) {
  library_pool()[flag_index] |= ef::kSet;
  if (target == ValueTarget::object && element > slot.count) {
    h.set_flags(h.flags() & ~(af::kDefaultCount | af::kTemplateCount));
  }
  h.set_flags(h.flags() | af::kValueStored | af::kPresent);
}

// Room for the element, `write` given the pool indexes of its flag word and
// of the subfield's first word, then the element and the attribute marked.
template <class Holder, class Write>
void write_element(const Holder& holder, ValueTarget target, int32_t element, const ValueSlot& slot,
                   std::string_view routine, int32_t& status, Write write) {
  const ValueHolder h = holder(routine, status);
  if (!h.found()) return;
  const int32_t at = claim_element(h, target, element, slot, routine, status);
  if (at == -1) return;
  write(at, at + 1 + slot.offset);
  int32_t ignored = 0;
  const ValueHolder written = holder("", ignored);
  if (!written.found()) return;
  mark_stored(written, target, element, slot, at);
}

template <class Write>
void write_element(int32_t context, ValueTarget target, int32_t element, const ValueSlot& slot,
                   std::string_view routine, int32_t& status, Write write) {
  write_element(HolderAtCursor(context, target), target, element, slot, routine, status, write);
}

// The subfield's mark in an element's flag word: a value (none), null, or
// a special float.
enum class Mark { value, null, special };

void mark_subfield(int32_t& flags, int32_t subfield, Mark mark) {
  flags &= ~(null_bit(subfield) | special_bit(subfield));
  if (mark == Mark::null) flags |= null_bit(subfield);
  if (mark == Mark::special) flags |= ef::kSpecial | special_bit(subfield);
  constexpr int32_t kAnySpecial = 0x70000;
  if ((flags & kAnySpecial) == 0 && mark != Mark::special) flags &= ~ef::kSpecial;
}

// A UVARI value outside 0..2^30 - 1 held to it, the replacement signalled
// under the setter's `routine`.
int32_t limited_with_report(int32_t value, std::string_view routine) {
  const int32_t used = value < 0 ? 0 : kLargestUvari;
  SIGNLCII(GETEDT(), kStatusValueReplaced, routine, "CII ", texts::kLimitedCode, value, used);
  return used;
}

// An integer stored into a subfield: UVARI values held to 0..2^30 - 1.
// Inline: asked for every integer; the report is out of line.
inline int32_t limited(int32_t value, int32_t code, std::string_view routine) {
  if (code != kUvariCode || (value >= 0 && value <= kLargestUvari)) return value;
  return limited_with_report(value, routine);
}

void store_double(int32_t position, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  int32_t* pool = library_pool();
  pool[position] = static_cast<int32_t>(static_cast<uint32_t>(bits));
  pool[position + 1] = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
}

// A text as a string item of the file into the value word: an IDENT raised
// to upper case over its identifier length (after it is cut to 255
// characters, the buffer's length) unless `raise` is false, any other code
// `length` characters (-1 without trailing blanks). The status of a failure
// is kept.
void store_text(int32_t position, std::string_view text, int32_t length, int32_t code,
                int32_t fid, int32_t& status, bool raise = true) {
  int32_t* pool = library_pool();
  int32_t si = 0;
  int32_t stored = 0;
  if (code == kIdentCode && !raise) {
    const std::string_view cut = text.substr(0, std::min<std::size_t>(text.size(), kTextLength));
    MMALSH(pool, cut, LENID(cut), 1, fid, 0, si, stored);
  } else if (code == kIdentCode) {
    const std::string_view cut = text.substr(0, std::min<std::size_t>(text.size(), kTextLength));
    const int32_t n = LENID(cut);
    TextBuffer<kTextLength> upper;
    UPCASN(cut, n, upper.text_arg());
    MMALSH(pool, upper.view(), n, 1, fid, 0, si, stored);
  } else {
    MMALSH(pool, text, length < 0 ? -1 : length, 0, fid, 0, si, stored);
  }
  if (is_failure(stored)) {
    status = stored;
    return;
  }
  pool[position] = si;
}

// The identifier subfield of an object name: OBNAME's third, OBJREF's and
// ATTREF's fourth.
bool is_name_identifier(int32_t code, int32_t subfield) {
  return (code == kObnameCode && subfield == 3) ||
         ((code == kObjrefCode || code == kAttrefCode) && subfield == 4);
}

// The staged value stored as it stands (its kind is the subfield's and no
// units change).
void store_as_given(const StagedValue& v, const ValueSlot& slot, int32_t position,
                    std::string_view text, int32_t length, int32_t& status) {
  int32_t* pool = library_pool();
  switch (slot.internal) {
    case kInternalInteger:
      pool[position] = limited(v.integer, slot.subfield_code, v.routine);
      break;
    case kInternalReal:
      pool[position] = std::bit_cast<int32_t>(v.real);
      break;
    case kInternalDouble:
      store_double(position, v.dbl);
      break;
    case kInternalLogical:
      pool[position] = v.integer != 0 ? 1 : 0;
      break;
    default:
      store_text(position, text, length, slot.subfield_code, slot.fid, status,
                 !(v.keeps_name_case && is_name_identifier(slot.code, slot.subfield)));
      break;
  }
}

// The units index of a caller's units text for the slot's attribute: its
// kind of units first, then the other.
bool caller_units(std::string_view units, const ValueSlot& slot, int32_t& index,
                  int32_t& status) {
  if (is_as_stored(units)) {
    index = slot.units;
    return true;
  }
  int32_t looked = 0;
  for (int32_t kind : {slot.units_kind, slot.units_kind == kLisUnits ? kDlisUnits : kLisUnits}) {
    index = UNCTOI(units, kind, looked);
    if (!is_failure(looked)) return true;
  }
  status = looked;
  return false;
}

bool units_differ(int32_t caller, int32_t attribute) {
  return caller != 0 && attribute != 0 && caller != attribute;
}

}  // namespace

StagedValue& value_staging() {
  static StagedValue staged;
  return staged;
}

void SSTCNV(const int32_t& context, const int32_t& position, const int32_t& input,
            const int32_t& code, const int32_t& caller_units, const int32_t& attribute_units,
            int32_t& status) {
  const StagedValue& v = value_staging();
  int32_t asked = 0;
  const int32_t destination = RPGIRP(code, 0, asked);
  const bool convert = units_differ(caller_units, attribute_units);
  long double value = 0;
  switch (input) {
    case kInternalInteger:
      value = v.integer;
      break;
    case kInternalReal:
      value = v.real;
      break;
    case kInternalDouble:
      value = v.dbl;
      break;
    case kInternalLogical:
      value = v.integer != 0 ? 1 : 0;
      break;
    case kInternalText:
      if (destination != kInternalText || convert) {
        int32_t read = 0;
        value = CTOD(v.text.view(), read);
        if (is_failure(read)) {
          status = read;
          return;
        }
      }
      break;
    default:
      status = kStatusCompoundLength;
      return;
  }
  if (convert) {
    UnitChange change;
    if (change_between(caller_units, attribute_units, change, status)) {
      value = change.applied(value);
    }
  }
  int32_t* pool = library_pool();
  const auto as_double = static_cast<double>(value);
  switch (destination) {
    case kInternalInteger:
      pool[position] = limited(nearest_integer(as_double), code, v.routine);
      return;
    case kInternalReal:
      pool[position] = std::bit_cast<int32_t>(nearest_single(as_double));
      return;
    case kInternalDouble:
      store_double(position, as_double);
      return;
    case kInternalLogical:
      pool[position] = value != 0 ? 1 : 0;
      return;
    case kInternalText:
      break;
    default:
      status = kStatusCompoundLength;
      return;
  }
  TextBuffer<kTextLength> text;
  if (input == kInternalText) text.text_arg().assign(v.text.view());
  if (input != kInternalText || convert) {
    int32_t written = 0;
    DTOC(text.text_arg(), as_double, written);
    if (is_failure(written)) {
      status = written;
      return;
    }
  }
  int32_t fid = -1;
  int32_t found = 0;
  GTIUFN(context, fid, found);
  if (is_failure(found)) {
    status = found;
    return;
  }
  store_text(position, text.view(), -1, code, fid, status);
}

namespace {

// store_staged_value's work once the slot is open and the caller's units
// index (`caller`) known, into the holder `holder` gives.
template <class Holder>
void store_staged_into(int32_t context, const Holder& holder, ValueTarget target,
                       const ValueSlot& slot, int32_t element, int32_t caller,
                       std::string_view text, int32_t length, int32_t& status) {
  StagedValue& v = value_staging();
  if (v.input == kInternalInteger && slot.subfield_code == kOriginCode) {
    // An origin the file's table does not know is kept as given: it is
    // still this file's number.
    int32_t translated = 0;
    const int32_t here = IGTTOR(context, context, v.integer, translated);
    if (here != -1) v.integer = here;
  }
  const bool as_given = slot.internal == v.input && !units_differ(caller, slot.units);
  // The staged text is read only by a conversion (SSTCNV).
  if (!as_given && v.input == kInternalText) v.text.text_arg().assign(text);
  write_element(holder, target, element, slot, v.routine, status,
                [&](int32_t flags_at, int32_t position) {
                  mark_subfield(library_pool()[flags_at], slot.subfield, Mark::value);
                  if (as_given) {
                    store_as_given(v, slot, position, text, length, status);
                  } else {
                    SSTCNV(context, position, v.input, slot.subfield_code, caller, slot.units,
                           status);
                  }
                });
}

// write_element's steps for a value of the subfield's own kind into element
// 1 kept inside an AB that counts it already (an attribute's common case as
// a reader stores it), the slot's code being the AB's: no room to claim, no
// count to change, no conversion; `write` stores the value at the position
// it is given. False, nothing done, for any other element, which takes
// store_staged_into.
template <class Write>
bool store_inside(const ValueHolder& h, const ValueSlot& slot, int32_t element, Write&& write) {
  if (element != 1 || h.has_block() || h.count() < 1) return false;
  const int32_t at = element_index(h, 1, slot.least_element_size);
  if (at == -1) return false;
  int32_t* pool = library_pool();
  mark_subfield(pool[at], slot.subfield, Mark::value);
  write(at + 1 + slot.offset);
  pool[at] |= ef::kSet;
  h.set_flags(h.flags() | af::kValueStored | af::kPresent);
  return true;
}

// True when an integer goes into the slot as it is given: a subfield that
// holds integers, other than an origin (translated into the file's
// numbering first).
bool integer_as_given(const ValueSlot& slot) {
  return slot.internal == kInternalInteger && slot.subfield_code != kOriginCode;
}

// store_inside for the staged value, when it is of the subfield's own kind.
bool store_inside_as_given(const StagedValue& v, const ValueHolder& h, const ValueSlot& slot,
                           int32_t element, std::string_view text, int32_t length,
                           int32_t& status) {
  if (slot.internal != v.input || (v.input == kInternalInteger && !integer_as_given(slot))) {
    return false;
  }
  return store_inside(h, slot, element, [&](int32_t position) {
    store_as_given(v, slot, position, text, length, status);
  });
}

StagedValue& stage_number(std::string_view routine, int32_t input) {
  StagedValue& v = value_staging();
  v.input = input;
  v.routine = routine;
  v.keeps_name_case = false;
  return v;
}

// The text itself goes into the staging area only when a conversion reads
// it (store_staged_into): a text stored as given is stored from `text`.
StagedValue& stage_text(std::string_view routine, bool keeps_name_case) {
  StagedValue& v = value_staging();
  v.input = kInternalText;
  v.routine = routine;
  v.keeps_name_case = keeps_name_case;
  return v;
}

}  // namespace

void store_staged_value(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                        std::string_view units, std::string_view text, int32_t length,
                        ValueTarget target, int32_t& status) {
  ValueSlot slot;
  if (!open_slot(context, label, subfield, element, target, value_staging().routine, slot,
                 status)) {
    return;
  }
  int32_t caller = 0;
  if (!caller_units(units, slot, caller, status)) return;
  store_staged_into(context, HolderAtCursor(context, target), target, slot, element, caller, text,
                    length, status);
}

void store_number(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                  std::string_view units, ValueTarget target, std::string_view routine,
                  int32_t input, int32_t& status) {
  stage_number(routine, input);
  store_staged_value(context, label, subfield, element, units, {}, -1, target, status);
}

void store_text_value(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                      std::string_view units, std::string_view text, int32_t length,
                      ValueTarget target, std::string_view routine, int32_t& status,
                      bool keeps_name_case) {
  stage_text(routine, keeps_name_case);
  store_staged_value(context, label, subfield, element, units, text, length, target, status);
}

void store_null(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                ValueTarget target, std::string_view routine, int32_t& status) {
  ValueSlot slot;
  if (!open_slot(context, label, subfield, element, target, routine, slot, status)) return;
  write_element(context, target, element, slot, routine, status, [&](int32_t flags_at, int32_t) {
    mark_subfield(library_pool()[flags_at], slot.subfield, Mark::null);
  });
}

void store_long_text(int32_t context, std::string_view label, int32_t subfield, int32_t element,
                     int32_t first, int32_t count, std::string_view text, int32_t total,
                     ValueTarget target, int32_t& status) {
  constexpr std::string_view kRoutine = "PUTLSA";
  ValueSlot slot;
  if (!open_slot(context, label, subfield, element, target, kRoutine, slot, status)) return;
  if (slot.internal != kInternalText) {
    status = SIGNLI(GETEDT(), codes::kNoLongStringCode, kRoutine, "I ", slot.subfield_code);
    return;
  }
  write_element(context, target, element, slot, kRoutine, status,
                [&](int32_t flags_at, int32_t position) {
                  int32_t* pool = library_pool();
                  mark_subfield(pool[flags_at], slot.subfield, Mark::value);
                  if (total == 0) {
                    pool[position] = 0;
                    status = memory_codes::kBlankString;
                    return;
                  }
                  int32_t si = std::max(pool[position], 0);
                  MMPLS(pool, text, total, slot.fid, kLongTextFlags, first, count, si, status);
                  if (!is_failure(status)) pool[position] = si;
                });
}

void store_special_float(int32_t context, std::string_view label, int32_t subfield,
                         int32_t element, int32_t kind, ValueTarget target,
                         std::string_view routine, int32_t& status) {
  ValueSlot slot;
  if (!open_slot(context, label, subfield, element, target, routine, slot, status)) return;
  if (slot.internal != kInternalReal && slot.internal != kInternalDouble) {
    status = SIGNLI(GETEDT(), codes::kNoSpecialFloatCode, routine, "I ", slot.subfield_code);
    return;
  }
  write_element(context, target, element, slot, routine, status,
                [&](int32_t flags_at, int32_t position) {
                  int32_t* pool = library_pool();
                  if (kind >= 0) pool[position] = kind;
                  mark_subfield(pool[flags_at], slot.subfield, Mark::special);
                });
}

bool AttributeValueWriter::open_on_same_object(int32_t context) {
  close();
  const int32_t* c = context_block(context);
  if (c == nullptr || c[cw::kNumber] != context || c[cw::kAttribute] == -1) return false;
  if (!object_checked_ || c[cw::kObject] != object_ || c[cw::kSet] != set_) {
    object_checked_ = false;
    if (c[cw::kObject] < 0 || object_record(c[cw::kObject]) == nullptr) return false;
    const int32_t* row = sdt_row(c[cw::kSet]);
    if (row == nullptr) return false;
    object_checked_ = true;
    object_ = c[cw::kObject];
    set_ = c[cw::kSet];
    fid_ = row[row_words::kFid];
  }
  const ValueHolder h = holder_of_attribute_at(c[cw::kAttribute]);
  if (!h.found() || (h.flags() & af::kInvariant) != 0) return false;
  context_ = context;
  ab_ = c[cw::kAttribute];
  ab_words_ = h.record_words();
  return true;
}

ValueHolder AttributeValueWriter::holder() const {
  return ValueHolder::of_attribute(library_pool() + ab_, ab_words_);
}

bool AttributeValueWriter::keep_slot(KeptSlot& kept, const ValueHolder& h, int32_t subfield,
                                     std::string_view routine, int32_t& status) {
  ValueSlot slot;
  if (!fill_slot(h, subfield, routine, slot, status)) return false;
  kept = {slot.code, subfield, slot};
  return true;
}

void AttributeValueWriter::store_staged(const StagedValue& v, int32_t subfield, int32_t element,
                                        std::string_view text, int32_t length,
                                        int32_t& status) {
  status = 0;
  if (!element_positive(element, v.routine, status)) return;
  const ValueHolder h = holder();
  const ValueSlot* kept = kept_slot(h, subfield, v.routine, status);
  if (kept == nullptr || store_inside_as_given(v, h, *kept, element, text, length, status)) return;
  store_staged_outside(h, *kept, element, text, length, status);
}

void AttributeValueWriter::store_staged_outside(const ValueHolder& h, const ValueSlot& kept,
                                                int32_t element, std::string_view text,
                                                int32_t length, int32_t& status) {
  ValueSlot slot = kept;
  slot.count = h.count();
  slot.units = h.units();
  // The writer's values come in the attribute's own units.
  store_staged_into(context_, HolderKept(h), ValueTarget::object, slot, element, slot.units, text,
                    length, status);
}

void AttributeValueWriter::store_number(int32_t input, int32_t subfield, int32_t element,
                                        std::string_view routine, int32_t& status) {
  store_staged(stage_number(routine, input), subfield, element, {}, -1, status);
}

void AttributeValueWriter::store_integer(int32_t value, int32_t subfield, int32_t element,
                                         std::string_view routine, int32_t& status) {
  status = 0;
  if (!element_positive(element, routine, status)) return;
  const ValueHolder h = holder();
  const ValueSlot* kept = kept_slot(h, subfield, routine, status);
  if (kept == nullptr) return;
  if (integer_as_given(*kept) && store_inside(h, *kept, element, [&](int32_t position) {
        library_pool()[position] = limited(value, kept->subfield_code, routine);
      })) {
    return;
  }
  stage_number(routine, kInternalInteger).integer = value;
  store_staged_outside(h, *kept, element, {}, -1, status);
}

void AttributeValueWriter::store_text(std::string_view text, int32_t length, int32_t subfield,
                                      int32_t element, std::string_view routine,
                                      bool keeps_name_case, int32_t& status) {
  store_staged(stage_text(routine, keeps_name_case), subfield, element, text, length, status);
}

}  // namespace wellio

/*
 * Reads the count, code and units of one attribute and tells through the status whether a value is
 * its own, the template's or the default. attribute_at gathers the characteristics from the
 * current object's AB or from the template entry, source_of picks the origin from the flag bits,
 * and template_follows then puts the template cursor on the same label. SIGTCT, SIGTRP and SCGTUT
 * take these three steps in that order, while IGTUIX leaves out the last. The exported fronts pass
 * the label through label_key and some turn the result into text or an internal code.
 */
#include "wellio/store/attribute_getters.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace ew = entry_words;
namespace aw = ab_words;
namespace af = attribute_flags;
namespace codes = store_codes;

// code_name answers this code itself, before it looks at the code table.
constexpr int32_t kLisCode87 = 87;

// The characteristics of the attribute a getter reads, from an object's AB
// or from a template entry.
struct AttributeAt {
  // True for an AB, false for a template entry. source_of needs it to ignore the template bit of
  // an entry, where the bit has another meaning.
  bool object = false;
  int32_t flags = 0;
  int32_t units = 0;
  int32_t code = 0;
  int32_t count = 0;
};

// The attribute a getter reads; false with the status of what is missing.
bool attribute_at(int32_t context, std::string_view label, std::string_view routine,
                  AttributeAt& a, int32_t& status) {
  status = 0;
  const int32_t* c = checked_context(context, routine, status);
  if (c == nullptr) return false;
  // An object cursor of -1 means no current object. This is settled before the search because it
  // decides whether the label is looked for among the object's ABs or in the template.
  a.object = c[cw::kObject] != -1;
  if (!is_cursor_key(label)) {
    find_label_from_cursor(context, label, a.object, status);
    if (severity_of(status) != 0) return false;
    // The block's address is taken afresh, so the cursors read below are those the search left.
    c = context_block(context);
  }
  if (a.object) {
    if (c[cw::kAttribute] == -1) {
      status = codes::kAttributeNotFound;
      return false;
    }
    const int32_t* ab = checked_attribute(c[cw::kAttribute], routine, status);
    if (ab == nullptr) return false;
    // An absent AB still carries a count, code and units, so it must be refused before they are
    // copied out as if they were a value's.
    if (is_absent(ab_flags(ab))) {
      status = codes::kAbsentValue;
      return false;
    }
    a = {true, ab_flags(ab), ab[aw::kUnits], ab_code(ab), ab[aw::kCount]};
    return true;
  }
  if (c[cw::kTemplate] == -1) {
    status = codes::kAttributeNotFound;
    return false;
  }
  const int32_t* row = checked_row(c[cw::kSet], routine, status);
  TemplateWords sh;
  if (row == nullptr || !checked_template(row, sh, routine, status) ||
      !checked_position(sh, c[cw::kTemplate], routine, status)) {
    return false;
  }
  // The template cursor is an offset in words from the start of the template, not an entry number,
  // and checked_position has to accept it before it is added here.
  const int32_t* entry = sh.words + c[cw::kTemplate];
  a = {false, entry[ew::kFlags], entry[ew::kUnits], entry[ew::kCode], entry[ew::kCount]};
  return true;
}

// Where a characteristic comes from. An object's AB may take it from the
// template or the default; a template entry only from the default (its
// template bit says that it was given).
enum class Source { own, from_template, by_default };

// Decides between the two bits when both are set on an object's AB: with default_first (units) the
// default wins, without it (count and code) the template wins. With neither bit set the value is
// the attribute's own. For a template entry the answer is either own or by_default.
Source source_of(const AttributeAt& a, int32_t default_bit, int32_t template_bit,
                 bool default_first) {
  const bool by_default = (a.flags & default_bit) != 0;
  const bool from_template = a.object && (a.flags & template_bit) != 0;
  if (by_default && (default_first || !from_template)) return Source::by_default;
  return from_template ? Source::from_template : Source::own;
}

// An object's characteristic from the template or the default: the template
// cursor is first put on the same label. False, with the search's status,
// when the template does not hold it.
bool template_follows(int32_t context, std::string_view label, const AttributeAt& a,
                      Source source, int32_t& status) {
  // The cursor key names no label that could be searched in the template, so the template cursor
  // stays where it is and the read goes on.
  if (!a.object || source == Source::own || is_cursor_key(label)) return true;
  find_label_from_cursor(context, label, false, status);
  return severity_of(status) == 0;
}

// The count or code as SIGTCT and SIGTRP give them.
int32_t count_or_code(int32_t context, std::string_view label, std::string_view routine,
                      bool count, int32_t& status) {
  AttributeAt a;
  // The failure values differ because 0 could be taken for a code, while -1 is what code_name and
  // IGTIRP later receive for a failed read.
  if (!attribute_at(context, label, routine, a, status)) return count ? 0 : -1;
  const int32_t value = count ? a.count : a.code;
  const Source source =
      count ? source_of(a, af::kDefaultCount, af::kTemplateCount, false)
            : source_of(a, af::kDefaultCode, af::kTemplateCode, false);
  // When the template lacks the label, the value already read is still returned, but with the
  // status of the search in place of an origin status.
  if (!template_follows(context, label, a, source, status)) return value;
  switch (source) {
    case Source::own:
      return value;
    case Source::from_template:
      status = codes::kTemplateValue;
      return value;
    case Source::by_default:
      break;
  }
  status = codes::kDefaultValue;
  // A default count is 1 whatever the AB or entry holds: a stored 5 with only the default bit set
  // gives 1. A default code is returned as stored.
  return count ? 1 : value;
}

// The name of a representation code.
std::string_view code_name(int32_t code) {
  if (code == kLisCode87) return store_texts::kLisCode87;
  const RepCodeRow* row = rep_code_row(code);
  return row == nullptr ? store_texts::kUnknownCode : row->name;
}

}  // namespace

int32_t SIGTCT(const int32_t& context, std::string_view label, int32_t& status) {
  return count_or_code(context, label, "IGTCT", true, status);
}

int32_t SIGTRP(const int32_t& context, std::string_view label, int32_t& status) {
  return count_or_code(context, label, "IGTLRP", false, status);
}

void SCGTUT(FixedText result, const int32_t& context, std::string_view label,
            int32_t& status) {
  // Filled first, so that each early return below, the one for default units included, leaves no
  // earlier text in the result.
  result.fill();
  AttributeAt a;
  if (!attribute_at(context, label, "CGTUT", a, status)) return;
  const Source source = source_of(a, af::kDefaultUnits, af::kTemplateUnits, true);
  if (!template_follows(context, label, a, source, status)) return;
  if (source == Source::by_default) {
    status = codes::kDefaultValue;
    return;
  }
  // UNITOC reports into a variable of its own, because its status is only one part of the final
  // one. Non-standard units take precedence over the plain template status, and an outcome of
  // UNITOC other than kNonStandard is not passed on.
  int32_t named = 0;
  UNITOC(result, a.units, named);
  const bool non_standard = named == unit_codes::kNonStandard;
  if (source == Source::from_template) {
    status = non_standard ? codes::kTemplateUnitsNonStandard : codes::kTemplateValue;
  } else if (non_standard) {
    status = a.object ? codes::kUnitsNonStandard : codes::kTemplateUnitsNonStandard;
  } else {
    status = 0;
  }
}

// Index 0 comes back both for a failure and for default units, so a caller has to look at the
// status to tell them apart.
int32_t IGTUIX(const int32_t& context, std::string_view label, int32_t& status) {
  AttributeAt a;
  if (!attribute_at(context, label, "IGTUIX", a, status)) return 0;
  switch (source_of(a, af::kDefaultUnits, af::kTemplateUnits, true)) {
    case Source::own:
      return a.units;
    case Source::from_template:
      status = codes::kTemplateValue;
      return a.units;
    case Source::by_default:
      break;
  }
  status = codes::kDefaultValue;
  return 0;
}

int32_t IGTCT(const int32_t& context, std::string_view label, int32_t& status) {
  return SIGTCT(context, label_key(label), status);
}

void CGTCT(FixedText result, const int32_t& context, std::string_view label, int32_t& status) {
  const int32_t count = SIGTCT(context, label_key(label), status);
  // The status of the read goes along with the count, since a count of 0 does not by itself show a
  // failure.
  number_in_ten(result, count, status);
}

int32_t IGTLRP(const int32_t& context, std::string_view label, int32_t& status) {
  return SIGTRP(context, label_key(label), status);
}

void CGTLRP(FixedText result, const int32_t& context, std::string_view label,
            int32_t& status) {
  result.assign(code_name(SIGTRP(context, label_key(label), status)));
}

int32_t IGTIRP(const int32_t& context, std::string_view label, int32_t& status) {
  const int32_t code = SIGTRP(context, label_key(label), status);
  // Statuses that only tell the origin of the code pass this test and are kept when the mapping
  // succeeds. A failed read returns here, before its -1 could be signalled as an illegal code.
  if (is_failure(status)) return -1;
  const RepCodeRow* row = rep_code_row(code);
  if (row != nullptr && row->internal > 0) return row->internal;
  status = SIGNLI(GETEDT(), kStatusIllegalRepCode, "IGTIRP", "I ", code);
  return -1;
}

void CGTUT(FixedText result, const int32_t& context, std::string_view label, int32_t& status) {
  SCGTUT(result, context, label_key(label), status);
}

}  // namespace wellio

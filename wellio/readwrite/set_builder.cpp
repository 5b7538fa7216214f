#include "wellio/readwrite/set_builder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/in_place_components.h"
#include "wellio/readwrite/read_filter.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/template_values.h"
#include "wellio/store/value_setters.h"
#include "wellio/store/value_storing.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace roles = component_roles;
namespace formats = component_formats;
namespace cw = context_words;

// The current-attribute label: the attribute at the cursors, and as units
// the values as stored.
constexpr std::string_view kAtCursor = store_texts::kCursorKey;

constexpr int32_t kIdent = 19;
constexpr int32_t kAscii = 20;
constexpr int32_t kDlisUnits = 2;
constexpr int32_t kOwnDefinition = 1;  // UNADLS: a unit that is its own dimension
constexpr int32_t kLongestPiece = 255;
constexpr int32_t kNameLength = 255;
constexpr int32_t kFileHeaderRecord = 0;

constexpr int32_t kEndOfRecord = record_layer_codes::kEndOfRecord;

bool is_attribute_role(int32_t role) {
  return role == roles::kAbsentAttribute || role == roles::kAttribute ||
         role == roles::kInvariantAttribute;
}

// The number of subfields of a code: the table's below 87, else 1.
int32_t subfields_of(int32_t code) {
  const RepCodeRow* row = rep_code_row(code);
  return row != nullptr && row->subfields > 0 ? row->subfields : 1;
}

// The 10-character name of a code, as the reports show it.
std::string code_name(int32_t code) {
  TextBuffer<10> name;
  int32_t ignored = 0;
  CGTSRC(name.text_arg(), code, ignored);
  return std::string(name.view());
}

// The routines of a class of numbers: the block reader of one element, and
// the template and object setters. A read may report a special float (the
// real classes only), which is stored as such.
template <class T>
struct NumberClass {
  void (*read)(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
               const int32_t& length, const int32_t& count, int32_t& out_count, T* values,
               int32_t& status);
  void (*in_template)(const int32_t& context, const T& value, std::string_view label,
                      const int32_t& subfield, const int32_t& element, std::string_view units,
                      int32_t& status);
  void (*in_object)(const int32_t& context, const T& value, std::string_view label,
                    const int32_t& subfield, const int32_t& element, std::string_view units,
                    int32_t& status);
  // The object setter into the attribute held open.
  void (*in_open_attribute)(AttributeValueWriter& writer, const T& value, const int32_t& subfield,
                            const int32_t& element, int32_t& status);
};

constexpr NumberClass<float> kReals{RPGRBL, SCRTRV, SSTRVL, write_real};
constexpr NumberClass<double> kDoubles{RPGDBL, CRTDVL, SSTDVL, write_double};
constexpr NumberClass<int32_t> kLogicals{RPGLBL, SCRTLV, SSTLVL, write_logical};
constexpr NumberClass<int32_t> kIntegers{RPGIBL, SCRTIV, SSTIVL, write_integer};

// Where an attribute being read lies: the template or an object.
enum class Where { kTemplate, kObject };

// What an attribute component gives.
struct Characteristics {
  std::string label;
  // An object's attribute has the label of the template entry it pairs
  // with, read only when a report names it.
  bool label_known = true;
  int32_t count = -1;
  int32_t code = 0;
  std::string units;

  // Back to a new attribute's characteristics, the texts emptied in place
  // (an attribute read for every one of a set's components keeps their room).
  void reset(bool label_is_known) {
    label.clear();
    label_known = label_is_known;
    count = -1;
    code = 0;
    units.clear();
  }
};

// One GENSET: the record at the LU's cursor, the set made for it, and what
// the reports name.
class SetReader {
 public:
  SetReader(int32_t context, int32_t lu, int32_t ld, int32_t record_type, std::string_view type,
            std::string_view name, bool dummy_origins)
      : context_(context),
        lu_(lu),
        ld_(ld),
        record_(at(ld, lu_words::kCurrentRecord)),
        record_type_(record_type),
        type_(type),
        name_(name),
        dummy_origins_(dummy_origins && record_type != kFileHeaderRecord &&
                       upper_identifier(type) != store_texts::kOriginType),
        in_place_(ld, record_),
        after_cursor_(lu_format_of(ld) == 1 ? 0 : 1) {}

  // From the first component after the set's to the end of the record.
  int32_t read(int32_t& status);

 private:
  // The next descriptor; false when the record has ended (or cannot be read
  // on). Inline: asked for every component; a descriptor not read in place
  // is read by GETCD out of line.
  bool next_component(int32_t& role, int32_t& format) {
    return in_place_.descriptor(role, format) || component_through_getcd(role, format);
  }
  bool component_through_getcd(int32_t& role, int32_t& format);
  void read_template(int32_t role, int32_t format);
  void template_attribute(int32_t n, int32_t role, int32_t format);
  void read_objects();
  bool object_name();
  void make_object(int32_t m);
  void object_attribute(int32_t role, int32_t format);
  // The values of an attribute: `count` elements of `code`.
  void read_values(Where where, bool store, int32_t code, int32_t count);
  void read_element(Where where, bool store, int32_t& code, int32_t subfield, int32_t element);
  // An element of subfield code `sub` whose internal code is `kind`.
  void read_element_of(Where where, bool store, int32_t sub, int32_t kind, int32_t subfield,
                       int32_t element);
  template <class T>
  void read_number(const NumberClass<T>& number_class, bool in_template, bool store,
                   int32_t code, int32_t subfield, int32_t element);
  void read_text(Where where, bool store, int32_t code, int32_t subfield, int32_t element);
  template <class T>
  void store_number(const NumberClass<T>& number_class, bool in_template, int32_t read_status,
                    T value, int32_t subfield, int32_t element);
  // The count and code of the object's attribute at the cursors when its
  // component gives none: the template entry's, asked once a set and kept
  // in `answers` (answers_at_cursor(), found once an attribute; nullptr:
  // asked again).
  struct TemplateAnswers;
  int32_t template_count(TemplateAnswers* answers);
  int32_t template_code(TemplateAnswers* answers);
  // Held to the bytes left in the record; reported when it is more. Inline:
  // asked for every count; the report is out of line.
  int32_t held_count(Where where, int32_t count) {
    const int32_t left = bytes_left();
    return count <= left ? count : count_past_record(where, count, left);
  }
  int32_t count_past_record(Where where, int32_t count, int32_t left);
  // The bytes left in the record from the cursor on, as LRGREM counts them
  // (never below 0), without its checks of the descriptors, which are there
  // while the set is read: asked for every count and every text.
  int32_t bytes_left() const {
    return std::max(at(record_, lr_words::kLength) - at(record_, lr_words::kCursorPosition) +
                        after_cursor_,
                    0);
  }
  // Units the tables do not know, registered; false when they cannot be.
  bool registered_units();
  void note(int32_t status);
  // True (and the reading ended) once the pool has refused a request
  // since the set began.
  bool pool_refused();
  // The label the reports name.
  const std::string& label();

  // Reports.
  void record_line();
  void object_line();
  void current_lines();
  void characteristic_lines(Where where, std::string_view characteristic);
  void count_failure(Where where);
  void code_failure(Where where);
  void units_failure(Where where);

  const int32_t context_;
  const int32_t lu_;
  const int32_t ld_;
  const int32_t record_;
  const int32_t record_type_;
  const std::string type_;
  const std::string name_;
  const bool dummy_origins_;
  codes::WorstStatus worst_;
  bool ended_ = false;
  Characteristics current_;
  std::string previous_label_;
  // The object being read, and whether the store holds it.
  bool object_made_ = false;
  int32_t origin_ = 0;
  int32_t copy_ = 0;
  std::string identifier_;
  std::string previous_identifier_;
  // The object's attribute whose values are being read, held open while
  // they are stored (closed for the template and when the object is not
  // in the store).
  AttributeValueWriter values_;
  // An attribute of the object made last has been opened: the writer
  // checked the object then.
  bool object_opened_ = false;
  // The pool's refusals before the set: one more means the pool is full.
  const int64_t refusals_ = library_pool_refusals();
  // The record's fields read where they lie, when they do.
  InPlaceComponents in_place_;
  // A text's piece that does not lie wholly in the record's extent, read by
  // LRGCBL: made for the first such piece of the set, not for every text.
  std::optional<TextBuffer<kLongestPiece>> piece_;
  // What LRGREM adds to the record's length less the cursor: 1 where the
  // cursor counts from 1 (DLIS), 0 on a LIS LU.
  const int32_t after_cursor_;
  // The template's answers by entry (SIGTCT, SIGTRP), asked once a set. An
  // attribute that takes a second component (more components than the
  // template has attributes) asks its own, which the first may have set.
  struct TemplateAnswers {
    bool count_known = false;
    bool code_known = false;
    int32_t count = 0;
    int32_t code = 0;
  };
  std::vector<TemplateAnswers> template_answers_;
  bool attribute_again_ = false;
  TemplateAnswers* answers_at_cursor();
  // What IGSFRC and RPGIRP answer for a code and a subfield (the subfield's
  // code and its internal code), kept for the set by code x 4 + subfield.
  struct SubfieldKind {
    int32_t code = -1;
    int32_t subfield = 0;
    int32_t sub = 0;
    int32_t kind = 0;
  };
  static constexpr uint32_t kSubfieldKinds = 64;
  std::array<SubfieldKind, kSubfieldKinds> subfield_kinds_{};
  SubfieldKind* subfield_kind(int32_t code, int32_t subfield);
};

void SetReader::note(int32_t status) { worst_.keep(status); }

bool SetReader::pool_refused() {
  if (library_pool_refusals() == refusals_) return false;
  // The pool cannot hold the file: the reading ends here, with the pool's
  // report of the one request it refused (skipping object after object
  // gave five lines each and a file that looked read).
  ended_ = true;
  return true;
}

const std::string& SetReader::label() {
  if (!current_.label_known) {
    TextBuffer<kNameLength> text;
    int32_t ignored = 0;
    CGTLB(text.text_arg(), context_, ignored);
    current_.label = text.trimmed();
    current_.label_known = true;
  }
  return current_.label;
}

bool SetReader::component_through_getcd(int32_t& role, int32_t& format) {
  int32_t status = 0;
  GETCD(lu_, role, format, status);
  in_place_.cursor_may_have_moved();
  if (is_failure(status)) ended_ = true;
  return !ended_;
}

SetReader::TemplateAnswers* SetReader::answers_at_cursor() {
  if (attribute_again_) return nullptr;
  const int32_t position = context_block(context_)[cw::kTemplate];
  if (position < 1) return nullptr;
  const auto entry = static_cast<std::size_t>((position - 1) / entry_words::kWords);
  if (entry >= template_answers_.size()) template_answers_.resize(entry + 1);
  return &template_answers_[entry];
}

int32_t SetReader::template_count(TemplateAnswers* answers) {
  int32_t status = 0;
  if (answers == nullptr) return SIGTCT(context_, kAtCursor, status);
  if (!answers->count_known) {
    answers->count = SIGTCT(context_, kAtCursor, status);
    answers->count_known = true;
  }
  return answers->count;
}

int32_t SetReader::template_code(TemplateAnswers* answers) {
  int32_t status = 0;
  if (answers == nullptr) return SIGTRP(context_, kAtCursor, status);
  if (!answers->code_known) {
    answers->code = SIGTRP(context_, kAtCursor, status);
    answers->code_known = true;
  }
  return answers->code;
}

// ---- Reports ----

void SetReader::record_line() {
  SIGNLIICC(GETEDT(), codes::kRecordContext, "GENSET", "IICC ",
            at(ld_, lu_words::kLogicalRecordNumber), at(ld_, lu_words::kPhysicalRecordNumber),
            name_, type_);
}

void SetReader::object_line() {
  SIGNLCII(GETEDT(), codes::kCurrentObject, "GENSET", "CII ", identifier_, copy_, origin_);
}

void SetReader::current_lines() {
  SIGNLC(GETEDT(), codes::kCurrentLabel, "GENSET", "C ", label());
  SIGNLC(GETEDT(), codes::kCurrentCode, "GENSET", "C ", code_name(current_.code));
  SIGNLI(GETEDT(), codes::kCurrentCount, "GENSET", "I ", current_.count);
  SIGNLC(GETEDT(), codes::kCurrentUnits, "GENSET", "C ", current_.units);
  SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
}

void SetReader::characteristic_lines(Where where, std::string_view characteristic) {
  record_line();
  SIGNLCCC(GETEDT(), codes::kInvalidCharacteristic, "GENSET", "CCC ",
           where == Where::kTemplate ? texts::kTemplateWhere : texts::kObjectWhere,
           label(), characteristic);
  if (where == Where::kObject) object_line();
}

void SetReader::count_failure(Where where) {
  characteristic_lines(where, texts::kCountCharacteristic);
  SIGNLI(GETEDT(), codes::kCurrentCount, "GENSET", "I ", current_.count);
  SIGNLCC(GETEDT(), codes::kDefaultUsed, "GENSET", "CC ", texts::kDefaultCount,
          texts::kCountCharacteristic);
  SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
}

void SetReader::code_failure(Where where) {
  characteristic_lines(where, texts::kCodeCharacteristic);
  SIGNLC(GETEDT(), codes::kCurrentCode, "GENSET", "C ", code_name(current_.code));
  SIGNLCC(GETEDT(), codes::kDefaultUsed, "GENSET", "CC ", texts::kDefaultCode,
          where == Where::kTemplate ? texts::kTemplateCodeCharacteristic
                                    : texts::kCodeCharacteristic);
  SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
}

void SetReader::units_failure(Where where) {
  characteristic_lines(where, texts::kUnitsCharacteristic);
  SIGNLC(GETEDT(), codes::kCurrentUnits, "GENSET", "C ", current_.units);
  SIGNLCC(GETEDT(), codes::kDefaultUsed, "GENSET", "CC ", texts::kBlank,
          where == Where::kTemplate ? texts::kTemplateUnitsCharacteristic
                                    : texts::kUnitsCharacteristic);
  SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
}

int32_t SetReader::count_past_record(Where where, int32_t count, int32_t left) {
  // Every element takes at least one byte of the record: more than it has
  // left would only make room for values that are not there.
  characteristic_lines(where, texts::kCountCharacteristic);
  SIGNLI(GETEDT(), codes::kCurrentCount, "GENSET", "I ", count);
  const std::string held = std::to_string(left);
  SIGNLCC(GETEDT(), codes::kDefaultUsed, "GENSET", "CC ", held, texts::kCountCharacteristic);
  SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
  return left;
}

bool SetReader::registered_units() {
  int32_t status = 0;
  UNADLS(current_.units, kDlisUnits, current_.units, 0.0, kOwnDefinition, status);
  if (is_failure(status)) return false;
  if (status == unit_codes::kUnitAdded) {
    SIGNLC(GETEDT(), store_codes::kUnknownUnits, "CRTATB", "C ", current_.units);
    SIGNLC(GETEDT(), codes::kCurrentLabel, "GENSET", "C ", label());
    SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
  }
  return true;
}

// ---- The set ----

int32_t SetReader::read(int32_t& status) {
  int32_t role = 0;
  int32_t format = 0;
  if (!next_component(role, format)) {
    record_line();
    SIGNLII(GETEDT(), record_layer_codes::kRecordDiscarded, "GENSET", "II ", lu_, record_type_);
    status = SIGNLCC(GETEDT(), codes::kUnknownComponent, "GENSET", "CC ", type_, name_);
    return status;
  }
  if (role == roles::kObject) {
    record_line();
    SIGNL0(GETEDT(), codes::kNoTemplate, "GENSET", " ");
    SIGNL0(GETEDT(), codes::kCannotContinue, "GENSET", " ");
    status = codes::kUnknownComponent;
    return status;
  }
  if (!is_attribute_role(role)) {
    record_line();
    SIGNLCC(GETEDT(), codes::kUnknownComponent, "GENSET", "CC ", type_, name_);
    SIGNL0(GETEDT(), codes::kCannotContinue, "GENSET", " ");
    status = codes::kUnknownComponent;
    return status;
  }
  read_template(role, format);
  if (!ended_) read_objects();
  int32_t ignored = 0;
  CXTOLU(ld_, context_, ignored);
  // A refusal anywhere in the set (an object, a value, the string-item
  // table) means the file is not read whole, whatever else was noted.
  status = library_pool_refusals() != refusals_ ? memory_codes::kInsufficientMemory : worst_.value;
  return status;
}

void SetReader::read_template(int32_t role, int32_t format) {
  for (int32_t n = 1; n <= kMaxSteps; ++n) {
    template_attribute(n, role, format);
    if (ended_ || !next_component(role, format)) return;
    if (role == roles::kObject) return;
    if (!is_attribute_role(role)) {
      record_line();
      SIGNLCC(GETEDT(), codes::kUnknownComponent, "GENSET", "CC ", type_, name_);
      current_lines();
    }
  }
}

void SetReader::template_attribute(int32_t n, int32_t role, int32_t format) {
  int32_t status = 0;
  current_.reset(true);
  if ((format & formats::kLabel) != 0) {
    TextBuffer<kNameLength> label;
    CGCAL(lu_, label.text_arg(), status);
    in_place_.cursor_may_have_moved();
    if (status == kEndOfRecord) {
      ended_ = true;
      return;
    }
    current_.label = label.trimmed();
    if (is_failure(status)) {
      record_line();
      SIGNLI(GETEDT(), codes::kInvalidLabel, "GENSET", "I ", n);
      if (n > 1) {
        SIGNLCC(GETEDT(), codes::kPrevious, "GENSET", "CC ", texts::kAttributeKind,
                previous_label_);
      }
      SIGNLC(GETEDT(), codes::kCurrentLabel, "GENSET", "C ", current_.label);
      SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
    }
  }
  const bool with_value = (format & formats::kValue) != 0;
  if ((format & formats::kCount) != 0) {
    IGCAC(lu_, current_.count, status);
    in_place_.cursor_may_have_moved();
    if (is_failure(status)) {
      count_failure(Where::kTemplate);
      current_.count = 1;
    } else if (with_value) {
      current_.count = held_count(Where::kTemplate, current_.count);
    }
  }
  if ((format & formats::kCode) != 0) {
    IGCAR(lu_, current_.code, status);
    in_place_.cursor_may_have_moved();
    if (is_failure(status)) {
      code_failure(Where::kTemplate);
      current_.code = kAscii;
    }
  }
  if ((format & formats::kUnits) != 0) {
    TextBuffer<kNameLength> units;
    CGCAU(lu_, units.text_arg(), status);
    in_place_.cursor_may_have_moved();
    current_.units = units.trimmed();
    if (is_failure(status)) units_failure(Where::kTemplate);
  }

  const std::string_view units = current_.units.empty() ? texts::kBlank : current_.units;
  SCRTAB(context_, current_.label, units, current_.code, current_.count,
         role == roles::kInvariantAttribute ? 1 : 0, status);
  // Units the tables cannot resolve leave the attribute made without them.
  const bool created = status == 0 || status == store_codes::kUnknownUnits;
  if (status == store_codes::kUnknownUnits) {
    bool units_set = registered_units();
    if (units_set) {
      SMDTUT(context_, current_.units, kAtCursor, status);
      units_set = !is_failure(status);
    }
    if (!units_set) units_failure(Where::kTemplate);
  } else if (!created) {
    note(status);
  }

  if (with_value) {
    // No code given: the template's default, IDENT.
    const int32_t code = current_.code == 0 ? kIdent : current_.code;
    const int32_t count = current_.count == -1 ? 1 : current_.count;
    read_values(Where::kTemplate, created, code, count);
  }
  if (!created) {
    SIGNLC(GETEDT(), codes::kAttributeNotCreated, "GENSET", "C ", current_.label);
  }
  previous_label_ = current_.label;
}

// ---- Objects ----

void SetReader::read_objects() {
  for (int32_t m = 1; m <= kMaxSteps; ++m) {
    if (pool_refused()) return;
    if (!object_name()) return;
    make_object(m);
    attribute_again_ = false;
    int32_t role = 0;
    int32_t format = 0;
    if (!next_component(role, format)) return;
    if (role == roles::kObject) continue;
    if (role != roles::kAbsentAttribute && role != roles::kAttribute) {
      SIGNLCC(GETEDT(), codes::kUnknownComponent, "GENSET", "CC ", type_, name_);
      record_line();
      object_line();
      current_lines();
      continue;
    }
    for (int32_t k = 1; k <= kMaxSteps; ++k) {
      object_attribute(role, format);
      if (ended_ || !next_component(role, format)) return;
      if (role == roles::kObject) break;
      int32_t* c = context_block(context_);
      const int32_t attribute = c[cw::kAttribute];
      const int32_t entry = c[cw::kTemplate];
      bool moved = false;
      if (role == roles::kAbsentAttribute || role == roles::kAttribute) {
        int32_t status = 0;
        if (object_made_) {
          step_attribute_of_made_object(context_, status);
          moved = status == 0 || status == store_codes::kAbsentValue;
        } else {
          SNXTAB(context_, status);
          moved = status == 0;
        }
      }
      if (!moved) {
        // More components than attributes: they apply to the last one.
        attribute_again_ = true;
        c = context_block(context_);
        c[cw::kAttribute] = attribute;
        c[cw::kTemplate] = entry;
        SIGNLCC(GETEDT(), codes::kUnknownComponent, "GENSET", "CC ", type_, name_);
        record_line();
        object_line();
        current_lines();
      }
    }
  }
}

bool SetReader::object_name() {
  std::string_view in_place;
  if (in_place_.object_name(origin_, copy_, in_place)) {
    identifier_ = in_place;
    return true;
  }
  int32_t status = 0;
  IGCOR(lu_, origin_, status);
  if (!is_failure(status)) IGCCN(lu_, copy_, status);
  TextBuffer<kNameLength> identifier;
  if (!is_failure(status)) CGCID(lu_, identifier.text_arg(), status);
  in_place_.cursor_may_have_moved();
  if (is_failure(status)) {
    ended_ = true;
    return false;
  }
  identifier_ = identifier.trimmed();
  return true;
}

void SetReader::make_object(int32_t m) {
  int32_t status = 0;
  if (dummy_origins_) {
    DMYORG(context_, origin_, status);
    note(status);
  }
  SCRTOB(context_, origin_, copy_, identifier_, status);
  object_made_ = !is_failure(status);
  object_opened_ = false;
  if (!object_made_ && pool_refused()) return;
  int32_t* c = context_block(context_);
  if (object_made_) {
    first_attribute_of_made_object(context_, status);
  } else {
    record_line();
    note(SIGNLIIC(GETEDT(), codes::kObjectNotCreated, "GENSET", "IIC ", origin_, copy_,
                  identifier_));
    if (m > 1) {
      SIGNLCC(GETEDT(), codes::kPrevious, "GENSET", "CC ", texts::kObjectWhere,
              previous_identifier_);
    }
    // The object's components are read over; the getters then answer for
    // the template entry at the template cursor.
    c = context_block(context_);
    c[cw::kObject] = -1;
    c[cw::kAttribute] = -1;
    SINTAB(context_, status);
  }
  previous_identifier_ = identifier_;
}

void SetReader::object_attribute(int32_t role, int32_t format) {
  int32_t status = 0;
  current_.reset(false);
  if (role == roles::kAbsentAttribute) {
    if (object_made_) {
      SETABS(context_, kAtCursor, status);
      note(status);
    }
    return;
  }
  if ((format & formats::kLabel) != 0) {
    // An object's attribute has no label of its own; one written anyway is
    // read over.
    TextBuffer<kNameLength> label;
    CGCAL(lu_, label.text_arg(), status);
    in_place_.cursor_may_have_moved();
    if (status == kEndOfRecord) {
      ended_ = true;
      return;
    }
  }
  const bool with_value = (format & formats::kValue) != 0;
  if ((format & formats::kCount) != 0) {
    if (in_place_.count(current_.count)) {
      status = 0;
    } else {
      IGCAC(lu_, current_.count, status);
      in_place_.cursor_may_have_moved();
    }
    if (is_failure(status)) {
      count_failure(Where::kObject);
      current_.count = 1;
    } else if (with_value) {
      current_.count = held_count(Where::kObject, current_.count);
    }
    if (object_made_) {
      SSTCT(context_, kAtCursor, current_.count, status);
      note(status);
    }
  }
  if ((format & formats::kCode) != 0) {
    if (in_place_.code(current_.code)) {
      status = 0;
    } else {
      IGCAR(lu_, current_.code, status);
      in_place_.cursor_may_have_moved();
    }
    if (is_failure(status)) {
      code_failure(Where::kObject);
      current_.code = kAscii;
    }
    if (object_made_) {
      SSTRP(context_, kAtCursor, current_.code, status);
      note(status);
    }
  }
  if ((format & formats::kUnits) != 0) {
    std::string_view in_place;
    if (in_place_.units(in_place)) {
      current_.units = in_place;
      status = 0;
    } else {
      TextBuffer<kNameLength> units;
      CGCAU(lu_, units.text_arg(), status);
      in_place_.cursor_may_have_moved();
      current_.units = units.trimmed();
    }
    if (is_failure(status)) {
      units_failure(Where::kObject);
      current_.units.clear();
    }
    if (object_made_) {
      const std::string_view units_given = current_.units.empty() ? texts::kBlank : current_.units;
      SSTUT(context_, kAtCursor, units_given, status);
      if (status == store_codes::kUnknownUnits) {
        // Registered, the units are the object's attribute's own (they are
        // not set on the template, whose other objects keep theirs).
        if (registered_units()) SSTUT(context_, kAtCursor, units_given, status);
        if (is_failure(status)) units_failure(Where::kObject);
      } else {
        note(status);
      }
    }
  }
  if (with_value) {
    int32_t code = current_.code;
    int32_t count = current_.count;
    TemplateAnswers* answers = code == 0 || count == -1 ? answers_at_cursor() : nullptr;
    if (code == 0) {
      // A code field that gave 0 was set on the attribute: its own is asked.
      code = (format & formats::kCode) != 0 ? SIGTRP(context_, kAtCursor, status)
                                             : template_code(answers);
    }
    if (count == -1) count = held_count(Where::kObject, template_count(answers));
    if (object_made_) {
      // The object's first value checks the object; the others step on in it.
      object_opened_ ? values_.open_on_same_object(context_) : values_.open(context_);
      object_opened_ = true;
    }
    read_values(Where::kObject, object_made_, code, count);
    values_.close();
  }
}

// ---- Values ----

void SetReader::read_values(Where where, bool store, int32_t code, int32_t count) {
  if (code == kDateTimeCode) {
    int32_t status = 0;
    GENDTM(context_, ld_, count, store ? 1 : 0, where == Where::kTemplate ? 1 : 0, status);
    in_place_.cursor_may_have_moved();
    if (status == kEndOfRecord) {
      ended_ = true;
    } else {
      note(status);
    }
    return;
  }
  const int32_t subfields = subfields_of(code);
  for (int32_t e = 1; e <= count; ++e) {
    for (int32_t s = 1; s <= subfields; ++s) {
      read_element(where, store, code, s, e);
      if (ended_) return;
    }
  }
}

SetReader::SubfieldKind* SetReader::subfield_kind(int32_t code, int32_t subfield) {
  const uint32_t place =
      (static_cast<uint32_t>(code) * 4u + static_cast<uint32_t>(subfield)) % kSubfieldKinds;
  return &subfield_kinds_[place];
}

void SetReader::read_element(Where where, bool store, int32_t& code, int32_t subfield,
                             int32_t element) {
  SubfieldKind* kept = subfield_kind(code, subfield);
  if (kept->code == code && kept->subfield == subfield) {
    read_element_of(where, store, kept->sub, kept->kind, subfield, element);
    return;
  }
  int32_t status = 0;
  int32_t sub = IGSFRC(code, subfield, status);
  if (status == kStatusInvalidSubfield) return;
  const bool asked_once = status == 0;
  if (status == kStatusIllegalRepCode) {
    record_line();
    SIGNLCCC(GETEDT(), codes::kInvalidCharacteristic, "GENSET", "CCC ",
             where == Where::kTemplate ? texts::kTemplateValueWhere : texts::kObjectWhere,
             label(), texts::kCodeCharacteristic);
    if (where == Where::kObject) object_line();
    SIGNLC(GETEDT(), codes::kCurrentCode, "GENSET", "C ", code_name(code));
    SIGNLCC(GETEDT(), codes::kDefaultUsed, "GENSET", "CC ", texts::kDefaultCode,
            texts::kCodeCharacteristic);
    SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
    code = kAscii;
    sub = IGSFRC(code, subfield, status);
  }
  const int32_t kind = RPGIRP(sub, 0, status);
  if (is_failure(status)) {
    read_text(where, store, sub, subfield, element);
    return;
  }
  // Only answers given without a report are kept: a code that is reported
  // is asked (and reported) again at every element.
  if (asked_once && status == 0) *kept = {code, subfield, sub, kind};
  read_element_of(where, store, sub, kind, subfield, element);
}

void SetReader::read_element_of(Where where, bool store, int32_t sub, int32_t kind,
                                int32_t subfield, int32_t element) {
  if (kind == kInternalText) {
    read_text(where, store, sub, subfield, element);
    return;
  }
  const bool in_template = where == Where::kTemplate;
  switch (kind) {
    case kInternalReal:
      read_number(kReals, in_template, store, sub, subfield, element);
      return;
    case kInternalDouble:
      read_number(kDoubles, in_template, store, sub, subfield, element);
      return;
    case kInternalLogical:
      read_number(kLogicals, in_template, store, sub, subfield, element);
      return;
    default: {
      int32_t value = 0;
      if (in_place_.integer(sub, value)) {
        if (store) store_number(kIntegers, in_template, 0, value, subfield, element);
        return;
      }
      read_number(kIntegers, in_template, store, sub, subfield, element);
      return;
    }
  }
}

template <class T>
void SetReader::read_number(const NumberClass<T>& number_class, bool in_template, bool store,
                            int32_t code, int32_t subfield, int32_t element) {
  T value{};
  int32_t read = 0;
  int32_t status = 0;
  number_class.read(ld_, record_, code, 0, 1, read, &value, status);
  in_place_.cursor_may_have_moved();
  if (status == kEndOfRecord) {
    ended_ = true;
    return;
  }
  if (!store || is_failure(status)) return;
  store_number(number_class, in_template, status, value, subfield, element);
}

template <class T>
void SetReader::store_number(const NumberClass<T>& number_class, bool in_template,
                             int32_t read_status, T value, int32_t subfield, int32_t element) {
  int32_t status = read_status;
  if (status == kStatusNotANumber || status == kStatusPlusInfinity ||
      status == kStatusMinusInfinity) {
    const int32_t special = status;
    if (in_template) {
      SCTSPF(context_, special, kAtCursor, subfield, element, status);
    } else {
      SSTSPF(context_, special, kAtCursor, subfield, element, status);
    }
  } else if (!in_template && values_.is_open()) {
    number_class.in_open_attribute(values_, value, subfield, element, status);
  } else {
    (in_template ? number_class.in_template : number_class.in_object)(
        context_, value, kAtCursor, subfield, element, kAtCursor, status);
  }
  note(status);
}

void SetReader::read_text(Where where, bool store, int32_t code, int32_t subfield,
                          int32_t element) {
  const bool in_template = where == Where::kTemplate;
  int32_t status = 0;
  int32_t length = 0;
  if (!in_place_.text_length(code, length)) {
    length = text_element_length(ld_, record_, code, status);
    in_place_.cursor_may_have_moved();
  }
  if (status == kEndOfRecord) {
    ended_ = true;
    return;
  }
  const int32_t left = bytes_left();
  int32_t substitute = -1;
  if (is_failure(status) && length < 1) substitute = 1;
  // A length beyond the record's end is held to what the record has left
  // before any room is made for the text.
  if (length > left) substitute = left;
  if (substitute != -1) {
    record_line();
    SIGNLII(GETEDT(), codes::kInvalidStringLength, "GENSET", "II ", length, substitute);
    if (!in_template) object_line();
    SIGNLC(GETEDT(), codes::kCurrentLabel, "GENSET", "C ", label());
    SIGNL0(GETEDT(), codes::kMayBeIncorrect, "GENSET", " ");
    length = substitute;
  }
  if (length == 0) {
    if (store && !in_template) {
      SETNUL(context_, kAtCursor, subfield, element, status);
      note(status);
    }
    return;
  }
  // A text longer than a string item's 255 characters goes into the store
  // piece by piece, as a long text.
  const bool short_text = length <= kLongestPiece;
  for (int32_t first = 1, pieces = 0; first <= length && pieces < kMaxSteps;
       first += kLongestPiece, ++pieces) {
    const int32_t count = std::min(kLongestPiece, length - first + 1);
    std::string_view text;
    if (in_place_.characters(count, text)) {
      status = 0;
    } else {
      int32_t read = 0;
      if (!piece_) piece_.emplace();
      LRGCBL(ld_, record_, count, read, piece_->text_arg(), status);
      in_place_.cursor_may_have_moved();
      if (is_failure(status)) {
        ended_ = true;
        return;
      }
      text = piece_->view().substr(0, static_cast<std::size_t>(count));
    }
    if (!store) continue;
    if (short_text && !in_template && values_.is_open()) {
      write_name_text(values_, text, length, subfield, element, status);
    } else if (short_text) {
      store_name_text(context_, text, length, kAtCursor, subfield, element, kAtCursor,
                      in_template, status);
    } else if (in_template) {
      SCTLSA(context_, kAtCursor, subfield, element, first, count, text, length, status);
    } else {
      PUTLSA(context_, kAtCursor, subfield, element, first, count, text, length, status);
    }
    note(status);
  }
}

}  // namespace

void GENSET(const int32_t& context, const int32_t& lu, std::string_view set_type,
            std::string_view set_name, const int32_t& flag, int32_t& status) {
  status = 0;
  int32_t ld = 0;
  const int32_t record = current_record_of(lu, "GENSET", ld, status);
  if (record == 0) return;
  const int32_t record_type = at(record, lr_words::kType);
  const std::string_view type = without_trailing_blanks(set_type);
  const std::string_view name = without_trailing_blanks(set_name);

  if (record_type != kFileHeaderRecord && upper_identifier(type) != store_texts::kOriginType &&
      at(ld, lu_record_words::kPendingBlocks) != 0) {
    int32_t step = 0;
    const int32_t sequence = IGTFSN(context, step);
    TextBuffer<kNameLength> file_name;
    CGTFIL(file_name.text_arg(), context, step);
    if (!RDENAB(ld, type, name, sequence, file_name.view(), record_type, step)) {
      status = SIGNLIICC(GETEDT(), codes::kRecordFiltered, "GENSET", "IICC ", lu, record_type,
                         type, name);
      return;
    }
  }

  SCRTST(context, lu, record_type, name.empty() ? texts::kBlank : name, type, 0, status);
  if (is_failure(status)) return;
  if (has(record, lr_words::kFlags, lr_flags::kEncrypted)) {
    int32_t ignored = 0;
    SDTSF(context, 1, ignored);
  }
  SetReader reader(context, lu, ld, record_type, type, name, flag == 1);
  reader.read(status);
}

void GENDTM(const int32_t& context, const int32_t& lu_descriptor, const int32_t& count,
            const int32_t& store_flag, const int32_t& template_flag, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  codes::WorstStatus worst;
  for (int32_t e = 1; e <= count; ++e) {
    int32_t zone_and_month = 0;
    for (int32_t s = 1; s <= kDateSubfields; ++s) {
      int32_t value = 0;
      if (s == kMonthSubfield) {
        value = zone_and_month & 0x0F;
      } else {
        int32_t step = 0;
        const int32_t code = IGSFRC(kDateTimeCode, s, step);
        int32_t read = 0;
        RPGIBL(ld, record, code, 0, 1, read, &value, status);
        if (is_failure(status)) return;
        if (s == kZoneSubfield) {
          zone_and_month = value;
          value = (value >> 4) & 0x0F;
        }
      }
      if (store_flag == 0) continue;
      int32_t ignored = 0;
      value = checked_date_field(s, value, "GENSET", ignored);
      int32_t step = 0;
      if (template_flag != 0) {
        SCRTIV(context, value, kAtCursor, s, e, kAtCursor, step);
      } else {
        SSTIVL(context, value, kAtCursor, s, e, kAtCursor, step);
      }
      worst.keep(step);
    }
  }
  status = worst.value;
}

void DMYORG(const int32_t& context, const int32_t& origin, int32_t& status) {
  status = 0;
  int32_t translation = 0;
  IGTTOR(context, context, origin, translation);
  if (translation == 0) return;
  const StarWildcard star;
  int32_t scratch = -1;
  ALLACX(context, scratch, status);
  if (is_failure(status)) return;
  SFNSET(scratch, store_texts::kAnyText, store_texts::kOriginType, 2, status);
  if (status == 0) {
    int32_t ignored = 0;
    SLSOBJ(scratch, ignored);
    SCRTOB(scratch, origin, 1, texts::kDummyOrigin, status);
  }
  int32_t ignored = 0;
  DEAACX(scratch, ignored);
  if (is_failure(status)) return;
  status = SIGNLI(GETEDT(), codes::kDummyOriginAdded, "RDGDB", "I ", origin);
}

}  // namespace wellio

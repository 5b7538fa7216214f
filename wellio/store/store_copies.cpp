#include "wellio/store/store_copies.h"

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/copy_conversion.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = store_codes;
namespace texts = store_texts;

constexpr std::string_view kHere = texts::kCursorKey;
constexpr int32_t kTextWidth = 255;
// A record-type argument that keeps the source set's.
constexpr int32_t kSameRecordType = -77;
// LIS records whose sets a copy marks with the set flags 0x2 and 0x4.
constexpr int32_t kFlaggedLisRecordTypes[] = {227, 225, 42, 224};

// The blocks a routine is given, checked ("INVALID CONTEXT" under it).
bool blocks_in_use(int32_t source, int32_t destination, std::string_view routine, int32_t& status) {
  return checked_context(source, routine, status) != nullptr &&
         checked_context(destination, routine, status) != nullptr;
}

// The rows of the sets both blocks stand on; false after "SET CURSOR
// UNPOSITIONED" (or a bad row) signalled under the routine.
bool sets_of(int32_t source, int32_t destination, std::string_view routine,
             const int32_t*& source_row, const int32_t*& destination_row, int32_t& status) {
  const int32_t source_set = context_block(source)[cw::kSet];
  const int32_t destination_set = context_block(destination)[cw::kSet];
  if (source_set == -1 || destination_set == -1) {
    status = SIGNL0(GETEDT(), codes::kSetUnpositioned, routine, " ");
    return false;
  }
  source_row = checked_row(source_set, routine, status);
  destination_row = source_row == nullptr ? nullptr : checked_row(destination_set, routine, status);
  return destination_row != nullptr;
}

// The text of the label of the template attribute a block stands on.
std::string label_at(int32_t context) {
  TextBuffer<kTextWidth> label;
  int32_t ignored = 0;
  CGTLB(label.text_arg(), context, ignored);
  return std::string(label.trimmed());
}

// The AB of the object a block stands on that belongs to the template
// entry at `position` (ABs follow the template's order); nullptr when the
// object has none there.
int32_t* attribute_of_entry(int32_t context, int32_t position) {
  const int32_t* ob = object_record(context_block(context)[cw::kObject]);
  if (ob == nullptr || position < 1) return nullptr;
  int32_t at = ob[ob_words::kFirstAttribute];
  for (int32_t p = 1; at != -1 && p < position; p += entry_words::kWords) {
    const int32_t* ab = attribute_record(at);
    if (ab == nullptr) return nullptr;
    at = ab[ab_words::kNext];
  }
  return attribute_record(at);
}

void mark_present(int32_t* ab) {
  if (ab != nullptr) set_ab_flags(ab, ab_flags(ab) | attribute_flags::kPresent);
}

// One attribute of the source's template into the destination's set (a
// block of each on its own): false when it could not be added (the status
// signalled again under SCPYTP).
bool copy_template_attribute(int32_t a, int32_t b, CopyDirection direction, bool full,
                             bool destination_had_objects, int32_t& status) {
  const std::string label = label_at(a);
  if (!full) {
    // The destination keeps an attribute it has.
    int32_t found = 0;
    SFNTAB(b, label, 2, found);
    if (found == 0) return true;
  }
  // The source's template is read, not an object of it.
  int32_t* block = context_block(a);
  block[cw::kObject] = -1;
  block[cw::kAttribute] = -1;
  int32_t count_read = 0;
  const int32_t count_read_as = SIGTCT(a, kHere, count_read);
  int32_t code_read = 0;
  const int32_t code = SIGTRP(a, kHere, code_read);
  const CopiedCode copied = copied_code(direction, code, code_read == 0);
  CopiedUnits units;
  TextBuffer<kTextWidth> source_units;
  int32_t units_read = 0;
  SCGTUT(source_units.text_arg(), a, kHere, units_read);
  if (units_read == 0 || units_read == codes::kTemplateUnitsNonStandard) {
    copied_units(direction, source_units.view(), units);
  }
  int32_t ignored = 0;
  const int32_t invariant = INVAT(a, ignored) ? 1 : 0;
  // What was not read plainly is left to the defaults: count -1, code 0,
  // blank units.
  int32_t added = 0;
  SCRTAB(b, label, units.units.view(), code_read == 0 ? copied.code : 0,
         count_read == 0 ? count_read_as : -1, invariant, added);
  if (added != 0) {
    status = SIGNL0(GETEDT(), added, "SCPYTP", " ");
    return false;
  }
  copy_elements({.source = a,
                 .destination = b,
                 .destination_label = kHere,
                 .target = CopyTarget::template_entry,
                 .code = copied,
                 .value_units = units.value_units()},
                count_read_as);
  if (!full && destination_had_objects) {
    // Each object of the destination gets the attribute absent, as its
    // template now stands.
    int32_t step = 0;
    SINOBJ(b, step);
    for (int32_t steps = 0; step == 0 && steps < kStoreWalkLimit; ++steps) {
      int32_t reset = 0;
      SCREAB(b, label, 1, reset);
      SNXOBJ(b, 0, step);
    }
  }
  return true;
}

// The characteristics and elements of the attribute at the source's
// cursors into the destination's attribute of `label` (one double quote:
// the one at its cursors), with the statuses each way of matching takes.
void copy_object_attribute(int32_t w, int32_t d, std::string_view label, CopyDirection direction,
                           CopyTarget target) {
  const bool by_label = target == CopyTarget::object_by_label;
  auto taken = [&](int32_t read) {
    return read == 0 || (read == codes::kTemplateValue && by_label);
  };
  int32_t read = 0;
  int32_t stored = 0;
  const int32_t count = SIGTCT(w, kHere, read);
  if (taken(read)) SSTCT(d, label, count, stored);
  const int32_t code = SIGTRP(w, kHere, read);
  const bool code_read = read == 0 || read == codes::kTemplateValue;
  const CopiedCode copied = copied_code(direction, code, code_read);
  if (taken(read)) SSTRP(d, label, copied.code, stored);
  CopiedUnits units;
  TextBuffer<kTextWidth> source_units;
  SCGTUT(source_units.text_arg(), w, kHere, read);
  const bool units_read = read == 0 || read == codes::kTemplateValue ||
                          read == codes::kUnitsNonStandard ||
                          read == codes::kTemplateUnitsNonStandard;
  if (units_read) copied_units(direction, source_units.view(), units);
  // Units the source object takes from its template are not set when
  // matching by position (the destination's template has them), nor
  // non-standard ones from its template, but its values are still read in
  // the units they must be converted into: a gauge pressure read as stored
  // would land in absolute units unconverted.
  if (taken(read) || read == codes::kUnitsNonStandard) {
    SSTUT(d, label, units.units.view(), stored);
  }
  copy_elements({.source = w,
                 .destination = d,
                 .destination_label = label,
                 .target = target,
                 .code = copied,
                 .value_units = units.value_units()},
                count);
}

// The attributes of the new object at the destination, each of its
// template found by label in the source.
void attributes_by_label(int32_t w, int32_t d, CopyDirection direction) {
  int32_t step = 0;
  SINTAB(d, step);
  for (int32_t steps = 0; step == 0 && steps < kStoreWalkLimit; ++steps) {
    const int32_t position = context_block(d)[cw::kTemplate];
    const std::string label = label_at(d);
    int32_t found = 0;
    SFNTAB(w, label, 2, found);
    if (found == 0 && ENBLDA(w, found)) {
      SFNATB(w, label, 2, found);
      if (severity_of(found) != 0) {
        // Absent or missing in the source object.
        SCREAB(d, label, 1, found);
      } else {
        copy_object_attribute(w, d, label, direction, CopyTarget::object_by_label);
        mark_present(attribute_of_entry(d, position));
      }
    }
    // The setters' searches move the destination's template cursor.
    context_block(d)[cw::kTemplate] = position;
    SNXTAB(d, step);
  }
}

// The attributes of the new object at the destination, the k-th of the
// source's object into the k-th of the new one.
void attributes_by_position(int32_t w, int32_t d, CopyDirection direction) {
  for (int32_t i = 1; i <= kStoreWalkLimit; ++i) {
    int32_t step = 0;
    if (i == 1) {
      SINTAB(d, step);
      SINTAB(w, step);
      SINATB(d, step);
      SINATB(w, step);
    } else {
      SNXTAB(d, step);
      SNXTAB(w, step);
      SNXATB(d, step);
      SNXATB(w, step);
    }
    // The source's step decides. The end of its attributes ends the walk,
    // and so does a failure of the step, which would fail again.
    int32_t ignored = 0;
    if (step == codes::kAbsentValue) {
      SCREAB(d, kHere, 1, ignored);
    } else if (step != 0) {
      return;
    } else if (ENBLDA(w, ignored)) {
      copy_object_attribute(w, d, kHere, direction, CopyTarget::object_by_position);
      mark_present(attribute_record(context_block(d)[cw::kAttribute]));
    }
  }
}

// The origin an object copied into a LIS set takes when the destination's
// file has no translation for it: the number of the file's last ORIGIN
// object, whose entry then stands for the source origin (-1 while the file
// has none).
int32_t last_origin_standing_for(const int32_t* destination_row, const int32_t* source_row,
                                 int32_t origin) {
  OriginTable table;
  if (!origin_table_of(destination_row, table) || table.entries() < 1) return -1;
  const int32_t last = table.entries() - 1;
  table.at(last, origin_words::kAskedFor) = origin;
  table.at(last, origin_words::kSourceLu) = source_row[row_words::kLu];
  table.at(last, origin_words::kSourceSequence) = source_row[row_words::kSequence];
  return table.at(last, origin_words::kNumber);
}

int32_t origin_entries_of(const int32_t* row) {
  OriginTable table;
  return origin_table_of(row, table) ? table.entries() : 0;
}

}  // namespace

void SCPYTP(const int32_t& source, const int32_t& destination, const int32_t& mode,
            int32_t& complete, int32_t& status) {
  status = 0;
  const bool full = mode != 0;
  if (!blocks_in_use(source, destination, "SCPYTP", status)) return;
  OwnBlock a(source, status);
  if (!a.made()) return;
  OwnBlock b(destination, status);
  if (!b.made()) return;
  const int32_t* source_row = nullptr;
  const int32_t* destination_row = nullptr;
  if (!sets_of(a.block(), b.block(), "SCPYTP", source_row, destination_row, status)) return;
  const CopyDirection direction = copy_direction(source_row, destination_row);
  const bool destination_had_objects = destination_row[row_words::kFirstObject] != -1;
  if (full) complete = 1;
  TemplateWords sh;
  if (!checked_template(source_row, sh, "SCPYTP", status) || sh.empty()) return;
  int32_t step = 0;
  SINTAB(a.block(), step);
  for (int32_t steps = 0; step == 0 && steps < kStoreWalkLimit; ++steps) {
    int32_t enabled = 0;
    if (!ENBLDA(a.block(), enabled)) {
      if (full) complete = 0;
    } else if (!copy_template_attribute(a.block(), b.block(), direction, full,
                                        destination_had_objects, status)) {
      if (full) complete = 0;
      return;
    }
    SNXTAB(a.block(), step);
  }
  status = 0;
}

void CPYTPT(const int32_t& source, const int32_t& destination, int32_t& status) {
  int32_t complete = 0;
  SCPYTP(source, destination, 0, complete, status);
}

void SCPYOB(const int32_t& source, const int32_t& destination, const int32_t& by_position,
            int32_t& status) {
  status = 0;
  const int32_t d = destination;
  if (!blocks_in_use(source, d, "CPYOBJ", status)) return;
  OwnBlock w(source, status);
  if (!w.made()) return;
  const int32_t wn = w.block();
  const int32_t* source_row = nullptr;
  const int32_t* destination_row = nullptr;
  if (!sets_of(wn, d, "CPYOBJ", source_row, destination_row, status)) return;
  if (context_block(wn)[cw::kObject] == -1) {
    status = SIGNL0(GETEDT(), codes::kObjectUnpositioned, "CPYOBJ", " ");
    return;
  }
  const int32_t* source_ob = checked_object(context_block(wn)[cw::kObject], "CPYOBJ", status);
  if (source_ob == nullptr) return;
  const int32_t flags = source_ob[ob_words::kFlags] & ob_flags::kCopied;
  int32_t read = 0;
  TextBuffer<kTextWidth> identifier;
  CGTOID(identifier.text_arg(), wn, read);
  const int32_t copy = IGTOCN(wn, read);
  const int32_t origin = IGTOOR(wn, read);
  if (!ENBLDO(wn, read)) {
    status = SIGNLCII(GETEDT(), codes::kObjectDisabled, "CPYOBJ", "CII ", identifier.trimmed(),
                      origin, copy);
    return;
  }
  const CopyDirection direction = copy_direction(source_row, destination_row);
  const bool into_origin_set =
      stored_text(destination_row[row_words::kSetType]) == texts::kOriginType;
  int32_t new_origin = origin;
  if (!into_origin_set) {
    new_origin = IGTTOR(wn, d, origin, read);
    if (new_origin == -1) {
      if ((destination_row[row_words::kFlags] & row_flags::kLisSet) == 0) {
        status = SIGNLI(GETEDT(), codes::kNoTranslation, "CPYOBJ", "I ", origin);
        return;
      }
      new_origin = last_origin_standing_for(destination_row, source_row, origin);
    }
  }
  const int32_t entries_before = origin_entries_of(destination_row);
  SCRTOB(d, new_origin, copy, identifier.trimmed(), status);
  if (is_failure(status)) {
    status = SIGNLIIC(GETEDT(), codes::kObjectSkipped, "CPYOBJ", "IIC ", origin, copy,
                      identifier.trimmed());
    return;
  }
  object_record(context_block(d)[cw::kObject])[ob_words::kFlags] |= flags;
  // An ORIGIN object copied in remembers where it came from. Only an object
  // that took an entry changes the table (a set of type ORIGIN that is not
  // of record type 1 holds ordinary objects).
  destination_row = sdt_row(context_block(d)[cw::kSet]);
  OriginTable table;
  if (into_origin_set && origin_table_of(destination_row, table) &&
      table.entries() > entries_before) {
    const int32_t last = table.entries() - 1;
    table.at(last, origin_words::kSourceLu) = source_row[row_words::kLu];
    table.at(last, origin_words::kSourceSequence) = source_row[row_words::kSequence];
  }
  if (by_position != 0) {
    attributes_by_position(wn, d, direction);
  } else {
    attributes_by_label(wn, d, direction);
  }
  int32_t* block = context_block(d);
  block[cw::kAttribute] = -1;
  block[cw::kTemplate] = -1;
  status = 0;
}

void CPYOBJ(const int32_t& source, const int32_t& destination, int32_t& status) {
  SCPYOB(source, destination, 0, status);
}

void CPYOBB(const int32_t& source, const int32_t& destination, const int32_t& complete,
            int32_t& status) {
  status = 0;
  const int32_t d = destination;
  if (!blocks_in_use(source, d, "CPYOBB", status)) return;
  OwnBlock w(source, status);
  if (!w.made()) return;
  if (context_block(w.block())[cw::kSet] == -1 || context_block(d)[cw::kSet] == -1) {
    status = SIGNL0(GETEDT(), codes::kSetUnpositioned, "CPYOBB", " ");
    return;
  }
  int32_t step = 0;
  SINOBJ(w.block(), step);
  const bool empty = step != 0;
  bool any_copied = false;
  bool creation_refused = false;
  for (int32_t steps = 0; step == 0 && steps < kStoreWalkLimit; ++steps) {
    int32_t copied = 0;
    SCPYOB(w.block(), d, complete, copied);
    if (severity_of(copied) < 2) any_copied = true;
    if (copied == codes::kObjectSkipped) creation_refused = true;
    SNXOBJ(w.block(), 0, step);
  }
  status = (empty || creation_refused) && !any_copied ? codes::kSetHasNoObjects : 0;
  walk_steps::clear_from(context_block(d), cw::kObject);
}

void CPYSET(const int32_t& source, const int32_t& destination, std::string_view set_type,
            const int32_t& record_type, int32_t& status) {
  status = 0;
  const int32_t d = destination;
  const int32_t asked_record_type = record_type;
  if (!blocks_in_use(source, d, "CPYSET", status)) return;
  OwnBlock w(source, status);
  if (!w.made()) return;
  const int32_t wn = w.block();
  if (context_block(wn)[cw::kSet] == -1) {
    status = SIGNL0(GETEDT(), codes::kSetUnpositioned, "CPYSET", " ");
    return;
  }
  int32_t read = 0;
  const int32_t source_lu = IGTLU(wn, read);
  int32_t destination_read = 0;
  const int32_t destination_lu = IGTLU(d, destination_read);
  if (is_failure(read) || is_failure(destination_read)) {
    status = SIGNL0(GETEDT(), codes::kLuNotFound, "CPYSET", " ");
    return;
  }
  TextBuffer<kTextWidth> type;
  TextBuffer<kTextWidth> name;
  CGTTYP(type.text_arg(), wn, read);
  CGTSNM(name.text_arg(), wn, read);
  if (!ENBLDS(wn, read)) {
    status =
        SIGNLCC(GETEDT(), codes::kSetDisabled, "CPYSET", "CC ", name.trimmed(), type.trimmed());
    return;
  }
  const std::string_view source_type = type.trimmed();
  if (source_type == texts::kFileHeaderType ||
      (source_type == texts::kFileHeaderShortType && lu_format_is_lis(destination_lu))) {
    status = SIGNL0(GETEDT(), codes::kCannotCopyFileHeader, "CPYSET", " ");
    return;
  }
  const int32_t* source_row = checked_row(context_block(wn)[cw::kSet], "CPYSET", status);
  if (source_row == nullptr) return;

  // Within one LU the name tells which file the copy came from: the row of
  // the source's file, all its digits (the original design had room for one
  // digit only, so rows from 10 on had no name of their own).
  std::string new_name(name.trimmed());
  if (source_lu == destination_lu && !new_name.empty()) {
    new_name = std::to_string(context_block(wn)[cw::kFile]) + "." + new_name;
    if (new_name.size() > static_cast<std::size_t>(kTextWidth)) new_name.resize(kTextWidth);
  }
  const int32_t new_record_type =
      asked_record_type == kSameRecordType ? source_row[row_words::kRecordType] : asked_record_type;
  bool flagged = (SDTSF(wn, 0, read) & row_flags::kCallerFlags) != 0;
  if ((source_row[row_words::kFlags] & row_flags::kLisSet) != 0) {
    for (int32_t t : kFlaggedLisRecordTypes) flagged = flagged || asked_record_type == t;
  }
  // A blank type keeps the source's as the one double quote does: callers
  // pass either, and a blank type could never be found by a search.
  const std::string_view new_type = is_blank(set_type) || is_cursor_key(set_type)
                                        ? source_type
                                        : without_trailing_blanks(set_type);
  SCRTST(d, destination_lu, new_record_type, new_name, new_type, flagged ? 1 : 0, status);
  if (is_failure(status)) return;

  int32_t complete = 0;
  SCPYTP(wn, d, 1, complete, status);
  if (!is_failure(status)) CPYOBB(wn, d, complete, status);
  if (is_failure(status)) {
    int32_t ignored = 0;
    SCLRST(d, 1, 0, ignored);
    return;
  }
  int32_t ignored = 0;
  CXTOLU(lu_row(destination_lu)->descriptor, d, ignored);
}

}  // namespace wellio

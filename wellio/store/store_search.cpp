/*
 * Finds LUs, files, sets, objects, template entries and attributes by moving the cursors of a
 * context block onto a match. The SFN. routines share one scheme: save the block, position an
 * unset cursor, resolve keys that stand for the cursor's own value, take the step the mode asks
 * for, then walk forward; a search without a match puts the saved block back. FNDSET, FNDOBJ and
 * FNDATB refuse blank keys and normalise the rest before calling them. GDBFND nests the same
 * searches from LU down to attribute. Sets need the file cursor positioned first, objects and
 * template entries the set cursor.
 */
#include "wellio/store/store_search.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = store_codes;
using namespace walk_steps;

// As a numeric key: the number held by the entry at the cursor when the search begins.
constexpr int32_t kAtCursor = -77;
// As a numeric key: any number matches.
constexpr int32_t kAny = -1;
// A longer file name pattern is cut to this many characters before it is compared.
constexpr std::size_t kFileNameLength = 65;

// The seven words of a block as they were when a search began.
class SavedBlock {
 public:
  // Keeps the pointer as well as the words, so restore() writes into the same block; the block
  // must stay in place for the life of this object.
  explicit SavedBlock(int32_t* c) : c_(c) { std::copy(c, c + cw::kWords, words_); }
  void restore() const { std::copy(words_, words_ + cw::kWords, c_); }

 private:
  int32_t* c_;
  int32_t words_[cw::kWords];
};

// Ends a search without a match: the block as it was, the status given.
void not_found(const SavedBlock& saved, int32_t code, int32_t& status) {
  // Nothing is signalled here: a search without a match is reported through the status alone.
  saved.restore();
  status = code;
}

// Any non-zero status stops a walk step, whatever its severity.
bool is_failed(int32_t status) { return status != 0; }

// A walk step of a search failed: the block as it was, the step's status.
bool step_failed(const SavedBlock& saved, int32_t status) {
  if (!is_failed(status)) return false;
  saved.restore();
  return true;
}

// An attribute step's failure (an absent attribute is found all the same).
bool attribute_step_failed(int32_t status) { return status != 0 && status != codes::kAbsentValue; }

// Step 2 of a level's search: an unpositioned level is first positioned on
// its first entry, which counts as the start for mode 2. False (the block as
// it was) when that fails.
template <class First>
bool start_level(bool unpositioned, const SavedBlock& saved, First first, bool& started,
                 int32_t& status) {
  // With the level already positioned, `started` stays false and the search begins at the cursor.
  if (!unpositioned) return true;
  first(status);
  if (step_failed(saved, status)) return false;
  started = true;
  return true;
}

// Step 5: mode 1 moves on to the next entry, mode 2 back to the first
// unless the level was just started. False (the block as it was) when the
// step fails.
template <class Next, class First>
bool mode_step(int32_t mode, bool started, const SavedBlock& saved, Next next, First first,
               int32_t& status) {
  // Mode 1 steps on even when start_level has just chosen the first entry, so from an unpositioned
  // cursor the comparison begins at the second entry. Mode 2 does not repeat the first step in
  // that case. Any other mode stays where it is.
  if (mode == 1) {
    next(status);
  } else if (mode == 2 && !started) {
    first(status);
  } else {
    return true;
  }
  return !step_failed(saved, status);
}

// A front's check of a text key: a blank one is signalled with the text.
bool blank_key(std::string_view key, std::string_view routine, int32_t& status) {
  // Returns true after signalling, so callers can chain several keys with || and stop at the first
  // blank one.
  if (!is_blank(key)) return false;
  status = SIGNLC(GETEDT(), codes::kNotValidIdent, routine, "C ", key);
  return true;
}

// A front's key: upper case unless it is the cursor key or the any key.
std::string front_key(std::string_view key) {
  // The special keys are recognised by their spelling, so they lose only trailing blanks and skip
  // upper_identifier.
  if (is_cursor_key(key) || is_any_key(key)) return std::string(without_trailing_blanks(key));
  return upper_identifier(key);
}

}  // namespace

// Walks the chain of LU entries forward from the cursor. Entries that lie before it are reached
// only with mode 2, which goes back to the first one.
void SFNLU(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t key = lu;
  const int32_t m = mode;
  int32_t* c = checked_context(context, "SFNLU", status);
  if (c == nullptr) return;
  const SavedBlock saved(c);
  const auto first = [c](int32_t& s) { first_lu(c, s); };
  const auto next = [c](int32_t& s) { next_lu(c, "SFNLU", s); };
  bool started = false;
  if (!start_level(c[cw::kLu] == -1, saved, first, started, status)) return;
  // Mode 0 with the cursor key asks for the LU already held: there is nothing to compare, and only
  // the cursors below it are cleared.
  if (m == 0 && key == kAtCursor) {
    clear_from(c, cw::kFile);
    return;
  }
  int32_t target = key;
  if (key == kAtCursor) {
    // The number is read before the mode step moves the cursor. With -77 and mode 1 the target is
    // thus the LU the search started on, not the one it steps to.
    const int32_t* row = checked_row(c[cw::kLu], "SFNLU", status);
    if (row == nullptr) return saved.restore();
    target = row[row_words::kLu];
  }
  if (!mode_step(m, started, saved, next, first, status)) return;
  // Any LU will do, so the entry reached by the mode step is the match.
  if (key == kAny) {
    clear_from(c, cw::kFile);
    return;
  }
  const int32_t* row = checked_row(c[cw::kLu], "SFNLU", status);
  if (row == nullptr) return saved.restore();
  // The LU at the cursor keeps the lower cursors.
  if (row[row_words::kLu] == target) return;
  // The walk moves `row` and leaves the cursor alone until an entry matches; the limit keeps a
  // damaged chain from looping for ever.
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    const int32_t next = row[row_words::kNextLu];
    if (next == -1) return not_found(saved, codes::kLuNotFound, status);
    const int32_t* next_row = checked_row(next, "SFNLU", status);
    if (next_row == nullptr) return saved.restore();
    // An entry of the same LU as the one before it ends the chain.
    if (next_row[row_words::kLu] == row[row_words::kLu]) {
      return not_found(saved, codes::kLuNotFound, status);
    }
    if (next_row[row_words::kLu] == target) {
      c[cw::kLu] = next;
      clear_from(c, cw::kFile);
      return;
    }
    row = next_row;
  }
  report_store_fault("SFNLU", store_texts::kWildLoopLabel100, status);
}

// Both keys must fit: the sequence number, or -1 for any, and the file name as a pattern. Statuses
// are signalled under FNDFIL, the name of the public front.
void SFNFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
            const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t key = sequence;
  const int32_t m = mode;
  int32_t* c = checked_context(context, "FNDFIL", status);
  if (c == nullptr) return;
  const SavedBlock saved(c);
  const auto first = [c](int32_t& s) { first_file(c, "FNDFIL", s); };
  const auto next = [c](int32_t& s) { next_file(c, "FNDFIL", s); };
  bool started = false;
  if (!start_level(c[cw::kFile] == -1, saved, first, started, status)) return;
  const bool cursor_name = is_cursor_key(name);
  if (m == 0 && key == kAtCursor && cursor_name) {
    clear_from(c, cw::kSet);
    return;
  }
  // The file at the cursor supplies the values for cursor keys, so it is read before the mode step
  // can leave it.
  const int32_t* file = checked_row(c[cw::kFile], "FNDFIL", status);
  if (file == nullptr) return saved.restore();
  std::string pattern(cursor_name ? stored_text(file[row_words::kFileName]) : std::string(name));
  if (pattern.size() > kFileNameLength) pattern.resize(kFileNameLength);
  const int32_t target = key == kAtCursor ? file[row_words::kSequence] : key;
  if (!mode_step(m, started, saved, next, first, status)) return;
  if (key == kAny && is_any_key(name)) {
    clear_from(c, cw::kSet);
    return;
  }
  // Remembered because the file chain may close on itself: coming back to this row means every
  // file on the ring has been compared.
  const int32_t start = c[cw::kFile];
  int32_t at = start;
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    const int32_t* row = checked_row(at, "FNDFIL", status);
    if (row == nullptr) return saved.restore();
    int32_t ignored = 0;
    // PATMAT reports its own status into `ignored`; only its answer counts here, so a pattern
    // problem shows up as no match.
    if ((target == kAny || target == row[row_words::kSequence]) &&
        PATMAT(pattern, stored_text(row[row_words::kFileName]), ignored)) {
      c[cw::kFile] = at;
      clear_from(c, cw::kSet);
      status = 0;
      return;
    }
    const int32_t next = row[row_words::kNextFile];
    // Three ways to end: no next file, a ring back to the starting row, or a row that names itself
    // as its successor.
    if (next == -1 || next == start || next == at) {
      return not_found(saved, codes::kFileNotFound, status);
    }
    at = next;
  }
  report_store_fault("FNDFIL", store_texts::kWildLoopLabel100, status);
}

// Name and type must both match the same set. The walk follows the file's chain of sets forward
// from the set cursor.
void SFNSET(const int32_t& context, std::string_view name, std::string_view type,
            const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t m = mode;
  int32_t* c = checked_context(context, "FNDSET", status);
  if (c == nullptr) return;
  // Returned without a signal, and before the block is saved, since nothing has been moved yet.
  if (c[cw::kFile] == -1) {
    status = codes::kFileUnpositioned;
    return;
  }
  const SavedBlock saved(c);
  const auto first = [c](int32_t& s) { first_set(c, "FNDSET", s); };
  const auto next = [c](int32_t& s) { next_set(c, "FNDSET", s); };
  bool started = false;
  if (!start_level(c[cw::kSet] == -1, saved, first, started, status)) return;
  const bool cursor_name = is_cursor_key(name);
  const bool cursor_type = is_cursor_key(type);
  if (m == 0 && cursor_name && cursor_type) {
    clear_from(c, cw::kObject);
    return;
  }
  // The file row is needed beside the set row: it gives the FID for the keys and the sequence
  // number that bounds the walk.
  const int32_t* file = checked_row(c[cw::kFile], "FNDSET", status);
  const int32_t* set = file == nullptr ? nullptr : checked_row(c[cw::kSet], "FNDSET", status);
  if (set == nullptr) return saved.restore();
  const int32_t fid = file[row_words::kFid];
  const TextKey name_key =
      cursor_name ? TextKey::item(set[row_words::kSetName]) : TextKey::given(name, fid);
  const TextKey type_key =
      cursor_type ? TextKey::item(set[row_words::kSetType]) : TextKey::given(type, fid);
  // Both keys are complete by now, so a cursor key still means the set the search started on after
  // this step has moved away from it.
  if (!mode_step(m, started, saved, next, first, status)) return;
  int32_t at = c[cw::kSet];
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    const int32_t* row = checked_row(at, "FNDSET", status);
    if (row == nullptr) return saved.restore();
    if (name_key.matches(row[row_words::kSetName]) && type_key.matches(row[row_words::kSetType])) {
      c[cw::kSet] = at;
      clear_from(c, cw::kObject);
      status = 0;
      return;
    }
    const int32_t next = row[row_words::kNextSet];
    if (next == -1) return not_found(saved, codes::kSetNotFound, status);
    const int32_t* next_row = checked_row(next, "FNDSET", status);
    if (next_row == nullptr) return saved.restore();
    // A set whose sequence number differs belongs to another file; stopping here keeps the search
    // inside the file at the cursor.
    if (next_row[row_words::kSequence] != file[row_words::kSequence]) {
      return not_found(saved, codes::kSetNotFound, status);
    }
    at = next;
  }
  report_store_fault("FNDSET", store_texts::kWildLoopLabel100, status);
}

// Matches identifier, copy number and origin together. With a non-zero continue flag the walk may
// pass from the end of one set into the next of its type, so the set cursor can move too.
void SFNOBJ(const int32_t& context, std::string_view identifier, const int32_t& copy_number,
            const int32_t& origin, const int32_t& continue_flag, const int32_t& mode,
            int32_t& status) {
  status = 0;
  const int32_t m = mode;
  const int32_t go_on = continue_flag;
  int32_t* c = checked_context(context, "FNDOBJ", status);
  if (c == nullptr) return;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return;
  }
  const SavedBlock saved(c);
  const auto first = [c](int32_t& s) { first_object(c, "FNDOBJ", s); };
  const auto next = [c, go_on](int32_t& s) { next_object(c, go_on, "FNDOBJ", s); };
  bool started = false;
  if (!start_level(c[cw::kObject] == -1, saved, first, started, status)) return;
  const bool cursor_identifier = is_cursor_key(identifier);
  // When all three keys mean the object at the cursor and the mode is 0, the object stands and
  // just the two cursors below it are reset.
  if (m == 0 && copy_number == kAtCursor && origin == kAtCursor && cursor_identifier) {
    c[cw::kAttribute] = -1;
    c[cw::kTemplate] = -1;
    return;
  }
  const int32_t* set = checked_row(c[cw::kSet], "FNDOBJ", status);
  const int32_t* ob = set == nullptr ? nullptr : checked_object(c[cw::kObject], "FNDOBJ", status);
  if (ob == nullptr) return saved.restore();
  const TextKey identifier_key = cursor_identifier
                                     ? TextKey::item(ob[ob_words::kIdentifier])
                                     : TextKey::given(identifier, set[row_words::kFid]);
  // Taken from the starting object before the mode step: with -77 on an object of copy 2, mode 1
  // looks for the next object that also has copy 2.
  const int32_t copy_key = copy_number == kAtCursor ? ob[ob_words::kCopy] : copy_number;
  const int32_t origin_key = origin == kAtCursor ? ob[ob_words::kOrigin] : origin;
  if (!mode_step(m, started, saved, next, first, status)) return;
  // An object spelt as the key goes before one that matches only raised
  // ("GR" finds GR before gr), so the walk runs first on the exact key.
  const SavedBlock from(c);
  const TextKey exact_key = identifier_key.exactly();
  // At most two walks over the same objects: the exact spelling first, then the key as given. An
  // exact match further along therefore wins over a raised match nearer the start.
  for (const TextKey* key : {&exact_key, &identifier_key}) {
    // When differs_raised() answers false, the exact walk is left out and the second one does all
    // the work.
    if (key == &exact_key && !identifier_key.differs_raised()) continue;
    // Puts back all the cursors, the set cursor included, because the walk before may have gone on
    // into another set.
    from.restore();
    bool ended = false;
    for (int32_t passes = 0; passes < kStoreWalkLimit && !ended; ++passes) {
      ob = checked_object(c[cw::kObject], "FNDOBJ", status);
      if (ob == nullptr) return saved.restore();
      if ((copy_key == kAny || ob[ob_words::kCopy] == copy_key) &&
          (origin_key == kAny || ob[ob_words::kOrigin] == origin_key) &&
          key->matches(ob[ob_words::kIdentifier])) {
        c[cw::kAttribute] = -1;
        c[cw::kTemplate] = -1;
        // Needed on the second walk, where the status may still hold the code that ended the
        // first.
        status = 0;
        return;
      }
      // On to the next object, or from the end of the set into the next set
      // of its type when continuing.
      next(status);
      // These two codes mean the walk has run out, which ends this pass but not the search; any
      // other failure restores the block and returns at once.
      ended = status == codes::kNoMoreObjects || status == codes::kSetHasNoObjects;
      if (!ended && step_failed(saved, status)) return;
    }
    // Leaving the loop without `ended` means the step limit was used up, which is reported as a
    // fault of the store and not as a missing object.
    if (!ended) return report_store_fault("FNDOBJ", store_texts::kWildLoopLabel200, status);
  }
  not_found(saved, codes::kObjectNotFound, status);
}

// Searches the labels in the template of the set at the cursor. No object is needed, and a match
// sets only the template cursor.
void SFNTAB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t m = mode;
  int32_t* c = checked_context(context, "FNDATB", status);
  if (c == nullptr) return;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return;
  }
  const SavedBlock saved(c);
  bool started = false;
  if (c[cw::kTemplate] == -1) {
    first_entry(c, status);
    // The status of this first step is dropped, so the search goes on to its own tests whether or
    // not first_entry succeeded.
    status = 0;
    started = true;
  }
  const bool cursor_label = is_cursor_key(label);
  if (m == 0 && cursor_label) return;
  const int32_t* set = checked_row(c[cw::kSet], "FNDATB", status);
  TemplateWords sh;
  // The template is loaded once into `sh`, and the labels are then compared there without moving
  // the cursor entry by entry.
  if (set == nullptr || !checked_template(set, sh, "FNDATB", status)) return saved.restore();
  TextKey key;
  if (cursor_label) {
    // The position must be checked before it serves as an index into the template's words.
    if (!checked_position(sh, c[cw::kTemplate], "FNDATB", status)) return saved.restore();
    key = TextKey::item(sh.words[c[cw::kTemplate] + entry_words::kLabel]);
  } else {
    // Labels are stored in upper case; a pattern is matched as given.
    key = TextKey::given(HASWLD(label) ? std::string(label) : upper_identifier(label),
                         set[row_words::kFid]);
  }
  if (m == 1) {
    next_entry(c, "FNDATB", status);
    if (step_failed(saved, status)) return;
  } else if (m == 2 && !started) {
    first_entry(c, status);
  }
  // The any key accepts the entry the mode has led to, so no label is compared.
  if (is_any_key(label)) return;
  // Entries are 11 words apart and word 0 is the position after the last: three entries lie at 1,
  // 12 and 23, and word 0 holds 34. As p grows with each turn, this loop needs no step limit.
  for (int32_t p = c[cw::kTemplate]; p < sh.words[0] && sh.holds_entry(p);
       p += entry_words::kWords) {
    if (key.matches(sh.words[p + entry_words::kLabel])) {
      c[cw::kTemplate] = p;
      return;
    }
  }
  not_found(saved, codes::kAttributeNotFound, status);
}

// Searches the attributes of the object at the cursor. An absent attribute counts as found: the
// cursor rests on it and the status is kAbsentValue.
void SFNATB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t m = mode;
  int32_t* c = checked_context(context, "FNDATB", status);
  if (c == nullptr || !at_an_object(c, status)) return;
  const SavedBlock saved(c);
  bool started = false;
  if (c[cw::kAttribute] == -1) {
    first_attribute(c, "FNDATB", status);
    // A failure to reach a first attribute is turned into kAttributeNotFound, so an object that
    // yields none gives the same answer as a label that is not there.
    if (attribute_step_failed(status)) return not_found(saved, codes::kAttributeNotFound, status);
    started = true;
  }
  const bool cursor_label = is_cursor_key(label);
  // Mode 0 with the cursor label skips the search and goes straight to the test for absence at the
  // end.
  if (!(m == 0 && cursor_label)) {
    const int32_t* set = checked_row(c[cw::kSet], "FNDATB", status);
    const int32_t* ab =
        set == nullptr ? nullptr : checked_attribute(c[cw::kAttribute], "FNDATB", status);
    if (ab == nullptr) return saved.restore();
    const TextKey key = cursor_label ? TextKey::item(ab[ab_words::kLabel])
                                     : TextKey::given(label, set[row_words::kFid]);
    if (m == 1 || (m == 2 && !started)) {
      if (m == 1) {
        next_attribute(c, "FNDATB", status);
      } else {
        first_attribute(c, "FNDATB", status);
      }
      // A failed mode step keeps its own status, unlike the walk below, where running out of
      // attributes becomes kAttributeNotFound.
      if (attribute_step_failed(status)) return saved.restore();
    }
    // Compares before stepping, so the attribute at the cursor is a candidate too. The step limit
    // ends the walk as not found here, without a store fault.
    for (int32_t passes = 0;; ++passes) {
      ab = checked_attribute(c[cw::kAttribute], "FNDATB", status);
      if (ab == nullptr) return saved.restore();
      if (key.matches(ab[ab_words::kLabel])) break;
      next_attribute(c, "FNDATB", status);
      if (attribute_step_failed(status) || passes >= kStoreWalkLimit) {
        return not_found(saved, codes::kAttributeNotFound, status);
      }
    }
  }
  // Read again because the walk may have moved the cursor; the status of the last step is replaced
  // by one that describes the attribute found.
  const int32_t* ab = checked_attribute(c[cw::kAttribute], "FNDATB", status);
  if (ab == nullptr) return saved.restore();
  status = is_absent(ab_flags(ab)) ? codes::kAbsentValue : 0;
}

// Looks from the cursor forward first and from the beginning only if that fails. With the cursor
// on entry 3 and the label in entry 1, mode 0 finds nothing and restores the block, then mode 2
// starts again at entry 1. Labels asked for in stored order are thus found in the first round.
void find_label_from_cursor(int32_t context, std::string_view label, bool object,
                            int32_t& status) {
  for (int32_t mode : {0, 2}) {
    if (object) {
      SFNATB(context, label, mode, status);
    } else {
      SFNTAB(context, label, mode, status);
    }
    // The test is on severity, not on zero, so a status of severity 0 also ends the search.
    if (severity_of(status) == 0) return;
  }
}

void FNDLU(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status) {
  SFNLU(context, lu, mode, status);
}

// The name goes through as given, without the blank test and the change of case that set and
// object keys get.
void FNDFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
            const int32_t& mode, int32_t& status) {
  SFNFIL(context, sequence, name, mode, status);
}

void FNDSET(const int32_t& context, std::string_view name, std::string_view type,
            const int32_t& mode, int32_t& status) {
  status = 0;
  // Both keys are tested before any cursor moves; if the name is blank, the type is not looked at.
  if (blank_key(name, "FNDSET", status) || blank_key(type, "FNDSET", status)) return;
  SFNSET(context, front_key(name), front_key(type), mode, status);
}

void FNDOBJ(const int32_t& context, std::string_view identifier, const int32_t& copy_number,
            const int32_t& origin, const int32_t& continue_flag, const int32_t& mode,
            int32_t& status) {
  status = 0;
  if (blank_key(identifier, "FNDOBJ", status)) return;
  SFNOBJ(context, front_key(identifier), copy_number, origin, continue_flag, mode, status);
}

// Searches the template and then, if an object is positioned, that object's attributes as well.
// The two searches move separate cursors with the same key and mode.
void FNDATB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status) {
  status = 0;
  if (blank_key(label, "FNDATB", status)) return;
  const std::string key = front_key(label);
  SFNTAB(context, key, mode, status);
  const int32_t* c = context_block(context);
  // Without an object the template's status stands. This also covers a context that is not valid,
  // which SFNTAB has already reported.
  if (c == nullptr || c[cw::kObject] == -1) return;
  int32_t found = 0;
  SFNATB(context, key, mode, found);
  // The object's result replaces the template's, even when the template search failed.
  status = found;
}

namespace {

// What GDBFND looks for, keys as its bodies take them.
struct StoreQuery {
  // The texts are held as strings of their own, since front_key returns new strings that a view
  // would outlive.
  std::string label;
  std::string identifier;
  int32_t copy_number;
  int32_t origin;
  std::string set_name;
  std::string set_type;
  int32_t sequence;
  std::string file_name;
  int32_t lu;
};

// Copies the resume block's cursors from `first` on into the search block.
void resume_from(int32_t context, int32_t resume, int32_t first) {
  // Both blocks must be in use, as the pointers are not tested. `first` is at least kLu in the
  // calls below, so the search block keeps its own number in word 0.
  const int32_t* from = context_block(resume);
  int32_t* to = context_block(context);
  std::copy(from + first, from + cw::kWords, to + first);
}

// Reads the block afresh at each call and so sees the moves the searches have just made.
int32_t cursor(int32_t context, int32_t word) { return context_block(context)[word]; }

// The levels GDBFND searches, outermost first, by the cursor word of each.
constexpr int32_t kLevelWords[] = {cw::kLu, cw::kFile, cw::kSet, cw::kObject};
constexpr int32_t kLevels = 4;

// Level `level`'s search at the block's cursor (mode 0), and its next step.
void find_at(int32_t level, int32_t context, const StoreQuery& q, int32_t& status) {
  // Mode 0 lets a level start at its cursor, or at its first entry when the cursor is -1. Objects
  // are searched with continue flag 0, because passing on to another set is the job of level 2.
  switch (level) {
    case 0:
      return SFNLU(context, q.lu, 0, status);
    case 1:
      return SFNFIL(context, q.sequence, q.file_name, 0, status);
    case 2:
      return SFNSET(context, q.set_name, q.set_type, 0, status);
    default:
      return SFNOBJ(context, q.identifier, q.copy_number, q.origin, 0, 0, status);
  }
}

void next_at(int32_t level, int32_t context, int32_t& status) {
  switch (level) {
    case 0:
      return SNXLU(context, status);
    case 1:
      return SNXFIL(context, status);
    case 2:
      return SNXSET(context, status);
    default:
      return SNXOBJ(context, 0, status);
  }
}

// The label in the object at the block: in its template, then its AB.
bool label_here(int32_t context, const StoreQuery& q) {
  // The template is tried first: a label it does not hold is refused before the object's
  // attributes are walked.
  int32_t status = 0;
  SFNTAB(context, q.label, 0, status);
  if (status != 0) return false;
  SFNATB(context, q.label, 0, status);
  return !attribute_step_failed(status);
}

// One level of the nested search: each entry that matches is searched
// inside, from where the resume block stands when the entry is its one,
// until an attribute is found or the level ends. An outermost chain that
// does not end is reported.
bool search_level(int32_t level, int32_t context, int32_t resume, const StoreQuery& q) {
  const int32_t word = kLevelWords[level];
  for (int32_t passes = 0; passes < kStoreWalkLimit; ++passes) {
    int32_t status = 0;
    find_at(level, context, q, status);
    if (status != 0) return false;
    // find_at may have cleared the lower cursors, which would restart the inner levels at their
    // first entries. While this level still stands on the resume block's entry they are copied
    // back: level 0 copies words 1 to 6, the file level words 3 to 6. Once the walk has left that
    // entry, the inner levels are searched in full.
    if (cursor(context, word) == cursor(resume, word)) {
      resume_from(context, resume, level == 0 ? word : word + 1);
    }
    const bool found =
        level + 1 < kLevels ? search_level(level + 1, context, resume, q) : label_here(context, q);
    if (found) return true;
    // Reached when nothing inside this entry matched. If there is no next entry the level gives
    // up, and the level outside it moves on in its turn.
    next_at(level, context, status);
    if (status != 0) return false;
  }
  // Inner levels that use up the limit just answer false; the fault is reported from the outermost
  // one.
  if (level == 0) {
    int32_t reported = 0;
    report_store_fault("GDBFND", store_texts::kWildLoop700, reported);
  }
  return false;
}

// The advance step, so that the last attribute found is not found again.
bool advance_from(int32_t context, int32_t level) {
  // The numbers do not follow the nesting: 1 steps the LU, 2 the file, 0 the set, 3 the object and
  // 4 the attribute. Any other value takes no step and answers true, so the search begins at the
  // cursor itself.
  int32_t status = 0;
  switch (level) {
    case 1:
      SNXLU(context, status);
      break;
    case 2:
      SNXFIL(context, status);
      break;
    case 0:
      SNXSET(context, status);
      break;
    case 3:
      SNXOBJ(context, 0, status);
      break;
    case 4:
      // Template and attribute cursors step together, because label_here searches both from where
      // they stand.
      SNXTAB(context, status);
      if (status == 0) SNXATB(context, status);
      return !attribute_step_failed(status);
    default:
      break;
  }
  return status == 0;
}

}  // namespace

// Searches the whole store from the caller's position onward for an attribute that fits all the
// keys. On a match the caller's block stands on it; otherwise the block is put back as it was on
// entry.
void GDBFND(const int32_t& context, const int32_t& advance, std::string_view label,
            std::string_view identifier, const int32_t& copy_number, const int32_t& origin,
            std::string_view set_name, std::string_view set_type, const int32_t& sequence,
            std::string_view file_name, const int32_t& lu, int32_t& status) {
  status = 0;
  // The file name is not among the keys tested, so a blank one goes on into the search.
  for (std::string_view key : {label, identifier, set_name, set_type}) {
    if (blank_key(key, "GDBFND", status)) return;
  }
  const int32_t ctx = context;
  const StoreQuery q{front_key(label), front_key(identifier),  copy_number,
                     origin,           front_key(set_name),    front_key(set_type),
                     sequence,         std::string(file_name), lu};
  if (checked_context(ctx, "GDBFND", status) == nullptr) return;
  int32_t entry = -1;
  // Holds the position on entry, taken before the advance step so that a failure can undo that
  // step too.
  ALLACX(ctx, entry, status);
  if (is_failure(status)) return;
  int32_t resume = -1;
  int32_t ignored = 0;
  bool found = false;
  // If the step fails, no search is made and the call ends as not found. The resume block is
  // allocated after the step, so it marks the place the search continues from.
  if (advance_from(ctx, advance)) {
    ALLACX(ctx, resume, status);
    if (is_failure(status)) {
      // MOVCXT writes to `ignored`, so the caller still sees the status of the failed allocation.
      MOVCXT(entry, ctx, ignored);
      return;
    }
    found = search_level(0, ctx, resume, q);
    // The resume block is needed only during the search and is released whatever the result.
    DEAACX(resume, ignored);
  }
  if (found) {
    DEAACX(entry, ignored);
    // Clears what the allocations may have left in the status, so a match answers 0 even if the
    // attribute found is absent.
    status = 0;
    return;
  }
  MOVCXT(entry, ctx, ignored);
  status = codes::kEntityNotFound;
}

}  // namespace wellio

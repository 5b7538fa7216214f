/*
 * Moves the cursor words of a context block along the store's chains, where -1 means both an
 * unpositioned cursor and the end of a chain. The functions of walk_steps do the moving on a block
 * already checked; the SIN, SNX and SLS routines find the block by its number and hand it on, and
 * the INI and NXT fronts call those. A step reads the cursor of the level above it, so a caller
 * positions from the LU downwards. A nonzero status does not by itself mean that the cursor
 * stayed: an absent attribute, for one, is reported after moving onto it.
 */
#include "wellio/store/store_walks.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {

namespace cw = context_words;
namespace codes = store_codes;

namespace walk_steps {

// The words stand in the order of the levels, so clearing from one level also unpositions those
// below it: from cw::kFile on, only the LU cursor and what precedes it survive. Lower cursors must
// not outlive a move above them, since they would still refer to entries of the old parent.
void clear_from(int32_t* c, int32_t first) { std::fill(c + first, c + cw::kWords, -1); }

// The start comes from the store's state, not from a row, so there is no reference to check here.
// In an empty store the -1 is stored as well, and the block ends up unpositioned on every level.
void first_lu(int32_t* c, int32_t& status) {
  status = 0;
  c[cw::kLu] = store_state().first_lu;
  clear_from(c, cw::kFile);
  if (c[cw::kLu] == -1) status = codes::kNoNextLu;
}

namespace {

// The first entry below a positioned level: a file of the LU, a set of the
// file, each the row above it (an LU's entry is its first file, a file row
// its FILE-HEADER set).
void first_below(int32_t* c, int32_t level, int32_t unpositioned, int32_t none,
                 std::string_view routine, int32_t& status) {
  // Tells two cases apart for the caller: `unpositioned` when the upper cursor is -1, `none` when
  // it stands on a row that holds nothing. Both leave the cursors untouched.
  status = 0;
  if (c[level] == -1) {
    status = unpositioned;
    return;
  }
  const int32_t* row = checked_row(c[level], routine, status);
  if (row == nullptr) return;
  // A row flagged free can still be referred to from above, so the flag, and not a -1 link, is
  // what says that the level below is empty.
  if ((row[row_words::kFlags] & row_flags::kFree) != 0) {
    status = none;
    return;
  }
  // No link is followed, because one row serves both levels. With the LU cursor at row 12,
  // first_file sets the file cursor to 12, and first_set then sets the set cursor to 12 too.
  c[level + 1] = c[level];
  clear_from(c, level + 2);
}

}  // namespace

void first_file(int32_t* c, std::string_view routine, int32_t& status) {
  first_below(c, cw::kLu, codes::kLuUnpositioned, codes::kNoFileForTape, routine, status);
}

void first_set(int32_t* c, std::string_view routine, int32_t& status) {
  first_below(c, cw::kFile, codes::kFileUnpositioned, codes::kNoSetsInFile, routine, status);
}

void first_object(int32_t* c, std::string_view routine, int32_t& status) {
  status = 0;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    c[cw::kAttribute] = -1;
    c[cw::kTemplate] = -1;
    return;
  }
  const int32_t* row = checked_row(c[cw::kSet], routine, status);
  if (row == nullptr) return;
  // From here on the block changes only once the object has been checked; a set without objects or
  // a bad reference leaves the old object, attribute and template cursors in place.
  const int32_t first = row[row_words::kFirstObject];
  if (first == -1) {
    status = codes::kSetHasNoObjects;
    return;
  }
  if (checked_object(first, routine, status) == nullptr) return;
  c[cw::kObject] = first;
  c[cw::kAttribute] = -1;
  c[cw::kTemplate] = -1;
}

// Tests the set before the object, so a block with neither reports the set. It also resets the
// status to 0 on success, which first_attribute and next_attribute rely on, as they do not clear
// it themselves.
bool at_an_object(const int32_t* c, int32_t& status) {
  status = c[cw::kSet] == -1      ? codes::kSetUnpositioned
           : c[cw::kObject] == -1 ? codes::kObjectUnpositioned
                                  : 0;
  return status == 0;
}

void first_attribute(int32_t* c, std::string_view routine, int32_t& status) {
  if (!at_an_object(c, status)) return;
  const int32_t* ob = checked_object(c[cw::kObject], routine, status);
  if (ob == nullptr) return;
  const int32_t first = ob[ob_words::kFirstAttribute];
  if (first == -1) {
    status = codes::kNoMoreAttributes;
    c[cw::kTemplate] = -1;
    return;
  }
  const int32_t* ab = checked_attribute(first, routine, status);
  if (ab == nullptr) return;
  c[cw::kAttribute] = first;
  // The cursor is already on the attribute when this status is set, so a caller may treat it as a
  // successful step and go on from here.
  if (is_absent(ab_flags(ab))) status = codes::kAbsentValue;
}

void first_entry(int32_t* c, int32_t& status) {
  status = 0;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    c[cw::kTemplate] = -1;
    return;
  }
  // Entries begin at word 1 of the template because word 0 holds the position just past the last
  // one (see next_entry).
  c[cw::kTemplate] = 1;
}

void next_lu(int32_t* c, std::string_view routine, int32_t& status) {
  status = 0;
  if (c[cw::kLu] == -1) {
    first_lu(c, status);
    return;
  }
  const int32_t* row = checked_row(c[cw::kLu], routine, status);
  if (row == nullptr) return;
  const int32_t next = row[row_words::kNextLu];
  if (next == -1) {
    status = codes::kNoNextLu;
    return;
  }
  // The target is checked before the cursor moves, so a bad link leaves the block on the last good
  // LU with its lower cursors intact.
  if (checked_row(next, routine, status) == nullptr) return;
  c[cw::kLu] = next;
  clear_from(c, cw::kFile);
}

void next_file(int32_t* c, std::string_view routine, int32_t& status) {
  status = 0;
  if (c[cw::kFile] == -1) {
    first_file(c, routine, status);
    return;
  }
  const int32_t* row = checked_row(c[cw::kFile], routine, status);
  if (row == nullptr) return;
  const int32_t next = row[row_words::kNextFile];
  // Both forms of chain end are needed: without the self-link test a last file linked to itself
  // would be returned again on each call, and a loop over the files would not finish.
  if (next == -1 || next == c[cw::kFile]) {
    status = codes::kNoNextFile;
    return;
  }
  if (checked_row(next, routine, status) == nullptr) return;
  c[cw::kFile] = next;
  clear_from(c, cw::kSet);
}

void next_set(int32_t* c, std::string_view routine, int32_t& status) {
  status = 0;
  // This test comes before the one for the file: first_set reports an unpositioned file itself.
  if (c[cw::kSet] == -1) {
    first_set(c, routine, status);
    return;
  }
  if (c[cw::kFile] == -1) {
    status = codes::kFileUnpositioned;
    return;
  }
  const int32_t* row = checked_row(c[cw::kSet], routine, status);
  const int32_t* file = row == nullptr ? nullptr : checked_row(c[cw::kFile], routine, status);
  if (file == nullptr) return;
  const int32_t next = row[row_words::kNextSet];
  if (next == -1) {
    status = codes::kNoNextSet;
    return;
  }
  const int32_t* next_row = checked_row(next, routine, status);
  if (next_row == nullptr) return;
  // The set chain can run on into the rows of another file, so a link other than -1 is not enough.
  // With the file's sequence number 3, a next row numbered 3 is taken, while one numbered 4 ends
  // the walk with the cursor still on the last set of file 3.
  if (next_row[row_words::kSequence] != file[row_words::kSequence]) {
    status = codes::kNoNextSet;
    return;
  }
  c[cw::kSet] = next;
  clear_from(c, cw::kObject);
}

namespace {

// The first set after the current one in its file whose type is the
// current set's.
int32_t next_set_of_type(const int32_t* c, std::string_view routine, int32_t& status) {
  // Returns -1 both for "none left" and for a bad reference; only the status separates them, and
  // next_object looks at it for that reason. An unpositioned file also gives -1, with no error,
  // since the end of the file could not be recognised.
  const int32_t* row = checked_row(c[cw::kSet], routine, status);
  const int32_t* file =
      row == nullptr || c[cw::kFile] == -1 ? nullptr : checked_row(c[cw::kFile], routine, status);
  if (file == nullptr) return -1;
  const int32_t type = row[row_words::kSetType];
  int32_t next = row[row_words::kNextSet];
  // The step limit bounds a chain that loops back on itself; running out of steps counts as
  // finding no further set.
  for (int32_t steps = 0; next != -1 && steps < kStoreWalkLimit; ++steps) {
    const int32_t* next_row = checked_row(next, routine, status);
    if (next_row == nullptr || next_row[row_words::kSequence] != file[row_words::kSequence]) {
      return -1;
    }
    if (next_row[row_words::kSetType] == type) return next;
    next = next_row[row_words::kNextSet];
  }
  return -1;
}

}  // namespace

void next_object(int32_t* c, int32_t continue_flag, std::string_view routine, int32_t& status) {
  status = 0;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return;
  }
  if (c[cw::kObject] == -1) {
    first_object(c, routine, status);
    return;
  }
  const int32_t* ob = checked_object(c[cw::kObject], routine, status);
  if (ob == nullptr) return;
  const int32_t next = ob[ob_words::kNextObject];
  if (next != -1) {
    if (checked_object(next, routine, status) == nullptr) return;
    c[cw::kObject] = next;
    c[cw::kAttribute] = -1;
    c[cw::kTemplate] = -1;
    return;
  }
  // The set's type is compared by its string item: within one file the same
  // type text is one item.
  const int32_t set = continue_flag == 0 ? -1 : next_set_of_type(c, routine, status);
  if (set == -1) {
    // A failure met while looking for the next set is kept; otherwise the plain end of the objects
    // is reported, and the cursor stays on the last object.
    if (!is_failure(status)) status = codes::kNoMoreObjects;
    return;
  }
  // The move to another set is tried on a copy, because first_object needs the new set in the
  // block and may still fail on a bad reference. The copy is written back when an object was found
  // or the new set is empty; after any other status the caller's block still stands on the old
  // object.
  int32_t moved[cw::kWords];
  std::copy(c, c + cw::kWords, moved);
  moved[cw::kSet] = set;
  clear_from(moved, cw::kObject);
  first_object(moved, routine, status);
  if (status == 0 || status == codes::kSetHasNoObjects) std::copy(moved, moved + cw::kWords, c);
}

void next_attribute(int32_t* c, std::string_view routine, int32_t& status) {
  if (!at_an_object(c, status)) return;
  const int32_t* ob = checked_object(c[cw::kObject], routine, status);
  if (ob == nullptr) return;
  // Without a current attribute the step starts at the object's first one, otherwise at the
  // current one's link. An object with no attributes and the end of the chain thus give the same
  // status, and neither moves the cursor.
  int32_t next = ob[ob_words::kFirstAttribute];
  if (c[cw::kAttribute] != -1) {
    const int32_t* ab = checked_attribute(c[cw::kAttribute], routine, status);
    if (ab == nullptr) return;
    next = ab[ab_words::kNext];
  }
  if (next == -1) {
    status = codes::kNoMoreAttributes;
    return;
  }
  const int32_t* ab = checked_attribute(next, routine, status);
  if (ab == nullptr) return;
  c[cw::kAttribute] = next;
  if (is_absent(ab_flags(ab))) status = codes::kAbsentValue;
}

void next_entry(int32_t* c, std::string_view routine, int32_t& status) {
  status = 0;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return;
  }
  const int32_t* row = checked_row(c[cw::kSet], routine, status);
  TemplateWords sh;
  if (row == nullptr || !checked_template(row, sh, routine, status)) return;
  const int32_t p = c[cw::kTemplate];
  if (p == -1) {
    if (sh.empty()) {
      status = codes::kNoMoreAttributes;
    } else {
      c[cw::kTemplate] = 1;
    }
    return;
  }
  if (!checked_position(sh, p, routine, status)) return;
  const int32_t q = p + entry_words::kWords;
  // Any of three signs ends the template: the last mark on the current entry, a next position at
  // or past word 0, or a position that holds no entry. With two entries word 0 is 1 + 2 * kWords;
  // from the second, at 1 + kWords, the next position equals word 0 and the walk ends. As the
  // cursor is then -1, a further call starts again at the first entry.
  if (sh.words[p + entry_words::kLastMark] == -1 || q >= sh.words[0] || !sh.holds_entry(q)) {
    c[cw::kTemplate] = -1;
    status = codes::kNoMoreAttributes;
    return;
  }
  c[cw::kTemplate] = q;
}

}  // namespace walk_steps

namespace {

using namespace walk_steps;

// The block of a walk, in use; else "INVALID CONTEXT" under `routine`.
int32_t* walk_block(int32_t context, std::string_view routine, int32_t& status) {
  status = 0;
  return checked_context(context, routine, status);
}

// The block of a last step: any number of the table.
int32_t* last_step_block(int32_t context, std::string_view routine, int32_t& status) {
  // The false turns off the in-use test that walk_block keeps.
  status = 0;
  return checked_context(context, routine, status, false);
}

}  // namespace

void SINLU(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SINLU", status)) first_lu(c, status);
}

void SINFIL(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "INIFIL", status)) first_file(c, "INIFIL", status);
}

void SINSET(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SINSET", status)) first_set(c, "SINSET", status);
}

void SINOBJ(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "INIOBJ", status)) first_object(c, "INIOBJ", status);
}

void SINATB(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SINATB", status)) first_attribute(c, "SINATB", status);
}

void SINTAB(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SINTAB", status)) first_entry(c, status);
}

void SNXLU(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SNXLU", status)) next_lu(c, "SNXLU", status);
}

void SNXFIL(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SNXFIL", status)) next_file(c, "SNXFIL", status);
}

void SNXSET(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SNXSET", status)) next_set(c, "SNXSET", status);
}

void SNXOBJ(const int32_t& context, const int32_t& continue_flag, int32_t& status) {
  if (int32_t* c = walk_block(context, "SNXOBJ", status)) {
    next_object(c, continue_flag, "SNXOBJ", status);
  }
}

void SNXATB(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SNXATB", status)) next_attribute(c, "SNXATB", status);
}

void SNXTAB(const int32_t& context, int32_t& status) {
  if (int32_t* c = walk_block(context, "SNXTAB", status)) next_entry(c, "SNXTAB", status);
}

void step_attribute_of_made_object(const int32_t& context, int32_t& status) {
  int32_t* c = walk_block(context, "SNXTAB", status);
  if (c == nullptr) return;
  next_entry(c, "SNXTAB", status);
  // When the template step does not succeed, the attribute cursor is not moved, so the two cursors
  // stay paired entry by entry.
  if (status != 0) return;
  const int32_t at = c[cw::kAttribute];
  // Without both cursors there is no link to read directly, so the checked step takes over and
  // positions on the first attribute or reports what is missing.
  if (c[cw::kObject] == -1 || at == -1) {
    next_attribute(c, "SNXATB", status);
    return;
  }
  // Object and attribute cursors are indices into this pool. The link is read unchecked, which
  // holds only while the object's attributes are as they were made; on an object of unknown
  // history use SNXTAB and SNXATB.
  const int32_t* pool = library_pool();
  const int32_t next = pool[at + ab_words::kNext];
  if (next == -1) {
    status = codes::kNoMoreAttributes;
    return;
  }
  c[cw::kAttribute] = next;
  if (is_absent(ab_flags(pool + next))) status = codes::kAbsentValue;
}

void first_attribute_of_made_object(const int32_t& context, int32_t& status) {
  int32_t* c = walk_block(context, "SINATB", status);
  if (c == nullptr) return;
  if (c[cw::kSet] == -1 || c[cw::kObject] == -1) {
    SINATB(context, status);
    SINTAB(context, status);
    return;
  }
  // Status is still 0 from walk_block here, which is also what SINTAB gives for a positioned set.
  c[cw::kAttribute] = library_pool()[c[cw::kObject] + ob_words::kFirstAttribute];
  c[cw::kTemplate] = 1;
}

// No row names the last LU, so the chain is walked. next_lu leaves the cursor alone at the end of
// the chain, so its "no next" status means that the block already stands on the last LU, and it is
// turned into 0.
void SLSLU(const int32_t& context, int32_t& status) {
  int32_t* c = walk_block(context, "SINLU", status);
  if (c == nullptr) return;
  first_lu(c, status);
  if (is_failure(status)) return;
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    const int32_t before = sdt_row(c[cw::kLu])[row_words::kLu];
    next_lu(c, "SLSLU", status);
    if (status == codes::kNoNextLu) {
      status = 0;
      return;
    }
    if (status != 0) return;
    // An entry of the same LU as the one before it ends the chain.
    if (sdt_row(c[cw::kLu])[row_words::kLu] == before) return;
  }
  report_store_fault("SLSLU", store_texts::kWildLoopLabel100, status);
}

// Steps from the LU's first file until next_file finds no more, which is success here. If a step
// fails midway, the block stays on the last file reached and not on the one it had before the
// call.
void SLSFIL(const int32_t& context, int32_t& status) {
  int32_t* c = walk_block(context, "INIFIL", status);
  if (c == nullptr) return;
  first_file(c, "SLSFIL", status);
  if (status != 0) return;
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    next_file(c, "SLSFIL", status);
    if (status == codes::kNoNextFile) {
      status = 0;
      return;
    }
    if (status != 0) return;
  }
  report_store_fault("SLSFIL", store_texts::kWildLoopLabel100, status);
}

// Takes the last set straight from the file's row instead of walking. The object, attribute and
// template cursors are not cleared, so a caller that goes on to those levels must position them
// anew.
void SLSSET(const int32_t& context, int32_t& status) {
  int32_t* c = last_step_block(context, "SLSSET", status);
  if (c == nullptr) return;
  if (c[cw::kFile] == -1) {
    status = codes::kFileUnpositioned;
    return;
  }
  const int32_t* file = checked_row(c[cw::kFile], "SLSSET", status);
  if (file == nullptr) return;
  const int32_t last = file[row_words::kLastSet];
  if (last == -1) {
    c[cw::kSet] = -1;
    status = codes::kNoSetsInFile;
    return;
  }
  const int32_t* row = checked_row(last, "SLSSET", status);
  if (row == nullptr) return;
  c[cw::kSet] = last;
  // The cursor has already moved onto the free row when this status is given, unlike in first_set,
  // which leaves it unmoved.
  if ((row[row_words::kFlags] & row_flags::kFree) != 0) status = codes::kNoSetsInFile;
}

void SLSOBJ(const int32_t& context, int32_t& status) {
  int32_t* c = last_step_block(context, "SLSOBJ", status);
  if (c == nullptr) return;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return;
  }
  const int32_t* row = checked_row(c[cw::kSet], "SLSOBJ", status);
  if (row == nullptr) return;
  const int32_t last = row[row_words::kLastObject];
  if (last != -1 && checked_object(last, "SLSOBJ", status) == nullptr) return;
  // For a set without objects the -1 is stored too, so the object cursor becomes unpositioned;
  // first_object would have kept the old one.
  c[cw::kObject] = last;
  if (last == -1) status = codes::kSetHasNoObjects;
}

void SLSATB(const int32_t& context, int32_t& status) {
  int32_t* c = last_step_block(context, "SLSATB", status);
  if (c == nullptr) return;
  if (c[cw::kObject] == -1) {
    status = codes::kObjectUnpositioned;
    return;
  }
  first_attribute(c, "SLSATB", status);
  // An absent attribute is still a link of the chain, so it does not stop the search for the last
  // one, here or in the loop.
  if (status != 0 && status != codes::kAbsentValue) return;
  for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
    const int32_t last = c[cw::kAttribute];
    next_attribute(c, "SLSATB", status);
    if (status == codes::kNoMoreAttributes) {
      // The result is 0 even when the last attribute is absent. With three attributes, the third
      // absent, the steps give 0, 0, "absent value" and then "no more attributes"; the cursor
      // stays on the third and the absence is not passed on.
      c[cw::kAttribute] = last;
      status = 0;
      return;
    }
    if (status != 0 && status != codes::kAbsentValue) return;
  }
  // Reached only when the limit runs out before the chain ends, as it would in a chain that links
  // back into itself.
  report_store_fault("SLSATB", store_texts::kWildLoopLabel100, status);
}

void SLSTAB(const int32_t& context, int32_t& status) {
  int32_t* c = last_step_block(context, "SLSTAB", status);
  if (c == nullptr) return;
  if (c[cw::kSet] == -1) {
    status = codes::kSetUnpositioned;
    return;
  }
  const int32_t* row = checked_row(c[cw::kSet], "SLSTAB", status);
  TemplateWords sh;
  if (row == nullptr || !checked_template(row, sh, "SLSTAB", status)) return;
  if (sh.empty()) {
    c[cw::kTemplate] = -1;
    status = codes::kNoMoreAttributes;
    return;
  }
  // Word 0 is the position just past the last entry, so one entry back is the last: with three
  // entries it is 1 + 3 * kWords, which gives 1 + 2 * kWords. The empty test above must come
  // first, as there is no entry to step back to.
  const int32_t last = sh.words[0] - entry_words::kWords;
  if (!checked_position(sh, last, "SLSTAB", status)) return;
  c[cw::kTemplate] = last;
}

void INILU(const int32_t& context, int32_t& status) { SINLU(context, status); }
void INIFIL(const int32_t& context, int32_t& status) { SINFIL(context, status); }
void INISET(const int32_t& context, int32_t& status) { SINSET(context, status); }
void INIOBJ(const int32_t& context, int32_t& status) { SINOBJ(context, status); }

// The order matters: SINATB clears the template cursor for an object without attributes, and
// SINTAB then sets it to 1 again. SINTAB also overwrites the status, so with a set positioned a
// missing object or an absent attribute does not show in the result.
void INIATB(const int32_t& context, int32_t& status) {
  SINATB(context, status);
  SINTAB(context, status);
}

void NXTLU(const int32_t& context, int32_t& status) { SNXLU(context, status); }
void NXTFIL(const int32_t& context, int32_t& status) { SNXFIL(context, status); }
void NXTSET(const int32_t& context, int32_t& status) { SNXSET(context, status); }

void NXTOBJ(const int32_t& context, const int32_t& continue_flag, int32_t& status) {
  SNXOBJ(context, continue_flag, status);
}

void NXTATB(const int32_t& context, int32_t& status) {
  SNXTAB(context, status);
  const int32_t* c = context_block(context);
  // With no object current the walk covers the template alone, and SNXTAB's status stands.
  if (c == nullptr || c[cw::kObject] == -1) return;
  int32_t step = 0;
  // Runs whatever SNXTAB returned, so an object's attributes can still advance after the template
  // has reached its end, and that end is then not reported.
  SNXATB(context, step);
  status = step;
}

}  // namespace wellio

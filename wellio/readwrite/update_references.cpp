/*
 * Turns a reference stored in one object into a position in the store, and copies attribute values
 * from one block's cursors to another's. The reference is read into a plain struct, and that
 * struct is what the search is given to work with. Reading, searching and copying address the
 * store through block cursors, so the position of a block when a call is made decides what is read
 * or written. A status of "template value" counts as a successful read here, while warnings and
 * failures of a copy are gathered and the most severe is handed back.
 */
#include "wellio/readwrite/update_references.h"

#include <algorithm>
#include <iterator>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace gdb = store_codes;
namespace texts = readwrite_texts;
using namespace walk_steps;

constexpr std::string_view kHere = store_texts::kCursorKey;
constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr int32_t kLongestPiece = 255;

// A read that gave the element itself: the object's own value or its
// template's.
bool delivered(int32_t status) { return status == 0 || status == gdb::kTemplateValue; }

// Reads element 1 as stored, trimmed. The text is overwritten even when the read gives nothing, so
// the result has to be tested before the text is used. On true the status may still be the
// template's, not 0.
bool read_text(int32_t block, int32_t subfield, std::string& text, int32_t& status) {
  TextBuffer<kLongestPiece> value;
  SCGTVL(value.text_arg(), block, kHere, subfield, kAsStored, 1, status);
  text = std::string(value.trimmed());
  return delivered(status);
}

bool read_integer(int32_t block, int32_t subfield, int32_t& value, int32_t& status) {
  value = SIGTVL(block, kHere, subfield, kAsStored, 1, status);
  return delivered(status);
}

using CopySteps = readwrite_codes::WorstStatus;

// An element the source does not give (a default, a template's special
// float, a failed read) stores nothing; only a failure is reported.
void read_failed(int32_t status, CopySteps& steps) {
  if (is_failure(status)) steps.keep(status);
}

// A text element: read in pieces of at most 255 characters (a long one
// with GETLSA) and stored whole, which replaces what the target held.
void copy_text(int32_t source, int32_t target, int32_t subfield, int32_t element,
               CopySteps& steps) {
  int32_t status = 0;
  const int32_t length = IGTSL(source, kHere, subfield, element, status);
  std::string text;
  // A text of 600 characters is fetched as three pieces starting at 1, 256 and 511, with counts
  // 255, 255 and 90.
  if (length > kLongestPiece) {
    TextBuffer<kLongestPiece> piece;
    for (int32_t first = 1, pieces = 0; first <= length && pieces < kStoreWalkLimit;
         first += kLongestPiece, ++pieces) {
      const int32_t count = std::min(kLongestPiece, length - first + 1);
      int32_t total = 0;
      GETLSA(source, kHere, subfield, element, first, count, piece.text_arg(), total, status);
      // Nothing has been stored yet, so giving up here leaves the target's element as it was
      // instead of holding part of a text.
      if (status != 0) return read_failed(status, steps);
      text += piece.view().substr(0, static_cast<std::size_t>(count));
    }
  } else {
    TextBuffer<kLongestPiece> value;
    SCGTVL(value.text_arg(), source, kHere, subfield, kAsStored, element, status);
    // Null has to be tested before delivered(), which does not accept this status: the element
    // would otherwise be passed over and the target would keep its old text.
    if (status == gdb::kNullValue) {
      SETNUL(target, kHere, subfield, element, status);
      return steps.keep(status);
    }
    if (!delivered(status)) return read_failed(status, steps);
    // The stored length decides where the text ends, not trimming, so trailing blanks that belong
    // to the text are copied. The max matters because a negative length cast to size_t would
    // become huge and take the whole buffer.
    text = value.view().substr(0, static_cast<std::size_t>(std::max(length, 0)));
  }
  SSTCVL(target, text, static_cast<int32_t>(text.size()), kHere, subfield, element, kAsStored,
         status);
  steps.keep(status);
}

// A number of one class: the special floats and nulls of reals and doubles
// as such, every other value delivered through the class's setter.

template <class T>
void copy_number(int32_t source, int32_t target, int32_t subfield, int32_t element,
                 T (*get)(const int32_t&, std::string_view, const int32_t&, std::string_view,
                          const int32_t&, int32_t&),
                 void (*set)(const int32_t&, const T&, std::string_view, const int32_t&,
                             const int32_t&, std::string_view, int32_t&),
                 CopySteps& steps) {
  // One status serves twice: the getter's result picks the branch, then the setter's result
  // replaces it. What is kept at the end is therefore how the storing went, and a "template value"
  // from the getter is not reported.
  int32_t status = 0;
  const T value = get(source, kHere, subfield, kAsStored, element, status);
  if (status == gdb::kObjectNotANumber || status == gdb::kObjectPlusInfinity ||
      status == gdb::kObjectMinusInfinity) {
    SSTSPF(target, status, kHere, subfield, element, status);
  } else if (status == gdb::kNullValue) {
    SETNUL(target, kHere, subfield, element, status);
  } else if (delivered(status)) {
    set(target, value, kHere, subfield, element, kAsStored, status);
  } else {
    return read_failed(status, steps);
  }
  steps.keep(status);
}

// The logical getter takes no units.
int32_t logical_of(const int32_t& context, std::string_view label, const int32_t& subfield,
                   std::string_view, const int32_t& element, int32_t& status) {
  return SLGTVL(context, label, subfield, element, status);
}

// Picks the getter and setter for one element by its internal class. The default treats whatever
// class is not named as an integer, so a further class that is not one needs its own case.
void copy_element(int32_t source, int32_t target, int32_t kind, int32_t subfield, int32_t element,
                  CopySteps& steps) {
  switch (kind) {
    case kInternalText:
      copy_text(source, target, subfield, element, steps);
      return;
    case kInternalReal:
      copy_number<float>(source, target, subfield, element, SRGTVL, SSTRVL, steps);
      return;
    case kInternalDouble:
      copy_number<double>(source, target, subfield, element, SDGTVL, SSTDVL, steps);
      return;
    case kInternalLogical:
      copy_number<int32_t>(source, target, subfield, element, logical_of, SSTLVL, steps);
      return;
    default:
      copy_number<int32_t>(source, target, subfield, element, SIGTVL, SSTIVL, steps);
      return;
  }
}

}  // namespace

// The subfields are read at the attribute SFNATB has just found, so each search must come before
// its reads. The first part that cannot be read ends the call, with the members before it already
// filled and the later ones unchanged.
std::string_view read_update_reference(int32_t block, UpdateReference& reference, int32_t& status) {
  status = 0;
  SFNATB(block, update_labels::kObject, 2, status);
  if (status != 0) return update_labels::kObject;
  if (!read_text(block, 1, reference.set_type, status)) return texts::kSetTypePart;
  if (!read_integer(block, 2, reference.origin, status)) return texts::kOriginPart;
  if (!read_integer(block, 3, reference.copy, status)) return texts::kCopyNumberPart;
  if (!read_text(block, 4, reference.identifier, status)) return texts::kIdentifierPart;
  SFNATB(block, update_labels::kAttribute, 2, status);
  if (status != 0 || !read_text(block, 0, reference.label, status)) {
    return update_labels::kAttribute;
  }
  // A part taken from the template leaves a nonzero status although it was read, so success is
  // reset to 0 here.
  status = 0;
  return {};
}

UpdateTarget find_update_target(int32_t block, const UpdateReference& reference,
                                std::string_view routine) {
  int32_t status = 0;
  int32_t* c = checked_context(block, routine, status);
  // A block or file that fails its check gets the same answer as a file without a matching set;
  // the local status is not passed on.
  if (c == nullptr) return UpdateTarget::kNoSet;
  const int32_t* file = checked_row(c[cw::kFile], routine, status);
  if (file == nullptr) return UpdateTarget::kNoSet;
  // The walks move the cursors in the context itself, so all its words are saved first. The exits
  // below copy them back, except the one for a found attribute, whose cursors are the result.
  int32_t saved[cw::kWords];
  std::copy(c, c + cw::kWords, std::begin(saved));

  // Names read from a value are looked up as the texts they are.
  const CallersWildcards callers;
  // The caller's settings must be saved before this line, or the switched-off ones would be saved
  // and put back. Both the making of the keys and the matching happen while the wildcards are off.
  put_in_force(kNoWildcards);
  const int32_t fid = file[row_words::kFid];
  const TextKey type = TextKey::given(reference.set_type, fid);
  const TextKey identifier = TextKey::given(reference.identifier, fid);
  const TextKey label = TextKey::given(reference.label, fid);

  // Moves on to kNoObject once a set of the type is met. The walk then continues, so an object
  // missing from one set can still be found in a later set of the same type.
  UpdateTarget outcome = UpdateTarget::kNoSet;
  int32_t sets = 0;
  for (first_set(c, routine, status); status == 0 && sets < kStoreWalkLimit;
       next_set(c, routine, status), ++sets) {
    if (!type.matches(sdt_row(c[cw::kSet])[row_words::kSetType])) continue;
    if (outcome == UpdateTarget::kNoSet) outcome = UpdateTarget::kNoObject;
    int32_t objects = 0;
    // The object walk has a status of its own: reaching the end of one set's objects must not end
    // the walk over the sets.
    int32_t walked = 0;
    for (first_object(c, routine, walked); walked == 0 && objects < kStoreWalkLimit;
         next_object(c, 0, routine, walked), ++objects) {
      const int32_t* ob = object_record(c[cw::kObject]);
      if (ob == nullptr || !identifier.matches(ob[ob_words::kIdentifier]) ||
          ob[ob_words::kCopy] != reference.copy || ob[ob_words::kOrigin] != reference.origin) {
        continue;
      }
      int32_t attributes = 0;
      int32_t stepped = 0;
      // An absent attribute still has a place in the object, so its status lets the walk go on;
      // stopping there would hide the attributes after it.
      for (first_attribute(c, routine, stepped);
           (stepped == 0 || stepped == gdb::kAbsentValue) && attributes < kStoreWalkLimit;
           next_attribute(c, routine, stepped), ++attributes) {
        const int32_t* ab = attribute_record(c[cw::kAttribute]);
        if (ab != nullptr && label.matches(ab[ab_words::kLabel])) return UpdateTarget::kFound;
      }
      // The first object that matches settles the search. If it lacks the label, later objects of
      // the same name are not tried.
      std::copy(std::begin(saved), std::end(saved), c);
      return UpdateTarget::kNoAttribute;
    }
  }
  std::copy(std::begin(saved), std::end(saved), c);
  return outcome;
}

void copy_attribute_value(int32_t source, int32_t target, int32_t& status) {
  status = 0;
  const int32_t count = SIGTCT(source, kHere, status);
  if (is_failure(status)) return;
  SSTCT(target, kHere, count, status);
  if (is_failure(status)) return;
  const int32_t code = SIGTRP(source, kHere, status);
  if (is_failure(status)) return;
  int32_t step = 0;
  const int32_t kind = RPGIRP(code, 0, step);
  const int32_t subfields = IGNOSF(code, step);
  CopySteps steps;
  // A failed element does not stop the loop: the helpers note the status in steps and return.
  // Subfield 0 stands for the whole of a simple element, while a compound of 4 subfields with a
  // count of 2 leads to 8 calls, all subfields of element 1 first.
  for (int32_t e = 1; e <= count; ++e) {
    if (kind != kInternalCompound) {
      copy_element(source, target, kind, 0, e, steps);
      continue;
    }
    for (int32_t s = 1; s <= subfields; ++s) {
      const int32_t subfield_code = IGSFRC(code, s, step);
      if (is_failure(step)) continue;
      const int32_t subfield_kind = RPGIRP(subfield_code, 0, step);
      if (is_failure(step)) continue;
      copy_element(source, target, subfield_kind, s, e, steps);
    }
  }
  status = steps.value;
}

}  // namespace wellio

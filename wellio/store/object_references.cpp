/*
 * Resolves the reference held in one attribute element into a cursor position. GETROC reads the
 * element's name through read_name, turns the type and identifier into string items of the file
 * once, and then walks sets and objects comparing integers only. The result block itself is the
 * moving cursor of that walk, so its old words are saved before it is overwritten and put back on
 * each failure after that point.
 */
#include "wellio/store/object_references.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = store_codes;
namespace texts = store_texts;
using namespace walk_steps;

constexpr int32_t kObnameCode = 23;
constexpr int32_t kObjrefCode = 24;
constexpr int32_t kTextLength = 255;

// The object name an element holds.
struct ObjectName {
  std::string type;
  int32_t origin = 0;
  int32_t copy = 0;
  std::string identifier;
};

// Subfield `first` on of the element: origin, copy number and identifier.
// False with the failing read's status.
bool read_name(int32_t context, int32_t element, int32_t first, ObjectName& name,
               int32_t& status) {
  const std::string_view here = texts::kCursorKey;
  const std::string_view stored = texts::kAsStoredUnits;
  TextBuffer<kTextLength> text;
  int32_t read = 0;
  // The three parts are consecutive subfields: an OBNAME is read with `first` 1 (origin 1, copy 2,
  // identifier 3), an OBJREF with `first` 2, because its subfield 1 is the set type. After one
  // failed read the later ones are skipped, so `read` keeps the first failure.
  name.origin = SIGTVL(context, here, first, stored, element, read);
  if (!is_failure(read)) name.copy = SIGTVL(context, here, first + 1, stored, element, read);
  if (!is_failure(read)) SCGTVL(text.text_arg(), context, here, first + 2, stored, element, read);
  if (is_failure(read)) {
    status = read;
    return false;
  }
  name.identifier = std::string(text.trimmed());
  return true;
}

// The string item of a text stored under the file's FID, taken literally;
// -1 when the file holds no such text.
int32_t literal_item(std::string_view text, int32_t fid) {
  int32_t looked = 0;
  const int32_t si = MMGSH(library_pool(), text, 1, -1, fid, looked);
  // The blank-string status is accepted along with 0, so a blank text keeps the item the lookup
  // returned instead of counting as not held.
  return looked == 0 || looked == memory_codes::kBlankString ? si : -1;
}

}  // namespace

void GETROC(const int32_t& context, std::string_view type, const int32_t& element,
            const int32_t& result, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t* c = checked_context(n, "GETROC", status);
  if (c == nullptr) return;
  if (c[cw::kAttribute] == -1) {
    status = codes::kAttributeUnpositioned;
    return;
  }
  int32_t* r = checked_context(result, "GETROC", status);
  if (r == nullptr) return;
  int32_t asked = 0;
  const int32_t code = SIGTRP(n, texts::kCursorKey, asked);
  if (code != kObnameCode && code != kObjrefCode) {
    status = SIGNL0(GETEDT(), codes::kNotAReference, "GETROC", " ");
    return;
  }
  ObjectName name;
  // An OBJREF brings its own type and the `type` argument is not used; an OBNAME has none, so the
  // caller's type stands in, without its trailing blanks to match the trimmed texts.
  if (code == kObjrefCode) {
    TextBuffer<kTextLength> text;
    SCGTVL(text.text_arg(), n, texts::kCursorKey, 1, texts::kAsStoredUnits, element, asked);
    if (is_failure(asked)) {
      status = asked;
      return;
    }
    name.type = std::string(text.trimmed());
    if (!read_name(n, element, 2, name, status)) return;
  } else {
    name.type = std::string(without_trailing_blanks(type));
    if (!read_name(n, element, 1, name, status)) return;
  }

  // Reading the name may have moved the pool: take both blocks again.
  c = checked_context(n, "GETROC", status);
  r = checked_context(result, "GETROC", status);
  if (c == nullptr || r == nullptr) return;
  int32_t saved[cw::kWords];
  std::copy(r, r + cw::kWords, saved);
  // Only the words from the LU cursor on are taken over; those before it remain the result block's
  // own.
  std::copy(c + cw::kLu, c + cw::kWords, r + cw::kLu);
  const int32_t* file = checked_row(r[cw::kFile], "GETROC", status);
  if (file == nullptr) {
    std::copy(saved, saved + cw::kWords, r);
    return;
  }
  const int32_t type_si = literal_item(name.type, file[row_words::kFid]);
  const int32_t identifier_si = literal_item(name.identifier, file[row_words::kFid]);
  bool set_seen = false;
  int32_t sets = 0;
  first_set(r, "GETROC", asked);
  // With no item for the type no set can match, so the walk is skipped and the answer is "SET NOT
  // FOUND". A missing identifier does not skip it, because finding a set of the type is what makes
  // the answer "OBJECT NOT FOUND". The step counts end the walk even if a chain loops.
  for (; asked == 0 && type_si != -1 && sets < kStoreWalkLimit; next_set(r, "GETROC", asked), ++sets) {
    if (sdt_row(r[cw::kSet])[row_words::kSetType] != type_si) continue;
    set_seen = true;
    int32_t objects = 0;
    int32_t walked = 0;
    for (first_object(r, "GETROC", walked); walked == 0 && objects < kStoreWalkLimit;
         next_object(r, 0, "GETROC", walked), ++objects) {
      const int32_t* ob = object_record(r[cw::kObject]);
      if (ob != nullptr && ob[ob_words::kIdentifier] == identifier_si &&
          ob[ob_words::kCopy] == name.copy && ob[ob_words::kOrigin] == name.origin) {
        // The copied attribute and template cursors belong to the object that holds the reference,
        // not to the one found.
        r[cw::kAttribute] = -1;
        r[cw::kTemplate] = -1;
        status = 0;
        return;
      }
    }
  }
  std::copy(saved, saved + cw::kWords, r);
  status = set_seen ? codes::kObjectNotFound : codes::kSetNotFound;
}

}  // namespace wellio

/*
 * Applies one UPDATE object by copying its NEW value over the attribute it refers to. APPUPD first
 * lets may_apply check the cursors and the LU, then works with two scratch blocks: one stays on
 * the update object and ends on NEW, the other is moved to the target attribute. Nothing is
 * changed in the store until both have been positioned, so a refusal comes before the copy. The
 * order of the steps matters, because the copy relies on where the searches left the two blocks.
 */
#include "wellio/readwrite/update_application.h"

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/update_references.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/value_getter.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = readwrite_codes;
namespace gdb = store_codes;
namespace texts = readwrite_texts;

constexpr std::string_view kRoutine = "APPUPD";
constexpr int32_t kNameLength = 255;

// The cursors APPUPD needs, each with its message.
struct NeededCursor {
  // The word of the context block that holds the cursor; -1 there means it is not positioned.
  int32_t word;
  int32_t unpositioned;
};
// Ordered from the outermost cursor inwards, since only the first gap is signalled: a context with
// neither set nor object reports the set.
constexpr NeededCursor kNeededCursors[] = {{cw::kLu, gdb::kLuUnpositioned},
                                           {cw::kFile, gdb::kFileUnpositioned},
                                           {cw::kSet, gdb::kSetUnpositioned},
                                           {cw::kObject, gdb::kObjectUnpositioned}};

// The checks before anything is read; false with the status signalled.
bool may_apply(int32_t context, int32_t& status) {
  const int32_t* c = checked_context(context, kRoutine, status);
  if (c == nullptr) return false;
  for (const NeededCursor& needed : kNeededCursors) {
    if (c[needed.word] == -1) {
      status = SIGNL0(GETEDT(), needed.unpositioned, kRoutine, " ");
      return false;
    }
  }
  int32_t step = 0;
  // The LU cursor was found positioned above, so the status of this call is not examined; lu_check
  // below decides whether the LU is usable.
  const int32_t lu = IGTLU(context, step);
  if (lu_format_is_lis(lu)) {
    status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, kRoutine, "CC ", kRoutine,
                     report_texts::kDlisKind);
    return false;
  }
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return false;
  // The written mark matters only on an output LU. For other LUs SETMKL is not called and the
  // update goes ahead.
  if (is_output_lu(ld) && !SETMKL(context, lu, step)) {
    TextBuffer<kNameLength> name;
    CGTSNM(name.text_arg(), context, step);
    status = SIGNLC(GETEDT(), codes::kUpdateSetNotWritten, kRoutine, "C ", name.trimmed());
    return false;
  }
  return true;
}

}  // namespace

void APPUPD(const int32_t& context, int32_t& status) {
  status = 0;
  if (!may_apply(context, status)) return;
  const ScratchBlock update(context, status);
  if (!update.made()) return;
  const ScratchBlock target(context, status);
  if (!target.made()) return;

  UpdateReference reference;
  int32_t step = 0;
  // An empty result means the reference is complete; otherwise it is the label of the missing
  // part. NEW is examined only after the reference was read, so a missing part of the reference is
  // named first.
  std::string_view missing = read_update_reference(update.block(), reference, step);
  if (missing.empty()) {
    // A NEW without a value of its own or of its template has nothing to
    // give the attribute.
    SFNATB(update.block(), update_labels::kNew, 2, step);
    int32_t units_kind = 0;
    // Called only to learn the status of the first element; the value itself is not taken here.
    // The block is left on NEW, which is where the copy reads from.
    if (step == 0) SGTVL(update.block(), store_texts::kCursorKey, 0, 1, units_kind, step);
    if (step == gdb::kDefaultValue || is_failure(step)) missing = update_labels::kNew;
  }
  if (!missing.empty()) {
    status = SIGNLC(GETEDT(), codes::kNoUpdatePart, kRoutine, "C ", missing);
    return;
  }
  // Moves the target block down to the attribute on success. Each other outcome signals how far
  // the search got, with the part of the reference that was not matched, and returns before the
  // copy.
  switch (find_update_target(target.block(), reference, kRoutine)) {
    case UpdateTarget::kFound:
      break;
    case UpdateTarget::kNoSet:
      status = SIGNLCC(GETEDT(), codes::kUpdateTargetNotFound, kRoutine, "CC ", texts::kSetTarget,
                       reference.set_type);
      return;
    case UpdateTarget::kNoObject:
      status = SIGNLCC(GETEDT(), codes::kUpdateTargetNotFound, kRoutine, "CC ",
                       texts::kObjectTarget, reference.identifier);
      return;
    case UpdateTarget::kNoAttribute:
      status = SIGNLCC(GETEDT(), codes::kUpdateTargetNotFound, kRoutine, "CC ",
                       texts::kAttributeTarget, reference.label);
      return;
  }
  copy_attribute_value(update.block(), target.block(), status);
}

}  // namespace wellio

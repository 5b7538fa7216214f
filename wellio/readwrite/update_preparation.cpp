/*
 * Completes the UPDATE objects of a set in the store before the set is written. One scratch block
 * walks the objects and a second looks up the attributes they refer to, so the caller's context
 * stays put. For an object the time is stamped, then the old value is filled in, and on an output
 * LU the frame counts come last, since a failure there disables the object. Problems do not stop
 * the walk; the worst status kept along the way is returned.
 */
#include "wellio/readwrite/update_preparation.h"

#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/elapsed_time.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/update_references.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/value_getter.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace gdb = store_codes;

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr int32_t kIdentifierLength = 255;

// True when the object's attribute of the label has a count and gives only
// its template's value or the default for its first element.
bool waits_for_a_value(int32_t object, std::string_view label) {
  // A count of 0 means the attribute asks for no value. One that has its own value gives neither
  // of the two statuses below and is left alone, so preparing the same set again does not replace
  // a time or old value already stored.
  int32_t status = 0;
  const int32_t count = SIGTCT(object, label, status);
  if (is_failure(status) || count == 0) return false;
  int32_t units_kind = 0;
  SGTVL(object, label, 0, 1, units_kind, status);
  return status == gdb::kDefaultValue || status == gdb::kTemplateValue;
}

void stamp_time(int32_t object, codes::WorstStatus& worst) {
  const std::string_view time = update_labels::kTime;
  if (!waits_for_a_value(object, time)) return;
  int32_t status = 0;
  const int32_t code = SIGTRP(object, time, status);
  if (code != kDateTimeCode) {
    // For a file created 90 seconds ago, element 1 of TIME becomes 90.
    const int32_t seconds = IGTFET(object, kAsStored, status);
    if (is_failure(status)) return worst.keep(status);
    SSTIVL(object, seconds, time, 0, 1, kAsStored, status);
    return worst.keep(status);
  }
  store_date_now(object, time, status);
  worst.keep(status);
}

void fill_old_value(int32_t object, int32_t reference_block, codes::WorstStatus& worst) {
  if (!waits_for_a_value(object, update_labels::kOld)) return;
  int32_t status = 0;
  // Copied afresh for each object, because the search below moves the reference block away to the
  // target.
  CPYCXT(object, reference_block, status);
  if (is_failure(status)) return;
  UpdateReference reference;
  if (!read_update_reference(reference_block, reference, status).empty()) return;
  if (find_update_target(reference_block, reference, "GENWRT") != UpdateTarget::kFound) return;
  // Puts the walking block on OLD of its current object. The copy then runs from target to update
  // object, the reverse of APPUPD, and only a failure in this copy is kept for the caller.
  SFNATB(object, update_labels::kOld, 2, status);
  if (status != 0) return;
  copy_attribute_value(reference_block, object, status);
  worst.keep(status);
}

void count_frames(int32_t object, int32_t lu, codes::WorstStatus& worst) {
  int32_t status = 0;
  upper_layer_services().FMWRUP(object, lu, status);
  if (severity_of(status) <= 1) return;
  SIGNL0(GETEDT(), status, "GENWRT", " ");
  int32_t ignored = 0;
  TextBuffer<kIdentifierLength> identifier;
  CGTOID(identifier.text_arg(), object, ignored);
  // This message's status is the one kept, in place of the frame layer's own. The object is named
  // before ENBLOB disables it.
  const int32_t skipped =
      SIGNLIIC(GETEDT(), gdb::kObjectSkipped, "GENWRT", "IIC ", IGTOOR(object, ignored),
               IGTOCN(object, ignored), identifier.trimmed());
  ENBLOB(object, 0, ignored);
  worst.keep(skipped);
}

}  // namespace

void prepare_update_objects(int32_t context, int32_t lu, int32_t lu_descriptor, int32_t& status) {
  status = 0;
  // Not used by name; it is declared first so that it lives through the whole walk and is
  // destroyed last.
  const StarWildcard star;
  const ScratchBlock objects(context, status);
  if (!objects.made()) return;
  const ScratchBlock references(context, status);
  if (!references.made()) return;
  const bool output = is_output_lu(lu_descriptor);
  codes::WorstStatus worst;
  const int32_t object = objects.block();
  int32_t walked = 0;
  for (SINOBJ(object, walked); walked == 0; SNXOBJ(object, 0, walked)) {
    stamp_time(object, worst);
    fill_old_value(object, references.block(), worst);
    if (output) count_frames(object, lu, worst);
  }
  // Replaces whatever the scratch blocks left in the status, so a set that caused no trouble
  // returns the initial value of worst.
  status = worst.value;
}

}  // namespace wellio

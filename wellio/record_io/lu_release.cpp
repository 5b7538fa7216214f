/*
 * Flushes and retires logical units, and answers questions about the current record such as its
 * type, size and remaining bytes. A flush works downwards, from the current record through the
 * record and extent layers to the physical records, and on LIS output may switch units when the
 * medium is full. Retiring an LU clears its static data, then gives back what the record layers
 * hold, and only then deletes the LU, because those blocks are found through its descriptor words.
 */
#include "wellio/record_io/lu_release.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/pending_blocks.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/segments.h"
#include "wellio/record_io/unit_switch.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

namespace io_codes = record_io_codes;
namespace codes = record_layer_codes;
namespace lw = lu_record_words;
namespace xw = extent_words;

constexpr int32_t kLisFormat = 1;

// The LU check and its current record; 0 after signalling under `routine`.
int32_t current_record(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return 0;
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) status = SIGNLI(GETEDT(), codes::kRecordNotOpen, routine, "I ", lu);
  return r;
}

// Writes the current output record of an LU (LIS through its write-behind
// queue); the LU then has none.
void write_current(int32_t ld, int32_t& status) {
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  // Cleared before the write, so a repeated flush does not write the same record again.
  at(ld, lu_words::kCurrentRecord) = 0;
  if (is_lis_lu(ld)) {
    LRWRIT(ld, r, status);
  } else {
    LR2WRT(ld, r, status);
  }
}

// Gives back what the record layers hold for an LU whose descriptor is about
// to be reused: a descriptor taken again starts with these words cleared.
void release_record_layers(int32_t ld) {
  int32_t ignored = 0;
  if (const int32_t r = at(ld, lu_words::kCurrentRecord); r != 0) {
    at(ld, lu_words::kCurrentRecord) = 0;
    LRDECO(ld, r, ignored);
  }
  release_record_list(ld);
  // The link is read before LXDECO gives the extent back, since its words cannot be relied on
  // afterwards; the step limit bounds the walk.
  for (int32_t x = at(ld, lw::kExtentHead), steps = 0; x != 0 && steps < kMaxSteps; ++steps) {
    const int32_t next = at(x, xw::kLink);
    LXDECO(ld, x, ignored);
    x = next;
  }
  at(ld, lw::kExtentHead) = 0;
  if (const int32_t x = at(ld, lw::kExtentTail); is_output_lu(ld) && x != 0) {
    // The current output visible record, which no list holds.
    const int32_t vr = at(x, xw::kRecord);
    // A visible record that is also queued is left to the loop below, which frees what the queue
    // holds; freeing it here too would give it back twice.
    if (vr != 0 && !is_read_ahead(ld, vr)) free_physical_record(vr);
    give_extent(x);
  }
  at(ld, lw::kExtentTail) = 0;
  while (const int32_t pr = take_read_ahead(ld)) free_physical_record(pr);
  discard_free_physical_records(ld);
  at(ld, lw::kFreePhysicalRecords) = 0;
}

// DLIS output: the current output visible record joins the queue once no
// record is open in it.
void queue_current_visible_record(int32_t ld) {
  const int32_t x = at(ld, lw::kExtentTail);
  // An open record may still add bytes to this visible record, so it is kept back until none is
  // open.
  if (x == 0 || at(ld, lw::kOpenOutputRecords) > 0) return;
  const int32_t vr = at(x, xw::kRecord);
  if (!is_read_ahead(ld, vr)) queue_read_ahead(ld, vr);
  give_extent(x);
  at(ld, lw::kExtentTail) = 0;
}

}  // namespace

void RETDLU(const int32_t& lu, int32_t& status) {
  status = 0;
  if (lu_row(lu) == nullptr) {
    status = SIGNLI(GETEDT(), io_codes::kBadLuNumber, "RETDLU", "I ", lu);
    return;
  }
  const UpperLayerServices& services = upper_layer_services();
  int32_t context = 0;
  int32_t step = 0;
  services.ALLACX(-1, context, step);
  services.SFNLU(context, lu, 0, step);
  // The static data is cleared through the context only if the LU was found there; otherwise the
  // release simply goes on.
  if (severity_of(step) == 0) {
    services.SCLRLU(context, 1, step);
    LUFRBK(lu, step);
  }
  // Sets of other LUs may be marked as written to this one; a unit opened
  // later under the same number must start with no set written.
  services.clear_lu_in_static_data(lu);
  // A descriptor of 0 or less means that there are no record layers to give back.
  if (const LuRow* row = lu_row(lu); row != nullptr && row->descriptor > 0) {
    release_record_layers(row->descriptor);
  }
  LUDELU(lu, status);
  services.DEAACX(context, step);
}

void LUFLUS(const int32_t& lu, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  SLUFLU(ld, status);
}

void SLUFLU(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  // A reference, so the tests further down see the word as it stands after the current record was
  // written.
  int32_t& flags = at(ld, lu_words::kFlags);
  if (at(ld, lu_words::kCurrentRecord) != 0) {
    if (!is_output_lu(ld)) {
      const int32_t r = at(ld, lu_words::kCurrentRecord);
      at(ld, lu_words::kCurrentRecord) = 0;
      LRDECO(ld, r, status);
    } else if ((flags & lu_flags::kAtEndOfUnit) == 0) {
      write_current(ld, status);
      if (is_failure(status)) return;
    }
  }
  if ((flags & (lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled)) != 0) return;
  // Upper layers come first, since what they still hold passes down into the layers flushed after
  // them.
  upper_layer_services().FMFLUS(ld, status);
  LRFLUS(ld, 1, status);
  if (is_failure(status)) return;
  LXFLUS(ld, status);
  if (is_failure(status)) return;
  if (is_lis_lu(ld) && is_output_lu(ld)) {
    for (;;) {
      int32_t held = 0;
      write_lis_queue(ld, held, status);
      // At the end of the medium `held` is the block still to be written. After a successful
      // switch it is queued again and the loop carries on with the new unit; if the switch fails
      // it is freed here, as no queue holds it. Any other status ends the loop.
      if (status != io_codes::kEndOfMedium) return;
      if (!switch_output_unit(ld, "LXWRIT", status)) {
        free_physical_record(held);
        return;
      }
      queue_read_ahead(ld, held);
    }
  }
  if (!is_output_lu(ld)) {
    PRFLUS(ld, status);
    return;
  }
  // Must come before the queue is written, or the last visible record would stay behind in memory.
  queue_current_visible_record(ld);
  write_visible_record_queue(ld, "SLUFLU", status);
}

void LUGLRT(const int32_t& lu, int32_t& type, int32_t& explicit_flag, int32_t& status) {
  int32_t ld = 0;
  const int32_t r = current_record(lu, "LUGLRT", ld, status);
  if (r == 0) return;
  type = at(r, lr_words::kType);
  // Only the stored value 1 is reported as explicit.
  explicit_flag = at(r, lr_words::kExplicit) == 1 ? 1 : 0;
  status = 0;
}

void LUGREM(const int32_t& lu, int32_t& remaining, int32_t& status) {
  int32_t ld = 0;
  const int32_t r = current_record(lu, "LUGREM", ld, status);
  if (r == 0) return;
  remaining = LRGREM(ld, r, status);
  // Severity 2 is signalled again under this routine's name; `remaining` is handed back in that
  // case too.
  status =
      severity_of(status) == 2 ? SIGNL0(GETEDT(), codes::kRemainingMoreThan, "LUGREM", " ") : 0;
}

void LUGSLR(const int32_t& lu, int32_t& length, int32_t& status) {
  int32_t ld = 0;
  const int32_t r = current_record(lu, "LUGSLR", ld, status);
  if (r == 0) return;
  length = LRGSLR(ld, r, status);
  status = severity_of(status) == 2 ? SIGNL0(GETEDT(), codes::kSizeGreater, "LUGSLR", " ") : 0;
}

void LUCPOS(const int32_t& lu, const int32_t& position, int32_t& position_out, int32_t& status) {
  int32_t ld = 0;
  const int32_t r = current_record(lu, "LUCPOS", ld, status);
  if (r == 0) return;
  if (lu_format_of(ld) == kLisFormat) {
    LRCPOS(ld, r, position, position_out, status);
  } else {
    LR2POS(ld, r, position, position_out, status);
  }
}

}  // namespace wellio

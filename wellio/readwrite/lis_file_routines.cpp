/*
 * Keeps the table of LIS file routines in force. The one static table starts out with local
 * routines that do no reading: they set a failure status, or 0 for the CONS step, and give the
 * outputs -1 or blanks. Installing overwrites the table in place, with each null member filled by
 * its local routine, so a caller can call through a member without testing it for null.
 */
#include "wellio/readwrite/lis_file_routines.h"

#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/routine_slots.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;

void no_file_found(const int32_t&, const int32_t&, const int32_t&, std::string_view,
                   std::string_view, int32_t& sequence, FixedText name, int32_t& status) {
  sequence = -1;
  name.fill();
  status = codes::kFileNotFound;
}

void no_file_read(const int32_t&, const int32_t&, const int32_t&, int32_t& last_type,
                  int32_t& status) {
  last_type = -1;
  status = codes::kFileNotOpen;
}

void no_record_read(const int32_t&, const int32_t&, int32_t& status) {
  status = codes::kFileNotOpen;
}

void no_file_closed(const int32_t&, int32_t& status) { status = codes::kFileNotOpen; }

void no_constants(const int32_t&, int32_t& status) { status = 0; }

constexpr LisFileRoutines kWithoutLisReader{no_file_found, no_file_read, no_record_read,
                                            no_file_closed, no_constants};

LisFileRoutines& in_force() {
  // A function-local static is made on first use, so an installation during another file's static
  // initialization finds it ready.
  static LisFileRoutines routines = kWithoutLisReader;
  return routines;
}

}  // namespace

const LisFileRoutines& lis_file_routines() { return in_force(); }

void install_lis_file_routines(const LisFileRoutines& routines) {
  in_force() = {given_or_none(routines.LSOPNF, kWithoutLisReader.LSOPNF),
                given_or_none(routines.LSRDFL, kWithoutLisReader.LSRDFL),
                given_or_none(routines.LSRDGB, kWithoutLisReader.LSRDGB),
                given_or_none(routines.LSCLSF, kWithoutLisReader.LSCLSF),
                given_or_none(routines.R7CONS, kWithoutLisReader.R7CONS)};
}

}  // namespace wellio

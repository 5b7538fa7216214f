#include "wellio/record_io/unit_switch.h"

#include <array>

#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

// Sets LU flags 0x400 and 0x800 and signals 66019 with the LU, its open-mode
// word and a copy of its open parameters; gives the handlers' answer.
int32_t signal_end_of_unit(int32_t ld, std::string_view routine) {
  at(ld, lu_words::kFlags) |= lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled;
  const int32_t lu = lu_number_of(ld);
  const LuRow* row = lu_row(lu);
  int32_t mode = row == nullptr ? 0 : row->openMode;
  std::array<int32_t, 6> parameters{};
  if (row != nullptr)
    std::copy(std::begin(row->openParameters), std::end(row->openParameters), parameters.begin());
  return SIGNLIIIB(GETEDT(), record_layer_codes::kStorageUnitEnded, routine, "III ", lu, mode,
                   parameters[0]);
}

}  // namespace

bool switch_input_unit(int32_t ld, std::string_view routine, bool lis, int32_t& pr,
                       int32_t& status) {
  const int32_t answer = signal_end_of_unit(ld, routine);
  int32_t& flags = at(ld, lu_words::kFlags);
  if (answer != 0) {
    flags &= ~lu_flags::kEndOfUnitHandled;
    status = record_io_codes::kEndOfStorageSet;
    return false;
  }
  flags &= ~lu_flags::kAtEndOfUnit;
  if (lis) flags |= lu_flags::kNoSequenceCheck;
  status = 0;
  pr = at(ld, lu_record_words::kReadAheadHead);
  if (pr != 0) {
    device_control_of(ld)[device_words::kFlags] &= ~device_flags::kAtTapeMark;
  } else {
    PRREAD(ld, pr, status);
  }
  flags &= ~lu_flags::kEndOfUnitHandled;
  return true;
}

bool switch_output_unit(int32_t ld, std::string_view routine, int32_t& status) {
  const int32_t answer = signal_end_of_unit(ld, routine);
  int32_t& flags = at(ld, lu_words::kFlags);
  const bool continued = answer <= 2;
  if (continued) {
    flags &= ~lu_flags::kAtEndOfUnit;
    status = 0;
  } else {
    status = record_io_codes::kEndOfStorageSet;
    // The record that met the end stays unwritten: a disk output is marked
    // refused, so that its close fails whoever heard this status.
    FileControlBlock* fcb = file_control_block_of(device_control_of(ld));
    if (fcb != nullptr && fcb->isDisk != 0) fcb->gathering.refused = true;
  }
  flags &= ~lu_flags::kEndOfUnitHandled;
  return continued;
}

}  // namespace wellio

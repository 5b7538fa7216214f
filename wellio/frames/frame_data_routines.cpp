/*
 * Holds one process-wide table of function pointers through which descriptor and frame code
 * reaches the frame-data work. Readers get the table by reference; an install rewrites it in
 * place, so a reference taken earlier sees the new routines too.
 */
#include "wellio/frames/frame_data_routines.h"

#include "wellio/frames/frame_copying.h"
#include "wellio/readwrite/routine_slots.h"

namespace wellio {
namespace {

void nothing_pending_of_type(const int32_t&, const int32_t&, int32_t& status) { status = 0; }

void nothing_pending_of_lu(const int32_t&, int32_t& status) { status = 0; }

void no_updates_of_descriptor(const int32_t&, int32_t& status) { status = 0; }

// Frame copying is always there: its routines are the defaults.
constexpr FrameDataRoutines kWithoutFrameData{
    nothing_pending_of_type, nothing_pending_of_lu,   nothing_pending_of_type,
    no_updates_of_descriptor, nothing_pending_of_type, no_updates_of_descriptor,
    SFMCPY,                  SFMLCP};

FrameDataRoutines& frame_data_in_force() {
  // Being local, the table is filled at its first use, so a caller running during static
  // initialisation already finds callable defaults.
  static FrameDataRoutines routines = kWithoutFrameData;
  return routines;
}

}  // namespace

const FrameDataRoutines& frame_data_routines() { return frame_data_in_force(); }

void install_frame_data_routines(const FrameDataRoutines& routines) {
  const FrameDataRoutines& none = kWithoutFrameData;
  // The whole table is replaced: installing only FMFLUS puts the other seven back to their
  // defaults, also those an earlier call had set.
  frame_data_in_force() = {given_or_none(routines.SFMFFT, none.SFMFFT),
                           given_or_none(routines.FMFLUS, none.FMFLUS),
                           given_or_none(routines.FMMOUP, none.FMMOUP),
                           given_or_none(routines.FMUASN, none.FMUASN),
                           given_or_none(routines.FMAFUP, none.FMAFUP),
                           given_or_none(routines.FMACVM, none.FMACVM),
                           given_or_none(routines.SFMCPY, none.SFMCPY),
                           given_or_none(routines.SFMLCP, none.SFMLCP)};
}

}  // namespace wellio

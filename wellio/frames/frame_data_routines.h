#pragma once
// The routines of the frame layer's frame-data work that its descriptor
// routines call: the pending frame records of a frame type written out or
// released (SFMFFT) and of every frame type of an LU (FMFLUS), and the
// channel updates waiting for a new descriptor moved onto it (FMMOUP) and
// tied to its channel slots once its map is built (FMUASN); and for frame
// creation and writing, the channel updates and pending modifications due
// at a new output frame applied (FMAFUP, FMACVM) and the runs of a copy
// destination copied into its open frame (SFMCPY, LIS SFMLCP). The frame
// reading and writing and the channel updates put theirs in force through
// register_frame_services' one call; until then a frame type holds no
// pending frame records or updates and an LU no waiting updates, and each
// answers status 0 having done nothing. Frame copying's routines are the
// defaults (frame_copying.h): a member left null keeps them. Tests install
// doubles the same way.

#include <cstdint>

namespace wellio {

struct FrameDataRoutines {
  void (*SFMFFT)(const int32_t& lu_descriptor, const int32_t& descriptor,
                 int32_t& status) = nullptr;
  void (*FMFLUS)(const int32_t& lu_descriptor, int32_t& status) = nullptr;
  void (*FMMOUP)(const int32_t& lu_descriptor, const int32_t& descriptor,
                 int32_t& status) = nullptr;
  void (*FMUASN)(const int32_t& descriptor, int32_t& status) = nullptr;
  void (*FMAFUP)(const int32_t& lu_descriptor, const int32_t& descriptor,
                 int32_t& status) = nullptr;
  void (*FMACVM)(const int32_t& descriptor, int32_t& status) = nullptr;
  void (*SFMCPY)(const int32_t& lu_descriptor, const int32_t& descriptor,
                 int32_t& status) = nullptr;
  void (*SFMLCP)(const int32_t& lu_descriptor, const int32_t& descriptor,
                 int32_t& status) = nullptr;
};

// The routines in force.
const FrameDataRoutines& frame_data_routines();
// Puts routines in force; a member left null keeps the default: the answer
// of a frame layer without that work, or the copy routines.
void install_frame_data_routines(const FrameDataRoutines& routines);

}  // namespace wellio

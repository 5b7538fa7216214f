#pragma once
// Channel updates: the DIMENSION changes that UPDATE objects announce in the
// middle of a DLIS frame type's frames, kept as channel-update records
// (frame_layout.h) on the frame descriptor in frame-number order, or among
// the LU's pending updates until the frame type has a descriptor, and applied
// when their frame is decoded or created.

#include <cstdint>
#include <string_view>

namespace wellio {

// Moves the LU's pending updates of a new descriptor's FRAME object (same
// origin, copy number, name and file) onto its list, each before the first
// update whose frame number is not lower.
void FMMOUP(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);

// Resolves the channel slots of the descriptor's updates from their channel
// names, origins and copy numbers; a channel not in the map keeps slot 0 and
// is reported when its update comes due.
void FMUASN(const int32_t& descriptor, int32_t& status);

// Applies the updates due at the descriptor's last frame number, in list
// order: each sets its channel's dimension count, elements and size (NEW
// beyond the channel's limits is cut to them, with "UPDATE NEW DIMENSION
// VALUE(S) INVALID ..."; OLD values that are not the current ones are
// reported and the current ones taken), writes the counts into variables
// bound with DFCNT, signals "UPDATE APPLIED ..." with the counts before and
// after, and is freed. Clears descriptor flag 0x8000 (an update applied at
// this frame) and sets 0x10000; the frame layout then follows (FMURSZ).
void FMAFUP(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);

// Recomputes the frame layout from the first channel marked
// dimension-changed on: subfield positions, the frame size, the channel
// variables that reach that channel, and marks the frame-copy runs at or
// after it for rebuilding (on a copy destination its own; on a copy source
// those of the destinations that read from it).
void FMURSZ(const int32_t& descriptor, int32_t& status);

// ---- Shared with the routines that make update records ----

// Puts a channel-update record on the descriptor's list after the updates
// of its frame and of earlier frames, so one frame's updates stay in the
// order they were made; false after a walk past the bound ("WILD LOOP 300"
// under `routine`).
bool list_channel_update(int32_t descriptor, int32_t update, std::string_view routine,
                         int32_t& status);

// Writes a count into a caller's variable bound with DFCNT (a pointer
// value, 0 for none); a word that no longer reaches the variable is
// reported under `routine` and nothing is written.
void write_bound_count(std::string_view routine, int32_t variable, int32_t value);

}  // namespace wellio

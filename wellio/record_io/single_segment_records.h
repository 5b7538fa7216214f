#pragma once
// DLIS input records of one segment, read and given back without the
// general routines' walk: a frame record, read one after another, is the
// common case, and LR2REA and LRDECO cost it several hundred instructions
// in calls, descriptor checks and loops for a few dozen words. Each short
// step leaves every word of the pool and both free lists exactly as the
// general routine leaves them, and is taken only when that routine would
// take the one way it copies; otherwise it changes nothing and the caller
// calls the routine.

#include <cstdint>

namespace wellio {

// LR2REA on a DLIS input LU (`lu_descriptor`'s format is not LIS) when the
// head of the LU's extent list is a whole usable record (a segment with no
// record before or after it, neither unusable nor encrypted) and a
// logical-record descriptor is free: the record made of it, appended to the
// LU's record list. 0, nothing changed, otherwise.
int32_t read_single_segment_record(int32_t lu_descriptor);

// LRDECO of an input record whose first extent ends it, on a DLIS input LU:
// the descriptor back on its free list and the extent released. False,
// nothing changed, otherwise.
bool give_back_single_segment_record(int32_t lu_descriptor, int32_t record);

}  // namespace wellio

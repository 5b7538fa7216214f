#pragma once
// DLIS output records of one segment, created and written without the
// general routines' walk: a frame record, made one after another in the
// visible record being filled, is the common case, and LR2CRE with LX2CRE,
// and LR2WRT with LX2WRT and LRDECO, cost it several hundred instructions
// in calls, descriptor checks and flag tests for a segment header, a few
// pad bytes and a few dozen words. Each short step leaves every word of the
// pool, the free lists and the visible record's bytes exactly as those
// routines leave them, and is taken only when they would take the one way
// it copies; otherwise it changes nothing and the caller calls them.

#include <cstdint>

namespace wellio {

// LR2WRT of `record` on a DLIS output LU whose unit is open, without
// checksums or trailing lengths, one output record open, nothing queued to
// be written: when the record is one segment (not encrypted, neither
// continued nor continuing, usable) in a visible record already numbered
// that keeps the LU's minimum room after it, the segment padded and
// stamped, its visible record left open and the record released, the
// segment staying the LU's current output extent. False, nothing changed,
// otherwise.
bool write_single_segment_record(int32_t lu_descriptor, int32_t record);

// LR2CRE on a DLIS output LU without checksums or trailing lengths and no
// output record open, for a record not encrypted: when the LU's current
// output extent ends its record (no successor, no packet, no record held)
// in a visible record, and a record and an extent descriptor are free, the
// new record with its first segment behind that extent, the extent given
// back. 0, nothing changed, otherwise.
int32_t create_single_segment_record(int32_t lu_descriptor, int32_t type, int32_t explicit_flag,
                                     int32_t encrypted);

}  // namespace wellio

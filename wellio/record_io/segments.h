#pragma once
// The DLIS segment layer. A logical record travels in one or more segments,
// each lying whole inside one visible record; every segment in memory is an
// extent (record_descriptors.h), a byte range of its visible record's buffer.
//
// Segment (two-byte numbers big-endian): length (header and trailer
// included), attribute byte, logical-record type, [encryption packet: size,
// producer code, size - 4 bytes], data, [padding, its last byte the pad
// count], [checksum over every byte before it], [trailing length]. Segments
// written here are at least 16 bytes long and padded with zeros so that the
// bytes left in a visible record stay a multiple of four.

#include <cstdint>
#include <string_view>

namespace wellio {

// A segment's header bytes, and the length a segment written here has at
// the least.
inline constexpr int32_t kSegmentHeader = 4;
inline constexpr int32_t kShortestSegment = 16;

// A new output segment of `record` behind the LU's current output extent,
// or at the start of a new visible record.
void LX2CRE(const int32_t& lu_descriptor, const int32_t& record, const int32_t& type,
            const int32_t& first_segment, const int32_t& new_visible_record, int32_t& extent,
            int32_t& status);
// Pads and stamps a segment and writes the visible records that are full or
// due (all of them when `write_out` is set).
void LX2WRT(const int32_t& lu_descriptor, const int32_t& extent, const int32_t& write_out,
            int32_t& status);
// Reads one visible record and parses all its segments into extents queued
// on the LU; `first` is the first of them.
void LX2REA(const int32_t& lu_descriptor, int32_t& first, int32_t& status);
// Moves the record's cursor to its next extent, reading or creating it.
void NLRLX(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);
// Releases an extent: its packet block, and its reference to its record.
void LXDECO(const int32_t& lu_descriptor, const int32_t& extent, int32_t& status);
// Empties the LU's extent list.
void LXFLUS(const int32_t& lu_descriptor, int32_t& status);
// The data capacity of an output extent.
int32_t LXMAXS(const int32_t& extent, int32_t& status);

// Writes the LU's queued visible records, the head first; a record that met
// the end of the medium is written again on the next unit when a handler
// continues the set (signalled under `routine`).
void write_visible_record_queue(int32_t lu_descriptor, std::string_view routine, int32_t& status);

// The LU's minimum room: a visible record with fewer bytes left after a
// segment takes no further segment.
int32_t visible_record_minimum_room(int32_t lu_descriptor);

// The trailer room of a DLIS LU's segments: 2 for trailing lengths, 2 for
// checksums.
int32_t segment_trailer_room(int32_t lu_descriptor);

}  // namespace wellio

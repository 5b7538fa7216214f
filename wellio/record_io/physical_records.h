#pragma once
// The visible and physical record layer: one device record in memory, a LIS
// physical record or a DLIS visible record (record_descriptors.h has the
// descriptor's words). On input a record is read, the LU's format is
// recognised at the start of each file, header and LIS trailer are taken
// apart and checked, and the record goes to the LU's read-ahead queue; on
// output the layer gives out empty records with header room, stamps them and
// writes them to the device.
//
// Headers (all two-byte numbers big-endian):
//   LIS physical record  length, attribute word, body, then the trailer
//                        fields the attribute word announces: record number
//                        (0x0200), file number (0x0400), checksum (0x3000)
//   DLIS visible record  length, 0xFF, format version (1 on writing)

#include <cstdint>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Reads the next device record and queues it. `pr` is the descriptor even
// when the record was refused (it is then back on the free list).
void PRREAD(const int32_t& lu_descriptor, int32_t& pr, int32_t& status);
// An empty output record with its header room reserved.
void PRCREA(const int32_t& lu_descriptor, int32_t& pr, int32_t& status);
// Stamps a finished output record's header (and LIS trailer); LIS records are
// queued. On an output LU the queue is written at once (PRFLUS).
void PRWRIT(const int32_t& lu_descriptor, const int32_t& pr, int32_t& status);
// Writes (output) or drops (input) the queued records. A LIS record that
// met the end of the medium is kept off every list and 66612 is returned,
// so that the caller can switch units and hand it to PRWRIT again.
void PRFLUS(const int32_t& lu_descriptor, int32_t& status);
// Reads to the end of a tape (sets LU flag 0x400).
void PRSEOT(const int32_t& lu_descriptor, int32_t& status);
// Characters of the record that holds the logical record's cursor extent,
// from a byte offset of its buffer.
void PRGCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& offset,
            const int32_t& count, int32_t& count_out, FixedText text, int32_t& status);

// Writes a LIS output LU's queued records; a record that meets the end of
// the medium is taken off every list and given in `held` (66612).
void write_lis_queue(int32_t lu_descriptor, int32_t& held, int32_t& status);
// Puts a physical record on its LU's free list.
void free_physical_record(int32_t pr);
// Gives back every descriptor on the LU's free list with its buffer; false
// when the list does not end within the step limit (the rest stays on it).
bool discard_free_physical_records(int32_t lu_descriptor);
// Takes the head of the LU's read-ahead queue off it (0 when empty).
int32_t take_read_ahead(int32_t lu_descriptor);
// Appends a record to the LU's read-ahead queue.
void queue_read_ahead(int32_t lu_descriptor, int32_t pr);
// True when the record is in the LU's read-ahead queue.
bool is_read_ahead(int32_t lu_descriptor, int32_t pr);

}  // namespace wellio

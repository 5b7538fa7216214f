#pragma once
// Reading the frames of an input LU after its static data (the LIS bodies
// are in lis_frame_decoding.h; what follows tells DLIS): NXTFRM reads
// and decodes the next frame of any frame type into the bound channel
// variables; FMREAD only reads the next frame record and queues it on its
// frame type; FMNEXT decodes the oldest queued frame of one frame type.
//
// A frame record read is taken away from the LU (its current record cleared)
// and appended to its frame type's queue (descriptor words 35 and 36, linked
// through the records' link words); the decoder takes records from the
// head. Frame types switched off with FDFILT never queue records.
//
// The end statuses every caller tests (failures, hidden by default but the
// unidentified frame type):
//   397411 "END OF FILE LU %I1"             a FILE-HEADER follows; it was
//                                            pushed back for the next OPNFIL
//   397443 "EOD LOGICAL RECORD ..."          an end-of-data record
//   397459 "UPDATE RECORD ENCOUNTERED ..."   an UPDATE set, left current
//   397427 "EFLR ENCOUNTERED ..."            another set, left current
//   397395 "NON-FRAME IFLR TYPE ..."         an IFLR that is no frame data
//   397827 "UNIDENTIFIED FDATA RECORD ..."   a frame type without descriptor
//   397379 "FRAME NOT FOUND ..."             FMNEXT: nothing queued
// Record-layer statuses (66035 end of storage set, 66099 a record that
// cannot be decrypted) come back unchanged; a file mark between frame
// records is passed over.
//
// When a read fails with a current record left on the LU, the FTID
// argument becomes that record's type (127 EOD, 1 NOFORM, the EFLR type, 7
// UPDATE, 0 frame data of an unknown frame type); otherwise it is left.

#include <cstdint>
#include <optional>

#include "wellio/foundation/export.h"

namespace wellio {

class CursorExtent;

WELLIO_API void NXTFRM(const int32_t& lu, int32_t& ftid, int32_t& frame_number, int32_t& status);
WELLIO_API void FMREAD(const int32_t& lu, int32_t& ftid, int32_t& status);
WELLIO_API void FMNEXT(const int32_t& lu, const int32_t& ftid, int32_t& frame_number,
                       int32_t& status);

// The next logical record of an input LU for the frame readers, file marks
// passed over (and software ends of file, when asked: LIS): the LU's
// current record, or 0 with the status (the read's failure, or "END OF
// STORAGE SET" when nothing is left current).
int32_t next_record_for_frames(int32_t lu_descriptor, bool pass_software_ends, int32_t& status);

// The next DLIS frame record, queued on its descriptor (given back).
void SFMREA(const int32_t& lu_descriptor, int32_t& descriptor, int32_t& status);
// SFMREA, and the extent the record's name was read in: the extent of the
// last record read, for NXTFRM's decoding of it to go on in (empty when no
// frame record was reached).
void read_dlis_frame_record(int32_t lu_descriptor, int32_t& descriptor,
                            std::optional<CursorExtent>& found, int32_t& status);

}  // namespace wellio

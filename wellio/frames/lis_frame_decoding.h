#pragma once
// Reading the frames of a LIS input LU. A LIS data record (type 0) holds
// whole frames back to back, after one index value for the record when the
// index is external (INDEX-STYLE "EXTERNAL-INDEX"). A frame type of several
// samples (ORIGINAL-NUMBER-OF-SAMPLES s) delivers each physical frame s
// times, one logical frame per sample: delivery n (from 1) of a record is
// physical frame q = (n - 1) div s (from 0), sample k = n - s q (from 1).
//
// A record is read once and queued on every frame type of the LU that is
// not switched off; its share count (logical-record word 15) says how many
// queues hold it, and the last frame type to finish it gives it back. All
// those queues hold the records read since each frame type last emptied
// its queue, in reading order, so one link word per record serves them all
// (switching a frame type off empties its queue): a record a frame type
// leaves while others still hold it keeps its link.
//
// Input frames must be buffered (LU flag 0x40, which GETDLU sets): only
// then is a record read whole and its bytes before the cursor kept. A unit
// whose flag was cleared is told once ("INPUT FRAME MUST BE BUFFERED LU %I1
// FT %I2", frame type 0) and the flag is set again.

#include <cstdint>

namespace wellio {

// Reads the next data record and queues it on every frame type switched
// on; `descriptor` is the first of them (list order). End statuses: a file,
// tape or reel header or trailer is given back to the LU and "END OF FILE
// LU %I1" (397411); another record type stays current, "EFLR ENCOUNTERED
// LU %I1 TYPE CODE %I2" (397427); a data record on an LU without frame
// types "FRAME DEFINITION NOT FOUND LU %I1 FT %I2" (397539, frame type 0).
// File marks and software ends of file are passed over.
void SFMLRE(const int32_t& lu_descriptor, int32_t& descriptor, int32_t& status);

// Delivers the frame type's next logical frame: its index (read from the
// record, or one spacing on from the last, and checked against the
// spacing), its frame number (frames delivered so far) and its values moved
// into the bound channel variables. Nothing left: "FRAME NOT FOUND LU %I1
// FRAME TYPE %I2" (397379), the spent record still current. A record that
// is not a whole number of frames is told once ("FRAME SIZE ERROR OR
// INSUFFICIENT DATA IN FRAME LU %I1 FT %I2", 397475) and its whole frames
// delivered; one too short for its index value and one frame delivers none
// and gives that status. After the last sample of a physical frame the
// frame type moves to the end of the LU's list, so frame types that share
// records take turns.
void SFMLNX(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& frame_number,
            int32_t& status);

// NXTFRM of a LIS LU: the next frame of the first frame type with one
// waiting, else of the first to take the next data record. A frame type
// whose frame map cannot be built fails its call and lets go of its
// records (mended: it held them, and every later call, for ever).
void NXTLFR(const int32_t& lu, int32_t& ftid, int32_t& frame_number, int32_t& status);

// A frame record a frame type is done with: a LIS record that other frame
// types still hold only counts one holder less (its link kept), any other
// is given back to the record layer. True when it was given back.
bool give_back_frame_record(int32_t lu_descriptor, int32_t record);

}  // namespace wellio

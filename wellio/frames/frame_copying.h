#pragma once
// Frame copying: a frame type of an input LU tied to the same frame type of
// an output LU of its format (DLIS to DLIS, LIS to LIS), so that every
// FMWRIT of the destination first copies the bytes of the source's current
// frame into the open frame, run by run, and only then puts the bound
// channel variables. A caller reads a frame, may change single channels
// through variables, and writes it without decoding what it leaves alone.
//
// The destination's runs are frame-copy records (frame_layout.h) on its
// descriptor, in the slot order of their first destination channel. A run
// is a block of destination channels whose source channels follow one
// another; a channel with a variable-size subfield is a run of its own,
// its size measured at each frame.
//
// A copy record never reaches a descriptor or a frame map that is gone:
// freeing a copy source marks the records that read from it (the walk over
// the output LUs of its format), and a write that needs them fails with
// "FRAME NOT OPEN LU %I1 FT %I2", naming the source as it was; a frame map
// freed or moved marks the runs that name its entries for rebuilding,
// which the next copy does.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// A new frame type of the destination LU copied from the source frame type:
// the destination file's FRAME object of the source frame's name, copy
// number and (translated) origin takes the source's enabled channels as
// its CHANNELS (a LIS source's artificial channels left out), and its
// descriptor, map and runs are made. `destination_ftid` is -1 until the
// descriptor exists. The FRAME set must not be written to the destination
// yet ("SET %C1 OF TYPE %C2 HAS ALREADY BEEN WRITTEN, LU %I3"), and a FRAME
// object whose map is built already is refused ("FRAME DESCRIPTOR ALREADY
// BUILT FOR FRAME OBJECT %C2 LU %I1").
WELLIO_API void CPYFRM(const int32_t& source_lu, const int32_t& source_ftid,
                       const int32_t& destination_lu, int32_t& destination_ftid,
                       int32_t& status);
// Appends the source's enabled channels to the CHANNELS of an existing
// destination frame type's FRAME object and copies them.
void CPYFRA(const int32_t& source_lu, const int32_t& source_ftid, const int32_t& destination_lu,
            const int32_t& destination_ftid, int32_t& status);
// The body of both: mode 0 new, 1 append. Refused: a source that is an
// output LU (331123) or a LIS LU not in LIS frame mode ("LU %I1 IS NOT
// USING LIS FRAME MODE AS REQUIRED"), a destination that is an input LU
// (331107), LUs of two formats ("CANNOT %C1 FROM %C2 LU %I3 TO %C4 LU
// %I5"), a source channel without its CHANNEL object ("UNABLE TO FIND
// CHANNEL %C1, CHANNEL NUMBER %I2 LU %I3 FT %I4"), no channel to copy ("NO
// CHANNEL OBJECTS ENABLED LU %I1 FT %I2"). A refusal leaves CHANNELS as far
// as it got and makes no copy records.
void SCPYFM(const int32_t& source_lu, const int32_t& source_ftid, const int32_t& destination_lu,
            const int32_t& mode, int32_t& destination_ftid, int32_t& status);

// Builds the runs of the destination slots first..last from the source.
// A range outside the map, or one that cuts an existing run, is "INVALID
// COPY FRAME RANGE %I3 TO %I4, LU %I1 FT %I2"; a destination channel of
// more elements than its source, or of another code or units, is
// "DESTINATION CHANNEL %I3 LU %I1 FT %I2 DIFFERS FROM SOURCE". The range's
// old runs give way only when every new one could be built.
void CFRBLD(const int32_t& source, const int32_t& destination, const int32_t& first,
            const int32_t& last, int32_t& status);
// The source entry of a destination channel: same identifier and copy
// number, the origin translated into the destination's file; the source map
// built or extended when needed. None: "CANNOT FIND SOURCE CHANNEL %C3, LU
// %I1 FTID %I2" (a direct report, severity 3).
void CFSFEP(const int32_t& destination, const int32_t& destination_entry, const int32_t& source,
            int32_t& source_entry, int32_t& status);
// Puts a copy record into its destination's list after the runs whose
// first slot is not greater than its own.
void CFQUCF(const int32_t& destination, const int32_t& copy, int32_t& status);
// Frees a copy record (not unlinking it).
void CFDECO(const int32_t& copy, int32_t& status);

// Copies the runs into the open DLIS destination frame (SFMLCP on LIS).
// Each source must have a current frame ("FRAME NOT OPEN LU %I1 FT %I2",
// also for a source that is gone); a source frame too short for a run is
// "FRAME SIZE ERROR OR INSUFFICIENT DATA IN FRAME LU %I1 FT %I2". Runs
// marked for rebuilding are built again first.
void SFMCPY(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
// The LIS copy: the runs of the current frame of each record.
void SFMLCP(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
// Copies one channel with a variable-size subfield, as many of its source
// elements as the destination channel has; the destination positions
// behind it move by what the value took beyond the channel's nominal size.
void SFMCPV(const int32_t& copy, const int32_t& source_lu_descriptor, const int32_t& source_record,
            const int32_t& source, const int32_t& source_entry,
            const int32_t& destination_lu_descriptor, const int32_t& destination_record,
            const int32_t& destination, const int32_t& destination_entry, int32_t& status);

// ---- Shared with the descriptor routines ----

// A copy source about to be freed: the records that read from it lose it
// (source 0, flag 0x40), keeping its LU number and FTID for the refusal.
void forget_copy_source(int32_t descriptor, int32_t& status);
// A frame map freed or moved: the runs naming its entries (a destination's
// own, or those reading from a source) are marked for rebuilding.
void copy_runs_lose_map(int32_t descriptor, int32_t& status);

}  // namespace wellio

#pragma once
// Writing the LIS data format specification (record type 64) of a FRAME
// object: its entry blocks from the FRAME object and its frame descriptor,
// one datum specification block per channel of the descriptor's frame map
// from the CHANNEL objects. The frame layer makes the descriptor and map
// (upper_layer_services(): SFMFDE, SFDLCR, SFELCR) and calls W764 for each
// FRAME object of a file it writes (WRTFRM through the LIS writer routines).
//
// Entry blocks, in the order 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15,
// 16, 0: record types 0; the frame size (LIS 79 below 32,768, else 73);
// the up/down code; OPTICAL-LOG-DEPTH-SCALE-UNITS, DATA-REFERENCE-POINT and
// its units, SPACING (its absolute value) and its units, ABSENT-VALUE, only
// with a value; the frames per record (one byte up to 255, 79 below 32,768,
// else 73); the depth recording mode (1 for an external index);
// INDEX-UNITS and INDEX-REPRESENTATION-CODE when they have a value;
// subtype 1; a terminator that makes the blocks' byte count even. Texts are
// written in code 65, their size rounded up to even.
//
// Datum blocks: the first 4 characters of the channel's name, SERVICE-ID
// and SERVICE-ORDER-NUMBER (blank without own or template value), the
// units of the map entry, API-CODES and FILE-NUMBER (0 without value or
// below 0), the entry's size, code and samples (the last DIMENSION element
// of a channel of several dimensions, else 1), and the process indicators
// PROPERTIES names.

#include <cstdint>

namespace wellio {

// The record of the FRAME object at the context to the LIS output LU (its
// number); the FRAME set is then marked as written to the LU and the
// descriptor flagged (0x100). Refused: a DLIS LU (MS 418), a context not
// on a FRAME set ("SET CURSOR NOT POSITIONED TO SET TYPE %C1 LU %I2", FIO
// 282); failures: no descriptor or map, no CHANNEL set ("ERROR PROCESSING
// SET %C1", MS 419), a channel of the map without its object ("ERROR
// PROCESSING CHANNEL %I3 SUBFIELD %I4 LU %I1, FT %I2", FIO 287; names are
// matched literally), a block that cannot be written. Every failure is
// followed by "ERROR PROCESSING LRT %I2 LU %I1" (HIO 209) and keeps its
// status; the record begun is dropped (the design wrote it out half made,
// which left a specification that no frame of the file matches), a record
// that was pending before is written out.
void W764(const int32_t& context, const int32_t& lu, int32_t& status);

// The entry blocks into the record; the frame descriptor (a pool index) and
// the FRAME object at `frame_context` give them.
void W764EB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& frame_context, int32_t& status);

// The five process-indicator bytes of the CHANNEL object at the context
// from its PROPERTIES: each element sets the bit of the first indicator
// whose name it is (or ends with, for the names a producer prefixes);
// "SALINITY-CORRECTED" sets none, any other element is reported ("UNKNOWN
// PROCESS INDICATOR %C2 LU %I1", W7 350) and sets none. The status is then
// 0; an element that cannot be read ends with that failure.
void W764PI(const int32_t& lu, const int32_t& context, int32_t* indicators, int32_t& status);

}  // namespace wellio

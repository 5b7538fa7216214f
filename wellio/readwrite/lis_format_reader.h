#pragma once
// Reading the LIS data format specification (record type 64) into a FRAME
// and a CHANNEL set of the logical file.
//
// The record is a run of entry blocks (type, size, representation code,
// value), ended by one of type 0, then one 40-byte datum specification
// block per channel: mnemonic, service ID, service order number, units, API
// codes, file number, size in the frame, samples, representation code and
// five process-indicator bytes.
//
// The entry blocks become template values of the FRAME set (INDEX-STYLE,
// DIRECTION, OPTICAL-LOG-DEPTH-SCALE-UNITS, DATA-REFERENCE-POINT, SPACING,
// ABSENT-VALUE, INDEX-UNITS, INDEX-REPRESENTATION-CODE, INDEX-TYPE and
// FRAME-SIZE) and of the CHANNEL set (UNITS, REPRESENTATION-CODE, and
// ARTIFICIAL-CHANNEL false, DIMENSION and ELEMENT-LIMIT (1, 1),
// OFFSET-IN-FRAME 0). SPACING is stored negative unless the up/down flag
// is 255; DIRECTION only for the flags 1 and 255.
//
// Each datum block is a CHANNEL object (its mnemonic, copy numbers 0, 1 ...
// per name and origin; the file's defining origin, or an ORIGIN of its own
// when its service ID or file number differ); its FRAME object is the one
// of its number of samples ("1", "4" ...; only "1" when the LU reads every
// sample as a frame, LU flag 0x8000), made when first needed with
// ORIGINAL-NUMBER-OF-SAMPLES, SPACING divided by the samples, and CHANNELS
// beginning with its index: an artificial channel "INDEX" for an external
// index, else, for every FRAME object but the first, an artificial copy of
// the first channel. Then the LU's frame descriptors are dropped and made
// again for every FRAME object (the frame layer's SFMDEC and SFDLCR).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// R764EB's flags: no frame spacing given, the index is the first channel,
// the index is external.
namespace entry_flags {
inline constexpr int32_t kNoSpacing = 0x1;
inline constexpr int32_t kIndexFirst = 0x2;
inline constexpr int32_t kExternalIndex = 0x4;
}  // namespace entry_flags

// The LU's current type-64 record into the file at the context's file
// cursor; the context is left on the new FRAME set. A DLIS LU is refused
// (MS 418); a record the read filters skip (type "DFSR") gives RD 384; a
// file that has its FRAME set already keeps it ("REDUNDANT DATA FORMAT
// SPECIFICATION SKIPPED LU %I1", R7 333, level hidden). A record without
// ORIGIN, whose sets cannot be made, whose entry blocks fail, that holds no
// channel or whose descriptors cannot be made again fails with "UNABLE TO
// PROCESS RECORD LU %I1 LRN %I2 PRN %I3 LR TYPE %I4" (R7 342), the status;
// what was made stays. Channels after a damaged datum block are left out
// (R7 345, R7 334, R7 340), the channels before it kept.
void R764(const int32_t& context, const int32_t& lu, int32_t& status);

// A channel whose datum block holds no whole number of its samples (6
// bytes of a 4-byte code; 8 bytes of three one-byte samples): its
// DIMENSION counts the whole elements, the size divided down, and its
// frames' other bytes are stepped over. The store keeps no block size, so
// R764 notes such channels of the data format specification it last read
// on an LU (each reading starts the LU's note afresh) for the converter,
// which would otherwise drop those bytes unsaid.
struct UnevenDatumBlock {
  int32_t origin = 0;
  int32_t copy = 0;
  std::string mnemonic;
};
const std::vector<UnevenDatumBlock>& uneven_datum_blocks(int32_t lu);

// The entry blocks from the record's cursor into the FRAME set at
// `frame_context` and the CHANNEL set at `channel_context`; the results
// after them. A block whose value does not read or store is "ERROR
// PROCESSING ENTRY BLOCK NUMBER %I1" (R7 339) and "ERROR IN RECORD ..." (R7
// 346), and the failure; an odd byte count of the blocks is "DFSR ENTRY
// BLOCKS SUMMED TO %I3 IN LRN %I2 LU %I" (R7 337) as status. Every block's
// value takes exactly its size's bytes, whatever its code reads.
void R764EB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& frame_context,
            const int32_t& channel_context, int32_t& flags, int32_t& frame_size, int32_t& subtype,
            FixedText index_units, int32_t& direction_given, int32_t& absent_given,
            int32_t& status);

// PROPERTIES of the CHANNEL object at the context from the five indicator
// bytes, names the producer's after the prefix; absent when no bit names
// one.
void R764PI(const int32_t& context, const int32_t* indicators, std::string_view prefix,
            int32_t& status);

// Every attribute of the object at the context made present with its
// template value (mode 0), or reset (mode 1).
void R7ABS(const int32_t& context, const int32_t& mode, int32_t& status);

// The ORIGIN object of the file (at `origin_context`'s file) whose
// FILE-NUMBER and first PROGRAMS element are the file number and service ID
// given: its origin number, or that of a copy of the ORIGIN object at the
// context made for them (FILE-NUMBER and PROGRAMS set, its origin-table
// entry without source).
void R7FORG(const int32_t& origin_context, const int32_t& file_number, std::string_view service_id,
            int32_t& origin, int32_t& status);

}  // namespace wellio

#pragma once
// The device layer: whole physical records between a caller's buffer and one
// device, a disk file or a tape drive. Each entry takes the logical unit's
// device control block (device_control.h) and goes through the unit's
// routine slot for the event: the installed routine, or the standard one
// (standard_device.h).
//
// Buffers are pointer values (pointer_value.h): a read delivers at most the
// block size and never more than the buffer's extent, whatever the record
// says; a write takes `count` bytes that the buffer's extent must cover.
//
// A device reports reaching a mark with 65955 (end of file) and the end of
// the unit with 65987 (end of tape): a second mark read right after a first
// one, or the end of a disk file. Device flag 0x200 carries "the last thing
// met was a mark" between calls.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/record_io/device_control.h"

namespace wellio {

// Opens the named device (trailing blanks are no part of the name; at most
// 1024 characters). The second text is not used. A file control block left
// by an earlier open that was never closed is freed first.
WELLIO_API void DCOPEN(std::string_view name, std::string_view device_text, int32_t* dcb,
                       int32_t& status);
// Closes the device and frees its file control block. An output tape or TIF
// file is ended by two consecutive marks: one more when the last thing
// written was a mark, else two.
WELLIO_API void DCCLOS(int32_t* dcb, int32_t& status);
// Reads one physical record; `address` (2 words) receives its disk address:
// the offset where it begins and where the record before it began.
WELLIO_API void DCREAD(const int32_t& buffer, int32_t* dcb, int32_t& count, int32_t* address,
                       int32_t& status);
WELLIO_API void DCWRIT(const int32_t& buffer, const int32_t& count, int32_t* dcb, int32_t& status);
// Writes an end-of-file mark unless the last thing written was one.
WELLIO_API void DCWEOF(int32_t* dcb, int32_t& status);
void DCREW(int32_t* dcb, int32_t& status);
// The device name, cut or blank-padded to `count` characters (at most the
// text's length); all blanks when the device is not open.
void DCNAME(int32_t* dcb, FixedText name, const int32_t& count);
// Output devices only; input devices answer 3 without a message.
void DCFLUS(int32_t* dcb, int32_t& status);
// Input disks only: goes back to a record address from DCREAD; tapes and
// outputs answer 3 without a message.
void DCFRFA(int32_t* dcb, const int32_t* address, int32_t& status);
// Tapes only: spaces over `count` tape marks (backwards when negative); disks
// answer 3 without a message.
void DCFEOF(int32_t* dcb, const int32_t& count, int32_t& status);

// Writes an end-of-file mark through the unit's slot, unless not forced and
// the last thing written was a mark; sets device flag 0x200 in every case.
int32_t dls_WriteEOF(FileControlBlock& fcb, bool forced);
// Rewinds through the unit's slot.
int32_t dls_Rewind(FileControlBlock& fcb);

}  // namespace wellio

#pragma once
// The standard device routines: what a routine slot does when no routine is
// installed in it. Disk files go through platform::File, tapes through
// platform::TapeDevice (a drive or a tape image, by the tape's name).
//
// Disk files have no read buffer of their own: a record is one read of its
// framing header and one of its body, so a reader that seeks back (the
// read-while-write reader) has nothing to discard.

#include <cstdint>
#include <span>

#include "platform/tape/tape_device.h"
#include "wellio/foundation/export.h"
#include "wellio/record_io/device_control.h"

namespace wellio {

// Opens the device named by the block's path: a tape when the name is a tape
// name (platform/tape's mapping), else a disk file, for reading or (device
// flag 0x1) writing. An input disk's format is recognised; an output disk
// is unencapsulated unless a pre-open routine chose TIF.
int32_t dls_StdOpen(int32_t event, FileControlBlock* fcb, int32_t data, int32_t rewind,
                    int32_t open_option);
// Rewinds and unloads a tape as asked, then closes the file or the tape; an
// output disk hands on what it gathered first (gathered_writes.h), and a
// block refused then or before fails the close.
int32_t dls_StdClose(int32_t event, FileControlBlock* fcb, int32_t data, int32_t rewind,
                     int32_t close_option, int32_t unload);
// One physical record, at most the block size. `address` receives the
// record's start offset and the offset of the record before it (disks).
WELLIO_API int32_t dls_StdRead(int32_t event, FileControlBlock* fcb, int32_t data, int32_t* address,
                               std::span<uint8_t> buffer, int32_t* count);
WELLIO_API int32_t dls_StdWrite(int32_t event, FileControlBlock* fcb, int32_t data, int32_t count,
                                const uint8_t* buffer);
// A TIF end-of-file mark or a tape mark; nothing on other disks.
int32_t dls_StdWriteEOF(int32_t event, FileControlBlock* fcb, int32_t data);
// An input disk goes back to its start, an output disk is emptied.
int32_t dls_StdRewind(int32_t event, FileControlBlock* fcb, int32_t data);
int32_t dls_StdFindTapeMark(int32_t event, FileControlBlock* fcb, int32_t data, int32_t count);
int32_t dls_StdFindByRFA(int32_t event, FileControlBlock* fcb, int32_t data,
                         const int32_t* address);
// An output disk's gathered block handed to the system; nothing else waits.
int32_t dls_StdFlush(int32_t event, FileControlBlock* fcb, int32_t data);

int32_t dls_MTUnload(FileControlBlock& fcb);

// The kind of mark an output tape writes. Our drives write ordinary file
// marks only, so this is always 1 (file marks); the drive is still asked
// for its parameters, as a drive expects.
void dls_TapeMarkType(platform::TapeDevice& tape, uint32_t& type);

// Record addresses keep disk offsets in 32-bit words: offsets up to 4 GiB,
// read back unsigned.
int32_t address_word(int64_t offset);
int64_t address_offset(int32_t word);

}  // namespace wellio

#pragma once
// The four ways a disk file frames a storage unit's physical records, the
// test that recognises them when an input file is opened, and their readers
// and writers.
//
// TIF: every record behind a 12-byte header of three 32-bit little-endian
// words: type (0 data, 1 end-of-file mark with no data), the file offset of
// the previous header (0 for the first), the file offset of the next header.
// The data length is the next header's offset - this header's - 12. A TIF
// file stays below 2^31 bytes.
//
// VMS: every record behind its length as a 16-bit little-endian word, an odd
// record padded with one byte; a read returns the padded length.
//
// Unencapsulated LIS: the physical records as they are; each starts with a
// 4-byte header whose first two bytes are the record length (header
// included), most significant first. Four 0xFF bytes stand alone as a
// 4-byte record.
//
// Unencapsulated DLIS: the 80-byte storage-unit label (when the file's third
// byte is not 0xFF) and then visible records, each starting with its length
// (most significant first), 0xFF and the major version.
//
// Every reader returns one record per call into the caller's buffer, whose
// size (at most the block size) bounds what is delivered: a longer record is
// cut with status 3 and the file is left at the next record. A reader never
// moves the file backwards, whatever the headers say, so reading on after
// errors always reaches the end of the file.

#include <cstdint>
#include <span>

#include "wellio/record_io/device_control.h"

namespace wellio {

// b[0..4]: a right-justified decimal sequence number (leading blanks, then
// digits, at least one of them 1-9) followed by "V".
bool dls_IsStorageUnitLabel(const uint8_t* b);
// b[0..5]: a visible record length of at least 20, 0xFF, a major version
// other than 0, and a first segment of 16 to length - 4 bytes.
bool dls_IsVisibleRecordHeader(const uint8_t* b);
// b[0..5]: a physical record length of at least 6 and a known logical record
// type in b[4] (mode 1 also takes type 0); mode 2 also wants b[5] = 0.
bool dls_IsLisRecordHeader(int32_t mode, const uint8_t* b);

// The disk format that a file starting with these 8 bytes has, or 0.
uint8_t disk_format_of_start(const uint8_t* first_eight);

// 2 (DLIS), 3 (LIS) or 0 for one whole record.
int32_t dls_ClassifyRecord(std::span<const uint8_t> record);

// Sets the format of an input disk just opened from its first 8 bytes (0 when
// nothing matches, reported when they cannot be read) and rewinds it through
// the device's rewind slot, whose status it returns.
int32_t dls_IdentifyDiskFormat(FileControlBlock& fcb);

// Readers: 0, 2 (a warning), 3, 65955 (a TIF end-of-file mark) or 65987 (the
// file ended at a record boundary). `count` receives the bytes delivered.
int32_t dls_TIFRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count);
int32_t dls_EncapsVMSRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count);
int32_t dls_UnencapsLISRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count);
int32_t dls_UnencapsDLISRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count);

// Writers: 0, 3 or 66612 (no space, or the TIF size limit). A TIF write of 0
// bytes or fewer writes an end-of-file mark.
int32_t dls_TIFWrite(FileControlBlock& fcb, const uint8_t* data, int32_t count);
int32_t dls_UnencapsWrite(FileControlBlock& fcb, const uint8_t* data, int32_t count);

}  // namespace wellio

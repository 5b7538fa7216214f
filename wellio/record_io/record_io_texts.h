#pragma once
// The record input and output's own texts: what the device layer, the disk
// format readers and writers and read-while-write reading report about a
// device (through dls_DisplayApplMessage, as argument 3 of the system
// messages) or print. Texts with %d are formatted with the numbers first.

#include <string_view>

namespace wellio::record_io_texts {

// Opening and closing a device.
inline constexpr std::string_view kNameTooLong = "FILE NAME PROVIDED IS TOO LONG FOR DCOPEN";
inline constexpr std::string_view kNoRoomForControlBlock =
    "Unable to Allocate Space for File Control Block";
inline constexpr std::string_view kUnknownDiskFormat = "UNKNOWN DISK FORMAT ENCOUNTERED";
inline constexpr std::string_view kNoDeviceName = "NO DEVICE NAME SPECIFIED";
inline constexpr std::string_view kCannotOpen = "Unable to Open Specified File";
inline constexpr std::string_view kCannotUnload = "SYSTEM ERROR WHILE ATTEMPTING TO UNLOAD";

// Reading and writing records on a device.
inline constexpr std::string_view kCannotReadTapeBlock =
    "System Error While Attempting to Read Tape Block";
inline constexpr std::string_view kCannotProcessFormat = "UNKNOWN DISK FORMAT, CANNOT PROCESS";
inline constexpr std::string_view kReachedEndOfTape = "Reached End of Tape";
inline constexpr std::string_view kCannotWriteTapeRecord =
    "System Error While Attempting to Write Tape Record";
inline constexpr std::string_view kEndOfTapeEncountered = "END OF TAPE ENCOUNTERED";
inline constexpr std::string_view kCannotWriteTapeMark = "ERROR WRITING TAPE MARK";

// Positioning a device.
inline constexpr std::string_view kCannotRewindDisk = "System Error While Attempting to Rewind";
inline constexpr std::string_view kCannotReopen = "Unable to Reopen Specified File";
inline constexpr std::string_view kCannotRewindTape = "SYSTEM ERROR WHILE ATTEMPTING TO REWIND";
inline constexpr std::string_view kCannotSeekDisk = "System Error While Attempting to Seek";
inline constexpr std::string_view kNotADisk = "DEVICE IS NOT A DISK DEVICE";
inline constexpr std::string_view kCannotForwardSpace = "Unable to Forward Space File";
inline constexpr std::string_view kCannotBackSpace = "Unable to Back Space File";

// Disk formats: recognising a file, reading and writing its records.
inline constexpr std::string_view kCannotReadFormatBytes =
    "UNABLE TO READ BYTES TO IDENTIFY DISK FORMAT";
inline constexpr std::string_view kRecordTooLarge = "%d BYTE RECORD TOO LARGE FOR %d BYTE BUFFER";
inline constexpr std::string_view kRecordTooSmall = "%d BYTE RECORD TOO SMALL TO BE VALID";
inline constexpr std::string_view kCannotSeekInTif = "SYSTEM ERROR WHILE ATTEMPTING TO SEEK";
inline constexpr std::string_view kCannotReadTifHeader = "Unable to Read TIF Record Pointer Block";
inline constexpr std::string_view kCannotReadRecord = "Unable to Read Physical Record";
inline constexpr std::string_view kInvalidTifType = "Invalid TIF Block Type %d TIF Record %d";
inline constexpr std::string_view kInvalidTifBackPointer =
    "Invalid TIF Back Pointer, TIF Record %d";
inline constexpr std::string_view kCannotReadVmsLength = "Unable to Read VMS Record Size";
inline constexpr std::string_view kCannotReadLisHeader =
    "Unable to Read LIS Physical Record Header";
inline constexpr std::string_view kCannotReadLisRecord = "Unable to Read LIS Physical Record";
inline constexpr std::string_view kCannotReadEnvelope = "Unable to Read RP66 Visible Envelope";
inline constexpr std::string_view kCannotReadLabel = "Unable to Read RP66 Storage Unit Label";
inline constexpr std::string_view kCannotReadVisibleRecord = "Unable to Read RP66 Visible Record";
inline constexpr std::string_view kTifAtMaximum = "TIF FILE SIZE HAS REACHED THE ALLOWED MAXIMUM";
inline constexpr std::string_view kNoSpaceOnDisk = "No Space Left on Disk";
inline constexpr std::string_view kCannotWriteTifHeader =
    "Unable to Write TIF Record Pointer Block";
inline constexpr std::string_view kCannotWriteRecord = "Unable to Write Physical Record";

// Read-while-write reading.
inline constexpr std::string_view kStaticSetTwice =
    "%ODL-SETREADRWWSTATIC: odl_SetReadRWWStatic called twice!";
inline constexpr std::string_view kSecondCallIgnored = "    Second call ignored.";
// Our own: a reader at the end of a file stops waiting when the writer's
// marker says the write failed, or when nothing new came for the wait limit.
inline constexpr std::string_view kWriterFailed = "THE WRITER OF THIS FILE REPORTED A FAILURE";
inline constexpr std::string_view kWriterSilent = "NO NEW DATA FROM THE WRITER FOR %d SECONDS";

// The record layers' direct reports of their own faults (a descriptor of 0
// where one must be, a list that runs wild) and the kinds their sequence
// messages name.
inline constexpr std::string_view kZeroLdp = "ZERO LDP";
inline constexpr std::string_view kZeroLrp = "ZERO LRP";
inline constexpr std::string_view kZeroLxp = "ZERO LXP";
inline constexpr std::string_view kZeroPrp = "ZERO PRP";
inline constexpr std::string_view kBadPosition = "BAD POSITION";
inline constexpr std::string_view kNonZeroLxf = "NON-ZERO LXF %I1";
inline constexpr std::string_view kNegativeTransferCount = "NEGATIVE TRANSFER COUNT";
inline constexpr std::string_view kWildLoop20 = "WILD LOOP 20";
inline constexpr std::string_view kWildLoop30 = "WILD LOOP 30";
inline constexpr std::string_view kWildLoop150 = "WILD LOOP 150";
inline constexpr std::string_view kWildLoop300 = "WILD LOOP 300";
inline constexpr std::string_view kWildLoop400 = "WILD LOOP 400";
inline constexpr std::string_view kWildLoop800 = "WILD LOOP 800";
inline constexpr std::string_view kReel = "REEL";
inline constexpr std::string_view kTape = "TAPE";
inline constexpr std::string_view kFile = "FILE";
inline constexpr std::string_view kDlis = "DLIS";
inline constexpr std::string_view kLis = "LIS";

// The LU record routines: the record kinds the end-of-data reader names, the
// names of made-up LIS headers (the count goes after "PELK-", and over the
// last digits of "PELK  .00"), and the faults of the file-header table.
inline constexpr std::string_view kEflr = "EFLR";
inline constexpr std::string_view kIflr = "IFLR";
inline constexpr std::string_view kEndOfDataKind = "EOD";
inline constexpr std::string_view kMadeUpReelName = "PELK-";
inline constexpr std::string_view kMadeUpFileName = "PELK  .00";
inline constexpr std::string_view kHeaderTableNotMapped = "MMGMMP FAILED TO RETURN FHP";
inline constexpr std::string_view kCannotExtendHeaderTable = "PROBLEM EXTENDING FHSTK";

// Storage units and their labels: what a label holds and the defaults
// WRTSUL reports, the kinds of position a skip or a return names, and the
// pseudo file of a LIS unit's reel and tape headers.
inline constexpr std::string_view kZeroDcp = "ZERO DCP";
inline constexpr std::string_view kLabelVersion = "V1.00";
inline constexpr std::string_view kLabelStructure = "RECORD";
inline constexpr std::string_view kDefaultSetIdentifier = "Default Storage Set";
inline constexpr std::string_view kDefaultSequenceText = "1";
inline constexpr std::string_view kSequenceNumberField = "SU Sequence Number";
inline constexpr std::string_view kIdentifierField = "SU Identifier";
inline constexpr std::string_view kFileHeaderKind = "FILE HEADER";
// The labels of a DLIS FILE-HEADER's two values.
inline constexpr std::string_view kFileHeaderNumberLabel = "SEQUENCE-NUMBER";
inline constexpr std::string_view kFileHeaderIdLabel = "ID";
inline constexpr std::string_view kLogicalRecordKind = "Logical Record";
inline constexpr std::string_view kLisHeaderFile = "LISHDR";
// Any number or name in a search; the unit text that asks for no conversion.
inline constexpr std::string_view kAnyText = "*";
inline constexpr std::string_view kNoConversionUnit = "\"";

}  // namespace wellio::record_io_texts

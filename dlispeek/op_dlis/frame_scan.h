#pragma once
// The frame scan of a built logical file: every frame is read once through
// wellio's frame layer; each frame type's first and last index (the first
// value of its first channel, in its recorded units) go into its frame
// record, read errors are counted, and the LU is left where the next
// logical file begins. Only the first frame of each type and, at the end,
// the last one are looked at; the other frames are only read.
//
// The scan takes the ODL lock (odl_lock.h) for each frame and yields to
// the other listings between frames.

#include <cstdint>

#include "dlispeek/op_dlis/model_records.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/record_io/lu_records.h"

// wellio's conditions that the scan and its callers tell apart.
namespace odl_status {
inline constexpr int32_t kEndOfFile = 0x61063;          // "END OF FILE LU %I1"
inline constexpr int32_t kEflrMet = 0x61073;            // "EFLR ENCOUNTERED ..."
inline constexpr int32_t kEndOfData = 0x61083;          // "EOD LOGICAL RECORD ENCOUNTERED ..."
inline constexpr int32_t kUpdateMet = 0x61093;          // "UPDATE RECORD ENCOUNTERED ..."
inline constexpr int32_t kEndOfTape = 0x101C3;          // "END OF TAPE %C"
inline constexpr int32_t kSoftwareEndOfFile = 0x101D3;  // "SOFTWARE END OF FILE ..."
inline constexpr int32_t kEndOfStorageUnit = 0x101E3;   // "END OF STORAGE UNIT"
inline constexpr int32_t kEndOfStorageSet = 0x101F3;    // "END OF STORAGE SET"
inline constexpr int32_t kNotOnUnit = 0x10313;          // "REQUESTED %C1 IS NOT ON SU %I2"
inline constexpr int32_t kOutputLu = 0x50D73;   // "OPERATION NOT PERMISSABLE ON OUTPUT LU %I1"
inline constexpr int32_t kReadError = 0x50DB3;  // "ERROR READING LOGICAL RECORD LU %I1"
inline constexpr int32_t kFrameTypeNotFound = 0x610E3;        // "FRAME DEFINITION NOT FOUND ..."
inline constexpr int32_t kUnidentifiedFrameRecord = 0x61203;  // "UNIDENTIFIED FDATA ..."
}  // namespace odl_status

// Counted errors that end a scan: the rest of the file is skipped.
inline constexpr int32_t kOdlScanErrorLimit = 100;

// Scans the file's frames. *stop (the listing's abort flag, read without a
// lock) ends the scan before the next read after the first frames. Gives
// the number of counted read errors, and the last status read (or the end
// the scan reached after skipping); true when the file has frame records.
// In a file that describes no frame, frame data (LIS data records before
// any data format specification, DLIS frame data of no FRAME) cannot be
// read: they count as one read error.
// A LIS file's scan leaves the LU before the next file header.
bool ODL_ScanFrames(odl_LogicalFile_t* file, const uint8_t* stop, int32_t* errors, int32_t* status);

// Whether the scan reads on after a frame read's status; a read error
// adds one to *errors.
bool odl_FrameReadContinues(int32_t status, int32_t* errors);

// True when every frame record of the file has its first index.
bool odl_AllFirstIndexSeen(const odl_LogicalFile_t* file);

// What a scan's status means to its caller.
enum odl_ScanOutcome : int32_t {
  kOdlScanEndOfFile = 0,    // go on with the next logical file
  kOdlScanEndOfSet = 1,     // end of the storage set or of the tape
  kOdlScanEndOfData = 2,    // an end-of-data record
  kOdlScanEndOfUnit = 3,    // end of the storage unit
  kOdlScanSevere = 4,       // a severe read error (ScanAbort sent)
  kOdlScanOtherStatus = 5,  // any other status (UnkScanReturn sent unless quiet)
};
odl_ScanOutcome odl_ScanOutcomeOf(int32_t status, bool quiet);

// The wellio routines the scan reads through: wellio's, unless a test has
// put doubles in their place. odl_SetScanReads gives the previous ones.
struct OdlScanReads {
  decltype(&wellio::NXTFRM) next_frame = wellio::NXTFRM;
  decltype(&wellio::FMGRCH) channel_values = wellio::FMGRCH;
  decltype(&wellio::LUREAD) next_record = wellio::LUREAD;  // the LIS header search
};
OdlScanReads odl_SetScanReads(OdlScanReads reads);

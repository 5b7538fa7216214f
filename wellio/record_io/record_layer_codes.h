#pragma once
// Condition codes of the record layers: physical and visible records, DLIS
// segments and LIS extents, logical records, the record cursor and the
// current-record queries. Their texts are the catalogue's; the codes the
// device layer and the LU table already name are in record_io_codes.h.

#include <cstdint>

namespace wellio::record_layer_codes {

// Physical and visible records.
inline constexpr int32_t kOddSizedBlock = 65858;          // severity 2
inline constexpr int32_t kLengthDifference = 65922;       // severity 2
inline constexpr int32_t kPhysicalRecordSkipped = 65778;  // severity 2
inline constexpr int32_t kSoftwareEndOfFile = 66003;
inline constexpr int32_t kStorageUnitEnded = 66019;  // "END OF STORAGE UNIT"
inline constexpr int32_t kPhysicalRecordNotCreated = 66243;
inline constexpr int32_t kErrorWritingPhysicalRecord = 66259;
inline constexpr int32_t kPhysicalLengthError = 66515;
inline constexpr int32_t kPhysicalChecksumError = 66531;
inline constexpr int32_t kSulMayNotBeWritten = 330914;  // severity 2
inline constexpr int32_t kNeitherLisNorDlis = 331508;

// Segments and extents.
inline constexpr int32_t kExtentCreated = 65649;      // severity 1, the debug count
inline constexpr int32_t kExtentSkipped = 65762;      // severity 2
inline constexpr int32_t kBadTrailingLength = 65938;  // severity 2
inline constexpr int32_t kBadRecordNumber = 65890;    // severity 2
inline constexpr int32_t kBadFileNumber = 65906;      // severity 2
inline constexpr int32_t kExtentNotCreated = 66211;
inline constexpr int32_t kSuccessorError = 66403;
inline constexpr int32_t kRecordTypeError = 66419;
inline constexpr int32_t kExtentTypeError = 66435;
inline constexpr int32_t kExtentLengthError = 66467;
inline constexpr int32_t kExtentChecksumError = 66483;
inline constexpr int32_t kExtentEncryptionError = 66499;
inline constexpr int32_t kBadPacketSize = 66579;
inline constexpr int32_t kCannotDecryptSegment = 66115;
inline constexpr int32_t kSegmentNotWritable = 66663;  // set, never signalled

// Logical records.
inline constexpr int32_t kRecordCreated = 65665;  // severity 1, the debug count
inline constexpr int32_t kOutOfSequence = 65810;  // severity 2
inline constexpr int32_t kRecordDiscarded = 66083;
inline constexpr int32_t kCannotDecryptRecord = 66099;
inline constexpr int32_t kRecordNotCreated = 66131;
inline constexpr int32_t kErrorCopying = 66195;
inline constexpr int32_t kEncryptionErrorInRecord = 66307;
inline constexpr int32_t kSkipSuccessor = 66631;     // severity 7
inline constexpr int32_t kEndOfRecord = 66711;       // severity 7
inline constexpr int32_t kWriteBehindQueue = 66727;  // severity 7

// The record cursor and byte transfers.
inline constexpr int32_t kRemainingMoreThan = 65698;   // severity 2
inline constexpr int32_t kSizeGreater = 65714;         // severity 2
inline constexpr int32_t kNoNextSegment = 65730;       // severity 2
inline constexpr int32_t kCannotGoToPosition = 65746;  // severity 2
inline constexpr int32_t kStringTruncated = 65826;     // severity 2
inline constexpr int32_t kCursorNotPositioned = 66147;
inline constexpr int32_t kRequiresBufferedMode = 66163;

// The LIS record-sequence check.
inline constexpr int32_t kMissingDataFormat = 330770;    // severity 2
inline constexpr int32_t kDuplicateDataFormat = 330930;  // severity 2
inline constexpr int32_t kDuplicateTrailer = 330947;
inline constexpr int32_t kDuplicateHeader = 330963;
inline constexpr int32_t kMissingReelHeader = 330979;
inline constexpr int32_t kMissingTapeHeader = 330995;
inline constexpr int32_t kMissingFileHeader = 331011;
inline constexpr int32_t kIllegalRecordType = 331139;
inline constexpr int32_t kTypeNotPermitted = 331155;

// Current-record queries.
inline constexpr int32_t kErrorReadingRecord = 331187;
inline constexpr int32_t kIllegalRepCode = 331267;
inline constexpr int32_t kCompoundRepCode = 331299;
inline constexpr int32_t kRecordNotOpen = 331379;
inline constexpr int32_t kOnlyOnFormat = 858659;

// Direct reports of the record layers' own faults.
inline constexpr int32_t kReportWarning = 2;
inline constexpr int32_t kReportFatal = 5;

}  // namespace wellio::record_layer_codes

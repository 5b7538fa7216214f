#pragma once
// Condition codes of the storage-unit routines, file skipping, record
// addresses, the file-header search and the LIS reel continuation. Their
// texts are the catalogue's; codes the device layer, the LU table and the
// record layers already name are in record_io_codes.h and
// record_layer_codes.h.

#include <cstdint>

namespace wellio::storage_unit_codes {

// Opening, labelling and closing storage units.
inline constexpr int32_t kDefaultValueUsed = 330674;      // severity 2
inline constexpr int32_t kUsingBlockSize = 330738;        // severity 2
inline constexpr int32_t kUsingDensity = 330754;          // severity 2
inline constexpr int32_t kSetIdentifierDiffers = 330818;  // severity 2
inline constexpr int32_t kSequenceNotGreater = 330834;    // severity 2
inline constexpr int32_t kNoStorageUnitLabel = 330882;    // severity 2
inline constexpr int32_t kLabelAlreadyWritten = 330898;   // severity 2
inline constexpr int32_t kValueTooLarge =
    331363;  // "UNSIGNED INTEGER VALUE %I1 TOO LARGE TO OUTPUT"
inline constexpr int32_t kTextTruncated = 198098;  // severity 2, "STRING TRUNCATED %C1"

// File skipping and record addresses.
inline constexpr int32_t kAlreadyAtHeader = 65681;  // severity 1
inline constexpr int32_t kNoCurrentRecord = 66051;
inline constexpr int32_t kNotOnStorageUnit = 66323;  // "REQUESTED %C1 IS NOT ON SU %I2"
inline constexpr int32_t kAddressNotOnLu = 66339;
inline constexpr int32_t kNoCurrentFileHeader = 66355;
inline constexpr int32_t kFileNameRead = 661041;  // severity 1

// LIS header searches and reel continuation.
inline constexpr int32_t kTapeNotFound = 331075;  // "TAPE %C2 NOT FOUND LU %I1"
inline constexpr int32_t kLogicalReelNotFound = 661283;
inline constexpr int32_t kLogicalTapeNotFound = 661299;
inline constexpr int32_t kLogicalFileNotFound = 661315;
inline constexpr int32_t kErrorWritingReel = 727203;
inline constexpr int32_t kErrorWritingFile = 727235;
inline constexpr int32_t kObjectNotFound = 264499;  // the store's, set without a message

}  // namespace wellio::storage_unit_codes

#pragma once
// Condition codes of the file reader and writer. Their texts are the
// catalogue's (facility RD unless said otherwise); the reader's own texts
// are in readwrite_texts.h. Codes the layers below already name are taken
// from their tables.

#include <cstdint>

#include "wellio/foundation/exception_code.h"

namespace wellio::readwrite_codes {

// The set builder's report groups (severity 1): the record and the set, what
// was wrong and the default used.
inline constexpr int32_t kNoTemplate = make_code(10, 356, 1);          // "SET CONTAINS NO TEMPLATE"
inline constexpr int32_t kCannotContinue = make_code(10, 357, 1);      // "SET PROCESSING CANNOT ..."
inline constexpr int32_t kMayBeIncorrect = make_code(10, 358, 1);      // "... RESULTS MAY BE ..."
inline constexpr int32_t kInvalidCharacteristic = make_code(10, 359, 1);
inline constexpr int32_t kInvalidLabel = make_code(10, 360, 1);
inline constexpr int32_t kRecordContext = make_code(10, 361, 1);       // "LOG. REC. # %I1, ..."
inline constexpr int32_t kDefaultUsed = make_code(10, 362, 1);
inline constexpr int32_t kInvalidStringLength = make_code(10, 363, 1);
inline constexpr int32_t kPrevious = make_code(10, 364, 1);
inline constexpr int32_t kCurrentCount = make_code(10, 365, 1);
inline constexpr int32_t kCurrentUnits = make_code(10, 366, 1);
inline constexpr int32_t kCurrentCode = make_code(10, 367, 1);
inline constexpr int32_t kCurrentLabel = make_code(10, 368, 1);
inline constexpr int32_t kCurrentObject = make_code(10, 369, 1);

// Opening, reading and closing logical files.
inline constexpr int32_t kFileNotFound = make_code(10, 372, 3);   // "LOGICAL FILE %C2 NOT FOUND LU %I1"
inline constexpr int32_t kTapeNotOpen = make_code(10, 374, 3);    // "LOGICAL TAPE NOT OPEN LU %I1"
inline constexpr int32_t kFileNotOpen = make_code(10, 375, 3);    // "LOGICAL FILE NOT OPEN LU %I1"
inline constexpr int32_t kFailureClosing = make_code(10, 376, 3);
inline constexpr int32_t kReelNotOpen = make_code(10, 373, 3);  // "LOGICAL REEL NOT OPEN LU %I1"
inline constexpr int32_t kErrorProcessingLrt = make_code(10, 377, 3);  // "ERROR PROCESSING LRT ..."
inline constexpr int32_t kSkipRecordType = make_code(10, 385, 7);  // "SKIP LRT %I4 LU %I1", hidden
inline constexpr int32_t kMustBeSet = make_code(10, 378, 3);      // "NEXT COMPONENT MUST BE A SET"
inline constexpr int32_t kMustBeOrigin = make_code(10, 379, 3);
inline constexpr int32_t kUnknownComponent = make_code(10, 380, 3);
inline constexpr int32_t kAttributeNotCreated = make_code(10, 381, 3);
inline constexpr int32_t kCannotFilter = make_code(10, 382, 3);
inline constexpr int32_t kRecordFiltered = make_code(10, 384, 3);  // level hidden
inline constexpr int32_t kReplacementSet = make_code(10, 386, 7);  // level hidden: for handlers

// Writing sets (facility WR).
inline constexpr int32_t kNotWritableHere = make_code(11, 388, 3);  // "SET %C2 CANNOT BE WRITTEN ..."
inline constexpr int32_t kInvalidTemplateLabel = make_code(11, 391, 2);  // "TEMPLATE ATTRIBUTE NO. ..."
inline constexpr int32_t kResultsMayBeInvalid = make_code(11, 392, 2);  // "SET WRITING CONTINUES, ..."
inline constexpr int32_t kFileNameToBeWritten = make_code(11, 387, 1);  // hidden
inline constexpr int32_t kErrorWritingEndOfStructure = make_code(11, 393, 3);  // hidden
inline constexpr int32_t kErrorWritingTape = make_code(11, 395, 3);  // "... LOGICAL TAPE %C2 LU %I1"
inline constexpr int32_t kErrorWritingSet = make_code(11, 397, 3);  // "ERROR WRITING SET %C2 TYPE %C3 LU %I1"
inline constexpr int32_t kErrorProcessingRecord = make_code(11, 399, 3);  // "ERROR PROCESSING LRT ..."
inline constexpr int32_t kAlreadyWritten = make_code(11, 402, 3);  // "SET %C1 OF TYPE %C2 HAS ALREADY ..."
inline constexpr int32_t kWriteSetFirst = make_code(11, 403, 3);  // "... MUST BE WRITTEN BEFORE %C3 COPY ..."
inline constexpr int32_t kNotOfFile = make_code(11, 404, 3);  // "... DOES NOT BELONG TO FILE %I3"
inline constexpr int32_t kUpdateSetNotWritten = make_code(11, 405, 3);  // "UPDATE SET %C1 HAS NOT BEEN ..."

// LIS user records (facility WR).
inline constexpr int32_t kUserRecordTooLarge = make_code(11, 400, 3);  // "... GREATER THAN BLOCK SIZE ..."
inline constexpr int32_t kUserRecordTooSmall = make_code(11, 401, 3);  // "... TOO SMALL FOR MAG TAPE ..."

// Reading LIS tables, data format specifications, text and type-47 records
// (facility R7).
inline constexpr int32_t kRedundantFormat = make_code(8, 333, 2);  // level hidden
inline constexpr int32_t kInvalidChannelCode = make_code(8, 334, 2);
inline constexpr int32_t kOddEntryBlocks = make_code(8, 337, 2);  // "DFSR ENTRY BLOCKS SUMMED TO ..."
inline constexpr int32_t kBytesSkipped = make_code(8, 338, 2);    // "SKIPPING %I1 BYTES ..."
inline constexpr int32_t kEntryBlockError = make_code(8, 339, 3);
inline constexpr int32_t kChannelError = make_code(8, 340, 3);  // "... CHANNEL NUMBER %I2 IN %C1 SET"
inline constexpr int32_t kNoDatumBlock = make_code(8, 341, 3);  // "... MISSING DATUM BLOCK ..."
inline constexpr int32_t kUnableToProcessRecord = make_code(8, 342, 3);
inline constexpr int32_t kComponentBlockError = make_code(8, 344, 3);
inline constexpr int32_t kDatumBlockUnread = make_code(8, 345, 3);
inline constexpr int32_t kErrorInRecord = make_code(8, 346, 3);  // "ERROR IN RECORD LU %I1 ..."
inline constexpr int32_t kNoInitialComponent = make_code(8, 347, 3);
inline constexpr int32_t kTemplateBuilt = make_code(8, 348, 3);  // "... TEMPLATE HAS BEEN BUILT"
inline constexpr int32_t kUnknownEntryBlock = make_code(8, 349, 3);
inline constexpr int32_t kScratchTable = make_code(10, 383, 3);  // RD, "#SCR ..." level hidden

// Writing them (facility W7).
inline constexpr int32_t kUnknownProcessIndicator = make_code(9, 350, 2);
inline constexpr int32_t kRecordNotProcessed = make_code(9, 351, 3);  // "UNABLE TO PROCESS RECORD; ..."
inline constexpr int32_t kNoSoftwareEofOnTape = make_code(9, 354, 3);

// Applying updates (facility UP).
inline constexpr int32_t kNoUpdatePart = make_code(12, 406, 3);  // "NO %C1 IN UPDATE OBJECT; ..."
inline constexpr int32_t kUpdateTargetNotFound = make_code(12, 407, 3);  // "%C1 %C2 TO BE UPDATED ..."

// Of other facilities.
inline constexpr int32_t kNoData = make_code(5, 181, 1);  // HIO, "NO DATA IN LOGICAL FILE LU %I"
inline constexpr int32_t kFileNotOnLu = make_code(5, 213, 3);  // HIO, "FILE %C2 NOT FOUND LU %I1"
inline constexpr int32_t kSetSkipped = make_code(4, 115, 1);   // GDB, "... ENCOUNTERED AND SKIPPED"
inline constexpr int32_t kObjectNotCreated = make_code(4, 133, 2);  // GDB, "OBJ. CREATE FAILED; ..."
inline constexpr int32_t kDummyOriginAdded = make_code(4, 136, 2);  // GDB, "UNKNOWN ORIGIN NUMBER ..."
inline constexpr int32_t kReplacementUnmatched = make_code(4, 166, 3);  // GDB, "REPLACEMENT SET ..."
inline constexpr int32_t kNoEnabledObjects = make_code(4, 174, 3);  // GDB, "... HAS NO OBJECTS AND ..."
inline constexpr int32_t kIllegalRecordType = make_code(5, 216, 3);  // HIO, "ILLEGAL LOGICAL RECORD TYPE ..."
inline constexpr int32_t kBadArgument = make_code(14, 428, 3);  // GEN, "BAD %C1 ARGUMENT %I2"
inline constexpr int32_t kErrorProcessingRecordType = make_code(5, 209, 3);  // HIO, "ERROR PROCESSING LRT ..."
inline constexpr int32_t kChannelSizesDiffer = make_code(6, 246, 2);  // FIO, "SUM OF CHANNEL SIZES ..."
inline constexpr int32_t kNotAtSetType = make_code(6, 282, 3);  // FIO, "SET CURSOR NOT POSITIONED TO ..."
inline constexpr int32_t kChannelSubfieldError = make_code(6, 287, 3);  // FIO, "... CHANNEL %I3 SUBFIELD ..."
inline constexpr int32_t kBadEntryValue = make_code(6, 291, 3);  // FIO, "BAD VALUE %C3 FOR ENTRY BLOCK ..."
inline constexpr int32_t kUnitNotFound = make_code(7, 328, 3);  // UN, "UNIT NOT FOUND: %C1"

// A status of severity 4 or 5 (a bad error or a fatal one), which ends a
// read or a close of the LU.
constexpr bool is_severe(int32_t status) {
  return severity_of(status) == 4 || severity_of(status) == 5;
}

// The worse of two statuses by severity (the first when they are alike).
constexpr int32_t worse(int32_t first, int32_t second) {
  return severity_of(second) > severity_of(first) ? second : first;
}

// The most severe warning or failure of a routine's steps (severity 2 and
// above; information is not kept), the first of those alike.
struct WorstStatus {
  int32_t value = 0;
  void keep(int32_t status) {
    if (severity_of(status) >= 2) value = worse(value, status);
  }
};

// The most severe failure of a routine's steps (severity above 2), the
// first of those alike; 0 when none failed.
struct WorstFailure {
  int32_t value = 0;
  void keep(int32_t status) {
    if (is_failure(status)) value = worse(value, status);
  }
};

// The direct reports of a walk that ran past its guard (facility 0,
// message 0): a fault of the library's own records, which never stops the
// process.
inline constexpr int32_t kReportFault = 4;

}  // namespace wellio::readwrite_codes

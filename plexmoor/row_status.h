#pragma once
// A row's state in the views: an index into the 42 row-status texts
// (plexmoor_texts.h, kRowStatusTexts), or 42 while the row has none. The
// LIS layer and the workers answer with these indexes; the values named
// here are those the program sets itself.

#include <cstdint>
#include <string>

#include "platform/ui/cell_style.h"

namespace plexmoor {

enum RowStatus : int32_t {
  kEndOfFileOrTapeRow = 0,
  kFileNotFoundRow = 1,
  kStaticDataNotWrittenRow = 2,
  kEndOfStorageSetRow = 3,
  kUnknownReadErrorRow = 5,
  kOutputNotOpenedRow = 7,
  kNoDataInFileRow = 8,
  kInputNotOpenedRow = 10,
  kReadErrorRow = 11,
  kRdfileErrorRow = 12,  // also a LIS set that repeats a file number
  kLogicalFileNotFoundRow = 13,
  kFrameWritingErrorRow = 14,
  kCopyErrorRow = 16,
  kFramesNotReadRow = 17,
  kMultipleFilesRow = 19,
  kTrailersNotWrittenRow = 20,
  kStatusOkRow = 22,
  kReplacementSkippedRow = 25,
  kRecordDiscardedRow = 26,
  kNamesMismatchRow = 27,
  kEmptyNamesRow = 28,
  kNoFrameDataRow = 29,
  kNoConsSetsRow = 31,
  kNoFrameSetsRow = 32,
  kNoToolSetsRow = 36,
  kRenumberedRow = 38,
  kActiveRow = 39,
  kAbortedRow = 40,
  kScannedRow = 41,
  kNoStatusRow = 42,
};

inline constexpr int32_t kRowStatusTextCount = 42;

// What the Status cell shows for a state: its text and its background.
struct StatusLook {
  std::string text;
  platform::ui::Rgb background;
};

// The look of a state 0 to 42: 42 "Not Done" on tan, 22 "Done" on green,
// the failures 0 to 21 and 40 on red, the notes 23 to 38 on yellow, 39 on
// orange, 41 on tan; false for any other value (the cell stays as it is).
bool StatusCellLook(int32_t status, StatusLook& look);

}  // namespace plexmoor

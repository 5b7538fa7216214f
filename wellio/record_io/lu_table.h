#pragma once
// The logical-unit table. A logical unit (LU, 1 to 32) names an open storage
// unit; behind it stand its row in the table below, an LU descriptor of 40
// words in the memory pool on which the record layers and the frame layer
// keep their state, and a device control block of 33 words
// (device_control.h).
//
// LU descriptor words (word 0 holds the block's own object handle; words not
// named here are 0 after allocation and belong to the record layers; words
// 37 to 39 are the frame layer's, 0 after allocation):
//
//    1  LU flags (below)             15  physical record number
//    2  LU number                    16  logical record number
//    3  pool index of the device     20  logical files met on the LU
//       control block                22  record type of the last file header
//    4  next released descriptor     23  LIS record-sequence state
//       while on the free list       27, 28  the LU's logical-file position
//    9  queue of records waiting to          in the static-data store (-1)
//       be delivered                 32  handle of the file-header position table
//   11  current logical record       33  what a handler left in the third
//                                        argument of the allocation signal
//                                    36  FID of the logical file whose
//                                        FILE-HEADER set the set writer
//                                        wrote last to the LU; -1 after
//                                        allocation and when that set
//                                        belongs to another LU
//                                    37  pool index of the LU's newest frame
//                                        descriptor (0: none)
//                                    38  the last frame-type number (FTID)
//                                        handed out on the LU; never reset
//                                        while the LU stays allocated
//                                    39  pool index of the first channel-
//                                        update record waiting for its
//                                        frame descriptor (0: none)
//
// Released descriptors keep their device control blocks and go on a free
// list; the next GETDLU takes them again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

inline constexpr int32_t kLuCount = 32;

namespace lu_words {
inline constexpr int32_t kOwnHandle = 0;
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kLuNumber = 2;
inline constexpr int32_t kDeviceControl = 3;
inline constexpr int32_t kNextReleased = 4;
inline constexpr int32_t kDeliveryQueue = 9;
inline constexpr int32_t kCurrentRecord = 11;
inline constexpr int32_t kPhysicalRecordNumber = 15;
inline constexpr int32_t kLogicalRecordNumber = 16;
inline constexpr int32_t kFilesMet = 20;
inline constexpr int32_t kHeaderType = 22;
inline constexpr int32_t kSequenceState = 23;
inline constexpr int32_t kLuCursor = 27;
inline constexpr int32_t kFileCursor = 28;
inline constexpr int32_t kHeaderTable = 32;
inline constexpr int32_t kAllocationAnswer = 33;
inline constexpr int32_t kFileHeaderWritten = 36;
// The frame layer's words (no record layer touches them).
inline constexpr int32_t kFrameDescriptors = 37;
inline constexpr int32_t kFrameTypeCounter = 38;
inline constexpr int32_t kPendingChannelUpdates = 39;
inline constexpr int32_t kSize = 40;
}  // namespace lu_words

namespace lu_flags {
inline constexpr int32_t kLisRecordNumbers = 0x1;
inline constexpr int32_t kLisFileNumbers = 0x2;
inline constexpr int32_t kChecksums = 0x4;
inline constexpr int32_t kUnitOpen = 0x8;
inline constexpr int32_t kOutput = 0x10;
inline constexpr int32_t kLis = 0x20;
inline constexpr int32_t kBuffered = 0x40;
inline constexpr int32_t kPassThrough = 0x80;
inline constexpr int32_t kNoSequenceCheck = 0x100;
inline constexpr int32_t kTrailingLengths = 0x200;
inline constexpr int32_t kAtEndOfUnit = 0x400;
inline constexpr int32_t kEndOfUnitHandled = 0x800;
inline constexpr int32_t kOpenOption = 0x1000;
inline constexpr int32_t kTapeLike = 0x2000;
inline constexpr int32_t kLabelWritten = 0x4000;
inline constexpr int32_t kModeBit800 = 0x8000;
inline constexpr int32_t kMarkBeforeData = 0x10000;
inline constexpr int32_t kLabelFirst = 0x20000;
inline constexpr int32_t kMarkAfterLabel = 0x40000;
}  // namespace lu_flags

// GETDLU's open-mode word.
namespace open_modes {
inline constexpr int32_t kSkipSequenceCheck = 0x1;
inline constexpr int32_t kChecksums = 0x2;
inline constexpr int32_t kNoLisFileNumbers = 0x4;
inline constexpr int32_t kNoLisRecordNumbers = 0x8;
inline constexpr int32_t kTrailingLengths = 0x10;
inline constexpr int32_t kPassThrough = 0x20;
inline constexpr int32_t kDeviceFlag20 = 0x40;
inline constexpr int32_t kDeviceFlag40 = 0x80;
inline constexpr int32_t kLisOutput = 0x100;
inline constexpr int32_t kDlisOutput = 0x200;
inline constexpr int32_t kTapeLike = 0x400;
inline constexpr int32_t kModeBit800 = 0x800;
}  // namespace open_modes

// An LU's row of the table.
struct LuRow {
  int32_t descriptor = 0;  // pool index of the LU descriptor; 0: the LU is free
  int32_t format = 0;      // 0 none, 1 LIS, 2 DLIS
  int32_t suSequence = 0;  // storage-unit sequence number
  char setIdentifier[60];  // blank-padded
  char version[5];
  char structure[6];
  int32_t maxRecordLength = 0;
  int32_t openMode = 0;            // GETDLU's second argument
  int32_t openParameters[6] = {};  // OPENSU's parameter array
};

// The rows of the table; reached through lu_row, which is inline: every
// frame and record routine starts from the LU's row.
extern std::array<LuRow, kLuCount> lu_rows;

// The row of an LU 1..32; nullptr outside.
inline LuRow* lu_row(int32_t lu) {
  if (lu < 1 || lu > kLuCount) return nullptr;
  return &lu_rows[static_cast<std::size_t>(lu - 1)];
}
// The start-up's clearing of the table: every LU becomes free.
void clear_lu_descriptors();
// Entries of a newly made file-header position table (10 at load).
int32_t header_table_start_entries();
void set_header_table_start_entries(int32_t entries);
// The device control block of an LU descriptor (a pool index).
int32_t* device_control_of(int32_t descriptor);

// The LU check: the descriptor's pool index, or 0 after signalling a bad LU
// number or a free LU under `routine` (the status word holds the failure).
// The signalling of a refused LU, which lu_check calls.
int32_t refuse_lu(int32_t lu, std::string_view routine, int32_t& status);
inline int32_t lu_check(int32_t lu, std::string_view routine, int32_t& status) {
  status = 0;
  const LuRow* row = lu_row(lu);
  if (row == nullptr || row->descriptor <= 0) return refuse_lu(lu, routine, status);
  return row->descriptor;
}

// Allocates an LU: the given one when it is 1..32 and free, else the lowest
// free one (all 32 taken: signalled, and `lu` is left at 33).
WELLIO_API void GETDLU(int32_t& lu, const int32_t& mode, int32_t& status);
// Frees the LU's row and its file-header position table; the descriptor
// goes on the free list with its device control block.
void LUDELU(const int32_t& lu, int32_t& status);
void SLULDP(const int32_t& lu, int32_t& descriptor, int32_t& status);
// Installs a device routine (a handle from device_routines.h, 0 for the
// standard routine) and its data word for a device event. A routine of
// another kind than the event takes is refused like an unknown event.
WELLIO_API void LUSDIF(const int32_t& lu, const int32_t& event, const int32_t& routine,
                       const int32_t& data, int32_t& status);
// The read routine of an input LU or the write routine of an output LU.
void LUSDRW(const int32_t& lu, const int32_t& routine, const int32_t& data, int32_t& status);
WELLIO_API void SFLUSH(const int32_t& lu, int32_t& status);
// What opening an input LU found: a tape mark before the data, a tape mark
// after the label, a label.
void LUGINF(const int32_t& lu, int32_t& mark_before_data, int32_t& mark_after_label, int32_t& label,
            int32_t& status);
// Lets an LU at the end of its medium go on.
void LUSKEM(const int32_t& lu, int32_t& status);
// The LU's device name, blank-padded.
void LUDNAM(FixedText name, const int32_t& lu, int32_t& status);

}  // namespace wellio

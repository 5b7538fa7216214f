#pragma once
// The 80-byte DLIS storage-unit label, the first physical record of a DLIS
// storage unit, all ASCII:
//
//   bytes  0-3   sequence number, right-justified behind blanks
//          4-8   DLIS version ("V1.00" when we write it)
//          9-14  storage-unit structure ("RECORD")
//         15-19  maximum record length, right-justified behind blanks
//         20-79  storage-set identifier, blank-padded
//
// An LU's row of the LU table keeps what the last label read held (or what
// INISUL set): the sequence number, version, structure, maximum record
// length and the storage-set identifier, which also marks an LU whose next
// input unit continues a storage set.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

inline constexpr int32_t kLabelBytes = 80;

struct StorageUnitLabel {
  int32_t sequence = 0;
  std::string version;    // 5 characters
  std::string structure;  // 6 characters
  int32_t maxRecordLength = 0;
  std::string identifier;  // 60 characters
};

// True when an input physical record is taken as a label: exactly 80 bytes
// delivered, or the letter 'V' at byte 4.
bool is_label_record(int32_t pr);
// The fields of the label in a physical record; bytes the device did not
// deliver read as blanks, and an unreadable number as 0.
StorageUnitLabel read_label(int32_t pr);
// True when the first eight bytes of a file begin a version 1 label whose
// sequence number field is not a right-justified number (a letter or a
// blank among the digits, all blanks or all zeros): four bytes that are no
// control characters, then "V1." and another such byte, as framesrv's
// engine takes a label. Such a unit is read as DLIS like any other, its
// sequence number as read_label() reads it.
bool begins_label_with_unreadable_sequence(const uint8_t* first_eight);

// The label fields of a DLIS LU (refused with 858659 on another). A text
// longer than the caller's is cut after 198098 with the stored text; the
// status is 0 whatever was signalled.
WELLIO_API void GETSUL(const int32_t& lu, int32_t& sequence, FixedText version, FixedText structure,
                       int32_t& max_record_length, FixedText identifier, int32_t& status);
// Sets the sequence number and the storage-set identifier (cut to 60) for the
// label to be written, or for an input unit that continues the set. Only the
// LU number's range is checked.
WELLIO_API void INISUL(const int32_t& lu, const int32_t& sequence, std::string_view identifier,
                       int32_t& status);
// Writes the label on an open DLIS output LU, once per unit (330898 after),
// and counts the LU's sequence number up. A sequence number the 4 bytes of
// the label cannot hold (below 0 or above 9999) is refused with 331363
// and nothing is written.
WELLIO_API void WRTSUL(const int32_t& lu, int32_t& status);

}  // namespace wellio

#pragma once
// The storage-unit label: the record a device keeps of it, and the byte
// layouts it has on the medium. Encoding and decoding are members of the
// device (v66_device.h) and live in v66_label.cpp.
//
// RP66 V1, 80 bytes of ASCII:
//
//   bytes  0-3   sequence number, right-justified behind blanks
//          4-8   "V1." and the two-digit format edition
//          9-14  structure, "RECORD"
//         15-19  maximum visible-record length, right-justified
//         20-79  storage-set identifier, blank-filled
//
// RP66 V2, 128 bytes of ASCII:
//
//   bytes  0-3   sequence number
//          4-8   "V2." and the two-digit format edition
//          9-14  structure, "RECORD" or "FIXREC"
//         15-18  binding edition, "B" and its number, blank-filled
//         19-28  maximum visible-record length, blank when 65536
//         29-38  producer code, blank when there is none
//         39-49  creation date, day-month-year as "%2d-%3s-%4d"
//         50-61  a twelve-character text
//         62-67  reserved, blanks
//         68-127 storage-set identifier

#include <cstdint>

namespace framesrv {

inline constexpr uint32_t kV1LabelLength = 80;
inline constexpr uint32_t kV2LabelLength = 128;

// Record formats (the structure field).
inline constexpr int32_t kFixrec = 0;
inline constexpr int32_t kRecord = 1;

// A plain record, copied whole between a device and its callers. Every text
// is NUL-terminated.
struct v66_StorageUnitLabel {
  int32_t reserved1;
  int32_t reserved2;
  int32_t sequenceNumber;
  int32_t majorVersion;    // 1 or 2; -1 unset (also: no label found)
  int32_t formatEdition;   // 100 unset
  int32_t bindingEdition;  // V2 only
  int32_t recordFormat;    // kFixrec, kRecord; -1 unset
  uint32_t maxRecordLength;
  int32_t producerCode;  // V2 only; -1 none
  char twelveCharacterField[13];
  char creationDate[12];
  char storageSetId[61];
  char labelText[129];  // the label as it stands on the medium
};

// The label a new storage set takes when nothing gives it one (a unit cloned
// from an input that has no label): unit 1 of an RP66 V1.00 set, RECORD
// structure, visible records of at most 8192 bytes, the identifier
// "Default Storage Set" (the reading library's for a blank one).
v66_StorageUnitLabel v66_DefaultLabel();

// Whether the record holds a label at all: a unit without one (its first
// bytes lost) is read with the version its first visible record shows, but
// no label text, sequence number or identifier.
bool v66_HasLabel(const v66_StorageUnitLabel& label);

}  // namespace framesrv

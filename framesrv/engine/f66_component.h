#pragma once
// The units in which the storage-set layer (f66_storage_set.h) hands
// logical records to the object model and takes them back: a component of
// an explicitly formatted record (a set, an object, an attribute), the head
// of an indirectly formatted record, or a whole record.
//
// A component is a plain record, copied whole: its texts are held in place
// (identifiers, labels and units are IDENT texts of at most 255
// characters), never as blocks someone must release.

#include <cstdint>

#include "framesrv/engine/b66_records.h"

namespace framesrv {

class f66_StorageSet;

enum f66_ComponentKind : int32_t {
  F66_ANY_COMPONENT = 0,  // read only: the next component of any kind
  F66_ANY_LR = 1,         // read only: the next logical record of either kind
  F66_EFLR = 2,
  F66_IFLR = 3,
  F66_FILE_HEADER = 4,  // the set component of a FILE-HEADER record
  F66_SET = 5,
  F66_REDUNDANT_SET = 6,
  F66_REPLACEMENT_SET = 7,
  F66_OBJECT = 8,
  F66_ABSENT_ATTRIBUTE = 9,
  F66_ATTRIBUTE = 10,  // an attribute or an invariant attribute
  F66_END_OF_LF = 11,  // write only
  F66_END_OF_LR = 12,  // write only
  F66_NO_COMPONENT = 13,
};

// The byte that begins every component of an explicitly formatted record:
// its role in bits 7 to 5, the flags of the characteristics that follow in
// bits 4 to 0. The roles from 101 on are sets (101 redundant, 110
// replacement, 111 set), whose type is flagged by 0x10.
inline constexpr uint8_t kComponentRoleShift = 5;
inline constexpr uint8_t kRedundantSetRole = 5;
inline constexpr uint8_t kSetDescriptor = 0xE0;
inline constexpr uint8_t kSetTypeFlag = 0x10;

// Where the read or write cursor stands in the current record
// (f66_StorageSet::GetRecordState).
inline constexpr int32_t kRecordBeforeEndComplete = 1;
inline constexpr int32_t kRecordAtEndMoreToFetch = 4;
inline constexpr int32_t kRecordNone = 5;
inline constexpr int32_t kRecordBeforeEndMoreToFetch = 6;
inline constexpr int32_t kRecordAtEndComplete = 7;

// The longest IDENT text and the field that holds it with its NUL.
inline constexpr uint32_t kLongestIdent = 255;
using f66_Ident = char[kLongestIdent + 1];

// An object name (OBNAME): origin, copy number (one byte in RP66 V1, a
// UVARI in V2), identifier.
struct f66_ObjectName {
  uint32_t origin = 0;
  uint32_t copy = 0;
  f66_Ident identifier = {};
  // The identifier's characters before its NUL, as the name's reading
  // found them, so that an object made of the name need not measure them
  // again. Whoever writes the identifier otherwise sets it too.
  uint8_t identifier_length = 0;
};

struct f66_Component {
  // On entry to ReadComponent the kind asked for; on return the kind found.
  int32_t kind = F66_NO_COMPONENT;
  b66_RecordDescriptor descriptor;

  // F66_ATTRIBUTE, F66_ABSENT_ATTRIBUTE. A component read without a count
  // or a representation code holds count 0 and code 20 (ASCII).
  struct Attribute {
    int32_t label_present = 0;
    int32_t count_present = 0;
    int32_t repcode_present = 0;
    int32_t units_present = 0;
    int32_t value_present = 0;
    f66_Ident label = {};
    uint32_t count = 0;
    uint32_t repcode = 0;
    f66_Ident units = {};
  } attribute;

  // F66_OBJECT.
  struct Object {
    int32_t name_present = 0;
    f66_ObjectName name;
  } object;

  // The set kinds (F66_FILE_HEADER to F66_REPLACEMENT_SET). The type's tag
  // and the further number exist in RP66 V2 only. A FILE-HEADER written
  // also opens a logical file with the trailing-length flag and sequence
  // number; a FILE-HEADER read gives the sequence number of its file.
  struct Set {
    int32_t name_present = 0;
    int32_t type_present = 0;
    int32_t further_number_present = 0;
    uint32_t type_tag = 0;
    f66_Ident type = {};
    f66_Ident name = {};
    uint32_t further_number = 0;
    int32_t trailing_length = 0;
    uint32_t sequence_number = 0;
  } set;

  // F66_IFLR: the data descriptor reference and the modifier (RP66 V1: 1
  // for an end-of-data record, type 127; V2: the byte behind the
  // reference).
  struct Iflr {
    uint8_t modifier = 0;
    int32_t reference_present = 0;
    f66_ObjectName reference;
  } iflr;
};

// The attribute part of a component that states its value alone (its
// descriptor's flags 00001): what the parse leaves in it, count 0 and code
// 20 (ASCII) as for any component read without them.
inline constexpr f66_Component::Attribute kValueOnlyAttribute{.value_present = 1, .repcode = 20};

// The parts of c a record's reading fills back to their defaults: kind,
// descriptor and the IFLR head (an encrypted record leaves its head as it
// finds it). The parts of components (set, object, attribute) are reset by
// the parsing that fills them; a component is read for each record a
// frame's reading passes, and resetting its texts each time is most of the
// work.
inline void f66_ResetRecordParts(f66_Component* c) {
  c->kind = F66_NO_COMPONENT;
  c->descriptor = {};
  // Field by field: the identifier's text is its bytes up to the first NUL,
  // and clearing all of its room for each record costs more than the rest.
  c->iflr.modifier = 0;
  c->iflr.reference_present = 0;
  c->iflr.reference.origin = 0;
  c->iflr.reference.copy = 0;
  c->iflr.reference.identifier[0] = '\0';
  c->iflr.reference.identifier_length = 0;
}

// What the end-of-unit callback of a storage-set entry calls: the storage
// set, the entry's slot and the caller's data. 1 when the callback closed
// the unit and opened the next one of the set in that slot.
using f66_EndOfUnitFunction = int32_t (*)(f66_StorageSet* storageSet, int32_t index,
                                          void* userData);
struct f66_EndOfUnitCallback {
  f66_EndOfUnitFunction function = nullptr;
  void* user_data = nullptr;
};

}  // namespace framesrv

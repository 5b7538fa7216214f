#pragma once
// The components of the current logical record of a DLIS LU, one at a time.
// An explicitly formatted record is a set component, the template's
// attribute components, then object components each followed by its
// attribute components. Every component starts with a descriptor byte:
// three role bits and five format bits that say which fields follow.
//
// GETCD and PUTCD translate that byte to and from a role number and a
// format word of the library's own:
//
//   role  bits  component            format word (descriptor bit: format bit)
//    0    111   set                  0x08: 0x80 name, 0x10: 0x40 type
//    6    110   replacement set      as set
//    5    101   redundant set        as set
//   -1    100   reserved             0
//    4    011   object               0x10: 0x20 name
//    3    010   invariant attribute  the low five bits as they stand: 0x10
//    2    001   attribute              label, 0x08 count, 0x04 code, 0x02
//                                      units, 0x01 value
//    1    000   absent attribute     0
//
// The format bits of the three kinds do not overlap, so one format word is
// tested with fixed masks whatever the role. Writing a role not listed
// writes 0x00.
//
// The field routines read or write one field as one element of its code at
// the record's cursor, which moves over it: set type and name, object
// identifier and attribute label (IDENT), copy number and representation
// code (USHORT), origin (ORIGIN), count (UVARI), units (UNITS). They read
// without unit conversion.
//
// Every routine refuses a LIS LU ("ROUTINE %C1 CAN ONLY BE USED ON A %C2
// LU", MS 418, naming itself and "DLIS"); GETCD, PUTCD, the integer forms
// and CGCAR check the LU first ("BAD LU NUMBER %I1", "LU %I1 NOT OPEN"
// under SLULDP), the text forms leave that to the sequential values they
// use. A read at the end of the record gives "END OF RECORD LU %I1 LRN %I2"
// (LIO 73), which the readers test for.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

namespace component_roles {
inline constexpr int32_t kReserved = -1;
inline constexpr int32_t kSet = 0;
inline constexpr int32_t kAbsentAttribute = 1;
inline constexpr int32_t kAttribute = 2;
inline constexpr int32_t kInvariantAttribute = 3;
inline constexpr int32_t kObject = 4;
inline constexpr int32_t kRedundantSet = 5;
inline constexpr int32_t kReplacementSet = 6;
}  // namespace component_roles

namespace component_formats {
inline constexpr int32_t kSetName = 0x80;
inline constexpr int32_t kSetType = 0x40;
inline constexpr int32_t kObjectName = 0x20;
inline constexpr int32_t kLabel = 0x10;
inline constexpr int32_t kCount = 0x08;
inline constexpr int32_t kCode = 0x04;
inline constexpr int32_t kUnits = 0x02;
inline constexpr int32_t kValue = 0x01;
}  // namespace component_formats

// The LU check ("SLULDP") and the LU's current record: 0 after "LOGICAL
// RECORD NOT OPEN LU %I" (HIO 231) under `routine` when the LU has none (the
// record layers would take a missing record for a fault of the calling
// code). `ld` is the LU descriptor, 0 after a failed check.
int32_t current_record_of(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status);

// The role and format word of each of the 256 descriptor bytes, laid out
// once: a component read looks its byte up instead of taking it apart.
struct DecodedComponent {
  int8_t role = 0;
  uint8_t format = 0;
};
extern const std::array<DecodedComponent, 256> kDecodedComponents;

// The descriptor byte (its low eight bits) and its role and format word,
// both ways.
inline void decode_component(int32_t descriptor, int32_t& role, int32_t& format) {
  const DecodedComponent decoded = kDecodedComponents[static_cast<std::size_t>(descriptor & 0xFF)];
  role = decoded.role;
  format = decoded.format;
}
int32_t encode_component(int32_t role, int32_t format);

// Reads one descriptor byte: role and format 0 when the read fails (its
// status kept).
void GETCD(const int32_t& lu, int32_t& role, int32_t& format, int32_t& status);
void PUTCD(const int32_t& lu, const int32_t& role, const int32_t& format, int32_t& status);

// Set type and name.
void GETST(const int32_t& lu, FixedText type, int32_t& status);
void CPCST(const int32_t& lu, std::string_view type, int32_t& status);
void CGCSN(const int32_t& lu, FixedText name, int32_t& status);
void CPCSN(const int32_t& lu, std::string_view name, int32_t& status);
// Object name: identifier, copy number, origin.
void CGCID(const int32_t& lu, FixedText identifier, int32_t& status);
void CPCID(const int32_t& lu, std::string_view identifier, int32_t& status);
void CGCCN(const int32_t& lu, FixedText copy_number, int32_t& status);
void IGCCN(const int32_t& lu, int32_t& copy_number, int32_t& status);
void IPCCN(const int32_t& lu, const int32_t& copy_number, int32_t& status);
void CGCOR(const int32_t& lu, FixedText origin, int32_t& status);
void IGCOR(const int32_t& lu, int32_t& origin, int32_t& status);
void IPCOR(const int32_t& lu, const int32_t& origin, int32_t& status);
// Attribute label, count, representation code and units.
void CGCAL(const int32_t& lu, FixedText label, int32_t& status);
void CPCAL(const int32_t& lu, std::string_view label, int32_t& status);
void IGCAC(const int32_t& lu, int32_t& count, int32_t& status);
void RGCAC(const int32_t& lu, float& count, int32_t& status);
void DGCAC(const int32_t& lu, double& count, int32_t& status);
void CGCAC(const int32_t& lu, FixedText count, int32_t& status);
void IPCAC(const int32_t& lu, const int32_t& count, int32_t& status);
void IGCAR(const int32_t& lu, int32_t& code, int32_t& status);
// The code's name ("FSHORT" ... "UNITS"), cut or blank-padded. A code the
// table does not name gives blanks and the table's "ILLEGAL REPRESENTATION
// CODE %I1" (HIO 224); a one-byte code 128 to 255 its name "RPCnnn".
void CGCAR(const int32_t& lu, FixedText name, int32_t& status);
void IPCAR(const int32_t& lu, const int32_t& code, int32_t& status);
void CGCAU(const int32_t& lu, FixedText units, int32_t& status);
void CPCAU(const int32_t& lu, std::string_view units, int32_t& status);

}  // namespace wellio

/*
 * Translates between the one-byte descriptor that opens a DLIS component and a role with a format
 * word, and reads or writes the fields that may follow it. A reader calls GETCD first and then the
 * getters for the fields the format announces; a writer calls PUTCD and then the matching putters.
 * The field routines are thin fronts that fix a representation code and a routine name, then go
 * through shared helpers to the sequential value routines. LUs of LIS format are refused up front,
 * because these components exist only in DLIS records.
 */
#include "wellio/readwrite/record_components.h"

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/sequential_values.h"

namespace wellio {
namespace {

namespace roles = component_roles;
namespace formats = component_formats;

constexpr int32_t kLisFormat = 1;

// RP66 representation codes of the component fields.
using namespace dlis_codes;

// Descriptor bits.
constexpr int32_t kRoleBits = 0xE0;
// The top three bits of the descriptor choose the role, so these eight values cover every
// combination.
constexpr int32_t kSetBits = 0xE0, kReplacementBits = 0xC0, kRedundantBits = 0xA0,
                  kReservedBits = 0x80, kObjectBits = 0x60, kInvariantBits = 0x40,
                  kAttributeBits = 0x20, kAbsentBits = 0x00;
// The meaning of the low five bits depends on the role: 0x10 announces a type in a set but a name
// in an object, while an attribute uses all five as its format.
constexpr int32_t kDescriptorSetName = 0x08, kDescriptorSetType = 0x10,
                  kDescriptorObjectName = 0x10, kAttributeFormatBits = 0x1F;

// No conversion: the current-attribute label as both unit texts.
constexpr std::string_view kAsStored = report_texts::kNoConversionUnit;

// The refusal of a LIS LU under `routine`; true when refused.
bool refused_lis(int32_t lu, std::string_view routine, int32_t& status) {
  // An LU without a row is not refused here, so that the check or value routine called next deals
  // with it.
  const LuRow* row = lu_row(lu);
  if (row == nullptr || row->format != kLisFormat) return false;
  status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, routine, "CC ", routine,
                   report_texts::kDlisKind);
  return true;
}

// The LIS refusal and the LU check; the LU descriptor, or 0 after either.
int32_t checked_dlis_lu(int32_t lu, std::string_view routine, int32_t& status) {
  status = 0;
  // The format is tested before the LU check, so a LIS LU gets the DLIS-only report under the
  // caller's name. Both ways out return 0, and status tells them apart.
  if (refused_lis(lu, routine, status)) return 0;
  return lu_check(lu, "SLULDP", status);
}

// The LIS refusal and the LU's current record.
int32_t dlis_record(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  status = 0;
  if (refused_lis(lu, routine, status)) return 0;
  return current_record_of(lu, routine, ld, status);
}

// Has no lu_check of its own, unlike the integer helpers: after the format test the LU number goes
// straight to CGSDAT.
void read_text(int32_t lu, int32_t code, FixedText text, std::string_view routine,
               int32_t& status) {
  status = 0;
  if (refused_lis(lu, routine, status)) return;
  CGSDAT(lu, code, text, kAsStored, kAsStored, status);
}

void write_text(int32_t lu, int32_t code, std::string_view text, std::string_view routine,
                int32_t& status) {
  status = 0;
  if (refused_lis(lu, routine, status)) return;
  CPSDAT(lu, code, text, status);
}

void read_integer(int32_t lu, int32_t code, int32_t& value, std::string_view routine,
                  int32_t& status) {
  // The descriptor serves only as a gate here; IGSDAT is given the LU number, and value is left
  // alone when the gate fails.
  if (checked_dlis_lu(lu, routine, status) == 0) return;
  IGSDAT(lu, code, value, kAsStored, kAsStored, status);
}

void write_integer(int32_t lu, int32_t code, int32_t value, std::string_view routine,
                   int32_t& status) {
  if (checked_dlis_lu(lu, routine, status) == 0) return;
  IPSDAT(lu, code, value, status);
}

}  // namespace

// A result of 0 has two causes, which ld separates: ld is 0 when the LU check failed, and nonzero
// when the LU is good but has no current record. GETCD relies on this difference.
int32_t current_record_of(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return 0;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  if (record == 0) {
    status = SIGNLI(GETEDT(), record_layer_codes::kRecordNotOpen, routine, "I ", lu);
  }
  return record;
}

namespace {

// The role and format word of descriptor byte d, by its bits.
constexpr void decoded_bits(int32_t d, int32_t& role, int32_t& format) {
  // Worked out before the switch because the three set roles share it. For example 0xF8 has top
  // bits 0xE0, a set, and both 0x10 and 0x08, so the format announces a type and a name.
  const int32_t set_format = ((d & kDescriptorSetName) != 0 ? formats::kSetName : 0) |
                             ((d & kDescriptorSetType) != 0 ? formats::kSetType : 0);
  format = 0;
  switch (d & kRoleBits) {
    case kSetBits:
      role = roles::kSet;
      format = set_format;
      return;
    case kReplacementBits:
      role = roles::kReplacementSet;
      format = set_format;
      return;
    case kRedundantBits:
      role = roles::kRedundantSet;
      format = set_format;
      return;
    // The low bits of a reserved descriptor are dropped, leaving format 0.
    case kReservedBits:
      role = roles::kReserved;
      return;
    case kObjectBits:
      role = roles::kObject;
      if ((d & kDescriptorObjectName) != 0) format = formats::kObjectName;
      return;
    case kInvariantBits:
      role = roles::kInvariantAttribute;
      format = d & kAttributeFormatBits;
      return;
    // For example 0x35 splits into 0x20, an attribute, and 0x15, which is kept unchanged as its
    // format word.
    case kAttributeBits:
      role = roles::kAttribute;
      format = d & kAttributeFormatBits;
      return;
    // Reached only when the top three bits are all zero, as the other seven values have cases; the
    // low bits are ignored.
    default:
      role = roles::kAbsentAttribute;
      return;
  }
}

// Runs at compile time over all 256 byte values, so decoding a descriptor can be a plain lookup
// with no invalid index for a byte.
constexpr std::array<DecodedComponent, 256> decoded_components() {
  std::array<DecodedComponent, 256> table{};
  for (int32_t d = 0; d < 256; ++d) {
    int32_t role = 0;
    int32_t format = 0;
    decoded_bits(d, role, format);
    table[static_cast<std::size_t>(d)] = {static_cast<int8_t>(role), static_cast<uint8_t>(format)};
  }
  return table;
}

}  // namespace

// With constinit the table is filled before any dynamic initialization, so static objects
// elsewhere can use it whatever their order.
constinit const std::array<DecodedComponent, 256> kDecodedComponents = decoded_components();

// Reverses decoded_bits for the six roles listed. Any other role, reserved and absent included,
// gives 0x00 and loses its format. An object with a name gives 0x60 | 0x10 = 0x70; format bits
// that a role does not use are masked away.
int32_t encode_component(int32_t role, int32_t format) {
  const int32_t set_bits = ((format & formats::kSetName) != 0 ? kDescriptorSetName : 0) |
                           ((format & formats::kSetType) != 0 ? kDescriptorSetType : 0);
  switch (role) {
    case roles::kSet:
      return kSetBits | set_bits;
    case roles::kReplacementSet:
      return kReplacementBits | set_bits;
    case roles::kRedundantSet:
      return kRedundantBits | set_bits;
    case roles::kObject:
      return kObjectBits | ((format & formats::kObjectName) != 0 ? kDescriptorObjectName : 0);
    case roles::kInvariantAttribute:
      return kInvariantBits | (format & kAttributeFormatBits);
    case roles::kAttribute:
      return kAttributeBits | (format & kAttributeFormatBits);
    default:
      return kAbsentBits;
  }
}

void GETCD(const int32_t& lu, int32_t& role, int32_t& format, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = dlis_record(lu, "GETCD", ld, status);
  // Role and format are cleared once the LU is known to be good, even if no record is open. After
  // a LIS refusal or a failed LU check they keep the caller's values.
  if (ld != 0) {
    role = 0;
    format = 0;
  }
  if (record == 0) return;
  int32_t byte = 0;
  int32_t count = 0;
  LRGBBL(ld, record, 1, count, &byte, status);
  // When no byte was delivered without this being a failure, LRGBBL's status is passed on and role
  // and format stay 0, so the caller must look at status before trusting them.
  if (is_failure(status) || count != 1) return;
  decode_component(byte, role, format);
  // Once the byte has been decoded, a lesser status from LRGBBL is cleared, so success is exactly
  // 0.
  status = 0;
}

void PUTCD(const int32_t& lu, const int32_t& role, const int32_t& format, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = dlis_record(lu, "PUTCD", ld, status);
  if (record == 0) return;
  const int32_t byte = encode_component(role, format);
  // Nothing is written unless dlis_record found an open record; a status below failure is then
  // cleared as in GETCD.
  LRPBBL(ld, record, 1, &byte, status);
  if (!is_failure(status)) status = 0;
}

void GETST(const int32_t& lu, FixedText type, int32_t& status) {
  read_text(lu, kIdent, type, "GETST", status);
}

void CPCST(const int32_t& lu, std::string_view type, int32_t& status) {
  write_text(lu, kIdent, type, "CPCST", status);
}

void CGCSN(const int32_t& lu, FixedText name, int32_t& status) {
  read_text(lu, kIdent, name, "CGCSN", status);
}

void CPCSN(const int32_t& lu, std::string_view name, int32_t& status) {
  write_text(lu, kIdent, name, "CPCSN", status);
}

void CGCID(const int32_t& lu, FixedText identifier, int32_t& status) {
  read_text(lu, kIdent, identifier, "CGCID", status);
}

void CPCID(const int32_t& lu, std::string_view identifier, int32_t& status) {
  write_text(lu, kIdent, identifier, "CPCID", status);
}

// The text and integer forms read the same USHORT field, so a caller uses one or the other for a
// given component, not both.
void CGCCN(const int32_t& lu, FixedText copy_number, int32_t& status) {
  read_text(lu, kUshort, copy_number, "CGCCN", status);
}

void IGCCN(const int32_t& lu, int32_t& copy_number, int32_t& status) {
  read_integer(lu, kUshort, copy_number, "IGCCN", status);
}

void IPCCN(const int32_t& lu, const int32_t& copy_number, int32_t& status) {
  write_integer(lu, kUshort, copy_number, "IPCCN", status);
}

void CGCOR(const int32_t& lu, FixedText origin, int32_t& status) {
  read_text(lu, kOrigin, origin, "CGCOR", status);
}

void IGCOR(const int32_t& lu, int32_t& origin, int32_t& status) {
  read_integer(lu, kOrigin, origin, "IGCOR", status);
}

void IPCOR(const int32_t& lu, const int32_t& origin, int32_t& status) {
  write_integer(lu, kOrigin, origin, "IPCOR", status);
}

void CGCAL(const int32_t& lu, FixedText label, int32_t& status) {
  read_text(lu, kIdent, label, "CGCAL", status);
}

void CPCAL(const int32_t& lu, std::string_view label, int32_t& status) {
  write_text(lu, kIdent, label, "CPCAL", status);
}

void IGCAC(const int32_t& lu, int32_t& count, int32_t& status) {
  read_integer(lu, kUvari, count, "IGCAC", status);
}

// The real and double forms call their value routines directly, since the shared helpers handle
// only text and integers; they repeat the LIS refusal but make no separate LU check.
void RGCAC(const int32_t& lu, float& count, int32_t& status) {
  status = 0;
  if (refused_lis(lu, "RGCAC", status)) return;
  RGSDAT(lu, kUvari, count, kAsStored, kAsStored, status);
}

void DGCAC(const int32_t& lu, double& count, int32_t& status) {
  status = 0;
  if (refused_lis(lu, "DGCAC", status)) return;
  DGSDAT(lu, kUvari, count, kAsStored, kAsStored, status);
}

void CGCAC(const int32_t& lu, FixedText count, int32_t& status) {
  read_text(lu, kUvari, count, "CGCAC", status);
}

void IPCAC(const int32_t& lu, const int32_t& count, int32_t& status) {
  write_integer(lu, kUvari, count, "IPCAC", status);
}

void IGCAR(const int32_t& lu, int32_t& code, int32_t& status) {
  read_integer(lu, kUshort, code, "IGCAR", status);
}

// Reads the numeric code and then has CGTSRC turn it into a name. The read runs under IGCAR's
// name, so a LIS refusal is reported as IGCAR. A failed read returns before name is touched.
void CGCAR(const int32_t& lu, FixedText name, int32_t& status) {
  int32_t code = 0;
  read_integer(lu, kUshort, code, "IGCAR", status);
  if (is_failure(status)) return;
  CGTSRC(name, code, status);
}

void IPCAR(const int32_t& lu, const int32_t& code, int32_t& status) {
  write_integer(lu, kUshort, code, "IPCAR", status);
}

// Units have a representation code of their own, unlike the set, object and label texts, which are
// all read and written as IDENT.
void CGCAU(const int32_t& lu, FixedText units, int32_t& status) {
  read_text(lu, kUnits, units, "CGCAU", status);
}

void CPCAU(const int32_t& lu, std::string_view units, int32_t& status) {
  write_text(lu, kUnits, units, "CPCAU", status);
}

}  // namespace wellio

#pragma once
// The body of a DLIS explicitly formatted logical record: a set component,
// the template's attribute components, then object components each followed
// by its attribute components.
//
// Each component starts with a descriptor byte: three role bits, then five
// format bits saying which fields follow.
//
//   role                  bits  format bits, in field order
//   set                   111   0x10 type (IDENT; V2 TIDENT), 0x08 name (IDENT),
//                               V2 only: 0x04 a further number (ULONG)
//   replacement set       110   as set
//   redundant set         101   as set
//   object                011   0x10 name (OBNAME)
//   invariant attribute   010   0x10 label (IDENT), 0x08 count (UVARI),
//   attribute             001     0x04 representation code (USHORT),
//                                 0x02 units (UNITS), 0x01 value (count elements)
//   absent attribute      000   none
//
//   Eflr body;
//   body.set("CHANNEL")
//       .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
//       .object({1, 0, "GR"})
//       .attribute({.value = rp66::encode(rp66::ASCII, {"Gamma ray"})});

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "testsupport/bytes.h"
#include "testsupport/rp66_codes.h"

namespace testsupport::dlis {

// Logical record types of explicitly formatted records.
inline constexpr uint8_t kFileHeaderType = 0;
inline constexpr uint8_t kOriginType = 1;
inline constexpr uint8_t kAxisType = 2;
inline constexpr uint8_t kChannelType = 3;
inline constexpr uint8_t kFrameType = 4;
inline constexpr uint8_t kStaticType = 5;
inline constexpr uint8_t kScriptType = 6;
inline constexpr uint8_t kUpdateType = 7;
inline constexpr uint8_t kUnformattedDataIdentifierType = 8;
inline constexpr uint8_t kLongNameType = 9;
inline constexpr uint8_t kSpecificationType = 10;
inline constexpr uint8_t kDictionaryType = 11;

// Component roles (the high three bits of a descriptor).
inline constexpr uint8_t kSetRole = 0xE0;
inline constexpr uint8_t kReplacementSetRole = 0xC0;
inline constexpr uint8_t kRedundantSetRole = 0xA0;
inline constexpr uint8_t kObjectRole = 0x60;
inline constexpr uint8_t kInvariantAttributeRole = 0x40;
inline constexpr uint8_t kAttributeRole = 0x20;
inline constexpr uint8_t kAbsentAttributeRole = 0x00;

// An attribute component: every characteristic given is written and its
// format bit set; one left out leaves the bit clear.
struct Attribute {
  std::optional<std::string> label{};
  std::optional<uint32_t> count{};
  std::optional<uint8_t> representation_code{};
  std::optional<std::string> units{};
  std::optional<Bytes> value{};  // the elements already encoded (rp66::encode)
  bool invariant = false;      // role 010 instead of 001
};

// An RP66 V2 set component: its type is a TIDENT (tag and text), and a
// further number (ULONG) sets format bit 0x04.
struct SetV2 {
  uint8_t role = kSetRole;
  uint32_t tag = 0;
  std::optional<std::string> type{};
  std::optional<std::string> name{};
  std::optional<uint32_t> further_number{};
};

class Eflr {
 public:
  // Set components; a type or name left out clears its format bit.
  Eflr& set(std::optional<std::string_view> type,
            std::optional<std::string_view> name = std::nullopt);
  Eflr& redundant_set(std::optional<std::string_view> type,
                      std::optional<std::string_view> name = std::nullopt);
  Eflr& replacement_set(std::optional<std::string_view> type,
                        std::optional<std::string_view> name = std::nullopt);
  // A template attribute before the first object, an object's attribute after it.
  Eflr& attribute(const Attribute& attribute);
  Eflr& absent_attribute();
  Eflr& object(const rp66::ObName& name);
  // The RP66 V2 forms: the set above, an object whose name has a UVARI
  // copy number.
  Eflr& set_v2(const SetV2& set);
  Eflr& object_v2(const rp66::ObName& name);
  // Bytes as given, for components no writer makes.
  Eflr& raw(const Bytes& bytes);

  const Bytes& bytes() const { return bytes_; }

 private:
  Eflr& set_component(uint8_t role, std::optional<std::string_view> type,
                      std::optional<std::string_view> name);

  Bytes bytes_;
};

}  // namespace testsupport::dlis

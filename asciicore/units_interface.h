#pragma once
// The interface of the asciioutUnits class: unit checks, a unit's family and
// value conversion over the unit table (unit_table.h). Units are LAS names
// ("M", "DEGC"), compared in their exact letter case. Every method answers
// S_OK, or E_POINTER for a null pointer.
//
// - CheckUnits: Result true when the unit is the LAS name of some row; an
//   empty unit gives false.
// - UnitFamily: for the family of the first row with that LAS name, the
//   family's LAS names in table order, each once, and Count their number.
//   An empty or unknown unit gives Count 0 and leaves the array as it was;
//   the incoming Count is not read.
// - UnitConvert: InValue unchanged when the two units are equal texts or
//   are not two units of one family; otherwise converted by table position.

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/class_ids.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"

namespace asciicore {

class IasciioutUnits : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutUnits;

  virtual platform::HRESULT CheckUnits(const std::string& unit, bool* Result) = 0;
  virtual platform::HRESULT UnitFamily(int16_t* Count, const std::string& Unit,
                                       std::vector<std::string>* ppArray) = 0;
  virtual platform::HRESULT UnitConvert(double InValue, const std::string& InUnits,
                                        const std::string& DesiredUnits, double* Result) = 0;

 protected:
  ~IasciioutUnits() = default;
};

inline constexpr platform::MemberInfo kUnitsMembers[] = {
    {7, 0x60020000, "CheckUnits", platform::MemberKind::method},
    {8, 1, "UnitFamily", platform::MemberKind::method},
    {9, 2, "UnitConvert", platform::MemberKind::method},
};
inline constexpr platform::InterfaceInfo kUnitsInterface{"IasciioutUnits", IID_IasciioutUnits,
                                                         false, kUnitsMembers};

}  // namespace asciicore

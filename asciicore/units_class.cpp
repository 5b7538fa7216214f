/*
 * Offers the unit table to COM clients, who name units by LAS name. Each method refuses null
 * result pointers before it writes anything, then answers S_OK even for unknown units. The lookups
 * and the arithmetic are left to the table's functions.
 */
#include "asciicore/units_class.h"

#include <algorithm>

#include "asciicore/unit_table.h"
#include "asciicore/units_interface.h"
#include "platform/com/com_object.h"

namespace asciicore {
namespace {

using platform::E_POINTER;
using platform::HRESULT;
using platform::S_OK;

// Keeps no state: the table is constant.
class Units final : public platform::ComObject<IasciioutUnits> {
 public:
  using ComObject::ComObject;

  HRESULT CheckUnits(const std::string& unit, bool* Result) override {
    if (Result == nullptr) return E_POINTER;
    *Result = !unit.empty() && first_row_of_las_name(unit) >= 0;
    return S_OK;
  }

  HRESULT UnitFamily(int16_t* Count, const std::string& Unit,
                     std::vector<std::string>* ppArray) override {
    if (Count == nullptr || ppArray == nullptr) return E_POINTER;
    const int32_t position = Unit.empty() ? -1 : first_row_of_las_name(Unit);
    if (position < 0) {
      *Count = 0;
      // The caller's array stays as it was; only the count tells that there is no family.
      return S_OK;
    }
    std::vector<std::string> names;
    for (const UnitRow& row : family_rows(position)) {
      // Several rows may share a LAS name; the first one sets its place in the list.
      if (std::find(names.begin(), names.end(), row.las_name) == names.end()) {
        names.emplace_back(row.las_name);
      }
    }
    *Count = static_cast<int16_t>(names.size());
    *ppArray = std::move(names);
    return S_OK;
  }

  HRESULT UnitConvert(double InValue, const std::string& InUnits, const std::string& DesiredUnits,
                      double* Result) override {
    if (Result == nullptr) return E_POINTER;
    // SameUnitFamily fills both positions before the conversion reads them. Equal names skip the
    // lookup, and unrelated ones return InValue unchanged.
    int32_t from = 0;
    int32_t to = 0;
    *Result = InUnits != DesiredUnits && SameUnitFamily(InUnits, DesiredUnits, from, to)
                  ? ConvertByTablePosition(from, to, InValue)
                  : InValue;
    return S_OK;
  }
};

}  // namespace

HRESULT make_units(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return platform::make_object<Units>(iid, object, module);
}

}  // namespace asciicore

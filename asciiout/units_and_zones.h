#pragma once
// What asciiout's document keeps for its views and answers for them: the
// server's units object with the depth and the time unit families, whether
// the files in the table are depth-indexed, and the output's step zones.

#include <string>
#include <vector>

#include "asciicore/units_interface.h"
#include "asciiout/view_helpers.h"
#include "platform/com/com_ptr.h"

namespace asciiout {

class UnitsAndZones {
 public:
  // Asks `units` for the families of the depth and the time key units.
  explicit UnitsAndZones(platform::ComPtr<asciicore::IasciioutUnits> units);

  // Whether the unit is one of the depth (time) family's units, exactly,
  // letter case included.
  bool IsDepthUnit(const std::string& unit) const;
  bool IsTimeUnit(const std::string& unit) const;

  // The files are depth-indexed when `unit` is a depth unit; answers whether
  // it is a depth or a time unit at all.
  bool SetIndexUnitKind(const std::string& unit);
  // 1 depth-indexed (also before any unit was set), 0 time-indexed.
  int GetIndexUnitKind() const { return depthIndex_; }

  // Whether a value in `from` can be converted into `to`, as the server
  // judges a step's units against a file's index: both empty, or `to` of
  // `from`'s family.
  bool Convertible(const std::string& from, const std::string& to) const;

  // Whether the units object knows the unit.
  bool CheckUnits(const std::string& unit) const;

  // The units of the unit's family as MakeUnitListText lists them; empty for
  // an empty or unknown unit.
  std::string GetUnitFamilyText(const std::string& unit) const;

  // `value` in `toUnits`, rounded to 5 decimals. The absent value -999.25,
  // and any value without `fromUnits`, comes back as it is, without asking
  // the units object.
  double ConvertIndexValue(double value, const std::string& fromUnits, const std::string& toUnits) const;

  void SetZones(const std::vector<StepZone>& zones) { zones_ = zones; }
  const std::vector<StepZone>& GetZones() const { return zones_; }

  // The decimals of the step the settings strip shows: "zoned" (any text
  // beginning with z, after leading blanks, in any case) the most of the
  // zones' spacings (MaxZoneDecimals); otherwise those of the number the
  // text begins with. 0 for an empty text.
  int GetMaxStepDecimals(const std::string& stepText) const;

 private:
  platform::ComPtr<asciicore::IasciioutUnits> units_;
  std::vector<std::string> depthFamily_;
  std::vector<std::string> timeFamily_;
  int depthIndex_ = 1;
  std::vector<StepZone> zones_;
};

// Why a conversion refused a step whose units do not fit the file's index,
// said alike by the window and the command line: the file's index units (as
// the file writes them) and the step's, each with its kind (depth, time or
// neither; neither for every unit when `units` is null). The file's kind is
// that of `fileUnitsLasName`, the LAS name of its units.
std::string StepUnitsRefusal(const UnitsAndZones* units, const std::string& fileUnits,
                             const std::string& fileUnitsLasName, const std::string& stepUnits);

}  // namespace asciiout

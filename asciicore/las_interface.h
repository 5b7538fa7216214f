#pragma once
// The interface of the asciioutLAS class: rewrites a finished LAS file so
// that its data rows run in a wanted index direction, and corrects the
// header's STOP value to the index of the last data row. The rules are in
// docs/architecture/asciicore.md ("The LAS rewriter"). Every method
// answers S_OK, or E_POINTER for a null pointer.
//
// - Open: stores the file's name; hr E_INVALIDARG for an empty one, else 0.
//   The file is not opened here.
// - Close: hr 0 (no file stays open between calls).
// - Fix: DesiredDirection "INCREASING" or "DECREASING" (exactly; anything
//   else asks for no direction). With a NewFileName the result goes there,
//   replacing that file whole; without one only the STOP line is corrected,
//   in the file itself, and a file whose rows would have to be reversed is
//   left as it is with hr E_FAIL. hr E_FAIL too when a file cannot be read
//   or written (nothing is then changed), else 0.

#include <string>

#include "asciicore/class_ids.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"

namespace asciicore {

class IasciioutLAS : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutLAS;

  virtual platform::HRESULT Close(platform::HRESULT* hr) = 0;
  virtual platform::HRESULT Open(const std::string& file_name, platform::HRESULT* hr) = 0;
  virtual platform::HRESULT Fix(const std::string& NewFileName, const std::string& DesiredDirection,
                                platform::HRESULT* hr) = 0;

 protected:
  ~IasciioutLAS() = default;
};

inline constexpr platform::MemberInfo kLASMembers[] = {
    {7, 1, "Close", platform::MemberKind::method},
    {8, 2, "Open", platform::MemberKind::method},
    {9, 3, "Fix", platform::MemberKind::method},
};
inline constexpr platform::InterfaceInfo kLASInterface{"IasciioutLAS", IID_IasciioutLAS, true,
                                                       kLASMembers};

}  // namespace asciicore

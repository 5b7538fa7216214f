#pragma once
// The interface of the Match class. Match takes two lists of Param or
// Channel objects and hands back an output list; it pairs nothing: it sets
// hr to 0 and leaves Cout and IoutArray as the caller passed them (a null
// hr is E_POINTER). No deliverable creates the class.

#include <cstdint>

#include "asciicore/class_ids.h"
#include "platform/com/com_ptr.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"

namespace asciicore {

class IasciioutMatch : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutMatch;

  virtual platform::HRESULT Match(bool IsChannels, int16_t C1,
                                  const platform::UnknownList& IC1Array, int16_t C2,
                                  const platform::UnknownList& IC2Array, int16_t* Cout,
                                  platform::UnknownList* IoutArray, platform::HRESULT* hr) = 0;

 protected:
  ~IasciioutMatch() = default;
};

inline constexpr platform::MemberInfo kMatchMembers[] = {
    {7, 1, "Match", platform::MemberKind::method},
};
inline constexpr platform::InterfaceInfo kMatchInterface{"IasciioutMatch", IID_IasciioutMatch, true,
                                                         kMatchMembers};

}  // namespace asciicore

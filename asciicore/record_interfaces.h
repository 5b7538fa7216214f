#pragma once
// The interfaces of the Param and Channel classes: each object holds one
// record (records.h) and owns every text in it.
//
// GetParam and GetChannel fill the caller's record with copies of the held
// one; OBName comes out only when it is 1 to 30 characters long, else
// empty. SetParam and SetChannel replace the held record with a copy of
// the given one and set hr to 0. A null pointer is E_POINTER.

#include "asciicore/class_ids.h"
#include "asciicore/records.h"
#include "platform/com/interface_info.h"
#include "platform/com/unknown.h"

namespace asciicore {

class IasciioutParam : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutParam;

  virtual platform::HRESULT GetParam(Parameter* this_param) = 0;
  virtual platform::HRESULT SetParam(const Parameter* this_param, platform::HRESULT* hr) = 0;

 protected:
  ~IasciioutParam() = default;
};

inline constexpr platform::MemberInfo kParamMembers[] = {
    {7, 1, "GetParam", platform::MemberKind::method},
    {8, 2, "SetParam", platform::MemberKind::method},
};
inline constexpr platform::InterfaceInfo kParamInterface{"IasciioutParam", IID_IasciioutParam,
                                                         false, kParamMembers};

class IasciioutChannel : public platform::IUnknown {
 public:
  static constexpr platform::Guid iid = IID_IasciioutChannel;

  virtual platform::HRESULT GetChannel(tChannel* this_channel) = 0;
  virtual platform::HRESULT SetChannel(const tChannel* this_channel, platform::HRESULT* hr) = 0;

 protected:
  ~IasciioutChannel() = default;
};

inline constexpr platform::MemberInfo kChannelMembers[] = {
    {7, 1, "GetChannel", platform::MemberKind::method},
    {8, 2, "SetChannel", platform::MemberKind::method},
};
inline constexpr platform::InterfaceInfo kChannelInterface{"IasciioutChannel", IID_IasciioutChannel,
                                                           false, kChannelMembers};

}  // namespace asciicore

#pragma once
// The Param and Channel classes (record_interfaces.h): how the class table
// makes them.

#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace asciicore {

platform::HRESULT make_param(platform::ServerModule& module, const platform::Guid& iid,
                             void** object);
platform::HRESULT make_channel(platform::ServerModule& module, const platform::Guid& iid,
                               void** object);

}  // namespace asciicore

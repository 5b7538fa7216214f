#pragma once
// The LDF class (ldf_interface.h): how the class table makes it.

#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace asciicore {

platform::HRESULT make_ldf(platform::ServerModule& module, const platform::Guid& iid,
                           void** object);

}  // namespace asciicore

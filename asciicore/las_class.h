#pragma once
// The asciioutLAS class (las_interface.h): how the class table makes it.

#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace asciicore {

platform::HRESULT make_las(platform::ServerModule& module, const platform::Guid& iid,
                           void** object);

}  // namespace asciicore

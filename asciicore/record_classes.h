#pragma once
// The Param and Channel classes (record_interfaces.h): how the class table
// makes them.

#include "asciicore/record_interfaces.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace asciicore {

platform::HRESULT make_param(platform::ServerModule& module, const platform::Guid& iid,
                             void** object);
platform::HRESULT make_channel(platform::ServerModule& module, const platform::Guid& iid,
                               void** object);

// Param and Channel objects holding given records, made through the
// server's class factories as a client makes them: the classes that hand
// such objects out (DLIS, LDF) make theirs so.
class RecordObjectMaker {
 public:
  // Asks for both factories; their failure, else S_OK.
  platform::HRESULT open();

  // A new object holding a copy of `record`; the failure to make it, else
  // S_OK.
  platform::HRESULT make(const Parameter& record, platform::ComPtr<IasciioutParam>& object);
  platform::HRESULT make(const tChannel& record, platform::ComPtr<IasciioutChannel>& object);

 private:
  platform::ComPtr<platform::IClassFactory> params_;
  platform::ComPtr<platform::IClassFactory> channels_;
};

}  // namespace asciicore

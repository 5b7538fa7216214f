#include "asciicore/record_classes.h"

#include "asciicore/record_interfaces.h"
#include "platform/com/com_object.h"

namespace asciicore {
namespace {

using platform::E_POINTER;
using platform::HRESULT;
using platform::S_OK;

// The longest OBName handed out; a longer one comes out empty.
constexpr size_t kLongestObName = 30;

std::string handed_out_obname(const std::string& obname) {
  return obname.size() <= kLongestObName ? obname : std::string();
}

class Param final : public platform::ComObject<IasciioutParam> {
 public:
  using ComObject::ComObject;

  HRESULT GetParam(Parameter* this_param) override {
    if (this_param == nullptr) return E_POINTER;
    *this_param = held_;
    this_param->OBName = handed_out_obname(held_.OBName);
    return S_OK;
  }

  HRESULT SetParam(const Parameter* this_param, HRESULT* hr) override {
    if (this_param == nullptr || hr == nullptr) return E_POINTER;
    held_ = *this_param;
    *hr = S_OK;
    return S_OK;
  }

 private:
  Parameter held_;
};

class Channel final : public platform::ComObject<IasciioutChannel> {
 public:
  using ComObject::ComObject;

  HRESULT GetChannel(tChannel* this_channel) override {
    if (this_channel == nullptr) return E_POINTER;
    *this_channel = held_;
    this_channel->OBName = handed_out_obname(held_.OBName);
    return S_OK;
  }

  HRESULT SetChannel(const tChannel* this_channel, HRESULT* hr) override {
    if (this_channel == nullptr || hr == nullptr) return E_POINTER;
    held_ = *this_channel;
    *hr = S_OK;
    return S_OK;
  }

 private:
  tChannel held_;
};

}  // namespace

HRESULT make_param(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return platform::make_object<Param>(iid, object, module);
}

HRESULT make_channel(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return platform::make_object<Channel>(iid, object, module);
}

}  // namespace asciicore

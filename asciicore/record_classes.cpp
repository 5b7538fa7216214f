/*
 * Implements two COM classes that each keep one record by value, and makes objects of them already
 * filled. Both classes pass their get and set calls to the same two copy templates, so parameters
 * and channels share the null checks and the OBName limit. RecordObjectMaker stores the two class
 * factories in open; make then creates an object through one of them and fills it through its
 * interface. open must have succeeded before the first make, which uses the stored factories.
 */
#include "asciicore/record_classes.h"

#include "asciicore/class_ids.h"
#include "asciicore/record_interfaces.h"
#include "asciicore/server.h"
#include "platform/com/com_object.h"

namespace asciicore {
namespace {

using platform::E_POINTER;
using platform::HRESULT;
using platform::S_OK;

// The longest OBName handed out; a longer one comes out empty.
constexpr size_t kLongestObName = 30;

// The held record copied out; its OBName only when it is 1 to 30
// characters long.
template <class Record>
HRESULT copy_out(const Record& held, Record* out) {
  if (out == nullptr) return E_POINTER;
  *out = held;
  // Only the caller's copy loses the name: one of 31 characters stays whole in the held record.
  if (held.OBName.size() > kLongestObName) out->OBName.clear();
  return S_OK;
}

template <class Record>
HRESULT copy_in(const Record* given, Record& held, HRESULT* hr) {
  // Both pointers are checked before anything is written, so a refused call leaves the held record
  // unchanged.
  if (given == nullptr || hr == nullptr) return E_POINTER;
  held = *given;
  *hr = S_OK;
  return S_OK;
}

// A new object of the factory's class, holding `record` (its Set method).
template <class Interface, class Record>
HRESULT make_holding(platform::IClassFactory& factory,
                     HRESULT (Interface::*set)(const Record*, HRESULT*), const Record& record,
                     platform::ComPtr<Interface>& object) {
  const HRESULT result = factory.CreateInstance(nullptr, Interface::iid, object.put_void());
  if (platform::failed(result)) return result;
  // The set method's return value is dropped and hr taken instead: both pointers passed are
  // non-null, so the E_POINTER that only the return value reports cannot arise here.
  HRESULT hr = S_OK;
  (object.get()->*set)(&record, &hr);
  return hr;
}

class Param final : public platform::ComObject<IasciioutParam> {
 public:
  using ComObject::ComObject;

  HRESULT GetParam(Parameter* this_param) override { return copy_out(held_, this_param); }
  HRESULT SetParam(const Parameter* this_param, HRESULT* hr) override {
    return copy_in(this_param, held_, hr);
  }

 private:
  Parameter held_;
};

class Channel final : public platform::ComObject<IasciioutChannel> {
 public:
  using ComObject::ComObject;

  HRESULT GetChannel(tChannel* this_channel) override { return copy_out(held_, this_channel); }
  HRESULT SetChannel(const tChannel* this_channel, HRESULT* hr) override {
    return copy_in(this_channel, held_, hr);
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

HRESULT RecordObjectMaker::open() {
  const HRESULT result =
      class_table().get_class_object(CLSID_Param, platform::IClassFactory::iid, params_.put_void());
  // After a failure here the channel factory is not asked for.
  if (platform::failed(result)) return result;
  return class_table().get_class_object(CLSID_Channel, platform::IClassFactory::iid,
                                        channels_.put_void());
}

HRESULT RecordObjectMaker::make(const Parameter& record, platform::ComPtr<IasciioutParam>& object) {
  return make_holding(*params_.get(), &IasciioutParam::SetParam, record, object);
}

HRESULT RecordObjectMaker::make(const tChannel& record,
                                platform::ComPtr<IasciioutChannel>& object) {
  return make_holding(*channels_.get(), &IasciioutChannel::SetChannel, record, object);
}

}  // namespace asciicore

/*
 * Makes COM objects whose one interface method ignores both input lists and writes nothing but its
 * hr result, so a caller must set the output arguments before the call; the factory passes on what
 * make_object returns.
 */
#include "asciicore/match_class.h"

#include "asciicore/match_interface.h"
#include "platform/com/com_object.h"

namespace asciicore {
namespace {

using platform::HRESULT;

class MatchObject final : public platform::ComObject<IasciioutMatch> {
 public:
  using ComObject::ComObject;

  HRESULT Match(bool, int16_t, const platform::UnknownList&, int16_t, const platform::UnknownList&,
                int16_t*, platform::UnknownList*, HRESULT* hr) override {
    if (hr == nullptr) return platform::E_POINTER;
    *hr = platform::S_OK;
    return platform::S_OK;
  }
};

}  // namespace

HRESULT make_match(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return platform::make_object<MatchObject>(iid, object, module);
}

}  // namespace asciicore

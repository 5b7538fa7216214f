/*
 * Wraps the LAS rewriter as a COM object: Open keeps a file name, Fix hands it to
 * rewrite_las_file, and the outcome goes into hr, while the returned HRESULT only tells whether hr
 * was null.
 */
#include "asciicore/las_class.h"

#include <string>

#include "asciicore/las_interface.h"
#include "asciicore/las_rewriter.h"
#include "platform/com/com_object.h"

namespace asciicore {
namespace {

using platform::E_POINTER;
using platform::HRESULT;
using platform::S_OK;

// Holds the file's name; each Fix opens and closes its files itself.
class Las final : public platform::ComObject<IasciioutLAS> {
 public:
  using ComObject::ComObject;

  HRESULT Close(HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    *hr = S_OK;
    return S_OK;
  }

  HRESULT Open(const std::string& file_name, HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    // Stored before the check for an empty name, so an Open that answers E_INVALIDARG still
    // replaces the earlier name.
    file_name_ = file_name;
    *hr = file_name.empty() ? platform::E_INVALIDARG : S_OK;
    return S_OK;
  }

  HRESULT Fix(const std::string& NewFileName, const std::string& DesiredDirection,
              HRESULT* hr) override {
    // Tested before the rewrite starts, so a null hr leaves the files untouched.
    if (hr == nullptr) return E_POINTER;
    *hr = rewrite_las_file(file_name_, NewFileName, DesiredDirection);
    return S_OK;
  }

 private:
  std::string file_name_;
};

}  // namespace

HRESULT make_las(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return platform::make_object<Las>(iid, object, module);
}

}  // namespace asciicore

#include "asciicore/output_headers.h"

namespace asciicore {

platform::HRESULT WriteLasHeader(Conversion&, int32_t) { return platform::S_OK; }

platform::HRESULT WriteDelimitedHeader(Conversion&, int32_t) { return platform::S_OK; }

HeaderWriters library_header_writers() { return {WriteLasHeader, WriteDelimitedHeader}; }

}  // namespace asciicore

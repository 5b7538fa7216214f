#pragma once
// A GUID: the 128-bit number that names a class (CLSID), an interface (IID)
// or a type library (LIBID).

#include <array>
#include <cstdint>
#include <string>

namespace platform {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// The registry's spelling: "{6B29FC40-CA47-1067-B31D-00DD010662DA}", braces
// and upper-case hexadecimal digits.
std::string registry_text(const Guid& guid);

}  // namespace platform

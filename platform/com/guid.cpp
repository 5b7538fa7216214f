/*
 * Formats a Guid as the registry text that class registration uses both as a key name and as a
 * value.
 */
#include "platform/com/guid.h"

#include <cstdio>

namespace platform {

std::string registry_text(const Guid& guid) {
  // Two braces, 32 digits and four hyphens make 38 characters, plus the terminating null.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                static_cast<unsigned>(guid.data3), guid.data4[0], guid.data4[1], guid.data4[2],
                guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
  return text;
}

}  // namespace platform

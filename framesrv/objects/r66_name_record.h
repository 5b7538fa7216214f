#pragma once
// An object name (OBNAME) with its identifier held in the record: origin,
// copy number, and room for the longest RP66 identifier (255 characters)
// and its end mark. e66_OBNAME (e66_values.h) is the same name with the
// identifier as a pointer.

#include <cstdint>

#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/f66_component.h"

namespace framesrv {

struct r66_NameRecord {
  uint32_t origin = 0;
  uint32_t copy = 0;
  f66_Ident identifier = {};
};

// The name record of origin, copy number and the first 255 characters of
// identifier (none when it is null); a longer identifier is cut, never
// written past the record.
inline r66_NameRecord r66_MakeNameRecord(uint32_t origin, uint32_t copy, const char* identifier) {
  r66_NameRecord record;
  record.origin = origin;
  record.copy = copy;
  if (identifier != nullptr) e66_CopyName(record.identifier, identifier, kLongestIdent);
  return record;
}

}  // namespace framesrv

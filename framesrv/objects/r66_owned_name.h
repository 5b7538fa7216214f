#pragma once
// An object name whose identifier is a text of its own as long as it is: a
// name record (r66_name_record.h) keeps room for the longest identifier,
// 264 bytes, which every frame type of a file of many FRAMEs paid for.
// The identifier is never null (an empty text without one).

#include <cstdint>

#include "framesrv/objects/r66_name_record.h"

namespace framesrv {

class r66_OwnedName {
 public:
  r66_OwnedName() = default;
  ~r66_OwnedName();
  r66_OwnedName(const r66_OwnedName&) = delete;
  r66_OwnedName& operator=(const r66_OwnedName&) = delete;

  // The name record's origin, copy number and identifier, copied.
  r66_OwnedName& operator=(const r66_NameRecord& name);
  operator r66_NameRecord() const;

  uint32_t origin = 0;
  uint32_t copy = 0;
  // Not const: the engine's names (e66_OBNAME) point to their texts so.
  char* identifier = empty_text();

 private:
  static char* empty_text();
};

}  // namespace framesrv

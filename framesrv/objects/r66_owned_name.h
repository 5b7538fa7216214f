#pragma once
// An object name whose identifier is a text of its own as long as it is: a
// name record (r66_name_record.h) keeps room for the longest identifier,
// 264 bytes, which every frame type of a file of many FRAMEs paid for.
// The identifier is never null (an empty text without one). A short one
// stands in the name itself: a FRAME's name (a few characters most often)
// then costs its frame type no heap block to make and none to give back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framesrv/objects/r66_name_record.h"

namespace framesrv {

class r66_OwnedName {
 public:
  // The longest identifier kept in the name itself.
  static constexpr std::size_t kInlineLength = 23;

  r66_OwnedName() = default;
  ~r66_OwnedName();
  r66_OwnedName(const r66_OwnedName&) = delete;
  r66_OwnedName& operator=(const r66_OwnedName&) = delete;

  // The name record's origin, copy number and identifier, copied.
  r66_OwnedName& operator=(const r66_NameRecord& name);
  // The same from an identifier's text (up to its first null, at most the
  // longest identifier): no name record filled on the way.
  void Assign(uint32_t origin, uint32_t copy, std::string_view identifier);
  operator r66_NameRecord() const;

  uint32_t origin = 0;
  uint32_t copy = 0;
  // Not const: the engine's names (e66_OBNAME) point to their texts so.
  char* identifier = empty_text();

 private:
  static char* empty_text();
  // The identifier is a heap block of its own.
  bool on_heap() const { return identifier != empty_text() && identifier != inline_; }

  char inline_[kInlineLength + 1] = {};
};

}  // namespace framesrv

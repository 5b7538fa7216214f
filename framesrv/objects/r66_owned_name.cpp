#include "framesrv/objects/r66_owned_name.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_msg.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

char* r66_OwnedName::empty_text() {
  static char empty[1] = {'\0'};
  return empty;
}

r66_OwnedName::~r66_OwnedName() {
  if (on_heap()) delete[] identifier;
}

r66_OwnedName& r66_OwnedName::operator=(const r66_NameRecord& name) {
  Assign(name.origin, name.copy, std::string_view(name.identifier, kLongestIdent));
  return *this;
}

void r66_OwnedName::Assign(uint32_t origin_in, uint32_t copy_in, std::string_view text) {
  const size_t length =
      text.empty() ? 0 : strnlen(text.data(), std::min<size_t>(text.size(), kLongestIdent));
  char* kept = empty_text();
  if (length > kInlineLength) {
    // Made before the old text goes: the text given may be this name's.
    kept = new (std::nothrow) char[length + 1];
    if (kept == nullptr) e66_Raise(nullptr, platform::kUtlGenericFailure);
  } else if (length > 0) {
    kept = inline_;
  }
  if (length > 0) {
    // memmove: the text given may stand in this name's own room.
    std::memmove(kept, text.data(), length);
    kept[length] = '\0';
  }
  if (on_heap()) delete[] identifier;
  identifier = kept;
  origin = origin_in;
  copy = copy_in;
}

r66_OwnedName::operator r66_NameRecord() const {
  return r66_MakeNameRecord(origin, copy, identifier);
}

}  // namespace framesrv

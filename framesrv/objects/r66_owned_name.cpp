#include "framesrv/objects/r66_owned_name.h"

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
  if (identifier != empty_text()) delete[] identifier;
}

r66_OwnedName& r66_OwnedName::operator=(const r66_NameRecord& name) {
  const size_t length = strnlen(name.identifier, kLongestIdent);
  char* text = empty_text();
  if (length > 0) {
    // Made before the old text goes: the record given may be this name's.
    text = new (std::nothrow) char[length + 1];
    if (text == nullptr) e66_Raise(nullptr, platform::kUtlGenericFailure);
    std::memcpy(text, name.identifier, length);
    text[length] = '\0';
  }
  if (identifier != empty_text()) delete[] identifier;
  identifier = text;
  origin = name.origin;
  copy = name.copy;
  return *this;
}

r66_OwnedName::operator r66_NameRecord() const {
  return r66_MakeNameRecord(origin, copy, identifier);
}

}  // namespace framesrv

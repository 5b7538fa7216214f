#pragma once
// Walks over a key's subkeys and text values by index, as the device set
// reads the registry: until the end of the list, passing over the items
// that cannot be read (a name or value too long, a value that is no text)
// and stopping at any other failure, so a key that keeps failing is not
// asked for ever.

#include <cstddef>
#include <string>

#include "DvxSysInfo/reg_key.h"
#include "platform/registry/registry_answers.h"

namespace dvx {

template <class Visit>
void for_each_subkey(CRegKey& key, Visit visit) {
  std::string subkey;
  for (size_t index = 0;; ++index) {
    const long result = key.EnumKey(index, subkey);
    if (result == platform::registry::kSuccess) {
      visit(subkey);
    } else if (result != kRegMoreData) {
      return;
    }
  }
}

template <class Visit>
void for_each_text_value(CRegKey& key, Visit visit) {
  std::string name;
  std::string value;
  for (size_t index = 0;; ++index) {
    const long result = key.EnumValue(index, name, value);
    if (result == platform::registry::kSuccess) {
      visit(name, value);
    } else if (result != kRegInvalidDataType && result != kRegMoreData) {
      return;
    }
  }
}

}  // namespace dvx

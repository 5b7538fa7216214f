#pragma once
// An open key of the registry, and its values.
//
// Every call reads the key's file afresh, so what another process wrote is
// seen at once. A write reads the file under the root folder's lock, changes
// it and replaces it through an AtomicWriter: two processes that write into
// one file keep each other's values, and a reader sees the file before or
// after a write, never half of it. The user root is made 0700 when the
// first value goes into it.
//
// Every call answers with the numbers of registry_answers.h.

#include <string>
#include <string_view>

#include "platform/registry/key_location.h"
#include "platform/registry/registry_value.h"

namespace platform::registry {

class Key {
 public:
  // Opens an existing key: kNotFound when it does not exist.
  long open(Root root, std::string_view path);
  // Opens the key, making it (and its file and folders) when missing.
  // Keys outside Software\Veltrane are refused with kAccessDenied.
  long create(Root root, std::string_view path);

  bool is_open() const { return open_; }

  // kNotFound when the key or the value is missing.
  long query(std::string_view name, Value& value) const;
  long set(std::string_view name, const Value& value);
  // kNotFound when there was no such value.
  long remove_value(std::string_view name);

 private:
  Root root_ = Root::user;
  KeyLocation location_;
  bool open_ = false;
};

}  // namespace platform::registry

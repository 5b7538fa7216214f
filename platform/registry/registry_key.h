#pragma once
// An open key of the registry, and its values.
//
// Every call reads the key's file as it is now, so what another process
// wrote is seen at once (the parse of a file unchanged since the last call
// is given again, see key_file_reading.h). A write reads the file under the
// root folder's lock, changes it and replaces it through an AtomicWriter:
// two processes that write into one file keep each other's values, and a
// reader sees the file before or after a write, never half of it. The user
// root is made 0700 when the first value goes into it.
//
// Subkeys and values are listed by index, each call reading the file as now:
// a key changed between two calls lists what it holds now, so an item may
// be passed over or come twice, and an index at or past the end answers
// kNoMoreItems. The root key Software\Veltrane lists the root's files
// (sorted by name, without regard to letter case), a file key its top
// sections, a section key the sections one level below it, each in the
// order its first section stands in the file; values come in the order
// they stand in their section.
//
// Every call answers with the numbers of registry_answers.h.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/registry/key_location.h"
#include "platform/registry/registry_value.h"

namespace platform::registry {

class Key {
 public:
  // Opens an existing key: kNotFound when it does not exist. The root key
  // Software\Veltrane exists while the root's folder does.
  long open(Root root, std::string_view path);
  // Opens the key, making it (and its file and folders) when missing.
  // Keys outside Software\Veltrane are refused with kAccessDenied, as is
  // the root key, which holds no values.
  long create(Root root, std::string_view path);

  bool is_open() const { return open_; }

  // kNotFound when the key or the value is missing.
  long query(std::string_view name, Value& value) const;
  // kAccessDenied for the root key.
  long set(std::string_view name, const Value& value);
  // kNotFound when there was no such value.
  long remove_value(std::string_view name);

  // The name of the subkey at `index` (from 0); kNoMoreItems when the key
  // holds no more, also when it is gone meanwhile.
  long enum_key(size_t index, std::string& name) const;
  // The name and value of the value at `index` (from 0); kNoMoreItems as
  // enum_key.
  long enum_value(size_t index, std::string& name, Value& value) const;

 private:
  Root root_ = Root::user;
  KeyLocation location_;
  bool open_ = false;
};

// Deletes the key and every key below it: Software\Veltrane\Printers\P1
// removes [P1], [P1\Calibration] and [P1\A\B] of Printers.ini and keeps
// [P10]; a file key removes its file (in every spelling of its name). Each
// file is replaced or removed whole under the root's lock. kNotFound when
// there is no such key; the root key is refused with kAccessDenied.
long delete_key(Root root, std::string_view path);

}  // namespace platform::registry

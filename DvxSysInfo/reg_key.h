#pragma once
// CRegKey: one open key of a computer's registry, as the device set reads
// and writes it. It remembers the computer it was reached on and the result
// of its last operation, which every operation also returns: the registry's
// answers (platform/registry/registry_answers.h: 0 success, 2 missing,
// 5 refused, 259 no more items ...) and these of its own:
//
//   6     invalid handle: no key is open
//   53    the computer cannot be reached (any computer but this one)
//   234   more data: a name or value longer than 259 bytes
//   1804  invalid data type: EnumValue met a value that is no text
//
// Where the keys are: below the local machine's root, SOFTWARE\Veltrane\...
// is the machine root of platform/registry (SOFTWARE\Veltrane\Printers is
// its Printers.ini) and HARDWARE\... the system's device maps, built read
// only from sysfs when a key below HARDWARE is opened (device_maps.h); below
// the current user's root, the user root of platform/registry.
//
// Only this machine's registry exists: Connect without a name, or with this
// machine's host name in any letter case, reaches it; another name fails
// cleanly with 53. A key reached on this machine carries its host name as
// its computer, so the devices read through it do too.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DvxSysInfo/export.h"
#include "platform/registry/registry_key.h"

namespace dvx {

struct DeviceMapKey;

inline constexpr long kRegInvalidHandle = 6;
inline constexpr long kRegBadNetPath = 53;
inline constexpr long kRegMoreData = 234;
inline constexpr long kRegInvalidDataType = 1804;

enum class RegRoot { local_machine, current_user };

// This machine's name, as its keys carry it (the host name).
std::string local_computer_name();

// A key as a CRegKey holds it: its root and its path below the root ("" for
// the root itself); a key of the device maps also holds the snapshot of the
// maps it was opened in, so a walk sees one state of the machine.
class DVXSYSINFO_API RegKeyHandle {
 public:
  static RegKeyHandle local_machine() { return RegKeyHandle(RegRoot::local_machine); }
  static RegKeyHandle current_user() { return RegKeyHandle(RegRoot::current_user); }

  RegRoot root() const { return root_; }
  const std::string& path() const { return path_; }

 private:
  explicit RegKeyHandle(RegRoot root) : root_(root) {}
  friend class CRegKey;

  RegRoot root_;
  std::string path_;
  std::shared_ptr<const DeviceMapKey> device_maps_;
  const DeviceMapKey* device_map_key_ = nullptr;
};

class DVXSYSINFO_API CRegKey {
 public:
  CRegKey() = default;
  // Connect.
  CRegKey(std::optional<std::string_view> computer_name, const RegKeyHandle& root);
  // Open for reading.
  CRegKey(const RegKeyHandle& parent, std::string_view subkey);
  CRegKey(const CRegKey& parent, std::string_view subkey);
  ~CRegKey();
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;

  // Closes, then reaches the root of a computer's registry: without a name
  // (or an empty one) the local machine's root, whatever root was asked, and
  // 0; with this
  // machine's name the root asked; with another name 53 and no key.
  long Connect(std::optional<std::string_view> computer_name, const RegKeyHandle& root);
  // Closes, then opens the subkey ("a\b" reaches two levels down; "" the
  // parent's key again). Keys of the device maps refuse writing (5).
  long Open(const RegKeyHandle& parent, std::string_view subkey, bool writable = false);
  // The same on the parent's key; the computer name is the parent's.
  long Open(const CRegKey& parent, std::string_view subkey, bool writable = false);
  // Opens the subkey, making it when missing.
  long Create(const RegKeyHandle& parent, std::string_view subkey);
  long Create(const CRegKey& parent, std::string_view subkey);

  // The value of whatever type, as the bytes a 260-byte buffer receives (a
  // text and its ending NUL, a number's four bytes, low first), read as a C
  // string; empty on failure. 6 without a key; 234 when the value takes more
  // than 259 bytes (a text longer than 258 characters).
  long GetValue(std::string_view name, std::string& value);
  long SetValue(std::string_view name, std::string_view text);
  // The value at `index` (from 0): a text fills name and value; a value of
  // another type leaves both as they were and answers 1804; 259 past the end.
  long EnumValue(size_t index, std::string& name, std::string& value);
  // The name of the subkey at `index`; 259 past the end.
  long EnumKey(size_t index, std::string& name);
  // Deletes the subkey; with `recursive` everything below it too, else a
  // subkey that has subkeys of its own is refused (5).
  long DeleteKey(std::string_view subkey, bool recursive);
  // Forgets the key and the computer name; 0.
  long Close();

  long LastError() const { return last_error_; }
  const std::optional<RegKeyHandle>& Key() const { return key_; }
  const std::string& ComputerName() const { return computer_name_; }

 private:
  long answer(long result) { return last_error_ = result; }
  long open_key(const RegKeyHandle& parent, std::string_view subkey, bool writable, bool create);

  std::optional<RegKeyHandle> key_;
  // The open key of platform/registry, for a key that is not of the device maps.
  platform::registry::Key registry_key_;
  long last_error_ = 0;
  std::string computer_name_;
};

}  // namespace dvx

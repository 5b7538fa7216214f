/*
 * Offers one key interface over two stores: keys below HARDWARE on the local machine's root come
 * from a snapshot of the device maps, all others from platform/registry. open_key makes that
 * choice and fills key_, and for a stored key registry_key_ as well. The read methods then decide
 * in a fixed order: a set device_map_key_ means the snapshot, an empty path means a bare root, and
 * only what is left is asked of registry_key_.
 */
#include "DvxSysInfo/reg_key.h"

#include <unistd.h>

#include <climits>

#include "DvxSysInfo/device_maps.h"
#include "DvxSysInfo/device_texts.h"
#include "platform/registry/ini_document.h"
#include "platform/registry/registry_answers.h"

namespace dvx {

namespace {

namespace answers = platform::registry;
using platform::registry::Value;
using platform::registry::ValueType;

// A name or value longer than this does not fit the 260-byte buffers the
// key's callers read into (259 and the ending NUL).
constexpr size_t kLongestItem = 259;

platform::registry::Root registry_root(RegRoot root) {
  return root == RegRoot::local_machine ? platform::registry::Root::machine : platform::registry::Root::user;
}

// Puts a backslash only between two parts that are not empty. A key below a root therefore has no
// leading backslash, which first_part needs to see HARDWARE as the first part.
std::string joined_path(std::string_view parent, std::string_view subkey) {
  if (parent.empty()) return std::string(subkey);
  if (subkey.empty()) return std::string(parent);
  return std::string(parent) + "\\" + std::string(subkey);
}

// The first part of a key path.
std::string_view first_part(std::string_view path) { return path.substr(0, path.find('\\')); }

// The key at `path` below `top` (whose own name is the path's first part);
// null when there is none.
const DeviceMapKey* device_map_key_at(const DeviceMapKey& top, std::string_view path) {
  // For HARDWARE\DEVICEMAP\Scsi the first part is dropped unread, since `top` stands for it; then
  // DEVICEMAP and Scsi are looked up in turn. At the last part `slash` is npos, so substr takes
  // the rest and the loop ends; a missing part ends it with null.
  const DeviceMapKey* at = &top;
  size_t slash = path.find('\\');
  while (slash != std::string_view::npos && at != nullptr) {
    path.remove_prefix(slash + 1);
    slash = path.find('\\');
    at = at->find_subkey(path.substr(0, slash));
  }
  return at;
}

// The bytes a value fills a buffer with, as the system hands them out.
std::string value_bytes(const Value& value) {
  if (value.type == ValueType::text) return value.text + '\0';
  std::string bytes(4, '\0');
  // Low byte first: the number 0x31 gives the bytes 31 00 00 00, which read as the C string "1",
  // while the number 0 reads as an empty text.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((value.number >> (8 * i)) & 0xff);
  return bytes;
}

// The buffer's bytes read as a C string.
std::string as_c_string(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

bool same_computer(std::string_view name, std::string_view other) { return platform::registry::same_name(name, other); }

}  // namespace

std::string local_computer_name() {
  // The buffer starts zeroed and its last byte is kept from gethostname, so the name ends in a NUL
  // even if the call cuts it short without writing one.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

CRegKey::CRegKey(std::optional<std::string_view> computer_name, const RegKeyHandle& root) {
  Connect(computer_name, root);
}

CRegKey::CRegKey(const RegKeyHandle& parent, std::string_view subkey) { Open(parent, subkey); }

CRegKey::CRegKey(const CRegKey& parent, std::string_view subkey) { Open(parent, subkey); }

CRegKey::~CRegKey() { Close(); }

long CRegKey::Connect(std::optional<std::string_view> computer_name, const RegKeyHandle& root) {
  Close();
  if (!computer_name || computer_name->empty()) {
    computer_name_ = local_computer_name();
    key_ = RegKeyHandle::local_machine();
    return answer(answers::kSuccess);
  }
  // The name asked for is stored before it is checked, so after an answer of 53 ComputerName still
  // tells which computer was wanted, while key_ stays empty from Close.
  computer_name_ = std::string(*computer_name);
  if (!same_computer(computer_name_, local_computer_name())) return answer(kRegBadNetPath);
  key_ = root.root() == RegRoot::local_machine ? RegKeyHandle::local_machine() : RegKeyHandle::current_user();
  return answer(answers::kSuccess);
}

// Close also clears the computer name, so a key opened from a bare handle carries none; the
// overload that takes a CRegKey adds it afterwards.
long CRegKey::Open(const RegKeyHandle& parent, std::string_view subkey, bool writable) {
  Close();
  return answer(open_key(parent, subkey, writable, false));
}

long CRegKey::Open(const CRegKey& parent, std::string_view subkey, bool writable) {
  if (!parent.key_) {
    Close();
    return answer(kRegInvalidHandle);
  }
  // Copied first: the parent may be this key itself.
  const RegKeyHandle parent_key = *parent.key_;
  const std::string computer = parent.computer_name_;
  long result = Open(parent_key, subkey, writable);
  // Set after the inner Open, whose Close would wipe it, and set whether or not the subkey could
  // be opened.
  computer_name_ = computer;
  return result;
}

// Does not close first, unlike Open: when open_key fails, the key held until then stays open.
long CRegKey::Create(const RegKeyHandle& parent, std::string_view subkey) {
  return answer(open_key(parent, subkey, true, true));
}

long CRegKey::Create(const CRegKey& parent, std::string_view subkey) {
  if (!parent.key_) return answer(kRegInvalidHandle);
  const RegKeyHandle parent_key = *parent.key_;
  const std::string computer = parent.computer_name_;
  long result = Create(parent_key, subkey);
  computer_name_ = computer;
  return result;
}

// Works on a copy of the parent's handle and moves it into key_ only on success, so a failure
// leaves the members as they were. It returns the bare result; the callers record it through
// answer.
long CRegKey::open_key(const RegKeyHandle& parent, std::string_view subkey, bool writable, bool create) {
  RegKeyHandle key = parent;
  key.path_ = joined_path(parent.path_, subkey);
  key.device_map_key_ = nullptr;
  if (parent.root_ == RegRoot::local_machine && platform::registry::same_name(first_part(key.path_), kHardwareKey)) {
    // Refused before the maps are read, so writing below HARDWARE answers 5 even for a key that
    // does not exist.
    if (writable) return answers::kAccessDenied;
    // A parent within the maps has already handed its snapshot to the copy, so sysfs is read only
    // when HARDWARE is entered from a root. Opening from the root again takes a new snapshot.
    if (key.device_maps_ == nullptr) key.device_maps_ = std::make_shared<DeviceMapKey>(read_device_maps(sysfs_folder()));
    // A plain pointer into the tree that device_maps_ owns; the two must stay together in the
    // handle, or the pointer would outlive its tree.
    key.device_map_key_ = device_map_key_at(*key.device_maps_, key.path_);
    if (key.device_map_key_ == nullptr) return answers::kNotFound;
    key_ = std::move(key);
    return answers::kSuccess;
  }
  key.device_maps_.reset();
  platform::registry::Key opened;
  const platform::registry::Root root = registry_root(key.root_);
  long result = create ? opened.create(root, key.path_) : opened.open(root, key.path_);
  if (result != answers::kSuccess) return result;
  registry_key_ = opened;
  key_ = std::move(key);
  return answers::kSuccess;
}

long CRegKey::GetValue(std::string_view name, std::string& value) {
  value.clear();
  if (!key_) return answer(kRegInvalidHandle);
  Value found;
  if (key_->device_map_key_ != nullptr) {
    const Value* held = key_->device_map_key_->find_value(name);
    if (held == nullptr) return answer(answers::kNotFound);
    found = *held;
  } else if (key_->path_.empty()) {
    return answer(answers::kNotFound);  // a root holds no values
  } else {
    long result = registry_key_.query(name, found);
    if (result != answers::kSuccess) return answer(result);
  }
  const std::string bytes = value_bytes(found);
  if (bytes.size() > kLongestItem) return answer(kRegMoreData);
  value = as_c_string(bytes);
  return answer(answers::kSuccess);
}

long CRegKey::SetValue(std::string_view name, std::string_view text) {
  if (!key_) return answer(kRegInvalidHandle);
  if (key_->device_map_key_ != nullptr || key_->path_.empty()) return answer(answers::kAccessDenied);
  return answer(registry_key_.set(name, Value::of_text(text)));
}

long CRegKey::EnumValue(size_t index, std::string& name, std::string& value) {
  if (!key_) return answer(kRegInvalidHandle);
  std::string found_name;
  Value found;
  if (key_->device_map_key_ != nullptr) {
    const auto& values = key_->device_map_key_->values;
    if (index >= values.size()) return answer(answers::kNoMoreItems);
    found_name = values[index].first;
    found = values[index].second;
  } else if (key_->path_.empty()) {
    return answer(answers::kNoMoreItems);
  } else {
    long result = registry_key_.enum_value(index, found_name, found);
    if (result != answers::kSuccess) return answer(result);
  }
  const std::string bytes = value_bytes(found);
  // Lengths are checked before the type, so a number under an overlong name answers 234, not 1804.
  // The caller's strings are assigned only after both checks.
  if (found_name.size() > kLongestItem || bytes.size() > kLongestItem) return answer(kRegMoreData);
  if (found.type != ValueType::text) return answer(kRegInvalidDataType);
  name = found_name;
  value = as_c_string(bytes);
  return answer(answers::kSuccess);
}

long CRegKey::EnumKey(size_t index, std::string& name) {
  if (!key_) return answer(kRegInvalidHandle);
  std::string found;
  if (key_->device_map_key_ != nullptr) {
    const auto& subkeys = key_->device_map_key_->subkeys;
    if (index >= subkeys.size()) return answer(answers::kNoMoreItems);
    found = subkeys[index].name;
  } else if (key_->path_.empty()) {
    return answer(answers::kNoMoreItems);  // a root is only walked through
  } else {
    long result = registry_key_.enum_key(index, found);
    if (result != answers::kSuccess) return answer(result);
  }
  if (found.size() > kLongestItem) return answer(kRegMoreData);
  name = found;
  return answer(answers::kSuccess);
}

long CRegKey::DeleteKey(std::string_view subkey, bool recursive) {
  if (!key_) return answer(kRegInvalidHandle);
  if (key_->device_map_key_ != nullptr) return answer(answers::kAccessDenied);
  const std::string path = joined_path(key_->path_, subkey);
  // The joined path is tested because a root has no device_map_key_: from there the subkey
  // "HARDWARE\DEVICEMAP" gets past the check above and is stopped here.
  if (platform::registry::same_name(first_part(path), kHardwareKey)) return answer(answers::kAccessDenied);
  const platform::registry::Root root = registry_root(key_->root_);
  if (!recursive) {
    platform::registry::Key child;
    long result = child.open(root, path);
    if (result != answers::kSuccess) return answer(result);
    std::string first_subkey;
    // One subkey at index 0 is enough to refuse. The test must come before delete_key, which is
    // called the same way with and without `recursive`.
    if (child.enum_key(0, first_subkey) == answers::kSuccess) return answer(answers::kAccessDenied);
  }
  return answer(platform::registry::delete_key(root, path));
}

// Records success, so LastError is 0 after it; Connect and Open call it first and then record
// their own result over that.
long CRegKey::Close() {
  key_.reset();
  registry_key_ = platform::registry::Key();
  computer_name_.clear();
  return answer(answers::kSuccess);
}

}  // namespace dvx

/*
 * Writes and removes the registry keys that describe a server's COM classes. For each ClassEntry,
 * register_class lays out two lists of KeyWrite rows, and write_keys carries them out in order,
 * with the removal of the old class key between them. The first failure travels back through
 * register_classes as an HRESULT. Removal works on the three top keys of a class and relies on
 * remove_key to take what lies below. loaded_file_path stands apart: it turns an address in a
 * loaded module into a file path.
 */
#include "platform/com/class_registration.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <initializer_list>
#include <optional>

#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace platform {
namespace {

using registry::Key;
using registry::Root;
using registry::Value;

// The names of the keys and values of a registration.
constexpr std::string_view kClsidKey = "CLSID";
constexpr std::string_view kCurrentVersionKey = "CurVer";
constexpr std::string_view kProgIdKey = "ProgID";
constexpr std::string_view kVersionIndependentProgIdKey = "VersionIndependentProgID";
constexpr std::string_view kProgrammableKey = "Programmable";
constexpr std::string_view kInprocServerKey = "InprocServer32";
constexpr std::string_view kThreadingModelValue = "ThreadingModel";
constexpr std::string_view kApartmentModel = "Apartment";
constexpr std::string_view kTypeLibKey = "TypeLib";
// A key's default value.
constexpr std::string_view kDefaultValue = "";

// Each part is put after a backslash below kClassesKey, so {"CLSID", "{C}"} gives
// Software\Veltrane\Classes\CLSID\{C}.
std::string key_path(std::initializer_list<std::string_view> parts) {
  std::string path(kClassesKey);
  for (std::string_view part : parts) {
    path += '\\';
    path += part;
  }
  return path;
}

// One key to make, with its default value (none for an empty key) and at
// most one named value.
struct KeyWrite {
  // The path is owned because key_path builds it on the spot; the other members only view their
  // text, which must outlive the write.
  std::string path;
  // No value and an empty text differ: nullopt creates the key and leaves its default value alone,
  // while an empty text is written as the default value.
  std::optional<std::string_view> default_text;
  std::string_view value_name = {};
  std::string_view value_text = {};
};

// Each step runs only while the answer is still kSuccess, so the first failing answer is the one
// returned. A key that was created stays, even when setting its value then fails.
HRESULT write_key(const KeyWrite& write) {
  Key key;
  long answer = key.create(Root::user, write.path);
  if (answer == registry::kSuccess && write.default_text) {
    answer = key.set(kDefaultValue, Value::of_text(*write.default_text));
  }
  if (answer == registry::kSuccess && !write.value_name.empty()) {
    answer = key.set(write.value_name, Value::of_text(write.value_text));
  }
  return hresult_from_win32(answer);
}

// Deletes the key with everything below it; a missing key is no failure.
HRESULT remove_key(const std::string& path) {
  const long answer = registry::delete_key(Root::user, path);
  // Taking kNotFound as success lets a first registration pass through the same removal step as a
  // repeated one.
  return hresult_from_win32(answer == registry::kNotFound ? registry::kSuccess : answer);
}

// Rows written before a failure are left in place; nothing is rolled back.
HRESULT write_keys(std::span<const KeyWrite> writes) {
  for (const KeyWrite& write : writes) {
    const HRESULT result = write_key(write);
    if (failed(result)) return result;
  }
  return S_OK;
}

HRESULT register_class(const ClassEntry& entry, std::string_view server_path,
                       const std::string& libid) {
  // The rows below hold views of this string, so it has to live until both lists are written.
  const std::string clsid = registry_text(entry.clsid);
  const std::string_view independent = entry.version_independent_prog_id;
  const KeyWrite ahead[] = {
      {key_path({entry.prog_id}), entry.description},
      {key_path({entry.prog_id, kClsidKey}), clsid},
      {key_path({independent}), entry.description},
      {key_path({independent, kClsidKey}), clsid},
      {key_path({independent, kCurrentVersionKey}), entry.prog_id},
      // The parent of every class key, which removal keeps.
      {key_path({kClsidKey}), std::nullopt},
  };
  // The class's own key must stay the first row: its path is the one handed to remove_key, and the
  // rows after it lie below that key.
  const KeyWrite class_keys[] = {
      {key_path({kClsidKey, clsid}), entry.description},
      {key_path({kClsidKey, clsid, kProgIdKey}), entry.prog_id},
      {key_path({kClsidKey, clsid, kVersionIndependentProgIdKey}), independent},
      {key_path({kClsidKey, clsid, kProgrammableKey}), std::nullopt},
      {key_path({kClsidKey, clsid, kInprocServerKey}), server_path, kThreadingModelValue,
       kApartmentModel},
      {key_path({kClsidKey, clsid, kTypeLibKey}), libid},
  };
  HRESULT result = write_keys(ahead);
  // The class's own key is made anew, so nothing of an earlier
  // registration stays below it.
  if (succeeded(result)) result = remove_key(class_keys[0].path);
  // This has to follow the removal, which would otherwise delete the fresh keys. If a write fails
  // here, the class is left with only the rows written so far.
  if (succeeded(result)) result = write_keys(class_keys);
  return result;
}

}  // namespace

HRESULT register_classes(std::span<const ClassEntry> classes, std::string_view server_path,
                         const Guid& libid) {
  if (server_path.empty()) return E_FAIL;
  // One text serves all classes, since they share the same type library.
  const std::string libid_text = registry_text(libid);
  for (const ClassEntry& entry : classes) {
    const HRESULT result = register_class(entry, server_path, libid_text);
    // Classes earlier in the table stay registered when a later one fails.
    if (failed(result)) return result;
  }
  return S_OK;
}

HRESULT unregister_classes(std::span<const ClassEntry> classes) {
  for (const ClassEntry& entry : classes) {
    // The three results are dropped, so a key that cannot be deleted does not keep the others from
    // being tried.
    remove_key(key_path({entry.prog_id}));
    remove_key(key_path({entry.version_independent_prog_id}));
    remove_key(key_path({kClsidKey, registry_text(entry.clsid)}));
  }
  return S_OK;
}

std::string loaded_file_path(const void* address) {
  Dl_info info{};
  // dladdr answers 0 when the address lies in no loaded module.
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  char resolved[PATH_MAX];
  // The program itself may be named as it was started (or not at all).
  if (info.dli_fname[0] != '\0' && realpath(info.dli_fname, resolved) != nullptr) return resolved;
  // readlink adds no terminating null, so the string below is built from the returned length and
  // not from the buffer as a C string.
  const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  if (length <= 0) return {};
  return std::string(resolved, static_cast<size_t>(length));
}

}  // namespace platform

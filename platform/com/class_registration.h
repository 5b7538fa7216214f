#pragma once
// Registration of a server's classes in our registry: the keys a COM server
// writes under HKEY_CLASSES_ROOT, kept in the user's registry under
// Software\Veltrane\Classes (the file Classes.ini of the user root).
//
// For a class with ProgID P (say "Asciicore.convert.1"), version-independent
// ProgID V ("Asciicore.convert"), description D and CLSID {C}:
//   Classes\P                  (default) D;  CLSID (default) {C}
//   Classes\V                  (default) D;  CLSID (default) {C};
//                              CurVer (default) P
//   Classes\CLSID\{C}          (default) D, made anew on each registration;
//                              ProgID (default) P;
//                              VersionIndependentProgID (default) V;
//                              Programmable, an empty key;
//                              InprocServer32 (default) the server's full
//                              path, ThreadingModel "Apartment";
//                              TypeLib (default) the server's LIBID
// A key's default value is its value with the empty name. Removal deletes
// P, V and CLSID\{C} with everything below them and keeps Classes\CLSID.
//
// Every key and value is one locked write of Classes.ini (registry_key.h),
// so the file is never half written; a failure stops the registration at
// that step.

#include <span>
#include <string>
#include <string_view>

#include "platform/com/class_table.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform {

// Where the classes are registered.
inline constexpr std::string_view kClassesKey = "Software\\Veltrane\\Classes";

// Writes each class's keys in table order; the first failure's result
// (a registry answer as hresult_from_win32), or S_OK. An empty server path
// is E_FAIL, with nothing written.
HRESULT register_classes(std::span<const ClassEntry> classes, std::string_view server_path,
                         const Guid& libid);

// Removes each class's keys (missing ones are passed over); S_OK.
HRESULT unregister_classes(std::span<const ClassEntry> classes);

// The full path of the loaded file (a shared library, or the program) whose
// code or data holds `address`; empty when it cannot be found.
std::string loaded_file_path(const void* address);

}  // namespace platform

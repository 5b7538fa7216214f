#pragma once
// What a type library would say about an interface: its members in slot
// order with their dispatch ids, and the help strings. Each interface keeps
// such a table beside its abstract class. Slots count from 7, after the
// three of IUnknown and the four of IDispatch that every interface of the
// original design carried.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/guid.h"

namespace platform {

enum class MemberKind { method, property_get, property_put };

struct MemberInfo {
  int slot;
  int32_t dispid;
  std::string_view name;
  MemberKind kind;
};

struct InterfaceInfo {
  std::string_view name;
  Guid iid;
  // Callable through its dispatch ids as well as through its slots.
  bool dual;
  std::span<const MemberInfo> members;
};

// "<name> Interface".
std::string help_string(const InterfaceInfo& info);
// "method <name>" or "property <name>".
std::string help_string(const MemberInfo& member);

}  // namespace platform

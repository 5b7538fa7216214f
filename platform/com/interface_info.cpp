/*
 * Builds help strings for interfaces and their members by joining a name with a fixed word.
 */
#include "platform/com/interface_info.h"

namespace platform {

std::string help_string(const InterfaceInfo& info) { return std::string(info.name) + " Interface"; }

std::string help_string(const MemberInfo& member) {
  // Both property kinds get the same word, so a getter and a setter read alike.
  return std::string(member.kind == MemberKind::method ? "method " : "property ") +
         std::string(member.name);
}

}  // namespace platform

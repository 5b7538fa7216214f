#pragma once
// The server's own module (object and lock counts) and its class table, for
// the entry points and for classes that make objects of other classes
// (Param and Channel objects handed out by the file classes).

#include "platform/com/class_table.h"
#include "platform/com/server_module.h"

namespace asciicore {

platform::ServerModule& server_module();
platform::ClassTable& class_table();

}  // namespace asciicore

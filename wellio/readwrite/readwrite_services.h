#pragma once
// The file reader and writer's routines that the layers below it call: the
// foundation's CGTFET asks DGTFET for the time since a file's creation. The
// library's start-up installs them in one call.

namespace wellio {

void register_readwrite_services();

}  // namespace wellio

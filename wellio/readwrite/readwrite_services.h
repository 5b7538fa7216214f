#pragma once
// The file reader and writer's routines that other layers call: the
// foundation's CGTFET asks DGTFET for the time since a file's creation; the
// storage-unit routines make a LIS unit's "LISHDR" file and read its first
// reel and tape headers (LISHDR, LSRREL, LSRTAP); OPNFIL, RDFILE, RDGDB and
// CLSFIL hand a LIS LU to the LIS file reader, WRTSET reel, tape and file
// header sets to the LIS header writers. The library's start-up installs
// them in one call.

namespace wellio {

void register_readwrite_services();

}  // namespace wellio

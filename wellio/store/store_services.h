#pragma once
// The store's routines that the record layers below it call (their
// upper-layer services, wellio/record_io/upper_layer_services.h). The
// library's start-up installs them, after GDBINI, in one call; every routine
// of the store that those layers reach is named here and nowhere else.

namespace wellio {

void register_store_services();

}  // namespace wellio

#include "wellio/store/store_services.h"

#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/store_state.h"

namespace wellio {

void register_store_services() { install_store_services({.context_block = context_block}); }

}  // namespace wellio

#include "wellio/readwrite/readwrite_services.h"

#include "wellio/foundation/dates.h"
#include "wellio/readwrite/elapsed_time.h"

namespace wellio {

void register_readwrite_services() { install_file_elapsed_time(DGTFET); }

}  // namespace wellio

#include "wellio/store/store_services.h"

#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"

namespace wellio {

void register_store_services() {
  install_store_services({.ALLACX = ALLACX,
                          .DEAACX = DEAACX,
                          .context_block = context_block,
                          .SFNLU = SFNLU,
                          .SINLU = SINLU,
                          .SFNFIL = SFNFIL,
                          .SFNSET = SFNSET,
                          .SLSFIL = SLSFIL,
                          .SLSOBJ = SLSOBJ,
                          .SCRTOB = SCRTOB,
                          .IGTDOR = IGTDOR});
}

}  // namespace wellio

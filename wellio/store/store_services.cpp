/*
 * Hands the record layers a table of the store's own routines, through which they call up into the
 * store that is built on top of them. One call fills the table and passes it to
 * install_store_services.
 */
#include "wellio/store/store_services.h"

#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {

void register_store_services() {
  // Designated initializers must stand in the order in which the fields are declared, so a new
  // routine goes at its field's place. A field left out would compile and take its default value.
  install_store_services({.ALLACX = ALLACX,
                          .DEAACX = DEAACX,
                          .context_block = context_block,
                          .SFNLU = SFNLU,
                          .SCLRLU = SCLRLU,
                          .clear_lu_in_static_data = clear_lu_in_static_data,
                          .SINLU = SINLU,
                          .SFNFIL = SFNFIL,
                          .SFNSET = SFNSET,
                          .SLSFIL = SLSFIL,
                          .SLSOBJ = SLSOBJ,
                          .SCGTVL = SCGTVL,
                          .SSTCVL = SSTCVL,
                          .SCRTOB = SCRTOB,
                          .IGTDOR = IGTDOR});
}

}  // namespace wellio

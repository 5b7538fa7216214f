/*
 * Connects the frame layer's routines to their callers through two installed tables: one for the
 * layers below, the other read back inside the frame layer through frame_data_routines().
 */
#include "wellio/frames/frame_services.h"

#include "wellio/frames/channel_updates.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/frames/pending_modifications.h"
#include "wellio/frames/update_records.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {

void register_frame_services() {
  // Designated initializers must follow the order in which the struct declares its members; a
  // member left out still compiles and takes its default value.
  install_frame_services({.FMFLUS = FMFLUS,
                          .SFMDEC = SFMDEC,
                          .FMDEFF = FMDEFF,
                          .SFMFDE = SFMFDE,
                          .SFDLCR = SFDLCR,
                          .SFELCR = SFELCR,
                          .FMRDUP = FMRDUP,
                          .WRTFRM = WRTFRM,
                          .FMWRUP = FMWRUP});
  // SFDDEC and SFMDEC flush pending frames through this table, so it must be installed before a
  // descriptor is released.
  install_frame_data_routines({.SFMFFT = SFMFFT,
                               .FMFLUS = FMFLUS,
                               .FMMOUP = FMMOUP,
                               .FMUASN = FMUASN,
                               .FMAFUP = FMAFUP,
                               .FMACVM = FMACVM});
}

}  // namespace wellio

#include "wellio/frames/frame_services.h"

#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {

void register_frame_services() {
  install_frame_services({.SFMDEC = SFMDEC,
                          .FMDEFF = FMDEFF,
                          .SFMFDE = SFMFDE,
                          .SFDLCR = SFDLCR,
                          .SFELCR = SFELCR,
                          .WRTFRM = WRTFRM});
}

}  // namespace wellio

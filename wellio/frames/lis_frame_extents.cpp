/*
 * Defines the cursor extent kept between LIS frames, begun for unit 0 and record 0.
 */
#include "wellio/frames/lis_frame_extents.h"

namespace wellio {

CursorExtent kept_lis_frame_extent(0, 0);

}  // namespace wellio

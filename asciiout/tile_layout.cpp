/*
 * Stacks three frames of equal width down the client area, with sizes held at zero when room runs
 * out.
 */
#include "asciiout/tile_layout.h"

#include <algorithm>

namespace asciiout {

TiledFrames TileChildFrames(int clientWidth, int clientHeight, int barsHeight) {
  const int height = std::max(0, clientHeight - barsHeight);
  const int width = std::max(0, clientWidth - 4);
  const int top = height / 4;
  // Whole division can leave a pixel over: 100 gives 25, 37 and 37.
  const int rest = (height - top) / 2;
  return {{0, 0, width, top}, {0, top, width, rest}, {0, top + rest, width, rest}};
}

}  // namespace asciiout

/*
 * Builds the batch host on the first call; later calls return that same object.
 */
#include "lasvet/rules/host.h"

namespace lasvet {

Host& batchHost() {
  static BatchHost host;
  return host;
}

}  // namespace lasvet

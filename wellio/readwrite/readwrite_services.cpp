#include "wellio/readwrite/readwrite_services.h"

#include "wellio/foundation/dates.h"
#include "wellio/readwrite/elapsed_time.h"
#include "wellio/readwrite/lis_file_origin.h"
#include "wellio/readwrite/lis_file_reader.h"
#include "wellio/readwrite/lis_file_routines.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {

void register_readwrite_services() {
  install_file_elapsed_time(DGTFET);
  install_reader_services({.LISHDR = LISHDR, .LSRREL = LSRREL, .LSRTAP = LSRTAP});
  install_lis_file_routines(
      {.LSOPNF = LSOPNF, .LSRDFL = LSRDFL, .LSRDGB = LSRDGB, .LSCLSF = LSCLSF, .R7CONS = R7CONS});
  install_lis_writer_routines({.WRT132 = WRT132, .WRT130 = WRT130, .WRT128 = WRT128});
}

}  // namespace wellio

/*
 * Passes this layer's routines to five install functions, one taking a bare function and the
 * others a struct of named function pointers. Nothing is computed here and no status comes back,
 * so the calls do not depend on one another's results.
 */
#include "wellio/readwrite/readwrite_services.h"

#include "wellio/foundation/dates.h"
#include "wellio/readwrite/elapsed_time.h"
#include "wellio/readwrite/lis_file_origin.h"
#include "wellio/readwrite/lis_file_reader.h"
#include "wellio/readwrite/lis_file_routines.h"
#include "wellio/readwrite/lis_format_reader.h"
#include "wellio/readwrite/lis_format_writer.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/lis_information_tables.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/lis_text_records.h"
#include "wellio/readwrite/lis_text_sets.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/type47_records.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {

// Has to run before a lower layer needs one of these routines, since this call is what connects
// them.
void register_readwrite_services() {
  install_file_elapsed_time(DGTFET);
  // Designated initializers must follow the order in which the struct declares its members, and a
  // member left out is value-initialized, which for a plain function pointer means null.
  install_reader_services({.LISHDR = LISHDR,
                           .LSRREL = LSRREL,
                           .LSRTAP = LSRTAP,
                           .free_type47_blocks = free_type47_blocks});
  install_lis_file_routines(
      {.LSOPNF = LSOPNF, .LSRDFL = LSRDFL, .LSRDGB = LSRDGB, .LSCLSF = LSCLSF, .R7CONS = R7CONS});
  install_lis_record_readers({.R734 = R734, .R764 = R764, .R7STR = R7STR, .R747 = R747});
  install_lis_writer_routines({.W7STR = W7STR,
                               .WRT132 = WRT132,
                               .WRT130 = WRT130,
                               .WRT128 = WRT128,
                               .W747 = W747,
                               .W734 = W734,
                               .WRTFC = WRTFC,
                               .WRTCC = WRTCC,
                               .W764 = W764});
}

}  // namespace wellio

/*
 * Passes the calls of the conversion job and the input probe on to wellio, adding no checks or
 * state. Results come back through the caller's references, above all status, which is handed over
 * unjudged, so the caller must test it after a call. The wellio:: prefix in the bodies is
 * essential: without it a name would find the member itself, and the call would recurse without
 * end.
 */
#include "converters/tolis/wellio_routines.h"

#include "wellio/convert/entry_points.h"
#include "wellio/convert/output_file.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/startup/library_startup.h"
#include "wellio/store/store_clearing.h"

namespace tolis {

void WellioRoutines::DLINIT(wellio::FixedText log_name, std::string_view alias_name, int32_t& status) {
  wellio::DLINIT(log_name, alias_name, status);
}
void WellioRoutines::WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status) {
  wellio::WRTLOG(destination, level, status);
}
void WellioRoutines::OPNLISO(std::string_view output_name, const int32_t& block_size, const int32_t& tif_flag,
                             int32_t& status) {
  wellio::OPNLISO(output_name, block_size, tif_flag, status);
}
void WellioRoutines::CNVDLIS(std::string_view input_name, const int32_t& block_size, const int32_t& first_input,
                             int32_t& status) {
  wellio::CNVDLIS(input_name, block_size, first_input, status);
}
void WellioRoutines::DLSTOP(int32_t& status) { wellio::DLSTOP(status); }
void WellioRoutines::CLOSLISO(int32_t& status) { wellio::CLOSLISO(status); }
// Returns text instead of setting a status. It concerns the output closed last, so ask before
// closing another.
std::string WellioRoutines::OutputNamingRefusal() { return wellio::output_naming_refusal(); }
void WellioRoutines::DLEND(int32_t& status) { wellio::DLEND(status); }

void WellioRoutines::LISINI(const int32_t& quiet, int32_t& status) { wellio::LISINI(quiet, status); }
// lu is writable here, while OPENSU, CLSSU and RETDLU take it as const: the number obtained by
// this call is the one to pass to them.
void WellioRoutines::GETDLU(int32_t& lu, const int32_t& mode, int32_t& status) { wellio::GETDLU(lu, mode, status); }
// No length goes with parameters, so the caller must supply an array as long as the library
// expects.
void WellioRoutines::OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name,
                            std::string_view device_text, int32_t& format, int32_t& status) {
  wellio::OPENSU(lu, parameters, unit_name, device_text, format, status);
}
void WellioRoutines::CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status) {
  wellio::CLSSU(lu, close_option, status);
}
void WellioRoutines::RETDLU(const int32_t& lu, int32_t& status) { wellio::RETDLU(lu, status); }
void WellioRoutines::CLRGDB(int32_t& status) { wellio::CLRGDB(status); }
void WellioRoutines::OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
                            std::string_view file_name, int32_t& sequence, wellio::FixedText name,
                            int32_t& status) {
  wellio::OPNFIL(context, lu, file_number, file_name, sequence, name, status);
}

}  // namespace tolis

/*
 * Forwards each call of the job to the wellio library, passing the caller's status word by
 * reference so the library's answer lands in it directly. Nothing is kept here between calls, so
 * their order is the caller's to keep.
 */
#include "converters/todlis/wellio_routines.h"

#include "wellio/convert/entry_points.h"
#include "wellio/convert/output_file.h"
#include "wellio/foundation/message_levels.h"

namespace todlis {

// The wellio:: qualifier is needed: inside the class a bare LDINIT would find this member first
// and call itself without end.
void WellioRoutines::LDINIT(wellio::FixedText log_name, int32_t& status) { wellio::LDINIT(log_name, status); }
void WellioRoutines::WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status) {
  wellio::WRTLOG(destination, level, status);
}
void WellioRoutines::OPNDLOT(std::string_view output_name, int32_t& status) {
  wellio::OPNDLOT(output_name, status);
}
void WellioRoutines::CNVLIS(std::string_view input_name, const int32_t& block_size, int32_t& status) {
  wellio::CNVLIS(input_name, block_size, status);
}
void WellioRoutines::LDSTOP(int32_t& status) { wellio::LDSTOP(status); }
void WellioRoutines::CLOSDLOT(int32_t& status) { wellio::CLOSDLOT(status); }
std::string WellioRoutines::OutputNamingRefusal() { return wellio::output_naming_refusal(); }
void WellioRoutines::LDEND(int32_t& status) { wellio::LDEND(status); }

}  // namespace todlis

#include "wellio/readwrite/lis_writer_routines.h"

#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/routine_slots.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;

void no_set_written(const int32_t&, const int32_t&, int32_t& status) {
  status = codes::kNotWritableHere;
}

void no_text_written(const int32_t&, std::string_view, int32_t& status) {
  status = codes::kNotWritableHere;
}

constexpr LisWriterRoutines kWithoutLisWriters{no_set_written,  no_set_written, no_set_written,
                                               no_set_written,  no_set_written, no_set_written,
                                               no_text_written, no_text_written,
                                               no_set_written};

// A local static is initialised on first use, so the table is ready even when another file's
// static initialiser installs routines.
LisWriterRoutines& in_force() {
  static LisWriterRoutines routines = kWithoutLisWriters;
  return routines;
}

}  // namespace

const LisWriterRoutines& lis_writer_routines() { return in_force(); }

// Each call replaces every member: one left null goes back to its default, even if an earlier call
// had installed a routine there. The order must follow the members of LisWriterRoutines.
void install_lis_writer_routines(const LisWriterRoutines& routines) {
  const LisWriterRoutines& none = kWithoutLisWriters;
  in_force() = {
      given_or_none(routines.W7STR, none.W7STR),   given_or_none(routines.WRT132, none.WRT132),
      given_or_none(routines.WRT130, none.WRT130), given_or_none(routines.WRT128, none.WRT128),
      given_or_none(routines.W747, none.W747),     given_or_none(routines.W734, none.W734),
      given_or_none(routines.WRTFC, none.WRTFC),   given_or_none(routines.WRTCC, none.WRTCC),
      given_or_none(routines.W764, none.W764)};
}

}  // namespace wellio

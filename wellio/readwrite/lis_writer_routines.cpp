#include "wellio/readwrite/lis_writer_routines.h"

#include "wellio/readwrite/readwrite_codes.h"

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
                                               no_text_written, no_text_written};

LisWriterRoutines& in_force() {
  static LisWriterRoutines routines = kWithoutLisWriters;
  return routines;
}

template <class Routine>
Routine chosen(Routine given, Routine otherwise) {
  return given != nullptr ? given : otherwise;
}

}  // namespace

const LisWriterRoutines& lis_writer_routines() { return in_force(); }

void install_lis_writer_routines(const LisWriterRoutines& routines) {
  const LisWriterRoutines& none = kWithoutLisWriters;
  in_force() = {chosen(routines.W7STR, none.W7STR),   chosen(routines.WRT132, none.WRT132),
                chosen(routines.WRT130, none.WRT130), chosen(routines.WRT128, none.WRT128),
                chosen(routines.W747, none.W747),     chosen(routines.W734, none.W734),
                chosen(routines.WRTFC, none.WRTFC),   chosen(routines.WRTCC, none.WRTCC)};
}

}  // namespace wellio

#pragma once
// The entry points of wellio's LIS-to-DLIS converter that todlis calls.
// Each member calls the library's export of the same name with the same
// arguments; the job calls wellio only through an object of this class, so
// a test can derive from it and record or answer the calls.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace todlis {

class WellioRoutines {
 public:
  virtual ~WellioRoutines() = default;

  virtual void LDINIT(wellio::FixedText log_name, int32_t& status);
  virtual void WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status);
  virtual void OPNDLOT(std::string_view output_name, int32_t& status);
  virtual void CNVLIS(std::string_view input_name, const int32_t& block_size, int32_t& status);
  virtual void LDSTOP(int32_t& status);
  virtual void CLOSDLOT(int32_t& status);
  // Why the output closed last did not take its name, as the system said it.
  virtual std::string OutputNamingRefusal();
  virtual void LDEND(int32_t& status);
};

}  // namespace todlis

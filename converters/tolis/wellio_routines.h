#pragma once
// The routines of wellio that tolis calls: the DLIS-to-LIS converter's
// entry points (the conversion job) and the start-up, storage-unit,
// file-opening and store-clearing routines (the input probe). Each member
// calls the library's export of the same name with the same arguments; the
// job and the probe call wellio only through an object of this class, so a
// test can derive from it and record or answer the calls.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace tolis {

class WellioRoutines {
 public:
  virtual ~WellioRoutines() = default;

  // The converter.
  virtual void DLINIT(wellio::FixedText log_name, std::string_view alias_name, int32_t& status);
  virtual void WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status);
  virtual void OPNLISO(std::string_view output_name, const int32_t& block_size, const int32_t& tif_flag,
                       int32_t& status);
  virtual void CNVDLIS(std::string_view input_name, const int32_t& block_size, const int32_t& first_input,
                       int32_t& status);
  virtual void DLSTOP(int32_t& status);
  virtual void CLOSLISO(int32_t& status);
  // Why the output closed last did not take its name, as the system said it.
  virtual std::string OutputNamingRefusal();
  virtual void DLEND(int32_t& status);

  // The input probe.
  virtual void LISINI(const int32_t& quiet, int32_t& status);
  virtual void GETDLU(int32_t& lu, const int32_t& mode, int32_t& status);
  virtual void OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name,
                      std::string_view device_text, int32_t& format, int32_t& status);
  virtual void CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status);
  virtual void RETDLU(const int32_t& lu, int32_t& status);
  virtual void CLRGDB(int32_t& status);
  virtual void OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
                      std::string_view file_name, int32_t& sequence, wellio::FixedText name, int32_t& status);
};

}  // namespace tolis

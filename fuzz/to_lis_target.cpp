// wellio's conversion of a DLIS storage unit to LIS, as tolis makes it:
// DLINIT with a log, OPNLISO, CNVDLIS of the input, CLOSLISO, DLEND, the
// log and the output in a folder emptied for each input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/input_file.h"
#include "wellio/convert/entry_points.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/message_levels.h"

namespace {

constexpr int32_t kStandardOutput = -1;
constexpr int32_t kLevelNone = 6;

// tolis's block sizes: the LIS output's and the DLIS input's.
constexpr int32_t kOutputBlockSize = 1024;
constexpr int32_t kInputBlockSize = 16384;
constexpr int32_t kUnencapsulated = 0;
constexpr int32_t kFirstInput = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input = fuzz::write_input(data, size, "input.dlis");
  const std::string folder = fuzz::empty_folder("to_lis");
  wellio::TextBuffer<255> log_name(folder + "/conversion.log");
  int32_t status = 0;
  wellio::DLINIT(log_name.text_arg(), "", status);
  // No messages on the standard output, as the programs set it.
  wellio::WRTLOG(kStandardOutput, kLevelNone, status);
  wellio::OPNLISO(folder + "/output.lis", kOutputBlockSize, kUnencapsulated, status);
  if (status == 0) wellio::CNVDLIS(input, kInputBlockSize, kFirstInput, status);
  wellio::CLOSLISO(status);
  wellio::DLEND(status);
  return 0;
}

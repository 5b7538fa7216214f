// wellio's conversion of a LIS file to DLIS, as todlis makes it: LDINIT
// with a log, OPNDLOT, CNVLIS of the input, CLOSDLOT, LDEND, the log and
// the output in a folder emptied for each input.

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

// todlis's block size of the LIS input.
constexpr int32_t kInputBlockSize = 16384;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input = fuzz::write_input(data, size, "input.lis");
  const std::string folder = fuzz::empty_folder("to_dlis");
  wellio::TextBuffer<255> log_name(folder + "/conversion.log");
  int32_t status = 0;
  wellio::LDINIT(log_name.text_arg(), status);
  // No messages on the standard output, as the programs set it.
  wellio::WRTLOG(kStandardOutput, kLevelNone, status);
  wellio::OPNDLOT(folder + "/output.dlis", status);
  if (status == 0) wellio::CNVLIS(input, kInputBlockSize, status);
  wellio::CLOSDLOT(status);
  wellio::LDEND(status);
  return 0;
}

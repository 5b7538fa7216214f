// lasvet's check of a LAS file, as the command line runs it: the report
// goes to a log file beside the input, the messages to string streams.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/input_file.h"
#include "lasvet/frontend/batch_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::keep_settings_apart();
  const std::string path = fuzz::write_input(data, size, "input.las");
  std::ostringstream out;
  std::ostringstream err;
  lasvet::runLasvet({path, fuzz::work_folder() + "/input.log"}, out, err);
  return 0;
}

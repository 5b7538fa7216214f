// lasvet's conversion to LAS 3.0 as the command line runs it ("/3"): the
// file is certified and, when it passes, converted and the version 3.0
// file certified in turn; the outputs go to a folder emptied for each
// input, the messages to string streams. Which delimiter and titles the
// conversion takes (blanks, TABs or commas, "~Log_" titles or not) follows from the
// input's bytes, so that each is reached without a byte given up to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/input_file.h"
#include "lasvet/frontend/batch_run.h"

namespace {

// The conversion's switches besides "/3": its delimiter and its titles.
const std::array<std::vector<std::string>, 6> kOptions = {{{}, {"/T"}, {"/C"}, {"/L"}, {"/T", "/L"}, {"/C", "/L"}}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::keep_settings_apart();
  const std::string folder = fuzz::empty_folder("version3");
  const std::string path = fuzz::write_input(data, size, "version3/input.las");
  const unsigned sum = std::accumulate(data, data + size, 0u);
  std::ostringstream out;
  std::ostringstream err;
  std::vector<std::string> words = kOptions[sum % kOptions.size()];
  words.insert(words.end(), {"/3", path, folder + "/input_ver3.las"});
  lasvet::runLasvet(words, out, err);
  return 0;
}

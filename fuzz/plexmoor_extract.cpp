/*
 * Writes the fuzzer's bytes to an input file and runs one batch extract of it on an application
 * object made for that call, with console and error text gathered in one string stream that is
 * dropped on return.
 */
#include "fuzz/plexmoor_extract.h"

#include <numeric>
#include <sstream>
#include <string>

#include "fuzz/input_file.h"
#include "plexmoor/application.h"
#include "plexmoor/channel_filter.h"

namespace fuzz {

namespace {

enum class DlisCopy { whole, filtered, interval };

}  // namespace

void extract_with_plexmoor(const uint8_t* data, std::size_t size, PlexmoorInput kind) {
  keep_settings_apart();
  const std::string output = empty_folder("extract") + "/";
  std::ostringstream console;
  plexmoor::CPlexmoorApp app;
  app.SetConsole(console);
  app.SetErrors(console);
  if (kind == PlexmoorInput::lis) {
    app.m_bDlisInput = 0;
    app.ExtractLisBatch(write_input(data, size, "input.lis"), "", output);
    return;
  }
  // The remainder picks the enumerator by its position: bytes 1, 2 and 5 sum to 8, and 8 % 3 = 2
  // gives interval.
  const auto copy = static_cast<DlisCopy>(std::accumulate(data, data + size, 0u) % 3);
  if (copy == DlisCopy::filtered) app.m_nFilterKind = plexmoor::kCustomerFilter;
  if (copy == DlisCopy::interval) {
    app.m_fStartIndex = 1;
    app.m_fStopIndex = 9000;
  }
  app.ExtractDlisBatch(write_input(data, size, "input.dlis"), "", output,
                       copy == DlisCopy::interval, false);
}

}  // namespace fuzz

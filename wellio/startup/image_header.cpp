/*
 * Gives outside callers, through a C entry point, one fixed array of words that describes the
 * library. Addresses stand in it as registered pointer values: the module name, the imported
 * headers, the library pool and the routine that lists the by-value exports. The array is built on
 * the first call, and later calls return the same pointer.
 */
#include "wellio/startup/image_header.h"

#include <array>
#include <cstddef>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/device_messages.h"
#include "wellio/record_io/rww_reading.h"
#include "wellio/record_io/standard_device.h"

namespace wellio {
namespace {

// The word of a routine: its address, with no bytes to reach.
template <class Routine>
int32_t routine_word(Routine* routine) {
  return register_pointer_value(reinterpret_cast<void*>(routine), 0);
}

}  // namespace

std::span<const void* const> by_value_exports() {
  // Static, because the returned span only refers to the array and must outlive the call.
  static const std::array<const void*, 7> exports = {
      reinterpret_cast<const void*>(&dls_StdRead),
      reinterpret_cast<const void*>(&dls_StdWrite),
      reinterpret_cast<const void*>(&dls_DisplayApplMessage),
      reinterpret_cast<const void*>(&odl_GetRwwInfo),
      reinterpret_cast<const void*>(&odl_SetReadRWW),
      reinterpret_cast<const void*>(&odl_ClearReadRWW),
      reinterpret_cast<const void*>(&odl_RwwFileIsActive)};
  return exports;
}

}  // namespace wellio

extern "C" const int32_t* wellio_GetImageHeader() {
  using namespace wellio;
  // Reached through pointer values, which may be written through: not
  // constants.
  static char module_name[] = "wellio";
  static std::array<int32_t, 1> imported_headers = {0};
  // The initializer runs once, so the addresses are registered once. Words not set below, such as
  // 0, 5 and 6, stay 0.
  static const std::array<int32_t, kImageHeaderWords> record = [] {
    std::array<int32_t, kImageHeaderWords> words{};
    words[1] = register_pointer_value(module_name, sizeof module_name);
    words[2] = register_pointer_value(imported_headers.data(), sizeof imported_headers);
    constexpr std::size_t kPoolBytes = sizeof(int32_t) * kLibraryPoolWords;
    words[3] = register_pointer_value(library_pool(), kPoolBytes);
    // Uses words[3], so it must follow the registration of the pool.
    words[4] = register_pointer_value_inside(words[3], kPoolBytes, 0);
    words[7] = routine_word(&by_value_exports);
    return words;
  }();
  return record.data();
}

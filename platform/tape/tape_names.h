#pragma once
// Names of tape drives, and opening a drive by its name.
//
// The programs name drive N "\\.\TapeN" (any case) and the converters' input
// lists "TAPEN:". Drive N is the non-rewinding node /dev/nstN unless the
// environment variable VELTRANE_TAPEN names another device, or a tape image
// as "sim:/path/image.tap". Device nodes /dev/nst* and /dev/st* and image
// names sim:/path are also accepted as they are.

#include "platform/tape/tape_device.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// True for every name above. Any name beginning with "\\.\TAPE" (any case)
// counts, as the programs' own tests have it, even when no drive number
// follows; such a name opens no device.
bool is_tape_name(std::string_view name);

struct TapeTarget {
  enum class Kind { none, device, image };
  Kind kind = Kind::none;
  std::string path;
};

// The device node or image file a tape name stands for; Kind::none when the
// name is no tape name or has no usable drive number.
TapeTarget resolve_tape_name(std::string_view name);

// Opens the drive or image a tape name stands for: a LinuxTape or a SimTape.
// On failure gives nullptr and says why in `result` (not_a_tape for a name
// that is no tape name).
std::unique_ptr<TapeDevice> open_tape_device(std::string_view name, TapeMode mode,
                                             TapeResult& result);

}  // namespace platform

#pragma once
// What the server's classes that read DLIS files (the DLIS class, the
// convert class's analysis) share of reading through framesrv.

#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "platform/com/variant.h"

namespace asciicore {

// Rp66File::Open for reading: false also when it throws.
bool open_for_reading(framesrv::Rp66File& file, const std::string& path);

// Whether the last part of a path holds a point (a folder "run.1" does not
// count).
bool has_extension(const std::string& path);

// The values of an attribute: true when the object has it (values empty
// otherwise); its code and units when asked for.
bool attribute_values(framesrv::Rp66File& file, const char* set_type, const std::string& object,
                      const char* label, std::vector<platform::Variant>& values,
                      framesrv::Rp66Repcode* repcode = nullptr, std::string* units = nullptr);

// The text of the attribute's first value (empty when that is no text or
// there is none): true when the object has the attribute; `text` stays as
// it was when it has not.
bool first_text(framesrv::Rp66File& file, const char* set_type, const std::string& object,
                const char* label, std::string& text);

// The origin and copy numbers an OBNAME text ("2 0 GR") starts with, when
// it starts with two numbers and both are below 30000; else 0 and 0.
void origin_and_copy(const std::string& obname, int32_t& origin, int32_t& copy);

// The index units of a frame: its spacing's units when stated; else the
// first frame's INDEX-MIN units (as a LAS name) when stated; else seconds
// when the first frame's INDEX-TYPE names no borehole depth; else
// `fallback`. A unit text of the one character of code 1 counts as none.
std::string frame_index_units(const std::string& spacing_units, const std::string& first_min_units,
                              const std::string& first_index_type, const std::string& fallback);

}  // namespace asciicore

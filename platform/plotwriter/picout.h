#pragma once
// Opening a picture-description stream on a file (picout's calls): the path
// goes over as a counted text, as the original opener took it, and the
// texts the stream is opened with become entries of the document's
// information (docs/QVF.md).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/plotwriter/picture_output.h"
#include "platform/plotwriter/plotwriter.h"

namespace platform {

// The text counted: its length as a 32-bit little-endian number, then its
// bytes (any length, any bytes).
std::string utl_CToPas(std::string_view text);

// The one way pqvf_OriginQvfStream opens a file: made anew, replacing what
// was there once the stream is closed.
inline constexpr int32_t kQvfCreate = 2;

// A stream on the file the counted path names, opened with the texts (each
// with a value or none); null when the path is not a counted text, the
// mode is not kQvfCreate, or the file cannot be made.
QvfStreamHandle pqvf_OriginQvfStream(const std::vector<NamedText>& texts,
                                     std::string_view counted_path, int32_t mode);

}  // namespace platform

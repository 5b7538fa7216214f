/*
 * Packs a path into a counted text and unpacks it again to open a stream, which is made only when
 * the count matches the bytes that follow.
 */
#include "platform/plotwriter/picout.h"

namespace platform {

namespace {

constexpr size_t kCountBytes = 4;

}  // namespace

std::string utl_CToPas(std::string_view text) {
  const auto length = static_cast<uint32_t>(text.size());
  std::string counted(kCountBytes, '\0');
  // Lowest byte first: a length of 258 gives the bytes 2, 1, 0, 0.
  for (size_t k = 0; k < kCountBytes; ++k) counted[k] = static_cast<char>(length >> (8 * k));
  counted += text;
  return counted;
}

QvfStreamHandle pqvf_OriginQvfStream(const std::vector<NamedText>& texts,
                                     std::string_view counted_path, int32_t mode) {
  if (mode != kQvfCreate || counted_path.size() < kCountBytes) return nullptr;
  uint32_t length = 0;
  for (size_t k = 0; k < kCountBytes; ++k) {
    length |= static_cast<uint32_t>(static_cast<uint8_t>(counted_path[k])) << (8 * k);
  }
  const std::string_view path = counted_path.substr(kCountBytes);
  // A zero byte inside would end the name early in system calls.
  if (path.size() != length || path.empty() || path.find('\0') != std::string_view::npos) {
    return nullptr;
  }
  return make_qvf_stream(make_picture_output(std::string(path), texts));
}

}  // namespace platform

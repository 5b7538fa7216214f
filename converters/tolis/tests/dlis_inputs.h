#pragma once
// DLIS inputs for tolis's tests, written with the fixture builder.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/fixtures.h"

namespace tolis::test {

// One logical file whose one frame type carries these channels (no
// frames); a dimension of 2 makes an array channel, which the conversion
// server names "NAME[0]".
inline testsupport::Bytes dlis_with_channels(const std::vector<std::pair<std::string, uint32_t>>& channels) {
  namespace dlis = testsupport::dlis;
  std::vector<dlis::ChannelFields> fields;
  std::vector<testsupport::rp66::ObName> names;
  for (const auto& [name, dimension] : channels) {
    fields.push_back({.name = {1, 0, name}, .representation_code = testsupport::rp66::FSINGL, .dimension = {dimension}});
    names.push_back({1, 0, name});
  }
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(fields))
      .eflr(dlis::kFrameType, dlis::frame_body({{.name = {1, 0, "MAIN"}, .channels = names}}));
  return unit.bytes();
}

}  // namespace tolis::test

#pragma once
// The engine references behind the API's channel and parameter classes
// (rp66_channel.h, rp66_param.h): the object each stands for and a copy of
// its name. The programs never see them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/objects/r66_name_record.h"
#include "framesrv/objects/r66_object_pieces.h"

namespace framesrv {

class r66_Object;

// A frame's name: its identifier as long as it is (a name record keeps room
// for the longest, 264 bytes).
struct rp66_ObjectName {
  uint32_t origin = 0;
  uint32_t copy = 0;
  std::string identifier;
};

// What few channels have: ELEMENT-LIMIT, AXIS, PROPERTIES and SOURCE (a
// large file's channels are mostly scalars with none of them).
struct rp66_ChannelRarely {
  std::vector<uint32_t> element_limit;
  std::vector<std::string> axis;
  std::vector<std::string> properties;
  std::string source;
};

class pRp66Channel {
 public:
  // Carved with its API object (r66_object_pieces.h).
  static void* operator new(std::size_t bytes) { return r66_AllocateObject(bytes); }
  static void operator delete(void* made, std::size_t bytes) noexcept {
    r66_FreeObject(made, bytes);
  }
  // The name's origin and copy number; its identifier is the end of the
  // channel's name text, from this place on (a copy of its own cost each
  // of a million channels a text block).
  uint32_t origin = 0;
  uint32_t copy = 0;
  uint32_t identifier_at = 0;
  r66_Object* object = nullptr;  // the CHANNEL object, not owned
  // REPRESENTATION-CODE, an engine code.
  int32_t representation_code = 0;
  // Of the last setup that chose the channel: its bytes, and its offsets in
  // the frame's user and preview buffers.
  int32_t size_in_bytes = 0;
  int32_t offset = 0;
  int32_t preview_offset = 0;
  // Null while the channel has none of them.
  std::unique_ptr<rp66_ChannelRarely> rarely;

  // The rare fields, made when missing.
  rp66_ChannelRarely& rare() {
    if (rarely == nullptr) rarely = std::make_unique<rp66_ChannelRarely>();
    return *rarely;
  }
};

class pRp66Param {
 public:
  r66_NameRecord name;
  r66_Object* object = nullptr;  // the PARAMETER object, not owned
};

}  // namespace framesrv

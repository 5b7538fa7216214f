#pragma once
// What the API's channel, frame and parameter classes (rp66_channel.h,
// rp66_frame.h, rp66_param.h) hold of the engine and keep out of their
// headers: a frame's name, a channel's rare fields, the object a parameter
// stands for and a copy of its name. The programs never see them.

#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/objects/r66_name_record.h"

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

class pRp66Param {
 public:
  r66_NameRecord name;
  r66_Object* object = nullptr;  // the PARAMETER object, not owned
};

}  // namespace framesrv

#pragma once
// An independent reading of the frame data of a DLIS storage unit (RP66 V1,
// unencapsulated), written straight from the format and knowing nothing of
// the access library: for the tests that hand our writers' output to a
// reader other than our own.
//
// The visible records and their segments are taken apart (lengths, the
// padding, checksum and trailing-length fields the attributes announce);
// segments are joined into logical records; the CHANNEL and FRAME sets of
// each logical file give every frame type's channels (REPRESENTATION-CODE
// and DIMENSION, a frame's CHANNELS); each frame-data record is read as its
// frame type's name, its frame number and exactly one frame. What does not
// fit the format is a fault: a segment of odd length or shorter than 16
// bytes, padding that claims more than its segment holds, a record that
// ends inside its frame or holds bytes behind it, a frame type no FRAME
// object names.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::dlis {

struct FrameDataReading {
  std::vector<std::string> faults;    // empty when the unit reads whole
  std::map<std::string, int> frames;  // frames read per frame type identifier
  int logical_files = 0;
};

FrameDataReading read_frame_data(const Bytes& unit);

}  // namespace testsupport::dlis

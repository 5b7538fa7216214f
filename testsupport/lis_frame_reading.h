#pragma once
// An independent reading of the frame data of a LIS storage unit
// (unencapsulated), written straight from the format and knowing nothing of
// the access library: for the tests that hand our writers' output to a
// reader other than our own.
//
// Physical records are taken apart (length, attributes, the record number,
// file number and checksum fields the attributes announce) and joined into
// logical records by their continuation bits; each file's data format
// specification gives its frame size (the sum of its channels' sizes; a
// suppressed channel, of negative size, takes the bytes of its size's
// magnitude but is no channel) and whether a
// depth opens each data record (without one, the first channel is the
// index and must hold one value); each data record must then hold a whole
// number of frames, at least one. What does not fit is a fault.

#include <string>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::lis {

struct FrameDataReading {
  std::vector<std::string> faults;  // empty when the unit reads whole
  int frames = 0;                   // frames of every data record
  int data_records = 0;
  int logical_files = 0;
};

FrameDataReading read_frame_data(const Bytes& unit);

}  // namespace testsupport::lis

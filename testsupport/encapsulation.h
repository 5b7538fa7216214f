#pragma once
// The framings a storage unit takes in a disk file.
//
// TIF: every record behind a 12-byte header of three 32-bit little-endian
// words: type (0 data, 1 file mark, no data follows), the file offset of the
// previous header (0 for the first), the file offset of the next header. The
// file starts with a header at offset 0; a tape image ends with two marks.
//
// VMS: every record behind its length as a 16-bit little-endian word; an odd
// record is followed by one pad byte.
//
// Unencapsulated: the records one after the other.

#include <cstdint>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport {

// One record as a device sees it: data, or a file mark.
struct Block {
  Bytes data{};
  bool mark = false;
};

Block data_block(Bytes data);
Block file_mark();

struct TifOptions {
  int closing_marks = 2;  // marks added after the blocks
};

Bytes tif(const std::vector<Block>& blocks, const TifOptions& options = {});
// Marks have no form in these two framings and are left out.
Bytes vms(const std::vector<Block>& blocks, uint8_t pad_byte = 0);
Bytes unencapsulated(const std::vector<Block>& blocks);

}  // namespace testsupport

#pragma once
// Lays LIS logical records out as physical records, one logical record
// after the other (a physical record never holds pieces of two), with file
// marks where asked. Record numbers, when the layout wants them, count every
// physical record from 1 on.
//
//   LisFile file({.max_physical_record_length = 256});
//   file.record(kReelHeaderType, reel_tape_body({.name = "REEL01"}))
//       .record(kFileHeaderType, file_header_body({.name = "MAIN  .001"}))
//       .record(kDataFormatSpecificationType, dfsr_body(entries, specs))
//       .mark();
//   Bytes image = tif(file.blocks());

#include <cstdint>
#include <vector>

#include "testsupport/bytes.h"
#include "testsupport/encapsulation.h"
#include "testsupport/lis_records.h"

namespace testsupport::lis {

class LisFile {
 public:
  explicit LisFile(PhysicalLayout layout = {});

  LisFile& record(uint8_t type, const Bytes& body, uint8_t attribute = 0);
  LisFile& mark();
  // A block as given (a hand-made or broken physical record).
  LisFile& block(const Bytes& bytes);

  const std::vector<Block>& blocks() const { return blocks_; }
  // The unencapsulated file (marks left out).
  Bytes bytes() const;

 private:
  PhysicalLayout layout_;
  std::vector<Block> blocks_;
  uint16_t next_record_number_ = 1;
};

}  // namespace testsupport::lis

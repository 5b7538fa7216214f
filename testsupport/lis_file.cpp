/*
 * Gathers physical records, marks and hand-made blocks in one list, in the order of the calls, for
 * a framing function to turn into a file.
 */
#include "testsupport/lis_file.h"

namespace testsupport::lis {

LisFile::LisFile(PhysicalLayout layout) : layout_(layout) {}

LisFile& LisFile::record(uint8_t type, const Bytes& body, uint8_t attribute) {
  std::vector<Bytes> pieces =
      split_logical_record(logical_record(type, body, attribute), layout_, next_record_number_);
  // Three pieces numbered from 1 leave 4 for the next record. Blocks added by block() do not
  // advance the number.
  next_record_number_ = static_cast<uint16_t>(next_record_number_ + pieces.size());
  for (Bytes& piece : pieces) blocks_.push_back(data_block(std::move(piece)));
  return *this;
}

LisFile& LisFile::mark() {
  blocks_.push_back(file_mark());
  return *this;
}

LisFile& LisFile::block(const Bytes& bytes) {
  blocks_.push_back(data_block(bytes));
  return *this;
}

Bytes LisFile::bytes() const { return unencapsulated(blocks_); }

}  // namespace testsupport::lis

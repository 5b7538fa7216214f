#pragma once
// Lays logical records out as a DLIS storage unit: the storage-unit label,
// then visible records of at most a given length holding the records'
// segments, the way the access library's writer places them:
//
// - a record starts in the current visible record while more than 16 bytes
//   are left in it, else in a new one;
// - a record that does not fit fills the visible record to its (aligned) end
//   and goes on in a new one; its segments carry the successor and
//   predecessor bits, and every segment of an explicitly formatted record
//   carries bit 0x80;
// - every segment is at least 16 bytes long and padded to a multiple of the
//   segment alignment (4 as the writer does; the format asks for 2).
//
//   DlisFile file({.max_visible_record_length = 1024});
//   file.label()
//       .eflr(kFileHeaderType, file_header_body(1, "MAIN"))
//       .eflr(kOriginType, origin_body({{}}))
//       .iflr(kFrameDataType, frame_data_body(frame, 1, values));
//   Bytes disk = file.bytes();

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "testsupport/bytes.h"
#include "testsupport/encapsulation.h"

namespace testsupport::dlis {

struct DlisLayout {
  std::size_t max_visible_record_length = 8192;  // 20 to 65535; also the label's field
  bool checksums = false;
  bool trailing_lengths = false;
  std::size_t segment_align = 4;  // 1, 2 or 4
};

class DlisFile {
 public:
  explicit DlisFile(DlisLayout layout = {});

  // The 80-byte label, with the layout's maximum record length.
  DlisFile& label(int sequence_number = 1,
                  std::string_view set_identifier = "Default Storage Set");
  DlisFile& eflr(uint8_t type, const Bytes& body);
  DlisFile& iflr(uint8_t type, const Bytes& body);
  // Ends the current visible record, then a file mark.
  DlisFile& mark();
  // Ends the current visible record, then a block as given (a hand-made or
  // broken visible record).
  DlisFile& block(const Bytes& bytes);

  // Label, visible records and marks in order, the current visible record included.
  std::vector<Block> blocks() const;
  // The unencapsulated file (marks left out).
  Bytes bytes() const;

 private:
  void add_record(bool explicitly_formatted, uint8_t type, const Bytes& body);
  void close_visible_record();

  DlisLayout layout_;
  std::vector<Block> blocks_;
  std::vector<Bytes> open_segments_;
  std::size_t open_length_ = 4;
};

}  // namespace testsupport::dlis

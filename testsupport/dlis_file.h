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
// With segment_align 2 that is also how framesrv's binding cuts V1 records.
// Version 2 lays RP66 V2 units out the binding's way: the 128-byte label;
// visible records with file sequence and section numbers and their trailer;
// a record starts in the current visible record while at least 20 bytes are
// left (16 and a pad count); padding is at least 4 bytes (1 to 3 become 5, 4
// or 5), and where a last segment would leave 1 to 3 bytes that cannot take
// a pad count (or, in FIXREC, that no padding could fill), its last bytes go
// on in a segment of the next visible record so that it ends its room.
// FIXREC makes every visible record the maximum length, its last segment
// padded to the end. A logical file's records begin a new visible record
// (logical_file), and a label within the file (a continuation unit) raises
// the section number of the visible records after it.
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
  // V1: 20 to 65535; V2: even, 32 to 4294967294. Also the label's field.
  std::size_t max_visible_record_length = 8192;
  bool checksums = false;
  bool trailing_lengths = false;
  std::size_t segment_align = 4;  // 1, 2 or 4 (V1)
  int version = 1;                // 1 or 2
  bool fixrec = false;            // V2 only
};

class DlisFile {
 public:
  explicit DlisFile(DlisLayout layout = {});

  // The 80-byte label (V2: 128 bytes), with the layout's maximum record
  // length.
  DlisFile& label(int sequence_number = 1,
                  std::string_view set_identifier = "Default Storage Set");
  // Ends the current visible record; the records after it belong to logical
  // file `sequence_number` (V2 visible records carry it, section 1).
  DlisFile& logical_file(uint32_t sequence_number);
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
  // A V2 segment laid out but not yet built: FIXREC pads the last one of
  // a visible record to its end.
  struct V2Segment {
    uint8_t attributes;
    uint8_t type;
    Bytes data;
    std::size_t pad;
  };

  void add_record(bool explicitly_formatted, uint8_t type, const Bytes& body);
  void add_record_v2(bool explicitly_formatted, uint8_t type, const Bytes& body);
  void close_visible_record();
  Bytes v2_visible_record(std::vector<V2Segment> segments) const;
  bool v2() const { return layout_.version == 2; }

  DlisLayout layout_;
  std::vector<Block> blocks_;
  std::vector<Bytes> open_segments_;
  std::size_t open_length_ = 4;
  std::vector<V2Segment> open_v2_segments_;
  uint32_t file_sequence_number_ = 1;
  uint16_t file_section_number_ = 1;
  bool file_begun_ = false;
};

}  // namespace testsupport::dlis

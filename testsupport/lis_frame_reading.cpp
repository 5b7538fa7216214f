/*
 * Counts the logical files, data records and frames of an unencapsulated LIS unit and lists what
 * is wrong with it, without decoding samples. read_frame_data() walks the physical records, joins
 * their contents into logical records by the predecessor and successor bits, and hands each
 * complete one to Reading. Reading keeps the latest specification and measures data records
 * against it, so file order matters. A broken physical length ends the walk, since the next header
 * can no longer be found.
 */
#include "testsupport/lis_frame_reading.h"

#include <cstddef>
#include <cstdint>

namespace testsupport::lis {
namespace {

constexpr uint16_t kSuccessor = 0x0001;
constexpr uint16_t kPredecessor = 0x0002;
constexpr uint16_t kRecordNumber = 0x0200;
constexpr uint16_t kFileNumber = 0x0400;
// Two bits wide: either bit set means two checksum bytes in the trailer.
constexpr uint16_t kChecksums = 0x3000;

constexpr uint8_t kDataType = 0;
constexpr uint8_t kSpecificationType = 64;
constexpr uint8_t kFileHeaderType = 128;

constexpr uint8_t kDepthRecordingModeEntry = 13;
constexpr uint8_t kDepthCodeEntry = 15;
constexpr std::size_t kDatumBlockBytes = 40;
// Offsets in a datum block count from 0, so the size in bytes 29-30 is at 28.
constexpr std::size_t kDatumSizeAt = 28;
constexpr std::size_t kDatumSamplesAt = 33;
constexpr std::size_t kDatumCodeAt = 34;

// The bytes of one value of a LIS code (0 for an unknown one).
int code_size(int code) {
  switch (code) {
    case 56:
    case 66:
    case 65:
      return 1;
    case 49:
    case 79:
      return 2;
    case 50:
    case 68:
    case 70:
    case 73:
    case 77:
      return 4;
    default:
      return 0;
  }
}

// What data records are measured by. It counts as present only once a specification has been read
// through to its end.
struct Specification {
  bool present = false;
  int64_t frame_size = 0;
  int depth_bytes = 0;  // a depth before the frames of each data record
};

// Carries the specification from one logical record to the next. It writes into the caller's
// result by reference, so that result must outlive it.
class Reading {
 public:
  explicit Reading(FrameDataReading& out) : out_(out) {}

  void record(uint8_t type, const Bytes& body, int number) {
    number_ = number;
    if (type == kFileHeaderType) {
      spec_ = {};
      ++out_.logical_files;
    } else if (type == kSpecificationType) {
      specification(body);
    } else if (type == kDataType) {
      data(body);
    }
  }

  // The number is that of the last record handed to record(), so a fault in the physical framing
  // names the logical record completed before it, or 0 if there was none.
  void fault(const std::string& what) {
    out_.faults.push_back("record " + std::to_string(number_) + ": " + what);
  }

 private:
  void specification(const Bytes& body) {
    // Cleared first, so that data after a specification that fails is reported and not measured by
    // an older one.
    spec_ = {};
    bool depth_mode = false;
    int depth_code = 68;
    std::size_t at = 0;
    for (;;) {
      // The two checks keep the position within the body, so this unsigned subtraction cannot
      // wrap.
      if (body.size() - at < 3) return fault("specification cut in its entry blocks");
      const uint8_t type = body[at];
      const std::size_t size = body[at + 1];
      if (body.size() - at - 3 < size) return fault("specification cut in an entry block");
      const uint8_t first = size > 0 ? body[at + 3] : 0;
      at += 3 + size;
      // Left only after stepping over the terminator's value, so a pad byte there is not taken for
      // part of a datum block.
      if (type == 0) break;
      if (type == kDepthRecordingModeEntry) depth_mode = first == 1;
      if (type == kDepthCodeEntry) depth_code = first;
    }
    if ((body.size() - at) % kDatumBlockBytes != 0) {
      return fault("specification holds part of a datum block");
    }
    bool first = true;
    for (; at < body.size(); at += kDatumBlockBytes) {
      const auto size = static_cast<int16_t>(body[at + kDatumSizeAt] << 8 | body[at + kDatumSizeAt + 1]);
      // A suppressed channel (a negative size) keeps its bytes in the
      // frame; it is no channel, so never the index.
      if (size <= 0) {
        // Subtracting a negative size adds its bytes: 0xFFFC reads as -4 and makes the frame 4
        // bytes longer. A size of 0 changes nothing.
        spec_.frame_size -= size;
        continue;
      }
      // Without a depth before the frames, the first channel is the index:
      // one value of its code.
      if (first && !depth_mode &&
          (body[at + kDatumSamplesAt] > 1 || size != code_size(body[at + kDatumCodeAt]))) {
        fault("an index channel of more than one value");
      }
      first = false;
      spec_.frame_size += size;
    }
    if (depth_mode) {
      spec_.depth_bytes = code_size(depth_code);
      if (spec_.depth_bytes == 0) return fault("depth of an unknown code");
    }
    if (spec_.frame_size <= 0) return fault("specification of frames without bytes");
    spec_.present = true;
  }

  void data(const Bytes& body) {
    ++out_.data_records;
    if (!spec_.present) return fault("data record without a specification");
    // With a 4-byte depth and 8-byte frames, a body of 84 bytes leaves 80, which is 10 frames. A
    // body of 83 leaves 79, a remainder of 7, so it is a fault and adds no frames.
    const int64_t frames_bytes = static_cast<int64_t>(body.size()) - spec_.depth_bytes;
    if (frames_bytes < spec_.frame_size) {
      return fault("data record of " + std::to_string(body.size()) + " bytes holds no whole frame");
    }
    if (frames_bytes % spec_.frame_size != 0) {
      return fault("data record of " + std::to_string(body.size()) + " bytes: " +
                   std::to_string(frames_bytes % spec_.frame_size) + " bytes behind its frames");
    }
    out_.frames += static_cast<int>(frames_bytes / spec_.frame_size);
  }

  FrameDataReading& out_;
  Specification spec_;
  int number_ = 0;
};

}  // namespace

FrameDataReading read_frame_data(const Bytes& unit) {
  FrameDataReading out;
  Reading reading(out);
  std::size_t at = 0;
  Bytes record;
  uint8_t type = 0;
  bool open = false;
  int number = 0;
  while (at < unit.size()) {
    if (unit.size() - at < 4) return reading.fault("physical record cut in its header"), out;
    const std::size_t length = static_cast<std::size_t>(unit[at] << 8 | unit[at + 1]);
    const auto attributes = static_cast<uint16_t>(unit[at + 2] << 8 | unit[at + 3]);
    // Tested before the length is used, as the mark would otherwise pass for a record of 65535
    // bytes.
    if (length == 0xFFFF && attributes == 0xFFFF) {  // the software end-of-file mark
      at += 4;
      continue;
    }
    std::size_t trailer = 0;
    if ((attributes & kRecordNumber) != 0) trailer += 2;
    if ((attributes & kFileNumber) != 0) trailer += 2;
    if ((attributes & kChecksums) != 0) trailer += 2;
    // The length covers header and trailer. With a record number and a checksum, a length of 100
    // leaves 100 - 4 - 4 = 92 bytes of content. The lower bound also makes each pass move forward.
    if (length < 4 + trailer || at + length > unit.size()) {
      reading.fault("physical record of length " + std::to_string(length) + " at byte " +
                    std::to_string(at));
      return out;
    }
    std::size_t start = at + 4;
    const std::size_t end = at + length - trailer;
    if ((attributes & kPredecessor) == 0) {
      if (open) reading.fault("logical record without its last physical record");
      if (end - start < 2) return reading.fault("logical record without its header"), out;
      // Starting afresh drops the pieces of a logical record that was never finished.
      record.clear();
      type = unit[start];
      // Skips the type and the attribute byte, so the body starts behind the logical header.
      start += 2;
      open = true;
    } else if (!open) {
      // The stray piece is reported and its bytes are left out, but the walk goes on at the next
      // physical record.
      reading.fault("physical record continues no logical record");
    }
    if (open) record.insert(record.end(), unit.begin() + static_cast<std::ptrdiff_t>(start),
                            unit.begin() + static_cast<std::ptrdiff_t>(end));
    if (open && (attributes & kSuccessor) == 0) {
      open = false;
      reading.record(type, record, ++number);
    }
    at += length;
  }
  // The unfinished record was never handed to Reading, so its frames are not counted.
  if (open) reading.fault("the unit ends inside a logical record");
  return out;
}

}  // namespace testsupport::lis

#include "wellio/record_io/disk_formats.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/device_messages.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/storage_unit_label.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;
namespace texts = record_io_texts;

constexpr int64_t kTifHeader = 12;
constexpr int64_t kLargestTifOffset = 2147483647;
constexpr int64_t kLabelLength = 80;

uint32_t le32(const uint8_t* b) {
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}
int32_t be16(const uint8_t* b) { return b[0] * 256 + b[1]; }
int32_t le16(const uint8_t* b) { return b[1] * 256 + b[0]; }
void put_le32(uint8_t* b, uint32_t value) {
  for (int k = 0; k < 4; ++k) b[k] = static_cast<uint8_t>(value >> (8 * k));
}
bool all_ff(const uint8_t* b) {
  return b[0] == 0xFF && b[1] == 0xFF && b[2] == 0xFF && b[3] == 0xFF;
}

// The start of every read: nothing delivered yet, then the framing header,
// which counts the record. 0; 65987 when the file ends before the header is
// complete; 3 (reported) when the system refuses the read.
int32_t start_record(FileControlBlock& fcb, std::string_view routine, uint8_t* header, size_t size,
                     std::string_view failure_text, int32_t& count) {
  count = 0;
  size_t done = 0;
  platform::FileStatus read = fcb.readBuffer.read(fcb.stream, header, size, done);
  if (!read.ok()) {
    report_device(routine, fcb, codes::kFailure, system_text_or(read, failure_text));
    return codes::kFailure;
  }
  if (done < size) return codes::kEndOfTape;
  fcb.recordCount += 1;
  return 0;
}

// `count` bytes of a record's data; false (reported) when they do not all
// arrive. `done` receives how many did.
bool read_data(FileControlBlock& fcb, std::string_view routine, uint8_t* into, int64_t count,
               std::string_view failure_text, int64_t& done) {
  size_t got = 0;
  platform::FileStatus read =
      fcb.readBuffer.read(fcb.stream, into, static_cast<size_t>(count), got);
  done = static_cast<int64_t>(got);
  if (read.ok() && done == count) return true;
  report_device(routine, fcb, codes::kFailure, system_text_or(read, failure_text));
  return false;
}

// Passes over `count` bytes; false (reported) when the seek fails. The TIF
// reader reports with its own text whatever the system says.
bool skip_forward(FileControlBlock& fcb, std::string_view routine, int64_t count,
                  bool own_text_only) {
  platform::FileStatus seek = fcb.readBuffer.skip(fcb.stream, count);
  if (seek.ok()) return true;
  report_device(routine, fcb, codes::kFailure,
                own_text_only ? std::string(texts::kCannotSeekInTif)
                              : system_text_or(seek, texts::kCannotSeekInTif));
  return false;
}

void report_too_small(FileControlBlock& fcb, std::string_view routine, int64_t length) {
  report_device(routine, fcb, codes::kFailure, with_numbers(texts::kRecordTooSmall, {length}));
}

// The bytes of a record that fit the buffer; a longer record is reported.
int64_t deliverable(FileControlBlock& fcb, std::string_view routine, int64_t length,
                    std::span<uint8_t> buffer, int32_t& status) {
  auto capacity = static_cast<int64_t>(buffer.size());
  if (length <= capacity) return length;
  report_device(routine, fcb, codes::kFailure,
                with_numbers(texts::kRecordTooLarge, {length, capacity}));
  status = codes::kFailure;
  return capacity;
}

// The body of a TIF or VMS record of `length` bytes: what fits is read, the
// rest passed over. `taken` receives the bytes the file moved on.
int64_t read_body(FileControlBlock& fcb, std::string_view routine, int64_t length,
                  std::span<uint8_t> buffer, bool tif, int32_t& status, int64_t& taken) {
  const int64_t wanted = deliverable(fcb, routine, length, buffer, status);
  int64_t done = 0;
  bool whole =
      wanted == 0 || read_data(fcb, routine, buffer.data(), wanted, texts::kCannotReadRecord, done);
  if (whole && length > done) whole = skip_forward(fcb, routine, length - done, tif);
  if (!whole) status = codes::kFailure;
  taken = whole ? length : done;
  return done;
}

// The rest of an unencapsulated record of `length` bytes whose 4-byte header
// has been read.
int32_t read_unencapsulated(FileControlBlock& fcb, std::string_view routine, const uint8_t* header,
                            int64_t length, int64_t minimum, std::string_view data_text,
                            std::span<uint8_t> buffer, int32_t& count) {
  if (length < minimum) {
    report_too_small(fcb, routine, length);
    // Its header was read: the next record starts after it, and its place
    // is that of the record before the next one, as for any record read, so
    // that the places read later stay true.
    fcb.previousPosition = fcb.position;
    fcb.position += 4;
    return codes::kFailure;
  }
  int32_t status = 0;
  int64_t wanted = deliverable(fcb, routine, length, buffer, status);
  int64_t from_header = std::min<int64_t>(4, wanted);
  std::copy_n(header, from_header, buffer.data());
  int64_t more = wanted - from_header;
  int64_t done = 0;
  int64_t skipped = 0;
  if (more > 0 && !read_data(fcb, routine, buffer.data() + 4, more, data_text, done)) {
    status = codes::kFailure;
  } else if (int64_t rest = length - 4 - more; rest > 0) {
    if (skip_forward(fcb, routine, rest, false)) {
      skipped = rest;
    } else {
      status = codes::kFailure;
    }
  }
  count = static_cast<int32_t>(from_header + done);
  fcb.previousPosition = fcb.position;
  fcb.position += 4 + done + skipped;
  return status;
}

// A write that did not go out whole: no space is the end of the medium.
int32_t write_failure(FileControlBlock& fcb, std::string_view routine,
                      const platform::FileStatus& failure, std::string_view failure_text) {
  if (failure.code == ENOSPC) {
    report_device(routine, fcb, codes::kEndOfMedium, texts::kNoSpaceOnDisk);
    return codes::kEndOfMedium;
  }
  // Part of the record may be in the file: nothing after it may go out.
  fcb.gathering.refused = true;
  report_device(routine, fcb, codes::kFailure, system_text_or(failure, failure_text));
  return codes::kFailure;
}

}  // namespace

bool dls_IsStorageUnitLabel(const uint8_t* b) {
  bool digits_started = false;
  bool significant = false;
  for (int k = 0; k < 4; ++k) {
    if (b[k] == ' ') {
      if (digits_started) return false;
    } else if (b[k] >= '0' && b[k] <= '9') {
      digits_started = true;
      significant = significant || b[k] != '0';
    } else {
      return false;
    }
  }
  return significant && b[4] == 'V';
}

bool dls_IsVisibleRecordHeader(const uint8_t* b) {
  int32_t length = be16(b);
  int32_t segment = be16(b + 4);
  return length >= 20 && b[2] == 0xFF && b[3] != 0 && segment >= 16 && segment <= length - 4;
}

bool dls_IsLisRecordHeader(int32_t mode, const uint8_t* b) {
  static constexpr uint8_t kTypes[] = {132, 130, 128, 34,  42,  47,  85,
                                       137, 138, 224, 225, 227, 232, 234};
  if (be16(b) < 6) return false;
  bool known = std::find(std::begin(kTypes), std::end(kTypes), b[4]) != std::end(kTypes) ||
               (mode == 1 && b[4] == 0);
  return known && (mode != 2 || b[5] == 0);
}

uint8_t disk_format_of_start(const uint8_t* b) {
  using namespace disk_formats;
  // The order matters: a VMS length word can look like the start of a LIS
  // header.
  if (le32(b) <= 1 && le32(b + 4) == 0) return kTif;
  if (dls_IsStorageUnitLabel(b) || dls_IsVisibleRecordHeader(b) ||
      begins_label_with_unreadable_sequence(b))
    return kUnencapsulatedDlis;
  if (le16(b) >= kLabelLength && dls_IsStorageUnitLabel(b + 2)) return kVms;
  if (be16(b + 2) != 0 && dls_IsVisibleRecordHeader(b + 2)) return kVms;
  if (all_ff(b)) return kUnencapsulatedLis;
  if (all_ff(b + 2)) return kVms;
  if (dls_IsLisRecordHeader(2, b + 2)) return kVms;
  if (dls_IsLisRecordHeader(2, b)) return kUnencapsulatedLis;
  if (dls_IsLisRecordHeader(1, b + 2)) return kVms;
  if (dls_IsLisRecordHeader(1, b)) return kUnencapsulatedLis;
  return kUnclassified;
}

int32_t dls_ClassifyRecord(std::span<const uint8_t> record) {
  const auto length = static_cast<int64_t>(record.size());
  if (length == kLabelLength && dls_IsStorageUnitLabel(record.data())) return 2;
  if (length < 6) return 0;
  int32_t stated = be16(record.data());
  if (stated == length && dls_IsVisibleRecordHeader(record.data())) return 2;
  if (length >= stated && dls_IsLisRecordHeader(1, record.data())) return 3;
  return 0;
}

int32_t dls_IdentifyDiskFormat(FileControlBlock& fcb) {
  fcb.diskFormat = disk_formats::kUnclassified;
  uint8_t b[8];
  size_t done = 0;
  platform::FileStatus read = fcb.readBuffer.read(fcb.stream, b, sizeof b, done);
  if (!read.ok() || done < sizeof b) {
    report_device("dls_IdentifyDiskFormat", fcb, codes::kFailure,
                  system_text_or(read, texts::kCannotReadFormatBytes));
  } else {
    fcb.diskFormat = disk_format_of_start(b);
  }
  return dls_Rewind(fcb);
}

int32_t dls_TIFRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count) {
  constexpr std::string_view routine = "dls_TIFRead";
  uint8_t header[kTifHeader];
  int32_t status =
      start_record(fcb, routine, header, sizeof header, texts::kCannotReadTifHeader, count);
  if (status != 0) return status;
  const uint32_t type = le32(header);
  const uint32_t back = le32(header + 4);
  const int64_t forward = le32(header + 8);
  if (type > 1) {
    report_device(routine, fcb, codes::kFailure,
                  with_numbers(texts::kInvalidTifType, {type, fcb.recordCount}));
    status = codes::kFailure;
  }
  if (back != fcb.previousPosition) {
    report_device(routine, fcb, codes::kWarning,
                  with_numbers(texts::kInvalidTifBackPointer, {fcb.recordCount}));
    status = codes::kWarning;
  }
  const int64_t length = forward - fcb.position - kTifHeader;
  if (type == 1) {
    status = codes::kEndOfFile;
    // A mark whose forward pointer lies behind its own end is not followed
    // backwards.
    if (length > 0 && !skip_forward(fcb, routine, length, true)) status = codes::kFailure;
  } else {
    if (length < 4) {
      report_too_small(fcb, routine, length);
      // Passed over as any record: the next one starts at the forward
      // pointer (never behind this header), and this one's place is that of
      // the record before it, so that the places read later stay true.
      int64_t next = fcb.position + kTifHeader;
      if (length > 0 && skip_forward(fcb, routine, length, true)) next = forward;
      fcb.previousPosition = fcb.position;
      fcb.position = next;
      return codes::kFailure;
    }
    int64_t taken = 0;
    int64_t done = read_body(fcb, routine, length, buffer, true, status, taken);
    count = static_cast<int32_t>(done);
    if (taken < length) {
      // The data came up short: go on at the next header, but never back.
      int64_t here = 0;
      if (fcb.readBuffer.tell(fcb.stream, here).ok() && forward > here) {
        (void)fcb.readBuffer.seek(fcb.stream, forward);
      }
    }
  }
  fcb.previousPosition = fcb.position;
  fcb.position = forward;
  return status;
}

int32_t dls_EncapsVMSRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count) {
  constexpr std::string_view routine = "dls_EncapsVMSRead";
  uint8_t header[2];
  int32_t status =
      start_record(fcb, routine, header, sizeof header, texts::kCannotReadVmsLength, count);
  if (status != 0) return status;
  const int64_t length = (le16(header) + 1) / 2 * 2;
  if (length < 4) {
    // Reported, and read all the same.
    report_too_small(fcb, routine, length);
    status = codes::kFailure;
  }
  int64_t taken = 0;
  count = static_cast<int32_t>(read_body(fcb, routine, length, buffer, false, status, taken));
  fcb.previousPosition = fcb.position;
  fcb.position += 2 + taken;
  return status;
}

int32_t dls_UnencapsLISRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count) {
  constexpr std::string_view routine = "dls_UnencapsLISRead";
  uint8_t header[4];
  int32_t status =
      start_record(fcb, routine, header, sizeof header, texts::kCannotReadLisHeader, count);
  if (status != 0) return status;
  const int64_t length = all_ff(header) ? 4 : be16(header);
  return read_unencapsulated(fcb, routine, header, length, 4, texts::kCannotReadLisRecord, buffer,
                             count);
}

int32_t dls_UnencapsDLISRead(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count) {
  constexpr std::string_view routine = "dls_UnencapsDLISRead";
  uint8_t header[4];
  int32_t status =
      start_record(fcb, routine, header, sizeof header, texts::kCannotReadEnvelope, count);
  if (status != 0) return status;
  const bool label = fcb.recordCount == 1 && header[2] != 0xFF;
  const int64_t length = label ? kLabelLength : be16(header);
  return read_unencapsulated(fcb, routine, header, length, 20,
                             label ? texts::kCannotReadLabel : texts::kCannotReadVisibleRecord,
                             buffer, count);
}

int32_t dls_TIFWrite(FileControlBlock& fcb, const uint8_t* data, int32_t count) {
  constexpr std::string_view routine = "dls_TIFWrite";
  // Nothing goes after a record the output refused (reported then).
  if (fcb.gathering.refused) return codes::kFailure;
  const bool mark = count <= 0;
  const int64_t next = fcb.position + (mark ? 0 : count) + kTifHeader;
  if (next > kLargestTifOffset) {
    report_device(routine, fcb, codes::kSevereFailure, texts::kTifAtMaximum);
    return codes::kEndOfMedium;
  }
  uint8_t header[kTifHeader];
  put_le32(header, mark ? 1 : 0);
  put_le32(header + 4, static_cast<uint32_t>(fcb.previousPosition));
  put_le32(header + 8, static_cast<uint32_t>(next));
  size_t written = 0;
  platform::FileStatus write = fcb.stream.write(header, sizeof header, written);
  if (!write.ok()) return write_failure(fcb, routine, write, texts::kCannotWriteTifHeader);
  fcb.recordCount += 1;
  int32_t status = 0;
  written = 0;
  if (mark) {
    fcb.lastWasTapeMark = 1;
  } else {
    write = fcb.stream.write(data, static_cast<size_t>(count), written);
    if (!write.ok()) status = write_failure(fcb, routine, write, texts::kCannotWriteRecord);
    fcb.lastWasTapeMark = 0;
  }
  fcb.previousPosition = fcb.position;
  fcb.position += static_cast<int64_t>(written) + kTifHeader;
  return status;
}

int32_t dls_UnencapsWrite(FileControlBlock& fcb, const uint8_t* data, int32_t count) {
  fcb.recordCount += 1;
  if (count > 0) {
    // After a refused block every write goes to the gathering, which fails it.
    if (fcb.gathering.on || fcb.gathering.refused) {
      const int32_t status = gather_write(fcb, data, count);
      if (status != 0) return status;
    } else {
      platform::FileStatus write = fcb.stream.write(data, static_cast<size_t>(count));
      if (!write.ok()) {
        return write_failure(fcb, "dls_UnencapsWrite", write, texts::kCannotWriteRecord);
      }
    }
  }
  fcb.previousPosition = fcb.position;
  fcb.position += std::max(count, 0);
  fcb.lastWasTapeMark = 0;
  return 0;
}

}  // namespace wellio

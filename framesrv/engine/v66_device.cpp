/*
 * Carries the part of a storage unit that does not depend on the medium: its label, the detection
 * of its structure, the checks on an access record and the ties to the parent. Bytes move only
 * through the drivers' own Read, WriteRaw and RewindToStart. The label passes through label_:
 * DetectFormat finds its version, ReadSUL uses that version to choose how much to read and decodes
 * it, while PutSUL encodes a caller's record and WriteSUL puts it on the unit. label_length_ stays
 * 0 until a label is recognised or written and then marks where data begins.
 */
#include "framesrv/engine/v66_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framesrv/engine/e66_byte_order.h"
#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/v66_device_names.h"

namespace framesrv {
namespace {

// Format detection looks at the first 33 bytes of a unit.
constexpr size_t kDetectionBytes = 33;
// A Tape Image Format header: type, previous-header offset, next-header
// offset, three little-endian 32-bit words.
constexpr size_t kTifHeaderBytes = 12;
constexpr uint32_t kTifData = 0;
constexpr uint32_t kTifMark = 1;
// An RMS record begins with its length as a little-endian 16-bit word.
constexpr size_t kRmsHeaderBytes = 2;
constexpr uint32_t kShortestRmsRecord = 20;

// A LIS physical record begins with its big-endian length (6 to 8192), two
// attribute bytes, the logical record's type (one of these) and a 0 byte.
constexpr uint8_t kLisRecordTypes[] = {128, 130, 132, 34,  42,  47,  85,
                                       137, 138, 224, 225, 227, 232, 234};
constexpr size_t kLisHeaderBytes = 6;
constexpr uint32_t kShortestLisRecord = 6;
constexpr uint32_t kLongestLisRecord = 0x2000;

constexpr uint32_t kShortestV1VisibleRecord = 20;
constexpr uint32_t kShortestV2VisibleRecord = 32;

// The first bytes of a unit as detection sees them: the bytes that were not
// there (a short unit) or were taken off the front read as zeros, so no test
// looks past what was read.
struct UnitHead {
  uint8_t bytes[kDetectionBytes] = {};
  size_t count = 0;

  // Example: with 33 bytes held, dropping 12 moves the last 21 to the front, zeroes the 12 places
  // behind them and leaves count at 21. count must be at least n, or the unsigned subtraction
  // wraps; callers test it first.
  void drop_front(size_t n) {
    std::memmove(bytes, bytes + n, kDetectionBytes - n);
    std::memset(bytes + kDetectionBytes - n, 0, n);
    count -= n;
  }
};

bool looks_like_lis(const UnitHead& head) {
  // The zeros that fill a short unit would pass the test on byte 5, so the six header bytes must
  // really have been read.
  if (head.count < kLisHeaderBytes) return false;
  const uint32_t length = load_be(head.bytes, 2);
  if (length < kShortestLisRecord || length > kLongestLisRecord || head.bytes[5] != 0) {
    return false;
  }
  return std::find(std::begin(kLisRecordTypes), std::end(kLisRecordTypes), head.bytes[4]) !=
         std::end(kLisRecordTypes);
}

// Cuts a text to its field and ends it there.
template <size_t N>
void end_text(char (&text)[N]) {
  text[N - 1] = '\0';
}

}  // namespace

v66_DeviceAccess copy_access_record(const v66_DeviceAccess& record) {
  v66_DeviceAccess copy = record;
  end_text(copy.name);
  end_text(copy.driverType);
  return copy;
}

void trim_label_text(char* text) {
  size_t length = std::strlen(text);
  while (length > 0) {
    // Read as unsigned, since a plain char may be signed and would make a byte of 128 or more
    // negative. A text of blanks alone shrinks to the empty one, which check_unit_name counts on.
    const auto last = static_cast<unsigned char>(text[length - 1]);
    if (last > 32 && last < 128) break;
    --length;
  }
  text[length] = '\0';
}

v66_VirtualDevice::v66_VirtualDevice(e66_Root* parent)
    : e66_Root(parent),
      label_{},
      access_{},
      file_mark_callback_{},
      behavior_{},
      access_set_(false),
      label_valid_(false),
      rewound_once_(false),
      label_length_(0),
      data_start_(0),
      last_read_count_(0),
      last_write_count_(0),
      new_unit_(false),
      open_for_reading_(false),
      open_for_writing_(false),
      end_of_data_(false),
      closed_(false) {
  Reset();
}

int32_t v66_VirtualDevice::ClassId() const { return kClassDevice; }

int32_t v66_VirtualDevice::Reset() {
  ClearLabel();
  label_.reserved1 = 0;
  label_.reserved2 = 0;
  std::memset(label_.labelText, 0, sizeof label_.labelText);
  return 0;
}

void v66_VirtualDevice::ClearLabel() {
  label_.sequenceNumber = 0;
  label_.majorVersion = -1;
  label_.formatEdition = 100;
  label_.bindingEdition = 0;
  label_.recordFormat = -1;
  label_.maxRecordLength = 0;
  label_.producerCode = -1;
  label_.twelveCharacterField[0] = '\0';
  label_.creationDate[0] = '\0';
  label_.storageSetId[0] = '\0';
}

int64_t v66_VirtualDevice::PutLabelText(const char* text, uint32_t index, uint32_t count) {
  // Added in 64 bits so that a large index cannot wrap round to a small sum. Index 120 with count
  // 10 gives 130 and is refused; since a copy moves at most 128, an answer above 128 tells the
  // refusal apart.
  const uint64_t end = uint64_t{index} + count;
  if (end > kV2LabelLength) return static_cast<int64_t>(end);
  if (text == nullptr) return 0;
  uint32_t copied = 0;
  while (copied < count) {
    const auto c = static_cast<unsigned char>(text[copied]);
    if (c == 0 || c >= 128) break;
    label_.labelText[index + copied] = static_cast<char>(c);
    ++copied;
  }
  return copied;
}

// A mismatch leaves label_length_ and the major version alone, so once a label was recognised
// later calls answer 1 whatever they are shown. When detection calls with a unit of fewer than
// nine bytes, the zeros in place of the missing ones fail the test against 32.
int32_t v66_VirtualDevice::IsLabel(const uint8_t* buffer) {
  const bool shaped = std::none_of(buffer, buffer + 9, [](uint8_t b) { return b < 32; }) &&
                      buffer[4] == 'V' && buffer[6] == '.';
  if (shaped) {
    if (buffer[5] == '2') {
      label_.majorVersion = 2;
      label_length_ = kV2LabelLength;
    } else if (buffer[5] == '1') {
      label_.majorVersion = 1;
      label_length_ = kV1LabelLength;
    }
  }
  return label_length_ != 0 ? 1 : 0;
}

// The version is compared as a number here, where IsLabel compares the character. 00 50 FF 01 is a
// version 1 header of length 80; 00 00 00 50 FF 02 is a version 2 one.
int32_t v66_VirtualDevice::IsVisibleRecordHeader(const uint8_t* buffer, int32_t version) const {
  if (version == 1) {
    return load_be(buffer, 2) >= kShortestV1VisibleRecord && buffer[2] == 0xFF && buffer[3] == 1
               ? 1
               : 0;
  }
  return load_be(buffer, 4) >= kShortestV2VisibleRecord && buffer[4] == 0xFF && buffer[5] == version
             ? 1
             : 0;
}

int32_t v66_VirtualDevice::DetectFormat() {
  int32_t result = kStructureUnknown;
  label_.majorVersion = -1;
  const bool end_before = end_of_data_;
  UnitHead head;
  // The 33 bytes hold two 12-byte TIF headers and the nine bytes IsLabel looks at: 12 + 12 + 9.
  head.count = Read(head.bytes, kDetectionBytes);

  if (head.count >= kTifHeaderBytes) {
    const uint32_t type = load_le(head.bytes, 4);
    if (load_le(head.bytes + 4, 4) == 0 && (type == kTifData || type == kTifMark)) {
      const UnitHead whole = head;
      result = kStructureTif;
      head.drop_front(kTifHeaderBytes);
      if (type == kTifMark) {
        // A leading mark counts only when a data header follows it.
        if (head.count >= kTifHeaderBytes && load_le(head.bytes, 4) == kTifData) {
          head.drop_front(kTifHeaderBytes);
        } else {
          head = whole;
          result = kStructureUnknown;
        }
      }
    }
  }

  // IsLabel stands first in the condition because it also records the version and the label
  // length, which a label inside a TIF frame needs too.
  if (IsLabel(head.bytes) != 0 && result != kStructureTif) result = kStructureVisibleRecord;
  // No label, so a visible record may open the unit. Its version is kept, but label_length_ is not
  // touched: finding a record does not make a label known.
  if (label_.majorVersion == -1) {
    for (int32_t version : {2, 1}) {
      if (IsVisibleRecordHeader(head.bytes, version) == 0) continue;
      label_.majorVersion = version;
      if (result != kStructureTif) result = kStructureVisibleRecord;
      break;
    }
  }
  if (looks_like_lis(head)) e66_Raise(this, V66::OpenLISFormat, unit_name());

  // Tried last because the test is weak: a plain label starting with two blanks reads as length
  // 0x2020, or 8224, and would pass for an RMS record.
  if (result == kStructureUnknown && head.count >= kRmsHeaderBytes &&
      load_le(head.bytes, 2) >= kShortestRmsRecord) {
    const uint32_t length = load_le(head.bytes, 2);
    head.drop_front(kRmsHeaderBytes);
    if (length >= kV1LabelLength && IsLabel(head.bytes) != 0) {
      result = kStructureRms;
    } else if (IsVisibleRecordHeader(head.bytes, 2) != 0) {
      label_.majorVersion = 2;
      result = kStructureRms;
    } else if (IsVisibleRecordHeader(head.bytes, 1) != 0) {
      label_.majorVersion = 1;
      result = kStructureRms;
    } else if (looks_like_lis(head)) {
      e66_Raise(this, V66::OpenLISFormat, unit_name());
    }
  }
  // Detection only looked: a unit shorter than what it read is read again
  // from its start, to its end.
  if (RewindOnce() == 1) end_of_data_ = end_before;
  return result;
}

void v66_VirtualDevice::ReadSUL() {
  // Bytes the unit does not have stay zero, so a cut label decodes as
  // empty fields.
  std::memset(label_.labelText, 0, sizeof label_.labelText);
  const uint32_t length = label_length_for_version();
  Read(label_.labelText, length);
  DecodeSUL(std::string_view(label_.labelText, length));
  // recordFormat is known only once DecodeSUL has run, so this has to come after it.
  if (label_.recordFormat == kFixrec) SkipRestOfRecord();
}

int32_t v66_VirtualDevice::WriteSUL() {
  label_length_ = label_length_for_version();
  char block[kV2LabelLength];
  std::memset(block, ' ', sizeof block);
  // strnlen stops at the NUL or at the label length; a version 1 text of 60 characters is followed
  // by 20 of the blanks already in block.
  std::memcpy(block, label_.labelText, strnlen(label_.labelText, label_length_));
  return static_cast<int32_t>(WriteRaw(block, label_length_));
}

int32_t v66_VirtualDevice::RewindOnce() {
  if (rewound_once_) return 0;
  const int32_t answer = RewindToStart();
  // Set whatever RewindToStart answered: a rewind that failed is not tried again here.
  rewound_once_ = true;
  return answer;
}

int32_t v66_VirtualDevice::AddThisSub() {
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) == 0) e66_Raise(this, E66::NoSuper, kAddThisSubName);
  return parent->OnChildAttached(this, kClassDevice);
}

// Stays silent without a parent, since finish_construction also comes here after AddThisSub raised
// NoSuper.
void v66_VirtualDevice::RemoveThisSub() {
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassDevice);
}

int32_t v66_VirtualDevice::HasAccess() const { return access_set_ ? 1 : 0; }

// EncodeSUL works on label_ itself, so the caller's record is put there before it is known to be
// good, and the saved one comes back on a refusal. label_valid_ is not cleared then: a label
// accepted earlier still stands.
void v66_VirtualDevice::PutSUL(const v66_StorageUnitLabel* label) {
  const v66_StorageUnitLabel saved = label_;
  label_ = *label;
  end_text(label_.twelveCharacterField);
  end_text(label_.creationDate);
  end_text(label_.storageSetId);
  end_text(label_.labelText);
  try {
    EncodeSUL();
  } catch (const e66_Exception&) {
    label_ = saved;
    throw;
  }
  label_valid_ = true;
}

void v66_VirtualDevice::GetSUL(v66_StorageUnitLabel* out) const { *out = label_; }

int32_t v66_VirtualDevice::HasSUL() const { return label_valid_ ? 1 : 0; }

int32_t v66_VirtualDevice::IsLabelKnown() const { return label_length_ != 0 ? 1 : 0; }

uint32_t v66_VirtualDevice::GetLastReadCount() const { return last_read_count_; }

uint32_t v66_VirtualDevice::GetLastWriteCount() const { return last_write_count_; }

int32_t v66_VirtualDevice::RewriteLabel() {
  if (behavior_[kBehaviorUpdate] == 0 || RewindToStart() != 1) return 0;
  return WriteSUL();
}

int32_t v66_VirtualDevice::Rewind() {
  const int32_t answer = RewindToStart();
  if (answer == 1) {
    // Cleared before SkipLabel: a driver that finds its way by reading record headers would read
    // nothing while the end is still marked.
    end_of_data_ = false;
    SkipLabel();
  }
  return answer;
}

int32_t v66_VirtualDevice::SetFileMarkCallback(const v66_FileMarkCallback* callback) {
  if (QryDeviceBehavior(kBehaviorFileMarks) != 1 || callback == nullptr) return 0;
  file_mark_callback_ = *callback;
  return 1;
}

int32_t v66_VirtualDevice::GetFileMarkCallback(v66_FileMarkCallback* out) const {
  if (QryDeviceBehavior(kBehaviorFileMarks) != 1 || out == nullptr) return 0;
  *out = file_mark_callback_;
  return 1;
}

int32_t v66_VirtualDevice::DecodeLabelText(v66_StorageUnitLabel* record) {
  const v66_StorageUnitLabel saved = label_;
  // DecodeSUL fills label_, so the caller's record takes its place while it runs; the blanks added
  // below cover its NUL as well.
  label_ = *record;
  end_text(label_.labelText);
  const size_t length = std::strlen(label_.labelText);
  std::memset(label_.labelText + length, ' ', kV2LabelLength - length);
  int32_t answer = 0;
  try {
    answer = DecodeSUL({});
  } catch (const e66_Exception&) {
    // A message hook may throw; the device keeps its own record all the same.
    label_ = saved;
    throw;
  }
  *record = label_;
  label_ = saved;
  return answer;
}

void v66_VirtualDevice::SkipRestOfRecord() {}

bool v66_VirtualDevice::FirstWarning(std::string_view warning) {
  const std::optional<v66_UnitIdentity> unit = UnitIdentity();
  return !unit || v66_FirstWarningOnUnit(*unit, warning);
}

int32_t v66_VirtualDevice::QryDeviceBehavior(int32_t index) const {
  return index >= 0 && index < kBehaviorCount ? behavior_[index] : 0;
}

e66_Root* v66_VirtualDevice::GetExecutive() const {
  e66_Root* executive = nullptr;
  return FindSuper(&executive, kClassExecutive) != 0 ? executive : nullptr;
}

void v66_VirtualDevice::finish_construction() {
  try {
    ClearAccess();
    InitBehavior();
    AddThisSub();
  } catch (const e66_Exception&) {
    // A constructor that throws never gets to the driver's own destructor, so closing and
    // detaching are done here before the exception goes on.
    Close();
    RemoveThisSub();
    throw;
  }
}

uint32_t v66_VirtualDevice::label_length_for_version() const {
  return label_.majorVersion == 1 ? kV1LabelLength : kV2LabelLength;
}

// Compares a trimmed copy, so a type padded with blanks matches while one in a different case does
// not. The record has to come from copy_access_record, as trimming needs a terminated text.
void v66_VirtualDevice::check_driver_type(const v66_DeviceAccess& record, const char* driverName) {
  char type[sizeof record.driverType];
  std::memcpy(type, record.driverType, sizeof type);
  trim_label_text(type);
  if (std::strcmp(type, driverName) != 0) {
    e66_Raise(this, V66::DeviceAccessType, type, driverName);
  }
}

void v66_VirtualDevice::check_unit_name(const v66_DeviceAccess& record) {
  char name[sizeof record.name];
  std::memcpy(name, record.name, sizeof name);
  trim_label_text(name);
  if (name[0] == '\0') e66_Raise(this, V66::DeviceAccessNoName);
}

void v66_VirtualDevice::check_access_mode(const v66_DeviceAccess& record, bool refuseLegacyWrites) {
  const int32_t mode = record.accessMode;
  if (mode < kReadShared || mode > kReadWriteExistingLocked) {
    raise_access_mode(V66::DeviceAccessMode, record);
  }
  // These tests lean on the order of the codes: 2 and above write, 4 and above also read. Mode 3
  // is therefore writing and exclusive, mode 5 writing, update and exclusive.
  const bool writes = mode >= kWriteNewShared;
  const bool update = mode >= kReadWriteNewShared;
  const bool exclusive =
      mode == kWriteNewLocked || mode == kReadWriteNewLocked || mode == kReadWriteExistingLocked;
  if (writes && refuseLegacyWrites &&
      (record.structure == kStructureRms || record.structure == kStructureTif)) {
    e66_Raise(this, V66::DeviceAccessWriteLegacy, v66_StructureName(record.structure));
  }
  if ((update && behavior_[kBehaviorUpdate] == 0) ||
      (exclusive && behavior_[kBehaviorExclusive] == 0)) {
    raise_access_mode(V66::DeviceAccessMode, record);
  }
}

void v66_VirtualDevice::raise_access_mode(uint32_t id, const v66_DeviceAccess& record) {
  const v66_CodeText mode(v66_AccessModeName(record.accessMode), record.accessMode);
  e66_Raise(this, id, mode.text(), record.name);
}

void v66_VirtualDevice::clear_access_record(const char* driverName) {
  access_ = v66_DeviceAccess{};
  std::snprintf(access_.driverType, sizeof access_.driverType, "%s", driverName);
  // Zeros would be valid choices here: 0 is kReadShared and 0 is kStructureVisibleRecord, so unset
  // needs -1.
  access_.accessMode = -1;
  access_.structure = kStructureUnknown;
}

}  // namespace framesrv

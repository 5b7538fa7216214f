#pragma once
// The storage-unit device: one disk file, tape or open stream, as the binding
// sees it. A device holds the unit's storage-unit label, opens and closes the
// medium, reads and writes bytes, keeps positions, detects what kind of data
// an existing unit holds and skips file marks. Four drivers derive from it:
// FILE and RWW_FILE (v66_file_device.h, v66_rww_file_device.h), TAPE
// (v66_tape_device.h) and CONNECT (v66_connect_device.h); the registry
// (v66_registry.h) makes them by name.
//
// A device's life: made with its parent, SetAccess, PutSUL for a new unit,
// Open (an existing unit is detected and its label read; a new one gets its
// label written), reads, writes, skips and positioning, Close, destruction.
// A device is opened once: Open on a device that is open or was closed does
// nothing and answers 0.
//
// Failures raise V66 ids on the device (e66_msg.h). Counts of bytes moved
// are 32-bit (one call moves at most one visible record); positions, skips
// and file sizes are 64-bit.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/export.h"
#include "framesrv/engine/v66_label.h"
#include "framesrv/engine/v66_unit_warnings.h"

namespace framesrv {

class v66_RereadableFile;

// Access modes: the codes of v66_AccessModeName.
inline constexpr int32_t kReadShared = 0;
inline constexpr int32_t kReadLocked = 1;
inline constexpr int32_t kWriteNewShared = 2;
inline constexpr int32_t kWriteNewLocked = 3;
inline constexpr int32_t kReadWriteNewShared = 4;
inline constexpr int32_t kReadWriteNewLocked = 5;
inline constexpr int32_t kReadWriteExistingShared = 6;
inline constexpr int32_t kReadWriteExistingLocked = 7;

// Structures: the codes of v66_StructureName; -1 is unknown.
inline constexpr int32_t kStructureUnknown = -1;
inline constexpr int32_t kStructureVisibleRecord = 0;
inline constexpr int32_t kStructureRms = 1;
inline constexpr int32_t kStructureTif = 2;

// Behaviour flags: the indexes of v66_BehaviorName.
inline constexpr int32_t kBehaviorCustom = 0;
inline constexpr int32_t kBehaviorRandomAccess = 1;
inline constexpr int32_t kBehaviorUpdate = 2;
inline constexpr int32_t kBehaviorVariableBlocks = 3;
inline constexpr int32_t kBehaviorFileMarks = 4;
inline constexpr int32_t kBehaviorExclusive = 5;
inline constexpr int32_t kBehaviorReadAfterWrite = 6;
inline constexpr int32_t kBehaviorCount = 7;

// Seek directions of v66_VirtualDevice::Skip.
inline constexpr int32_t kSkipForward = 0;
inline constexpr int32_t kSkipBackward = 1;

// What the caller tells a device about the unit it is to reach. A plain
// record, copied whole; texts are NUL-terminated (a device cuts a text that
// fills its field).
struct v66_DeviceAccess {
  char name[1025];      // a path, a tape name, or a stream's name
  char driverType[41];  // must name the device's driver
  int32_t accessMode;   // kReadShared ...; -1 unset
  int32_t structure;    // kStructureVisibleRecord ...; -1 unknown
  int32_t reserved1[2];
  FILE* stream;  // CONNECT: the caller's open stream; null otherwise
  int32_t reserved2[2];
  int32_t rewindOnClose;  // TAPE: rewind when the device closes
  int32_t unloadOnClose;  // TAPE: unload when the device closes (before rewinding)
  uint8_t tapeFlag;       // TAPE; 0
};

// What a device that uses file marks may be given to call at a mark: the
// device's three position words and the caller's data. No driver calls it.
using v66_FileMarkRoutine = void (*)(const int64_t position[3], void* userData);
struct v66_FileMarkCallback {
  v66_FileMarkRoutine callback;
  void* userData;
};

// A reader that keeps bytes a device handed out where they stand
// (v66_VirtualDevice::ReadInPlace): told once, before the device overwrites
// or frees them, to take its own copies.
class v66_InPlaceReader {
 public:
  virtual void KeepOwnCopies() = 0;

 protected:
  ~v66_InPlaceReader() = default;
};

// Exported: the driver factories (CreateFileDeviceDriver ...) hand devices
// out to programs.
class FRAMESRV_API v66_VirtualDevice : public e66_Root {
 public:
  // The root with that parent; no callback, every flag and count 0, the label
  // unset (Reset). Drivers finish with ClearAccess, InitBehavior and
  // AddThisSub (finish_construction).
  explicit v66_VirtualDevice(e66_Root* parent);

  // 2 for the base and CONNECT, 3 FILE, 6 RWW_FILE, 7 TAPE.
  int32_t ClassId() const override;

  // The label record unset and its text empty; 0.
  virtual int32_t Reset();
  // Sequence 0, major version -1, edition 100, binding edition 0, record
  // format -1, maximum length 0, producer -1, texts empty; the label text
  // stays.
  virtual void ClearLabel();
  // Copies at most count characters of text into the label text from index,
  // stopping at a NUL or a byte of 128 or more: the number copied. When index
  // + count passes 128 nothing changes and the answer is index + count.
  virtual int64_t PutLabelText(const char* text, uint32_t index, uint32_t count);
  // Whether the nine bytes at buffer begin a label ("V" at 4, "." at 6, none
  // below 32): byte 5 "1" makes major version 1 and label length 80, "2"
  // version 2 and 128. Answers whether a label length is known.
  virtual int32_t IsLabel(const uint8_t* buffer);
  // Version 1: a 2-byte big-endian length of at least 20, then FF 01. Other
  // versions: a 4-byte length of at least 32, then FF and the version.
  virtual int32_t IsVisibleRecordHeader(const uint8_t* buffer, int32_t version) const;
  // Reads the first 33 bytes of an existing unit and tells its structure
  // (kStructureVisibleRecord, kStructureRms, kStructureTif, or -1), setting
  // the major version and label length where they show; a LIS unit raises
  // OpenLISFormat. A unit shorter than 33 bytes is judged on what it has.
  // Rewinds once afterwards.
  virtual int32_t DetectFormat();
  // Reads the label (80 or 128 bytes) into the label text and decodes it;
  // the rest of a FIXREC label record is passed over.
  virtual void ReadSUL();
  // Writes the label text, cut or blank-padded to the label length, with
  // WriteRaw: its answer.
  virtual int32_t WriteSUL();
  // The first call rewinds to the start (its answer); later ones do nothing
  // and answer 0.
  virtual int32_t RewindOnce();
  // Tells the parent a device attached (code 2); NoSuper without a parent.
  virtual int32_t AddThisSub();
  // Tells the parent the device detaches (code 2).
  virtual void RemoveThisSub();

  virtual int32_t HasAccess() const;
  // Takes the caller's label record and encodes it; on success the label is
  // valid. A refused record leaves the device's record as it was and the id
  // is thrown on.
  virtual void PutSUL(const v66_StorageUnitLabel* label);
  virtual void GetSUL(v66_StorageUnitLabel* out) const;
  virtual int32_t HasSUL() const;
  virtual int32_t IsLabelKnown() const;
  virtual uint32_t GetLastReadCount() const;
  virtual uint32_t GetLastWriteCount() const;
  // Devices that support update: back to the start and the label written
  // again (WriteSUL's answer). 0 otherwise.
  virtual int32_t RewriteLabel();
  // RewindToStart; when that answers 1, end of data is cleared and the label
  // passed over. Answers RewindToStart's answer.
  virtual int32_t Rewind();
  // Keep or give back the callback, only on devices that use file marks: 1
  // there, 0 elsewhere.
  virtual int32_t SetFileMarkCallback(const v66_FileMarkCallback* callback);
  virtual int32_t GetFileMarkCallback(v66_FileMarkCallback* out) const;
  // Decodes a caller's label record (its text blank-padded to 128) without
  // touching the device's own: DecodeSUL's answer.
  virtual int32_t DecodeLabelText(v66_StorageUnitLabel* record);
  // Passes over what is left of the current record; the base has none.
  virtual void SkipRestOfRecord();
  // The behaviour flag of that index; 0 outside 0 to 6.
  virtual int32_t QryDeviceBehavior(int32_t index) const;

  // Each driver's own.
  virtual int32_t RewindToStart() = 0;
  // When a label length is known and the position is inside the label, moves
  // to its end.
  virtual void SkipLabel() = 0;
  // Name empty, the driver's own type, mode and structure -1, the rest 0.
  virtual void ClearAccess() = 0;
  virtual void InitBehavior() = 0;
  virtual uint32_t WriteRaw(const void* buffer, uint32_t count) = 0;
  virtual void SetAccess(const v66_DeviceAccess* access) = 0;
  virtual void GetAccess(v66_DeviceAccess* out) const = 0;
  virtual int32_t Open() = 0;
  virtual void Close() = 0;
  // Bytes delivered; fewer than asked means the end of the data was reached.
  virtual uint32_t Read(void* buffer, uint32_t count) = 0;
  virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
  virtual int32_t SkipFiles(int32_t count, int32_t* skipped) = 0;
  virtual void SkipToEndOfData() = 0;
  virtual void BeginLogicalFile() = 0;
  virtual void EndLogicalFile() = 0;
  virtual void SetLogicalFileOpen(int32_t flag) = 0;
  virtual int32_t GetPosition(int64_t out[3]) = 0;
  virtual int32_t SetPosition(const int64_t position[3]) = 0;
  // direction kSkipForward or kSkipBackward.
  virtual int32_t Skip(int32_t direction, uint64_t count, uint64_t* moved) = 0;
  virtual void Flush() = 0;
  // While `on`, a device may gather what is written into larger system
  // writes; turning it off hands the bytes gathered to the system (raising
  // WriteError when that fails). Bytes gathered also go out at Flush, at a
  // read or a move of the stream, and at Close. Devices that write each
  // record as it comes ignore it.
  virtual void GatherWrites(bool /*on*/) {}
  // Read(count) without the copy, where the device holds the next `count`
  // bytes of the unit in a block of its own, the `before` bytes of the unit
  // just before them too: the first of those `before` bytes, the device
  // moved on as Read would have. They stay there until `reader` is told
  // (before the block is overwritten or freed). Null, nothing moved,
  // wherever the bytes would have to be copied (the base, tapes, streams,
  // framed files and units open for writing always).
  virtual uint8_t* ReadInPlace(uint32_t /*count*/, uint32_t /*before*/,
                               v66_InPlaceReader* /*reader*/) {
    return nullptr;
  }
  // The unit's file read again by offset (v66_rereadable_file.h), made at
  // the first ask, where the bytes read stay as they were read: a FILE or
  // RWW_FILE unit open only for reading, unframed, in a regular file (a
  // writer the reader follows only appends). Null elsewhere (the base,
  // tapes, streams, framed files, units open for writing).
  virtual const std::shared_ptr<v66_RereadableFile>* RereadableFile() { return nullptr; }
  // The file the unit is open on, known across opens (v66_unit_warnings.h):
  // a FILE or RWW_FILE unit in a regular file. None elsewhere.
  virtual std::optional<v66_UnitIdentity> UnitIdentity() { return std::nullopt; }
  // Whether a warning about the unit's bytes (`warning` tells it apart) is
  // printed: the first time this process meets it on this file, and always
  // on a unit without an identity.
  bool FirstWarning(std::string_view warning);

  // The label text from the record's fields (v66_label.cpp). Refused values
  // raise; adjusted ones are notified.
  void EncodeSUL();
  // The record's fields from the label text: 1 when every field was good;
  // bad ones are notified and replaced by defaults. Never raises. A label
  // read from the unit gives its bytes (`read_bytes`): its warnings are
  // told of once a file (e66_NotifyOnce); one a caller hands in gives none,
  // and its warnings are always printed.
  int32_t DecodeSUL(std::string_view read_bytes);

  // The executive above the device, or null.
  e66_Root* GetExecutive() const;

 protected:
  // Ends a driver's constructor: ClearAccess, InitBehavior and AddThisSub;
  // when one raises, the device is closed, detached from its parent, and the
  // id thrown on.
  void finish_construction();

  // The unit's name for messages.
  const char* unit_name() const { return access_.name; }
  bool is_open() const { return open_for_reading_ || open_for_writing_; }
  // Access accepted, not open, never closed.
  bool ready_to_open() const { return access_set_ && !is_open() && !closed_; }
  uint32_t label_length_for_version() const;

  // The checks SetAccess shares; each raises its V66 id. `record` is the
  // caller's, already copied with its texts cut to their fields.
  void check_driver_type(const v66_DeviceAccess& record, const char* driverName);
  void check_unit_name(const v66_DeviceAccess& record);
  // Modes outside 0 to 7, update or exclusive access the behaviour flags do
  // not allow, and (when asked) writing a legacy encapsulation.
  void check_access_mode(const v66_DeviceAccess& record, bool refuseLegacyWrites);
  [[noreturn]] void raise_access_mode(uint32_t id, const v66_DeviceAccess& record);

  // Reads `count` bytes with `read` (given a buffer and a count, it answers
  // the bytes it delivered) and drops them: the bytes read, fewer at the end
  // of the data.
  template <typename Reader>
  static uint64_t drop_bytes(uint64_t count, Reader&& read) {
    uint8_t dropped[4096];
    uint64_t done = 0;
    while (done < count) {
      const auto step = static_cast<uint32_t>(std::min<uint64_t>(count - done, sizeof dropped));
      const uint32_t got = read(dropped, step);
      done += got;
      if (got < step) break;
    }
    return done;
  }
  // The record emptied, with the driver's type.
  void clear_access_record(const char* driverName);

  v66_StorageUnitLabel label_;
  v66_DeviceAccess access_;
  v66_FileMarkCallback file_mark_callback_;
  int32_t behavior_[kBehaviorCount];
  bool access_set_;
  bool label_valid_;
  bool rewound_once_;
  uint32_t label_length_;  // 0 none known, 80 or 128
  int64_t data_start_;
  uint32_t last_read_count_;
  uint32_t last_write_count_;
  bool new_unit_;
  bool open_for_reading_;
  bool open_for_writing_;
  bool end_of_data_;
  bool closed_;
};

// Copies a caller's access record, cutting texts that fill their fields.
v66_DeviceAccess copy_access_record(const v66_DeviceAccess& record);

// A text with its trailing characters of value 32 or below and 128 or above
// cut, in place.
void trim_label_text(char* text);

}  // namespace framesrv

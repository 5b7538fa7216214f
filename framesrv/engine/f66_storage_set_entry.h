#pragma once
// One storage set of an engine storage set (f66_storage_set.h): a slot of
// its table, owning the binding (b66_binding.h) through which the set's
// storage units are opened one after the other and its logical records read
// or written. Its access mode makes it the reader (modes 0 and 1), a pure
// output (2 and 3) or both (4 to 7).
//
// Every operation that reaches the binding catches the binding's failure,
// keeps it as the entry's last error and throws it on; the failures the
// storage-set layer names itself are raised as F66 ids instead (opening a
// unit, fetching body bytes). An id 0 is kept and thrown as utilbase's
// generic failure.

#include <atomic>
#include <cstdint>
#include <memory>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/engine/f66_context.h"
#include "framesrv/engine/f66_record_buffer.h"
#include "framesrv/engine/v66_device.h"

namespace framesrv {

class f66_StorageSet;

// Fetch everything that is left of the current record.
inline constexpr uint32_t kFetchRest = 0xFFFFFFFF;

class f66_StorageSetEntry final : public e66_Root {
 public:
  // Builds the binding and tells the storage set (class id 12), which puts
  // the entry into a slot.
  explicit f66_StorageSetEntry(f66_StorageSet* parent);
  // The binding goes first (it ends a logical file still open), then the
  // storage set is told.
  ~f66_StorageSetEntry() override;

  int32_t ClassId() const override;

  virtual f66_StorageSet* GetStorageSet() const;
  // Nothing unless open; else CloseLogicalRecord and the binding's.
  virtual void CloseLogicalFile();
  // Writes the body assembled in the shared buffer (its position counts the
  // bytes) into the record open on this entry and closes it: 1; 0 when the
  // unit could take no more (EndOfStorageSet kept as last error). Read-only
  // entries answer 1 at once.
  virtual int32_t CloseLogicalRecord();
  // The unit closed; open and enabled 0. 1.
  virtual int32_t CloseStorageSet();
  // The binding's copy of its current record into the target's binding. A
  // failure is the target's to keep (f66_StorageSet::CopyLogicalRecordTo).
  virtual void CopyLogicalRecordBody(int32_t sequentialOnly, f66_StorageSetEntry* target,
                                     const b66_RecordDescriptor* d);
  // The binding's CopyPlainRecords into the target's binding, failures
  // passed on as CopyLogicalRecordBody passes them.
  virtual uint32_t CopyPlainRecords(int32_t sequentialOnly, f66_StorageSetEntry* target,
                                    std::atomic<int>* stop, std::atomic<int>* count);
  // The next record's descriptor: 1, or 0 at the end of the storage set
  // (last error EndOfStorageSet). An output record open here is closed
  // first.
  virtual int32_t ReadLogicalRecordHeader(b66_RecordDescriptor* out);
  // The last record ReadLogicalRecordHeader found was taken quietly: from
  // the visible record in hand, with nothing written, called back or
  // noticed on the way (what the caller holds is as it left it).
  bool FoundQuietly() const { return found_quietly_; }
  // Opens an output record: 1, or 0 with the failure kept as last error.
  virtual int32_t OpenLogicalRecord(const b66_RecordDescriptor* d);
  // LogicalFileOutOfOrder unless the number is above the entry's current
  // one. 1.
  virtual int32_t OpenLogicalFile(int32_t trailingLength, uint32_t sequenceNumber);
  // Opens a unit: the first, or a continuation with the same access mode
  // (CantChangeMode otherwise). The device's failures become
  // SUOpenLISFormat or SUOpenUnknownFormat (both thrown unreported: the
  // device's line names the unit) or SUCantOpen. 1.
  virtual int32_t OpenStorageSet(v66_StorageUnitLabel* label, v66_DeviceAccess* access);
  virtual int32_t GetAccessMode() const;
  // The binding's answer; 0 while no unit is open.
  virtual int32_t QryDeviceBehavior(int32_t what) const;
  // Where the current record is (SSNotOpen when the entry is not open).
  virtual void GetInfo(f66_Context* out);
  // This and the answers below it that are defined here: every record's
  // reading asks them.
  virtual int32_t IsEnabled() const { return enabled_; }
  virtual void GetEndOfUnitCallback(f66_EndOfUnitCallback* out) const;
  // Keeps the pair and has the binding call it (with the storage set and
  // this entry's slot) at the end of a unit.
  virtual void SetEndOfUnitCallback(const f66_EndOfUnitCallback* pair);
  virtual uint32_t GetFileSequenceNumber() const { return file_sequence_number_; }
  virtual int32_t GetExplicitFlag() const { return descriptor_.explicitly_formatted; }
  virtual uint32_t GetLastError() const;
  virtual int32_t IsOpen() const { return open_; }
  virtual int32_t IsRecordOpen() const;
  virtual void GetDescriptor(b66_RecordDescriptor* out) const;
  // The body bytes of the current record not fetched yet, measured without
  // fetching them (NotOpenForRead on a write-only entry).
  virtual uint64_t GetRemainingBytes();
  virtual int32_t GetSequentialOnly() const;
  // Appends n more body bytes of the current record to the shared buffer
  // (kFetchRest: all that is left); nothing when the record is complete.
  // resetPosition puts the position at 0. A buffer that cannot hold them
  // raises CantReadLR.
  virtual void Fetch(uint32_t n, int32_t resetPosition);
  // Fetch of a whole body the binding has at hand (its length as
  // WholeBodyAtHand answered: one segment in the visible record in hand,
  // no longer than the buffer's room) into the empty buffer, the position
  // at 0: the buffer and the binding left as Fetch leaves them, without its
  // measures and steps (every frame-data record passes here). The buffer
  // views the body where the binding holds it; every call into the
  // binding that may read on, seek or close keeps the bytes in the
  // buffer's block first.
  void FetchWholeBodyAtHand(uint32_t length);
  // To the record at the saved address, with the saved enabled flag.
  virtual void Seek(const f66_Context* ctx);
  virtual void RereadLogicalRecord();
  virtual void Rewind();
  virtual void SeekAppendPosition();
  virtual void SkipToEnd(b66_SkipResult* out);
  // Behind the last record of the unit, also one another writer added
  // while this entry read.
  virtual void PositionForAppend();
  virtual void SetRecordBuffer(f66_RecordBuffer* buffer);
  virtual void SetEnabled(int32_t flag);
  // 0 is no sequence number: the binding's current one is taken instead,
  // with the warning InvalidSequenceNumber.
  virtual void SetFileSequenceNumber(uint32_t n);
  virtual void SetDescriptor(const b66_RecordDescriptor& d);
  virtual void SetLastError(uint32_t id);
  virtual void SetOpen(int32_t flag);
  virtual void SetRecordOpen(int32_t flag);
  virtual void SetSequentialOnly(int32_t flag);
  virtual void SkipFormatBytes(uint32_t n, b66_SkipResult* out);

  b66_Binding& binding() { return *binding_; }
  // Opened for reading only: it never writes a record (CloseLogicalRecord
  // answers 1 at once).
  bool read_only() const {
    return unit_.accessMode == kReadShared || unit_.accessMode == kReadLocked;
  }

 private:
  static int32_t relay_end_of_unit(b66_Binding* binding, void* entry);
  // The record buffer's body copied into its block when the buffer views
  // it where a binding holds it (FetchWholeBodyAtHand): before the binding
  // reads on, seeks, closes or goes. The buffer is shared by the storage
  // set's entries, so every entry keeps it before calling its binding.
  void keep_buffer_bytes() {
    if (buffer_ != nullptr) buffer_->KeepBytes();
  }
  // Runs a binding operation: a failure is kept as last error and thrown
  // on (an id 0 as the generic failure).
  template <typename Call>
  auto guarded(Call&& call) -> decltype(call());
  // Keeps the id as last error and raises it.
  [[noreturn]] void fail(uint32_t id);
  // A failure of the binding while the current record is read: no record
  // and a unit not open for input become the F66 ids, others are kept and
  // thrown on.
  [[noreturn]] void fail_reading(const e66_Exception& thrown);
  // The rest of the current body, measured by moving through it and back.
  uint64_t measure_rest();

  std::unique_ptr<b66_Binding> binding_;
  b66_RecordDescriptor descriptor_;
  uint32_t file_sequence_number_ = 0;
  int32_t output_record_open_ = 0;
  bool found_quietly_ = false;
  uint32_t last_error_ = 0;
  f66_RecordBuffer* buffer_ = nullptr;
  int32_t open_ = 0;
  int32_t enabled_ = 0;
  v66_DeviceAccess unit_{};
  int32_t units_opened_ = 0;
  int32_t record_open_ = 0;
  int32_t sequential_only_ = 0;
  f66_EndOfUnitCallback end_of_unit_;
};

}  // namespace framesrv

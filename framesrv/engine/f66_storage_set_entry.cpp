/*
 * Puts one slot of a storage set on top of its binding: calls go down to the binding, exceptions
 * coming up are recorded in last_error_, and some are turned into F66 ids. After OpenStorageSet,
 * output runs through OpenLogicalRecord, bytes placed in the shared buffer and CloseLogicalRecord;
 * input runs through ReadLogicalRecordHeader and Fetch. The buffer may merely view bytes that a
 * binding holds, so they are kept before a binding call that could move on. Some failures come
 * back as a 0 result with last_error_ set, others as exceptions, so a caller has to handle both.
 */
#include "framesrv/engine/f66_storage_set_entry.h"

#include <algorithm>
#include <limits>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// An id 0 caught from below is no id: the generic failure stands for it.
uint32_t caught_id(const e66_Exception& thrown) {
  return thrown.id() == 0 ? platform::kUtlGenericFailure : thrown.id();
}

}  // namespace

// Access mode -1 matches none of the modes, so before the first open the entry counts neither as
// read-only nor as write-only. The parent is told last, when the binding exists, so it is not
// handed an entry without one.
f66_StorageSetEntry::f66_StorageSetEntry(f66_StorageSet* parent) : e66_Root(parent) {
  unit_.accessMode = -1;
  unit_.structure = kStructureUnknown;
  // The nothrow form turns a failed allocation of the binding object into a null pointer, which is
  // then raised as an engine error instead of std::bad_alloc.
  binding_.reset(new (std::nothrow) b66_Binding(this));
  if (binding_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  parent->OnChildAttached(this, kClassEngineStorageSetEntry);
}

f66_StorageSetEntry::~f66_StorageSetEntry() {
  // The binding may still write (an open logical file is ended) and call
  // back with this entry's slot, so it goes while the slot is ours.
  keep_buffer_bytes();
  binding_.reset();
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) {
    // An exception leaving a destructor would end the process, so a failure of the parent's detach
    // handling stops here.
    try {
      parent->OnChildDetached(this, kClassEngineStorageSetEntry);
    } catch (const e66_Exception&) {
    }
  }
}

int32_t f66_StorageSetEntry::ClassId() const { return kClassEngineStorageSetEntry; }

f66_StorageSet* f66_StorageSetEntry::GetStorageSet() const {
  e66_Root* found = nullptr;
  if (FindSuper(&found, kClassEngineStorageSet) == 0) return nullptr;
  return static_cast<f66_StorageSet*>(found);
}

// Example: id 57 is stored and the same exception object goes on; id 0 is stored as the generic
// failure, which differs from the thrown id, so a new exception carrying it is thrown. A success
// does not reset last_error_, which therefore tells of the latest failure, not of the latest call.
template <typename Call>
auto f66_StorageSetEntry::guarded(Call&& call) -> decltype(call()) {
  keep_buffer_bytes();
  try {
    return call();
  } catch (const e66_Exception& thrown) {
    last_error_ = caught_id(thrown);
    if (last_error_ != thrown.id()) throw e66_Exception(last_error_);
    throw;
  }
}

void f66_StorageSetEntry::fail(uint32_t id) {
  last_error_ = id;
  e66_Raise(this, id);
}

// Each call of fail throws, so the checks work as a chain and the last lines see only ids that are
// not translated.
void f66_StorageSetEntry::fail_reading(const e66_Exception& thrown) {
  if (thrown.id() == B66::NoCurrentLogicalRecord) fail(F66::NoCurrentLR);
  if (thrown.id() == B66::NotOpenForRead) fail(F66::NotOpenForRead);
  last_error_ = caught_id(thrown);
  if (last_error_ != thrown.id()) throw e66_Exception(last_error_);
  throw thrown;
}

// The record goes first so that a body still in the buffer is written ahead of the end of the
// logical file. On a read-only entry that step returns at once.
void f66_StorageSetEntry::CloseLogicalFile() {
  if (open_ == 0) return;
  CloseLogicalRecord();
  guarded([&] { binding_->CloseLogicalFile(); });
}

int32_t f66_StorageSetEntry::CloseLogicalRecord() {
  if (read_only()) return 1;
  keep_buffer_bytes();
  try {
    // The position is the count of bytes to write, so a record with nothing assembled is closed
    // without a body write. The test is on record_open_, which SetRecordOpen can also set.
    if (buffer_ != nullptr && buffer_->position > 0 && record_open_ != 0) {
      binding_->WriteLogicalRecordBytes(buffer_->data(), buffer_->position);
    }
    binding_->CloseLogicalRecord();
  } catch (const e66_Exception& thrown) {
    // Both flags drop before anything is thrown, so after a failure the entry does not take the
    // lost record for an open one.
    record_open_ = output_record_open_ = 0;
    // A body the unit could not take leaves the binding's record open; it
    // is given up, so that the next record does not close it again.
    try {
      binding_->CloseLogicalRecord();
    } catch (const e66_Exception&) {
    }
    if (thrown.id() == B66::EndOfStorageSet) {
      last_error_ = F66::EndOfStorageSet;
      return 0;
    }
    // The inner handler has ended here, so the plain throw passes on the first exception and not
    // one from the second close.
    last_error_ = caught_id(thrown);
    if (last_error_ != thrown.id()) throw e66_Exception(last_error_);
    throw;
  }
  record_open_ = output_record_open_ = 0;
  return 1;
}

int32_t f66_StorageSetEntry::CloseStorageSet() {
  // The flags drop first, so the entry counts as closed even if the binding throws. units_opened_
  // and unit_ stay, which is why the next unit must be opened in the same mode.
  open_ = enabled_ = 0;
  guarded([&] { binding_->CloseStorageUnit(); });
  return 1;
}

// This follows the id rule of guarded but leaves last_error_ of this source entry untouched.
void f66_StorageSetEntry::CopyLogicalRecordBody(int32_t sequentialOnly, f66_StorageSetEntry* target,
                                                const b66_RecordDescriptor* d) {
  keep_buffer_bytes();
  try {
    binding_->CopyLogicalRecordBody(sequentialOnly, target->binding_.get(), d);
  } catch (const e66_Exception& thrown) {
    if (caught_id(thrown) != thrown.id()) throw e66_Exception(caught_id(thrown));
    throw;
  }
}

uint32_t f66_StorageSetEntry::CopyPlainRecords(int32_t sequentialOnly, f66_StorageSetEntry* target,
                                               std::atomic<int>* stop, std::atomic<int>* count) {
  keep_buffer_bytes();
  try {
    return binding_->CopyPlainRecords(sequentialOnly, target->binding_.get(), stop, count);
  } catch (const e66_Exception& thrown) {
    if (caught_id(thrown) != thrown.id()) throw e66_Exception(caught_id(thrown));
    throw;
  }
}

int32_t f66_StorageSetEntry::ReadLogicalRecordHeader(b66_RecordDescriptor* out) {
  // Reset first, so that an end or a failure does not leave the answer of an earlier record
  // standing.
  found_quietly_ = false;
  // Taken before the close, which clears output_record_open_; a record written on the way means
  // the find was not quiet.
  const bool wrote = output_record_open_ != 0;
  if (wrote) CloseLogicalRecord();
  keep_buffer_bytes();
  try {
    // The end can arrive as a 0 result or as an EndOfStorageSet exception; both give the caller 0
    // and the same last error. descriptor_ changes only when a record was found.
    if (binding_->NextLogicalRecord(out) == 0) {
      last_error_ = F66::EndOfStorageSet;
      return 0;
    }
  } catch (const e66_Exception& thrown) {
    last_error_ = thrown.id() == B66::EndOfStorageSet ? F66::EndOfStorageSet : caught_id(thrown);
    if (last_error_ == F66::EndOfStorageSet) return 0;
    if (last_error_ != thrown.id()) throw e66_Exception(last_error_);
    throw;
  }
  descriptor_ = *out;
  const uint32_t number = binding_->QryFileSequenceNumber();
  // A number 0 is noticed.
  found_quietly_ = !wrote && number != 0 && binding_->FoundAtHand();
  SetFileSequenceNumber(number);
  return 1;
}

// A failure of the binding's open is not thrown but returned as 0. Closing the previous output
// record can still throw; if it answers 0 because the unit is full, the new record is not started.
int32_t f66_StorageSetEntry::OpenLogicalRecord(const b66_RecordDescriptor* d) {
  if (output_record_open_ != 0) {
    const int32_t closed = CloseLogicalRecord();
    if (closed == 0) return closed;
  }
  keep_buffer_bytes();
  try {
    binding_->OpenLogicalRecord(d);
  } catch (const e66_Exception& thrown) {
    if (thrown.id() == B66::EndOfStorageSet) {
      last_error_ = F66::EndOfStorageSet;
    } else if (thrown.id() == B66::NotOpenForWrite) {
      last_error_ = F66::NotOpenForWrite;
    } else {
      last_error_ = caught_id(thrown);
    }
    output_record_open_ = 0;
    return 0;
  }
  record_open_ = output_record_open_ = 1;
  descriptor_ = *d;
  return 1;
}

int32_t f66_StorageSetEntry::OpenLogicalFile(int32_t trailingLength, uint32_t sequenceNumber) {
  // Numbers must rise but may leave gaps: after 4, both 3 and 4 are refused while 5 or 9 pass. The
  // start value 0 makes 0 itself invalid.
  if (sequenceNumber <= file_sequence_number_) {
    last_error_ = F66::LogicalFileOutOfOrder;
    e66_Raise(this, F66::LogicalFileOutOfOrder, sequenceNumber, file_sequence_number_);
  }
  guarded([&] { binding_->OpenLogicalFile(trailingLength, sequenceNumber); });
  // Stored only after the binding succeeded, so a number whose open failed can be tried again.
  file_sequence_number_ = sequenceNumber;
  return 1;
}

int32_t f66_StorageSetEntry::OpenStorageSet(v66_StorageUnitLabel* label, v66_DeviceAccess* access) {
  // The mode is compared only once a unit has been opened. A failed open takes its count back, so
  // after a failed first open another mode may still be chosen.
  if (units_opened_ > 0 && access->accessMode != unit_.accessMode) fail(F66::CantChangeMode);
  ++units_opened_;
  keep_buffer_bytes();
  try {
    binding_->OpenStorageUnit(label, access);
  } catch (const e66_Exception& thrown) {
    --units_opened_;
    // A LIS or an unknown format: the device has told of it, naming the
    // unit; said again here, the same reason without the name followed it.
    const auto unreported = [this](uint32_t id) {
      last_error_ = id;
      throw e66_Exception(id);
    };
    // The lambda always throws, so the final fail is reached only for other ids, which all become
    // SUCantOpen.
    if (thrown.id() == V66::OpenLISFormat) unreported(F66::SUOpenLISFormat);
    if (thrown.id() == V66::OpenUnknownFormat) unreported(F66::SUOpenUnknownFormat);
    fail(F66::SUCantOpen);
  }
  open_ = enabled_ = 1;
  // Copied after the binding's call, so later mode checks use the access data as that call left
  // it.
  unit_ = *access;
  return 1;
}

int32_t f66_StorageSetEntry::GetAccessMode() const { return unit_.accessMode; }

int32_t f66_StorageSetEntry::QryDeviceBehavior(int32_t what) const {
  return open_ != 0 ? binding_->QryDeviceBehavior(what) : 0;
}

// The address is asked for last; if that throws, the other three fields of out are already filled.
// Seek takes the same context back.
void f66_StorageSetEntry::GetInfo(f66_Context* out) {
  if (open_ == 0) fail(F66::SSNotOpen);
  out->file_sequence_number = binding_->QryFileSequenceNumber();
  out->section_number = binding_->QryFileSectionNumber();
  out->enabled = enabled_;
  guarded([&] { binding_->QryCurrentLogicalRecordVA(&out->address); });
}

void f66_StorageSetEntry::GetEndOfUnitCallback(f66_EndOfUnitCallback* out) const {
  *out = end_of_unit_;
}

// The binding knows only the entry pointer it was registered with. The slot is looked up at the
// time of the call, so it is the current one; without a callback or a storage set the answer is 0.
int32_t f66_StorageSetEntry::relay_end_of_unit(b66_Binding* /*binding*/, void* entry) {
  auto* self = static_cast<f66_StorageSetEntry*>(entry);
  f66_StorageSet* storageSet = self->GetStorageSet();
  if (self->end_of_unit_.function == nullptr || storageSet == nullptr) return 0;
  return self->end_of_unit_.function(storageSet, storageSet->FindStorageSet(self),
                                     self->end_of_unit_.user_data);
}

// A null pair removes the callback. The relay carries this as a bare pointer, which holds because
// the entry owns the binding and destroys it first.
void f66_StorageSetEntry::SetEndOfUnitCallback(const f66_EndOfUnitCallback* pair) {
  end_of_unit_ = pair != nullptr ? *pair : f66_EndOfUnitCallback{};
  b66_EndOfUnitCallback relay;
  if (end_of_unit_.function != nullptr) relay = {&f66_StorageSetEntry::relay_end_of_unit, this};
  binding_->SetEndOfUnitCallback(&relay);
}

uint32_t f66_StorageSetEntry::GetLastError() const { return last_error_; }

int32_t f66_StorageSetEntry::IsRecordOpen() const { return record_open_; }

void f66_StorageSetEntry::GetDescriptor(b66_RecordDescriptor* out) const { *out = descriptor_; }

// Needs a record buffer to be set. Example: with a step of 1000 and 2500 bytes left, the moves are
// 1000, 1000, 500 and 0, giving 2500, and then the position goes back by 2500.
uint64_t f66_StorageSetEntry::measure_rest() {
  const uint32_t step = std::max<uint32_t>(buffer_->capacity(), kRecordBufferCapacity);
  uint64_t rest = 0;
  keep_buffer_bytes();
  try {
    for (;;) {
      const uint32_t moved = binding_->SeekInLogicalRecord(step, 0, 0);
      if (moved == 0) break;
      rest += moved;
    }
    for (uint64_t back = rest; back > 0;) {
      // The total is 64 bits wide but one move takes 32, so a rest of 5000000000 goes back in two
      // moves, 4294967295 and 705032705.
      const auto step_back =
          static_cast<uint32_t>(std::min<uint64_t>(back, std::numeric_limits<uint32_t>::max()));
      binding_->SeekInLogicalRecord(step_back, 1, 0);
      back -= step_back;
    }
  } catch (const e66_Exception& thrown) {
    fail_reading(thrown);
  }
  return rest;
}

uint64_t f66_StorageSetEntry::GetRemainingBytes() {
  if (unit_.accessMode == kWriteNewShared || unit_.accessMode == kWriteNewLocked) {
    fail(F66::NotOpenForRead);
  }
  return measure_rest();
}

int32_t f66_StorageSetEntry::GetSequentialOnly() const { return sequential_only_; }

// Needs a record buffer to be set. While complete is set nothing is read, so it must be 0 again
// before the next record's bytes are asked for.
void f66_StorageSetEntry::Fetch(uint32_t n, int32_t resetPosition) {
  f66_RecordBuffer& b = *buffer_;
  if (b.complete != 0) return;
  keep_buffer_bytes();
  const uint64_t wanted = n == kFetchRest ? measure_rest() : n;
  // Summed in 64 bits, since length plus n could wrap in 32 and pass for a small need. With 300
  // bytes held and 500 wanted, 800 is compared with the capacity.
  const uint64_t needed = uint64_t{b.length()} + wanted;
  if (needed > b.capacity()) {
    // The range check comes before the cast: a rest of 4294967296 would otherwise turn into 0.
    if (wanted > std::numeric_limits<uint32_t>::max() ||
        b.EnsureRoom(static_cast<uint32_t>(wanted)) == 0) {
      fail(F66::CantReadLR);
    }
  } else if (needed > kRecordBufferCapacity) {
    // A large record's buffer is cut back to what it needs.
    if (b.SetCapacity(static_cast<uint32_t>(needed)) == 0) fail(F66::CantReadLR);
  }
  uint32_t left = 0;
  int32_t end = 0;
  uint32_t got = 0;
  try {
    got = binding_->ReadLogicalRecordBytes(b.data() + b.length(), static_cast<uint32_t>(wanted),
                                           sequential_only_, &left, &end);
  } catch (const e66_Exception& thrown) {
    fail_reading(thrown);
  }
  // The length grows by what was delivered, not by what was wanted, and complete follows the
  // binding's end flag.
  b.set_used(b.length() + got);
  b.bytes_read += got;
  b.fetched = 1;
  b.bytes_left = left;
  b.complete = end != 0 ? 1 : 0;
  if (resetPosition != 0) b.position = 0;
}

// Unlike Fetch, this tests neither complete nor the length and does not record a failure in
// last_error_; the caller must have checked the body beforehand.
void f66_StorageSetEntry::FetchWholeBodyAtHand(uint32_t length) {
  f66_RecordBuffer& b = *buffer_;
  b.ViewBytes(binding_->TakeWholeBodyAtHand(sequential_only_), length);
  b.bytes_read += length;
  b.fetched = 1;
  b.bytes_left = 0;
  b.complete = 1;
  b.position = 0;
}

void f66_StorageSetEntry::Seek(const f66_Context* ctx) {
  if (open_ == 0) fail(F66::SSNotOpen);
  if (unit_.accessMode == kWriteNewShared || unit_.accessMode == kWriteNewLocked) {
    fail(F66::NotOpenForRead);
  }
  guarded([&] { binding_->SeekVA(&ctx->address); });
  // Restored only after the seek succeeded. The descriptor and file sequence number still describe
  // the earlier record until the next header is read.
  enabled_ = ctx->enabled;
}

void f66_StorageSetEntry::RereadLogicalRecord() {
  guarded([&] { binding_->RereadLogicalRecord(); });
}

// Only the binding moves: file_sequence_number_ keeps its value, and OpenLogicalFile goes on
// comparing with it.
void f66_StorageSetEntry::Rewind() {
  guarded([&] { binding_->Rewind(); });
}

void f66_StorageSetEntry::SeekAppendPosition() {
  guarded([&] { binding_->SeekAppendPosition(); });
}

void f66_StorageSetEntry::SkipToEnd(b66_SkipResult* out) {
  guarded([&] { binding_->SkipToEnd(out); });
}

void f66_StorageSetEntry::PositionForAppend() {
  guarded([&] {
    // A record found behind the append position was added in the meantime, so the seek is repeated
    // until none follows. The descriptor read here is dropped and descriptor_ stays as it was.
    for (;;) {
      binding_->SeekAppendPosition();
      b66_RecordDescriptor d;
      if (binding_->NextLogicalRecord(&d) == 0) return;
    }
  });
}

void f66_StorageSetEntry::SetRecordBuffer(f66_RecordBuffer* buffer) { buffer_ = buffer; }

void f66_StorageSetEntry::SetEnabled(int32_t flag) { enabled_ = flag; }

void f66_StorageSetEntry::SetFileSequenceNumber(uint32_t n) {
  // A number other than 0 is taken without the rising-order test of OpenLogicalFile, so reading
  // may also lower it.
  if (n != 0) {
    file_sequence_number_ = n;
    return;
  }
  const uint32_t replacement = binding_->QryFileSequenceNumber();
  // Each open of the file meets the record again; it is told of once.
  e66_NotifyOnceOnUnit(
      this, binding_->unit_name(),
      [this](std::string_view key) { return binding_->FirstWarningAtCurrentRecord(key); }, {},
      F66::InvalidSequenceNumber, n, replacement);
  file_sequence_number_ = replacement;
}

void f66_StorageSetEntry::SetDescriptor(const b66_RecordDescriptor& d) { descriptor_ = d; }

void f66_StorageSetEntry::SetLastError(uint32_t id) { last_error_ = id; }

// Changes the flag alone, not the binding's unit. With 0, CloseLogicalFile does nothing and
// GetInfo and Seek raise SSNotOpen.
void f66_StorageSetEntry::SetOpen(int32_t flag) { open_ = flag; }

// Lets CloseLogicalRecord write the buffer's bytes. output_record_open_ is not touched, so the
// next header read or record open does not close the record by itself.
void f66_StorageSetEntry::SetRecordOpen(int32_t flag) { record_open_ = flag; }

// Used by Fetch and FetchWholeBodyAtHand; the copy methods take their own argument instead.
void f66_StorageSetEntry::SetSequentialOnly(int32_t flag) { sequential_only_ = flag; }

void f66_StorageSetEntry::SkipFormatBytes(uint32_t n, b66_SkipResult* out) {
  guarded([&] { binding_->SkipFormatBytes(n, 0, out); });
}

}  // namespace framesrv

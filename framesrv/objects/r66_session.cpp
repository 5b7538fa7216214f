#include "framesrv/objects/r66_session.h"

#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_storage_set.h"
#include "framesrv/objects/r66_storage_unit.h"
#include "framesrv/objects/r66_texts.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

constexpr int32_t kListCapacity = 10;
// The sequence number and origin of the logical file that ends an RP66 V2
// storage set.
constexpr uint32_t kEndOfStorageSetNumber = 0xFFFFFFFF;

}  // namespace

r66_Session::r66_Session()
    : r66_Base(e66_GetExecutive()), logical_files_(kListCapacity), storage_sets_(kListCapacity) {
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_Session::~r66_Session() { Tini(); }

void r66_Session::Init() {
  current_ = nullptr;
  last_written_ = nullptr;
  rp66_version_ = -1;
  engine_ = make_object<f66_StorageSet>(this, this);
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildAttached(this, kClassSession);
}

void r66_Session::destroy_logical_files() {
  while (logical_files_.GetCount() > 0) {
    e66_Root* file = take_last_item(logical_files_);
    teardown_step(this, [file] { delete file; });
  }
  current_ = nullptr;
  last_written_ = nullptr;
}

void r66_Session::Tini() {
  teardown_step(this, [this] { destroy_logical_files(); });
  teardown_step(this, [this] {
    while (storage_sets_.GetCount() > 0) delete take_last_item(storage_sets_);
  });
  // A storage set written in RP66 V2 and still open was ended while it was
  // destroyed, which made the logical file that ends it: it goes too.
  teardown_step(this, [this] { destroy_logical_files(); });
  teardown_step(this, [this] {
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassSession);
  });
  teardown_step(this, [this] {
    delete engine_;
    engine_ = nullptr;
  });
}

int32_t r66_Session::ClassId() const { return kClassSession; }

int32_t r66_Session::OnChildAttached(e66_Root* child, int32_t code) {
  if (code == kClassStorageSet) return storage_sets_.Append(child);
  if (code == kClassLogicalFile) return logical_files_.Append(child);
  return 0;
}

int32_t r66_Session::OnChildDetached(e66_Root* child, int32_t code) {
  if (code == kClassStorageSet) {
    ForgetStorageSet(static_cast<r66_StorageSet*>(child));
    return storage_sets_.Remove(child);
  }
  if (code != kClassLogicalFile) return 0;
  const int32_t removed = logical_files_.Remove(child);
  if (current_ == child) {
    const int32_t count = logical_files_.GetCount();
    current_ = count > 0 ? GetLogicalFileAt(count - 1) : nullptr;
  }
  // Not kept past its life: the pointer would dangle.
  if (last_written_ == child) last_written_ = nullptr;
  return removed;
}

f66_StorageSet* r66_Session::FindStorageSet() { return engine_; }

e66_Root* r66_Session::GetExecutive() const {
  e66_Root* found = nullptr;
  return FindSuper(&found, kClassExecutive) != 0 ? found : nullptr;
}

int32_t r66_Session::CopyRecord(r66_Base* target, const b66_RecordDescriptor* d) {
  return CopyLogicalRecordTo(target, d);
}

r66_StorageSet* r66_Session::GetStorageSetAt(int32_t index) const {
  return list_item_at<r66_StorageSet>(storage_sets_, index);
}

int32_t r66_Session::GetStorageSetCount() const { return storage_sets_.GetCount(); }

int32_t r66_Session::IndexOfStorageSet(const r66_StorageSet* storageSet) const {
  return list_index_of(storage_sets_, storageSet);
}

r66_LogicalFile* r66_Session::GetLogicalFileAt(int32_t index) const {
  return list_item_at<r66_LogicalFile>(logical_files_, index);
}

int32_t r66_Session::GetLogicalFileCount() const { return logical_files_.GetCount(); }

int32_t r66_Session::IndexOfLogicalFile(const r66_LogicalFile* file) const {
  return list_index_of(logical_files_, file);
}

r66_LogicalFile* r66_Session::OpenNextLogicalFile() {
  f66_Component c;
  // A record cut by the end of the unit (reported where the cut was met)
  // ends the storage set: no logical file begins in it or behind it.
  try {
    if (ReadComponent(&c, F66_FILE_HEADER) != 1) return nullptr;
    return r66_LogicalFile::OpenLogicalFileAt(this, &c);
  } catch (const e66_Exception& thrown) {
    if (thrown.id() != B66::UnexpectedEndOfSU) throw;
    return nullptr;
  }
}

bool r66_Session::StorageSetDamaged() const {
  return engine_ != nullptr && engine_->ReaderLostRecords();
}

r66_LogicalFile* r66_Session::GetCurrentLogicalFile() const { return current_; }

r66_LogicalFile* r66_Session::GetLastWrittenLogicalFile() const { return last_written_; }

void r66_Session::ForgetStorageSet(r66_StorageSet* storageSet) {
  const int32_t count = GetLogicalFileCount();
  for (int32_t index = 0; index < count; ++index) {
    GetLogicalFileAt(index)->ForgetInSets(storageSet);
  }
}

void r66_Session::SetLastWrittenLogicalFile(r66_LogicalFile* file) { last_written_ = file; }

void r66_Session::CheckSequenceNumber(r66_FileHeaderDescriptor* header) {
  if (current_ == nullptr) return;
  r66_FileHeaderDescriptor current;
  current_->GetHeader(&current);
  const uint32_t expected = current.sequence_number + 1;
  if (header->sequence_number == 0) {
    header->sequence_number = expected;
  } else if (header->sequence_number < expected) {
    e66_Notify(this, R66::SesNewLFOutOfSeq, header->id,
               static_cast<int32_t>(header->sequence_number));
  }
}

r66_StorageSet* r66_Session::NewStorageSet() { return new (std::nothrow) r66_StorageSet(this); }

r66_LogicalFile* r66_Session::NewLogicalFile(const r66_FileHeaderDescriptor* header,
                                             uint32_t origin) {
  r66_FileHeaderDescriptor copy = *header;
  CheckSequenceNumber(&copy);
  current_ = new (std::nothrow) r66_LogicalFile(this, &copy, origin);
  return current_;
}

int32_t r66_Session::first_access_mode() const {
  r66_StorageSet* storage_set = GetStorageSetAt(0);
  if (storage_set == nullptr) return -1;
  r66_StorageUnit* unit = storage_set->GetStorageUnit();
  return unit != nullptr ? unit->GetAccessMode() : -1;
}

int32_t r66_Session::IsReadable() const {
  const int32_t mode = first_access_mode();
  return mode >= kReadShared && mode <= kReadWriteExistingLocked && mode != kWriteNewShared &&
                 mode != kWriteNewLocked
             ? 1
             : 0;
}

int32_t r66_Session::IsWritable() const {
  const int32_t mode = first_access_mode();
  return mode >= kWriteNewShared && mode <= kReadWriteExistingLocked ? 1 : 0;
}

int32_t r66_Session::IsNewFile() const {
  const int32_t mode = first_access_mode();
  return mode >= kWriteNewShared && mode <= kReadWriteNewLocked ? 1 : 0;
}

int32_t r66_Session::IsReadWrite() const {
  const int32_t mode = first_access_mode();
  return mode >= kReadWriteNewShared && mode <= kReadWriteExistingLocked ? 1 : 0;
}

int32_t r66_Session::QryDeviceBehavior(int32_t what) const {
  r66_StorageSet* storage_set = GetStorageSetAt(0);
  return storage_set != nullptr ? storage_set->QryDeviceBehavior(what) : 0;
}

int32_t r66_Session::CanRestore() const {
  return IsReadable() != 0 && QryDeviceBehavior(kBehaviorRandomAccess) != 0 ? 1 : 0;
}

r66_SavedContext* r66_Session::GetValidContext(r66_SavedContext* ctx) {
  if (CanRestore() == 0) e66_Raise(this, R66::SetSeekNotRestorable);
  try {
    return GetContext(ctx);
  } catch (const e66_Exception&) {
    e66_Raise(this, R66::SesCantGetValidContext);
  }
}

void r66_Session::RestoreValidContext(const r66_SavedContext* ctx) {
  if (CanRestore() == 0) e66_Raise(this, platform::kUtlGenericFailure);
  RestoreContext(ctx);
}

void r66_Session::TrackRecordPositions() {
  if (tracking_records_) return;
  tracking_records_ = true;
  NoteRecordRead(kRecordRead);
}

void r66_Session::NoteRecordRead(int32_t how) {
  if (!tracking_records_) return;
  last_record_left_ = how;
  try {
    GetContext(&last_record_);
  } catch (const e66_Exception&) {
    last_record_.valid = 0;
  }
}

void r66_Session::NoteRecordAt(const r66_SavedContext& position, int32_t how) {
  if (!tracking_records_) return;
  last_record_ = position;
  last_record_left_ = how;
}

r66_LogicalFile* r66_Session::EndStorageSet() {
  if (IsNewFile() == 0) return nullptr;
  r66_LogicalFile* end = nullptr;
  if (rp66_version_ != 1) {
    r66_FileHeaderDescriptor header;
    e66_CopyName(header.id, kEndOfStorageSet, sizeof header.id - 1);
    header.sequence_number = kEndOfStorageSetNumber;
    header.end_of_storage_set = 1;
    end = NewLogicalFile(&header, kEndOfStorageSetNumber);
    if (end != nullptr) end->Write(1);
  }
  f66_Component c;
  c.kind = F66_END_OF_LF;
  WriteComponent(&c);
  return end;
}

}  // namespace framesrv

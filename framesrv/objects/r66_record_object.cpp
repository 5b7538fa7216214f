// What every record object shares (the descriptor taken in, the arrival
// callback, the access answers), and the catch-all and encrypted-record
// objects.

#include "framesrv/objects/r66_record_object.h"

#include <cstring>
#include <new>

#include "framesrv/engine/e66_msg.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_session.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

// ---- A descriptor kept ----

void r66_KeptDescriptor::assign(e66_Root* origin, const b66_RecordDescriptor& d, bool whole) {
  std::unique_ptr<uint8_t[]> info;
  b66_RecordDescriptor kept = d;
  if (!whole) {
    kept.packet = {};
  } else if (d.packet.info != nullptr && d.packet.info_length > 0) {
    info.reset(new (std::nothrow) uint8_t[d.packet.info_length]);
    if (info == nullptr) e66_Raise(origin, platform::kUtlGenericFailure);
    std::memcpy(info.get(), d.packet.info, d.packet.info_length);
    kept.packet.info = info.get();
  }
  descriptor_ = kept;
  info_ = std::move(info);
}

// ---- The record object ----

r66_RecordObject::r66_RecordObject(r66_LogicalFile* file) : r66_DescribedElement(file) {}

int32_t r66_RecordObject::SetDataDescriptor(r66_Object*) { return 0; }

r66_LogicalFile* r66_RecordObject::GetLogicalFile() const { return logical_file_above(); }

void r66_RecordObject::SetArrivalCallback(const r66_ArrivalCallback* callback) {
  put_callback(arrival_, callback);
}

void r66_RecordObject::GetArrivalCallback(r66_ArrivalCallback* out) { *out = arrival_; }

int32_t r66_RecordObject::QryAccess() {
  if (access_cached_ == 0) {
    r66_Session* session = GetSession();
    if (session == nullptr) return 0;
    readable_ = session->IsReadable();
    writable_ = session->IsWritable();
    rewritable_ = session->IsReadWrite();
    access_cached_ = 1;
  }
  return rewritable_;
}

int32_t r66_RecordObject::GetRecordDescriptor(b66_RecordDescriptor* out) {
  if (record_present_ == 0) return 0;
  *out = record_.get();
  return 1;
}

void r66_RecordObject::TakeRecordDescriptor(const b66_RecordDescriptor* d, int32_t whole) {
  record_.assign(this, *d, whole != 0);
  record_present_ = 1;
}

// ---- The catch-all record object ----

r66_CatchAllRecord::r66_CatchAllRecord(r66_LogicalFile* file) : r66_RecordObject(file) {
  guard_construction(
      this, [this] { attach_to_parent(kClassCatchAllRecord); },
      [this] { detach_from_parent(kClassCatchAllRecord); });
}

r66_CatchAllRecord::~r66_CatchAllRecord() { detach_from_parent(kClassCatchAllRecord); }

int32_t r66_CatchAllRecord::FindNextUnclaimedRecord() {
  r66_LogicalFile* file = GetLogicalFile();
  if (file == nullptr) return 0;
  f66_Component c;
  while (file->FindNextRecord(&c, F66_IFLR, nullptr, 1) == 1) {
    if (c.descriptor.encrypted != 0 && c.descriptor.undecryptable != 0) continue;
    e66_OBNAME name{};
    const e66_OBNAME* reference = r66_LogicalFile::ReferenceOf(c, &name);
    if (reference != nullptr && file->FindIflrObject(file->ClaimedType(c), reference) != nullptr) {
      continue;
    }
    StoreRecord(reference, &c.descriptor);
    return 1;
  }
  return 0;
}

int32_t r66_CatchAllRecord::GetStoredReference(r66_NameRecord* out) const {
  if (record_present_ == 0 || reference_present_ == 0) return 0;
  *out = reference_;
  return 1;
}

uint64_t r66_CatchAllRecord::GetRecordLength() { return GetLogicalRecordLength(); }

void r66_CatchAllRecord::StoreRecord(const e66_OBNAME* reference, const b66_RecordDescriptor* d) {
  reference_present_ = reference != nullptr ? 1 : 0;
  reference_ = reference != nullptr ? r66_MakeNameRecord(reference->origin, reference->copy,
                                                         reference->identifier)
                                    : r66_NameRecord{};
  TakeRecordDescriptor(d, 1);
}

// ---- The encrypted-record object ----

r66_EncryptedRecord::r66_EncryptedRecord(r66_LogicalFile* file) : r66_RecordObject(file) {
  guard_construction(
      this, [this] { attach_to_parent(kClassEncryptedRecord); },
      [this] { detach_from_parent(kClassEncryptedRecord); });
}

r66_EncryptedRecord::~r66_EncryptedRecord() { detach_from_parent(kClassEncryptedRecord); }

int32_t r66_EncryptedRecord::FindNextEncryptedRecord() {
  r66_LogicalFile* file = GetLogicalFile();
  if (file == nullptr) return 0;
  f66_Component c;
  while (file->FindNextRecord(&c, F66_IFLR, nullptr, 1) == 1) {
    if (c.descriptor.encrypted == 0 || c.descriptor.undecryptable == 0) continue;
    TakeRecordDescriptor(&c.descriptor, 1);
    return 1;
  }
  return 0;
}

uint64_t r66_EncryptedRecord::GetRecordLength() { return GetLogicalRecordLength(); }

}  // namespace framesrv

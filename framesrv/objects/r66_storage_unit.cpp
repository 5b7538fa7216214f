/*
 * Opens and closes the engine's storage set in the slot its parent set holds, using the label and
 * device descriptor kept here. The slot is not stored but asked of the set each time, so the set
 * must have its slot before Open and keep it until Close has run. open_ guards the state: while it
 * is set, label and descriptor are refused, and without it the three index gates raise. Open
 * passes the label to the engine and then puts it again, which checks its RP66 version against the
 * session's.
 */
#include "framesrv/objects/r66_storage_unit.h"

#include <cstring>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_storage_set.h"

namespace framesrv {

r66_StorageUnit::r66_StorageUnit(r66_StorageSet* parent) : r66_Base(parent) {
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_StorageUnit::r66_StorageUnit(r66_StorageSet* parent, const v66_StorageUnitLabel* label,
                                 const v66_DeviceAccess* descriptor)
    : r66_Base(parent) {
  guard_construction(
      this,
      [this, label, descriptor] {
        // Init attaches the unit first, so the set's previous unit is already deleted when
        // PutLabel or SetDeviceDescriptor raises.
        Init();
        PutLabel(label);
        SetDeviceDescriptor(descriptor);
      },
      [this] { Tini(); });
}

r66_StorageUnit::~r66_StorageUnit() { Tini(); }

void r66_StorageUnit::Init() {
  label_valid_ = 0;
  descriptor_valid_ = 0;
  open_ = 0;
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildAttached(this, kClassStorageUnit);
}

void r66_StorageUnit::Tini() {
  teardown_step(this, [this] { Close(); });
  teardown_step(this, [this] {
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassStorageUnit);
  });
}

int32_t r66_StorageUnit::ClassId() const { return kClassStorageUnit; }

r66_StorageSet* r66_StorageUnit::GetStorageSetObject() const {
  e66_Root* found = nullptr;
  if (FindSuper(&found, kClassStorageSet) == 0) return nullptr;
  return static_cast<r66_StorageSet*>(found);
}

void r66_StorageUnit::SetDeviceDescriptor(const v66_DeviceAccess* descriptor) {
  if (open_ != 0) e66_Raise(this, R66::SUCantModDevAcc, label_.storageSetId, label_.labelText);
  descriptor_ = *descriptor;
  descriptor_valid_ = 1;
}

int32_t r66_StorageUnit::GetDeviceDescriptor(v66_DeviceAccess* out) const {
  if (descriptor_valid_ != 0) *out = descriptor_;
  return descriptor_valid_;
}

void r66_StorageUnit::PutLabel(const v66_StorageUnitLabel* label) {
  if (open_ != 0) {
    e66_Raise(this, R66::SUOpenCantModDesc, label_.storageSetId, label_.labelText);
  }
  if (r66_Session* session = GetSession(); session != nullptr) {
    // -1 means that the session has no version yet. A first label with majorVersion 2 sets it to
    // 2; a later label with 1 then raises, and label_ keeps its old content because the copy comes
    // after this check.
    if (session->GetRP66Version() == -1) {
      session->SetRP66Version(label->majorVersion);
    } else if (session->GetRP66Version() != label->majorVersion) {
      e66_Raise(this, R66::SSCantModRP66Version);
    }
  }
  label_ = *label;
  label_valid_ = 1;
}

int32_t r66_StorageUnit::GetLabel(v66_StorageUnitLabel* out) const {
  if (label_valid_ != 0) *out = label_;
  return label_valid_;
}

void r66_StorageUnit::Open() {
  if (descriptor_valid_ == 0) e66_Raise(this, R66::SUOpenDevAccInv);
  r66_StorageSet* storage_set = GetStorageSetObject();
  const int32_t index = GetIndex();
  // GetIndex also answers -1 when there is no storage set, so storage_set is not null below this
  // line.
  if (index < 0) e66_Raise(this, R66::SUStorageSetNotOpen, label_.storageSetId, label_.labelText);
  if (open_ != 0) {
    e66_Notify(this, R66::SUClosing, label_.storageSetId, label_.labelText);
    Close();
  }
  char identifier[kStorageSetIdLength + 1] = {};
  if (storage_set->GetIdentifier(identifier) != 0) {
    const size_t length = std::strlen(identifier);
    // Only the first length characters are compared. With the set identifier "ABC", a label
    // holding "ABC" followed by blanks matches and becomes plain "ABC", while one holding "XYZ"
    // keeps its own.
    if (label_valid_ == 0 || label_.storageSetId[0] == '\0' ||
        std::strncmp(label_.storageSetId, identifier, length) == 0) {
      e66_CopyName(label_.storageSetId, identifier, kStorageSetIdLength);
    }
  }
  try {
    OpenStorageSet(&label_, &descriptor_, index);
  } catch (const e66_Exception& thrown) {
    // The two format failures get a plain throw, so no message is reported for them here; the
    // failures below go through e66_Raise.
    if (thrown.id() == F66::SUOpenLISFormat) throw e66_Exception(R66::SUOpenLISFormat);
    if (thrown.id() == F66::SUOpenUnknownFormat) throw e66_Exception(R66::SUOpenUnknownFormat);
    if (thrown.id() == F66::SUCantOpen) {
      e66_Raise(this, R66::SSCantOpen, label_.storageSetId, index);
    }
    e66_Raise(this, R66::UnexpectedException, thrown.id());
  }
  // The label as the engine read it from the unit, or wrote it.
  try {
    // Runs while open_ is still 0, since PutLabel refuses an open unit.
    PutLabel(&label_);
  } catch (const e66_Exception&) {
    // The engine's slot is open at this point, and Close does nothing while open_ is 0, so the
    // flag is set just to have it closed.
    open_ = 1;
    Close();
    throw;
  }
  open_ = 1;
}

int32_t r66_StorageUnit::Close() {
  if (open_ == 0) return 0;
  // Cleared before the engine is called, so a close that fails is not tried again by the
  // destructor.
  open_ = 0;
  const int32_t index = GetIndex();
  f66_StorageSet* engine = GetStorageSet();
  if (index < 0 || engine == nullptr) return 0;
  return engine->CloseStorageSet(index);
}

int32_t r66_StorageUnit::GetIndex() const {
  r66_StorageSet* storage_set = GetStorageSetObject();
  return storage_set != nullptr ? storage_set->GetIndex() : -1;
}

int32_t r66_StorageUnit::open_index() {
  const int32_t index = GetIndex();
  // Both tests are needed: while the set is opening it already has a slot, but its unit is not
  // open yet.
  if (open_ == 0 || index < 0) {
    e66_Raise(this, R66::SUStorageSetNotOpen, label_.storageSetId, label_.labelText);
  }
  return index;
}

int32_t r66_StorageUnit::GetReadIndex() { return open_index(); }
int32_t r66_StorageUnit::GetWriteIndex() { return open_index(); }
int32_t r66_StorageUnit::GetRewriteIndex() { return open_index(); }

int32_t r66_StorageUnit::QryDeviceBehavior(int32_t what) {
  // The base's form with two arguments is hidden by this one's name, so it has to be qualified.
  return open_ != 0 ? r66_Base::QryDeviceBehavior(GetIndex(), what) : 0;
}

}  // namespace framesrv

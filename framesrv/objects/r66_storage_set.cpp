/*
 * Holds one slot of the engine's storage set together with the single unit that is read or written
 * through it. The unit registers itself from its own constructor through OnChildAttached and
 * leaves through OnChildDetached, so unit_ follows the unit's lifetime. Open takes a slot first
 * and then opens the unit, which asks this object for that slot; Close ends the session's part,
 * closes the unit and gives up the slot last, for the same reason. The end-of-unit callback
 * reaches the user through a static relay that finds its way back to this object.
 */
#include "framesrv/objects/r66_storage_set.h"

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_storage_unit.h"
#include "framesrv/objects/r66_texts.h"

namespace framesrv {

r66_StorageSet::r66_StorageSet(e66_Root* parent) : r66_Base(parent) {
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_StorageSet::r66_StorageSet(e66_Root* parent, const char* identifier) : r66_Base(parent) {
  guard_construction(
      this,
      [this, identifier] {
        Init();
        SetIdentifier(identifier);
      },
      [this] { Tini(); });
}

r66_StorageSet::~r66_StorageSet() { Tini(); }

void r66_StorageSet::Init() {
  identifier_valid_ = 0;
  unit_ = nullptr;
  index_ = -1;
  end_of_unit_ = {};
  e66_Root* parent = nullptr;
  // The fields are set before this can raise, so Tini finds index_ at -1 and unit_ null and has
  // nothing to close or delete.
  if (FindSuper(&parent, 0) == 0) e66_Raise(this, R66::SSInitNeedExec);
  parent->OnChildAttached(this, kClassStorageSet);
}

void r66_StorageSet::Tini() {
  // The set closes while its unit still exists, and the parent is told last. Close is virtual, but
  // when called from a constructor or destructor this class's own version runs.
  teardown_step(this, [this] { Close(); });
  teardown_step(this, [this] {
    r66_StorageUnit* unit = unit_;
    // Cleared before the delete because the unit's destructor reports to OnChildDetached, which
    // then finds no match and returns 0.
    unit_ = nullptr;
    delete unit;
  });
  teardown_step(this, [this] {
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassStorageSet);
  });
}

int32_t r66_StorageSet::ClassId() const { return kClassStorageSet; }

int32_t r66_StorageSet::OnChildAttached(e66_Root* child, int32_t code) {
  if (code != kClassStorageUnit) return 0;
  // Attaching the unit already held changes nothing. A different one replaces it, with unit_
  // cleared before the delete as in Tini.
  if (unit_ != nullptr && unit_ != child) {
    r66_StorageUnit* previous = unit_;
    unit_ = nullptr;
    delete previous;
  }
  unit_ = static_cast<r66_StorageUnit*>(child);
  return 1;
}

int32_t r66_StorageSet::OnChildDetached(e66_Root* child, int32_t code) {
  if (code != kClassStorageUnit || child != unit_) return 0;
  unit_ = nullptr;
  return 1;
}

void r66_StorageSet::SetIdentifier(const char* identifier) {
  identifier_[0] = '\0';
  e66_CopyName(identifier_, identifier, kStorageSetIdLength);
  identifier_valid_ = 1;
}

int32_t r66_StorageSet::GetIdentifier(char* out) const {
  if (identifier_valid_ != 0) e66_CopyName(out, identifier_, kStorageSetIdLength);
  return identifier_valid_;
}

r66_StorageUnit* r66_StorageSet::GetStorageUnit() const { return unit_; }

void r66_StorageSet::Open() {
  if (unit_ == nullptr) e66_Raise(this, R66::SSOpenNeedSU, identifier_, index_);
  v66_DeviceAccess access;
  if (unit_->GetDeviceDescriptor(&access) == 0) {
    e66_Raise(this, R66::SSDevAccInv, identifier_, index_);
  }
  if ((access.accessMode == kWriteNewShared || access.accessMode == kWriteNewLocked) &&
      identifier_valid_ == 0) {
    e66_Raise(this, R66::SSDescInv);
  }
  // When this Close raises, no new slot is taken and the unit is not opened again.
  if (index_ >= 0) {
    e66_Notify(this, R66::SSClosing, identifier_, index_);
    Close();
  }
  try {
    // index_ must be set before unit_->Open(), which reads the slot back through GetIndex and
    // raises SUStorageSetNotOpen for a negative one.
    index_ = AddStorageSet();
  } catch (const e66_Exception& thrown) {
    e66_Raise(this, R66::UnexpectedException, thrown.id());
  }
  unit_->Open();
}

void r66_StorageSet::Close() {
  if (index_ < 0) return;
  // Copied because index_ is back at -1 when SSCantClose is raised, and the message still has to
  // name the slot.
  const int32_t index = index_;
  bool failed = false;
  auto attempt = [&failed](auto&& step) {
    try {
      step();
    } catch (const e66_Exception&) {
      failed = true;
    }
  };
  if (unit_ != nullptr) {
    // A unit is closed, and its slot freed, also after a failed end: the
    // device is released and nothing else is written to it.
    attempt([this] {
      if (r66_Session* session = GetSession(); session != nullptr) session->EndStorageSet();
    });
    attempt([this] { unit_->Close(); });
  }
  attempt([this, index] { RemoveStorageSet(index); });
  // Reset only now: unit_->Close() reads the slot through GetIndex and would skip the engine's
  // close if it were -1 already.
  index_ = -1;
  if (failed) e66_Raise(this, R66::SSCantClose, identifier_, index);
}

void r66_StorageSet::SetEndOfUnitCallback(const r66_EndOfUnitCallback* pair) {
  end_of_unit_ = pair != nullptr ? *pair : r66_EndOfUnitCallback{};
  // The engine gets the relay with this object as its data, not the user's pair, so the relay uses
  // whatever end_of_unit_ holds when the unit ends.
  const f66_EndOfUnitCallback relay{&r66_StorageSet::relay_end_of_unit, this};
  try {
    f66_StorageSet* engine = GetStorageSet();
    if (engine != nullptr) engine->SetEndOfUnitCallback(index_, &relay);
  } catch (const e66_Exception&) {
    e66_Raise(this, R66::SSCallbackNotSet, kEndOfStorageUnitCallback);
  }
}

void r66_StorageSet::GetEndOfUnitCallback(r66_EndOfUnitCallback* out) const { *out = end_of_unit_; }

int32_t r66_StorageSet::relay_end_of_unit(f66_StorageSet* /*storageSet*/, int32_t /*index*/,
                                          void* set) {
  auto* self = static_cast<r66_StorageSet*>(set);
  // A copy, so function and user_data stay together even if the callback sets another pair.
  // Without a function the answer is 0: no next unit was opened.
  const r66_EndOfUnitCallback pair = self->end_of_unit_;
  if (pair.function == nullptr) return 0;
  return pair.function(self, self->unit_, pair.user_data);
}

int32_t r66_StorageSet::GetIndex() const { return index_; }

int32_t r66_StorageSet::DisableForNextRecord() {
  const int32_t index = index_;
  if (index >= 0) DisableOutputs(1, &index);
  return index;
}

int32_t r66_StorageSet::gated_index(uint32_t notOpen, uint32_t noUnit,
                                    int32_t (r66_StorageUnit::*gate)()) {
  if (index_ < 0) e66_Raise(this, notOpen, identifier_, index_);
  if (unit_ == nullptr) e66_Raise(this, noUnit, identifier_, index_);
  // The gates are virtual, and a call through a member pointer still reaches the override.
  return (unit_->*gate)();
}

int32_t r66_StorageSet::GetReadIndex() {
  return gated_index(R66::SSReadNotOpen, R66::SSReadNeedSU, &r66_StorageUnit::GetReadIndex);
}

int32_t r66_StorageSet::GetWriteIndex() {
  return gated_index(R66::SSWriteNotOpen, R66::SSWriteNeedSU, &r66_StorageUnit::GetWriteIndex);
}

int32_t r66_StorageSet::GetRewriteIndex() {
  return gated_index(R66::SSRewriteNotOpen, R66::SSRewriteNeedSU,
                     &r66_StorageUnit::GetRewriteIndex);
}

r66_StorageUnit* r66_StorageSet::NewStorageUnit() {
  // The unit's constructor attaches it to this set, so unit_ already points to it on return.
  return make_object<r66_StorageUnit>(this, this);
}

r66_StorageUnit* r66_StorageSet::NewStorageUnit(const v66_StorageUnitLabel* label,
                                                const v66_DeviceAccess* descriptor) {
  return make_object<r66_StorageUnit>(this, this, label, descriptor);
}

int32_t r66_StorageSet::QryDeviceBehavior(int32_t what) const {
  return unit_ != nullptr ? unit_->QryDeviceBehavior(what) : 0;
}

}  // namespace framesrv

#pragma once
// A storage set as the object model names it: its identifier, its slot in
// the session's engine storage set once opened, and the one storage unit
// (r66_storage_unit.h) it owns. Opening the set opens its unit; closing it
// lets the session end what was written (r66_Session::EndStorageSet) before
// the unit and the engine slot are closed.
//
// Its messages name the set by its identifier and slot.

#include <cstdint>

#include "framesrv/engine/v66_device.h"
#include "framesrv/engine/v66_label.h"
#include "framesrv/objects/r66_base.h"

namespace framesrv {

class r66_StorageSet;
class r66_StorageUnit;

// What a storage-set object calls at the end of one of its units: 1 when
// the callback opened the next unit of the set and reading goes on there.
using r66_EndOfUnitFunction = int32_t (*)(r66_StorageSet* storageSet, r66_StorageUnit* unit,
                                          void* userData);
struct r66_EndOfUnitCallback {
  r66_EndOfUnitFunction function = nullptr;
  void* user_data = nullptr;
};

// The storage-set identifier: at most 60 characters.
inline constexpr uint32_t kStorageSetIdLength = 60;

class r66_StorageSet : public r66_Base {
 public:
  // Not open, no identifier, no unit; the parent (the session) is told. A
  // set without a parent raises SSInitNeedExec (which the construction
  // guard raises as UnexpectedException).
  explicit r66_StorageSet(e66_Root* parent);
  r66_StorageSet(e66_Root* parent, const char* identifier);
  // Closes the set and deletes its unit.
  ~r66_StorageSet() override;

  int32_t ClassId() const override;
  // Class 15: the child becomes the unit, a previous one deleted first (1).
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // Class 15, the unit: no unit (1).
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;

  // At most kStorageSetIdLength characters are kept.
  virtual void SetIdentifier(const char* identifier);
  // The identifier into out (kStorageSetIdLength + 1 bytes) when one was
  // set: 1, else 0 and out untouched.
  virtual int32_t GetIdentifier(char* out) const;
  virtual r66_StorageUnit* GetStorageUnit() const;
  // Needs a unit with a device descriptor (SSOpenNeedSU, SSDevAccInv) and,
  // to write a new file, an identifier (SSDescInv). An open set is closed
  // first (SSClosing reported); the engine gives a new slot and the unit
  // opens there.
  virtual void Open();
  // The session ends the set, the unit closes and the slot goes; each step
  // is tried, and a failure of any raises SSCantClose. Not open afterwards
  // in every case.
  virtual void Close();
  using r66_Base::GetEndOfUnitCallback;
  using r66_Base::SetEndOfUnitCallback;
  // Keeps the pair and has the engine call it, with this set and its unit,
  // at the end of a unit of the set's slot; SSCallbackNotSet when the
  // engine cannot take it (the set is not open).
  virtual void SetEndOfUnitCallback(const r66_EndOfUnitCallback* pair);
  virtual void GetEndOfUnitCallback(r66_EndOfUnitCallback* out) const;
  // The slot, -1 while not open.
  virtual int32_t GetIndex() const;
  // Leaves the set's slot out of the next output record: the slot (a
  // negative one does nothing).
  virtual int32_t DisableForNextRecord();
  // The slot, through the unit; SSReadNotOpen / SSReadNeedSU (and the
  // write and rewrite forms) when the set is not open or has no unit.
  virtual int32_t GetReadIndex();
  virtual int32_t GetWriteIndex();
  virtual int32_t GetRewriteIndex();

  // A new unit of this set, which replaces (and deletes) the one it had.
  r66_StorageUnit* NewStorageUnit();
  r66_StorageUnit* NewStorageUnit(const v66_StorageUnitLabel* label,
                                  const v66_DeviceAccess* descriptor);
  // The unit's answer, 0 without a unit.
  int32_t QryDeviceBehavior(int32_t what) const;

 private:
  void Init();
  void Tini();
  // The unit's gate, or the set's two messages.
  int32_t gated_index(uint32_t notOpen, uint32_t noUnit, int32_t (r66_StorageUnit::*gate)());
  static int32_t relay_end_of_unit(f66_StorageSet* storageSet, int32_t index, void* set);

  int32_t identifier_valid_ = 0;
  char identifier_[kStorageSetIdLength + 1] = {};
  int32_t index_ = -1;
  r66_StorageUnit* unit_ = nullptr;
  r66_EndOfUnitCallback end_of_unit_;
};

}  // namespace framesrv

#pragma once
// The one storage unit of a storage-set object (r66_storage_set.h): its
// storage-unit label and the device descriptor it is opened from. Opening
// it opens the storage set's slot in the engine; the engine's failures come
// back as R66 messages that name the unit by its label's storage-set
// identifier and label text. Label and descriptor change only while the
// unit is closed; every unit of a session has the session's RP66 version.

#include <cstdint>

#include "framesrv/engine/v66_device.h"
#include "framesrv/engine/v66_label.h"
#include "framesrv/objects/r66_base.h"

namespace framesrv {

class r66_StorageSet;

class r66_StorageUnit : public r66_Base {
 public:
  // Closed, without label or descriptor; the storage set is told, and the
  // unit becomes its unit. The second form then puts both.
  explicit r66_StorageUnit(r66_StorageSet* parent);
  r66_StorageUnit(r66_StorageSet* parent, const v66_StorageUnitLabel* label,
                  const v66_DeviceAccess* descriptor);
  // Closes the unit.
  ~r66_StorageUnit() override;

  int32_t ClassId() const override;

  // The storage-set object above the unit, or null. (GetStorageSet, the
  // base's, is the engine storage set.)
  virtual r66_StorageSet* GetStorageSetObject() const;
  // SUCantModDevAcc while open.
  virtual void SetDeviceDescriptor(const v66_DeviceAccess* descriptor);
  // The descriptor into out when one was put: 1, else 0.
  virtual int32_t GetDeviceDescriptor(v66_DeviceAccess* out) const;
  // The descriptor's access mode, or -1 without a descriptor (asked for
  // each record held: no copy of the descriptor).
  int32_t GetAccessMode() const { return descriptor_valid_ != 0 ? descriptor_.accessMode : -1; }
  // SUOpenCantModDesc while open; SSCantModRP66Version when the label's
  // RP66 version is not the session's (the first label put sets it).
  virtual void PutLabel(const v66_StorageUnitLabel* label);
  // The label into out when one was put: 1, else 0.
  virtual int32_t GetLabel(v66_StorageUnitLabel* out) const;
  // Opens the unit in its storage set's slot (SUOpenDevAccInv without a
  // descriptor, SUStorageSetNotOpen without a slot; an open unit is closed
  // first, SUClosing reported). The set's identifier goes into a label that
  // has none, an empty one or one beginning with it. The engine's failures:
  // a LIS unit R66 SUOpenLISFormat and an unknown format
  // SUOpenUnknownFormat (thrown, not printed again), a unit that cannot be
  // opened SSCantOpen, anything else UnexpectedException. The label the
  // engine read (or wrote) is put again; a unit of another RP66 version is
  // closed again with SSCantModRP66Version.
  virtual void Open();
  // The engine's answer when an open unit was closed, else 0. Closed
  // afterwards in every case.
  virtual int32_t Close();
  // The storage set's slot, -1 without one.
  virtual int32_t GetIndex() const;
  // The slot while the unit is open in it, else SUStorageSetNotOpen.
  virtual int32_t GetReadIndex();
  virtual int32_t GetWriteIndex();
  virtual int32_t GetRewriteIndex();

  int32_t IsOpen() const { return open_; }
  // The engine's answer for the open unit's slot, else 0.
  int32_t QryDeviceBehavior(int32_t what);

 private:
  void Init();
  void Tini();
  int32_t open_index();

  int32_t label_valid_ = 0;
  int32_t descriptor_valid_ = 0;
  int32_t open_ = 0;
  v66_StorageUnitLabel label_{};
  v66_DeviceAccess descriptor_{};
};

}  // namespace framesrv

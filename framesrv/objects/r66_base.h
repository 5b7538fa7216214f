#pragma once
// The base of every class of the object model (session, storage-set and
// storage-unit objects, logical files, sets, templates, objects,
// attributes). It finds the session an object belongs to, and through it the
// engine storage set (f66_storage_set.h) that the session owns; and it gives
// every object that storage set's operations as its own, so that an
// attribute, a set or a logical file reads and writes components without
// knowing where the storage set is.
//
// "The storage set" below is GetStorageSet(): the engine storage set of the
// nearest session above the object, asked once and kept. Every forward does
// nothing and answers 0 when there is none (an object under no session).

#include <atomic>
#include <cstdint>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/engine/f66_context.h"
#include "framesrv/engine/v66_device.h"

namespace framesrv {

class f66_StorageSet;
class r66_Session;

// A saved position as sessions and bookmarks keep it: `valid` 1 when
// `context` holds one.
struct r66_SavedContext {
  int32_t valid = 0;
  f66_Context context;
};

class r66_Base : public e66_Root {
 public:
  explicit r66_Base(e66_Root* parent);
  // The same for a parent known to be of the object model.
  explicit r66_Base(r66_Base* parent);
  // Forgets the end-of-unit callback kept for it.
  ~r66_Base() override;

  // The nearest ancestor that is a session, or null.
  virtual r66_Session* GetSession() const;
  // Fills ctx with the storage set's current position and marks it valid;
  // a null ctx gets a new context, which the caller deletes. Without a
  // storage set, or while the session is not set up for reading, ctx comes
  // back as it was (a new one invalid). When the storage set has no
  // position to give, SesCantGetValidContext is thrown without being
  // offered or printed (a new context is deleted first).
  virtual r66_SavedContext* GetContext(r66_SavedContext* ctx);
  // The storage set kept, or else FindStorageSet's answer (a frame's
  // reading asks several times a record: the kept one is had without a
  // call).
  f66_StorageSet* GetStorageSet() {
    return storage_set_ != nullptr ? storage_set_ : FindStorageSet();
  }

  // The storage set's unit being read, null without a storage set.
  const char* UnitBeingRead() override;

  // Stores kind into c (also without a storage set), then reads.
  virtual int32_t ReadComponent(f66_Component* c, int32_t kind);
  virtual int32_t WriteComponent(f66_Component* c);
  virtual uint32_t ReadValues(void* dst, int32_t inCode, uint32_t skipCount, uint32_t count,
                              int32_t outCode);
  virtual uint64_t GetValueSize(int32_t code, uint32_t count);
  virtual uint32_t WriteValues(const void* src, int32_t inCode, uint32_t count, int32_t padWidth,
                               int32_t outCode);
  virtual void UnreadComponent();
  // With a storage set: SesContextInvalid for a null or invalid context.
  virtual void RestoreContext(const r66_SavedContext* ctx);
  // With a storage set: utilbase's generic failure for a null or invalid
  // context.
  virtual void SeekContext(const r66_SavedContext* ctx);
  virtual int32_t OpenStorageSet(v66_StorageUnitLabel* label, v66_DeviceAccess* access,
                                 int32_t index);
  // Nothing for a negative index.
  virtual void CloseStorageSet(int32_t index);
  virtual int32_t AddStorageSet();
  // Nothing for a negative index.
  virtual void RemoveStorageSet(int32_t index);
  virtual void DisableOutputs(int32_t count, const int32_t* list);
  virtual uint32_t GetPosition();
  virtual uint32_t GetDataStart();
  virtual void SetPosition(uint32_t position);
  // The positioning forwards answer 1 when a storage set did the work.
  virtual int32_t Rewind();
  virtual int32_t SeekAppendPosition();
  virtual void SkipToEnd(b66_SkipResult* out);
  virtual int32_t PositionForAppend();
  virtual uint32_t GetLogicalRecordBytes(void* dst, uint32_t length);
  virtual int32_t CopyLogicalRecordBodyFrom(const void* body, const b66_RecordDescriptor* d,
                                            uint32_t length);
  virtual uint64_t GetLogicalRecordLength();
  // Copies the current record into the storage set of target's session: 1,
  // or 0 (nothing copied) when either storage set is missing.
  virtual int32_t CopyLogicalRecordTo(r66_Base* target, const b66_RecordDescriptor* d);
  // After CopyLogicalRecordTo: the plain records that follow in the same
  // visible record copied too (f66_StorageSet::CopyPlainRecordsTo); the
  // records copied, 0 when either storage set is missing.
  virtual uint32_t CopyPlainRecordsTo(r66_Base* target, std::atomic<int>* stop,
                                      std::atomic<int>* count);
  // Keeps the pair; the storage set, when there is one, calls it through
  // this object at the end of a unit of slot `index`.
  virtual void SetEndOfUnitCallback(int32_t index, const f66_EndOfUnitCallback* pair);
  virtual void GetEndOfUnitCallback(f66_EndOfUnitCallback* out) const;

  // The storage set's answer for the slot, 0 without a storage set.
  int32_t QryDeviceBehavior(int32_t index, int32_t what);

 protected:
  // The parent when it is of the object model, else null.
  r66_Base* base_parent() const {
    return parent_is_base_ ? static_cast<r66_Base*>(super()) : nullptr;
  }
  // The parent's storage set, kept from then on when there is one. The
  // session answers with its own (and keeps none here).
  virtual f66_StorageSet* FindStorageSet();

 private:
  // What the storage set calls at the end of a unit: the kept callback
  // with the kept user data (0 without one).
  static int32_t CallEndOfUnit(f66_StorageSet* storageSet, int32_t index, void* object);

  f66_StorageSet* storage_set_ = nullptr;
  // The two flags last: a derived class's first fields take the bytes
  // behind them (an attribute's do, and a large file holds millions).
  //
  // Whether the parent is of the object model (it never changes): its
  // storage set is asked for.
  const bool parent_is_base_;
  // Whether a callback is kept for the object: few objects have one, and
  // they are kept in a table of the process by object, not in each.
  bool has_end_of_unit_ = false;
};

}  // namespace framesrv

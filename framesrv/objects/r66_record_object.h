#pragma once
// The objects a logical file hands its indirectly formatted records to, as
// the logical file sees them: the record objects that take records (class
// ids 22, 23 and 24), the catch-all record object that takes the records no
// other object claims, and the encrypted-record object that takes those
// that cannot be read.
//
// The record objects themselves (binding to their data descriptor, reading
// ahead, holding record bodies, writing and copying records) belong to the
// IFLR layer, which implements the pure operations below; until it is
// built, tests stand in for it with record objects of their own. Every
// record object is made with its logical file as parent and announces
// itself with its class id; the logical file keeps its lists from those
// notices alone.

#include <cstdint>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_base.h"
#include "framesrv/objects/r66_callback.h"

namespace framesrv {

class r66_Object;
class r66_RecordObject;

// The modifier a record arrives with: a data record, or an end-of-data
// record.
inline constexpr int32_t kDataRecordModifier = 0;
inline constexpr int32_t kEndOfDataModifier = 1;

// Called when a record arrives at a record object, with its modifier: the
// answer 1 asks for the record's body to be read and held.
using r66_ArrivalFunction = int32_t (*)(r66_RecordObject* object, int32_t modifier, void* userData);
using r66_ArrivalCallback = r66_Callback<r66_ArrivalFunction>;

// Called when an end-of-data record of its type arrives at a record object:
// the answer 0 hands the record to the catch-all object instead.
using r66_EndOfDataFunction = int32_t (*)(r66_RecordObject* object, void* userData);
using r66_EndOfDataCallback = r66_Callback<r66_EndOfDataFunction>;

class r66_RecordObject : public r66_Base {
 public:
  using r66_Base::r66_Base;

  // The i-th object this one is bound to (the first is its data
  // descriptor), or null.
  virtual r66_Object* GetDescribedObject(int32_t index) = 0;
  virtual void GetArrivalCallback(r66_ArrivalCallback* out) = 0;
  // 1 and the descriptor of the record taken in, or 0 when none was.
  virtual int32_t GetRecordDescriptor(b66_RecordDescriptor* out) = 0;
  // Takes in a record's descriptor, whole or its first five fields (the
  // packet only for an encrypted record): a record is present.
  virtual void TakeRecordDescriptor(const b66_RecordDescriptor* d, int32_t whole) = 0;
};

class r66_CatchAllRecord : public r66_RecordObject {
 public:
  using r66_RecordObject::r66_RecordObject;

  int32_t ClassId() const override { return kClassCatchAllRecord; }
  // Keeps the reference and the descriptor of a record no object claimed.
  virtual void StoreRecord(const e66_OBNAME* reference, const b66_RecordDescriptor* d) = 0;
};

class r66_EncryptedRecord : public r66_RecordObject {
 public:
  using r66_RecordObject::r66_RecordObject;

  int32_t ClassId() const override { return kClassEncryptedRecord; }
};

}  // namespace framesrv

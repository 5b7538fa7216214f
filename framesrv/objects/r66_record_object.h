#pragma once
// The objects a logical file hands its indirectly formatted records to: the
// record objects (class ids 22, 23 and 24) and what they share.
//
// An IFLR object (r66_iflr.h, class id 24; frame types are IFLR objects
// too) is bound to one data-descriptor object and takes the records whose
// reference names that object. A logical file also keeps, made on first
// use, a catch-all record object for the records no IFLR object claims and
// an encrypted-record object for those whose bodies cannot be read.
//
// Every record object is made with its logical file as parent and
// announces itself with its class id; the logical file keeps its lists from
// those notices alone.

#include <cstdint>
#include <memory>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_callback.h"
#include "framesrv/objects/r66_described_element.h"
#include "framesrv/objects/r66_name_record.h"
#include "framesrv/objects/r66_owned_name.h"
#include "framesrv/objects/r66_session.h"

namespace framesrv {

class r66_LogicalFile;
class r66_Object;
class r66_RecordObject;

// The modifier a record arrives with: a data record, or an end-of-data
// record.
inline constexpr int32_t kDataRecordModifier = 0;
inline constexpr int32_t kEndOfDataModifier = 1;
// RP66 V1's end-of-data record: its body names the record type it ends.
inline constexpr uint8_t kEndOfDataRecordType = 127;

// Called when a record arrives at a record object, with its modifier: the
// answer 1 asks for the record's body to be read and held.
using r66_ArrivalFunction = int32_t (*)(r66_RecordObject* object, int32_t modifier, void* userData);
using r66_ArrivalCallback = r66_Callback<r66_ArrivalFunction>;

// Called when an end-of-data record of its type arrives at a record object
// (the answer 0 hands the record to the catch-all object instead), and when
// an IFLR object's reading finds no more records (its answer is the read's).
using r66_EndOfDataFunction = int32_t (*)(r66_RecordObject* object, void* userData);
using r66_EndOfDataCallback = r66_Callback<r66_EndOfDataFunction>;

// A record descriptor kept past its record: the bytes of an encryption
// packet, which point into the visible record that held it, are the
// keeper's own copy.
class r66_KeptDescriptor {
 public:
  r66_KeptDescriptor() = default;
  r66_KeptDescriptor(const r66_KeptDescriptor&) = delete;
  r66_KeptDescriptor& operator=(const r66_KeptDescriptor&) = delete;

  // The descriptor whole, or its first five fields (no packet). A packet's
  // bytes that cannot be had raise utilbase's generic failure on origin.
  void assign(e66_Root* origin, const b66_RecordDescriptor& d, bool whole);
  const b66_RecordDescriptor& get() const { return descriptor_; }
  void set_type(uint8_t type) { descriptor_.type = type; }

 private:
  b66_RecordDescriptor descriptor_;
  std::unique_ptr<uint8_t[]> info_;
};

class r66_RecordObject : public r66_DescribedElement {
 public:
  // Nothing taken in, no callback; the class announces itself.
  explicit r66_RecordObject(r66_LogicalFile* file);

  // Binds the data descriptor (IFLR objects only): 0 here.
  virtual int32_t SetDataDescriptor(r66_Object* object);
  // The nearest logical file above the object, or null.
  virtual r66_LogicalFile* GetLogicalFile() const;
  virtual void SetArrivalCallback(const r66_ArrivalCallback* callback);
  // The callback installed (an empty pair when none is).
  virtual void GetArrivalCallback(r66_ArrivalCallback* out);
  // The rewritable answer. On the first call the session is asked whether
  // its unit can be read, written and rewritten, and the answers are kept.
  virtual int32_t QryAccess();
  // 1 and the descriptor of the record taken in, or 0 when none was.
  virtual int32_t GetRecordDescriptor(b66_RecordDescriptor* out);
  // Takes in a record's descriptor, whole or its first five fields (the
  // packet only for an encrypted record): a record is present.
  virtual void TakeRecordDescriptor(const b66_RecordDescriptor* d, int32_t whole);

  // The answers kept, asked first when they are not (every record read
  // asks).
  int32_t IsReadable() {
    if (access_cached_ == 0) QryAccess();
    return readable_;
  }
  int32_t IsWritable() {
    if (access_cached_ == 0) QryAccess();
    return writable_;
  }
  int32_t HasRecord() const { return record_present_; }
  // The record type of the descriptor taken in (0 without one).
  uint8_t RecordType() const { return record_present_ != 0 ? record_.get().type : 0; }

 protected:
  // The access answers are asked again at the next QryAccess.
  void clear_access() { access_cached_ = 0; }
  // RP66 V1 when the session says so (any other version takes the V2
  // forms). Inline: a frame's reading asks twice. The session kept is
  // asked directly: no record object finds it another way.
  bool is_v1() const {
    const r66_Session* session = r66_DescribedElement::GetSession();
    return session != nullptr && session->GetRP66Version() == 1;
  }
  int32_t version() const { return is_v1() ? 1 : 2; }

  int32_t record_present_ = 0;
  r66_KeptDescriptor record_;
  // The data descriptor reference: the bound object's name.
  r66_OwnedName reference_;
  r66_ArrivalCallback arrival_;

 private:
  int32_t access_cached_ = 0;
  int32_t readable_ = 0;
  int32_t writable_ = 0;
  int32_t rewritable_ = 0;
};

// Takes the records no IFLR object claims, one at a time: their reference
// and descriptor. It reads their values in place from the storage set.
class r66_CatchAllRecord : public r66_RecordObject {
 public:
  explicit r66_CatchAllRecord(r66_LogicalFile* file);
  ~r66_CatchAllRecord() override;

  int32_t ClassId() const override { return kClassCatchAllRecord; }
  // The next IFLR of the file that no IFLR object claims (undecryptable
  // ones passed over) is stored: 1, or 0 at the end.
  virtual int32_t FindNextUnclaimedRecord();
  // 1 and the reference of the record stored, or 0 when none is.
  virtual int32_t GetStoredReference(r66_NameRecord* out) const;
  virtual uint64_t GetRecordLength();
  // Keeps the reference and the descriptor of a record no object claimed.
  virtual void StoreRecord(const e66_OBNAME* reference, const b66_RecordDescriptor* d);

 private:
  int32_t reference_present_ = 0;
};

// Takes the records whose bodies cannot be read; their bodies are never
// read.
class r66_EncryptedRecord : public r66_RecordObject {
 public:
  explicit r66_EncryptedRecord(r66_LogicalFile* file);
  ~r66_EncryptedRecord() override;

  int32_t ClassId() const override { return kClassEncryptedRecord; }
  // The next undecryptable IFLR of the file is taken in: 1, or 0 at the
  // end.
  virtual int32_t FindNextEncryptedRecord();
  virtual uint64_t GetRecordLength();
};

}  // namespace framesrv

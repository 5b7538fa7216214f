#pragma once
// Stand-ins for the record objects of the IFLR layer (r66_record_object.h,
// r66_iflr.h), reduced to what a logical file asks of them: each joins its
// file with its class id when made and leaves when destroyed, and keeps a
// log of the calls it got.

#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_record_object.h"

namespace framesrv::test {

// What every stand-in keeps: the calls made, the record descriptor taken
// in, the arrival callback.
template <typename Base, int32_t kClass>
class RecordObjectDouble : public Base {
 public:
  explicit RecordObjectDouble(r66_LogicalFile* file) : Base(file) {
    file->OnChildAttached(this, kClass);
  }
  ~RecordObjectDouble() override {
    e66_Root* parent = nullptr;
    if (this->FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClass);
  }

  r66_Object* GetDescribedObject(int32_t index) override {
    return index == 0 ? described : nullptr;
  }
  void GetArrivalCallback(r66_ArrivalCallback* out) override { *out = arrival; }
  int32_t GetRecordDescriptor(b66_RecordDescriptor* out) override {
    if (!record_present) return 0;
    *out = record;
    return 1;
  }
  void TakeRecordDescriptor(const b66_RecordDescriptor* d, int32_t whole) override {
    calls.push_back(whole != 0 ? "take whole" : "take");
    record = *d;
    if (whole == 0) record.packet = {};
    record_present = true;
  }

  r66_Object* described = nullptr;
  r66_ArrivalCallback arrival;
  b66_RecordDescriptor record;
  bool record_present = false;
  std::vector<std::string> calls;
};

class CatchAllDouble : public RecordObjectDouble<r66_CatchAllRecord, kClassCatchAllRecord> {
 public:
  using RecordObjectDouble::RecordObjectDouble;

  void StoreRecord(const e66_OBNAME* reference, const b66_RecordDescriptor* d) override {
    stored.push_back(reference != nullptr
                         ? std::string(reference->identifier) + " type " + std::to_string(d->type)
                         : "no reference");
  }

  std::vector<std::string> stored;
};

class EncryptedDouble : public RecordObjectDouble<r66_EncryptedRecord, kClassEncryptedRecord> {
 public:
  using RecordObjectDouble::RecordObjectDouble;
};

// An IFLR object bound to one described object, of record type 0 until a
// record arrives.
class IflrDouble : public RecordObjectDouble<r66_Iflr, kClassIflr> {
 public:
  IflrDouble(r66_LogicalFile* file, r66_Object* describes) : RecordObjectDouble(file) {
    described = describes;
  }

  void DropData() override { calls.push_back("drop"); }
  int32_t GetReadAhead() override { return read_ahead; }
  void GetEndOfDataCallback(r66_EndOfDataCallback* out) override { *out = end_of_data; }
  void FrameStartNotice() override { calls.push_back("frame start"); }
  int32_t ReadBody() override {
    calls.push_back("read body");
    body.assign(static_cast<std::size_t>(GetLogicalRecordLength()), 0);
    GetLogicalRecordBytes(body.data(), static_cast<uint32_t>(body.size()));
    return 1;
  }
  void PutImageDescriptor(const b66_RecordDescriptor*) override { calls.push_back("image"); }
  void HoldRecord() override {
    calls.push_back("hold");
    held.push_back(body);
  }

  int32_t read_ahead = 0;
  r66_EndOfDataCallback end_of_data;
  std::vector<uint8_t> body;
  std::vector<std::vector<uint8_t>> held;
};

}  // namespace framesrv::test

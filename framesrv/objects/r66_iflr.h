#pragma once
// An IFLR object (class id 24) as its logical file sees it: a record object
// bound to one data-descriptor object, which takes the indirectly formatted
// records whose reference names that object. Frame types are IFLR objects
// too (they announce themselves with class id 24, and leave with 25).
//
// The IFLR layer implements the pure operations below (r66_record_object.h
// says how the layers meet).

#include <cstdint>

#include "framesrv/objects/r66_record_object.h"

namespace framesrv {

class r66_Iflr : public r66_RecordObject {
 public:
  using r66_RecordObject::r66_RecordObject;

  int32_t ClassId() const override { return kClassIflr; }

  // Forgets the body held as the current record (read position 0).
  virtual void DropData() = 0;
  // 1 when arriving records are read whole and held: also the answer an
  // arriving record gets without an arrival callback.
  virtual int32_t GetReadAhead() = 0;
  virtual void GetEndOfDataCallback(r66_EndOfDataCallback* out) = 0;
  // A data record begins (frame types take their frame's place from it).
  virtual void FrameStartNotice() = 0;
  // Reads the current record's body into a new image of it: 1, or 0.
  virtual int32_t ReadBody() = 0;
  // The image read takes a record descriptor of its own.
  virtual void PutImageDescriptor(const b66_RecordDescriptor* d) = 0;
  // Appends the image to the held records.
  virtual void HoldRecord() = 0;
};

}  // namespace framesrv

#pragma once
// A logical file of a storage set as the session, the sets and their
// members see it: its FILE-HEADER as a descriptor, the objects it finds by
// name, by origin or by role, the copy numbers it hands out, writing it and
// forgetting a storage set in its sets.
//
// The logical file itself (opened at its FILE-HEADER, its sets read in
// record order, written and rewritten) belongs to the logical files' layer,
// which implements the pure operations below; until that layer is built,
// tests stand in for it with logical files of their own.

#include <cstdint>

#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_state_node.h"

namespace framesrv {

class r66_Object;
class r66_Session;

// A logical file's FILE-HEADER as the API and the session exchange it, a
// plain record copied whole. The texts are NUL-terminated.
struct r66_FileHeaderDescriptor {
  char id[256] = {};
  uint32_t sequence_number = 0;  // 0: not given
  // Carried in and out unchanged.
  int32_t kept_word = 0;
  // RP66 V2 only: the STATUS value, and the content standard (empty texts:
  // not given).
  int32_t end_of_storage_set = 0;
  uint32_t content_standard_code = 0;
  char content_standard[256] = {};
  char content_standard_edition[256] = {};
};

class r66_LogicalFile : public r66_StateNode {
 public:
  explicit r66_LogicalFile(r66_Session* session);

  int32_t ClassId() const override;

  // The FILE-HEADER object's contents: 1.
  virtual int32_t GetHeader(r66_FileHeaderDescriptor* out) = 0;
  // Writes the header part (withSets 0) or the header and every set that
  // has objects (1), and tells the session it was the last one written.
  virtual void Write(int32_t withSets) = 0;
  // The object of that set type (any set for null) whose name equals name,
  // or null.
  virtual r66_Object* FindObject(const char* type, const e66_OBNAME* name) = 0;
  // The first object of the ORIGIN sets whose name has that origin, or null.
  virtual r66_Object* FindOriginObject(uint32_t origin) = 0;
  // The two objects that may not be deleted, or null.
  virtual r66_Object* GetFileHeaderObject() = 0;
  virtual r66_Object* GetDefiningOriginObject() = 0;
  // The copy number for the next new object.
  virtual uint32_t NextCopyNumber() = 0;
  // Every set of the file forgets the object.
  virtual void ForgetInSets(r66_Base* object) = 0;
};

}  // namespace framesrv

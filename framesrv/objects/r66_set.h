#pragma once
// A set of a logical file as its template, its objects and their attributes
// see it: the template and objects it holds, the object filter, the type
// test, its descriptor, and the objects it makes.
//
// The set's own life (its descriptor put and read, its states, reading and
// writing its record) belongs to the logical files' layer, which implements
// the pure operations below; until that layer is built, tests stand in for
// it with sets of their own.

#include <cstdint>

#include "framesrv/engine/b66_records.h"
#include "framesrv/objects/r66_name_record.h"
#include "framesrv/objects/r66_state_node.h"

namespace framesrv {

class r66_LogicalFile;
class r66_Object;
class r66_Template;

// A set's descriptor, a plain record copied whole.
struct r66_SetDescriptor {
  // The SEQUENCE-NUMBER of the logical file (the component's, when read).
  uint32_t logical_file_number = 0;
  // 0 plain set, 1 always written as a set, 2 redundant, 3 replacement.
  int32_t kind = 0;
  b66_RecordDescriptor record;
  // RP66 V2: the set's origin; V1 carries the component's field.
  uint32_t origin = 0;
  char name[257] = {};  // empty: the set has no name
  char type[257] = {};
  // The number of objects when the set was last made into a component.
  uint32_t object_count = 0;
};

class r66_Set : public r66_StateNode {
 public:
  explicit r66_Set(r66_LogicalFile* file);

  int32_t ClassId() const override;

  // 1 and the descriptor in out when the set has one, else 0.
  virtual int32_t GetDescriptor(r66_SetDescriptor* out) = 0;
  virtual r66_Template* GetTemplate() = 0;
  virtual int32_t GetObjectCount() = 0;
  virtual r66_Object* GetObjectAt(int32_t index) = 0;
  // The first object, in order, whose name equals the given one, or null.
  virtual r66_Object* FindObject(const r66_NameRecord* name) = 0;
  // The object filter's answer for the name: 0 refuses the object; 1 when
  // no filter is installed.
  virtual int32_t FilterObject(const r66_NameRecord* name) = 0;
  // 1 when the set is of that type (exact, case-sensitive) and, in RP66 V2,
  // of that schema (-1: any).
  virtual int32_t IsOfType(int32_t schema, const char* type) = 0;

  // The nearest ancestor that is a logical file, or null.
  r66_LogicalFile* GetLogicalFile() const;

  // A new object of this set, without a name or with one; the last form
  // names it by origin, the logical file's next copy number (0 without a
  // logical file) and the first 255 characters of identifier.
  r66_Object* NewObject();
  r66_Object* NewObject(const r66_NameRecord* name);
  r66_Object* NewObject(const char* identifier, uint32_t origin);
};

}  // namespace framesrv

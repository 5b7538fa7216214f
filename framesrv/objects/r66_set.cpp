#include "framesrv/objects/r66_set.h"

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"

namespace framesrv {

r66_Set::r66_Set(r66_LogicalFile* file) : r66_StateNode(file) {}

int32_t r66_Set::ClassId() const { return kClassSet; }

r66_LogicalFile* r66_Set::GetLogicalFile() const {
  e66_Root* found = nullptr;
  if (FindSuper(&found, kClassLogicalFile) == 0) return nullptr;
  return static_cast<r66_LogicalFile*>(found);
}

r66_Object* r66_Set::NewObject() { return make_object<r66_Object>(this, this); }

r66_Object* r66_Set::NewObject(const r66_NameRecord* name) {
  return make_object<r66_Object>(this, this, name);
}

r66_Object* r66_Set::NewObject(const char* identifier, uint32_t origin) {
  r66_LogicalFile* file = GetLogicalFile();
  const uint32_t copy = file != nullptr ? file->NextCopyNumber() : 0;
  const r66_NameRecord name = r66_MakeNameRecord(origin, copy, identifier);
  return NewObject(&name);
}

}  // namespace framesrv

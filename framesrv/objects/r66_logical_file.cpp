#include "framesrv/objects/r66_logical_file.h"

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/objects/r66_session.h"

namespace framesrv {

r66_LogicalFile::r66_LogicalFile(r66_Session* session) : r66_StateNode(session) {}

int32_t r66_LogicalFile::ClassId() const { return kClassLogicalFile; }

}  // namespace framesrv

/*
 * The constructor and destructor are defined where r66_SavedContext is complete, as unique_ptr
 * needs.
 */
#include "framesrv/objects/rp66_bookmark.h"

#include "framesrv/objects/r66_base.h"

namespace framesrv {

Rp66Bookmark::Rp66Bookmark() = default;
Rp66Bookmark::~Rp66Bookmark() = default;

}  // namespace framesrv

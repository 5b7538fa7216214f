#pragma once
// Rp66Bookmark: one saved read position of a storage set, made and used
// through Rp66File::GetBookmark and RestoreBookmark. The file owns the
// bookmarks it made; a bookmark a caller made stays the caller's.

#include <memory>

#include "framesrv/engine/export.h"

namespace framesrv {

struct r66_SavedContext;

class FRAMESRV_API Rp66Bookmark {
 public:
  // Without a position.
  Rp66Bookmark();
  virtual ~Rp66Bookmark();
  Rp66Bookmark(const Rp66Bookmark&) = delete;
  Rp66Bookmark& operator=(const Rp66Bookmark&) = delete;

 private:
  friend class Rp66File;

  std::unique_ptr<r66_SavedContext> position_;
};

}  // namespace framesrv

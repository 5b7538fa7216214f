// The shared library's load and unload: its start-up and clean-up run as the
// library is mapped and unmapped, as they ran from the original's entry
// point. Built into the shared library only: the test programs link the
// objects and start what they test themselves.
//
// A static object rather than constructor and destructor functions: the
// registries the start-up fills are made during its constructor, so they
// are destroyed after its destructor has run (a destructor function runs
// after every static object of the library is gone).

#include "framesrv/objects/rp66_library.h"

namespace {

struct LibraryLifetime {
  LibraryLifetime() { framesrv::Rp66InitDLL(); }
  ~LibraryLifetime() { framesrv::Rp66CleanupDLL(); }
};

const LibraryLifetime library_lifetime;

}  // namespace

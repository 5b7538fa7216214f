#pragma once
// The library's image-header record: a static record that describes the
// module (its name, the image-header accessors of the libraries it imports,
// a block of its static data). Nothing in the suite reads it; the library
// exports it under its undecorated name, as its callers bind it.

#include <cstdint>

#include "framesrv/engine/export.h"

// A library's image-header accessor.
using framesrv_ImageHeaderAccessor = const void* (*)();

struct framesrv_ImageHeader {
  uint32_t zero;
  const char* name;  // "framesrv"
  // The accessors of the libraries this one imports, null-terminated. Our
  // utilbase layer is built into the library and has no image header of
  // its own, so the list holds the terminator alone.
  const framesrv_ImageHeaderAccessor* imports;
  // The library's writable static data as it is loaded: from the first
  // byte to the one past the last (both null where the loader does not
  // tell).
  const void* staticDataStart;
  const void* staticDataEnd;
  uint32_t reserved[2];
};

extern "C" FRAMESRV_API const framesrv_ImageHeader* framesrv_GetImageHeader();

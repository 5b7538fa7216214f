#pragma once
// The library's image-header record: what the utility layer of a program
// that activates the libraries it uses (the listing viewer names wellio's)
// reads about the module. Eight 32-bit words, made when first asked for and
// kept for the life of the process:
//
//   0     0
//   1     the module name "wellio", NUL-terminated
//   2     the image-header routines of the outside libraries the module
//         imports, ended by 0. This library imports none (its waits and
//         blocks are the platform's own), so the list holds its end only.
//   3, 4  the first and the end address of the module's static data: the
//         memory pool, which holds the library's state
//   5, 6  0
//   7     the routine that refers to each of the library's by-value exports
//
// Every address is a pointer value (wellio/foundation/pointer_value.h);
// the end of the data region is a word inside the region's, at its end;
// a routine's word reaches no bytes.

#include <cstdint>
#include <span>

#include "wellio/foundation/export.h"

extern "C" WELLIO_API const int32_t* wellio_GetImageHeader();

namespace wellio {

inline constexpr int kImageHeaderWords = 8;

// The library's by-value exports (dls_..., odl_...), each by its address.
std::span<const void* const> by_value_exports();

}  // namespace wellio

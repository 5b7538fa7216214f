#pragma once
// The object model's own texts other than its messages (those live in the
// engine's message tables).

namespace framesrv {

// The FILE-HEADER ID of the logical file that ends an RP66 V2 storage set.
inline constexpr const char* kEndOfStorageSetId = "END-OF-STORAGE-SET";
// What SSCallbackNotSet names when the end-of-unit callback cannot be set.
inline constexpr const char* kEndOfStorageUnitCallback = "End Of Storage Unit";

}  // namespace framesrv

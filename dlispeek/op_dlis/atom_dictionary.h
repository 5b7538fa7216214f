#pragma once
// The atom dictionary "odl_atom_dictionary_": the 138 names of the
// static-data layer, registered with the program's image and bound to atoms
// when the image is activated (platform/utilbase/image.h). Afterwards
// odl_atom_dictionary_.atoms[position] is the atom of the name at that
// position.

#include <cstdint>

#include "platform/utilbase/image.h"

inline constexpr int32_t kOdlDictionarySize = 138;

extern platform::utl_AtomDictionary odl_atom_dictionary_;

// The positions the layer reads: the delivery classes of channel
// properties, and the class names that odl_ClassAtom gives.
namespace odl_atoms {
inline constexpr int32_t k372Auxiliary = 0;
inline constexpr int32_t k372Basic = 1;
inline constexpr int32_t k372Customer = 2;
inline constexpr int32_t k372Internal = 3;
inline constexpr int32_t k372Producer = 4;
inline constexpr int32_t k372Proprietary = 5;
inline constexpr int32_t kBasic = 13;
inline constexpr int32_t kCustomer = 19;
inline constexpr int32_t kInternal = 59;
inline constexpr int32_t kProducer = 107;
}  // namespace odl_atoms

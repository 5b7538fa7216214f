#pragma once
// Atoms: handles bound to texts. The same text always gives the same atom,
// so atoms compare by identity. Atoms live as long as the process.

#include "platform/valtypes/lists.h"

namespace platform {

struct yx_AtomRecord;
using yx_Atom = const yx_AtomRecord*;

// Starts valtypes (its atom table); called once, first. Later calls do
// nothing.
void yx_Init();

// The atom of the text; the caller may free its text afterwards. Null for
// a null text, or before yx_Init.
yx_Atom yx_BindAtom(const char* text);

// The text an atom is bound to ("" for null).
const char* yx_AtomText(yx_Atom atom);

inline yx_Datum yx_AtomToDatum(yx_Atom atom) { return reinterpret_cast<yx_Datum>(atom); }
inline yx_Atom yx_DatumToAtom(yx_Datum datum) { return reinterpret_cast<yx_Atom>(datum); }

// A new atom list (yx_AtomL_yx) with room for `capacity` atoms.
yx_List_t* yx_CreateAtomList(int32_t capacity);

// Appends the atom; the list, which may have moved.
yx_List_t* yx_AddToAtomList(yx_List_t* list, yx_Atom atom);

}  // namespace platform

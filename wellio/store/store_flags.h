#pragma once
// The flags the store keeps for its callers: the set flags and the LU marks
// of a set's row (a set marked for an LU has been written to that LU), the
// application flags of an object, and the enable flags of sets, objects and
// template attributes. None of them changes what the walks and searches
// find; the writers and copiers read them.
//
// Every routine checks its block ("INVALID CONTEXT" under its own name for a
// free block or one whose cursor names nothing the store holds) and signals
// an unpositioned cursor under the name given below.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// Set flags of the set at the set cursor. Bits 0x1, 0x2 and 0x4 of the
// argument are the callers' own flags, kept in row word 18; bit 0x8 stands
// for the mark of the set's own LU; higher bits are ignored. SDTSF sets
// them, SDTCF clears them; both answer the flags then in force, 0x8 for the
// mark (SDTSF with 0 only asks). A set cursor outside the SDT is signalled
// ("INVALID SET INDEX INTO SDT: %I1", GDB 179) and answers 0.
WELLIO_API int32_t SDTSF(const int32_t& context, const int32_t& flags, int32_t& status);
int32_t SDTCF(const int32_t& context, const int32_t& flags, int32_t& status);

// The mark of LU 1..32 on the set at the set cursor: cleared, tested (1 or
// 0), set. An LU outside 1..32 ("BAD LU NUMBER %I1", HIO 237) and an
// unpositioned set ("SET CURSOR UNPOSITIONED", GDB 160) are signalled and
// change nothing (SETMKL answers 0).
WELLIO_API void CLRSTW(const int32_t& context, const int32_t& lu, int32_t& status);
bool SETMKL(const int32_t& context, const int32_t& lu, int32_t& status);
void PUTMKL(const int32_t& context, const int32_t& lu, int32_t& status);

// Clears LU 1..32's mark on every row of the SDT: the LU is released, and
// its number may serve another unit.
void clear_lu_in_static_data(const int32_t& lu);

// Application flags of the object at the object cursor (any bits; 0x80 is
// the object's disabled mark): set, cleared, or tested (true when any of
// them is set). An unpositioned object: "OBJECT CURSOR UNPOSITIONED"
// (GDB 161) under the routine's name; TSTOAF then answers false.
void SETOAF(const int32_t& context, const int32_t& flags, int32_t& status);
void CLROAF(const int32_t& context, const int32_t& flags, int32_t& status);
bool TSTOAF(const int32_t& context, const int32_t& flags, int32_t& status);

// Enable flags: a non-zero `enable` enables, 0 disables the set, object or
// template attribute at the block's cursor; the ENBLD. forms answer whether
// it is enabled. Unpositioned cursors are signalled (sets under ENBLST or
// ENBLDS, objects under ENBLOB for both, template attributes under ENBLAT or
// ENBLDA); the testing forms then answer false, the setting forms change
// nothing.
WELLIO_API void ENBLST(const int32_t& context, const int32_t& enable, int32_t& status);
bool ENBLDS(const int32_t& context, int32_t& status);
WELLIO_API void ENBLOB(const int32_t& context, const int32_t& enable, int32_t& status);
bool ENBLDO(const int32_t& context, int32_t& status);
WELLIO_API void ENBLAT(const int32_t& context, const int32_t& enable, int32_t& status);
bool ENBLDA(const int32_t& context, int32_t& status);

// Whether the template attribute at the template cursor is invariant. A
// free block is "INVALID CONTEXT" (false); an unpositioned template cursor
// is signalled ("ATTRIBUTE CURSOR UNPOSITIONED", GDB 162) and answers true.
bool INVAT(const int32_t& context, int32_t& status);

}  // namespace wellio

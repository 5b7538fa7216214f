#pragma once
// Copying what the store holds at one context's position to another
// context's position: a whole set (its template and its enabled objects), a
// template merged into an existing set, or one object. Source and
// destination may lie in one file, in two files of an LU or on two LUs, and
// one may be a LIS set and the other a DLIS set: codes, units and dates are
// then converted (copy_conversion.h). Origins are translated into the
// destination file's numbering (IGTTOR): an ORIGIN object copied into an
// ORIGIN set keeps its number unless the file holds it (then another one is
// drawn) and remembers the LU and file it came from; an object of another
// set takes the number its origin has in the destination, and in a LIS set
// without one the number of the file's last ORIGIN object, which from then
// on stands for that source origin.
//
// Every routine leaves the caller's source block where it was (it walks a
// private copy) and sets the status to 0 on entry. Texts the copy stores
// become string items of the destination file.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// A new set in the destination's file (a dummy file, and a dummy ORIGIN set,
// when the destination needs them) made from the set at the source's set
// cursor: its template, then its enabled objects, matched by position when
// the template was copied whole, else by label. The type is the source's
// when `set_type` is one double quote or blank, the record type the
// source's when `record_type` is -77. The set flags 0x2 and 0x4 are set
// when the source has any of the caller flags 0x1, 0x2, 0x4, or when a LIS
// source is copied with the record type 227, 225, 42 or 224. Within one LU
// a named set gets the name "<row>.<name>" (the row of the source's file
// in the store), which keeps copies from different files apart; between LUs
// it keeps its name.
//
// Refused: an unpositioned source set (GDB 160), an LU of either block not
// found (GDB 144), both signalled under CPYSET; a disabled set ("SET %C1 OF
// TYPE %C2 IS DISABLED", GDB 114, severity 1); a FILE-HEADER set, or an
// "FHR" set into a LIS LU (GDB 168). A set with no object copied is removed
// again with "SET HAS NO OBJECTS" (GDB 163, unsignalled), as is one whose
// template or objects failed (their status). After a copy the destination
// stands on the new set (object, attribute and template cursors -1) and
// its file is its LU's current file; after a removal its set cursor and
// those below are -1.
WELLIO_API void CPYSET(const int32_t& source, const int32_t& destination, std::string_view set_type,
                       const int32_t& record_type, int32_t& status);

// Merges the template of the source's set into the destination's set: an
// attribute the destination has (by label) keeps its definition and
// template value, a disabled one is left out, a new one is added with its
// template value (each object of the destination getting it absent). The
// cursors of neither block move.
WELLIO_API void CPYTPT(const int32_t& source, const int32_t& destination, int32_t& status);

// Copies the object at the source's object cursor into the destination's
// set, matching attributes by label; the destination then stands on the new
// object (attribute and template cursors -1). A disabled object ("OBJECT
// %C1, ORIGIN %I2, COPY %I3 IS DISABLED", GDB 116, severity 1), an origin
// without translation into a DLIS set (GDB 172) and a refused creation
// ("OBJ. CREATE FAILED; OBJ. SKIPPED; ORIG %I1, COPY %I2, ID %C3", GDB 133,
// severity 2) are signalled under CPYOBJ and copy nothing.
WELLIO_API void CPYOBJ(const int32_t& source, const int32_t& destination, int32_t& status);

// The template copy. Mode 0 merges (CPYTPT); any other mode copies every
// enabled attribute into the destination's set, new for the purpose, and
// sets `complete` to 1 when no attribute was left out. An attribute that
// cannot be added ends the copy, signalled again under SCPYTP.
void SCPYTP(const int32_t& source, const int32_t& destination, const int32_t& mode,
            int32_t& complete, int32_t& status);
// Every object of the source's set into the destination's set, each with
// SCPYOB (by position when `complete`); the destination's object, attribute
// and template cursors end -1. None copied from an empty set, or none
// copied after a refused creation: "SET HAS NO OBJECTS" (GDB 163).
void CPYOBB(const int32_t& source, const int32_t& destination, const int32_t& complete,
            int32_t& status);
// The object copy: attributes matched by label (0) or by position (any
// other value; the destination's template a whole copy of the source's).
void SCPYOB(const int32_t& source, const int32_t& destination, const int32_t& by_position,
            int32_t& status);

}  // namespace wellio

#pragma once
// Changing an attribute's representation code, units and count: for one
// object's AB (SETRP, SETUT, SETCT and their bodies), or in the set's
// template (SMDTRP, SMDTUT), so that objects made afterwards inherit them.
//
// The object routines find the attribute at the attribute cursor for the
// current-attribute label (one double quote), else the first of the label
// in the current object (an absent attribute counts as found); a change
// makes the attribute the object's own and present. They refuse an
// unpositioned object or attribute ("OBJECT CURSOR UNPOSITIONED", GDB 161,
// "ATTRIBUTE CURSOR UNPOSITIONED", GDB 162, under SETRP, SETUT or SETCT) and
// an invariant attribute ("ATTEMPT TO CHANGE INVARIANT ATTRIBUTE", GDB 155,
// under SETRP, SSTUT or SSTCT). Every refusal leaves the attribute as it
// was; the AB or its value block grows before anything is changed, so the
// store never claims more than the storage it holds.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// The AB of the current object that a routine changes: the one at the
// attribute cursor for the current-attribute label, else the first of the
// label (an absent attribute counts as found). Refusals as above, under
// `routine` (an invariant attribute under `invariant_routine`); the
// search's failure is returned. nullptr after either.
int32_t* attribute_to_change(int32_t context, std::string_view label, std::string_view routine,
                             std::string_view invariant_routine, int32_t& status);
// The template entry of the current set that a routine changes (the one at
// the template cursor for the current-attribute label, else the first of
// the label); the block's object cursor becomes -1. An unpositioned set or
// template cursor is signalled under `routine`, the search's failure
// returned. nullptr after either.
int32_t* entry_to_change(int32_t context, std::string_view label, std::string_view routine,
                         int32_t& status);

// The code of the current object's attribute. A code the table does not
// know is refused ("ILLEGAL REPRESENTATION CODE %I1", HIO 224), as is an
// attribute with a value stored ("CANNOT MODIFY REP CODE; VALUE HAS ALREADY
// BEEN SET", GDB 175). A longer element grows the AB (its one element
// inside; the AB may move, and the attribute cursor follows) or the value
// block.
WELLIO_API void SETRP(const int32_t& context, std::string_view label, const int32_t& code,
                      int32_t& status);
void SSTRP(const int32_t& context, std::string_view label, const int32_t& code, int32_t& status);

// The units of the current object's attribute, looked up as LIS units in a
// LIS set. Units the tables cannot resolve leave them: "UNIT EXPRESSION %C1
// IS UNKNOWN AND CANNOT BE INTERPRETED" (UN 331) is returned, any other
// failure signalled under SETUT.
WELLIO_API void SETUT(const int32_t& context, std::string_view label, std::string_view units,
                      int32_t& status);
void SSTUT(const int32_t& context, std::string_view label, std::string_view units,
           int32_t& status);

// The count of the current object's attribute. A count above 1 beyond the
// storage the attribute has makes or extends its value block ("CANNOT
// ALLOCATE VALUE BLOCK", "CANNOT EXTEND VALUE BLOCK" under SETCT on
// failure); an element kept inside moves into element 1 of a new block.
// The elements added are empty; a smaller count keeps the block.
WELLIO_API void SETCT(const int32_t& context, std::string_view label, const int32_t& count,
                      int32_t& status);
void SSTCT(const int32_t& context, std::string_view label, const int32_t& count,
           int32_t& status);

// A template attribute of the current set (the one at the template cursor
// for the current-attribute label); the block's object cursor becomes -1.
// An unpositioned set is signalled ("SET CURSOR UNPOSITIONED", GDB 160).
// SMDTRP refuses an unknown code (HIO 224) and an attribute whose template
// value is stored (GDB 175), and sets the element size of the new code, so
// that template values of that code fit. SMDTUT takes LIS units in a LIS
// set; a failure of the unit tables is returned, the template unchanged.
void SMDTRP(const int32_t& context, const int32_t& code, std::string_view label, int32_t& status);
void SMDTUT(const int32_t& context, std::string_view units, std::string_view label,
            int32_t& status);

}  // namespace wellio

#pragma once
// Walking the store level by level with a context block: the LUs, the
// files of the current LU, the sets of the current file, the objects of the
// current set, and the attributes of the current object (AB cursor) and of
// the current set's template (template cursor). For each level a first
// (SIN..), a next (SNX..) and a last (SLS..) step; the exported INI.. and
// NXT.. routines are their fronts. A walk rewrites only cursor words 1 to 6
// of the block: a step that fails leaves the block as it was, except where
// a routine below says otherwise. Disabled sets, objects and attributes are
// walked like the others.
//
// A free block is "INVALID CONTEXT", signalled under the name the routine
// gives (SINFIL and SINOBJ under INIFIL and INIOBJ); the last steps check
// only that the number lies in the table. Everything else is returned
// without a signal (store_codes.h).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// First entries. SINOBJ on an unpositioned set also clears the attribute and
// template cursors; SINATB on an object without attributes clears the
// template cursor; SINTAB positions on 1 without looking at the template.
void SINLU(const int32_t& context, int32_t& status);
void SINFIL(const int32_t& context, int32_t& status);
void SINSET(const int32_t& context, int32_t& status);
void SINOBJ(const int32_t& context, int32_t& status);
void SINATB(const int32_t& context, int32_t& status);
void SINTAB(const int32_t& context, int32_t& status);

// Next entries; on an unpositioned level each is its first step. A file row
// that links to itself is its LU's last file; a set is in the current file
// while its sequence number is the file's. SNXOBJ with `continue_flag` goes
// on from the end of the set to the first object of the file's next set of
// the same type ("SET HAS NO OBJECTS" when that set has none, the cursor
// standing on it). SNXATB stops on an absent attribute with "ABSENT VALUE
// INDICATED FOR ATTRIBUTE". SNXTAB is not restored: at the end of the
// template its cursor is -1.
void SNXLU(const int32_t& context, int32_t& status);
void SNXFIL(const int32_t& context, int32_t& status);
void SNXSET(const int32_t& context, int32_t& status);
void SNXOBJ(const int32_t& context, const int32_t& continue_flag, int32_t& status);
void SNXATB(const int32_t& context, int32_t& status);
void SNXTAB(const int32_t& context, int32_t& status);
// SNXTAB and then SNXATB on an object the caller has just made (SCRTOB
// makes a live AB for each template entry, linked in the template's order)
// and whose ABs nothing has freed since: the AB cursor follows the link
// without the walk's checks of the object and its ABs. The status is
// SNXTAB's when that step fails, else SNXATB's.
void step_attribute_of_made_object(const int32_t& context, int32_t& status);
// SINATB and then SINTAB on the object the caller has just made (SCRTOB
// leaves the block's cursors at it, its set's template in hand): the AB
// cursor at the object's first AB, the template cursor at the first entry,
// without the walk's checks of the object and the AB that SCRTOB has just
// made. The status is SINTAB's.
void first_attribute_of_made_object(const int32_t& context, int32_t& status);

// Last entries (SLSSET, SLSOBJ and SLSTAB move only their own cursor).
void SLSLU(const int32_t& context, int32_t& status);
void SLSFIL(const int32_t& context, int32_t& status);
void SLSSET(const int32_t& context, int32_t& status);
void SLSOBJ(const int32_t& context, int32_t& status);
void SLSATB(const int32_t& context, int32_t& status);
void SLSTAB(const int32_t& context, int32_t& status);

// The exported fronts. INIATB is SINATB and then SINTAB, giving SINTAB's
// status; NXTATB moves the template cursor and, with an object current, the
// AB cursor too, giving the object's status then.
WELLIO_API void INILU(const int32_t& context, int32_t& status);
WELLIO_API void INIFIL(const int32_t& context, int32_t& status);
WELLIO_API void INISET(const int32_t& context, int32_t& status);
WELLIO_API void INIOBJ(const int32_t& context, int32_t& status);
WELLIO_API void INIATB(const int32_t& context, int32_t& status);
WELLIO_API void NXTLU(const int32_t& context, int32_t& status);
WELLIO_API void NXTFIL(const int32_t& context, int32_t& status);
WELLIO_API void NXTSET(const int32_t& context, int32_t& status);
WELLIO_API void NXTOBJ(const int32_t& context, const int32_t& continue_flag, int32_t& status);
WELLIO_API void NXTATB(const int32_t& context, int32_t& status);

// The steps on a block already checked, for the searches (which check the
// block under their own names). `routine` names the caller in the reports
// of a bad reference.
namespace walk_steps {
void first_lu(int32_t* c, int32_t& status);
void first_file(int32_t* c, std::string_view routine, int32_t& status);
void first_set(int32_t* c, std::string_view routine, int32_t& status);
void first_object(int32_t* c, std::string_view routine, int32_t& status);
void first_attribute(int32_t* c, std::string_view routine, int32_t& status);
void first_entry(int32_t* c, int32_t& status);
void next_lu(int32_t* c, std::string_view routine, int32_t& status);
void next_file(int32_t* c, std::string_view routine, int32_t& status);
void next_set(int32_t* c, std::string_view routine, int32_t& status);
void next_object(int32_t* c, int32_t continue_flag, std::string_view routine, int32_t& status);
void next_attribute(int32_t* c, std::string_view routine, int32_t& status);
void next_entry(int32_t* c, std::string_view routine, int32_t& status);
// True when the block has a set and an object positioned; else the status
// says which is not.
bool at_an_object(const int32_t* c, int32_t& status);
// Cursor words from `first` to the template cursor := -1.
void clear_from(int32_t* c, int32_t first);
}  // namespace walk_steps

}  // namespace wellio

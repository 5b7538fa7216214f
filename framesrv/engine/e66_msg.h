#pragma once
// The engine's message output. An id raised or notified on an engine object
// is offered to the message hooks from that object up to the executive,
// nearest first; unless one answers 0, the message's text (from the
// registered tables) is written to standard error as one line. A raise then
// throws the id as an e66_Exception, whatever the hooks answered; a notice
// never throws (warnings, information, and the few errors that must not stop
// an operation). The arguments after the id are those of the message's
// printf text, in order: %d an int, %u an unsigned, %s a NUL-terminated text.
//
// A raise or notice without an object (nothing else exists yet) goes to no
// hook and is printed; a raise still throws.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string_view>

#include "framesrv/engine/e66_exception.h"

namespace framesrv {

class e66_Root;

// Offers, prints unless swallowed, and throws the id. Id 0 is thrown at once,
// unprinted.
[[noreturn]] void e66_Raise(e66_Root* origin, uint32_t id, ...);

// Offers and prints unless swallowed: 1 when printed, 0 when a hook
// swallowed it or the id is 0.
int32_t e66_Notify(e66_Root* origin, uint32_t id, ...);

// e66_Raise and e66_Notify for a fault in a unit's bytes whose text does not
// name the file: the printed line ends with the unit's name
// (kOnStorageUnitText; nothing is added for a null or empty name). The
// hooks get the id and arguments as they stand.
[[noreturn]] void e66_RaiseOnUnit(e66_Root* origin, const char* unit_name, uint32_t id, ...);
int32_t e66_NotifyOnUnit(e66_Root* origin, const char* unit_name, uint32_t id, ...);

// A warning about a file's own bytes (a damaged label field, a visible
// record longer than the label allows, a FILE-HEADER's unusable sequence
// number, a template attribute's unknown representation code) is printed
// once a process for each place of each file: the programs open one input
// several times, and every open, and every reading of the same record, met
// the same fault again. The key is the message's text followed by `place`
// (bytes that tell this occurrence apart in the file); `first_warning`
// answers whether this process meets that key on the file for the first
// time (v66_VirtualDevice::FirstWarning, or
// b66_Binding::FirstWarningAtCurrentRecord, which adds the current record's
// address). Offered and printed as e66_Notify does when it answers true;
// otherwise offered alike but never printed: the hooks hear every one. 1
// when printed.
using e66_FirstWarning = std::function<bool(std::string_view key)>;
int32_t e66_NotifyOnce(e66_Root* origin, const e66_FirstWarning& first_warning,
                       std::string_view place, uint32_t id, ...);
// e66_NotifyOnce for a warning whose text does not name the file: the
// printed line ends with the unit's name (kOnStorageUnitText; nothing is
// added for an empty name). The key and what the hooks get are the same.
int32_t e66_NotifyOnceOnUnit(e66_Root* origin, const char* unit_name,
                             const e66_FirstWarning& first_warning, std::string_view place,
                             uint32_t id, ...);

// Writes the message's text (at most 999 characters) and a line feed to
// standard error and flushes it: 1, or 0 with an empty line when the id has
// no text.
int32_t e66_PrintMessage(uint32_t id, va_list arguments);

// The message's text into buffer, at most size - 1 characters and a NUL
// (nothing when size is below 1 or buffer is null): 1, or 0 when the id has
// no text.
int32_t e66_ExpandMessage(char* buffer, int32_t size, uint32_t id, va_list arguments);

// e66_ExpandMessage with the arguments given here; 0 for id 0. The first
// argument is not used.
int32_t e66_FormatMessage(e66_Root* unused, char* buffer, int32_t size, uint32_t id, ...);

}  // namespace framesrv

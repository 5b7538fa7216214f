#pragma once
// Device routines: the standard ones and those a caller installs in a
// logical unit's routine slots (LUSDIF). Every routine is called as
// routine(event, file control block, data word, the event's own arguments)
// and answers a status word.
//
// A routine slot keeps a 32-bit word, so an installed routine is named by a
// handle from the process-wide registry below; handle 0 selects the standard
// routine. Registering the same routine again gives the same handle. The
// data word is a pointer value (pointer_value.h) or 0, passed unchanged.

#include <cstdint>
#include <span>
#include <variant>

#include "wellio/record_io/device_control.h"

namespace wellio {

// Event 1: the rewind flag (device flag 0x8) and device flag 0x4, as 0/1.
using OpenRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data, int32_t rewind,
                                int32_t open_option);
// Event 2: the rewind flag (0x1000), flag 0x2 and the unload flag (0x80), as 0/1.
using CloseRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data, int32_t rewind,
                                 int32_t close_option, int32_t unload);
// Event 4: the record address out (2 words), the buffer, the byte count out.
// A read delivers at most the buffer's size and the block size.
using ReadRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data,
                                int32_t* address, std::span<uint8_t> buffer, int32_t* count);
// Event 8: the byte count and the bytes.
using WriteRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data, int32_t count,
                                 const uint8_t* buffer);
// Events 16 (write end of file), 32 (rewind), 256 (flush) and 512 (pre-open).
using ControlRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data);
// Event 64: the signed number of tape marks to pass.
using FindMarkRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data,
                                    int32_t count);
// Event 128: a copy of the record address (2 words).
using FindAddressRoutine = int32_t (*)(int32_t event, FileControlBlock* fcb, int32_t data,
                                       const int32_t* address);

using DeviceRoutine = std::variant<OpenRoutine, CloseRoutine, ReadRoutine, WriteRoutine,
                                   ControlRoutine, FindMarkRoutine, FindAddressRoutine>;

// The handle of a routine, registering it the first time.
int32_t device_routine_handle(DeviceRoutine routine);

// True when `handle` names a registered routine of the kind that serves
// `event`.
bool routine_serves_event(int32_t handle, int32_t event);

// The routine installed in a device control block's slot for the event, or
// nullptr when the slot selects the standard routine.
template <class Routine>
Routine installed_routine(const int32_t* device_control, int32_t event);

// The data word of the event's slot.
int32_t installed_data(const int32_t* device_control, int32_t event);

}  // namespace wellio

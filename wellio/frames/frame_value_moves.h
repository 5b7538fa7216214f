#pragma once
// Moving a frame's values out of the current frame record into the bound
// channel variables (channel_variables.h), with the record's cursor.
//
// Raw moves serve bindings whose code needs no conversion (flag 0x10, or
// 0x100 for byte-reversed 2- and 4-byte values) and whose elements are
// contiguous; every other binding is moved value by value through the value
// cell: read in the subfield's code, converted with factor and offset (the
// reciprocal when the units say so), converted to the storage's internal
// code and stored at element (i - 1) x skip. Texts are cut to the element:
// blank-padded for code 44, trimmed and NUL-terminated (at most element
// size - 1 characters) for the unpacked character codes. Unpacked integer
// codes are stored with their width and signedness.
//
// A failed move keeps its status and the channel element where it stopped
// (first element + values moved) in the record, stores that element in the
// count variable, and signals "ERROR PROCESSING CHANNEL %I3 SUBFIELD %I4
// LU %I1, FT %I2"; the status is the failure.

#include <cstdint>

namespace wellio {

// Moves one channel variable's values from the record, the cursor on its
// first value, into `storage` (a pointer value).
void FMGVAL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& binding,
            const int32_t& storage, int32_t& status);

// One value at the cursor into element `element` (from 1) of the binding's
// storage.
void FMGONE(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& subfield, const int32_t& binding, const int32_t& element,
            int32_t& status);

// Frame types with variable-size items: locates the items up to the last
// channel with bindings (which puts list A's positions right), then moves
// the values of list B one by one, walking from element to element.
void FMGVLV(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& record,
            int32_t& status);

// The value cell (a value of the frame) into element `index` (0-based, in
// storage elements) of a binding's storage: converted with the binding's
// factor, offset and reciprocal, then to its internal code.
void store_value_cell(int32_t binding, int32_t storage, int64_t index, int32_t& status);

// A failed move kept in the binding (status, the channel element where it
// stopped: first element + `moved`) and its count variable, and "ERROR
// PROCESSING CHANNEL %I3 SUBFIELD %I4 LU %I1, FT %I2" signalled.
void keep_failed_move(int32_t descriptor, int32_t lu_descriptor, int32_t entry, int32_t subfield,
                      int32_t binding, int32_t moved, int32_t status);

// Moves one binding's values, the record's cursor on its first value: raw
// or byte-reversed blocks, or FMGVAL. False after a raw move failed (kept
// and signalled: the frame ends); FMGVAL's failures come back as the status
// with true, the frame going on.
bool move_binding_values(const int32_t& lu_descriptor, const int32_t& descriptor,
                         const int32_t& record, const int32_t& binding, int32_t& status);

// Moves the values of the frame type's list A (the bindings at fixed
// positions) from its current frame record. Stops at the first failure
// that is not FMGVAL's own (FMGVAL's failures are reported and the list goes
// on); the status is the last move's.
void move_fixed_bindings(const int32_t& lu_descriptor, const int32_t& descriptor,
                         const int32_t& record, int32_t& status);

}  // namespace wellio

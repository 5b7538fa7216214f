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

#include "wellio/record_io/record_bytes.h"

namespace wellio {

// The bytes of one frame as its record holds them, record positions `first`
// to `first` + `count` - 1, as far as the extent the record's cursor stands
// in holds them: the moves below read a binding's bytes where they lie
// instead of asking the record for them. A frame across two extents is
// read so in each extent the cursor comes to stand in.
class FrameBytes {
 public:
  FrameBytes(CursorExtent& extent, int64_t first, int64_t count)
      : extent_(extent), first_(first), count_(count) {}
  // The n bytes from a record position, or nullptr when the extent the
  // cursor stood in when bytes were first asked for (since the last
  // forget) does not hold them all, or the frame does not hold them.
  const uint8_t* at(int64_t position, int64_t n) {
    if (!taken_) take();
    if (bytes_ == nullptr || position < held_first_ || n < 0 || position + n > held_end_) {
      return nullptr;
    }
    return bytes_ + (position - held_first_);
  }
  // After a move the record's way (the cursor may stand in another extent).
  void forget();
  // Leaves the cursor after the frame's bytes up to `position`, as a get
  // of the bytes before it leaves it.
  void leave_cursor(int64_t position) const;

 private:
  void take();

  CursorExtent& extent_;
  int64_t first_;
  int64_t count_;
  bool taken_ = false;
  // The frame's bytes the extent holds: positions held_first_ to
  // held_end_ - 1.
  const uint8_t* bytes_ = nullptr;
  int64_t held_first_ = 0;
  int64_t held_end_ = 0;
};

// Moves one binding's values of the frame straight from the frame's bytes,
// exactly as move_binding_values does with the record's cursor on
// `position`, when nothing on the way can be signalled: raw and
// byte-reversed blocks, LIS 68 values into REAL storage without factor or
// offset and finite FSINGL values into DOUBLE storage with them (the value
// cell left as the last value leaves it), with storage that holds them all. `end` is then where the
// cursor would stand after them. False, with nothing moved, when the binding needs the record's
// way.
bool move_binding_directly(int32_t binding, int64_t position, FrameBytes& frame, int64_t& end);

// Whether move_binding_directly moves the binding's values as LIS 68
// values into REAL storage (its flags and per_frame given, read from its
// words): decided from the binding's, subfield's and entry's words alone.
bool lis68_moves_apply(int32_t binding, int32_t flags, int32_t per_frame);
// That move of the binding's per_frame values from `from`, the frame's
// bytes: false, nothing moved, when its storage cannot hold them.
bool move_lis68_values(int32_t binding, int32_t per_frame, const uint8_t* from);
// `per_frame` LIS 68 values at `from` decoded into REALs at `to`, `skip`
// values apart (in one pass where they follow one another): the last one.
float store_lis68_values(const uint8_t* from, int32_t per_frame, int64_t skip, uint8_t* to);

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
// positions) from its current frame record: for a frame type of fixed
// size as its plan (dlis_move_plans.h) has them while every move is
// direct, binding by binding with the words read anew from the first that
// is not (and for a frame of variable size): a frame across two extents
// moves what lies in each straight from there and what lies across them
// with the record's gets. Stops at
// the first failure that is not FMGVAL's own (FMGVAL's failures are
// reported and the list goes on); the status is the last move's.
void move_fixed_bindings(CursorExtent& extent, const int32_t& descriptor, int32_t& status);

}  // namespace wellio

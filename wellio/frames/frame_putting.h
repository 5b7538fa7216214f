#pragma once
// Putting a channel variable's values into the open output frame record at
// the record's cursor (the caller has moved it to the variable's first
// element): the mirror of frame_value_moves.h.
//
// The binding decided once how its values go (channel_variables.h): raw
// bytes for a one-byte code that needs no conversion, byte-reversed 2- and
// 4-byte values for a multi-byte code that needs none (DLIS), one block put
// of the contiguous values by their internal code, FMPVAL element-wise in
// batches (128 integers, reals or logicals, 64 doubles) for the rest that
// needs no conversion, and a value-by-value loop through the value cell
// that applies factor, offset and the reciprocal (a 0 stays 0). Between two
// elements of one subfield a DLIS frame holds the element's other
// subfields: the cursor moves over them (the element gap); a blocked
// variable's values are adjacent.
//
// An indirect binding (option bit 1) whose pointer is 0 has no data: its
// elements are written as zeros (FMPNUL); a text subfield cannot take a
// zero and is "CAN NOT HANDLE INTERNAL DATATYPE %I1".
//
// A failed put keeps its status and the channel element it stopped at
// (first element + values put; 0 for a refused internal code) in the
// record, stores that element in the count variable, and signals "ERROR
// PROCESSING CHANNEL %I3 SUBFIELD %I4 LU %I1, FT %I2"; the status is the
// failure. A put's warning (a value replaced to fit the code) does not stop
// the values: in the conversion loop it is signalled as "WARNING RECEIVED
// PROCESSING VALUE FOR CHANNEL %I3 LU %I1 FT %I2".

#include <cstdint>
#include <span>
#include <vector>

#include "wellio/frames/binding_plans.h"

namespace wellio {

// The binding's values without units conversion, batch by batch, from the
// storage (a pointer value).
void FMPVAL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& binding,
            const int32_t& storage, int32_t& status);
// Zero values for every element of the binding.
void FMPNUL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& binding, int32_t& status);
// Element k (from 1) of the binding into a variable-size subfield at the
// cursor; without data it is written absent (one blank for a text, else 0).
void SFMPVE(const int32_t& lu_descriptor, const int32_t& record, const int32_t& subfield,
            const int32_t& binding, const int32_t& k, int32_t& status);

// The transfer of one binding of a fixed-position list, the record's cursor
// on its first value, straight into the record's bytes when
// put_channel_variable would put them with nothing on the way that can be
// signalled: raw and byte-reversed blocks, REAL and DOUBLE values as FSINGL
// and FDOUBL (whose encoders take every value as it stands), REAL values as
// LIS 68 that fit the code, from storage that holds them all, with room for
// them in the extent the cursor stands in (a put of them leaves the cursor
// and the record as that one would). False, nothing put, when the binding
// needs put_channel_variable.
bool put_binding_directly(int32_t lu_descriptor, int32_t record, int32_t binding, bool lis);

// A binding's values as put_binding_directly puts them: where they come
// from, how many, the record bytes they make and how they are encoded.
// Left unset until planned (a frame's run of them costs nothing to make).
struct DirectPut {
  enum class Kind { kBytes, kReversed, kLis68, kVsingl, kVsinglFromDouble };
  const uint8_t* from;
  int32_t values;
  int32_t bytes;        // in the record; 0: nothing to put
  int32_t value_bytes;  // of one value in the record
  Kind kind;
};
// What put_binding_directly checks before it takes room in the record:
// false when the binding needs put_channel_variable.
bool plan_direct_put(int32_t binding, bool lis, DirectPut& plan);

// What a frame's puts take of a binding at every frame, made from its words
// once (binding_plans.h): the next binding of its list, whether it has
// values in a frame, where they start (DLIS: in the record; LIS: in the
// frame, from 0), and plan_direct_put's answer but for the values' check.
struct PlannedPut {
  bool lis = false;
  int32_t next = 0;
  bool has_values = false;
  int32_t position = 0;
  bool direct = false;
  bool check_lis68 = false;  // the values are looked at before each put
  DirectPut put{};
};
extern BindingPlans<PlannedPut> planned_puts;
// The binding's put planned from its words as they are now.
PlannedPut put_plan_from_words(int32_t binding, bool lis);
// Plans the binding's put anew into `planned`.
void plan_put(int32_t binding, bool lis, BindingPlan<PlannedPut>& planned);
// plan_direct_put from the binding's plan.
bool planned_direct_put(const PlannedPut& planned, DirectPut& plan);
// The binding's plan, made anew when its words changed.
inline const PlannedPut& planned_put(int32_t binding, bool lis) {
  BindingPlan<PlannedPut>& planned = planned_puts.slot_of(binding);
  if (!planned.seen.hold_for(binding) || planned.plan.lis != lis) plan_put(binding, lis, planned);
  return planned.plan;
}
// Encodes the planned values into `to`, which has room for plan.bytes.
void fill_direct_put(const DirectPut& plan, uint8_t* to);
// Encodes puts of one kind (at least one) one after another into `to`,
// which has room for all their bytes, as fill_direct_put would each: the
// kind is looked at once and the values encoded in one pass (whose set-up
// costs more than fill_direct_put for a single put).
void fill_direct_puts(std::span<const DirectPut> puts, uint8_t* to);

// The transfer of one binding of a fixed-position list: the rule its flags
// select, by the DLIS rules or (lis) the LIS ones.
void put_channel_variable(int32_t lu_descriptor, int32_t record, int32_t descriptor,
                          int32_t binding, bool lis, int32_t& status);

// How many values FMPVAL puts with each block put of `count` values of an
// internal code: chunks of 128 (64 for doubles), one by one for texts.
std::vector<int32_t> value_batches(int32_t count, int32_t internal);

}  // namespace wellio

#pragma once
// Typed channel getters: the values of one subfield of one channel of the
// current frame of a frame type (the frame just read, or the output frame
// open), read straight from its record in the caller's type and units:
// FMGICH INTEGER, FMGRCH REAL, FMGDCH DOUBLE PRECISION, FMGLCH LOGICAL and
// FMGCCH text. Nothing is cached and the record is not changed; only its
// cursor moves (and, in frames with variable-size items, the positions
// those items shift).
//
// Arguments: LU, FTID, slot, first element (1..elements), count (0 or
// more: past the last element it is cut, "MAX ELEMENTS %I3 TOO LARGE.
// USING %I5 ...", a warning), subfield (0: the code's primary one), units
// (one double quote: as stored; otherwise looked up as a DLIS unit, then
// as a LIS unit, and converted: factor x + offset, or its reciprocal with a
// 0 staying 0; logical values never convert), values (room for the count;
// FMGCCH takes a text array and stores no more elements than it holds,
// each cut or blank-padded to its length), number of values, status.
//
// A failure keeps its own status and signals "ERROR GETTING CHANNEL
// VALUE(S) LU %I1 FT %I2 SLOT %I3" under the getter's name. The number of
// values is left as it was after a failed check and tells the values
// stored before a failed read. FMGICH rounds converted values halves away
// from zero. The external-index pseudo-channel of a LIS frame type gives
// exactly one value, the frame's index.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {

WELLIO_API void FMGICH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
                       const int32_t& first_element, const int32_t& count, const int32_t& subfield,
                       std::string_view units, int32_t* values, int32_t& number, int32_t& status);
WELLIO_API void FMGRCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
                       const int32_t& first_element, const int32_t& count, const int32_t& subfield,
                       std::string_view units, float* values, int32_t& number, int32_t& status);
void FMGDCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, double* values, int32_t& number, int32_t& status);
void FMGLCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, int32_t* values, int32_t& number, int32_t& status);
void FMGCCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, TextArray values, int32_t& number, int32_t& status);

// ---- What the getters and GETLSC share ----

// The channel of the current frame that a getter reads.
struct CurrentChannel {
  int32_t lu_descriptor = 0;
  int32_t descriptor = 0;
  int32_t record = 0;
  int32_t entry = 0;
  int32_t subfield = 0;  // the subfield descriptor, once found
};

// A conversion of values in units: factor x + offset, or its reciprocal
// (a 0 staying 0).
struct ChannelConversion {
  double factor = 1.0;
  double offset = 0.0;
  bool reciprocal = false;

  bool applies() const { return reciprocal || factor != 1.0 || offset != 0.0; }
  double apply(double x) const {
    const double v = factor * x + offset;
    if (!reciprocal) return v;
    return v == 0.0 ? 0.0 : 1.0 / v;
  }
};

// The elements n to take from `first` on for `count`: "INVALID FIRST
// ELEMENT %I3 ..." and "INVALID NUMBER OF ELEMENTS %I3 ..." (false), a
// count past the last element cut ("MAX ELEMENTS %I3 TOO LARGE. USING %I5
// ...", a warning), the messages under `routine`.
bool elements_in_channel(std::string_view routine, const CurrentChannel& channel, int32_t lu,
                         int32_t ftid, int32_t first, int32_t count, int32_t& n, int32_t& status);
// A units text (one double quote: none) against the channel's units, looked
// up as a DLIS unit, then as a LIS unit: the conversion from the channel's
// units into the text's (getters) or, `into_channel`, from the text's into
// the channel's (putters). Logical values (`logical`, or a logical
// subfield) never convert: "CANNOT CONVERT UNITS ON LOGICAL VALUE ...", a
// warning. False after a failure.
bool channel_units(std::string_view routine, bool logical, const CurrentChannel& channel,
                   std::string_view units, int32_t lu, int32_t ftid, int32_t slot,
                   bool into_channel, ChannelConversion& conversion, int32_t& status);

// The LU check (under SLULDP), the frame type (under FMFDP), the current
// frame ("FRAME NOT OPEN LU %I1 FT %I2"), the frame map (built when
// missing) and the slot ("ILLEGAL CHANNEL NUMBER %I3 LU %I1 FT %I2"), the
// messages under `routine`. False after a failure, its status kept.
bool find_current_channel(std::string_view routine, int32_t lu, int32_t ftid, int32_t slot,
                          CurrentChannel& channel, int32_t& status);
// The subfield descriptor of subfield `number` (0: the primary one):
// "INVALID SUBFIELD INDEX %I1 SPECIFIED FOR REPR CODE %I2" or "SUBFIELD
// %I3 MISSING FROM FRAME MAP LU %I1 FT %I2 SLOT %I4".
bool find_channel_subfield(std::string_view routine, int32_t lu, int32_t ftid, int32_t number,
                           CurrentChannel& channel, int32_t& status);
// Puts the record's cursor on an element (from 1) of the subfield, in a
// frame without variable-size items: DLIS by its position, LIS in the
// physical frame and sample of the current delivery.
bool place_at_element(const CurrentChannel& channel, int32_t element, int32_t& status);
// The frame's current index in the value cell, under the index's internal
// code.
void load_frame_index(int32_t descriptor);
// "ERROR GETTING CHANNEL VALUE(S) LU %I1 FT %I2 SLOT %I3" under the
// routine's name; the status is left as it is.
void signal_getter_failure(std::string_view routine, int32_t lu, int32_t ftid, int32_t slot);

}  // namespace wellio

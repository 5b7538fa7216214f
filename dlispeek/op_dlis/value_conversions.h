#pragma once
// Small conversions of the static-data layer: the date text of a DLIS
// date-time attribute, unit-conversion factors, the in-memory size of a
// channel's values, the normalisation of channel units to DLIS unit names,
// the parts of a version text and the direction of a storage set's index.
// The routines that ask wellio take the ODL lock (odl_lock.h) themselves.

#include <cstdint>
#include <string_view>

#include "dlispeek/op_dlis/model_records.h"

// The date text of element `element` of the date-time attribute `label` of
// the object at the context's cursor: " 5-MAR-1999" at midnight, else
// " 5-MAR-1999 14: 7:09" (day, hour and minute right-aligned in two
// places, the second zero-padded). *where becomes a heap text, or null for
// an absent or partial date, a year, month or day of 0, or a month outside
// 1 to 12.
void odl_TimeText(char** where, std::string_view label, int32_t context, int32_t element);

// wellio's factor and offset between two units: a value in `second` units
// times the factor plus the offset is the value in `first` units; with
// *reciprocal true the value is 1 / (value * factor + offset). False when
// wellio knows no conversion. With `lis_second`, `second` is a LIS file's
// unit and taken as a LIS unit first ("F" feet, not farad).
bool odl_UnitConversion(const char* first, const char* second, double* factor, double* offset,
                        uint8_t* reciprocal, bool lis_second = false);

// wellio's internal type (41 integer, 42 real, 43 double), the bytes per
// element and the values per element of a channel, by its representation
// code. An unknown code gives 0, 0, 0 and a printed line.
void odl_ChannelValueSize(const odl_Channel_t* channel, int32_t* internal_type,
                          int32_t* bytes_per_element, int32_t* values_per_element);

// The units to ask wellio for: the wanted units when both texts are
// non-empty and differ, otherwise the cursor label, which asks for values
// as recorded.
std::string_view odl_WantedUnits(const char* wanted, const char* recorded);

// With the units flag: the channel's units become "" when null, empty,
// beginning with a double quote or "----", else their DLIS equivalent (kept
// as they were when wellio has none). With the wanted-units flag the same
// for the wanted units, except that with the gauge flag "PSIG" and "KPAG"
// become "psig" and "kpag".
void odl_NormaliseUnits(odl_Channel_t* channel, bool units, bool wanted_units, bool gauge);
void odl_NormaliseChannelUnits(const platform::yx_List_t* channels, bool units, bool wanted_units,
                               bool gauge);
// Every channel of every frame of the file; with the version check, an
// origin whose VERSION has a major number below 10 gets no gauge units.
void odl_NormaliseFileUnits(const odl_LogicalFile_t* file, bool units, bool wanted_units,
                            bool gauge, bool version_check);

// A version "9C0-123" (a digit, "X", "B" or "C", a digit, "-", a number) or
// "10B2-45" (two digits first): major 9, minor 0, letter 'C', build 123.
// False, the outputs unset, for any other text.
bool odl_ParseVersion(const char* text, int32_t* major, int32_t* minor, char* letter,
                      int32_t* build);

// +1.0 or -1.0 from the first frame, in file, origin and frame order, whose
// spacing (or, for a spacing of 0, whose direction) decides; 0.0 and a
// printed line when none does.
double odl_ComputeDirection(const odl_StorageSet_t* set);

#pragma once
// Small routines the listing job and the listing writers share to turn the
// model's records into listing text: time stamps, numbers, values and
// dimensions, the frame summary with its index range in standard units,
// parameter look-up and the well-site groups, the comparison of two
// origins' parameters, and sorting by name.
//
// Every number is formatted under the C locale, whatever the program's.

#include <cstdarg>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dlispeek/listing/listing_writer.h"
#include "dlispeek/op_dlis/model_records.h"
#include "platform/osshim/processes.h"

// The printf text of the arguments under the C locale, of any length.
std::string ListingFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string ListingVFormat(const char* format, va_list arguments)
    __attribute__((format(printf, 1, 0)));

// The local time as " 5-MAR-1999 14:07:09" (day and hour right-aligned in
// two places); empty when the time cannot be shown.
std::string FormatTimeStamp(time_t time);

// The number with as many decimals as its size asks: "%.3E" from 100000
// on, "%.1f" from 10 on and for 0, "%.2f" from 1, "%.3f" from 0.1, "%.4f"
// from 0.01, "%.5f" from 0.001, "%.3G" below that.
std::string FormatNumber(double value);

// The value text of a parameter: its integer, text or number; for a list
// "Dimension: [d] First element value: v"; then, except for a text, its
// units in parentheses when it has any. Empty for an absent value.
std::string FormatValueText(const odl_Parameter_t* parameter);

// The elements of a dimension list joined with ","; none for a null list
// and, unless `always`, for the scalar dimension (1).
std::optional<std::string> FormatDimension(const platform::yx_List_t* dimension, bool always);

// A frame's spacing in its units, "%.1f" from a magnitude of 1 on, "%.4f"
// below it: units such as "0.1 in" (a number and a word) scale the spacing
// and give their word; other units follow as they are.
std::string FormatSpacing(const odl_Frame_t* frame);

// A channel property as listings show it: without a leading "372-".
std::string_view PropertyName(platform::yx_Atom property);

// Text equality where two nulls are equal and a null differs from any text.
bool StringsEqual(const char* text, const char* other);

// The frame's summary, with its index range also in seconds (a time index)
// or in metres and feet (a depth index), upper-case units for LIS; none
// for a frame whose index range is absent (first index -999.25).
std::optional<FrameSummary> MakeFrameSummary(const odl_Frame_t* frame, bool upper_case);

// Fills the converted and alternate ranges of the units the summary names;
// units wellio cannot convert to (or that would divide by zero) are
// printed and cleared, so no such range is shown.
void ConvertIndexRange(FrameSummary& summary);

// The parameter of copy 0 with the mnemonic, or null.
odl_Parameter_t* LookupParameter(const platform::utl_FastHash* table, const char* mnemonic);

// The mnemonics whose presence makes a well-site group shown: 0 Well Data,
// 1 Job Data, 2 Mud Data, 3 Cement Data, 4 PVT Data; empty for any other
// number.
std::span<const char* const> WsdPresenceList(int32_t group);
// The group's presence list when one of its mnemonics is in the table;
// none when none is, or for a number outside 0 to 4.
std::optional<std::span<const char* const>> FindWsdGroup(int32_t group,
                                                         const platform::utl_FastHash* table);

// Whether two parameters' values differ: of different kinds always; lists
// always; absent values never.
bool ValuesDiffer(const odl_Parameter_t* parameter, const odl_Parameter_t* other);

// A new table of what the other origin's parameters add to the first's:
// those whose values differ and those the first lacks. Every parameter of
// the other origin that the first also has gets bit 2 of its flag word;
// those of equal value also bits 0 and 1 (listed). Empty when either has no
// parameter table. The caller deletes it (utl_FastHashDelete).
platform::utl_FastHash* DiffParameterTables(const odl_Origin_t* first, const odl_Origin_t* other);

// Sorts a list of records whose first field is their name (parameters,
// channels) by name, byte by byte, then lets the other listings run.
template <typename Record>
void SortByName(platform::yx_List_t* list) {
  if (list == nullptr) return;
  platform::yx_SortList(list, [](const void* slot, const void* other_slot) {
    const auto* record = reinterpret_cast<const Record*>(*static_cast<const platform::yx_Datum*>(slot));
    const auto* other =
        reinterpret_cast<const Record*>(*static_cast<const platform::yx_Datum*>(other_slot));
    const auto* name = reinterpret_cast<const unsigned char*>(record->name != nullptr ? record->name : "");
    const auto* other_name =
        reinterpret_cast<const unsigned char*>(other->name != nullptr ? other->name : "");
    while (*name != 0 && *name == *other_name) {
      ++name;
      ++other_name;
    }
    return static_cast<int>(*name) - static_cast<int>(*other_name);
  });
  platform::sek_Dismiss();
}

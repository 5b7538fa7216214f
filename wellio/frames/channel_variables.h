#pragma once
// Channel variables: a caller's storage bound to a channel (or one subfield
// of it) of a frame type. Each frame read fills the storage with that
// channel's values and each frame written takes them from it; the binding
// decides once how (internal code, units conversion, contiguity, block
// bytes, byte position in the frame record), so that a frame's move is a
// walk of two prepared transfer lists.
//
// Storage: the record keeps a pointer value (pointer_value.h) with the
// extent the binding reaches, ((requested elements - 1) * skip + 1) element
// sizes, so that every move is checked. With option bit 1 of the fronts
// (flag 0x4) the variable argument is an int32_t that holds a pointer value
// the caller made (PVLOC); it is read at each move, so the caller may point
// it elsewhere later. The count variable, when given, is kept the same way.
//
// A channel without ELEMENT-LIMIT (maximum elements 0) is bound with its
// DIMENSION elements as its limit (RP66 defaults the limit to DIMENSION);
// FMGCHI still reports 0.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// The body of every binding. Codes: 41 integer, 42 real, 43 double, 44
// character, 45 logical, -1 to -5 unpacked integers (characters with flag
// 0x1000). Flags: 0x4 indirect storage, 0x200 blocked, 0x1000 characters.
// Fails with "DEFINE CHANNEL VARIABLE CALL FAILED LU %I1 FT %I2 CHANNEL %C3"
// after the cause and leaves no record; warnings ("MAX ELEMENTS ...",
// "CHANNEL VARIABLE OVERLAP ...", "CANNOT CONVERT UNITS ON LOGICAL VALUE
// ...") keep the binding and come back as the status.
void DFCXVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            void* variable, const int32_t& element_size, std::string_view units,
            const int32_t& block_count, const int32_t& first_element,
            const int32_t& element_count, int32_t* count_variable, const int32_t& code,
            const int32_t& skip, const int32_t& flags, int32_t& status);

// Codes 41, 42, 43, 45 and -1 to -5 (DFCGVR); 43, 41, 45, 42 only (the typed
// fronts). Option bit 1: `variable` is an int32_t holding a pointer value.
WELLIO_API void DFCGVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                       const int32_t& copy_number, std::string_view channel_name,
                       const int32_t& subfield, void* variable, std::string_view units,
                       const int32_t& first_element, const int32_t& element_count,
                       int32_t* count_variable, const int32_t& code, const int32_t& skip,
                       const int32_t& options, int32_t& status);
WELLIO_API void DFCDVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                       const int32_t& copy_number, std::string_view channel_name,
                       const int32_t& subfield, void* variable, std::string_view units,
                       const int32_t& first_element, const int32_t& element_count,
                       int32_t* count_variable, const int32_t& code, const int32_t& skip,
                       const int32_t& options, int32_t& status);
void DFCIVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            void* variable, std::string_view units, const int32_t& first_element,
            const int32_t& element_count, int32_t* count_variable, const int32_t& code,
            const int32_t& skip, const int32_t& options, int32_t& status);
void DFCLVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            void* variable, std::string_view units, const int32_t& first_element,
            const int32_t& element_count, int32_t* count_variable, const int32_t& code,
            const int32_t& skip, const int32_t& options, int32_t& status);
void DFCRVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            void* variable, std::string_view units, const int32_t& first_element,
            const int32_t& element_count, int32_t* count_variable, const int32_t& code,
            const int32_t& skip, const int32_t& options, int32_t& status);

// One variable bound to subfield 1 of `block_count` consecutive channels
// from the named one, element 1 on. A LIS input LU not in LIS frame mode
// takes no block of 2 or more ("LU %I1 IS NOT USING LIS FRAME MODE AS
// REQUIRED").
WELLIO_API void DFCBVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                       const int32_t& copy_number, std::string_view channel_name, void* variable,
                       std::string_view units, const int32_t& block_count,
                       const int32_t& element_count, int32_t* count_variable,
                       const int32_t& code, const int32_t& skip, const int32_t& options,
                       int32_t& status);
void DFCBDV(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, void* variable,
            std::string_view units, const int32_t& block_count, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& skip,
            const int32_t& options, int32_t& status);
void DFCBIV(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, void* variable,
            std::string_view units, const int32_t& block_count, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& skip,
            const int32_t& options, int32_t& status);
void DFCBLV(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, void* variable,
            std::string_view units, const int32_t& block_count, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& skip,
            const int32_t& options, int32_t& status);
void DFCBRV(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, void* variable,
            std::string_view units, const int32_t& block_count, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& skip,
            const int32_t& options, int32_t& status);

// Character storage of `element_size`-character elements: codes 44, -1 and
// -2 only, skip 1. DFCCVI takes a pointer value the caller made.
void DFCCVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            char* variable, const int32_t& element_size, std::string_view units,
            const int32_t& first_element, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& ignored,
            int32_t& status);
void DFCCVD(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            char* variable, const int32_t& element_size, std::string_view units,
            const int32_t& first_element, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& ignored,
            int32_t& status);
void DFCCVI(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            int32_t& variable, const int32_t& element_size, std::string_view units,
            const int32_t& first_element, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& ignored,
            int32_t& status);

// Checks and sizes a blocked binding of the record's block count of
// channels from the entry's slot.
void VALCBL(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& entry,
            const int32_t& record, int32_t& status);

// Schedules a new element range for the binding of `variable` (its storage
// address) from frame `frame_number` on.
void MODCVR(const int32_t& lu, const int32_t& ftid, const void* variable,
            const int32_t& first_element, const int32_t& element_count,
            const int32_t& frame_number, int32_t& status);

// Recomputes a record after its channel's element count or its range
// changed.
void SCVADJ(const int32_t& record, int32_t& status);

// Builds the frame type's transfer lists; FMCVLS by LU and FTID.
void SFMCVL(const int32_t& descriptor, int32_t& status);
void FMCVLS(const int32_t& lu, const int32_t& ftid, int32_t& status);

// Switch 0: frames of the type are no longer moved into channel variables;
// any other value: they are again.
void FMSFTF(const int32_t& lu, const int32_t& ftid, const int32_t& on, int32_t& status);

// The storage of a record's binding: its pointer value (through the
// caller's integer for an indirect binding).
int32_t channel_variable_storage(int32_t record);
// That storage's word and the first `bytes` of its bytes (nullptr, quietly,
// when it does not hold them), as the moves of every frame ask for them:
// words are looked up again only after a pointer value was registered,
// moved or released (an indirect binding's integer is read every time).
struct ChannelStorage {
  int32_t word = 0;
  uint8_t* bytes = nullptr;
};
ChannelStorage channel_variable_bytes(int32_t record, int64_t bytes);

}  // namespace wellio

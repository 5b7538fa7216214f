#pragma once
// The sets whose templates the library itself knows: the FILE-HEADER set
// that starts a logical file, the ORIGIN set, the FRAME and CHANNEL sets,
// the UPDATE set and a LIS text set ("TR"). Each creator makes the set with
// its template (store_texts.h gives the templates) and, for FILE-HEADER and
// ORIGIN, its first object and values. The creators leave the context on
// the set they made (CRTFHS and ICRTDO on its object too).
//
// SCRTFH and SCRTDO are also the builders of the dummy file and the dummy
// ORIGIN set that the creators make for an incomplete context
// (set_creation.h, standard_set_routines.h).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {

// A new logical file of the LU, after the LU's last one, with its
// FILE-HEADER set and object: the object's origin is drawn from 1..127
// (IDNEXT), its identifier is the store's dummy-file counter modulo 10 (the
// counter then advances); SEQUENCE-NUMBER is the sequence number as text in
// 10 characters, ID the file id in 65 characters. A refused LU makes
// nothing.
WELLIO_API void CRTFHS(const int32_t& context, const int32_t& lu, const int32_t& sequence,
                       std::string_view file_id, int32_t& status);
// CRTFHS's body, in a row already linked as a file of the LU.
void SCRTFH(const int32_t& context, const int32_t& lu, const int32_t& sequence,
            std::string_view file_id, const int32_t& row, int32_t& status);

// An ORIGIN set (named "0") with its object in the context's file, made
// after a dummy file when the context has none; the object's origin number,
// or -1 when no set could be made (an unpositioned LU: "LU CURSOR
// UNPOSITIONED", GDB 158, under ICRTDO).
//
// The object takes the origin of the file's FILE-HEADER object (another
// ORIGIN object of the file holding it already, a drawn one: GDB 117) and
// the next generated identifier (CNXTID). Values: FILE-ID the FILE-HEADER
// object's ID; FILE-SET-NAME, ORDER-NUMBER, WELL-ID and COMPANY absent when
// blank; FILE-SET-NUMBER drawn from 1..16383 (IDNEXT) when negative, and
// written back; PROGRAMS the first `program_count` texts of the array (at
// most as many as it holds), absent for none; DESCENT-NUMBER and RUN-NUMBER
// as text, absent below 1; FIELD-NAME "WILDCAT" when blank; CREATION-TIME
// now (the library's clock) in the library's time zone (SETDTZ). A value
// that cannot be stored ends the filling with its status, the object
// partly filled.
WELLIO_API int32_t ICRTDO(const int32_t& context, std::string_view file_set_name,
                          const int32_t& file_number, std::string_view file_type,
                          std::string_view product, std::string_view version, TextArray programs,
                          const int32_t& program_count, std::string_view order_number,
                          const int32_t& descent_number, const int32_t& run_number,
                          std::string_view well_id, std::string_view well_name,
                          std::string_view field_name, const int32_t& producer_code,
                          std::string_view producer_name, std::string_view company,
                          std::string_view name_space_name, const int32_t& name_space_version,
                          int32_t& file_set_number, int32_t& status);
// ICRTDO's body, in a row taken for the set (the context complete).
void SCRTDO(const int32_t& context, const int32_t& lu, const int32_t& row,
            std::string_view file_set_name, const int32_t& file_number, std::string_view file_type,
            std::string_view product, std::string_view version, TextArray programs,
            const int32_t& program_count, std::string_view order_number,
            const int32_t& descent_number, const int32_t& run_number, std::string_view well_id,
            std::string_view well_name, std::string_view field_name, const int32_t& producer_code,
            std::string_view producer_name, std::string_view company,
            std::string_view name_space_name, const int32_t& name_space_version,
            int32_t& file_set_number, int32_t& status);

// A FRAME or CHANNEL set with a generated name in the context's file:
// record type 4 or 3 on a DLIS LU with 8 attributes, 64 on a LIS LU with 16
// or 14. Any failure is signalled again as "ERROR PROCESSING SET %C1" (MS
// 419) with the type, under the routine's name; the status is the
// failure's.
WELLIO_API void CRFRAM(const int32_t& context, int32_t& status);
WELLIO_API void CRCHAN(const int32_t& context, int32_t& status);

// An UPDATE set (record type 7) with a generated name; the caller's flag
// sets the set flags 0x2 and 0x4. A non-zero switch adds its attribute
// after TIME, OBJECT, ATTRIBUTE, NEW and OLD. An unpositioned LU or file is
// signalled under CRTUPS.
void CRTUPS(const int32_t& context, const int32_t& borehole_depth, const int32_t& vertical_depth,
            const int32_t& radial_drift, const int32_t& angular_drift, const int32_t& tag_channel,
            const int32_t& tag_value, const int32_t& frame_types, const int32_t& frame_numbers,
            const int32_t& comment, const int32_t& flag, int32_t& status);

// A "TR" set with the one LIS text attribute TR, of the record type of the
// LU's current logical record (the LU without one: that failure).
void CRTTRS(const int32_t& context, int32_t& status);

}  // namespace wellio

#pragma once
// The LIS header sets. A LIS unit's reel and tape headers live in the
// store's "LISHDR" pseudo file, the LU's first file, as objects of an RHR
// and a THR set (record types 132 and 130, named after the first reel or
// tape); each LIS logical file holds an FHR set (128, named after the file)
// beside the FILE-HEADER and ORIGIN objects built from the headers
// (lis_file_origin.h). The last object of RHR and THR is the current header.
// Every field is a text (code 83, count 1, no units) and starts absent in a
// new object; NNAM, the next name, stays absent until the trailer is read
// (lis_header_layout.h lists the fields). A new object takes the file's
// defining origin (-1 while the file has none), copy 0 and the next
// generated identifier (CNXTID). No text is upper-cased or validated.
//
// Values that also go into the LU table: a reel header's RCON read as a
// number from 1 to 32767 becomes the LU's storage-unit sequence number (0,
// 32768 and more, or a text that reads as no number leave it); a tape
// header's TNAM becomes the LU's storage-set identifier, blank-padded to
// 60; a file header's MPRL read as a number the LU's maximum record length
// (0 when it reads as none).

#include <array>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/readwrite/lis_header_layout.h"

namespace wellio {

// The seven fields of a header or trailer in the order of its kind.
using HeaderTexts = std::array<std::string_view, lis_headers::kFieldCount>;

// Makes a new logical file of the LU with an unnamed FILE-HEADER set
// (record type 0) and an unnamed ORIGIN set (record type 1), neither with
// attributes; the context stands on the ORIGIN set. A non-zero flag makes
// it the pseudo file: sequence number -1, name "LISHDR". What cannot be made
// is the status (nothing half-made stays).
void LISHDR(const int32_t& context, const int32_t& lu, const int32_t& flag, int32_t& status);

// A reel (tape) header stated by an application: one more object of the
// RHR (THR) set of the LU's pseudo file, the set made with the first. A
// DLIS LU is refused ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", MS 418,
// naming the routine and "LIS"); an LU outside 1..32 or not open is
// signalled under SLULDP; those and any failure of the store's steps are
// followed by "ERROR WRITING LOGICAL REEL %C2 LU %I1" (WR 394; "... TAPE
// ...", WR 395) with the name and keep their status.
WELLIO_API void CRTREL(const int32_t& lu, std::string_view service_name, std::string_view date,
                       std::string_view origin_of_data, std::string_view reel_name,
                       std::string_view continuation, std::string_view previous_name,
                       std::string_view comments, int32_t& status);
WELLIO_API void CRTTAP(const int32_t& lu, std::string_view service_name, std::string_view date,
                       std::string_view origin_of_data, std::string_view tape_name,
                       std::string_view continuation, std::string_view previous_name,
                       std::string_view comments, int32_t& status);
// A file header stated by an application: a new LIS logical file of the LU
// (a DLIS LU too) with its FILE-HEADER, ORIGIN and FHR sets, on which the
// context then stands, and one more FILE-HEADER and ORIGIN object in the
// pseudo file (made when the LU has none). An LU outside 1..32 or not open,
// and a failure of any step, are followed by "ERROR WRITING LOGICAL FILE
// %C2 LU %I1" (WR 396) with the file name; the status is the failure.
WELLIO_API void CRTFIL(const int32_t& context, const int32_t& lu, std::string_view file_name,
                       std::string_view sub_level, std::string_view version, std::string_view date,
                       std::string_view max_record_length, std::string_view file_type,
                       std::string_view previous_name, int32_t& status);

// The bodies, also the header readers' (lis_header_readers.h). The
// context's cursors do not move, but for SCRFIL's and SCRTFL's, which stand
// on the new file and its FHR set. The status is the most severe failure of
// the steps (every field is attempted).
void SCRTRL(const int32_t& context, const int32_t& lu, const HeaderTexts& fields, int32_t& status);
void SCRTTP(const int32_t& context, const int32_t& lu, const HeaderTexts& fields, int32_t& status);
void SCRFIL(const int32_t& context, const int32_t& lu_descriptor, const HeaderTexts& fields,
            int32_t& status);
// What SCRFIL and the file-header reader make of a file header: one more
// FILE-HEADER and ORIGIN object of the LU's pseudo file, and a new logical
// file with its FILE-HEADER, ORIGIN and FHR sets, on which the context
// then stands (no FHR set when the file could not be made). The most
// severe failure, unreported.
void make_lis_file(int32_t context, int32_t lu_descriptor, const HeaderTexts& fields,
                   int32_t& status);
// The FHR set of the context's file, named after the file.
void SCRTFL(const int32_t& context, const HeaderTexts& fields, int32_t& status);

// The template (the labels a set lacks, in order) and one new object of the
// header or trailer set at the block, its fields stored: a header's NNAM
// absent, a trailer's NNAM in place of PNAM. The most severe failure is the
// status; without an object no field is stored.
void add_header_object(int32_t block, const lis_headers::HeaderKind& kind, bool trailer,
                       const HeaderTexts& fields, int32_t& status);

// The logical file at the block's file cursor takes the sequence number and
// the name (its whole length, trailing blanks kept), its set rows with it.
void name_logical_file(int32_t block, int32_t sequence, std::string_view name, int32_t& status);

}  // namespace wellio

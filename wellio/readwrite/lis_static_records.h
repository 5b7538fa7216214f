#pragma once
// What the readers and writers of a LIS file's static records (tables, the
// data format specification, text and type-47 records) share: where the
// LU's current record stands in its file, the read filter asked for a set
// about to be made from it, the reports that name the record, and the
// refusal of a DLIS LU.

#include <cstdint>
#include <string>
#include <string_view>

namespace wellio {

// Bits of a LIS record type's class (record_sequence.h) that the LU's
// sequence state word carries for its last record: a record of a file's
// static part, a text record.
inline constexpr int32_t kLisStaticRecordClass = 0x400;
inline constexpr int32_t kLisTextRecordClass = 0x2000;

// Set flags (SDTSF) of a set read from or written to a LIS file: flag 1
// marks a set read from an encrypted record; flags 2 and 4 ask for an
// encrypted record when the set is written.
inline constexpr int32_t kLisEncryptedSet = 0x1;
inline constexpr int32_t kLisWriteEncrypted = 0x6;

// The LU's current record (0 for none) and its place in the logical file:
// its logical record number counted from the file header (1).
int32_t current_lis_record(int32_t lu_descriptor);
int32_t position_in_lis_file(int32_t lu_descriptor);
// The current record's logical record number on the LU (0 for none).
int32_t current_lis_record_number(int32_t lu_descriptor);
// That place as left-justified decimal text of `width` characters.
std::string position_text(int32_t lu_descriptor, int32_t width);

// True when the LU's read filters skip a set of the type and name made from
// its current record in the context's file: then "LOGICAL RECORD FILTERED:
// LU %I1 LRT %I2 TYPE %C3 NAME %C4" (RD 384) is signalled under the
// routine and is the status. An LU without filters keeps every set.
bool lis_record_filtered(int32_t context, int32_t lu_descriptor, std::string_view type,
                         std::string_view name, std::string_view routine, int32_t& status);

// "UNABLE TO PROCESS RECORD LU %I1 LRN %I2 PRN %I3 LR TYPE %I4" (R7 342)
// and "ERROR IN RECORD LU %I1 LRN %I2 PRN %I3 LR POSITION %I4" (R7 346,
// with the record cursor's place) about the LU's current record, signalled
// under the routine; both leave the status to the caller (the first gives
// the signal's answer). The first takes the record type to name (the
// record's own when -1).
int32_t report_record_not_processed(int32_t lu_descriptor, std::string_view routine,
                                    int32_t record_type = -1);
void report_error_in_record(int32_t lu_descriptor, std::string_view routine);

// True after "ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU" (MS 418, naming the
// routine and "LIS") into the status when the LU is not a LIS LU; `by_flag`
// tests the descriptor's LIS flag, else the LU table's format.
bool refused_unless_lis(int32_t lu_descriptor, std::string_view routine, int32_t& status,
                        bool by_flag = false);
// The same refusal, before the LU check, of an LU (its number) that the LU
// table holds open as a DLIS LU.
bool refused_dlis_lu(int32_t lu, std::string_view routine, int32_t& status);

}  // namespace wellio

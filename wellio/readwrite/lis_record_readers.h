#pragma once
// The readers of a LIS file's static records other than its headers and
// trailers: information tables (record types 34 and 42), the data format
// specification (64), text records (the types whose record class carries
// 0x2000) and type-47 records. The LIS file reader hands each record to the
// reader of its type; the table and text-record readers put theirs in force
// with one call. A member left null keeps the answer of a library without
// that reader: the record is passed over as one of a type without a reader
// ("SKIP LRT %I4 LU %I1", RD 385, level hidden). Tests install doubles the
// same way.

#include <cstdint>

namespace wellio {

struct LisRecordReaders {
  // The LU's current record into a new set of the context's file.
  void (*R734)(const int32_t& context, const int32_t& lu, int32_t& status) = nullptr;
  void (*R764)(const int32_t& context, const int32_t& lu, int32_t& status) = nullptr;
  void (*R7STR)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
  void (*R747)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
};

// The readers in force.
const LisRecordReaders& lis_record_readers();
// Puts readers in force, replacing the ones before; `{}` takes them out.
void install_lis_record_readers(const LisRecordReaders& readers);

}  // namespace wellio

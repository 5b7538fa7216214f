/*
 * Holds the record readers in one function-local static shared by all callers, with null members
 * until some are installed.
 */
#include "wellio/readwrite/lis_record_readers.h"

namespace wellio {
namespace {

LisRecordReaders& in_force() {
  static LisRecordReaders readers;
  return readers;
}

}  // namespace

const LisRecordReaders& lis_record_readers() { return in_force(); }

void install_lis_record_readers(const LisRecordReaders& readers) { in_force() = readers; }

}  // namespace wellio

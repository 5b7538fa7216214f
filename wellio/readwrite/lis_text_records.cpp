/*
 * Writes one-line text records to a LIS LU, and raw byte blocks straight to its device. The text
 * routines differ only in the record type and the routine name they hand to write_text_record,
 * which creates the record, fills it and writes it within one call. WRUREC goes past the record
 * layers: it packs the caller's words into a buffer for DCWRIT, and W7SEOF uses it to write the
 * end-of-file mark. Both paths turn the LU number into a descriptor with lu_check and stop when
 * that gives 0.
 */
#include "wellio/readwrite/lis_text_records.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;

// A tape drive cannot take a block shorter than this.
constexpr int32_t kShortestTapeBlock = 14;
// One word for each byte of the mark, because WRUREC keeps only the low 8 bits of each word it is
// given.
constexpr int32_t kSoftwareEndOfFile[] = {0xFF, 0xFF, 0xFF, 0xFF};

// The text-record family: one record of the type holding the text.
void write_text_record(int32_t lu, int32_t type, std::string_view routine, std::string_view text,
                       int32_t& status) {
  status = 0;
  if (refused_dlis_lu(lu, routine, status)) return;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  SLUCRE(ld, type, 0, status);
  if (!is_failure(status)) {
    const int32_t record = at(ld, lu_words::kCurrentRecord);
    const int32_t length = LENSTR(text);
    // A text of length 0 puts nothing, but the record made above is still written.
    if (length > 0) LRPCBL(ld, record, length, text, status);
    // SLUWRT clears the LU's current-record slot, written or not.
    if (!is_failure(status)) SLUWRT(ld, status);
  }
  if (!is_failure(status)) return;
  const int32_t failure = status;
  SIGNLII(GETEDT(), codes::kErrorProcessingRecord, routine, "II ", lu, type);
  status = failure;
}

// A zero disk word in the device control block is taken to mean a tape.
bool on_tape(int32_t ld) { return device_control_of(ld)[device_words::kDisk] == 0; }

}  // namespace

void WRTOC(const int32_t& lu, std::string_view text, int32_t& status) {
  write_text_record(lu, 224, "WRTOC", text, status);
}

void WRTOR(const int32_t& lu, std::string_view text, int32_t& status) {
  write_text_record(lu, 225, "WRTOR", text, status);
}

void WRTSO(const int32_t& lu, std::string_view text, int32_t& status) {
  write_text_record(lu, 227, "WRTSO", text, status);
}

void WRTFC(const int32_t& lu, std::string_view text, int32_t& status) {
  write_text_record(lu, 232, "WRTFC", text, status);
}

void WRTCC(const int32_t& lu, std::string_view text, int32_t& status) {
  write_text_record(lu, 234, "WRTCC", text, status);
}

void WRUREC(const int32_t& lu, const int32_t* bytes, const int32_t& count, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (!is_output_lu(ld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "WRUREC", "I ", lu);
    return;
  }
  int32_t* dcb = device_control_of(ld);
  const int32_t block = dcb[device_words::kBlockSize];
  // Without a positive block size in the control block the limit is kDefaultBlockSize. A count
  // equal to the limit passes.
  if (count > (block > 0 ? block : kDefaultBlockSize)) {
    status = SIGNLII(GETEDT(), codes::kUserRecordTooLarge, "WRUREC", "II ", lu, count);
    return;
  }
  if (on_tape(ld) && count < kShortestTapeBlock) {
    status = SIGNLII(GETEDT(), codes::kUserRecordTooSmall, "WRUREC", "II ", lu, count);
    return;
  }
  // A count of 0 or less still allocates one byte and the copy loop then does nothing; DCWRIT
  // receives the count itself, not this size.
  const int32_t size = std::max(count, 1);
  int32_t buffer = 0;
  CMALOC(size, buffer, status);
  if (buffer == 0) return;
  auto* out = reinterpret_cast<uint8_t*>(pointer_value_bytes(buffer, 0, size));
  for (int32_t k = 0; k < count; ++k) out[k] = static_cast<uint8_t>(bytes[k] & 0xFF);
  DCWRIT(buffer, count, dcb, status);
  CMFREE(buffer);
}

void W7SEOF(const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  // Tested before WRUREC is called, whose 14-byte tape minimum would refuse the 4-byte mark as a
  // record too small, a less telling report.
  if (on_tape(ld)) {
    status = SIGNLI(GETEDT(), codes::kNoSoftwareEofOnTape, "W7SEOF", "I ", lu);
    return;
  }
  WRUREC(lu, kSoftwareEndOfFile, std::size(kSoftwareEndOfFile), status);
}

}  // namespace wellio

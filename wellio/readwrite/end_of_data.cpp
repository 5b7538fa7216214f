#include "wellio/readwrite/end_of_data.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;

constexpr int32_t kEndOfDataRecord = 127;
constexpr int32_t kLastRecordType = 126;
constexpr int32_t kLargestByte = 255;

// The body into the record; false when a field does not fit its bytes or a
// put fails.
bool put_body(int32_t ld, int32_t record, int32_t origin, int32_t copy_number,
              std::string_view frame_name, int32_t record_type, int32_t& status) {
  const int32_t name_length = LENID(frame_name);
  if (copy_number < 0 || copy_number > kLargestByte || name_length > kLargestByte) return false;
  int32_t head[6] = {};
  int32_t length = 0;
  int32_t encoded = 0;
  RPE18(origin, head, length, encoded);
  if (is_failure(encoded)) return false;
  head[length] = copy_number;
  head[length + 1] = name_length;
  LRPBBL(ld, record, length + 2, head, status);
  if (is_failure(status)) return false;
  LRPCBL(ld, record, name_length, frame_name.substr(0, static_cast<std::size_t>(name_length)),
         status);
  if (is_failure(status)) return false;
  LRPBBL(ld, record, 1, &record_type, status);
  return !is_failure(status);
}

}  // namespace

void WRTEOD(const int32_t& lu, const int32_t& origin, const int32_t& copy_number,
            std::string_view frame_name, const int32_t& record_type, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (is_lis_lu(ld)) {
    status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, "WRTEOD", "CC ", "WRTEOD",
                     report_texts::kDlisKind);
    return;
  }
  if (record_type < 0 || record_type > kLastRecordType) {
    status = SIGNLII(GETEDT(), codes::kIllegalRecordType, "WRTEOD", "II ", lu, record_type);
    return;
  }
  LU2CRE(ld, kEndOfDataRecord, 0, 0, status);
  if (is_failure(status)) return;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  int32_t built = 0;
  if (!put_body(ld, record, origin, copy_number, frame_name, record_type, built)) {
    status = SIGNLII(GETEDT(), codes::kErrorProcessingRecord, "WRTEOD", "II ", lu, record_type);
    // The half-built record is taken out of its visible records and
    // released, not written (the DLIS record writer does not look at the
    // discard flag, so the record is not handed to it).
    int32_t ignored = 0;
    LRDECW(ld, record, ignored);
    return;
  }
  SLUWRT(ld, status);
}

}  // namespace wellio

/*
 * Answers what LIS record code asks about an LU: which record is current, where it stands in its
 * file, whether the read filters turn it away, and whether the LU has the right format. It also
 * sends the reports that describe the record. These functions start from current_lis_record, where
 * 0 means no record, and they test for that before looking into the record.
 */
#include "wellio/readwrite/lis_static_records.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/read_filter.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/cursor_getters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFormat = 2;
constexpr int32_t kFileNameLength = 65;

}  // namespace

int32_t current_lis_record(int32_t lu_descriptor) {
  return at(lu_descriptor, lu_words::kCurrentRecord);
}

int32_t current_lis_record_number(int32_t lu_descriptor) {
  const int32_t record = current_lis_record(lu_descriptor);
  return record != 0 ? at(record, lr_words::kNumber) : 0;
}

// Counted from 1 at the file's base: record 12 with base 10 gives 12 - 10 + 1 = 3.
int32_t position_in_lis_file(int32_t lu_descriptor) {
  return current_lis_record_number(lu_descriptor) -
         at(lu_descriptor, lu_record_words::kLogicalRecordNumberBase) + 1;
}

std::string position_text(int32_t lu_descriptor, int32_t width) {
  std::string text = std::to_string(position_in_lis_file(lu_descriptor));
  // Shorter numbers are filled with blanks on the right; a longer one is cut, 1234 at width 3
  // giving 123.
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

bool lis_record_filtered(int32_t context, int32_t lu_descriptor, std::string_view type,
                         std::string_view name, std::string_view routine, int32_t& status) {
  const int32_t ld = lu_descriptor;
  // With this word at 0 no filter is asked and the record passes. The status is written only when
  // a record is turned away.
  if (at(ld, lu_record_words::kPendingBlocks) == 0) return false;
  const int32_t record = current_lis_record(ld);
  const int32_t record_type = record != 0 ? at(record, lr_words::kType) : -1;
  int32_t step = 0;
  const int32_t sequence = IGTFSN(context, step);
  TextBuffer<kFileNameLength> file_name;
  CGTFIL(file_name.text_arg(), context, step);
  if (RDENAB(ld, type, name, sequence, file_name.view(), record_type, step)) return false;
  status = SIGNLIICC(GETEDT(), codes::kRecordFiltered, routine, "IICC ", lu_number_of(ld),
                     record_type, type, name);
  return true;
}

int32_t report_record_not_processed(int32_t lu_descriptor, std::string_view routine,
                                    int32_t record_type) {
  const int32_t ld = lu_descriptor;
  const int32_t record = current_lis_record(ld);
  // A record_type of -1 asks for the type of the current record, and is also what gets reported
  // when there is none.
  const int32_t type =
      record_type != -1 ? record_type : (record != 0 ? at(record, lr_words::kType) : -1);
  return SIGNLIIII(GETEDT(), codes::kUnableToProcessRecord, routine, "IIII ", lu_number_of(ld),
                   current_lis_record_number(ld), at(ld, lu_words::kPhysicalRecordNumber), type);
}

void report_error_in_record(int32_t lu_descriptor, std::string_view routine) {
  const int32_t ld = lu_descriptor;
  const int32_t record = current_lis_record(ld);
  int32_t position = 0;
  int32_t ignored = 0;
  // Without a current record the report still goes out, with position 0.
  if (record != 0) LRCPOS(ld, record, 0, position, ignored);
  SIGNLIIII(GETEDT(), codes::kErrorInRecord, routine, "IIII ", lu_number_of(ld),
            current_lis_record_number(ld), at(ld, lu_words::kPhysicalRecordNumber), position);
}

namespace {

// Gives true in every case, so callers can join it to their own test in one expression.
bool refused(std::string_view routine, int32_t& status) {
  status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, routine, "CC ", routine,
                   report_texts::kLisKind);
  return true;
}

}  // namespace

bool refused_unless_lis(int32_t lu_descriptor, std::string_view routine, int32_t& status,
                        bool by_flag) {
  // The LU is judged by is_lis_lu or by its format number, as the caller chooses.
  const bool lis = by_flag ? is_lis_lu(lu_descriptor) : lu_format_of(lu_descriptor) == kLisFormat;
  return !lis && refused(routine, status);
}

bool refused_dlis_lu(int32_t lu, std::string_view routine, int32_t& status) {
  // An LU without a row or a positive descriptor is not refused, and the status stays as it was.
  const LuRow* row = lu_row(lu);
  return row != nullptr && row->descriptor > 0 && row->format == kDlisFormat &&
         refused(routine, status);
}

}  // namespace wellio

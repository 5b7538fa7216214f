/*
 * Converts between the 80-byte label of a DLIS storage unit and the LU's row in the LU table,
 * which is the state the exported routines share. INISUL puts a sequence number and set identifier
 * in the row, WRTSUL builds a label from them and sends it to the device, and GETSUL copies the
 * row's fields to the caller. The reading helpers work on raw record bytes and leave the row
 * alone; LSORDL stores what read_label returns. WRTSUL needs an open output unit, and an INISUL
 * before it if its defaults are not wanted.
 */
#include "wellio/record_io/storage_unit_label.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"

namespace wellio {
namespace {

namespace codes = storage_unit_codes;
namespace io_codes = record_io_codes;
namespace texts = record_io_texts;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFormat = 2;
constexpr int32_t kLargestSequence = 9999;

// Field positions of the label.
constexpr std::size_t kSequenceAt = 0, kSequenceLength = 4;
constexpr std::size_t kVersionAt = 4, kVersionLength = 5;
constexpr std::size_t kStructureAt = 9, kStructureLength = 6;
constexpr std::size_t kLengthAt = 15, kLengthLength = 5;
constexpr std::size_t kIdentifierAt = 20, kIdentifierLength = 60;

// The label's bytes as delivered, blank beyond what came.
std::array<char, kLabelBytes> label_bytes(int32_t pr) {
  std::array<char, kLabelBytes> bytes;
  bytes.fill(' ');
  const std::span<const uint8_t> buffer = record_buffer(pr);
  // Clamping comes before the cast, since a negative count would turn into a huge size. With 30
  // bytes delivered, the identifier gets 10 of them and 50 blanks.
  const auto n =
      static_cast<std::size_t>(std::clamp<int32_t>(at(pr, pr_words::kDelivered), 0, kLabelBytes));
  for (std::size_t k = 0; k < std::min(n, buffer.size()); ++k)
    bytes[k] = static_cast<char>(buffer[k]);
  return bytes;
}

int32_t label_number(std::string_view field) {
  int32_t ignored = 0;
  return CTOI(field, ignored);
}

// Right-justifies a number in a field; false when it does not fit.
bool put_number(char* field, std::size_t width, int32_t value) {
  // Twelve characters hold every int32_t; the longest, -2147483648, takes 11.
  std::array<char, 12> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const auto n = static_cast<std::size_t>(end - digits.data());
  // Returning here leaves the field untouched, so the caller still has to fill it.
  if (error != std::errc() || n > width) return false;
  // In a field of width 4, the value 42 becomes two blanks followed by "42".
  std::fill(field, field + width - n, ' ');
  std::copy(digits.data(), end, field + width - n);
  return true;
}

void put_text(char* field, std::size_t width, std::string_view text) {
  const std::size_t n = std::min(width, text.size());
  std::copy_n(text.data(), n, field);
  std::fill(field + n, field + width, ' ');
}

// The copy of a stored text into a caller's, with 198098 when it is cut.
void give_text(FixedText to, std::string_view stored) {
  to.assign(stored);
  // Padding does not count as lost text: a 60-character field using only 6 fits a 10-character
  // argument without a signal, while a 4-character one raises it.
  const std::string_view used = without_trailing_blanks(stored);
  if (static_cast<int32_t>(used.size()) > to.length()) {
    SIGNLC(GETEDT(), codes::kTextTruncated, "GETSUL", "C ", used);
  }
}

// The range check of the label routines: the row, or nullptr after 331476.
LuRow* checked_row(int32_t lu, std::string_view routine, int32_t& status) {
  status = 0;
  LuRow* row = lu_row(lu);
  if (row == nullptr) status = SIGNLI(GETEDT(), io_codes::kBadLuNumber, routine, "I ", lu);
  return row;
}

int32_t refuse_format(std::string_view routine) {
  return SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, routine, "CC ", routine,
                 texts::kDlis);
}

}  // namespace

bool is_label_record(int32_t pr) {
  if (at(pr, pr_words::kDelivered) == kLabelBytes) return true;
  const std::span<const uint8_t> buffer = record_buffer(pr);
  // Both sizes are tested so that byte 4 was really delivered and lies inside the buffer.
  return at(pr, pr_words::kDelivered) > 4 && buffer.size() > 4 && buffer[4] == 'V';
}

bool begins_label_with_unreadable_sequence(const uint8_t* first_eight) {
  // Control bytes mark no label; any other byte may stand in a field.
  const auto text_byte = [](uint8_t c) { return c >= ' '; };
  const uint8_t* b = first_eight;
  // The sequence field is tested only for control bytes, so a readable number passes too. Exactly
  // bytes 0 to 7 are examined, and the caller must supply all eight.
  return std::all_of(b + kSequenceAt, b + kSequenceAt + kSequenceLength, text_byte) &&
         b[kVersionAt] == 'V' && b[kVersionAt + 1] == '1' && b[kVersionAt + 2] == '.' &&
         text_byte(b[kVersionAt + 3]);
}

StorageUnitLabel read_label(int32_t pr) {
  const std::array<char, kLabelBytes> bytes = label_bytes(pr);
  const std::string_view all(bytes.data(), bytes.size());
  StorageUnitLabel label;
  label.sequence = label_number(all.substr(kSequenceAt, kSequenceLength));
  // The strings own their characters, as the local array ends with this call. They keep full width
  // even for a short record, which LSORDL relies on when it copies fixed counts from them.
  label.version = all.substr(kVersionAt, kVersionLength);
  label.structure = all.substr(kStructureAt, kStructureLength);
  label.maxRecordLength = label_number(all.substr(kLengthAt, kLengthLength));
  label.identifier = all.substr(kIdentifierAt, kIdentifierLength);
  return label;
}

void GETSUL(const int32_t& lu, int32_t& sequence, FixedText version, FixedText structure,
            int32_t& max_record_length, FixedText identifier, int32_t& status) {
  const LuRow* row = checked_row(lu, "GETSUL", status);
  if (row == nullptr) return;
  // Format 0, which CLSSU leaves behind, is refused here, whereas INISUL and WRTSUL turn away only
  // LIS. The output arguments stay unchanged on refusal.
  if (row->format != kDlisFormat) {
    status = refuse_format("GETSUL");
    return;
  }
  sequence = row->suSequence;
  max_record_length = row->maxRecordLength;
  give_text(version, std::string_view(row->version, sizeof row->version));
  give_text(structure, std::string_view(row->structure, sizeof row->structure));
  give_text(identifier, std::string_view(row->setIdentifier, sizeof row->setIdentifier));
  status = 0;
}

void INISUL(const int32_t& lu, const int32_t& sequence, std::string_view identifier,
            int32_t& status) {
  LuRow* row = checked_row(lu, "INISUL", status);
  if (row == nullptr) return;
  if (row->format == kLisFormat) {
    status = refuse_format("INISUL");
    return;
  }
  // Any value is stored; WRTSUL does the range check and turns 0 into 1.
  row->suSequence = sequence;
  // A blank identifier makes LSORDL treat the next input unit as not continuing a set.
  put_text(row->setIdentifier, sizeof row->setIdentifier, without_trailing_blanks(identifier));
}

void WRTSUL(const int32_t& lu, int32_t& status) {
  LuRow* row = checked_row(lu, "WRTSUL", status);
  if (row == nullptr) return;
  if (row->format == kLisFormat) {
    status = refuse_format("WRTSUL");
    return;
  }
  const int32_t ld = row->descriptor;
  // The descriptor is tested first because the flag lookup needs a valid one.
  if (ld <= 0 || !has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) {
    status = SIGNLI(GETEDT(), io_codes::kLuNotOpen, "WRTSUL", "I ", lu);
    return;
  }
  // An input unit has no label to write; its device would refuse the bytes.
  if (!has(ld, lu_words::kFlags, lu_flags::kOutput)) {
    status = SIGNLI(GETEDT(), io_codes::kNotOnInput, "WRTSUL", "I ", lu);
    return;
  }
  // OPENSU clears this flag, and REWSU does so for an output, after which a label may be written
  // again.
  if (has(ld, lu_words::kFlags, lu_flags::kLabelWritten)) {
    status = SIGNLI(GETEDT(), codes::kLabelAlreadyWritten, "WRTSUL", "I ", lu);
    return;
  }
  if (row->suSequence == 0) {
    row->suSequence = 1;
    SIGNLCC(GETEDT(), codes::kDefaultValueUsed, "WRTSUL", "CC ", texts::kDefaultSequenceText,
            texts::kSequenceNumberField);
  }
  // Starts uninitialised; the five fields written below must cover all 80 bytes (4 + 5 + 6 + 5 +
  // 60).
  std::array<char, kLabelBytes> label;
  // The four bytes hold 0 to 9999; anything else would run into the version.
  if (row->suSequence < 0 || row->suSequence > kLargestSequence) {
    status = SIGNLI(GETEDT(), codes::kValueTooLarge, "WRTSUL", "I ", row->suSequence);
    return;
  }
  put_number(label.data() + kSequenceAt, kSequenceLength, row->suSequence);
  put_text(label.data() + kVersionAt, kVersionLength, texts::kLabelVersion);
  put_text(label.data() + kStructureAt, kStructureLength, texts::kLabelStructure);
  int32_t* dcb = device_control_of(ld);
  // The length comes from the device's block size, not from the row's maxRecordLength, which stays
  // as it was; 1024 is written as a blank and "1024".
  put_number(label.data() + kLengthAt, kLengthLength, dcb[device_words::kBlockSize]);
  // The default goes into the row as well, so later units on this LU carry the same identifier.
  if (is_blank(std::string_view(row->setIdentifier, sizeof row->setIdentifier))) {
    put_text(row->setIdentifier, sizeof row->setIdentifier, texts::kDefaultSetIdentifier);
    SIGNLCC(GETEDT(), codes::kDefaultValueUsed, "WRTSUL", "CC ", texts::kDefaultSetIdentifier,
            texts::kIdentifierField);
  }
  std::copy(std::begin(row->setIdentifier), std::end(row->setIdentifier),
            label.begin() + kIdentifierAt);

  int32_t buffer = 0;
  // DCWRIT takes an int32_t buffer value rather than a C++ pointer, hence the copy of the label
  // into a block from CMALOC.
  CMALOC(kLabelBytes, buffer, status);
  if (buffer == 0) return;
  std::copy(label.begin(), label.end(),
            reinterpret_cast<char*>(pointer_value_bytes(buffer, 0, kLabelBytes)));
  // If this call fails, no label is written and neither the flag nor the sequence number changes.
  DCWEOF(dcb, status);
  if (!is_failure(status)) {
    // A failed write leaves the flag clear, so WRTSUL can be called again, but the number has
    // moved on: a failure with 1 retries with 2. After 9999 the row holds 10000, which the range
    // check refuses.
    DCWRIT(buffer, kLabelBytes, dcb, status);
    if (!is_failure(status)) at(ld, lu_words::kFlags) |= lu_flags::kLabelWritten;
    // The next unit of the set gets the next number, written or not.
    ++row->suSequence;
  }
  // Reached on device failures too, so the block is released on each path that obtained it.
  CMFREE(buffer);
}

}  // namespace wellio

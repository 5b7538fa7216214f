/*
 * Answers questions about the record an LU is positioned in, from the words of its descriptors
 * and, for variable-size values, from bytes at the cursor. IGLSD and GTLRSI go from the LU number
 * to its descriptor and current record; IGLSD hands both on to SIGLSD, which sizes the next value.
 * For text codes SIGLSD leaves the cursor on the first character, so those characters have to be
 * read straight after it.
 */
#include "wellio/record_io/current_record_queries.h"

#include <array>
#include <string_view>

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace xw = extent_words;
namespace rw = lr_words;
namespace sb = segment_bits;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kCompound = 46;
using namespace dlis_codes;
// Takes the same path as kIdent and kUnits: one length byte, then the text.
constexpr int32_t kCode83 = 83;

// Refuses an LU whose format is LIS: true after signalling 858659.
bool refuse_lis(int32_t lu, std::string_view routine, int32_t& status) {
  const LuRow* row = lu_row(lu);
  if (row == nullptr || row->format != kLisFormat) return false;
  status = SIGNLCC(GETEDT(), codes::kOnlyOnFormat, routine, "CC ", routine, record_io_texts::kDlis);
  return true;
}

// One byte at the cursor; 0 when the record has ended.
int32_t next_byte(int32_t ld, int32_t r) {
  // A read that delivers no byte gives 0 whatever its cause, as the status stays here.
  int32_t byte = 0;
  int32_t count = 0;
  int32_t status = 0;
  LRGBBL(ld, r, 1, count, &byte, status);
  return count == 1 ? byte : 0;
}

// The integer form of the first byte of a UVARI: 1, 2 or 4 bytes.
int32_t uvari_size(int32_t first) {
  // The top two bits decide: 0x7F gives 1, 0x80 to 0xBF give 2, 0xC0 and above give 4.
  if (first < 0x80) return 1;
  return (first & 0xC0) == 0xC0 ? 4 : 2;
}

}  // namespace

int32_t SIGLSD(const int32_t& lu_descriptor, const int32_t& record, const int32_t& code,
               int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  status = 0;
  if (refuse_lis(lu_number_of(ld), "SIGLSD", status)) return -1;
  const RepCodeRow* row = rep_code_row(code);
  const bool one_byte = is_one_byte_code(code);
  if (!one_byte && (row == nullptr || row->internal == -1)) {
    status = SIGNLI(GETEDT(), codes::kIllegalRepCode, "SIGLSD", "I ", code);
    return -1;
  }
  // Has to come before row is used: a one-byte code passes the check above even without a table
  // row.
  if (one_byte) return 1;
  if (row->size > 0) return row->size;
  if (row->internal == kCompound) {
    status = codes::kCompoundRepCode;
    return -1;
  }
  // Taken before the first byte is read, because that read moves the cursor and the integer cases
  // must go back.
  const int32_t position = at(r, rw::kCursorPosition);
  const int32_t first = next_byte(ld, r);
  int32_t ignored = 0;
  switch (code) {
    case kIdent:
    case kUnits:
    case kCode83:
      return first;
    case kAscii:
      if (first < 0x80) return first;
      // Four-byte length, its top two bits masked off: C0 00 01 2C gives 1 * 256 + 44 = 300. The
      // reads are separate statements because their order decides the weight of each byte.
      if ((first & 0xC0) == 0xC0) {
        const int32_t c1 = next_byte(ld, r);
        const int32_t c2 = next_byte(ld, r);
        const int32_t c3 = next_byte(ld, r);
        return (first & 0x3F) * 16777216 + c1 * 65536 + c2 * 256 + c3;
      }
      // Two-byte form: 81 2C gives 1 * 256 + 44 = 300.
      return (first & 0x7F) * 256 + next_byte(ld, r);
    case kUvari:
    case kOrigin:
      LR2POS(ld, r, position, ignored, status);
      return uvari_size(first);
    default:
      LR2POS(ld, r, position, ignored, status);
      return -1;
  }
}

int32_t IGLSD(const int32_t& lu, const int32_t& code, int32_t& status) {
  status = 0;
  if (refuse_lis(lu, "IGLSD", status)) return -1;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return -1;
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) {
    status = SIGNLI(GETEDT(), codes::kRecordNotOpen, "IGLSD", "I ", lu);
    return -1;
  }
  return SIGLSD(ld, r, code, status);
}

void GTLRSI(const int32_t& lu, int32_t& type, int32_t& segment_length, int32_t& trailing_length,
            int32_t& data_bytes, int32_t& pad_count, int32_t& packet_size, int32_t& checksum,
            int32_t* flags, int32_t& status) {
  status = 0;
  if (refuse_lis(lu, "GTLRSI", status)) return;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    SIGNLI(GETEDT(), codes::kErrorReadingRecord, "GTLRSI", "I ", lu);
    return;
  }
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) {
    status = SIGNLI(GETEDT(), codes::kRecordNotOpen, "GTLRSI", "I ", lu);
    return;
  }
  // The returns above leave the outputs unwritten, so a caller must look at status before using
  // them.
  const int32_t e = at(r, rw::kCursorExtent);
  const int32_t attributes = at(e, xw::kAttributes);
  type = at(e, xw::kType);
  // On an output unit the length comes from two positions, both ends counted: 101 to 300 gives
  // 200.
  segment_length = is_output_lu(ld) ? at(e, xw::kSegmentLength) - at(e, xw::kSegmentStart) + 1
                                    : at(e, xw::kSegmentLength);
  trailing_length = (attributes & sb::kTrailingLength) != 0 ? at(e, xw::kTrailingLength) : 0;
  checksum = (attributes & sb::kChecksum) != 0 ? at(e, xw::kChecksum) : 0;
  data_bytes = at(e, xw::kDataBytes);
  pad_count = (attributes & sb::kPadding) != 0 ? at(e, xw::kPadCount) : 0;
  // This is the order of the caller's flags array, which needs room for eight words.
  constexpr std::array<int32_t, 8> kFlagBits = {
      sb::kExplicit, sb::kPredecessor,    sb::kSuccessor, sb::kEncryption,
      sb::kChecksum, sb::kTrailingLength, sb::kPadding,   sb::kPacket};
  for (std::size_t k = 0; k < kFlagBits.size(); ++k)
    flags[k] = (attributes & kFlagBits[k]) != 0 ? 1 : 0;
  packet_size = (attributes & sb::kPacket) != 0 ? at(e, xw::kPacketBytes) + 4 : 0;
  status = 0;
}

}  // namespace wellio

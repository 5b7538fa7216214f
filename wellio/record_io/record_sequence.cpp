/*
 * Decides whether a record may follow the ones before it on an LU, using a table-driven state
 * machine. The record type is turned into a class word, whose low four bits choose the table
 * column, while those of the LU's state word choose the row. The entry is either the next state or
 * a negative key, which error_of turns into a condition and a state to go on from. A flag shared
 * by all LUs decides whether SLUFSM signals an error or just returns its code.
 */
#include "wellio/record_io/record_sequence.h"

#include <array>
#include <string_view>

#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace texts = record_io_texts;

constexpr int32_t kLowTypes = 142;   // types 0 to 141
constexpr int32_t kHighFirst = 224;  // types 224 to 234
constexpr int32_t kHighTypes = 11;

// Starts from all zeros, so a type not set here has class 0 and is reported as illegal.
constexpr std::array<int32_t, kLowTypes> low_classes() {
  std::array<int32_t, kLowTypes> c{};
  c[0] = 0x490A;
  c[10] = 0x4A0A;
  c[34] = c[47] = 0x507;
  c[42] = 0x10507;
  c[50] = c[51] = c[52] = 0x607;
  c[64] = 0x509;
  c[70] = c[72] = 0xE0B;
  c[71] = 0xE08;
  for (int t : {85, 86, 95, 96, 97, 101, 102}) c[static_cast<std::size_t>(t)] = 0x2B08;
  c[87] = 0x2D0B;
  // Reel, tape and file headers are types 132, 130 and 128 with events 1, 2 and 3; their trailers
  // are 133, 131 and 129 with events 4, 5 and 6.
  c[128] = 0x8303;
  c[129] = 0x8306;
  c[130] = 0x8302;
  c[131] = 0x8105;
  c[132] = 0x8101;
  c[133] = 0x8304;
  c[137] = c[138] = c[139] = c[141] = 0x210B;
  return c;
}

constexpr std::array<int32_t, kHighTypes> high_classes() {
  std::array<int32_t, kHighTypes> c{};
  // These differ from 232 and 234 only by the kStoredEncrypted bit, 0x10000.
  c[224 - kHighFirst] = c[225 - kHighFirst] = c[227 - kHighFirst] = 0x13D0B;
  c[232 - kHighFirst] = c[234 - kHighFirst] = 0x3D0B;
  return c;
}

constexpr std::array<int32_t, kLowTypes> kLowClasses = low_classes();
constexpr std::array<int32_t, kHighTypes> kHighClasses = high_classes();

int32_t class_of(int32_t type) {
  if (type >= 0 && type < kLowTypes) return kLowClasses[static_cast<std::size_t>(type)];
  if (type >= kHighFirst && type < kHighFirst + kHighTypes) {
    return kHighClasses[static_cast<std::size_t>(type - kHighFirst)];
  }
  return 0;
}

// Next state by current state (row) and event 1 to 11 (column); negative
// entries are sequence errors.
constexpr int32_t kNext[10][11] = {
    {1, -1, -2, -23, -24, -25, -3, -4, -5, -6, -3},
    {-26, 3, -8, 0, -24, -25, -9, -10, -11, -12, -9},
    {1, 3, -8, 0, -24, -25, -9, -10, -11, -12, -9},
    {1, -27, 5, 0, 2, -25, -14, -15, -16, -17, -14},
    {1, 3, 5, 0, 2, -25, -14, -15, -16, -17, -14},
    {1, 3, -28, 0, 2, 4, 6, 8, 7, -19, 6},
    {1, 3, 5, 0, 2, 4, 6, 8, 7, -19, 6},
    {1, 3, 5, 0, 2, 4, 7, 9, -22, 9, 7},
    {1, 3, 5, 0, 2, 4, -14, 8, -16, -19, 8},
    {1, 3, 5, 0, 2, 4, -14, 9, -16, 9, 9},
};

// A sequence error: its condition, the state after it (-1: unchanged) and,
// for the duplicates, the kind of record.
struct SequenceError {
  int32_t code;
  int32_t state_after;
  std::string_view kind;
};

SequenceError error_of(int32_t entry) {
  switch (entry) {
    case -1:
      return {codes::kMissingReelHeader, 2, {}};
    case -2:
      return {codes::kMissingReelHeader, 3, {}};
    case -3:
      return {codes::kMissingReelHeader, 4, {}};
    case -4:
      return {codes::kMissingReelHeader, 6, {}};
    case -5:
      return {codes::kMissingReelHeader, 5, {}};
    case -6:
      return {codes::kMissingReelHeader, 7, {}};
    case -8:
      return {codes::kMissingTapeHeader, 3, {}};
    case -9:
      return {codes::kMissingTapeHeader, 4, {}};
    case -10:
      return {codes::kMissingTapeHeader, 6, {}};
    case -11:
      return {codes::kMissingTapeHeader, 5, {}};
    case -12:
      return {codes::kMissingTapeHeader, 7, {}};
    case -14:
      return {codes::kMissingFileHeader, 4, {}};
    case -15:
      return {codes::kMissingFileHeader, 6, {}};
    case -16:
      return {codes::kMissingFileHeader, 5, {}};
    case -17:
      return {codes::kMissingFileHeader, 7, {}};
    case -19:
      return {codes::kMissingDataFormat, 7, {}};
    case -22:
      return {codes::kDuplicateDataFormat, -1, {}};
    case -23:
      return {codes::kDuplicateTrailer, -1, texts::kReel};
    case -24:
      return {codes::kDuplicateTrailer, -1, texts::kTape};
    case -25:
      return {codes::kDuplicateTrailer, -1, texts::kFile};
    case -26:
      return {codes::kDuplicateHeader, -1, texts::kReel};
    case -27:
      return {codes::kDuplicateHeader, -1, texts::kTape};
    // Only -28 ends up here. A new negative entry in kNext needs its own case, or it is reported
    // as a duplicate file header.
    default:
      return {codes::kDuplicateHeader, -1, texts::kFile};  // -28
  }
}

constexpr int32_t kEventBits = 0xF;
constexpr int32_t kClassBits = ~kEventBits;

bool quiet = false;

}  // namespace

// The earlier value is kept and put back, so the end of a nested object leaves the check silent
// until the outer one ends.
QuietSequenceCheck::QuietSequenceCheck() : was_quiet_(quiet) { quiet = true; }
QuietSequenceCheck::~QuietSequenceCheck() { quiet = was_quiet_; }

void SLUFSM(const int32_t& lu_descriptor, const int32_t& type, int32_t& state, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  state = at(ld, lu_words::kSequenceState);
  const int32_t lu = lu_number_of(ld);
  const int32_t record_class = class_of(type);
  auto refuse = [&](int32_t code) {
    status = quiet ? code : SIGNLII(GETEDT(), code, "SLUFSM", "II ", lu, type);
  };
  // Must come before the table lookup: class 0 has event 0, which would give column -1. The state
  // handed back is still the LU's old word.
  if (record_class == 0) return refuse(codes::kIllegalRecordType);
  const bool lis = has(ld, lu_words::kFlags, lu_flags::kLis);
  if ((record_class & (lis ? record_classes::kLisAllowed : record_classes::kOtherAllowed)) == 0) {
    return refuse(codes::kTypeNotPermitted);
  }
  const int32_t current = state & kEventBits;
  const int32_t carried = record_class & kClassBits;
  // The state number stays put and only the class bits change: 0x8305 followed by type 64 (0x509)
  // gives 0x505.
  if (has(ld, lu_words::kFlags, lu_flags::kNoSequenceCheck)) {
    state = current | carried;
    return;
  }
  // The table has ten states; a state word whose low bits lie beyond them was
  // not made here and counts as the start.
  const int32_t row = current <= 9 ? current : 0;
  // Events count from 1, columns from 0. State word 0x8303 and type 128 (class 0x8303) meet at row
  // 3, column 2, which holds 5, so the new word is 0x8305.
  const int32_t next = kNext[row][(record_class & kEventBits) - 1];
  if (next >= 0) {
    state = next | carried;
    return;
  }
  const SequenceError error = error_of(next);
  // Set before the quiet return, so a silent pass leaves the same state as a signalled one. An
  // unchanged state is taken from row, which turns an out-of-range number into 0.
  state = (error.state_after < 0 ? row : error.state_after) | carried;
  if (quiet) {
    status = error.code;
    return;
  }
  const int32_t lrn = at(ld, lu_words::kLogicalRecordNumber);
  const int32_t prn = at(ld, lu_words::kPhysicalRecordNumber);
  if (error.kind.empty()) {
    status = SIGNLIII(GETEDT(), error.code, "SLUFSM", "III ", lu, lrn, prn);
  } else {
    status = SIGNLIIIC(GETEDT(), error.code, "SLUFSM", "IIIC ", lu, lrn, prn, error.kind);
  }
}

int32_t LUGLV(const int32_t& type, int32_t& status) {
  status = 0;
  const int32_t record_class = class_of(type);
  if (record_class == 0) {
    // No LU is known here, so -1 takes its place in the message. The quiet flag has no effect on
    // this signal.
    status = SIGNLII(GETEDT(), codes::kIllegalRecordType, "LUGLV", "II ", -1, type);
  }
  return record_class;
}

}  // namespace wellio

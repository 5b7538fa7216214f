#include "wellio/record_io/storage_units.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lis_reel_continuation.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/pending_blocks.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

namespace codes = storage_unit_codes;
namespace io_codes = record_io_codes;
namespace layer_codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;
namespace dw = device_words;
namespace df = device_flags;
namespace lf = lu_flags;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFormat = 2;

// Open parameters (0-based) and their rules.
constexpr int32_t kOptions = 0, kBlockSize = 1, kDensity = 2, kRecordLimit = 3, kSecondLimit = 4,
                  kUserWord = 5;
constexpr int32_t kNoProbing = 0x300;
constexpr int32_t kSmallestBlock = 132;
constexpr int32_t kLargestBlock = 16384;
constexpr int32_t kDefaultRecordLimit = 512;
constexpr int32_t kLargestRecordLimit = 65535;
constexpr int32_t kDefaultSecondLimit = 128;

// Option bits and what they become.
constexpr int32_t kOptionLuFlag1000 = 0x40000000;
constexpr int32_t kOptionDeviceFlag4 = 0x20000000;
constexpr int32_t kOptionDeviceFlag400 = 0x10000000;
constexpr int32_t kOptionRewindAtOpen = 0x08000000;
constexpr int32_t kOptionChecksums = 0x2;
constexpr int32_t kDeviceFlag10 = 0x10;
constexpr int32_t kDeviceFlag400 = 0x400;
constexpr int32_t kDeviceFlagsOfOpen = df::kCloseOption | df::kOpenOption | df::kRewindAtOpen |
                                       kDeviceFlag10 | df::kAtTapeMark | kDeviceFlag400 |
                                       df::kRewindAtClose;

// Close options.
constexpr int32_t kCloseUnload = 0x200000;
constexpr int32_t kCloseFlag2 = 0x100000;
constexpr int32_t kCloseRewind = 0x8000000;

// LIS reel header: record type at byte 4 of its physical record, the reel
// continuation number (2 characters) at byte 44.
constexpr int32_t kReelHeaderType = 132;
constexpr std::size_t kTypeByte = 4;
constexpr std::size_t kReelContinuationAt = 44;
constexpr int32_t kLargestContinuation = 32767;

int32_t block_size_rule(int32_t requested) {
  if (requested <= 0) return kDefaultBlockSize;
  if (requested < kSmallestBlock) return kSmallestBlock;
  if (requested > kLargestBlock) return kLargestBlock;
  return (requested + 3) & ~3;
}

bool is_tape(int32_t ld) { return device_control_of(ld)[dw::kDisk] == 0; }

// Gives back every physical record waiting in the LU's read-ahead queue.
void drop_read_ahead(int32_t ld) {
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    const int32_t pr = take_read_ahead(ld);
    if (pr == 0) return;
    free_physical_record(pr);
  }
}

enum class FirstRecord { kQueued, kNoData, kFailed };

// Reads until a physical record of a recognised format waits in the LU's
// read-ahead queue. Marks are passed over (a tape's first mark noted in LU
// flag 0x10000); a tape file of unknown data is spaced over. Data that is
// neither LIS nor DLIS on a disk, or no further file on a tape, is 331508
// signalled under `routine`; the end of the unit is 66035.
FirstRecord read_first_record(int32_t lu, int32_t ld, std::string_view routine, int32_t& status) {
  int32_t* dcb = device_control_of(ld);
  const bool tape = is_tape(ld);
  // A disk file whose framing the device did not recognise holds no records.
  if (!tape && dcb[dw::kDiskFormat] == disk_formats::kUnclassified) {
    status = SIGNLI(GETEDT(), layer_codes::kNeitherLisNorDlis, routine, "I ", lu);
    return FirstRecord::kNoData;
  }
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    int32_t pr = 0;
    PRREAD(ld, pr, status);
    if (status == io_codes::kEndOfFile) {
      if (tape) at(ld, lu_words::kFlags) |= lf::kMarkBeforeData;
      continue;
    }
    if (is_failure(status) && status != layer_codes::kNeitherLisNorDlis) {
      if (status == io_codes::kEndOfTape) status = io_codes::kEndOfStorageSet;
      return FirstRecord::kFailed;
    }
    if (lu_format_of(ld) != 0) {
      if (at(ld, lw::kReadAheadHead) != 0) return FirstRecord::kQueued;
      continue;
    }
    if (tape) {
      DCFEOF(dcb, 1, status);
      if (!is_failure(status)) continue;
    }
    status = SIGNLI(GETEDT(), layer_codes::kNeitherLisNorDlis, routine, "I ", lu);
    return FirstRecord::kNoData;
  }
  status = io_codes::kEndOfStorageSet;
  return FirstRecord::kFailed;
}

bool has_identifier(const LuRow& row) {
  return !is_blank(std::string_view(row.setIdentifier, sizeof row.setIdentifier));
}

// Reads the first logical record of a unit just opened and pushes it back,
// so that the caller's first read delivers it; end-of-file marks before it
// are passed over. `marked` is the LU flag noted for a mark on a tape.
void read_and_push_back(int32_t ld, int32_t marked, bool repeat) {
  int32_t type = 0;
  int32_t status = 0;
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    SLUREA(ld, type, status);
    if (status != io_codes::kEndOfFile && status != layer_codes::kSoftwareEndOfFile) break;
    if (is_tape(ld)) at(ld, lu_words::kFlags) |= marked;
    if (!repeat) return;
  }
  if (at(ld, lu_words::kCurrentRecord) != 0) SLURET(ld, status);
}

// Step 14 of the open of a LIS input that continues a storage set: a reel
// header first on the new unit brings its continuation number; one not
// above the LU's sequence number starts a new set.
void take_reel_continuation(int32_t ld, LuRow& row, int32_t& continuation) {
  const int32_t pr = at(ld, lw::kReadAheadHead);
  if (pr == 0) return;
  const std::span<const uint8_t> buffer = record_buffer(pr);
  const auto delivered = static_cast<std::size_t>(std::max(at(pr, pr_words::kDelivered), 0));
  const std::size_t n = std::min(delivered, buffer.size());
  if (n <= kTypeByte || buffer[kTypeByte] != kReelHeaderType) return;
  char digits[2] = {' ', ' '};
  for (std::size_t k = 0; k < 2 && kReelContinuationAt + k < n; ++k) {
    digits[k] = static_cast<char>(buffer[kReelContinuationAt + k]);
  }
  int32_t ignored = 0;
  int32_t number = CTOI(std::string_view(digits, 2), ignored);
  if (number > kLargestContinuation) number = 0;
  if (number == 0) {
    ++row.suSequence;
    return;
  }
  if (number <= row.suSequence) continuation = 0;
  row.suSequence = number;
}

// Steps 15 and 16 of the open of a LIS input.
void start_lis_input(int32_t lu, int32_t ld, int32_t context, int32_t continuation) {
  const UpperLayerServices& services = upper_layer_services();
  int32_t status = 0;
  if (continuation == 1) {
    TextBuffer<8> reel;
    int32_t sequence = 0;
    LSCONT(lu, reel.text_arg(), sequence, status);
    return;
  }
  at(ld, lu_words::kFilesMet) = 0;
  at(ld, kFirstFileOnUnit) = 0;
  services.LISHDR(context, lu, 1, status);
  services.SFMDEC(ld, status);
  CXTOLU(ld, context, status);
  if (is_failure(status)) return;
  for (auto* reader : {services.LSRREL, services.LSRTAP}) {
    reader(lu, status);
    if (status == io_codes::kEndOfStorageSet) REWSU(lu, status);
  }
  read_and_push_back(ld, 0, false);
}

}  // namespace

void OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name,
            std::string_view device_text, int32_t& format, int32_t& status) {
  const int32_t ld = lu_check(lu, "OPENSU", status);
  if (ld == 0) {
    format = 0;
    return;
  }
  status = 0;
  LuRow& row = *lu_row(lu);
  int32_t* dcb = device_control_of(ld);
  int32_t& flags_word = at(ld, lu_words::kFlags);
  const bool output = (flags_word & lf::kOutput) != 0;

  const int32_t previous_block_size = row.openParameters[kBlockSize];
  std::copy_n(parameters, kOpenParameterCount, row.openParameters);
  int32_t flags = flags_word & ~(lf::kOpenOption | lf::kLabelWritten);
  int32_t device_flags = dcb[dw::kFlags] & ~kDeviceFlagsOfOpen;

  // A later unit of an output set keeps the block size of the first.
  int32_t requested = parameters[kBlockSize];
  if (output && previous_block_size != 0) {
    requested = previous_block_size;
    row.openParameters[kBlockSize] = previous_block_size;
  }
  dcb[dw::kBlockSize] = block_size_rule(requested);
  at(ld, lw::kSegmentLengthUnit) = 2;
  dcb[dw::kDensity] = parameters[kDensity];
  dcb[dw::kRecordLimit] = parameters[kRecordLimit] <= 0
                              ? kDefaultRecordLimit
                              : std::min(parameters[kRecordLimit], kLargestRecordLimit);
  dcb[dw::kSecondLimit] =
      parameters[kSecondLimit] <= 0 ? kDefaultSecondLimit : parameters[kSecondLimit];
  dcb[dw::kUserWord] = parameters[kUserWord];
  const int32_t options = parameters[kOptions];
  if ((options & kOptionLuFlag1000) != 0) flags |= lf::kOpenOption;
  if ((options & kOptionChecksums) != 0) flags |= lf::kChecksums;
  if ((options & kOptionDeviceFlag4) != 0) device_flags |= df::kOpenOption;
  if ((options & kOptionDeviceFlag400) != 0) device_flags |= kDeviceFlag400;
  if ((options & kOptionRewindAtOpen) != 0) device_flags |= df::kRewindAtOpen;
  dcb[dw::kFlags] = device_flags;

  DCOPEN(unit_name, device_text, dcb, status);
  if (is_failure(status)) {
    format = 0;
    return;
  }
  flags |= lf::kUnitOpen;
  if (dcb[dw::kDisk] == 0) flags |= lf::kTapeLike;
  flags_word = flags;

  if (dcb[dw::kBlockSize] != requested) {
    parameters[kBlockSize] = dcb[dw::kBlockSize];
    row.openParameters[kBlockSize] = dcb[dw::kBlockSize];
    SIGNLII(GETEDT(), codes::kUsingBlockSize, "OPENSU", "II ", lu, dcb[dw::kBlockSize]);
  }
  if (dcb[dw::kDensity] != parameters[kDensity]) {
    parameters[kDensity] = dcb[dw::kDensity];
    if (dcb[dw::kDensity] != 0 && dcb[dw::kDisk] == 0) {
      SIGNLII(GETEDT(), codes::kUsingDensity, "OPENSU", "II ", lu, dcb[dw::kDensity]);
    }
  }
  status = 0;

  at(ld, lu_words::kLuNumber) = lu;
  at(ld, lw::kRecordNumberBase) = 1;
  at(ld, lw::kLogicalRecordNumberBase) = 1;
  at(ld, lu_words::kPhysicalRecordNumber) = 0;
  at(ld, lw::kPhysicalRecordsSinceHeader) = 0;
  at(ld, kFirstFileOnUnit) = 0;
  const UpperLayerServices& services = upper_layer_services();
  int32_t context = 0;
  int32_t step = 0;
  services.ALLACX(-1, context, step);

  if (output) {
    const bool lis = (flags & lf::kLis) != 0;
    format = lis ? kLisFormat : kDlisFormat;
    row.format = format;
    if (lis && (flags & lf::kEndOfUnitHandled) == 0 && row.suSequence == 0) {
      at(ld, lu_words::kFilesMet) = 0;
      services.LISHDR(context, lu, 1, step);
      services.SFMDEC(ld, step);
      CXTOLU(ld, context, step);
      row.suSequence = 1;
    }
    services.DEAACX(context, step);
    status = 0;
    return;
  }

  int32_t continuation = 0;
  int32_t classified = 0;
  LSORDL(lu, ld, at(ld, lu_words::kDeviceControl), parameters, format, continuation, classified);
  if (is_failure(classified)) {
    services.DEAACX(context, step);
    format = 0;
    status = classified;
    return;
  }
  row.format = format;
  LUTOCX(ld, context, step);
  if (at(ld, lu_words::kFileCursor) == -1) {
    services.SFNLU(context, lu, 0, step);
    if (severity_of(step) != 0) services.SINLU(context, step);
  }
  if (format == kDlisFormat) {
    if (continuation == 0) {
      at(ld, lu_words::kFilesMet) = 0;
      at(ld, kFirstFileOnUnit) = 0;
    }
    CXTOLU(ld, context, step);
    services.DEAACX(context, step);
    status = classified;
    return;
  }
  flags_word |= lf::kLis;
  if (continuation == 1) take_reel_continuation(ld, row, continuation);
  // Between two units of a set the records go on as they are.
  if ((flags_word & lf::kEndOfUnitHandled) == 0) start_lis_input(lu, ld, context, continuation);
  services.DEAACX(context, step);
  status = 0;
}

void LSORDL(const int32_t& lu, const int32_t& lu_descriptor, const int32_t& device_control,
            int32_t* parameters, int32_t& format, int32_t& continuation, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (zero_descriptor(ld, "LSORDL", texts::kZeroLdp, status)) return;
  if (zero_descriptor(device_control, "LSORDL", texts::kZeroDcp, status)) return;
  status = 0;
  LuRow& row = *lu_row(lu);
  continuation = has_identifier(row) ? 1 : 0;
  if (parameters[kOptions] == kNoProbing) {
    if (continuation == 0) drop_read_ahead(ld);
    return;
  }
  if (at(ld, lw::kReadAheadHead) == 0 || lu_format_of(ld) == 0) {
    const FirstRecord first = read_first_record(lu, ld, "LSORDL", status);
    if (first != FirstRecord::kQueued) {
      format = 0;
      row.format = 0;
      return;
    }
  }
  format = lu_format_of(ld);
  status = 0;
  if (format == kLisFormat) {
    continuation = has_identifier(row) ? 1 : 0;
    return;
  }

  int32_t& flags = at(ld, lu_words::kFlags);
  flags &= ~lf::kAtEndOfUnit;
  const int32_t first = at(ld, lw::kReadAheadHead);
  if (!is_label_record(first)) {
    status = SIGNLI(GETEDT(), codes::kNoStorageUnitLabel, "LSORDL", "I ", lu);
    return;
  }
  flags |= lf::kLabelFirst;
  const StorageUnitLabel label = read_label(first);
  std::copy_n(label.version.data(), sizeof row.version, row.version);
  std::copy_n(label.structure.data(), sizeof row.structure, row.structure);
  row.maxRecordLength = label.maxRecordLength;

  int32_t warning = 0;
  if (continuation == 1) {
    // The identifier is a name, not a pattern: compared as it stands.
    const std::string_view known(row.setIdentifier, sizeof row.setIdentifier);
    if (!equal_padded(label.identifier, known)) {
      warning = SIGNL0(GETEDT(), codes::kSetIdentifierDiffers, "LSORDL", " ");
    } else if (label.sequence == row.suSequence) {
      continuation = 0;
    } else if (label.sequence < row.suSequence) {
      warning = SIGNL0(GETEDT(), codes::kSequenceNotGreater, "OPENSU", " ");
    }
  }
  row.suSequence = label.sequence;
  std::copy_n(label.identifier.data(), sizeof row.setIdentifier, row.setIdentifier);
  free_physical_record(take_read_ahead(ld));

  if ((flags & lf::kEndOfUnitHandled) == 0) {
    read_and_push_back(ld, lf::kMarkAfterLabel, false);
  } else if (at(ld, lw::kReadAheadHead) == 0) {
    int32_t pr = 0;
    int32_t read = 0;
    PRREAD(ld, pr, read);
    if (read == io_codes::kEndOfFile) {
      flags |= lf::kMarkAfterLabel;
    } else {
      device_control_of(ld)[dw::kFlags] |= df::kAtTapeMark;
    }
  }
  at(ld, lw::kPhysicalRecordsSinceHeader) = 0;
  status = warning;
}

void CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  int32_t& flags = at(ld, lu_words::kFlags);
  int32_t flushed = 0;
  if ((flags & lf::kUnitOpen) != 0) {
    if ((flags & lf::kEndOfUnitHandled) == 0) {
      LUFRBK(lu, status);
      SLUFLU(ld, flushed);
      if (!discard_free_physical_records(ld)) {
        report_wild_loop("CLSSU", report_texts::kWildLoop100, status);
        return;
      }
    }
    flags &= ~lf::kUnitOpen;
  }
  int32_t* dcb = device_control_of(ld);
  // What an earlier close asked for does not carry over to this one.
  dcb[dw::kFlags] &= ~(df::kUnloadAtClose | df::kCloseOption | df::kRewindAtClose);
  if ((close_option & kCloseUnload) != 0) {
    dcb[dw::kFlags] |= df::kUnloadAtClose | df::kCloseOption;
  } else {
    if ((close_option & kCloseFlag2) != 0) dcb[dw::kFlags] |= df::kCloseOption;
    if ((close_option & kCloseRewind) != 0) dcb[dw::kFlags] |= df::kRewindAtClose;
  }
  DCCLOS(dcb, status);
  // Records that did not go out fail the close, however well the device
  // closed.
  if (!is_failure(status) && is_failure(flushed)) status = flushed;
  lu_row(lu)->format = 0;
}

void REWSU(const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  int32_t& flags = at(ld, lu_words::kFlags);
  if ((flags & lf::kUnitOpen) == 0) {
    status = io_codes::kLuNotOpen;
    return;
  }
  SLUFLU(ld, status);
  if (is_failure(status)) return;
  int32_t* dcb = device_control_of(ld);
  DCREW(dcb, status);
  if (is_failure(status)) return;
  flags &= ~(lf::kAtEndOfUnit | lf::kMarkBeforeData | lf::kLabelFirst | lf::kMarkAfterLabel);
  dcb[7] = 0;
  dcb[dw::kFlags] &= ~df::kAtTapeMark;
  // The unit's records are counted and checked again from its start, as
  // when it was opened, so that records read again get the numbers and
  // places (LU words 16 and 17) they had then, and LIS headers missing at
  // the start are made up again under the same names.
  at(ld, lu_words::kPhysicalRecordNumber) = 0;
  at(ld, lu_words::kLogicalRecordNumber) = 0;
  at(ld, lw::kPhysicalRecordsSinceHeader) = 0;
  if ((flags & lf::kOutput) == 0 && lu_format_of(ld) == kLisFormat) {
    for (const int32_t word : {lu_words::kSequenceState, lw::kSequenceState1, lw::kSequenceState2}) {
      at(ld, word) = 0;
    }
  }
  const int32_t first_file = at(ld, kFirstFileOnUnit);
  at(ld, lu_words::kFilesMet) = first_file > 0 ? first_file - 1 : first_file;
  at(ld, lu_words::kHeaderType) = 0;
  at(ld, lw::kRecordsCreated) = 0;
  at(ld, lw::kMadeUpHeaders) = 0;
  at(ld, lw::kRecordNumberBase) = 1;
  at(ld, lw::kLogicalRecordNumberBase) = 1;
  if ((flags & lf::kOutput) != 0) {
    flags &= ~lf::kLabelWritten;
    return;
  }
  if (lu_format_of(ld) == kLisFormat) {
    read_and_push_back(ld, lf::kMarkBeforeData, false);
    status = 0;
    return;
  }
  if (read_first_record(lu, ld, "REWSU", status) != FirstRecord::kQueued) {
    if (lu_format_of(ld) == 0) {
      lu_row(lu)->format = 0;
      status = 0;
    }
    return;
  }
  at(ld, lu_words::kPhysicalRecordNumber) = 1;
  const int32_t first = at(ld, lw::kReadAheadHead);
  status = 0;
  if (!is_label_record(first)) return;
  free_physical_record(take_read_ahead(ld));
  flags |= lf::kLabelFirst;
  read_and_push_back(ld, lf::kMarkAfterLabel, true);
  // As the opening leaves it (LSORDL).
  at(ld, lw::kPhysicalRecordsSinceHeader) = 0;
}

}  // namespace wellio

/*
 * Moves an input LU to the header of a logical file picked by count, through known header
 * addresses on disk, a forward scan of physical records, or tape marks on DLIS tapes. SKPFIL wraps
 * SKPFLW, which notes the starting address, looks at a waiting record and then takes the tape or
 * the disk route; the tape route uses SKPTMK and SKPSCN, and the disk route shares the scan with
 * SKPSCN. Targets are numbers on the LU's count of files met, so that count must be right before a
 * search begins. On success the header is the current record, which SKPFIL pushes back.
 */
#include "wellio/record_io/file_skipping.h"

#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/record_io/unit_switch.h"

namespace wellio {
namespace {

namespace codes = storage_unit_codes;
namespace io_codes = record_io_codes;
namespace layer_codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kReelHeader = 132;
constexpr int32_t kTapeHeader = 130;
constexpr int32_t kLisFileHeader = 128;
// The pool fault of a table that cannot be mapped: reported, not fatal.
constexpr int32_t kReportSevere = 4;

// Where a physical record's first header lies.
constexpr std::size_t kLisType = 4;
constexpr std::size_t kLisAttributes = 2;
constexpr int32_t kLisContinued = 0x0002;
constexpr std::size_t kSegmentAttributes = 6;
constexpr std::size_t kSegmentType = 7;
constexpr uint8_t kExplicit = 0x80;
constexpr uint8_t kPredecessor = 0x40;

bool is_lis(int32_t ld) { return lu_format_of(ld) == kLisFormat; }
bool is_tape(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kTapeLike); }
bool after_mark(int32_t ld) {
  return (device_control_of(ld)[device_words::kFlags] & device_flags::kAtTapeMark) != 0;
}
int32_t& files_of(int32_t ld) { return at(ld, lu_words::kFilesMet); }
int32_t sequence_of(int32_t ld) { return lu_row(lu_number_of(ld))->suSequence; }

// True when a queued physical record begins a logical file.
bool begins_file(int32_t ld, int32_t pr) {
  const std::span<const uint8_t> buffer = record_buffer(pr);
  // Only delivered bytes are judged: a negative count becomes 0 and the count is held to the
  // buffer's size, so the length tests below refuse a short record. LIS needs at least 5 bytes
  // (type at offset 4), DLIS at least 8 (type at offset 7). A DLIS attribute byte of 0x80 with
  // type 0 begins a file; 0xC0 does not, as it has 0x40 set.
  const auto n =
      std::min(static_cast<std::size_t>(std::max(at(pr, pr_words::kDelivered), 0)), buffer.size());
  if (is_lis(ld)) {
    return n > kLisType && buffer[kLisType] == kLisFileHeader &&
           (get_be16(buffer, kLisAttributes) & kLisContinued) == 0;
  }
  return n > kSegmentType && (buffer[kSegmentAttributes] & kExplicit) != 0 &&
         (buffer[kSegmentAttributes] & kPredecessor) == 0 && buffer[kSegmentType] == 0;
}

// Releases the current record (a record taken off the queue while scanning).
void drop_current(int32_t ld) {
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) return;
  // Cleared before the release, so that the LU does not name a record that LRDECO is giving up.
  at(ld, lu_words::kCurrentRecord) = 0;
  int32_t ignored = 0;
  LRDECO(ld, r, ignored);
}

enum class Scan { kReached, kEnded, kFailed, kOutOfRounds };

// True when the current record is the header of file `target`; a header of
// another file is dropped with everything the LU holds.
bool at_target_header(int32_t ld, int32_t target) {
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) return false;
  if (!is_file_header_record(ld, r)) {
    drop_current(ld);
    return false;
  }
  // The count already includes this header, since reading it counted it; the comparison must
  // therefore come after the read.
  if (files_of(ld) == target) return true;
  int32_t ignored = 0;
  SLUFLU(ld, ignored);
  return false;
}

// Scans forward to the header of file `target`, counting the headers met.
Scan scan_to(int32_t ld, int32_t target, int32_t& status) {
  // The bound is on rounds, not on files: a round spent on a waiting record, a passed-over fault
  // or a change of unit uses one up as well.
  for (int32_t round = 0; round < kMaxSteps; ++round) {
    if (at(ld, lw::kRecordListHead) != 0) {
      positioning_read(ld, status);
      if (status == io_codes::kEndOfStorageSet) return Scan::kEnded;
      if (at_target_header(ld, target)) return Scan::kReached;
      continue;
    }
    if (at(ld, lw::kReadAheadHead) == 0) {
      SLUFLU(ld, status);
      int32_t pr = 0;
      PRREAD(ld, pr, status);
      if (status == io_codes::kEndOfTape) {
        // A switch that is refused means the file was not found, not that reading failed. After a
        // switch the round starts afresh, so the new unit's queues are looked at before anything
        // more is read.
        if (!switch_input_unit(ld, "SKPFIL", is_lis(ld), pr, status)) return Scan::kEnded;
        continue;
      }
      if (status == io_codes::kEndOfStorageSet) return Scan::kEnded;
      // These conditions spoil one physical record or mark a file's end, and the scan reads on
      // past them. The next file is recognised by its header, not by the mark before it.
      if (status == layer_codes::kPhysicalLengthError ||
          status == layer_codes::kSoftwareEndOfFile || status == io_codes::kEndOfFile ||
          status == layer_codes::kNeitherLisNorDlis) {
        continue;
      }
      if (is_failure(status)) return Scan::kFailed;
    }
    const int32_t pr = at(ld, lw::kReadAheadHead);
    if (pr == 0) continue;
    // A record that does not begin a file is freed without building logical records from it. One
    // that does stays queued, because positioning_read builds the header from it.
    if (!begins_file(ld, pr)) {
      free_physical_record(take_read_ahead(ld));
      continue;
    }
    positioning_read(ld, status);
    if (status == io_codes::kEndOfStorageSet) return Scan::kEnded;
    if (at_target_header(ld, target)) return Scan::kReached;
  }
  return Scan::kOutOfRounds;
}

// The number and name of the header now current; a LIS header's name is
// also announced.
void report(int32_t ld, int32_t& number, FixedText name) {
  const FileHeaderFacts facts = current_header_facts(ld, true);
  number = facts.number;
  name.assign(facts.name);
}

// At the target: the header read when it is not current yet, then reported.
void finish_at_target(int32_t ld, int32_t& number, FixedText name, int32_t& status) {
  // After a scan the header is already current and must not be read a second time; after a jump by
  // address it may still have to be read.
  if (at(ld, lu_words::kCurrentRecord) == 0) positioning_read(ld, status);
  report(ld, number, name);
  status = 0;
}

// A failed search: 66323, and the LU back where it started.
void fail_back(int32_t ld, const RecordAddress& back, int32_t& status) {
  // The outcome of the return goes to a separate variable, so that the caller gets 66323 whatever
  // happens on the way back.
  int32_t ignored = 0;
  return_to(ld, back, ignored);
  status = codes::kNotOnStorageUnit;
}

void skip_on_tape(int32_t ld, int32_t files, const RecordAddress& back, int32_t& number,
                  FixedText name, int32_t& status) {
  // After a tape mark the LU stands before a file not counted yet, hence the extra 1. With 3 files
  // met and files = 1 the target is 4, or 5 just after a mark.
  const int32_t target = files_of(ld) + files + (after_mark(ld) ? 1 : 0);
  int32_t step = 0;
  if (is_lis(ld)) {
    SKPSCN(ld, files == 0 && !after_mark(ld) ? files_of(ld) : target, number, name, step);
  } else {
    const int32_t first = at(ld, kFirstFileOnUnit);
    if (first > 0 && target < first) {
      step = codes::kNotOnStorageUnit;
    } else {
      SKPTMK(ld, files == 0 ? 0 : target, number, name, step);
      // When spacing by marks fails for a reason other than a file not on this unit, the tape is
      // rewound and the same target is sought by its header. A failed rewind goes to the caller as
      // it is, with no attempt to return to the start.
      if (is_failure(step) && step != codes::kNotOnStorageUnit) {
        REWSU(lu_number_of(ld), step);
        if (is_failure(step)) {
          status = step;
          return;
        }
        SKPSCN(ld, target, number, name, step);
      }
    }
  }
  if (!is_failure(step)) {
    status = 0;
    return;
  }
  // The low 16 bits of the address's last word are the file count at the start: LU 2 with 5 files
  // met gives 0x02000005, hence 5. The LU is taken back by address only when the target was
  // another file.
  if (target != (back[3] & 0xFFFF)) {
    int32_t ignored = 0;
    FNDLRS(ld, back.data(), ignored);
  }
  status = codes::kNotOnStorageUnit;
}

// Tries the header table first and scans only when the table has no answer. A move back must be
// answered by the table, because the scan runs forward only.
void skip_on_disk(int32_t ld, int32_t files, const RecordAddress& back, int32_t& number,
                  FixedText name, int32_t& status) {
  std::vector<HeaderEntry> entries;
  if (!header_entries(ld, entries)) {
    SIGTXT0(status, kReportSevere, "SKPFIL", texts::kHeaderTableNotMapped);
    return;
  }
  // The first entry with this file count wins. The pointer leads into `entries`, which must not
  // change while it is in use; null means no such entry.
  auto entry_of = [&entries](int32_t count) -> const HeaderEntry* {
    for (const HeaderEntry& e : entries) {
      if (e.files == count) return &e;
    }
    return nullptr;
  };
  const HeaderEntry* entry = nullptr;
  bool current_unknown = false;
  if (files == 0 && !entries.empty()) {
    entry = entry_of(files_of(ld));
    // Headers are known, but not the one of the current file. The lookup further down is then
    // skipped and the scan takes over.
    current_unknown = entry == nullptr;
  }
  if (entry == nullptr) {
    if (files < 0) {
      // With 3 files met, files = -1 needs an entry whose count is 2; without it the LU goes back
      // to its start.
      entry = entry_of(files_of(ld) + files);
      if (entry == nullptr) return fail_back(ld, back, status);
    } else if (!current_unknown) {
      entry = entry_of(files_of(ld) + files + (after_mark(ld) ? 1 : 0));
    }
  }
  if (entry != nullptr) {
    SFNDLR(ld, entry->address.data(), status);
    if (is_failure(status)) return fail_back(ld, back, status);
    return finish_at_target(ld, number, name, status);
  }
  const int32_t target = files_of(ld) + files + (after_mark(ld) ? 1 : 0);
  switch (scan_to(ld, target, status)) {
    case Scan::kReached:
      return finish_at_target(ld, number, name, status);
    case Scan::kFailed:
      // The status set by the failed read goes to the caller unchanged; only a record left current
      // is released.
      drop_current(ld);
      return;
    case Scan::kEnded:
    case Scan::kOutOfRounds:
      // Running out of rounds did not reach the file either.
      return fail_back(ld, back, status);
  }
}

}  // namespace

void SKPFIL(const int32_t& lu, const int32_t& files, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  int32_t number = 0;
  TextBuffer<65> name;
  SKPFLW(ld, files, number, name.text_arg(), status);
  if (status == codes::kNotOnStorageUnit) {
    status = SIGNLCI(GETEDT(), codes::kNotOnStorageUnit, "SKPFIL", "CI ", texts::kFileHeaderKind,
                     sequence_of(ld));
    return;
  }
  // SKPFLW has signalled this condition itself, so it is passed on without a second report.
  if (status == codes::kNoCurrentFileHeader) return;
  // The push-back has its own status variable, so a status such as 65681 from SKPFLW still reaches
  // the caller.
  if (at(ld, lu_words::kCurrentRecord) != 0) {
    int32_t pushed = 0;
    SLURET(ld, pushed);
    at(ld, lu_words::kSequenceState) = sequence_states::kBeforeFileHeader;
  }
}

void SKPFLW(const int32_t& lu_descriptor, const int32_t& files, int32_t& number, FixedText name,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  int32_t ignored = 0;
  // Taken before SLUREA below reads a waiting record, so that a failed search can return to the
  // place held on entry.
  const RecordAddress back = address_of_lu(ld, ignored);
  bool at_header = false;
  if (at(ld, lw::kRecordListHead) != 0) {
    int32_t type = 0;
    SLUREA(ld, type, ignored);
    const int32_t r = at(ld, lu_words::kCurrentRecord);
    if (r != 0 && is_file_header_record(ld, r)) {
      at(ld, lu_words::kHeaderType) = type;
      at_header = true;
    } else if (is_lis(ld) && (type == kReelHeader || type == kTapeHeader) && files == 0) {
      // A reel or tape header stands outside any file, so there is no current file to go to. With
      // files other than 0 the search goes on from here.
      status = SIGNLI(GETEDT(), codes::kNoCurrentFileHeader, "SKPFIL", "I ", sequence_of(ld));
      return;
    }
  }
  // Only DLIS ends here. A LIS LU standing at a header takes the tape or disk route even when
  // files is 0.
  if (!is_lis(ld) && at_header && files == 0) {
    report(ld, number, name);
    status = codes::kAlreadyAtHeader;
    return;
  }
  if (is_tape(ld)) {
    skip_on_tape(ld, files, back, number, name, status);
  } else {
    skip_on_disk(ld, files, back, number, name, status);
  }
}

void SKPSCN(const int32_t& lu_descriptor, const int32_t& wanted, int32_t& number, FixedText name,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  const int32_t target = wanted == -1 ? files_of(ld) : wanted;
  const int32_t first = at(ld, kFirstFileOnUnit);
  if (first > 0 && target < first) {
    status = codes::kNotOnStorageUnit;
    return;
  }
  // The scan only runs forward, and the header of a file already counted lies behind. With 4 files
  // met, a wanted 4 rewinds first and a wanted 5 scans on from here.
  if (target <= files_of(ld)) {
    REWSU(lu_number_of(ld), status);
    if (is_failure(status)) return;
  }
  switch (scan_to(ld, target, status)) {
    case Scan::kReached:
      return finish_at_target(ld, number, name, status);
    case Scan::kEnded:
      status = codes::kNotOnStorageUnit;
      return;
    case Scan::kFailed:
      return;
    case Scan::kOutOfRounds:
      SIGTXT0(status, kReportSevere, "SKPFIL", report_texts::kWildLoop100);
      return;
  }
}

void SKPTMK(const int32_t& lu_descriptor, const int32_t& wanted, int32_t& number, FixedText name,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  const bool marked = after_mark(ld);
  const int32_t target = wanted != 0 ? wanted : files_of(ld) + (marked ? 1 : 0);
  const int32_t first = at(ld, kFirstFileOnUnit);
  if (first > 0 && target < first) {
    status = codes::kNotOnStorageUnit;
    return;
  }
  // The tape stands inside file `here`, or at its start just after a mark.
  const int32_t here = files_of(ld) + (marked ? 1 : 0);
  // A reference into the LU's words: the old end-of-unit state is copied to at_end for the mark
  // count, and the flag itself is cleared once the tape has moved.
  int32_t& flags = at(ld, lu_words::kFlags);
  const bool at_end = (flags & lu_flags::kAtEndOfUnit) != 0;
  int32_t* dcb = device_control_of(ld);
  SLUFLU(ld, status);
  // From file 3 to file 5 the tape goes forward over 2 marks. From 5 to 3 it goes back over 3 (4
  // at the end of the unit, where one more mark lies behind) and forward over 1, which leaves it
  // just behind the mark before file 3. If the target is the file after a mark just read, the tape
  // is already in place.
  if (target > here) {
    if (at_end) {
      status = io_codes::kEndOfStorageSet;
      return;
    }
    DCFEOF(dcb, target - here, status);
  } else if (target < here || !marked) {
    // Back over the marks to the one before the file, then over that one.
    DCFEOF(dcb, -(here - target + 1 + (at_end ? 1 : 0)), status);
    if (!is_failure(status)) DCFEOF(dcb, 1, status);
  }
  if (status == io_codes::kEndOfTape || status == io_codes::kBeginningOfTape) {
    // Running off either end of the tape gets the same status.
    status = io_codes::kEndOfStorageSet;
    return;
  }
  if (is_failure(status)) return;
  flags &= ~lu_flags::kAtEndOfUnit;
  SLUFLU(ld, status);
  // Passes over unreadable records and the unit's label until another record heads the queue; that
  // record stays there for positioning_read.
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    int32_t pr = 0;
    PRREAD(ld, pr, status);
    if (status == io_codes::kEndOfFile || status == io_codes::kEndOfTape) {
      status = io_codes::kEndOfStorageSet;
      return;
    }
    if (status == layer_codes::kNeitherLisNorDlis || status == layer_codes::kPhysicalLengthError) {
      continue;
    }
    if (is_failure(status)) return;
    // The first file of a unit begins with its storage-unit label.
    if (const int32_t head = at(ld, lw::kReadAheadHead); head != 0 && is_label_record(head)) {
      free_physical_record(take_read_ahead(ld));
      continue;
    }
    break;
  }
  // The count is set one short because reading the header adds it: for target 5 it is 4 here and 5
  // after the read.
  files_of(ld) = target - 1;
  positioning_read(ld, status);
  if (is_failure(status)) return;
  report(ld, number, name);
  status = 0;
}

}  // namespace wellio

#include "wellio/record_io/record_addresses.h"

#include <optional>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_units.h"

namespace wellio {
namespace {

namespace codes = storage_unit_codes;
namespace io_codes = record_io_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kEntryWords = 7;
constexpr int32_t kWaiting = 0x10000;
constexpr uint32_t kLow16 = 0xFFFF;

int32_t file_field(const int32_t* address) { return address[3] & 0xFFFF; }
int32_t record_field(const int32_t* address) { return address[2] & 0xFFFF; }
bool is_tape(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kTapeLike); }

// 66323 when the address names another unit, 66339 another LU.
int32_t check_owner(int32_t ld, const int32_t* address) {
  const int32_t lu = lu_number_of(ld);
  const uint32_t sequence = static_cast<uint32_t>(lu_row(lu)->suSequence) & kLow16;
  if ((static_cast<uint32_t>(address[2]) >> 16) != sequence) return codes::kNotOnStorageUnit;
  if (static_cast<int32_t>(static_cast<uint32_t>(address[3]) >> 24) != lu) {
    return codes::kAddressNotOnLu;
  }
  return 0;
}

// Where a file's header lies on this unit, from the table: its physical
// record, and the file count of the first header the table knows in that
// physical record (the header itself, or one of the files before it).
struct HeaderPlace {
  RecordAddress address{};
  int32_t first_files = 0;
};

std::optional<HeaderPlace> header_of_file(int32_t ld, int32_t files) {
  std::vector<HeaderEntry> entries;
  if (!header_entries(ld, entries)) return std::nullopt;
  for (const HeaderEntry& e : entries) {
    if ((e.files & 0xFFFF) != files || check_owner(ld, e.address.data()) != 0) continue;
    HeaderPlace place{e.address, e.files};
    for (const HeaderEntry& other : entries) {
      if (other.address[0] == e.address[0] && other.address[1] == e.address[1] &&
          other.address[2] >> 16 == e.address[2] >> 16 && other.files < place.first_files) {
        place.first_files = other.files;
      }
    }
    return place;
  }
  return std::nullopt;
}

bool is_lis(int32_t ld) { return lu_format_of(ld) == kLisFormat; }

// A read on the way back to an address. On LIS the record sequence is
// checked as a first reading checks it, but without reporting again what it
// finds: missing headers are made up again, and take the places and numbers
// they had. DLIS records are read as positioning reads.
void reading_again(int32_t ld, int32_t& status) {
  if (!is_lis(ld)) {
    positioning_read(ld, status);
    return;
  }
  QuietSequenceCheck quiet;
  int32_t type = 0;
  SLUREA(ld, type, status);
}

// True when the LU's current record is the one the address names: it starts
// in the physical record the address names, has its number (low 16 bits,
// with the unit's sequence number) and lies in its file. Records that start
// in one physical record differ in their numbers, however many came before.
bool at_wanted(int32_t ld, const int32_t* address) {
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) return false;
  const RecordAddress a = logical_record_address(ld, r);
  return a[0] == address[0] && a[1] == address[1] && a[2] == address[2] &&
         (at(ld, lu_words::kFilesMet) & 0xFFFF) == file_field(address);
}

enum class Search { kFound, kNotFound, kFailed };

// What a reader reads past: marks, and records passed over or discarded.
bool passed_over(int32_t status) {
  return status == io_codes::kEndOfFile || status == record_layer_codes::kSoftwareEndOfFile ||
         status == record_layer_codes::kCannotDecryptRecord ||
         status == record_layer_codes::kRecordDiscarded;
}

enum class Step { kRead, kEnded, kStuck };

// Where a disk file stands (0 on a tape, whose reads count physical records).
int64_t disk_position(int32_t ld) {
  const FileControlBlock* fcb = file_control_block_of(device_control_of(ld));
  return fcb != nullptr && fcb->isDisk != 0 ? fcb->position : 0;
}

// One read on the way back: `read` is reading_again or positioning_read. A
// failure is read past when it is what a reader reads past or when the read
// moved on through the unit (a record delivered or queued, a physical record
// or an extent taken, bytes of a disk file passed); a failure that moved
// nothing would only come again: kStuck, its status kept.
Step read_on(int32_t ld, void (*read)(int32_t, int32_t&), int32_t& status) {
  const int32_t records_before = at(ld, lu_words::kPhysicalRecordNumber);
  const int32_t extents_before = at(ld, lw::kExtentHead);
  const int64_t position_before = disk_position(ld);
  read(ld, status);
  if (status == io_codes::kEndOfStorageSet) return Step::kEnded;
  if (!is_failure(status) || passed_over(status)) return Step::kRead;
  const bool moved_on = at(ld, lu_words::kCurrentRecord) != 0 ||
                        at(ld, lw::kRecordListHead) != 0 ||
                        at(ld, lu_words::kPhysicalRecordNumber) != records_before ||
                        at(ld, lw::kExtentHead) != extents_before ||
                        disk_position(ld) != position_before;
  return moved_on ? Step::kRead : Step::kStuck;
}

// Reads on from where the LU stands to the record the address names. The
// search ends without it at a record of a later file, at the end of the unit
// (or when another unit has taken its place); a read that is stuck ends it
// with its status.
Search search_forward(int32_t ld, const int32_t* address, int32_t& status) {
  const int32_t file = file_field(address);
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    if (at_wanted(ld, address)) {
      status = 0;
      return Search::kFound;
    }
    if (check_owner(ld, address) != 0 ||
        (at(ld, lu_words::kCurrentRecord) != 0 && (at(ld, lu_words::kFilesMet) & 0xFFFF) > file)) {
      return Search::kNotFound;
    }
    switch (read_on(ld, reading_again, status)) {
      case Step::kRead:
        break;
      case Step::kEnded:
        return Search::kNotFound;
      case Step::kStuck:
        return Search::kFailed;
    }
  }
  return Search::kNotFound;
}

// The start of a return: an LU whose unit is not open is refused (331492,
// set); a disk unit is no longer at its end.
bool open_for_return(int32_t ld, int32_t& status) {
  status = 0;
  int32_t& flags = at(ld, lu_words::kFlags);
  if ((flags & lu_flags::kUnitOpen) == 0) {
    status = io_codes::kLuNotOpen;
    return false;
  }
  if (!is_tape(ld)) flags &= ~lu_flags::kAtEndOfUnit;
  return true;
}

// The end of a return: the file count the address names, the record read
// from its first byte as when it was delivered (it may have been the current
// record already), and a record that was waiting to be read waiting again.
void settle(int32_t ld, const int32_t* address, int32_t& status) {
  at(ld, lu_words::kFilesMet) = file_field(address);
  status = 0;
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) return;
  int32_t position = 0;
  int32_t ignored = 0;
  if (is_lis(ld)) {
    LRCPOS(ld, r, 1, position, ignored);
  } else {
    LR2POS(ld, r, 1, position, ignored);
  }
  if ((address[3] & kWaiting) != 0) SLURET(ld, status);
}

// The LU's current record (a waiting record read first) is a start for the
// search when it lies in the address's file before the physical record the
// address names (disk: by position in the file; tape: by number in the
// file), or is the record itself.
bool from_current_record(int32_t ld, const int32_t* address, int32_t& status) {
  if (at(ld, lu_words::kCurrentRecord) == 0 && at(ld, lw::kRecordListHead) != 0) {
    reading_again(ld, status);
  }
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0 || (at(ld, lu_words::kFilesMet) & 0xFFFF) != file_field(address)) return false;
  if (at_wanted(ld, address)) return true;
  const RecordAddress a = logical_record_address(ld, r);
  if (is_tape(ld)) return a[0] < address[0];
  return static_cast<uint32_t>(a[0]) < static_cast<uint32_t>(address[0]);
}

// Puts a DLIS LU at the start of the address's file: on a disk at the
// physical record of the header the table knows (the records before it in
// that physical record belong to the files before), on a tape after the
// marks before the file. The file count is set so that the first header of
// that physical record is counted as it was; each header read takes its
// number again (register_file_header).
bool to_file_header(int32_t ld, const int32_t* address, int32_t& status) {
  const int32_t file = file_field(address);
  if (is_tape(ld)) {
    // (SKPTMK takes 0 for the file the tape stands in.)
    if (file == 0) return false;
    int32_t number = 0;
    TextBuffer<65> name;
    SKPTMK(ld, file, number, name.text_arg(), status);
    return !is_failure(status);
  }
  const std::optional<HeaderPlace> header = header_of_file(ld, file);
  if (!header) return false;
  SLUFLU(ld, status);
  if (is_failure(status)) return false;
  int32_t* dcb = device_control_of(ld);
  DCFRFA(dcb, header->address.data(), status);
  if (is_failure(status)) return false;
  dcb[device_words::kFlags] &= ~device_flags::kAtTapeMark;
  at(ld, lu_words::kFilesMet) = header->first_files - 1;
  return true;
}

// Finds the record the address names from the first start that reaches it:
// where the LU stands, the start of the record's file (DLIS), the start of
// the unit. LIS units start no search at a file header: the headers made up
// on the way must be made up again as the unit's first reading made them.
// A record no start reaches is not on the unit: 66323.
void find(int32_t ld, const int32_t* address, int32_t& status) {
  const auto search = [&]() {
    const Search found = search_forward(ld, address, status);
    if (found == Search::kFound) settle(ld, address, status);
    return found != Search::kNotFound;
  };
  if (from_current_record(ld, address, status) && search()) return;
  if (!is_lis(ld) && to_file_header(ld, address, status) && search()) return;
  if (check_owner(ld, address) != 0) {
    status = codes::kNotOnStorageUnit;
    return;
  }
  {
    // The unit's first records are read again, as the search does.
    QuietSequenceCheck quiet;
    REWSU(lu_number_of(ld), status);
  }
  if (is_failure(status) || search()) return;
  status = codes::kNotOnStorageUnit;
}

// On a LIS disk unit a physical record holds no more than the start of one
// logical record, so a record read there is the one the address names
// (headers made up have no place of their own: FNDLRS finds them). It takes
// the address's number again.
void find_on_lis_disk(int32_t ld, const int32_t* address, int32_t& status) {
  SLUFLU(ld, status);
  if (is_failure(status)) return;
  int32_t* dcb = device_control_of(ld);
  DCFRFA(dcb, address, status);
  if (is_failure(status)) return;
  dcb[device_words::kFlags] &= ~device_flags::kAtTapeMark;
  at(ld, lu_words::kFilesMet) = file_field(address) - 1;
  for (int32_t steps = 0; steps < kMaxSteps && at(ld, lu_words::kCurrentRecord) == 0; ++steps) {
    const Step step = read_on(ld, positioning_read, status);
    if (step == Step::kStuck) return;
    if (step == Step::kEnded) break;
  }
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) {
    status = codes::kNotOnStorageUnit;
    return;
  }
  const RecordAddress a = logical_record_address(ld, r);
  if (a[0] != address[0] || a[1] != address[1]) {
    status = codes::kNotOnStorageUnit;
    return;
  }
  if (has(r, lr_words::kFlags, lr_flags::kLostStart)) {
    // A record that starts with the rest of another takes the type of the
    // last record header read before it: found again by reading up to it.
    SLUFLU(ld, status);
    find(ld, address, status);
    return;
  }
  const int32_t number = record_field(address);
  at(ld, lu_words::kLogicalRecordNumber) += number - (at(r, lr_words::kNumber) & 0xFFFF);
  at(r, lr_words::kNumber) = at(ld, lu_words::kLogicalRecordNumber);
  settle(ld, address, status);
}

}  // namespace

bool header_entries(int32_t ld, std::vector<HeaderEntry>& entries) {
  entries.clear();
  int32_t* pool = library_pool();
  const int32_t handle = at(ld, lu_words::kHeaderTable);
  int32_t size = 0;
  int32_t status = 0;
  const int32_t index = handle != 0 ? MMGMMP(pool, handle, 0, size, status) : 0;
  if (index == 0 || is_failure(status)) return false;
  for (int32_t e = 0; e < size / kEntryWords; ++e) {
    const int32_t* entry = pool + index + e * kEntryWords;
    if (entry[0] == kMissingPosition) break;
    entries.push_back({entry[0], entry[1], entry[2], {entry[3], entry[4], entry[5], entry[6]}});
  }
  return true;
}

RecordAddress address_of_lu(int32_t ld, int32_t& status) {
  status = 0;
  const int32_t lu = lu_number_of(ld);
  int32_t record = at(ld, lu_words::kCurrentRecord);
  const bool waiting = record == 0 && at(ld, lw::kRecordListHead) != 0;
  if (waiting) record = at(ld, lw::kRecordListHead);
  const bool header = waiting && is_waiting_file_header(ld, record);
  int32_t files = at(ld, lu_words::kFilesMet) + (header ? 1 : 0);
  const uint32_t sequence = static_cast<uint32_t>(lu_row(lu)->suSequence) << 16;
  RecordAddress address{};
  if (record == 0) {
    address[1] = kMissingPosition;
    address[2] = static_cast<int32_t>(sequence | 1u);
    if (has(ld, lu_words::kFlags, lu_flags::kAtEndOfUnit)) {
      address[0] = kMissingPosition;
    } else if ((device_control_of(ld)[device_words::kFlags] & device_flags::kAtTapeMark) != 0) {
      address[0] = 1;
      ++files;
    } else {
      address[0] = at(ld, lw::kPhysicalRecordsSinceHeader);
    }
    status = codes::kNoCurrentRecord;
  } else {
    address = logical_record_address(ld, record);
  }
  address[3] = static_cast<int32_t>(static_cast<uint32_t>(lu) << 24 |
                                    (static_cast<uint32_t>(files) & kLow16)) |
               (waiting ? kWaiting : 0);
  return address;
}

void positioning_read(int32_t ld, int32_t& status) {
  int32_t& flags = at(ld, lu_words::kFlags);
  const bool unchecked = (flags & lu_flags::kNoSequenceCheck) != 0;
  flags |= lu_flags::kNoSequenceCheck;
  int32_t type = 0;
  SLUREA(ld, type, status);
  if (!unchecked) flags &= ~lu_flags::kNoSequenceCheck;
  at(ld, lu_words::kSequenceState) = sequence_states::kAfterFileHeader;
}

void return_to(int32_t ld, const RecordAddress& address, int32_t& status) {
  if (address[1] != kMissingPosition) {
    SFNDLR(ld, address.data(), status);
  } else {
    FNDLRS(ld, address.data(), status);
  }
}

void GETLRA(const int32_t& lu, int32_t* address, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  const RecordAddress a = address_of_lu(ld, status);
  std::copy(a.begin(), a.end(), address);
}

void FNDLR(const int32_t& lu, const int32_t* address, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  SFNDLR(ld, address, status);
  if (status == codes::kNotOnStorageUnit) {
    status = SIGNLCI(GETEDT(), codes::kNotOnStorageUnit, "FNDLR", "CI ", texts::kLogicalRecordKind,
                     lu_row(lu)->suSequence);
  } else if (status == codes::kAddressNotOnLu) {
    status = SIGNLI(GETEDT(), codes::kAddressNotOnLu, "FNDLR", "I ", lu);
  }
}

void SFNDLR(const int32_t& lu_descriptor, const int32_t* address, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (!open_for_return(ld, status)) return;
  if (address[1] == kMissingPosition || is_tape(ld)) {
    FNDLRS(ld, address, status);
    return;
  }
  status = check_owner(ld, address);
  if (status != 0) return;
  if (is_lis(ld)) {
    find_on_lis_disk(ld, address, status);
  } else {
    find(ld, address, status);
  }
}

void FNDLRS(const int32_t& lu_descriptor, const int32_t* address, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (!open_for_return(ld, status)) return;
  if (address[0] == kMissingPosition) {
    PRSEOT(ld, status);
    return;
  }
  status = check_owner(ld, address);
  if (status != 0) return;
  find(ld, address, status);
}

}  // namespace wellio

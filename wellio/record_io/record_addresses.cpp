#include "wellio/record_io/record_addresses.h"

#include <optional>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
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

// The table's entry for the header of file `files` met on this unit.
std::optional<RecordAddress> header_of_file(int32_t ld, int32_t files) {
  std::vector<HeaderEntry> entries;
  if (!header_entries(ld, entries)) return std::nullopt;
  for (const HeaderEntry& e : entries) {
    if (e.files == files && check_owner(ld, e.address.data()) == 0) return e.address;
  }
  return std::nullopt;
}

// Reads on until the current record's number reaches `wanted`; encrypted
// records passed over do not stop the reading.
void read_up_to(int32_t ld, int32_t wanted, int32_t& status) {
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    const int32_t r = at(ld, lu_words::kCurrentRecord);
    if (r != 0 && (at(r, lr_words::kNumber) & 0xFFFF) >= wanted) {
      status = 0;
      return;
    }
    positioning_read(ld, status);
    if (status == record_layer_codes::kCannotDecryptRecord) continue;
    if (is_failure(status)) return;
  }
  status = io_codes::kEndOfStorageSet;
}

// Numbers the records from the current file header on as they were numbered
// when the address was taken: the header gets the number it had then.
void renumber_from_header(int32_t ld, const RecordAddress& header) {
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0 || !is_file_header_record(ld, r)) return;
  at(r, lr_words::kNumber) = record_field(header.data());
  at(ld, lu_words::kLogicalRecordNumber) = record_field(header.data());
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

// The end of a return: the file count the address names, and a record that
// was waiting to be read is waiting again.
void settle(int32_t ld, const int32_t* address, int32_t& status) {
  at(ld, lu_words::kFilesMet) = file_field(address);
  status = 0;
  if ((address[3] & kWaiting) != 0 && at(ld, lu_words::kCurrentRecord) != 0) SLURET(ld, status);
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
  // A record is found again by its number counted from its file's header,
  // when the header's position is known: the records of a physical record
  // do not tell which of them an address names.
  const std::optional<RecordAddress> header = header_of_file(ld, file_field(address));
  const int32_t* target = header ? header->data() : address;
  SLUFLU(ld, status);
  if (is_failure(status)) return;
  int32_t* dcb = device_control_of(ld);
  DCFRFA(dcb, target, status);
  if (is_failure(status)) return;
  dcb[device_words::kFlags] &= ~device_flags::kAtTapeMark;
  at(ld, lu_words::kFilesMet) = file_field(address) - 1;
  at(ld, lu_words::kLogicalRecordNumber) = record_field(target) - 1;
  read_up_to(ld, record_field(address), status);
  if (is_failure(status)) return;
  settle(ld, address, status);
}

void FNDLRS(const int32_t& lu_descriptor, const int32_t* address, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (!open_for_return(ld, status)) return;
  if (address[0] == kMissingPosition) {
    PRSEOT(ld, status);
    return;
  }
  if (at(ld, lu_words::kCurrentRecord) == 0 && at(ld, lw::kRecordListHead) != 0) {
    int32_t type = 0;
    SLUREA(ld, type, status);
  }
  status = check_owner(ld, address);
  if (status != 0) return;
  const int32_t lu = lu_number_of(ld);
  const int32_t file = file_field(address);
  const int32_t wanted = record_field(address);
  if (file == 0) {
    REWSU(lu, status);
    return;
  }
  const int32_t current = at(ld, lu_words::kCurrentRecord);
  const bool ahead_in_file = current != 0 && at(ld, lu_words::kFilesMet) == file &&
                             (at(current, lr_words::kNumber) & 0xFFFF) <= wanted;
  if (!ahead_in_file) {
    // Back to the file's header, then forward record by record.
    int32_t number = 0;
    TextBuffer<65> name;
    const bool dlis_tape = is_tape(ld) && lu_format_of(ld) != kLisFormat;
    if (dlis_tape) {
      SKPTMK(ld, file, number, name.text_arg(), status);
      if (is_failure(status) && status != codes::kNotOnStorageUnit) {
        REWSU(lu, status);
        if (is_failure(status)) return;
        SKPSCN(ld, file, number, name.text_arg(), status);
      }
    } else {
      SKPSCN(ld, file, number, name.text_arg(), status);
    }
    if (is_failure(status)) return;
    if (const std::optional<RecordAddress> header = header_of_file(ld, file)) {
      renumber_from_header(ld, *header);
    }
  }
  read_up_to(ld, wanted, status);
  if (is_failure(status)) return;
  settle(ld, address, status);
}

}  // namespace wellio

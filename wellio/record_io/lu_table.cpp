/*
 * Hands out and takes back logical units and keeps their state in three places: the row in
 * lu_rows, the descriptor in the memory pool and the device control block that the descriptor
 * points to. GETDLU picks a free row, reuses or makes the two pool blocks, turns the open mode
 * into flag words and signals the allocation. LUDELU clears the row and parks the descriptor for a
 * later GETDLU. The routines that work on an allocated LU first pass lu_check, which gives the
 * descriptor index or a signalled failure, and reach the flags and the device block from there.
 */
#include "wellio/record_io/lu_table.h"

#include <algorithm>
#include <array>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/file_header_table.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;
namespace words = lu_words;

// Pool type word of the blocks made here; MMALOH keeps its flag bits.
constexpr int32_t kBlockType = 0x22000000;
// First word of an empty entry of a file-header position table.
constexpr int32_t kEmptyEntry = static_cast<int32_t>(0x80000001);
constexpr int32_t kHeaderEntryWords = 7;
constexpr int32_t kDeviceNameLength = 255;

struct LuTable {
  int32_t released = 0;  // head of the free list of released descriptors
  int32_t header_entries = 10;
};

// A function-local static is built at the first call, so the free list and the entry count are
// ready whichever initialiser asks first.
LuTable& table() {
  static LuTable state;
  return state;
}

// LuRow{} leaves the three text fields as zero bytes, so they are filled with blanks afterwards to
// keep them blank-padded. Passing descriptor 0 makes the row free again.
void reset_row(LuRow& row, int32_t descriptor, int32_t mode) {
  row = LuRow{};
  row.descriptor = descriptor;
  row.openMode = mode;
  std::fill(std::begin(row.setIdentifier), std::end(row.setIdentifier), ' ');
  std::fill(std::begin(row.version), std::end(row.version), ' ');
  std::fill(std::begin(row.structure), std::end(row.structure), ' ');
}

// A new pool block of `n` words holding its own handle in word 0; its pool
// index, or 0 with the pool's failure in `status`.
int32_t new_block(int32_t n, int32_t& status) {
  int32_t* pool = library_pool();
  int32_t handle = 0;
  MMALOH(pool, n, kBlockType, handle, status);
  if (is_failure(status)) return 0;
  int32_t size = 0;
  int32_t index = MMGMMP(pool, handle, 0, size, status);
  pool[index] = handle;
  return index;
}

// An empty file-header position table; its handle, or 0 on failure.
int32_t new_header_table(int32_t& status) {
  int32_t* pool = library_pool();
  const int32_t entries = table().header_entries;
  int32_t handle = 0;
  MMALOH(pool, entries * kHeaderEntryWords, kBlockType, handle, status);
  if (is_failure(status)) return 0;
  int32_t size = 0;
  int32_t index = MMGMMP(pool, handle, 0, size, status);
  for (int32_t e = 0; e < entries; ++e) pool[index + e * kHeaderEntryWords] = kEmptyEntry;
  return handle;
}

// Takes the LU's row back and puts its descriptor on the free list.
void release_row(int32_t lu) {
  int32_t* pool = library_pool();
  LuRow& row = *lu_row(lu);
  // The address is taken first because reset_row clears row.descriptor, while the header table's
  // handle is still needed after that. The device control word is left alone, which lets GETDLU
  // reuse that block.
  int32_t* descriptor = pool + row.descriptor;
  descriptor[words::kNextReleased] = table().released;
  table().released = row.descriptor;
  reset_row(row, 0, 0);
  if (int32_t header_table = descriptor[words::kHeaderTable]; header_table != 0) {
    release_header_names(header_table);
    int32_t ignored = 0;
    MMDEOH(pool, header_table, ignored);
    descriptor[words::kHeaderTable] = 0;
  }
}

struct ModeFlags {
  int32_t lu = lu_flags::kBuffered;
  int32_t device = 0;
};

// LIS wins when both output bits are set, and pass-through counts only for input. Mode 0x110 gives
// LU flags 0x73: buffered, output, LIS and both LIS number flags, with trailing lengths dropped;
// mode 0x210 gives 0x253, where trailing lengths stay. The two number bits of the mode work in
// reverse: a set bit turns the numbers off.
ModeFlags flags_of_mode(int32_t mode) {
  namespace m = open_modes;
  namespace f = lu_flags;
  ModeFlags flags;
  const bool output = (mode & (m::kDlisOutput | m::kLisOutput)) != 0;
  const bool lis = output && (mode & m::kLisOutput) != 0;
  if (output) {
    flags.lu |= f::kOutput;
    flags.device |= device_flags::kOutput;
    if (lis) flags.lu |= f::kLis;
    if ((mode & m::kDeviceFlag20) != 0) flags.device |= device_flags::kFromMode40;
    if (!lis && (mode & m::kTrailingLengths) != 0) flags.lu |= f::kTrailingLengths;
  } else if ((mode & m::kPassThrough) != 0) {
    flags.lu |= f::kPassThrough;
  }
  if ((mode & m::kNoLisRecordNumbers) == 0) flags.lu |= f::kLisRecordNumbers;
  if ((mode & m::kNoLisFileNumbers) == 0) flags.lu |= f::kLisFileNumbers;
  if ((mode & m::kChecksums) != 0) flags.lu |= f::kChecksums;
  if ((mode & m::kSkipSequenceCheck) != 0) flags.lu |= f::kNoSequenceCheck;
  if ((mode & m::kDeviceFlag40) != 0) flags.device |= device_flags::kFromMode80;
  if ((mode & m::kTapeLike) != 0) {
    flags.device |= device_flags::kFromMode400;
    flags.lu |= f::kTapeLike;
  }
  if ((mode & m::kModeBit800) != 0) flags.lu |= f::kModeBit800;
  return flags;
}

int32_t lu_flags_of(int32_t descriptor) { return library_pool()[descriptor + words::kFlags]; }

bool is_output(int32_t descriptor) { return (lu_flags_of(descriptor) & lu_flags::kOutput) != 0; }

}  // namespace

constinit std::array<LuRow, kLuCount> lu_rows{};

// Only the descriptor word is cleared, as it alone decides whether an LU is free; the rest of a
// row is reset when GETDLU takes it. No pool block is given back here.
void clear_lu_descriptors() {
  for (LuRow& row : lu_rows) row.descriptor = 0;
}

int32_t header_table_start_entries() { return table().header_entries; }

void set_header_table_start_entries(int32_t entries) { table().header_entries = entries; }

int32_t* device_control_of(int32_t descriptor) {
  int32_t* pool = library_pool();
  return pool + pool[descriptor + words::kDeviceControl];
}

// An LU outside 1 to 32 and an LU without a descriptor get different codes. The result is always
// 0, so lu_check can return it directly as its no-descriptor answer.
int32_t refuse_lu(int32_t lu, std::string_view routine, int32_t& status) {
  status = SIGNLI(GETEDT(), lu_row(lu) == nullptr ? codes::kBadLuNumber : codes::kLuNotOpen,
                  routine, "I ", lu);
  return 0;
}

void SLULDP(const int32_t& lu, int32_t& descriptor, int32_t& status) {
  descriptor = lu_check(lu, "SLULDP", status);
}

void GETDLU(int32_t& lu, const int32_t& mode, int32_t& status) {
  status = 0;
  // A number out of range or already taken is replaced by the lowest free one: asking for 5 while
  // 1, 2 and 5 are taken changes lu to 3.
  const LuRow* wanted = lu_row(lu);
  if (wanted == nullptr || wanted->descriptor != 0) {
    lu = 1;
    while (lu <= kLuCount && lu_row(lu)->descriptor != 0) ++lu;
    if (lu > kLuCount) {
      status = SIGNL0(GETEDT(), codes::kAllLusInUse, "GETDLU", " ");
      return;
    }
  }
  int32_t* pool = library_pool();
  int32_t descriptor = table().released;
  int32_t device = 0;
  if (descriptor != 0) {
    // Both words have to be read before the fill below, which clears every word but the handle in
    // word 0.
    table().released = pool[descriptor + words::kNextReleased];
    device = pool[descriptor + words::kDeviceControl];
  } else {
    descriptor = new_block(words::kSize, status);
    if (descriptor == 0) return;
  }
  LuRow& row = *lu_row(lu);
  std::fill(pool + descriptor + 1, pool + descriptor + words::kSize, 0);
  pool[descriptor + words::kFileHeaderWritten] = -1;
  // A descriptor released half-way keeps its device control block.
  pool[descriptor + words::kDeviceControl] = device;
  // The row must hold the descriptor before the next steps, because release_row finds it there
  // when the header table or the device block cannot be made.
  reset_row(row, descriptor, mode);

  const int32_t header_table = new_header_table(status);
  if (header_table == 0) {
    release_row(lu);
    return;
  }
  pool[descriptor + words::kHeaderTable] = header_table;
  if (device == 0) {
    device = new_block(device_words::kSize, status);
    if (device == 0) {
      release_row(lu);
      return;
    }
    pool[descriptor + words::kDeviceControl] = device;
  }
  // A reused device block still carries the routines and data words of its former LU, so all but
  // its handle is cleared.
  std::fill(pool + device + 1, pool + device + device_words::kSize, 0);
  pool[device + device_words::kLuNumber] = lu;

  const ModeFlags flags = flags_of_mode(mode);
  pool[device + device_words::kFlags] = flags.device;
  pool[descriptor + words::kFlags] = flags.lu;
  pool[descriptor + words::kLuNumber] = lu;
  pool[descriptor + words::kLuCursor] = -1;
  pool[descriptor + words::kFileCursor] = -1;
  // An input LU keeps format 0 here; PRREAD sets it from the first record it reads.
  if ((flags.lu & lu_flags::kOutput) != 0) row.format = (flags.lu & lu_flags::kLis) != 0 ? 1 : 2;

  int32_t answer = 0;
  status = SIGNLIII(GETEDT(), codes::kLuAllocated, "GETDLU", "III ", lu, mode, answer);
  pool[descriptor + words::kAllocationAnswer] = answer;
}

// Nothing is flushed or freed from the descriptor's queues here. The next GETDLU on this
// descriptor clears those words, so their records must have been given back beforehand.
void LUDELU(const int32_t& lu, int32_t& status) {
  if (lu_check(lu, "LUDELU", status) == 0) return;
  release_row(lu);
  status = 0;
}

void LUSDIF(const int32_t& lu, const int32_t& event, const int32_t& routine, const int32_t& data,
            int32_t& status) {
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  if (descriptor == 0) return;
  const int32_t slot = routine_slot(event);
  if (slot < 0 || (routine != 0 && !routine_serves_event(routine, event))) {
    status = SIGNLI(GETEDT(), codes::kInvalidDeviceEvent, "LUSDIF", "I ", event);
    return;
  }
  const bool output = is_output(descriptor);
  // Read routines belong to input LUs, write and end-of-file-writing routines to output LUs; other
  // known events are accepted on both.
  if (event == device_events::kRead && output) {
    status = SIGNLI(GETEDT(), codes::kNotOnOutput, "LUSDIF", "I ", lu);
    return;
  }
  if ((event == device_events::kWrite || event == device_events::kWriteEndOfFile) && !output) {
    status = SIGNLI(GETEDT(), codes::kNotOnInput, "LUSDIF", "I ", lu);
    return;
  }
  int32_t* device = device_control_of(descriptor);
  // The slot is the index of the routine word in the device block, and the data word follows it
  // directly.
  device[slot] = routine;
  device[slot + 1] = data;
}

void LUSDRW(const int32_t& lu, const int32_t& routine, const int32_t& data, int32_t& status) {
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  if (descriptor == 0) return;
  LUSDIF(lu, is_output(descriptor) ? device_events::kWrite : device_events::kRead, routine, data,
         status);
}

void SFLUSH(const int32_t& lu, int32_t& status) {
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  if (descriptor == 0) return;
  if (!is_output(descriptor)) {
    status = SIGNLI(GETEDT(), codes::kNotOnInput, "SFLUSH", "I ", lu);
    return;
  }
  DCFLUS(device_control_of(descriptor), status);
}

void LUGINF(const int32_t& lu, int32_t& mark_before_data, int32_t& mark_after_label, int32_t& label,
            int32_t& status) {
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  if (descriptor == 0) return;
  if (is_output(descriptor)) {
    status = SIGNLI(GETEDT(), codes::kNotOnOutput, "LUGINF", "I ", lu);
    return;
  }
  const int32_t flags = lu_flags_of(descriptor);
  mark_before_data = (flags & lu_flags::kMarkBeforeData) != 0 ? 1 : 0;
  mark_after_label = (flags & lu_flags::kMarkAfterLabel) != 0 ? 1 : 0;
  label = (flags & lu_flags::kLabelFirst) != 0 ? 1 : 0;
}

void LUSKEM(const int32_t& lu, int32_t& status) {
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  if (descriptor == 0) return;
  int32_t* pool = library_pool();
  int32_t* device = device_control_of(descriptor);
  if (device[device_words::kDisk] != 0) {
    status = codes::kEndOfStorageSet;
    return;
  }
  if ((pool[descriptor + words::kFlags] & lu_flags::kAtEndOfUnit) == 0) {
    status = codes::kNotAtEndOfMedium;
    return;
  }
  // Both marks have to go: PRSEOT returns at once while the LU's end-of-unit flag stands.
  device[device_words::kFlags] &= ~device_flags::kAtTapeMark;
  pool[descriptor + words::kFlags] &= ~lu_flags::kAtEndOfUnit;
  pool[descriptor + words::kFilesMet] += 2;
}

void LUDNAM(FixedText name, const int32_t& lu, int32_t& status) {
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  TextBuffer<kDeviceNameLength> device_name;
  if (descriptor != 0)
    DCNAME(device_control_of(descriptor), device_name.text_arg(), kDeviceNameLength);
  name.assign(device_name.view());
}

}  // namespace wellio

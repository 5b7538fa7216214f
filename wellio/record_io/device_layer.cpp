/*
 * Carries device requests from a device control block to the routine that performs them. A request
 * finds the file control block through word 9, checks that the unit is open and of a suitable
 * kind, runs the routine installed for the event or else the standard one, and turns special
 * results into signalled messages. DCOPEN creates the file control block and DCCLOS frees it; the
 * other requests work between the two. They share the kAtTapeMark flag, by which a read tells the
 * end of a file from the end of the tape.
 */
#include "wellio/record_io/device_layer.h"

#include <algorithm>
#include <span>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_messages.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/standard_device.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;
namespace texts = record_io_texts;
namespace words = device_words;
namespace flags = device_flags;
namespace events = device_events;

// The routine for an event: the one installed in the block's slot, else the
// standard one. A block made outside DCOPEN has no slots.
template <class Routine>
Routine routine_for(const FileControlBlock& fcb, int32_t event, Routine standard) {
  if (fcb.deviceControl != nullptr) {
    if (Routine installed = installed_routine<Routine>(fcb.deviceControl, event)) return installed;
  }
  return standard;
}

// Must be asked for the same event as the routine it goes with, since the data word belongs to
// that slot.
int32_t data_for(const FileControlBlock& fcb, int32_t event) {
  return fcb.deviceControl == nullptr ? 0 : installed_data(fcb.deviceControl, event);
}

// Changes one flag and keeps the rest: 0x9 with 0x200 on becomes 0x209, and off again 0x9. Without
// a device control block there is nowhere to keep it, and the call does nothing.
void set_flag(const FileControlBlock& fcb, int32_t flag, bool on) {
  if (fcb.deviceControl == nullptr) return;
  int32_t& word = fcb.deviceControl[words::kFlags];
  word = on ? (word | flag) : (word & ~flag);
}

bool has_flag(const int32_t* dcb, int32_t flag) { return (dcb[words::kFlags] & flag) != 0; }

// The open file control block of a device, or nullptr after signalling that
// the unit is not open under `routine`.
FileControlBlock* open_block(int32_t* dcb, std::string_view routine, int32_t& status) {
  // A block can exist and still not be open, for instance after a failed open, so both tests are
  // needed. status is written only on refusal.
  FileControlBlock* fcb = file_control_block_of(dcb);
  if (fcb != nullptr && fcb->isOpen != 0) return fcb;
  status = SIGNLI(GETEDT(), codes::kUnitNotOpen, routine, "I ", dcb[words::kLuNumber]);
  return nullptr;
}

// Works on the device word itself, so the caller finds the value really used there: a block size
// of 0 becomes 1024, while 512 stays.
void replace_default(int32_t& word, int32_t fallback) {
  if (word <= 0) word = fallback;
}

}  // namespace

void DCOPEN(std::string_view name, std::string_view, int32_t* dcb, int32_t& status) {
  status = 0;
  // A block left by an earlier open that was never closed would otherwise
  // keep its file or tape drive held.
  if (const FileControlBlock* stale = file_control_block_of(dcb);
      stale != nullptr && stale->deviceControl == dcb) {
    free_file_control_block(dcb[words::kFileControl]);
  }
  // Cleared before anything can fail, so the early returns below leave the device closed and not
  // with a freed handle.
  dcb[words::kFileControl] = 0;
  // Trailing blanks go before the length test, so a short name in a long blank-padded field is
  // accepted. An all-blank name becomes empty and is passed on to the open routine.
  const size_t end = name.find_last_not_of(' ');
  name = end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
  if (name.size() > kMaxDeviceName) {
    status = SIGNLC(GETEDT(), codes::kNameTooLong, "DCOPEN", "C ", texts::kNameTooLong);
    return;
  }
  const int32_t handle = new_file_control_block();
  if (handle == 0) {
    // There is no real block to report on yet, so an empty one stands in.
    status =
        report_device("DCOPEN", FileControlBlock{}, codes::kFailure, texts::kNoRoomForControlBlock);
    return;
  }
  FileControlBlock& fcb = *file_control_block(handle);
  dcb[words::kFileControl] = handle;
  // Has to precede set_flag and routine_for below, which reach the flags and the installed
  // routines through this pointer.
  fcb.deviceControl = dcb;
  fcb.unitNumber = static_cast<uint8_t>(dcb[words::kLuNumber]);
  fcb.isOpen = 0;
  fcb.isInput = has_flag(dcb, flags::kOutput) ? 0 : 1;
  fcb.diskFormat = disk_formats::kUnclassified;
  replace_default(dcb[words::kBlockSize], kDefaultBlockSize);
  replace_default(dcb[words::kDensity], kDefaultDensity);
  fcb.blockSize = dcb[words::kBlockSize];
  fcb.density = dcb[words::kDensity];
  fcb.path.assign(name);
  set_flag(fcb, flags::kAtTapeMark, false);

  // Runs with the block filled in but nothing opened yet. A failure here ends the open and leaves
  // the block attached to word 9, where DCCLOS or the next DCOPEN frees it.
  if (auto pre_open = installed_routine<ControlRoutine>(dcb, events::kPreOpen)) {
    int32_t result = pre_open(events::kPreOpen, &fcb, installed_data(dcb, events::kPreOpen));
    if (is_failure(result)) {
      status = result;
      return;
    }
  }
  OpenRoutine open = routine_for<OpenRoutine>(fcb, events::kOpen, dls_StdOpen);
  status =
      open(events::kOpen, &fcb, data_for(fcb, events::kOpen),
           has_flag(dcb, flags::kRewindAtOpen) ? 1 : 0, has_flag(dcb, flags::kOpenOption) ? 1 : 0);
  // isOpen is not set in this method: the open routine has to set it, or open_block refuses every
  // later request.
  if (is_failure(status)) return;
  if (fcb.isDisk != 0) {
    dcb[words::kDisk] = 1;
  } else {
    dcb[words::kDensity] = fcb.density;
    dcb[words::kDisk] = 0;
  }
  // The open still stands when an input's format is not a known one: a format of 6 gives a warning
  // as status and 0 in the format word.
  if (fcb.isInput != 0 && fcb.diskFormat > disk_formats::kTape) {
    status = report_device("DCOPEN", fcb, codes::kWarning, texts::kUnknownDiskFormat);
    dcb[words::kDiskFormat] = 0;
  } else {
    dcb[words::kDiskFormat] = fcb.diskFormat;
  }
}

void DCCLOS(int32_t* dcb, int32_t& status) {
  status = 0;
  const int32_t handle = dcb[words::kFileControl];
  if (FileControlBlock* fcb = file_control_block(handle); fcb != nullptr && fcb->isOpen != 0) {
    // An output is closed behind two marks in a row. The first is skipped if a mark was written
    // last, the second is forced: data then close writes two, data, mark then close writes one
    // more.
    int32_t marks = 0;
    if (fcb->isInput == 0) {
      marks = dls_WriteEOF(*fcb, false);
      if (!is_failure(marks)) marks = dls_WriteEOF(*fcb, true);
    }
    CloseRoutine close = routine_for<CloseRoutine>(*fcb, events::kClose, dls_StdClose);
    status = close(events::kClose, fcb, data_for(*fcb, events::kClose),
                   has_flag(dcb, flags::kRewindAtClose) ? 1 : 0,
                   has_flag(dcb, flags::kCloseOption) ? 1 : 0,
                   has_flag(dcb, flags::kUnloadAtClose) ? 1 : 0);
    // A close that went well does not hide closing marks that could not be
    // written.
    if (!is_failure(status) && is_failure(marks)) status = marks;
    fcb->isOpen = 0;
  }
  // Also reached for a block that never opened, so a failed open is cleaned up here. It comes
  // after the close routine because freeing the block takes its file or tape with it.
  free_file_control_block(handle);
  dcb[words::kFileControl] = 0;
  dcb[words::kDiskFormat] = 0;
}

void DCREAD(const int32_t& buffer, int32_t* dcb, int32_t& count, int32_t* address,
            int32_t& status) {
  count = 0;
  FileControlBlock* fcb = open_block(dcb, "DCREAD", status);
  if (fcb == nullptr) return;
  // The whole extent behind the pointer value is offered to the read routine as its limit, so no
  // separate buffer length is asked for.
  const size_t extent = pointer_value_extent(buffer);
  auto* bytes = reinterpret_cast<uint8_t*>(
      reach_pointer_value("DCREAD", buffer, 0, static_cast<int64_t>(extent)));
  if (bytes == nullptr) {
    status = memory_codes::kReportSevere;
    return;
  }
  // Zeros unless the routine fills them in. They reach the caller for disks only; after a tape
  // read the caller's address words are unchanged.
  int32_t record_address[2] = {0, 0};
  int32_t read_count = 0;
  ReadRoutine read = routine_for<ReadRoutine>(*fcb, events::kRead, dls_StdRead);
  int32_t result = read(events::kRead, fcb, data_for(*fcb, events::kRead), record_address,
                        std::span<uint8_t>(bytes, extent), &read_count);
  count = read_count;
  // The first mark gives end of file and sets the flag; a second one straight after it finds the
  // flag set and becomes end of tape.
  if (result == codes::kEndOfFile) {
    if (has_flag(dcb, flags::kAtTapeMark)) {
      result = codes::kEndOfTape;
    } else {
      set_flag(*fcb, flags::kAtTapeMark, true);
    }
  }
  if (result == codes::kEndOfFile || result == codes::kEndOfTape) {
    result = SIGNLC(GETEDT(), result, "DCREAD", "C ", fcb->path);
  } else {
    // Any other result, a failed read included, clears the flag, so the next mark counts as a
    // first one again.
    set_flag(*fcb, flags::kAtTapeMark, false);
  }
  status = result;
  if (fcb->isDisk != 0) std::copy_n(record_address, 2, address);
}

void DCWRIT(const int32_t& buffer, const int32_t& count, int32_t* dcb, int32_t& status) {
  FileControlBlock* fcb = open_block(dcb, "DCWRIT", status);
  if (fcb == nullptr) return;
  // A request to write nothing is refused and writes nothing; handed on, it
  // would put an end-of-file mark into a TIF file.
  if (count <= 0) {
    status = SIGNLC(GETEDT(), codes::kZeroLengthWrite, "DCWRIT", "C ", fcb->path);
    return;
  }
  // Asks for count bytes from the start of the buffer; a null result stops the write before the
  // routine sees the data.
  const auto* bytes =
      reinterpret_cast<const uint8_t*>(reach_pointer_value("DCWRIT", buffer, 0, count));
  if (bytes == nullptr) {
    status = memory_codes::kReportSevere;
    return;
  }
  WriteRoutine write = routine_for<WriteRoutine>(*fcb, events::kWrite, dls_StdWrite);
  int32_t result = write(events::kWrite, fcb, data_for(*fcb, events::kWrite), count, bytes);
  if (result == codes::kEndOfMedium) {
    result = SIGNLICC(GETEDT(), codes::kEndOfMedium, "DCWRIT", "ICC ", 0, fcb->path,
                      texts::kEndOfTapeEncountered);
  }
  status = result;
}

void DCWEOF(int32_t* dcb, int32_t& status) {
  FileControlBlock* fcb = open_block(dcb, "DCWEOF", status);
  if (fcb == nullptr) return;
  status = dls_WriteEOF(*fcb, false);
}

// Shared by DCWEOF and DCCLOS. Unless forced, a mark directly after another is not written and the
// result is 0, so repeated DCWEOF calls do not pile up marks.
int32_t dls_WriteEOF(FileControlBlock& fcb, bool forced) {
  int32_t result = 0;
  if (forced || fcb.lastWasTapeMark == 0) {
    ControlRoutine write_mark =
        routine_for<ControlRoutine>(fcb, events::kWriteEndOfFile, dls_StdWriteEOF);
    result = write_mark(events::kWriteEndOfFile, &fcb, data_for(fcb, events::kWriteEndOfFile));
  }
  if (result == codes::kEndOfMedium) {
    result = SIGNLICC(GETEDT(), codes::kEndOfMedium, "dls_WriteEOF", "ICC ", 0, fcb.path,
                      texts::kEndOfTapeEncountered);
  }
  set_flag(fcb, flags::kAtTapeMark, true);
  return result;
}

void DCREW(int32_t* dcb, int32_t& status) {
  status = 0;
  FileControlBlock* fcb = file_control_block_of(dcb);
  if (fcb == nullptr) {
    status = SIGNLI(GETEDT(), codes::kUnitNotOpen, "DCREW", "I ", dcb[words::kLuNumber]);
    return;
  }
  // Only a missing block is caught above; one that exists but is not open is refused inside
  // dls_Rewind.
  status = dls_Rewind(*fcb);
}

int32_t dls_Rewind(FileControlBlock& fcb) {
  if (fcb.isOpen == 0) {
    return SIGNLI(GETEDT(), codes::kUnitNotOpen, "DCREW", "I ", int32_t{fcb.unitNumber});
  }
  ControlRoutine rewind = routine_for<ControlRoutine>(fcb, events::kRewind, dls_StdRewind);
  int32_t result = rewind(events::kRewind, &fcb, data_for(fcb, events::kRewind));
  // The flag survives if the rewind routine leaves lastWasTapeMark set, so that routine decides
  // whether the next mark counts as a first one.
  if (fcb.lastWasTapeMark == 0) set_flag(fcb, flags::kAtTapeMark, false);
  return result;
}

void DCNAME(int32_t* dcb, FixedText name, const int32_t& count) {
  FixedText field = name.sub(0, count);
  FileControlBlock* fcb = file_control_block_of(dcb);
  if (fcb == nullptr || fcb->isOpen == 0) {
    (void)SIGNLI(GETEDT(), codes::kUnitNotOpen, "DCNAME", "I ", dcb[words::kLuNumber]);
    // There is no status argument, so the field is filled to keep an earlier name from being taken
    // for this unit's.
    field.fill();
    return;
  }
  field.assign(fcb->path);
}

void DCFLUS(int32_t* dcb, int32_t& status) {
  status = 0;
  FileControlBlock* fcb = open_block(dcb, "DCFLUS", status);
  if (fcb == nullptr) return;
  // Inputs have nothing to flush; the refusal is a bare status without a message.
  if (fcb->isInput != 0) {
    status = codes::kFailure;
    return;
  }
  ControlRoutine flush = routine_for<ControlRoutine>(*fcb, events::kFlush, dls_StdFlush);
  status = flush(events::kFlush, fcb, data_for(*fcb, events::kFlush));
}

void DCFRFA(int32_t* dcb, const int32_t* address, int32_t& status) {
  status = 0;
  FileControlBlock* fcb = open_block(dcb, "DCFRFA", status);
  if (fcb == nullptr) return;
  // Record addresses can be sought on disk inputs only; tapes and outputs get a failure without a
  // message.
  if (fcb->isDisk == 0 || fcb->isInput == 0) {
    status = codes::kFailure;
    return;
  }
  // The routine works from a copy and never sees the caller's own words.
  const int32_t copy[2] = {address[0], address[1]};
  FindAddressRoutine find =
      routine_for<FindAddressRoutine>(*fcb, events::kFindByAddress, dls_StdFindByRFA);
  status = find(events::kFindByAddress, fcb, data_for(*fcb, events::kFindByAddress), copy);
}

void DCFEOF(int32_t* dcb, const int32_t& count, int32_t& status) {
  status = 0;
  FileControlBlock* fcb = open_block(dcb, "DCFEOF", status);
  if (fcb == nullptr) return;
  if (fcb->isDisk != 0) {
    status = codes::kFailure;
    return;
  }
  // Tested after the checks above, so a count of 0 still fails on a disk or a closed unit.
  if (count == 0) return;
  FindMarkRoutine find =
      routine_for<FindMarkRoutine>(*fcb, events::kFindTapeMark, dls_StdFindTapeMark);
  int32_t result = find(events::kFindTapeMark, fcb, data_for(*fcb, events::kFindTapeMark), count);
  // A search that succeeds ends at a mark, so a read that meets another one next reports end of
  // tape. End of tape sets the flag too, beginning of tape clears it, and other failures leave it
  // as it was.
  if (!is_failure(result)) {
    set_flag(*fcb, flags::kAtTapeMark, true);
  } else if (result == codes::kEndOfTape || result == codes::kBeginningOfTape) {
    set_flag(*fcb, flags::kAtTapeMark, result == codes::kEndOfTape);
    result = SIGNLC(GETEDT(), result, "DCFEOF", "C ", fcb->path);
  }
  status = result;
}

}  // namespace wellio

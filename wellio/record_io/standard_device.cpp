/*
 * Carries one FileControlBlock through open, read, write, positioning and close, on a tape drive
 * or a disk file. dls_StdOpen picks the medium from the path and records it in isDisk; the later
 * reads, writes and rewinds branch on that word, so the open has to come first. On a disk,
 * diskFormat then selects the framing reader or writer, and position and previousPosition supply
 * the record addresses that dls_StdRead hands out and dls_StdFindByRFA takes back. Status words
 * are returned throughout, with 0 for success, and the failures detected here are reported before
 * they are returned.
 */
#include "wellio/record_io/standard_device.h"

#include <algorithm>

#include "platform/tape/tape_names.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/device_messages.h"
#include "wellio/record_io/disk_formats.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/tape_parameters.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;
namespace texts = record_io_texts;

constexpr int kSettleCalls = 100;

// Opens, loads and prepares a tape; nullptr when it cannot be used.
std::unique_ptr<platform::TapeDevice> open_tape(FileControlBlock& fcb) {
  const bool input = fcb.isInput != 0;
  platform::TapeResult result;
  std::unique_ptr<platform::TapeDevice> tape = platform::open_tape_device(
      fcb.path, input ? platform::TapeMode::read : platform::TapeMode::read_write, result);
  // The caller sees only the null pointer, so dls_StdOpen reports one text for this failure and
  // for the refusal further down.
  if (tape == nullptr) return nullptr;
  (void)tape->prepare(platform::TapePreparation::load);
  // Only an input tape is polled, and the answer is dropped: a drive that never settles does not
  // fail the open here.
  if (input) {
    platform::TapeStatus status;
    (void)platform::ask_until_settled(kSettleCalls, [&] { return tape->get_status(status); });
  }
  // This is the one preparation step that can refuse the tape. Returning null destroys the local
  // handle; the results of loading and of setting the block size are ignored.
  if (dls_TapeVariableBlock(*tape) != 1) return nullptr;
  (void)dls_SetTapeBlockSize(*tape, 0);
  if (!input) dls_TapeMarkType(*tape, fcb.tapeMarkType);
  return tape;
}

int32_t finish_tape_open(FileControlBlock& fcb, int32_t rewind) {
  // Has to be 0 before the rewind below, because dls_StdRewind chooses tape or file by this word
  // and the block may have served a disk before.
  fcb.isDisk = 0;
  fcb.density = 0;
  if (rewind != 0) {
    int32_t result = dls_StdRewind(device_events::kRewind, &fcb, 0);
    if (is_failure(result)) return result;
  }
  fcb.diskFormat = disk_formats::kTape;
  return 0;
}

int32_t finish_disk_open(FileControlBlock& fcb) {
  fcb.isDisk = 1;
  fcb.position = 0;
  fcb.previousPosition = 0;
  fcb.recordCount = 0;
  if (fcb.isInput == 0) {
    // A format chosen before the open is kept; only an unclassified block gets the default.
    if (fcb.diskFormat == disk_formats::kUnclassified) {
      fcb.diskFormat = disk_formats::kUnencapsulatedDlis;
    }
    return 0;
  }
  // A format already set also spares an input file the identification step.
  if (fcb.diskFormat != disk_formats::kUnclassified) return 0;
  int32_t result = dls_IdentifyDiskFormat(fcb);
  if (is_failure(result)) return result;
  // The file stays open after this warning, but read_disk has no reader for an unclassified
  // format, so reads fail until diskFormat is set.
  if (fcb.diskFormat == disk_formats::kUnclassified) {
    report_device("dls_StdOpen", fcb, codes::kWarning, texts::kUnknownDiskFormat);
    return codes::kWarning;
  }
  return result;
}

int32_t read_tape(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count) {
  platform::TapeResult result = fcb.tapeHandle->read_block(buffer);
  if (result.ok()) {
    count = static_cast<int32_t>(result.count);
    // A successful read of zero bytes means the same as a file mark: a count of 0 gives
    // kEndOfFile, a count of 80 gives status 0. On the other paths count keeps the 0 that
    // dls_StdRead put there.
    return count == 0 ? codes::kEndOfFile : 0;
  }
  if (result.code == platform::TapeCode::file_mark) return codes::kEndOfFile;
  // Past the recorded data: the end of the unit, as at the end of a disk
  // file. A tape whose writing met the end of the medium has no closing
  // marks to tell it.
  if (result.code == platform::TapeCode::end_of_data) return codes::kEndOfTape;
  report_device("dls_StdRead", fcb, codes::kFailure, texts::kCannotReadTapeBlock);
  return codes::kFailure;
}

int32_t read_disk(FileControlBlock& fcb, std::span<uint8_t> buffer, int32_t& count) {
  switch (fcb.diskFormat) {
    case disk_formats::kUnencapsulatedDlis:
      return dls_UnencapsDLISRead(fcb, buffer, count);
    case disk_formats::kTif:
      return dls_TIFRead(fcb, buffer, count);
    case disk_formats::kVms:
      return dls_EncapsVMSRead(fcb, buffer, count);
    case disk_formats::kUnencapsulatedLis:
      return dls_UnencapsLISRead(fcb, buffer, count);
    default:
      report_device("dls_StdRead", fcb, codes::kFailure, texts::kCannotProcessFormat);
      return codes::kFailure;
  }
}

}  // namespace

// Keeps the low 32 bits, so offsets from 2 GiB up become negative words: 3000000000 is stored as
// -1294967296.
int32_t address_word(int64_t offset) { return static_cast<int32_t>(static_cast<uint32_t>(offset)); }

// The step through uint32_t prevents sign extension: -1294967296 comes back as 3000000000, not as
// a negative offset.
int64_t address_offset(int32_t word) { return static_cast<uint32_t>(word); }

int32_t dls_StdOpen(int32_t, FileControlBlock* fcb, int32_t, int32_t rewind, int32_t) {
  if (fcb->path.empty()) {
    report_device("dls_StdOpen", *fcb, codes::kFailure, texts::kNoDeviceName);
    return codes::kFailure;
  }
  if (platform::is_tape_name(fcb->path)) {
    fcb->tapeHandle = open_tape(*fcb);
    if (fcb->tapeHandle == nullptr) {
      report_device("dls_StdOpen", *fcb, codes::kFailure, texts::kCannotOpen);
      return codes::kFailure;
    }
    // Set before the finishing step, so a block whose rewind fails still holds its device and is
    // marked open.
    fcb->isOpen = 1;
    fcb->lastWasTapeMark = 0;
    return finish_tape_open(*fcb, rewind);
  }
  platform::FileStatus open = fcb->stream.open(
      fcb->path, fcb->isInput != 0 ? platform::OpenMode::read : platform::OpenMode::write);
  if (!open.ok()) {
    report_device("dls_StdOpen", *fcb, codes::kFailure, system_text_or(open, texts::kCannotOpen));
    return codes::kFailure;
  }
  fcb->fileNumber = fcb->stream.descriptor();
  // Whatever the read buffer kept from an earlier file on this block must not be served as data of
  // the new one.
  fcb->readBuffer.forget();
  fcb->isOpen = 1;
  fcb->lastWasTapeMark = 0;
  return finish_disk_open(*fcb);
}

int32_t dls_StdClose(int32_t, FileControlBlock* fcb, int32_t, int32_t rewind, int32_t,
                     int32_t unload) {
  if (fcb->isDisk != 0) {
    // The gathered block needs the stream still open, so it goes out first. Its status is held
    // back until after the close, so that a refused block does not leave the file open.
    const int32_t gathered = fcb->isInput == 0 ? write_gathered_block(*fcb) : 0;
    platform::FileStatus close = fcb->stream.close();
    // A gathered block refused now or before was reported when it went out.
    if (gathered != 0) return gathered;
    // A file we wrote that the system could not close may have lost data.
    if (!close.ok() && fcb->isInput == 0) {
      report_device("dls_StdClose", *fcb, codes::kFailure,
                    system_text_or(close, texts::kCannotWriteRecord));
      return codes::kFailure;
    }
    return 0;
  }
  int32_t result = 0;
  if (rewind != 0) result = dls_Rewind(*fcb);
  if (unload != 0) result = dls_MTUnload(*fcb);
  if (fcb->tapeHandle != nullptr) (void)fcb->tapeHandle->close();
  // The handle is dropped whatever the rewind or unload returned; dls_StdFindTapeMark tests for
  // the empty handle.
  fcb->tapeHandle.reset();
  return result;
}

int32_t dls_StdRead(int32_t, FileControlBlock* fcb, int32_t, int32_t* address,
                    std::span<uint8_t> buffer, int32_t* count) {
  *count = 0;
  // A buffer of 32768 bytes with a block size of 8192 is cut to 8192; a smaller buffer stays
  // whole, since first() must not be asked for more than the span holds.
  buffer = buffer.first(std::min<size_t>(buffer.size(), static_cast<size_t>(fcb->blockSize)));
  if (fcb->isDisk == 0) return read_tape(*fcb, buffer, *count);
  // Before the read, previousPosition is still the start of the preceding record; the format
  // reader moves it to the record just read. With records at 0 and 100, the second read gives
  // address[1] = 0 here and address[0] = 100 below. Tape reads leave address untouched.
  address[1] = address_word(fcb->previousPosition);
  int32_t result = read_disk(*fcb, buffer, *count);
  address[0] = address_word(fcb->previousPosition);
  return result;
}

int32_t dls_StdWrite(int32_t, FileControlBlock* fcb, int32_t, int32_t count,
                     const uint8_t* buffer) {
  if (fcb->isDisk != 0) {
    return fcb->diskFormat == disk_formats::kTif ? dls_TIFWrite(*fcb, buffer, count)
                                                 : dls_UnencapsWrite(*fcb, buffer, count);
  }
  // A negative count becomes an empty block; cast directly to size_t it would turn into a huge
  // length.
  platform::TapeResult written = fcb->tapeHandle->write_block(
      std::span<const uint8_t>(buffer, static_cast<size_t>(std::max(count, 0))));
  fcb->lastWasTapeMark = 0;
  if (written.ok()) return 0;
  // The end of the medium has its own code, so a caller can tell a full tape from a failed write.
  if (written.code == platform::TapeCode::end_of_medium) {
    report_device("dls_StdWrite", *fcb, codes::kEndOfMedium, texts::kReachedEndOfTape);
    return codes::kEndOfMedium;
  }
  report_device("dls_StdWrite", *fcb, codes::kFailure, texts::kCannotWriteTapeRecord);
  return codes::kFailure;
}

int32_t dls_StdWriteEOF(int32_t, FileControlBlock* fcb, int32_t) {
  if (fcb->isDisk != 0) {
    // A null buffer with count 0 is how dls_TIFWrite is asked for a mark instead of a record.
    return fcb->diskFormat == disk_formats::kTif ? dls_TIFWrite(*fcb, nullptr, 0) : 0;
  }
  if (!fcb->tapeHandle->write_file_marks(1).ok()) {
    report_device("dls_StdWriteEOF", *fcb, codes::kFailure, texts::kCannotWriteTapeMark);
    return codes::kFailure;
  }
  fcb->lastWasTapeMark = 1;
  return 0;
}

int32_t dls_StdRewind(int32_t, FileControlBlock* fcb, int32_t) {
  constexpr std::string_view routine = "dls_StdRewind";
  if (fcb->isDisk == 0) {
    if (!fcb->tapeHandle->rewind().ok()) {
      report_device(routine, *fcb, codes::kFailure, texts::kCannotRewindTape);
      return codes::kFailure;
    }
  } else if (fcb->isInput != 0) {
    platform::FileStatus seek = fcb->readBuffer.seek(fcb->stream, 0);
    if (!seek.ok()) {
      report_device(routine, *fcb, codes::kFailure, system_text_or(seek, texts::kCannotRewindDisk));
      return codes::kFailure;
    }
  } else {
    // An output file starts again empty: what was gathered for it goes too.
    fcb->gathering.block.clear();
    // An earlier refusal concerned data that is now discarded; left set, it would still fail the
    // close.
    fcb->gathering.refused = false;
    platform::FileStatus empty = fcb->stream.truncate(0);
    // Truncating does not by itself move the write offset; without this seek the next write could
    // land at the old offset and leave a gap before it. After a failed truncate the seek is
    // skipped, so the first error is the one reported.
    if (empty.ok()) empty = fcb->stream.seek(0);
    fcb->readBuffer.forget();
    if (!empty.ok()) {
      report_device(routine, *fcb, codes::kFailure, system_text_or(empty, texts::kCannotReopen));
      return codes::kFailure;
    }
  }
  // Reached only when the medium did go back, so a failed rewind leaves the disk positions as they
  // were.
  if (fcb->isDisk != 0) {
    fcb->previousPosition = 0;
    fcb->position = 0;
    fcb->recordCount = 0;
  }
  fcb->lastWasTapeMark = 0;
  return 0;
}

int32_t dls_StdFindTapeMark(int32_t, FileControlBlock* fcb, int32_t, int32_t count) {
  // The null test also catches disk blocks, which hold no tape handle. The sign of count gives the
  // direction: above 0 forward, otherwise the back-space text is reported.
  if (fcb->tapeHandle == nullptr || !fcb->tapeHandle->space_file_marks(count).ok()) {
    report_device("dls_StdFindTapeMark", *fcb, codes::kFailure,
                  count > 0 ? texts::kCannotForwardSpace : texts::kCannotBackSpace);
    return codes::kFailure;
  }
  fcb->lastWasTapeMark = 1;
  return 0;
}

int32_t dls_StdFindByRFA(int32_t, FileControlBlock* fcb, int32_t, const int32_t* address) {
  constexpr std::string_view routine = "dls_StdFindByRFA";
  if (fcb->isDisk == 0) {
    report_device(routine, *fcb, codes::kFailure, texts::kNotADisk);
    return codes::kFailure;
  }
  platform::FileStatus seek = fcb->readBuffer.seek(fcb->stream, address_offset(address[0]));
  if (!seek.ok()) {
    report_device(routine, *fcb, codes::kFailure, system_text_or(seek, texts::kCannotSeekDisk));
    return codes::kFailure;
  }
  // Restores both halves of the pair from dls_StdRead, so reading the record again yields the same
  // address[1]. Neither changes when the seek fails, and recordCount is not adjusted.
  fcb->position = address_offset(address[0]);
  fcb->previousPosition = address_offset(address[1]);
  return 0;
}

// What a write returned is already with the system (File keeps no buffer of
// its own); only a gathered block is left to hand on.
int32_t dls_StdFlush(int32_t, FileControlBlock* fcb, int32_t) {
  return fcb->isDisk != 0 ? write_gathered_block(*fcb) : 0;
}

int32_t dls_MTUnload(FileControlBlock& fcb) {
  if (!fcb.tapeHandle->prepare(platform::TapePreparation::unload).ok()) {
    report_device("dls_MTUnload", fcb, codes::kFailure, texts::kCannotUnload);
    return codes::kFailure;
  }
  return 0;
}

void dls_TapeMarkType(platform::TapeDevice& tape, uint32_t& type) {
  platform::DriveParameters parameters;
  (void)tape.get_drive_parameters(parameters);
  type = 1;
}

}  // namespace wellio

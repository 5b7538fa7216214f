#include "dlispeek/op_dlis/frame_scan.h"

#include <exception>

#include "dlispeek/op_dlis/logical_unit_io.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/odl_messages.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/standard_output.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/rww_reading.h"

namespace {

namespace texts = odl_texts;
using wellio::is_failure;
using wellio::severity_of;

constexpr int32_t kLisFileHeader = 128;

OdlScanReads frame_reads;

// Reads the next frame of any type (under the lock, which the caller then
// gives back); its status.
int32_t read_next_frame(odl_StorageSet_t* set, int32_t* frame_type) {
  OdlLockHold hold;
  int32_t status = 0;
  if (set->rww != nullptr && set->rww->noWait != 0) {
    // The layer waits for the writer itself: the record the frame read
    // needs is read first (waiting when it is not there yet) and given back.
    int32_t type = 0, explicit_flag = 0, encrypted = 0;
    status = odl_ReadRecordWaiting(set, &type, &explicit_flag, &encrypted);
    if (!is_failure(status)) wellio::LURET(set->lu, status);
  }
  int32_t frame_number = 0;
  frame_reads.next_frame(set->lu, *frame_type, frame_number, status);
  return status;
}

// The first value of the frame type's index channel in the frame last read
// of that type, into `index`.
void read_index(const odl_StorageSet_t* set, const odl_Frame_t* frame, float* index) {
  int32_t number = 0;
  int32_t status = 0;
  frame_reads.channel_values(set->lu, frame->frame_type, 1, 1, 1, 0, texts::kCursorLabel, index,
                             number, status);
}

template <typename Visit>
void for_each_frame(const odl_LogicalFile_t* file, Visit visit) {
  for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
    for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) visit(frame);
  }
}

void yield() {
  // The lock is given back between frames: no holding across the yield.
  platform::sek_Dismiss();
}

// After the last frames: each indexed frame type's last index is that of
// its last frame in the file. A failure inside one read is reported and
// the others still read.
void read_last_indexes(odl_LogicalFile_t* file) {
  OdlLockHold hold;
  for_each_frame(file, [&](odl_Frame_t* frame) {
    if (frame->index_type == nullptr) return;
    try {
      read_index(file->storage_set, frame, &frame->last_index);
    } catch (const std::exception&) {
      platform::print_to_standard_output(texts::kIndexReadFailed);
    }
  });
}

// After a LIS file's end: reads on to the next file header, which is given
// back so that the next file opens at it. Any failure other than one file
// mark ends the search with its status (two marks in a row end the tape),
// so a unit that keeps answering its end is never read for ever.
int32_t find_next_lis_header(odl_StorageSet_t* set, const uint8_t* stop) {
  OdlLockHold hold;
  bool after_mark = false;
  while (*stop == 0) {
    int32_t type = 0, explicit_flag = 0, encrypted = 0, status = 0;
    frame_reads.next_record(set->lu, type, explicit_flag, encrypted, status);
    const bool mark = status == wellio::record_io_codes::kEndOfFile ||
                      status == wellio::record_layer_codes::kSoftwareEndOfFile;
    if (mark && !after_mark) {
      after_mark = true;
      continue;
    }
    if (is_failure(status)) return status;
    after_mark = false;
    if (type == kLisFileHeader) {
      wellio::LURET(set->lu, status);
      break;
    }
  }
  return odl_status::kEndOfFile;
}

}  // namespace

OdlScanReads odl_SetScanReads(OdlScanReads reads) {
  OdlScanReads previous = frame_reads;
  frame_reads = reads;
  return previous;
}

bool odl_FrameReadContinues(int32_t status, int32_t* errors) {
  if (severity_of(status) <= 1) return true;
  if (severity_of(status) == 4) {
    ++*errors;
    return false;
  }
  switch (status) {
    case odl_status::kEndOfFile:
    case odl_status::kEndOfTape:
    case odl_status::kSoftwareEndOfFile:
    case odl_status::kEndOfStorageUnit:
    case odl_status::kEndOfStorageSet:
      return false;
    case odl_status::kEflrMet:
    case odl_status::kEndOfData:
    case odl_status::kUpdateMet:
      return true;
    default:
      ++*errors;
      return true;
  }
}

bool odl_AllFirstIndexSeen(const odl_LogicalFile_t* file) {
  bool all = true;
  for_each_frame(file,
                 [&](const odl_Frame_t* frame) { all = all && frame->first_index_flag != 0; });
  return all;
}

bool ODL_ScanFrames(odl_LogicalFile_t* file, const uint8_t* stop, int32_t* errors,
                    int32_t* status) {
  odl_StorageSet_t* set = file->storage_set;
  *errors = 0;
  int32_t frames = 0;
  for_each_frame(file, [&](odl_Frame_t* frame) {
    frame->first_index_flag = frame->index_type == nullptr ? 1 : 0;
    ++frames;
  });
  int32_t frame_type = 0;
  if (frames == 0) {
    *status = read_next_frame(set, &frame_type);
    if (*status == odl_status::kFrameTypeNotFound || *status == odl_status::kUnidentifiedFrameRecord) {
      // Frames are there, but nothing tells how to read them: the
      // listing lacks them.
      ++*errors;
    }
  } else {
    bool all_first_seen = false;
    for (;;) {
      *status = read_next_frame(set, &frame_type);
      const bool go_on = odl_FrameReadContinues(*status, errors);
      if (go_on) {
        if (odl_Frame_t* frame = odl_FindFrameById(file, frame_type)) {
          OdlLockHold hold;
          if (frame->first_index_flag == 0) {
            read_index(set, frame, &frame->first_index);
            frame->first_index_flag = 1;
          } else {
            read_index(set, frame, &frame->last_index);
            all_first_seen = odl_AllFirstIndexSeen(file);
          }
        }
      }
      yield();
      if (!go_on || all_first_seen || *errors >= kOdlScanErrorLimit) break;
    }
    if (all_first_seen) {
      while (*stop == 0 && *errors < kOdlScanErrorLimit) {
        *status = read_next_frame(set, &frame_type);
        const bool go_on = odl_FrameReadContinues(*status, errors);
        yield();
        if (!go_on) break;
      }
    }
    read_last_indexes(file);
  }
  if (set->format == kOdlFormatLis && *status == odl_status::kEndOfFile) {
    *status = find_next_lis_header(set, stop);
  }
  if (*errors >= kOdlScanErrorLimit) {
    platform::nuq_Send(ODL_FrameScanAbort);
    OdlLockHold hold;
    int32_t skipped = 0;
    wellio::SKPFIL(set->lu, 1, skipped);
    *status =
        skipped == odl_status::kNotOnUnit ? odl_status::kEndOfStorageSet : odl_status::kEndOfFile;
  } else if (*errors > 0) {
    platform::nuq_Send(ODL_FrameReadErrors, *errors);
  }
  return frames > 0;
}

odl_ScanOutcome odl_ScanOutcomeOf(int32_t status, bool quiet) {
  switch (status) {
    case odl_status::kEndOfFile:
      return kOdlScanEndOfFile;
    case odl_status::kEndOfTape:
    case odl_status::kEndOfStorageSet:
      return kOdlScanEndOfSet;
    case odl_status::kEndOfData:
      return kOdlScanEndOfData;
    case odl_status::kEndOfStorageUnit:
      return kOdlScanEndOfUnit;
    default:
      break;
  }
  if (!quiet) platform::nuq_Send(ODL_UnkScanReturn, status);
  if (severity_of(status) >= 4) {
    platform::nuq_Send(ODL_ScanAbort);
    return kOdlScanSevere;
  }
  return kOdlScanOtherStatus;
}

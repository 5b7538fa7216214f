#include "wellio/convert/frame_alignment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/reader_error_watch.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/lis_frame_writing.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_release.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace flags = frame_type_flags;

// Unusable reads in a row that a reader of the frames puts up with.
constexpr int32_t kMostBadReads = 1000;

FrameTypeEntry& entry_at(int32_t k) { return converter_state().frameTypes[k - 1]; }

// A pass entry that names a frame type of the table.
bool valid_entry(int32_t k) { return k >= 1 && k <= codes::kMostFrameTypes; }

std::string frame_type_line(const FrameTypeEntry& entry) {
  return " " + std::string(texts::kFrameTypeLine) + std::to_string(entry.ftid);
}

void log_no_frames(const FrameTypeEntry& entry) {
  log_line(frame_type_line(entry) + std::string(texts::kHasNoFrames));
}

void log_start(const FrameTypeEntry& entry, int32_t frame_number) {
  char start[40];
  if (entry.indexTypeCode != 0) {
    std::snprintf(start, sizeof start, "%.15g", entry.indexValue);
  } else {
    std::snprintf(start, sizeof start, "%10d", frame_number);
  }
  const std::string_view units = entry.indexUnits.trimmed();
  log_line(frame_type_line(entry) + std::string(texts::kStartIndex) + start + " (" +
           std::string(units == texts::kAsStored ? std::string_view{} : units) + ")");
  if (frame_number != 1) {
    log_line(" " + std::string(texts::kFirstFrameNumber) + std::to_string(frame_number));
  }
}

// The frame type of the record just read is placed (its values read).
void place_first_frame(int32_t k, int32_t ftid) {
  ConverterState& state = converter_state();
  FrameTypeEntry& entry = entry_at(k);
  int32_t number = 0;
  int32_t ignored = 0;
  int32_t read = 0;
  FMNEXT(state.inputLu, ftid, number, read);
  // A frame that could not be read whole still took its number.
  if (is_failure(read)) number = IGTNFN(state.inputLu, ftid, ignored) - 1;
  if (state.pass.singleFrameType == 0) {
    DLBCLR(k, 1, ignored);
    entry.readFrameNumber = number - 1;
    entry.placedFrameNumber = number - 1;
    FDFILT(state.inputLu, ftid, 0, ignored);
  } else {
    entry.readFrameNumber = number;
    entry.placedFrameNumber = number;
    DLBCPY(k, ignored);
    // A first frame its record could not hold whole reads absent rather
    // than part new and part what the buffers held.
    if (is_failure(read)) {
      DLBCLR(k, 0, ignored);
      log_frame_queue_error(ftid, read);
    }
  }
  entry.flags |= flags::kFirstFrameSeen;
  log_start(entry, number);
}

// A frame type that can make no LIS frame takes no part in any pass, so
// none ends the file early nor writes a LIS file of no frames: it counts
// as finished at once, with a log line.
void leave_out_unconvertible_frame_types(int32_t channels) {
  ConverterState& state = converter_state();
  const int32_t count = std::clamp(state.frameTypeCount, 0, codes::kMostFrameTypes);
  for (int32_t k = 1; k <= count; ++k) {
    FrameTypeEntry& entry = entry_at(k);
    if ((entry.flags & flags::kFinished) != 0) continue;
    const std::string_view why = unconvertible_frame_type(k, channels);
    if (why.empty()) continue;
    entry.flags |= flags::kFinished;
    log_line(std::string(why) + std::to_string(entry.ftid));
  }
}

// The data of every frame type still waiting have ended.
void end_waiting_frame_types() {
  PassPlan& pass = converter_state().pass;
  for (int32_t k = 0; k < std::min(pass.count, codes::kMostFrameTypes); ++k) {
    const int32_t f = pass.entries[k];
    if (!valid_entry(f) || (entry_at(f).flags & flags::kFirstFrameSeen) != 0) continue;
    pass.entries[k] = -f;
    entry_at(f).flags |= flags::kFirstFrameSeen;
    log_no_frames(entry_at(f));
  }
}

// An end-of-data record of frame data names a frame type of the pass that
// has shown no frame: it has none.
void end_of_data_met() {
  ConverterState& state = converter_state();
  const int32_t f = frame_type_ended_here();
  if (f <= 0 || (entry_at(f).flags & flags::kFirstFrameSeen) != 0) return;
  entry_at(f).flags |= flags::kFirstFrameSeen;
  PassPlan& pass = state.pass;
  for (int32_t k = 0; k < std::min(pass.count, codes::kMostFrameTypes); ++k) {
    if (pass.entries[k] == f) pass.entries[k] = -f;
  }
  log_no_frames(entry_at(f));
}

bool return_to_first_frame() {
  ConverterState& state = converter_state();
  int32_t status = 0;
  FNDLR(state.inputLu, state.firstFrameAddress, status);
  if (!is_failure(status)) LURET(state.inputLu, status);
  return !is_failure(status);
}

void drop_frame_queue(int32_t f) {
  entry_at(f).flags |= flags::kFinished;
  DLFREE(f);
}

}  // namespace

void DLRFF(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  PassPlan& pass = state.pass;
  int32_t ignored = 0;
  if (pass.singleFrameType != 0 && pass.count > 0 && valid_entry(pass.entries[0])) {
    DLBCLR(pass.entries[0], 1, ignored);
  }
  int32_t bad = 0;
  while (true) {
    int32_t ftid = 0;
    int32_t s = 0;
    {
      const ReadingInput reading;
      FMREAD(state.inputLu, ftid, s);
    }
    if (s == record_layer_codes::kCannotDecryptRecord) continue;
    if (!is_failure(s)) {
      bad = 0;
      bool all_seen = true;
      for (int32_t k = 0; k < std::min(pass.count, codes::kMostFrameTypes); ++k) {
        const int32_t f = pass.entries[k];
        if (!valid_entry(f)) continue;
        if (entry_at(f).ftid == ftid && (entry_at(f).flags & flags::kFirstFrameSeen) == 0) {
          place_first_frame(f, ftid);
        }
        if ((entry_at(f).flags & flags::kFirstFrameSeen) == 0) all_seen = false;
      }
      if (!all_seen) continue;
      // A pass of one frame type goes on after its first frame.
      if (pass.singleFrameType == 0 && !return_to_first_frame()) {
        status = codes::kErrorReturningToRecord;
      }
      return;
    }
    if (s == frame_codes::kEndOfFile || s == record_io_codes::kEndOfStorageSet ||
        s == frame_codes::kFrameNotFound) {
      end_waiting_frame_types();
      if (!return_to_first_frame()) status = codes::kErrorReturningToRecord;
      return;
    }
    if (s == frame_codes::kEndOfData) {
      end_of_data_met();
      continue;
    }
    if (s == frame_codes::kEflrMet) continue;
    if (++bad > kMostBadReads) {
      char count[16];
      std::snprintf(count, sizeof count, "%12d", kMostBadReads);
      log_line(" " + std::string(texts::kBadFramesExceeded) + count);
      status = codes::kCannotReadFrames;
      return;
    }
  }
}

void DLALGN(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  PassPlan& pass = state.pass;
  if (pass.count < 1) return;
  pass.count = std::min(pass.count, codes::kMostFrameTypes);
  const int32_t primary = pass.entries[0];
  const int32_t p = std::abs(primary);
  if (!valid_entry(p)) return;
  if (primary < 0) drop_frame_queue(p);
  if (pass.singleFrameType != 0) {
    if (primary > 0) {
      entry_at(p).leadFrame = 1;
      entry_at(p).phase = 0;
    } else {
      pass.count = 0;
    }
    return;
  }
  const double primary_spacing = entry_at(p).lisSpacing;
  int32_t ignored = 0;
  const int32_t count = pass.count;
  for (int32_t k = 1; k < count; ++k) {
    int32_t f = pass.entries[k];
    if (f < 0) {
      f = -f;
      pass.entries[k] = 0;
      if (valid_entry(f)) drop_frame_queue(f);
      continue;
    }
    if (!valid_entry(f)) continue;
    FrameTypeEntry& entry = entry_at(f);
    const bool coarse = (entry.flags & flags::kCoarser) != 0;
    const double s = coarse ? primary_spacing : entry.lisSpacing;
    const double d = (entry.indexValue - state.outputIndex) / s;
    int32_t eps_status = 0;
    const double tolerance =
        std::fabs(state.outputIndex) * RPEPS(entry.indexRepresentationCode, eps_status) /
        std::fabs(s);
    if (!std::isfinite(d) || std::fabs(std::round(d) - d) > tolerance) {
      pass.entries[k] = 0;
      entry.flags = 0;
      DLFREE(f);
      FEDECO(state.inputLu, entry.ftid, ignored);
      log_line(" " + std::string(texts::kMisalignment) + std::to_string(entry.ftid) +
               std::string(texts::kNotWrittenThisPass));
      continue;
    }
    const auto steps = static_cast<int32_t>(std::round(d));
    const int32_t m = coarse ? 1 : std::max(entry.sampleCount, 1);
    if (steps < 0 && m + steps <= 0) state.outputIndex += (steps / m) * primary_spacing;
  }
  for (int32_t k = 1; k <= pass.count;) {
    const int32_t f = pass.entries[k - 1];
    if (f <= 0 && k > 1) {
      std::copy(pass.entries + k, pass.entries + pass.count, pass.entries + k - 1);
      --pass.count;
      continue;
    }
    ++k;
    if (!valid_entry(f)) continue;
    FrameTypeEntry& entry = entry_at(f);
    const bool coarse = (entry.flags & flags::kCoarser) != 0;
    const double s = coarse ? primary_spacing : entry.lisSpacing;
    const auto d = static_cast<int32_t>(std::round((entry.indexValue - state.outputIndex) / s));
    const int32_t m = coarse ? 1 : std::max(entry.sampleCount, 1);
    entry.leadFrame = d <= 0 ? 1 : (d - 1) / m + 2;
    if (m == 1) {
      entry.phase = 0;
    } else if (d <= 0) {
      entry.phase = m - 1 + d;
    } else {
      entry.phase = (d - 1) - (d / m) * m;
      if (entry.phase < 0) entry.phase = m - 1;
    }
    if (m > 1 && entry.phase != 1) {
      const int32_t q = entry.phase == 0 ? m - 1 : entry.phase - 1;
      for (int32_t r = 0; r < q; ++r) DLBADV(f, ignored);
    }
  }
  if (pass.entries[0] < 0 && pass.count == 1) pass.count = 0;
}

void DLSCAN(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock work(state.inputContext, ignored);
  int32_t failed = 0;
  while (true) {
    int32_t ftid = 0;
    int32_t s = 0;
    {
      const ReadingInput reading;
      FMREAD(state.inputLu, ftid, s);
    }
    if (s == record_layer_codes::kCannotDecryptRecord) continue;
    if (s == frame_codes::kEflrMet || s == frame_codes::kUpdateMet) {
      CPYCXT(state.inputContext, work.block(), ignored);
      {
        const ReadingInput reading;
        RDGDB(work.block(), state.inputLu, ignored);
      }
      failed = 0;
      continue;
    }
    if (s == frame_codes::kUnidentifiedFrameRecord) {
      state.furtherPassNeeded = 1;
      GETLRA(state.inputLu, state.firstFrameAddress, ignored);
      return;
    }
    if (s == frame_codes::kEndOfFile || s == record_io_codes::kEndOfStorageSet) {
      state.furtherPassNeeded = 0;
      if (s == record_io_codes::kEndOfStorageSet) status = codes::kEndOfStorageSet;
      return;
    }
    // Mended: a unit that keeps failing ends the scan as it ends DLRFF
    // (the design read on for ever).
    if (is_failure(s) && s != frame_codes::kEndOfData) {
      if (++failed > kMostBadReads) {
        status = codes::kCannotReadFrames;
        return;
      }
    } else {
      failed = 0;
    }
  }
}

void DLDATA(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  ConverterWildcards wildcards;
  int32_t ignored = 0;
  ScratchBlock frames(state.inputContext, ignored);
  ScratchBlock channels(state.inputContext, ignored);
  CPYCXT(state.inputContext, frames.block(), ignored);
  CPYCXT(state.inputContext, channels.block(), ignored);
  int32_t found = 0;
  FNDSET(frames.block(), "*", texts::kFrameType, 2, found);
  if (found != 0) {
    log_line(texts::kNoFrameSetsInGdb);
    status = codes::kNoFrameSets;
    return;
  }
  FNDSET(channels.block(), "*", texts::kChannelType, 2, found);
  if (found != 0) {
    log_line(texts::kNoChannelSetsInGdb);
    status = codes::kNoChannelSets;
    return;
  }
  for (; found == 0; FNDSET(frames.block(), "*", texts::kFrameType, 1, found)) {
    int32_t object = 0;
    for (SINOBJ(frames.block(), object); object == 0; SNXOBJ(frames.block(), 0, object)) {
      DLFMI(frames.block(), ignored);
    }
  }
  leave_out_unconvertible_frame_types(channels.block());
  DLFSEL(channels.block(), status);
  // Buffers that could not be built (DLBCH's status) end the pass's frames:
  // going on converted frames without them.
  if (status == codes::kFrameProcessingDone || status < 0) return;
  DLRFF(status);
  if (status < 0) return;
  PassPlan& pass = state.pass;
  for (int32_t k = 0; k < std::min(pass.count, codes::kMostFrameTypes); ++k) {
    const int32_t f = pass.entries[k];
    if (!valid_entry(f)) continue;
    state.outputIndex = entry_at(f).indexValue;
    if (k != 0 && pass.spacing != 0.0) {
      state.outputIndex = std::trunc(state.outputIndex / pass.spacing) * pass.spacing;
    }
    break;
  }
  DLALGN(status);
}

}  // namespace wellio

// The worker of a conversion: it resamples the frames onto the index grid
// (a step per row, with step zones), makes one value per column and step by
// the column's AverageMethod, and writes a row per step, until the stop
// index, the end of the data, or a stop.
//
// Sampling reads each frame once, in place, through the offsets the
// analysis found; the frame that ends a step's gathering stays in its
// buffer for the next step. Samples are compared by their index in the
// first frame type's units throughout (the frame types of a file may
// differ in their index units).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include "asciicore/asciicore_texts.h"
#include "asciicore/conversion.h"
#include "asciicore/text_rules.h"

namespace asciicore {
namespace {

// More read errors than this end the data.
constexpr int32_t kMostReadErrors = 5;
// A wrapped row's lines hold at most this many characters of values.
constexpr int32_t kWrapWidth = 78;
// The width of a value whose column has none, in a row without wrapping.
constexpr int32_t kUnsetWidth = 15;
// Rows whose values are handed to the printing thread at once, and the
// most such blocks waiting for it.
constexpr size_t kRowsPerBlock = 1024;
constexpr size_t kPendingRowBlocks = 4;
// No stop given on an increasing index: the grid runs to here.
constexpr double kTenthInchEnd = 6000000.0;
constexpr double kIndexEnd = 1000000000.0;

}  // namespace

void Conversion::PrepareStepping() {
  if (StopIndex == kAbsentValue && !Decreasing) {
    StopIndex = FileIndexUnits == kTenthInch.spelling ? kTenthInchEnd : kIndexEnd;
  }
  if (!Decreasing) FileStep = -std::fabs(FileStep);
  CurrentIndex = StartIndex;
  for (ColumnEntry& column : Columns) {
    column.Print =
        parse_print_format(column.PrintfFormat).value_or(*parse_print_format(kDefaultPrintFormat));
    const int32_t decimals = column.Print.precision < 0 ? 6 : column.Print.precision;
    column.Fixed.reset();
    if (!column.Print.integer && decimals <= kMostFixedDecimals) column.Fixed.emplace(decimals);
    column.ForcedPoint = decimals == 0 && column.IntegerFormat == 0;
    column.SampleType = column.IsInteger  ? kIntegerSample
                        : column.IsDouble ? kDoubleSample
                                          : kSingleSample;
  }
  // The index column (0) shows the step, not a sample: no samples go to
  // it.
  for (size_t f = 0; f < Frames.size(); ++f) {
    FrameEntry& frame = Frames[f];
    frame.HeldTaken = false;
    frame.Columns.clear();
    frame.LineColumns.clear();
    frame.OtherColumns.clear();
    for (size_t c = 1; c < Columns.size(); ++c) {
      ColumnEntry& column = Columns[c];
      if (column.Active && column.FrameNumber == static_cast<int32_t>(f)) {
        frame.Columns.push_back(&column);
        (column.Method == eStraightLine ? frame.LineColumns : frame.OtherColumns)
            .push_back(&column);
      }
    }
  }
  // Each active column's place in a row's values.
  int32_t slot = 0;
  for (ColumnEntry& column : Columns) {
    column.RowSlot = slot;
    if (column.Active) ++slot;
  }
}

void Conversion::RunConversion() {
  PrepareRows();
  if (Analysed && !Frames.empty()) {
    // A file of one frame type: its frames are read on a thread of their
    // own while the rows are made (nothing else of the file is read until
    // the release). A frame larger than a block of read-ahead is read
    // where it is used (a damaged frame type may claim a buffer larger than
    // the memory, which its calloc'ed buffer takes only as it is read).
    // The last row wants the frames up to the first past the stop (the
    // one that ends its gathering); nothing after it is read unless the
    // gathering asks for it.
    const auto frame_past_stop = [stop = StopIndex, decreasing = Decreasing != 0,
                                  type = Frames[0].IndexValueType](const char* frame) {
      const double index = SampleAt(frame, type);
      return decreasing ? index < stop : index > stop;
    };
    // The analysis may have read that frame already, or the end.
    const bool wanted_read = std::any_of(
        Frames[0].WaitingFrames.begin(), Frames[0].WaitingFrames.end(),
        [&frame_past_stop](const WaitingFrame& frame) {
          return frame.result == FrameRead::ended ||
                 (frame.result == FrameRead::read && frame_past_stop(frame.bytes.data()));
        });
    if (Frames.size() == 1 && Frames[0].Frame != nullptr &&
        Frames[0].BufferSize <= kReadAheadBytes && !wanted_read) {
      // The reading starts from a copy of the buffer as the file's last
      // read left it (a frame read but not whole leaves the rest as it was):
      // the last waiting frame's bytes, when the analysis read ahead.
      FrameEntry& frame = Frames[0];
      char* const buffer = frame.Buffer.get();
      std::vector<char> held;
      if (!frame.WaitingFrames.empty()) {
        held.assign(buffer, buffer + frame.BufferSize);
        std::copy(frame.WaitingFrames.back().bytes.begin(), frame.WaitingFrames.back().bytes.end(),
                  buffer);
      }
      DlisFile->read_ahead(*frame.Frame, buffer, frame.BufferSize, frame_past_stop);
      std::copy(held.begin(), held.end(), buffer);
    }
    // The rows' values go to a thread of their own that prints them, a
    // block at a time.
    BlockHandOver<RowValues> rows(kPendingRowBlocks);
    std::thread printer;
    try {
      printer = std::thread([this, &rows] { PrintRows(rows); });
    } catch (const std::system_error&) {
      // No thread to print the rows: the run fails without them.
      StopRequested = true;
      EndOfData = true;
    }
    RowValues block;
    PrintScratch scratch;
    block.values.resize(kRowsPerBlock * active_columns_);
    // Each step's channel values go straight into the block's next row.
    const auto next_row = [&] { return block.values.data() + block.rows * active_columns_; };
    // The row at the stop is written. A step converted into the file's
    // index units may reach it a hair past (1009.5 ft by steps of 0.0001 ft
    // is 121140.00000000001 tenths of an inch, the stop 121140): a step
    // within a thousandth of a step of the stop is the stop's row.
    const auto past_stop = [this] {
      const double slack = std::fabs(FileStep) / 1000;
      return Decreasing ? StopIndex - slack > StepIndex : StopIndex + slack < StepIndex;
    };
    GatherSamplesForStep(next_row());
    size_t rows_taken = 0;
    const double first_step = StepIndex;
    while (!EndOfData) {
      FirstStepPending = 0;
      if (past_stop()) break;
      // At the end of the data the last step is written while it lies
      // within the data.
      if (DataEnded &&
          (!LastSampleIndex || (Decreasing ? StepIndex < *LastSampleIndex - kSampleTolerance
                                           : StepIndex > *LastSampleIndex + kSampleTolerance))) {
        break;
      }
      TakeRowValues(block);
      ++rows_taken;
      if (block.rows == kRowsPerBlock) {
        // A printing thread that is behind (the most blocks wait for it)
        // gets this block printed: the worker takes its share of the
        // printing rather than wait.
        if (!rows.try_give(block)) {
          PrintBlock(block, scratch);
          rows.give(block);
        }
        // The block back from the printing thread keeps its room.
        block.values.resize(kRowsPerBlock * active_columns_);
        block.rows = 0;
        block.printed = false;
      }
      double next = NextStepIndex();
      // A grid that no longer moves (a step lost in a huge index) ends.
      const bool moved = Decreasing ? next < StepIndex : next > StepIndex;
      // Frame type 0's next sample far ahead (a damaged index, or a gap of
      // more than a million steps): the grid goes on at its step rather
      // than write the empty rows up to it.
      if (moved && LastSampleIndex && !Frames[0].Finished) {
        const double step = std::fabs(FileStep);
        const double ahead = Decreasing ? next - *LastSampleIndex : *LastSampleIndex - next;
        if (ahead > kLongestGap * step) next = RoundToStep(*LastSampleIndex, step);
      }
      StepIndex = next;
      // A step past the stop is not gathered: the frames after those the
      // last row took are not read (a damaged record among them is not
      // met).
      if (!moved || EndOfData || StopRequested || DataEnded || past_stop()) {
        // The one row lay before the interval's start (on the multiple
        // nearest it) and the next lies past its stop: the frames up to the
        // stop are gathered, for the interval's first sample.
        if (moved && past_stop() && rows_taken == 1 && !StartSampleIndex && !EndOfData &&
            !StopRequested && !DataEnded && PassedBy(first_step, StartIndex)) {
          StepIndex = StopIndex;
          GatherSamplesForStep(next_row());
          StepIndex = next;
        }
        break;
      }
      GatherSamplesForStep(next_row());
    }
    // A step none of whose multiples lies within the data (the interval
    // from the first sample on): the nearest multiple lies before the data
    // (its row would show values taken far from its index) or past them (no
    // row at all). The one row goes where the data begin instead.
    const bool grid_went_past =
        !EndOfData && !StopRequested &&
        (past_stop() || (DataEnded && LastSampleIndex && PassedBy(*LastSampleIndex, StepIndex)));
    if (grid_went_past && StartSampleIndex && !PassedBy(StopIndex, *StartSampleIndex) &&
        (rows_taken == 0 || (rows_taken == 1 && PassedBy(first_step, *StartSampleIndex)))) {
      PutTheRowOnTheFirstSample(block);
    }
    if (printer.joinable()) {
      if (block.rows > 0) rows.give(block);
      rows.finish();
      printer.join();
    }
  }
  ReleaseConversion();
  Sinks->fire([](_IasciioutConvertEvents& sink) { sink.OnConvertComplete(platform::S_OK); });
  // Rows made without the frames of records the reading passed over or
  // lost, or of frames it could not read, are no whole conversion.
  const bool whole = LinesWritten > 0 && !StopRequested && UndescribedFrameRecords == 0 &&
                     UnreadFrames == 0 && !RecordsLost && !FrameBytesUnread;
  Status = AbortRequested ? platform::E_ABORT : whole ? platform::S_OK : platform::E_FAIL;
  {
    std::lock_guard<std::mutex> guard(release_lock_);
    Released = true;
  }
  released_signal_.notify_all();
}

namespace {

// Where a sample lies from the step, what every column of its frame type
// shares.
struct SamplePlace {
  double index;  // in frame type 0's units
  double distance;
  bool past;
  bool single_past;
  bool averaged;  // the step's average takes it
};

// A column's accumulators at the start of a step (the first step starts
// them afresh).
inline void reset_column(ColumnEntry& column, bool first, double step, double absent) {
  if (first) {
    column.PreviousValue = absent;
    column.BestValue = absent;
    column.BestIndex = kNoCandidate;
    column.BestDistance = kNoCandidate;
    column.PreviousSampleIndex = 0;
    column.PreviousSampleTaken = false;
  } else {
    column.PreviousValue = column.Value;
    column.Value = absent;
    column.PreviousSampleIndex = column.SampleIndex;
    column.PreviousSampleTaken = column.SampleTaken;
    // The best of the previous step stays a candidate.
    column.BestDistance = std::fabs(step - column.BestIndex);
  }
  column.SampleCount = 0;
  column.AverageCount = 0;
  column.Sum = 0;
}

// A sample `v` of the column, not absent, taken into its accumulators.
inline void take_sample(ColumnEntry& column, double v, const SamplePlace& place, double absent) {
  const double xn = place.index;
  column.PreviousValue = column.Value;
  column.Value = v;
  column.PreviousSampleIndex = column.SampleIndex;
  column.PreviousSampleTaken = column.SampleTaken;
  column.SampleIndex = xn;
  column.SampleTaken = true;
  column.LastValue = v;
  if (column.Method == eAverage) {
    if (column.PreviousValue != absent) column.BestValue = column.PreviousValue;
    if (column.PreviousSampleTaken &&
        !(place.single_past && static_cast<float>(xn) == column.PreviousSampleIndex)) {
      column.BestIndex = column.PreviousSampleIndex;
    }
  } else if (column.Method == eStraightLine && column.BestIndex == kNoCandidate &&
             column.SampleCount > 0) {
    column.BestIndex = column.PreviousSampleIndex;
    column.BestValue = column.PreviousValue;
  }
  ++column.SampleCount;
  if (place.averaged) {
    ++column.AverageCount;
    column.Sum += v;
  }
  if (column.Method == eClosest) {
    // A later sample at an equal distance wins.
    if (place.distance <= column.BestDistance) {
      column.BestDistance = place.distance;
      column.BestIndex = xn;
      column.BestValue = v;
    }
  } else if (column.Method == eStraightLine && !place.past) {
    // The last sample not past the step.
    column.BestDistance = place.distance;
    column.BestIndex = xn;
    column.BestValue = v;
  }
}

// reset_column (after the first step) and take_sample of `v` in one pass,
// as the pass of a frame type's first sample of the step takes them: the
// accumulators end as the two leave them, without the stores the take
// makes again.
inline void reset_and_take_sample(ColumnEntry& column, double v, const SamplePlace& place,
                                  double step, double absent) {
  const double held_index = column.SampleIndex;
  column.BestDistance = std::fabs(step - column.BestIndex);
  // The reset leaves the value absent; the take makes that the previous.
  column.PreviousValue = absent;
  column.Value = v;
  column.PreviousSampleIndex = held_index;
  column.PreviousSampleTaken = column.SampleTaken;
  column.SampleIndex = place.index;
  column.SampleTaken = true;
  column.LastValue = v;
  if (column.Method == eAverage) {
    if (column.PreviousValue != absent) column.BestValue = column.PreviousValue;
    if (column.PreviousSampleTaken &&
        !(place.single_past && static_cast<float>(place.index) == held_index)) {
      column.BestIndex = held_index;
    }
  }
  // (A straight line's first candidate needs an earlier sample of the
  // step: there is none.)
  column.SampleCount = 1;
  column.AverageCount = 0;
  column.Sum = 0;
  if (place.averaged) {
    column.AverageCount = 1;
    column.Sum += v;
  }
  if (column.Method == eClosest) {
    if (place.distance <= column.BestDistance) {
      column.BestDistance = place.distance;
      column.BestIndex = place.index;
      column.BestValue = v;
    }
  } else if (column.Method == eStraightLine && !place.past) {
    column.BestDistance = place.distance;
    column.BestIndex = place.index;
    column.BestValue = v;
  }
}

// The usual step of a straight-line column whose held sample and the frame
// type's next one are both there: the held sample not past the step, the
// next one past it and outside the step's average. The accumulators are
// written as take_held (reset_and_take_sample of the held sample) and then
// take_sample of the next one leave them, at once.
inline void take_held_and_next_on_line(ColumnEntry& column, double v, const SamplePlace& held,
                                       const SamplePlace& next) {
  const double held_value = column.Value;
  column.PreviousValue = held_value;
  column.Value = v;
  column.LastValue = v;
  column.PreviousSampleIndex = held.index;
  column.PreviousSampleTaken = true;
  column.SampleIndex = next.index;
  column.SampleTaken = true;
  column.BestDistance = held.distance;
  column.BestIndex = held.index;
  column.BestValue = held_value;
  column.SampleCount = 2;
  column.AverageCount = held.averaged ? 1 : 0;
  column.Sum = held.averaged ? 0.0 + held_value : 0.0;
}

// What ColumnValueForStep makes of the state take_held_and_next_on_line
// leaves where the step is not shown absent: the value on the line between the two samples at the
// step (the held sample's where it lies on the step). The same `fraction`
// and `on_held` for every such column of the frame type.
inline double value_on_line(double held_value, double next_value, bool on_held, double fraction) {
  return on_held ? held_value : held_value + fraction * (next_value - held_value);
}

}  // namespace

bool Conversion::PassedBy(double index, double later) const {
  return IndexPassedBy(index, later, Decreasing != 0);
}

void Conversion::KeepStartSample(const FrameEntry& frame, double xn) {
  StartSampleIndex = xn;
  StartSampleRow.assign(active_columns_, DefaultValue);
  const char* const buffer = frame.Buffer.get();
  for (const ColumnEntry* column : frame.Columns) {
    const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
    StartSampleRow[column->RowSlot] = v == DefaultValue ? v : ShownValue(*column, v);
  }
}

void Conversion::PutTheRowOnTheFirstSample(RowValues& rows) {
  // The block's first row (the one taken, or a new one): the first
  // sample's values, the other frame types' absent; its index unrounded.
  rows.rows = 1;
  std::copy(StartSampleRow.begin(), StartSampleRow.end(), rows.values.begin());
  LastOutputIndex = ConvertByPair(to_output_units_, *StartSampleIndex);
  if (index_in_rows_) {
    CurrentIndex.store(LastOutputIndex, std::memory_order_relaxed);
    rows.values[0] = LastOutputIndex;
  }
  RowOffTheStep = true;
}

bool Conversion::LeapsOutOfOrder(FrameEntry& frame, double xn) {
  if (frame.WaitingFrames.empty()) frame.WaitingFrames.push_back(ReadFrameAside(frame));
  const WaitingFrame& next = frame.WaitingFrames.front();
  if (next.result == FrameRead::read) {
    const double next_index =
        SampleAt(next.bytes.data(), frame.IndexValueType) * Frames[0].UnitFactor / frame.UnitFactor;
    if (!std::isfinite(next_index) || !PassedBy(next_index, xn)) return false;
    // The frame far ahead is passed over: the buffer takes the next one.
    ReadNextFrame(frame);
    return true;
  }
  if (next.result == FrameRead::failed) {
    // A frame that could not be read is lost, as any other; the one far
    // ahead is taken.
    char* const buffer = frame.Buffer.get();
    const std::vector<char> far(buffer, buffer + frame.BufferSize);
    ReadNextFrame(frame);
    std::copy(far.begin(), far.end(), buffer);
    return false;
  }
  // The frame type's last frame: no frame after it tells a wild index from
  // a gap. One that also leaps more than a million of the frame type's own
  // spacings from its last sample is taken for damaged (a tiny step makes
  // every frame far ahead of it, and the last frame of such a run is no
  // leap of its file's). Before two samples were placed the spacing its
  // FRAME object states stands for its own (the second of two frames lies
  // far ahead of a tiny step, one spacing from the first); a frame type
  // that states none is judged by the step, as before.
  const double own_spacing = frame.PlacedSpacing.value_or(
      frame.DeclaredSpacing * Frames[0].UnitFactor / frame.UnitFactor);
  const double spacing = std::max(std::fabs(FileStep), own_spacing);
  if (frame.LastPlacedIndex && std::fabs(xn - *frame.LastPlacedIndex) > kLongestGap * spacing) {
    frame.Finished = true;
    return true;
  }
  return false;
}

FrameRead Conversion::ReadNextFrame(FrameEntry& frame) {
  FrameRead result = FrameRead::ended;
  if (frame.WaitingFrames.empty()) {
    result = ReadFrameInPlace(frame);
  } else {
    const WaitingFrame& waiting = frame.WaitingFrames.front();
    result = waiting.result;
    if (result != FrameRead::ended) {
      std::copy(waiting.bytes.begin(), waiting.bytes.end(), frame.Buffer.get());
    }
    frame.WaitingFrames.pop_front();
  }
  if (result == FrameRead::read) ++frames_read_;
  if (result == FrameRead::failed) {
    ++UnreadFrames;
    if (++ReadErrorCount > kMostReadErrors) EndOfData = true;
  }
  return result;
}

FrameRead Conversion::ReadFrameInPlace(FrameEntry& frame) {
  try {
    int32_t number = 0;
    return DlisFile->read_next_frame(*frame.Frame, number) == 1 ? FrameRead::read
                                                                 : FrameRead::ended;
  } catch (const framesrv::e66_Exception&) {
    return FrameRead::failed;
  }
}

WaitingFrame Conversion::ReadFrameAside(FrameEntry& frame) {
  char* const buffer = frame.Buffer.get();
  WaitingFrame aside{FrameRead::ended, std::vector<char>(buffer, buffer + frame.BufferSize)};
  aside.result = ReadFrameInPlace(frame);
  std::swap_ranges(buffer, buffer + frame.BufferSize, aside.bytes.begin());
  return aside;
}

bool Conversion::IsWithinStep(double xn) const {
  if (std::fabs(xn - StepIndex) <= kSampleTolerance) return true;
  return Decreasing ? xn > StepIndex : xn < StepIndex;
}

// Every sample is taken the same way whether absent values are shown or
// not, so that a step holding a sample gets the same value both ways (the
// sample interpolated to the step's index); showing absent values only
// counts which samples are the step's own: within the step and not the one
// on the previous step.
//
// The frame that ended a step's gathering starts the next step's: its
// samples are not read again, each column takes it from what it kept of it
// (HeldPresent, Value), in the pass of the frame type's next sample, so
// that a column is passed once for both.
void Conversion::GatherSamplesForStep(double* row) {
  const bool show_absent = ShowAbsentValues == 1;
  const bool first = FirstGather != 0;
  const double absent = DefaultValue;
  bool all_finished = true;
  // The table does not change while the worker runs (see WriteRow).
  FrameEntry* const frames = Frames.data();
  const size_t frame_count = Frames.size();
  const double index_factor = frames[0].UnitFactor;
  const double step = StepIndex;
  // A column starts the step with the held sample it kept.
  const auto take_held = [step, absent](ColumnEntry& column, const SamplePlace& place) {
    if (column.HeldPresent) {
      reset_and_take_sample(column, column.Value, place, step, absent);
    } else {
      reset_column(column, false, step, absent);
    }
  };
  for (size_t f = 0; f < frame_count; ++f) {
    FrameEntry& frame = frames[f];
    // The frame type's columns start the step with its first sample, in
    // the same pass, or after its gathering when it gave none.
    bool columns_reset = false;
    // Before the first row only frame type 0 holds a frame (the analysis
    // read it); later every frame type holds the one that ended its last
    // gathering. A frame type whose data have ended gives no more samples.
    bool reuse = (FirstStepPending == 0 || f == 0) && frame.HoldsFrame;
    // The held frame's place from this step, while its pass waits for the
    // next sample's.
    bool held_pending = false;
    SamplePlace held_place{};
    // The columns' step values were worked out in the pass that ended the
    // gathering.
    bool step_values_taken = false;
    while (!frame.Finished) {
      if (StopRequested || EndOfData) break;
      // A held frame the columns took (not the one the analysis read).
      const bool held = reuse && frame.HeldTaken && !first;
      if (!reuse) {
        frame.HeldTaken = false;
        const FrameRead result = ReadNextFrame(frame);
        if (result == FrameRead::ended) {
          frame.Finished = true;
          break;
        }
        if (result == FrameRead::read) {
          frame.HoldsFrame = true;
        } else {
          if (EndOfData) break;
          // The buffer is taken as read; one that never held a frame
          // holds no sample.
          if (!frame.HoldsFrame) continue;
        }
      }
      reuse = false;
      double xn = frame.HeldIndex;
      if (!held) {
        const double x = SampleAt(frame.Buffer.get(), frame.IndexValueType);
        // An encrypted frame type's frames at index 0 hold nothing to read;
        // an index that is no number places no sample.
        if (x == 0 && frame.Encrypted != 0) continue;
        xn = x * index_factor / frame.UnitFactor;
        // A damaged index puts its frame out of the run's order: no number,
        // back from the frame type's last sample, or far ahead and followed
        // by frames back from it (or by none). Such a frame is passed over
        // and counted; were it placed, it would end the run there or take
        // the next frames into its step.
        if (!std::isfinite(x) || (frame.LastPlacedIndex && PassedBy(xn, *frame.LastPlacedIndex))) {
          ++frames_passed_over_;
          continue;
        }
        const double far = kLongestGap * std::fabs(FileStep);
        if (far > 0 && PassedBy(Decreasing ? step - far : step + far, xn) &&
            LeapsOutOfOrder(frame, xn)) {
          ++frames_passed_over_;
          reuse = true;
          continue;
        }
        if (frame.LastPlacedIndex) frame.PlacedSpacing = std::fabs(xn - *frame.LastPlacedIndex);
        frame.LastPlacedIndex = xn;
      }
      if (f == 0) {
        LastSampleIndex = xn;
        if (!StartSampleIndex && !PassedBy(xn, StartIndex)) KeepStartSample(frame, xn);
      }
      InStep = IsWithinStep(xn) ? 1 : 0;
      const bool own = InStep == 1 && xn != PreviousStepIndex;
      const double from_step = xn - step;
      const SamplePlace place{
          .index = xn,
          .distance = std::fabs(from_step) < kSampleTolerance ? 0 : std::fabs(from_step),
          .past = Decreasing ? from_step < -kSampleTolerance : from_step > kSampleTolerance,
          .single_past = Decreasing ? static_cast<float>(xn) < step
                                    : static_cast<float>(xn) > step,
          // The samples a step's average takes.
          .averaged = show_absent ? own : InStep == 1,
      };
      // The first sample beyond the step ends the gathering; it stays in
      // the buffer for the next step.
      const bool before = Decreasing ? xn > step : xn < step;
      const bool ends = !before && std::fabs(from_step) >= kSampleTolerance;
      if (held) {
        if (!ends) {
          held_pending = true;
          held_place = place;
          continue;
        }
        for (ColumnEntry* column : frame.Columns) take_held(*column, place);
        columns_reset = true;
        break;
      }
      const char* const buffer = frame.Buffer.get();
      if (held_pending && ends && place.past && !place.averaged) {
        // The usual step: the held sample, then this one beyond the step,
        // which ends the gathering. Each column's state is final here, so
        // its value of the step goes into the row in the same pass. A
        // straight-line column with both samples takes them at once where
        // the step is not shown absent.
        const bool line_rule = !(show_absent && !held_place.averaged);
        const double from_held = step - held_place.index;
        const bool on_held = std::fabs(from_held) < kSampleTolerance;
        const double fraction = from_held / (xn - held_place.index);
        for (ColumnEntry* column : frame.LineColumns) {
          const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
          if (line_rule && column->HeldPresent && v != absent) {
            const double held_value = column->Value;
            take_held_and_next_on_line(*column, v, held_place, place);
            row[column->RowSlot] =
                ShownValue(*column, value_on_line(held_value, v, on_held, fraction));
          } else {
            take_held(*column, held_place);
            column->HeldPresent = v != absent;
            if (column->HeldPresent) take_sample(*column, v, place, absent);
            row[column->RowSlot] = ColumnValueForStep(*column);
          }
        }
        for (ColumnEntry* column : frame.OtherColumns) {
          const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
          take_held(*column, held_place);
          column->HeldPresent = v != absent;
          if (column->HeldPresent) take_sample(*column, v, place, absent);
          row[column->RowSlot] = ColumnValueForStep(*column);
        }
        held_pending = false;
        columns_reset = true;
        step_values_taken = true;
      } else if (held_pending) {
        for (ColumnEntry* column : frame.Columns) {
          const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
          take_held(*column, held_place);
          column->HeldPresent = v != absent;
          if (column->HeldPresent) take_sample(*column, v, place, absent);
        }
        held_pending = false;
        columns_reset = true;
      } else if (columns_reset) {
        for (ColumnEntry* column : frame.Columns) {
          const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
          column->HeldPresent = v != absent;
          if (column->HeldPresent) take_sample(*column, v, place, absent);
        }
      } else if (first) {
        for (ColumnEntry* column : frame.Columns) {
          reset_column(*column, first, step, absent);
          const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
          column->HeldPresent = v != absent;
          if (column->HeldPresent) take_sample(*column, v, place, absent);
        }
        columns_reset = true;
      } else {
        for (ColumnEntry* column : frame.Columns) {
          const double v = SampleAt(buffer + column->ValueOffset, column->SampleType);
          column->HeldPresent = v != absent;
          if (column->HeldPresent) {
            reset_and_take_sample(*column, v, place, step, absent);
          } else {
            reset_column(*column, first, step, absent);
          }
        }
        columns_reset = true;
      }
      frame.HeldTaken = true;
      frame.HeldIndex = xn;
      FirstGather = 0;
      if (ends) break;
    }
    if (held_pending) {
      for (ColumnEntry* column : frame.Columns) take_held(*column, held_place);
      columns_reset = true;
    }
    if (!columns_reset) {
      for (ColumnEntry* column : frame.Columns) reset_column(*column, first, step, absent);
    }
    // The frame type's columns have all their samples of the step.
    if (!step_values_taken) {
      for (ColumnEntry* column : frame.Columns) row[column->RowSlot] = ColumnValueForStep(*column);
    }
    if (!frame.Finished) all_finished = false;
  }
  PreviousStepIndex = StepIndex;
  if (all_finished) DataEnded = true;
}

inline double Conversion::IndexValueForStep() {
  // ToOutputIndexUnits by the pair PrepareRows resolved.
  LastOutputIndex = ConvertByPair(to_output_units_, StepIndex);
  return RoundToStep(LastOutputIndex, StepRate);
}

inline double Conversion::ShownValue(const ColumnEntry& column, double value) const {
  // The absent value stays as it is, whatever the units.
  return value == DefaultValue || column.FromUnit == column.ToUnit
             ? value
             : ConvertByTablePosition(column.FromUnit, column.ToUnit, value);
}

inline double Conversion::ColumnValueForStep(ColumnEntry& column) {
  const bool show_absent = ShowAbsentValues == 1;
  double value = column.Value;
  if (column.Method == eClosest) {
    value = column.SampleCount == 0 ? DefaultValue : column.BestValue;
  } else if (column.Method == eStraightLine || column.Method == eAverage) {
    double d = column.SampleIndex - column.PreviousSampleIndex;
    if (d == 0) {
      // The step's best candidate is the earlier sample, when there is one.
      column.PreviousSampleIndex = column.BestIndex;
      column.PreviousSampleTaken = column.BestIndex != kNoCandidate;
      column.PreviousValue = column.BestValue;
      d = column.SampleIndex - column.PreviousSampleIndex;
    }
    if (column.SampleCount > 0 && column.PreviousSampleTaken) {
      if (StepIndex == column.SampleIndex) {
        column.PreviousSampleIndex = StepIndex;
        column.PreviousValue = value;
        column.BestIndex = StepIndex;
        column.BestValue = value;
      } else if (d != 0) {
        // Between the two samples, or beyond them along their line.
        const double target = column.LastValue;
        const double t = StepIndex - column.PreviousSampleIndex;
        value = std::fabs(t) < kSampleTolerance
                    ? column.PreviousValue
                    : column.PreviousValue + (t / d) * (target - column.PreviousValue);
      }
    } else if (column.SampleCount == 1) {
      column.BestIndex = column.SampleIndex;
      column.BestValue = column.Value;
    } else if (column.SampleCount == 0) {
      value = DefaultValue;
    }
    if (column.Method == eAverage) {
      if (column.AverageCount > 1) {
        value = column.Sum / column.AverageCount;
      } else if (column.AverageCount == 1) {
        value = column.Sum;
      }
    }
  }
  // Shown absent: a step without a sample of its own.
  if (show_absent && column.AverageCount == 0) value = DefaultValue;
  return ShownValue(column, value);
}

namespace {

// Shapes a printed value into a row's field, in place: [begin, end) is the
// printed text, with room for one character before it and one after it.
// A real value always shows its point, which takes the place of a leading
// blank, so the value keeps its width when it can; a blank goes in front;
// with a `width`, a value too wide is shown as nines with its sign and
// point in place (its first three characters and its last width - 3), and
// one of the width loses its blank.
std::string_view shape_field(char* begin, char* end, bool integer_format, size_t width) {
  if (!integer_format && std::memchr(begin, '.', end - begin) == nullptr) {
    *end++ = '.';
    if (*begin == ' ') ++begin;
  }
  if (begin == end || *begin != ' ') *--begin = ' ';
  if (width > 0) {
    const size_t length = static_cast<size_t>(end - begin);
    if (length > width) {
      if (width >= 3) std::memmove(begin + 3, end - (width - 3), width - 3);
      end = begin + width;
      for (char* at = begin + 1; at < end; ++at) {
        if (*at != '.' && *at != '-') *at = '9';
      }
      ++begin;
    } else if (length == width) {
      ++begin;
    }
  }
  return {begin, static_cast<size_t>(end - begin)};
}

}  // namespace

std::string_view Conversion::FieldText(const ColumnEntry& column, double value, size_t width,
                                       std::string& field) {
  field.assign(1, ' ');
  print_value(column.Print, value, field);
  const size_t length = field.size() - 1;
  field += ' ';
  return shape_field(field.data() + 1, field.data() + 1 + length, column.IntegerFormat != 0, width);
}

// Put in place in both row writers (the output's and the worker's text's),
// not called once a field.
[[gnu::always_inline]] inline void Conversion::AppendField(const ColumnEntry& column,
                                                           double value, char delimiter,
                                                           PrintScratch& scratch) const {
  RowText& out = scratch.row;
  if (column.Fixed) {
    // The usual value: printed by integer arithmetic, then put in the row
    // as shape_field would shape it, its blanks in front looked up by its
    // length (PrepareRows); one too wide for its field goes the general
    // way. Blanks and digits go in as runs of a fixed length, the row's end
    // set after them.
    char* const end = scratch.digits.data() + kLongestFixed;
    const char* begin = column.Fixed->print_before(value, end);
    if (begin != nullptr) {
      *end = '.';
      const size_t length = static_cast<size_t>(end - begin) + (column.ForcedPoint ? 1 : 0);
      const int32_t blanks = column.FixedBlanks[length];
      if (blanks >= 0) {
        // Inside the room WriteRow made for the row.
        char* at = out.free_end();
        if (delimiter != '\0') *at++ = delimiter;
        // A run of fixed length (put in place, without a call) when it covers them.
        if (static_cast<size_t>(blanks) <= kBlankRun) {
          std::memset(at, ' ', kBlankRun);
        } else {
          std::memset(at, ' ', static_cast<size_t>(blanks));
        }
        std::memcpy(at + blanks, begin, kLongestFixed + 1);
        out.end_at(at + blanks + length);
        return;
      }
    }
  }
  const std::string_view text = FieldText(column, value, column.FieldWidth, scratch.field);
  if (delimiter != '\0') out.push_back(delimiter);
  out.append(column.Trimmed ? trim(text) : text);
  // The row's fixed-point fields after this one keep their room.
  out.reserve(row_room_);
}

void Conversion::PrepareRows() {
  // The units do not change while the worker runs: the row index's pair
  // is looked up once.
  ResolvePair(to_output_units_, FileIndexUnits, IndexUnits);
  row_delimiter_ = Format == kTabStyle ? '\t' : Format == kCommaStyle ? ',' : ' ';
  delimited_rows_ = Format == kTabStyle || Format == kCommaStyle || Format == kSpaceStyle;
  row_room_ = 0;
  active_columns_ = 0;
  index_in_rows_ = !Columns.empty() && Columns[0].Active;
  for (size_t c = 0; c < Columns.size(); ++c) {
    ColumnEntry& column = Columns[c];
    if (column.Active) ++active_columns_;
    const bool index = c == 0;
    column.LineWidth = index || column.Width >= 1 ? column.Width : kUnsetWidth;
    column.FieldWidth = index ? 0 : static_cast<size_t>(column.LineWidth);
    column.OwnLine = WrapLines && index;
    column.Trimmed = delimited_rows_ || column.OwnLine;
    // A fixed-point value of `length` characters: its point, then as many
    // blanks in front as the format's width leaves, at least one; a
    // channel's field that it reaches exactly loses one.
    const size_t width = column.FieldWidth;
    const int32_t print_width = column.Print.width;
    for (size_t length = 0; length < column.FixedBlanks.size(); ++length) {
      size_t blanks = print_width > static_cast<int32_t>(length + 1)
                          ? static_cast<size_t>(print_width) - length
                          : 1;
      if (width != 0 && length + blanks > width) {
        column.FixedBlanks[length] = -1;
        continue;
      }
      if (length + blanks == width) --blanks;
      column.FixedBlanks[length] = column.Trimmed ? 0 : static_cast<int32_t>(blanks);
    }
    // A delimiter, the blanks (a run at least), the digits' run.
    const int32_t most_blanks =
        *std::max_element(column.FixedBlanks.begin(), column.FixedBlanks.end());
    row_room_ +=
        1 + std::max(static_cast<size_t>(std::max(most_blanks, 0)), kBlankRun) + kLongestFixed + 1;
  }
  print_columns_ = Columns;
  print_shown_.clear();
  for (const ColumnEntry& column : print_columns_) {
    if (column.Active) print_shown_.push_back(&column);
  }
}

void Conversion::TakeRowValues(RowValues& rows) {
  // The gathering put each channel column's value of the step in the row.
  if (index_in_rows_) {
    const double index = IndexValueForStep();
    // The worker alone writes the progress members; a reader takes them
    // as they come, so the store needs no ordering.
    CurrentIndex.store(index, std::memory_order_relaxed);
    rows.values[rows.rows * active_columns_] = index;
  }
  ++rows.rows;
}

void Conversion::PrintRows(BlockHandOver<RowValues>& rows) {
  PrintScratch scratch;
  RowValues block;
  bool failed = false;
  const auto write_line = [this](std::string_view line) {
    return WriteOutputLine(line) == platform::S_OK;
  };
  while (rows.take(block)) {
    if (failed) continue;
    int32_t lines = 0;
    if (block.printed) {
      failed = WriteOutputText(block.text) != platform::S_OK;
      if (!failed) lines = block.lines;
    } else {
      const double* values = block.values.data();
      for (size_t r = 0; r < block.rows; ++r) {
        if (!WriteRow(scratch, values, lines, write_line)) {
          failed = true;
          break;
        }
        values += active_columns_;
      }
    }
    // The output could not be created or written: the run fails.
    if (failed) StopRequested = true;
    CountLines(lines);
  }
}

void Conversion::PrintBlock(RowValues& block, PrintScratch& scratch) const {
  std::string& text = block.text;
  text.clear();
  // Room for the block's lines made once, after the first: its length for
  // every row and a sixteenth more (the rows of a conversion are of about
  // one length).
  const auto write_line = [&text](std::string_view line) {
    text.append(line);
    text.append(kLineEnd);
    return true;
  };
  int32_t lines = 0;
  const double* values = block.values.data();
  for (size_t r = 0; r < block.rows; ++r) {
    WriteRow(scratch, values, lines, write_line);
    if (r == 0) text.reserve(text.size() * block.rows + text.size() * block.rows / 16);
    values += active_columns_;
  }
  block.lines = lines;
  block.printed = true;
}

template <typename LineWriter>
bool Conversion::WriteRow(PrintScratch& scratch, const double* values, int32_t& lines,
                          LineWriter&& write_line) const {
  RowText& row = scratch.row;
  row.clear();
  if (!WrapLines) {
    // A row on one line: its fields in turn, the first without a
    // delimiter.
    row.reserve(row_room_);
    const ColumnEntry* const* const shown = print_shown_.data();
    const size_t count = print_shown_.size();
    for (size_t c = 0; c < count; ++c) {
      AppendField(*shown[c], values[c], c > 0 ? row_delimiter_ : '\0', scratch);
    }
    if (!write_line(row.view())) return false;
    ++lines;
    return true;
  }
  int32_t fields = 0;
  int32_t line_width = 0;
  // The copy does not change while the worker runs: its bounds are taken
  // once, not again after every store of the row's loop.
  const ColumnEntry* const columns = print_columns_.data();
  const size_t column_count = print_columns_.size();
  row.reserve(row_room_);
  for (size_t c = 0; c < column_count; ++c) {
    const ColumnEntry& column = columns[c];
    if (!column.Active) continue;
    const bool index = c == 0;
    const double v = *values++;
    const int32_t width = column.LineWidth;
    if (WrapLines && !index) {
      line_width += width;
      // A value wider than a line starts its line too; nothing before it
      // is written, not an empty line.
      if (line_width > kWrapWidth && !row.empty()) {
        if (!write_line(row.view())) return false;
        ++lines;
        row.clear();
        line_width = width;
        fields = 0;
      }
    }
    AppendField(column, v, fields > 0 ? row_delimiter_ : '\0', scratch);
    ++fields;
    // A wrapped row's index stands on a line of its own.
    if (column.OwnLine) {
      if (!write_line(row.view())) return false;
      row.clear();
      fields = 0;
    }
  }
  if (!write_line(row.view())) return false;
  ++lines;
  return true;
}

int32_t Conversion::ZoneAt(double index) const {
  int32_t zone = 0;
  for (int32_t z = 1; z < ZoneCount; ++z) {
    if (ZoneStart[z] <= index) zone = z;
  }
  return zone;
}

double Conversion::NextStepIndex() {
  if (ZoneCount <= 1) return StepIndex - FileStep;
  const double current = CurrentIndex;
  const int32_t zone = ZoneAt(current);
  const double spacing = std::fabs(ZoneSpacing[zone]) * (Decreasing ? 1 : -1);
  const int32_t next_zone = ZoneAt(ToOutputIndexUnits(StepIndex) - spacing);
  const double next_spacing = ZoneSpacing[next_zone];
  if (next_spacing != StepInForce && next_spacing != 0) {
    Step = next_spacing;
    UpdateStepConversion();
  }
  if (next_spacing != StepRate) StepRate = next_spacing;
  FileStep = Decreasing ? std::fabs(FileStep) : -std::fabs(FileStep);
  if (next_zone != zone) {
    const double start = ZoneStart[std::max(zone, next_zone)];
    if (start - current > kZoneStartTolerance) {
      // The zone's first row falls on its start, its index rounded to 0.01
      // rather than to the new step (the next call restores StepRate).
      const double next = ToFileIndexUnits(start);
      UpdateStepConversion();
      StepRate = 0.01;
      return next;
    }
  }
  StepIndex = ToFileIndexUnits(RoundToStep(LastOutputIndex, StepRate));
  return StepIndex - FileStep;
}

}  // namespace asciicore

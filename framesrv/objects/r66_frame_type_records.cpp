// Frame-data records: headers read, the samples of each channel found in
// the record and transferred, headers and frames written.

#include <algorithm>
#include <cstring>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_numeric_codecs.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_channel_aggregates.h"
#include "framesrv/objects/r66_channel_descriptor.h"
#include "framesrv/objects/r66_frame_coordinate.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"

namespace framesrv {
namespace {

// The bytes of one ULONG, and of the count and values of a size
// descriptor.
constexpr uint64_t kUlongBytes = 4;

int32_t as_message_number(uint64_t n) {
  // A number past 32 bits is capped, not wrapped: 4294967297 would otherwise be reported as 1. The
  // cast to the signed message argument keeps the bit pattern, so a number above INT32_MAX is
  // passed as a negative one.
  return static_cast<int32_t>(static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX)));
}

// The most units of a run reversed in place of its copy's call.
constexpr uint64_t kFewUnits = 4;

// A plain run's units when they are few and of 4 or 8 bytes, else 0.
uint32_t few_units_of(const e66_SwappedCopy& copy, const r66_PlainSamples& run) {
  if (copy.copy == nullptr || (copy.unit_bytes != 4 && copy.unit_bytes != 8)) return 0;
  const uint64_t units = run.count * copy.units_per_element;
  // Two 8-byte elements of one unit each give 2 units over 16 bytes and the answer 2; three
  // elements of two units give 6, past kFewUnits, and the answer 0. The last test demands that the
  // units account for every byte of the run, because the short copy moves nothing else.
  if (units == 0 || units > kFewUnits || units * copy.unit_bytes != run.bytes) return 0;
  return static_cast<uint32_t>(units);
}

}  // namespace

// ---- Reading ----

void r66_FrameType::FrameStartNotice() {
  // Each step beyond the header at hand is out of line: a frame of plain
  // channels (most records read) then pays for none of their registers.
  if (layout_ == nullptr) GenerateLayout();
  // The layout comes first because the variable and fixed lists tested from here on belong to it.
  // The sizes measured in the last record must go before any transfer of this one, or channels
  // behind a variable-length channel would be looked for at the old record's places.
  if (queue_count(variables_.get()) != 0) forget_variable_sizes();
  if (!read_header_at_hand()) read_whole_header();
  // Comes after either way of reading the header, since the coordinates are worked out from the
  // frame numbers it stored.
  if (axes_ != nullptr) compute_coordinates();
}

// Only marks the sizes as unknown. AddVariableChannelBytes measures a channel again when a
// transfer first has to pass it, so a record whose variable-length channels are never passed costs
// no measuring.
void r66_FrameType::forget_variable_sizes() {
  for (uint32_t k = 0; k < queue_count(variables_.get()); ++k) {
    r66_VariableChannel* record = variables_->GetAt(k);
    record->measured = 0;
    record->bytes = 0;
  }
}

void r66_FrameType::read_whole_header() {
  ReadFrameHeader();
  if (is_v1() && bytes_after_frame_noticed_ == 0) {
    // ReadFrameHeader takes frame_data_start_ from the position where the header ended, so adding
    // the bytes still remaining gives the record's end. The sum holds only while the position
    // stands there; a step put in between that moves it would give a wrong end.
    notice_bytes_after_frame(uint64_t{frame_data_start_} + RemainingBytes());
  }
}

void r66_FrameType::compute_coordinates() {
  const uint32_t coordinates = GetFrameCoordinateCount();
  if (coordinates == 0) return;
  for (uint32_t k = 0; k < frame_count_; ++k) {
    // Every frame overwrites the same coordinates_now_, so the frame coordinates must be computed
    // inside this loop. Afterwards the array holds the coordinates of the record's last frame.
    FrameNumberToCoordinates(frame_numbers_[k], coordinates_now_.get());
    for (uint32_t c = 0; c < coordinates; ++c) {
      r66_FrameCoordinate* coordinate = coordinates_->GetAt(c);
      // The frame's place in the record: frame numbers read from a file
      // may jump.
      if (coordinate->HasBuffer() != 0) coordinate->ComputeCoordinate(k);
    }
  }
}

bool r66_FrameType::placed_by_arithmetic() const {
  return queue_count(variables_.get()) == 0 && queue_count(fixed_.get()) == 0;
}

// Holds only when placed_by_arithmetic does, and for a record of one frame. With frame data from 2
// and a last channel at offset 12 of three 4-byte elements, the frame ends at 2 + 12 + 12 = 26. A
// layout without channels ends where it starts.
uint64_t r66_FrameType::fixed_frame_end() const {
  if (layout_count_ == 0) return frame_data_start_;
  const r66_ChannelLayout& last = layout_[layout_count_ - 1];
  return uint64_t{frame_data_start_} + last.offset +
         uint64_t{last.element_size} * last.element_count;
}

uint64_t r66_FrameType::frame_end(uint64_t recordEnd) {
  // Every channel of a fixed size: the last ends the frame (the walk below
  // would stop at the record's end, which compares the same).
  if (placed_by_arithmetic()) return fixed_frame_end();
  uint64_t end = frame_data_start_;
  for (uint32_t i = 0; i < layout_count_ && end < recordEnd; ++i) {
    const r66_ChannelLayout& channel = layout_[i];
    // An element size of 0 marks elements of varying length, whose sizes must be asked for one at
    // a time at their own positions. The element count of an explicitly sized channel is the
    // current record's, stored by ReadSizeDescriptor before this walk.
    if (channel.element_size != 0) {
      end += uint64_t{channel.element_size} * channel.element_count;
      continue;
    }
    for (uint32_t k = 0; k < channel.element_count && end < recordEnd; ++k) {
      SetPosition(static_cast<uint32_t>(end));
      const uint64_t size = GetValueSize(channel.representation_code, 1);
      // The record ends inside the frame: reading its samples says so.
      if (size == 0) return recordEnd;
      end += size;
    }
  }
  return end;
}

bool r66_FrameType::read_header_at_hand() {
  // Size descriptors, variable-length channels and sized descriptors each need steps that only
  // ReadFrameHeader takes, so one of them is enough to turn this way down.
  if (!placed_by_arithmetic() || queue_count(sized_.get()) != 0) return false;
  const uint8_t* bytes = nullptr;
  uint32_t available = 0;
  uint32_t start = 0;
  bool whole = false;
  // The test of start against available must stand before the number is looked at: it keeps
  // available - start from wrapping round to a huge unsigned length.
  if (!RecordAtHand(&bytes, &available, &start, &whole) || start >= available || !is_v1()) {
    return false;
  }
  // A length of 0 means the frame number is not whole in the bytes at hand. Nothing has been
  // stored by then, so the general way can start afresh.
  const uint32_t number = uvari_length(bytes + start, available - start);
  if (number == 0) return false;
  if (frame_numbers_ == nullptr || frame_number_room_ == 0) ensure_frame_numbers(1);
  frame_numbers_[0] = uvari_value(bytes + start);
  frame_count_ = 1;
  sizes_changed_ = 1;
  frame_data_start_ = start + number;
  SetPositionAtHand(frame_data_start_);
  // Once the notice was given there is nothing left to find out, and later records skip the fetch
  // and the comparison.
  if (bytes_after_frame_noticed_ == 0) {
    // A record that goes on in the next visible record (about one in eight
    // of an array's) is fetched a step further, as its samples' reading
    // would fetch it: whole then, its length is known without a walk to
    // its end and back to measure it. The walk would meet a unit cut short
    // where the fetch does, and fail the same way.
    if (!whole) {
      f66_StorageSet* ss = GetStorageSet();
      whole = ss->FetchStep();
      // The fetch may have brought more of the record in, so the byte count is taken again. The
      // pointer in bytes dates from before the fetch and must not be used from here on.
      available = ss->record_buffer()->used();
    }
    // A whole record that ends where its frame does (every clean record)
    // has nothing to tell: the frame's end is known by arithmetic here.
    if (whole && fixed_frame_end() >= available) return true;
    notice_bytes_after_frame(whole ? available : uint64_t{frame_data_start_} + RemainingBytes());
  }
  return true;
}

void r66_FrameType::notice_bytes_after_frame(uint64_t recordEnd) {
  const uint64_t end = frame_end(recordEnd);
  // Measuring variable-length channels moved the position.
  if (!placed_by_arithmetic()) SetPosition(frame_data_start_);
  // With the frame's end at 100 and the record's at 120, the notice below reports 20 bytes. A
  // frame cut short gives an end at or past recordEnd and leaves here, with the flag still unset,
  // so a later record can still give the notice.
  if (end >= recordEnd) return;
  // The record holds more than its one frame: the bytes after it are not
  // read, and the reader is told once.
  bytes_after_frame_noticed_ = 1;
  if (r66_LogicalFile* file = GetLogicalFile(); file != nullptr) file->NoteBytesAfterFrame();
  r66_NameRecord name;
  if (r66_Object* frame = GetDescribedObject(0); frame != nullptr) frame->GetObname(&name);
  e66_NotifyOnUnit(this, UnitBeingRead(), R66::FTBytesAfterFrame, static_cast<int32_t>(name.origin),
                   static_cast<int32_t>(name.copy), name.identifier,
                   as_message_number(recordEnd - end));
}

// On false neither the position nor the frame numbers have changed, which lets ReadFrameHeader set
// the position itself and read the number through ReadValues.
bool r66_FrameType::number_at_hand(uint32_t start) {
  uint32_t available = 0;
  const uint8_t* bytes = BytesAtHand(start, &available);
  const uint32_t length = bytes != nullptr ? uvari_length(bytes, available) : 0;
  if (length == 0) return false;
  ensure_frame_numbers(1);
  frame_numbers_[0] = uvari_value(bytes);
  SetPosition(start + length);
  return true;
}

void r66_FrameType::ReadFrameHeader() {
  // Stays 0 until the whole header is read, so a header that raises does not leave the previous
  // record's start behind as if it belonged to this one.
  frame_data_start_ = 0;
  sizes_changed_ = 1;
  const uint32_t start = GetDataStart();
  const bool v1 = is_v1();
  // An RP66 V1 record's one frame number, read where it stands when it is
  // at hand.
  const bool number_read = v1 && number_at_hand(start);
  if (!number_read) SetPosition(start);
  if (v1) {
    frame_count_ = 1;
  } else {
    uint32_t count = 0;
    // Outside RP66 V1 the header opens with a frame count, followed by that many ULONG numbers.
    // Three frames take 4 + 12 = 16 bytes before any size descriptor.
    if (ReadValues(&count, ULONG, 0, 1, ULONG) != 1) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR, 1, 0);
    }
    // The frame numbers have room for the limit only.
    if (count > frame_limit_) {
      e66_Raise(this, R66::FTTooManyFramesRequested, as_message_number(count),
                as_message_number(frame_limit_));
    }
    frame_count_ = count;
  }
  if (!number_read && frame_count_ != 0) {
    // Each number takes at least one byte (a UVARI), or four (a ULONG).
    const uint64_t room = RemainingBytes() / (v1 ? 1 : kUlongBytes);
    // Checked before the array is made, so a damaged count cannot ask for memory the record could
    // not fill. With 400 bytes left, a ULONG header has room for 100 numbers, and a count of 1000
    // raises with both figures.
    if (frame_count_ > room) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR,
                      as_message_number(frame_count_), as_message_number(room));
    }
    ensure_frame_numbers(frame_count_);
    const uint32_t read =
        ReadValues(frame_numbers_.get(), v1 ? UVARI : ULONG, 0, frame_count_, ULONG);
    if (read < frame_count_) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR,
                      as_message_number(frame_count_), as_message_number(read));
    }
  }
  // The size descriptors stand one behind another between the frame numbers and the samples. Each
  // is read from where the one before ended, so the order of the fixed units is part of the
  // record's format.
  for (uint32_t k = 0; k < queue_count(fixed_.get()); ++k) {
    uint32_t bytes = 0;
    ReadSizeDescriptor(*fixed_->GetAt(k), &bytes);
  }
  // The samples start where the last size descriptor ended, so this must follow the loop above.
  // The sized descriptors load their sizes last, when every layout entry already holds this
  // record's dimensions.
  frame_data_start_ = GetPosition();
  for (uint32_t k = 0; k < queue_count(sized_.get()); ++k) sized_->GetAt(k)->LoadSizeInfo();
}

// Reads a count and then that many ULONG dimensions, and puts the resulting size into the
// channel's layout entry. A count of 2 takes 12 bytes. The answer is 1 when the count or a
// dimension differs from those the unit kept from before, else 0.
int32_t r66_FrameType::ReadSizeDescriptor(r66_FixedUnit& unit, uint32_t* bytes) {
  uint32_t count = 0;
  if (ReadValues(&count, ULONG, 0, 1, ULONG) != 1 || count > unit.max_dimensions) {
    e66_Raise(this, R66::FUBadCount, as_message_number(count),
              as_message_number(unit.max_dimensions));
  }
  *bytes =
      static_cast<uint32_t>(std::min<uint64_t>(kUlongBytes * (uint64_t{count} + 1), UINT32_MAX));
  int32_t changed = count != unit.dimension_count ? 1 : 0;
  unit.dimension_count = count;
  // The array only grows: a record with fewer dimensions reuses it, and only the first
  // dimension_count values count. The check against the record's remaining bytes is needed just
  // where memory would be allocated; otherwise a short record shows up when a value fails to read.
  if (count > unit.capacity) {
    // The values are in the record: a count it cannot hold makes no array.
    if (count > RemainingBytes() / kUlongBytes) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR, 1, 0);
    }
    unit.dimensions.reset(new (std::nothrow) uint32_t[count]());
    if (unit.dimensions == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
    unit.capacity = count;
  }
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t value = 0;
    if (ReadValues(&value, ULONG, 0, 1, ULONG) != 1) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR, 1, 0);
    }
    if (value != unit.dimensions[k]) changed = 1;
    unit.dimensions[k] = value;
  }
  const uint64_t elements = ElementCountOf(this, unit.size_kind, count, unit.dimensions.get());
  // Tested on the 64-bit product before the layout entry is touched, so dimensions whose product
  // is too large cannot pass as a small 32-bit count.
  if (elements > unit.max_elements) {
    e66_Raise(this, R66::FUTooManyElements, as_message_number(elements),
              as_message_number(unit.max_elements));
  }
  r66_ChannelLayout& layout = layout_[unit.channel_index];
  layout.element_count = static_cast<uint32_t>(elements);
  // The bytes of one frame: six elements of 4 bytes give 24. Elements of varying length have size
  // 0 and give 0 here; their channel is measured as a variable-length one instead.
  layout.bytes = checked_size(this, uint64_t{layout.element_size} * elements);
  layout.changed = changed;
  layout.dimension_count = count;
  // The unit owns the array and the layout entry only points at it. The pointer is set again for
  // each record because a larger count replaces the array.
  layout.dimensions = unit.dimensions.get();
  return changed;
}

int32_t r66_FrameType::NextFrameRecord(uint32_t* count, uint32_t* first, uint32_t* last) {
  // The outputs are written only when the answer is 1. A record of no frames sets the count to 0
  // and leaves first and last alone, so a caller must look at the count before using them.
  const int32_t read = ReadRecord();
  if (read == 1) {
    *count = frame_count_;
    if (frame_count_ > 0 && frame_numbers_ != nullptr) {
      *first = frame_numbers_[0];
      *last = frame_numbers_[frame_count_ - 1];
    }
  }
  return read;
}

void r66_FrameType::Transfer(int32_t* changed) { TransferList(read_.get(), changed); }

void r66_FrameType::TransferPreview(int32_t* changed) { TransferList(preview_.get(), changed); }

uint32_t r66_FrameType::GetFrameNumbers(uint32_t* count, uint32_t* dst) const {
  // Before any header has been read there is no array, and the answer is 0. A null dst asks for
  // the count alone, which lets a caller find out how much room it needs.
  const uint32_t n = frame_numbers_ != nullptr ? frame_count_ : 0;
  if (n == 1 && dst != nullptr) {
    dst[0] = frame_numbers_[0];
  } else if (n > 0 && dst != nullptr) {
    std::memcpy(dst, frame_numbers_.get(), n * sizeof *dst);
  }
  if (count != nullptr) *count = n;
  return n;
}

void r66_FrameType::seek_explicit_unit(uint32_t from) {
  const uint32_t units = queue_count(fixed_.get());
  for (explicit_at_ = from; explicit_at_ < units; ++explicit_at_) {
    const uint32_t channel = fixed_->GetAt(explicit_at_)->channel_index;
    // An explicitly sized channel of varying-length elements is passed over here because the
    // variable-length cursor counts its bytes. Counting it in both would push every later channel
    // too far into the record.
    if (layout_[channel].element_size != 0) {
      explicit_pending_ = channel;
      return;
    }
  }
  // Past every channel index, so the loops that advance the cursor while it is below a wanted
  // channel stop at once.
  explicit_pending_ = layout_count_ + 1;
}

void r66_FrameType::TransferList(r66_DescriptorList* list, int32_t* changed) {
  if (IsReadable() == 0) e66_Raise(this, R66::FTNotOpenForRead);
  if (changed != nullptr) *changed = sizes_changed_;
  // No record of this frame type was read yet: nothing to transfer.
  if (layout_ == nullptr) return;
  if (transfer_runs_at_hand(list)) return;
  // Both cursors start again for each transfer and move only forward. This works because the list
  // is in channel order: a channel is reached after the sized and variable-length channels before
  // it have been added up.
  explicit_passed_ = 0;
  seek_explicit_unit(0);
  variable_passed_ = 0;
  variable_at_ = 0;
  variable_pending_ =
      queue_count(variables_.get()) > 0 ? variables_->GetAt(0)->channel_index : layout_count_ + 1;
  if (!placed_by_arithmetic()) {
    for (uint32_t k = 0; k < queue_count(list); ++k) {
      r66_ChannelDescriptor* d = list->GetAt(k);
      if (d->HasBuffer() != 0) ReadChannel(d);
    }
    return;
  }
  TransferPlan& plan = plan_for(list);
  const bool placed = plan.positions_set_for == frame_data_start_;
  // A step that raises leaves them set for either start.
  if (!placed) plan.positions_set_for = UINT64_MAX;
  for (const TransferStep& step : plan.steps) transfer_step(plan, step, placed);
  plan.positions_set_for = frame_data_start_;
}

r66_FrameType::TransferPlan& r66_FrameType::plan_for(r66_DescriptorList* list) {
  TransferPlan& plan = plans_[list != nullptr && list == preview_.get() ? 1 : 0];
  if (plan.made && plan.list == list && plan.frames == frame_count_ &&
      plan.revision == transfers_revision_) {
    return plan;
  }
  // Cleared before the lists are emptied, so a plan whose making is broken off is not taken for a
  // finished one.
  plan.made = false;
  plan.runs_only = false;
  plan.positions_set_for = UINT64_MAX;
  plan.members.clear();
  plan.steps.clear();
  for (uint32_t k = 0; k < queue_count(list); ++k) {
    r66_ChannelDescriptor* d = list->GetAt(k);
    if (d->HasBuffer() == 0) continue;
    TransferMember member{d, d->GetChannelIndex(), 0};
    TransferStep step;
    step.first = static_cast<uint32_t>(plan.members.size());
    step.members = 1;
    if (const r66_ChannelLayout* layout = LayoutOf(member.channel); layout != nullptr) {
      // A channel's samples for all frames of a record stand together, so what precedes them grows
      // with the frame count: an offset of 12 becomes 36 in a record of three frames.
      member.offset = frame_count_ < 2 ? layout->offset : uint64_t{frame_count_} * layout->offset;
      step.offset = member.offset;
      step.plain = d->PlainTransfer(frame_count_, &step.samples);
    }
    plan.members.push_back(member);
    TransferStep* last = plan.steps.empty() ? nullptr : &plan.steps.back();
    // Two single 4-byte channels of one code at offsets 0 and 4, with buffers at p and p + 4,
    // become one run of 8 bytes and count 2. A gap in the record or in memory, or another code,
    // starts a new step.
    if (step.plain && last != nullptr && last->plain && last->samples.code == step.samples.code &&
        step.offset == last->offset + last->samples.bytes &&
        step.samples.target == last->samples.target + last->samples.bytes) {
      // The member was appended just before, directly behind those of the last step, so first and
      // members still describe an unbroken stretch of the list.
      ++last->members;
      last->samples.bytes += step.samples.bytes;
      last->samples.count += step.samples.count;
      continue;
    }
    if (step.plain) step.copy = e66_SwappedCopyOf(step.samples.code);
    plan.steps.push_back(step);
  }
  plan.runs_end = 0;
  // A plan without steps is left to the general way, and transfer_runs_at_hand may therefore take
  // the last step without asking whether there is one.
  plan.runs_only = !plan.steps.empty();
  for (const TransferStep& step : plan.steps) {
    const r66_PlainSamples& run = step.samples;
    plan.runs_only = plan.runs_only && step.plain && step.copy.copy != nullptr && run.bytes > 0 &&
                     run.count <= UINT32_MAX;
    // The farthest end is kept so that one comparison with the bytes at hand covers every run.
    plan.runs_end = std::max(plan.runs_end, step.offset + run.bytes);
  }
  for (TransferStep& step : plan.steps) {
    // Worked out only now because merging changes a run's count: two scalars taken together may
    // still be few units, while five are not.
    step.few_units = step.plain ? few_units_of(step.copy, step.samples) : 0;
  }
  plan.list = list;
  plan.frames = frame_count_;
  plan.revision = transfers_revision_;
  plan.made = true;
  return plan;
}

bool r66_FrameType::transfer_runs_at_hand(const r66_DescriptorList* list) {
  const TransferPlan& plan = plans_[list != nullptr && list == preview_.get() ? 1 : 0];
  // Nothing is made or repaired here. After a change, or when the frame data start moves, one
  // transfer goes through plan_for and transfer_step, which set the positions, and later records
  // can come this way. A frame number going from 127 to 128 does that, as its UVARI grows from one
  // byte to two.
  if (!plan.made || !plan.runs_only || plan.list != list || plan.frames != frame_count_ ||
      plan.revision != transfers_revision_ || plan.positions_set_for != frame_data_start_ ||
      !placed_by_arithmetic()) {
    return false;
  }
  // Every run's start is behind the frame data's start and holds bytes:
  // each is at hand where the farthest end is.
  uint32_t available = 0;
  const uint8_t* bytes = BytesAtHand(frame_data_start_, &available);
  if (bytes == nullptr || plan.runs_end > available) return false;
  // The cursors as the general way resets them: no channel is explicitly
  // sized or of varying length.
  explicit_passed_ = 0;
  explicit_at_ = 0;
  explicit_pending_ = layout_count_ + 1;
  variable_passed_ = 0;
  variable_at_ = 0;
  variable_pending_ = layout_count_ + 1;
  for (const TransferStep& step : plan.steps) {
    if (step.few_units != 0) {
      e66_CopyFewSwapped(step.samples.target, bytes + step.offset, step.few_units,
                         step.copy.unit_bytes);
    } else {
      step.copy.copy(step.samples.target, bytes + step.offset,
                     step.samples.count * step.copy.units_per_element);
    }
  }
  const TransferStep& last = plan.steps.back();
  // The position goes behind the last step's run, not to runs_end, because that is where
  // transfer_step leaves it.
  SetPositionAtHand(static_cast<uint32_t>(frame_data_start_ + last.offset + last.samples.bytes));
  return true;
}

void r66_FrameType::transfer_step(const TransferPlan& plan, const TransferStep& step, bool placed) {
  const TransferMember* members = plan.members.data() + step.first;
  if (step.plain) {
    const r66_PlainSamples& run = step.samples;
    const uint64_t start = uint64_t{frame_data_start_} + step.offset;
    // The sum is made in 64 bits. A run that would end past 32 bits is not cut short but falls
    // through to ReadChannel, where record_position refuses a start that does not fit.
    if (start + run.bytes <= UINT32_MAX && run.count <= UINT32_MAX) {
      for (uint32_t m = 0; !placed && m < step.members; ++m) {
        layout_[members[m].channel].position =
            static_cast<uint32_t>(frame_data_start_ + members[m].offset);
      }
      const auto count = static_cast<uint32_t>(run.count);
      // Their bytes at hand are copied where they stand, as ReadValues
      // would copy them; else read.
      uint32_t available = 0;
      const uint8_t* bytes = BytesAtHand(static_cast<uint32_t>(start), &available);
      if (bytes != nullptr && available >= run.bytes) {
        if (step.copy.copy != nullptr) {
          step.copy.copy(run.target, bytes, uint64_t{count} * step.copy.units_per_element);
        }
        SetPositionAtHand(static_cast<uint32_t>(start + run.bytes));
        return;
      }
      SetPosition(static_cast<uint32_t>(start));
      // A short read falls through to the loop below. ReadChannel positions each channel anew, so
      // whatever was already read of the run is simply read again, and the error names the
      // channel's own figures instead of the merged run's.
      if (ReadValues(run.target, run.code, 0, count, run.code) == count) return;
    }
  }
  // One by one, as they were set up: the first the record cannot fill
  // raises.
  for (uint32_t m = 0; m < step.members; ++m) ReadChannel(members[m].descriptor);
}

uint32_t r66_FrameType::record_position(uint64_t position, uint32_t count) {
  if (position > UINT32_MAX) {
    e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR, as_message_number(count), 0);
  }
  return static_cast<uint32_t>(position);
}

// Within one transfer, channels must come in ascending order, since the bytes already passed are
// never taken back. A channel that has no layout entry is skipped.
void r66_FrameType::ReadChannel(r66_ChannelDescriptor* d) {
  const uint32_t i = d->GetChannelIndex();
  r66_ChannelLayout* layout = LayoutOf(i);
  if (layout == nullptr) return;
  while (explicit_pending_ < i) NextExplicitSizeChannel();
  while (variable_pending_ < i) NextVariableChannel();
  // The offset counts only the fixed-size channels before this one; the two cursors supply the
  // rest. With two frames, offset 8, frame data from 10, 5 variable bytes and 24 explicitly sized
  // bytes passed, the samples start at 16 + 10 + 5 + 24 = 55.
  const uint64_t fixed_before =
      frame_count_ < 2 ? layout->offset : uint64_t{frame_count_} * layout->offset;
  layout->position =
      record_position(fixed_before + frame_data_start_ + variable_passed_ + explicit_passed_,
                      layout->element_count);
  d->ReadTransfer(this, frame_count_);
}

void r66_FrameType::NextExplicitSizeChannel() {
  if (explicit_pending_ >= layout_count_) return;
  // bytes is one frame's share here, so it is multiplied by the frame count: 24 bytes in a record
  // of two frames move the cursor by 48.
  explicit_passed_ += uint64_t{layout_[explicit_pending_].bytes} * frame_count_;
  seek_explicit_unit(explicit_at_ + 1);
}

void r66_FrameType::NextVariableChannel() {
  if (variable_at_ >= queue_count(variables_.get())) {
    variable_pending_ = layout_count_ + 1;
    return;
  }
  // Must come before the increment, as it adds the bytes of the channel variable_at_ still points
  // to.
  AddVariableChannelBytes();
  ++variable_at_;
  variable_pending_ = variable_at_ < queue_count(variables_.get())
                          ? variables_->GetAt(variable_at_)->channel_index
                          : layout_count_ + 1;
}

void r66_FrameType::AddVariableChannelBytes() {
  r66_VariableChannel* record = variables_->GetAt(variable_at_);
  // The size is kept for the record, so a read and a preview transfer of the same record walk the
  // channel's elements once between them.
  if (record->measured == 0) {
    MeasureVariableChannel(record->channel_index, &record->bytes);
    record->measured = 1;
  }
  // Not multiplied by the frame count, unlike the explicitly sized bytes: the measuring already
  // went over the elements of all frames.
  variable_passed_ += record->bytes;
}

int32_t r66_FrameType::MeasureVariableChannel(uint32_t index, uint32_t* bytes) {
  while (explicit_pending_ < index) NextExplicitSizeChannel();
  r66_ChannelLayout& layout = layout_[index];
  const uint64_t elements = uint64_t{layout.element_count} * frame_count_;
  // The same sum as in ReadChannel, which is why the explicit cursor is brought up to this channel
  // first. The variable-length channels before it are already in variable_passed_, because
  // NextVariableChannel takes them in order.
  const uint32_t start = record_position(explicit_passed_ + uint64_t{layout.offset} * frame_count_ +
                                             frame_data_start_ + variable_passed_,
                                         layout.element_count);
  layout.position = start;
  uint64_t measured = 0;
  // Each element's start is known only from the sizes before it. Sizes of 3, 5 and 2 are found at
  // start, start + 3 and start + 8, and measure 10 bytes.
  for (uint64_t k = 0; k < elements; ++k) {
    SetPosition(record_position(start + measured, layout.element_count));
    const uint64_t size = GetValueSize(layout.representation_code, 1);
    // The record ends inside the channel's samples.
    if (size == 0) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR, as_message_number(elements),
                      as_message_number(k));
    }
    measured += size;
  }
  *bytes = record_position(measured, layout.element_count);
  layout.bytes = *bytes;
  return 1;
}

// ---- Writing ----

void r66_FrameType::WriteFrames(uint32_t count, const uint32_t* numbers,
                                const b66_RecordDescriptor* info) {
  // Comes first because it makes the layout when there is none, and the checks below should not
  // run for a frame type that cannot write.
  PrepareWrite();
  if (record_present_ == 0 && info == nullptr) e66_Raise(this, R66::FTWriteInvalidDescriptor);
  if (count > frame_limit_) {
    e66_Raise(this, R66::FTTooManyFramesRequested, as_message_number(count),
              as_message_number(frame_limit_));
  }
  frame_count_ = count;
  r66_KeptDescriptor saved;
  if (info != nullptr) {
    // Without a record descriptor of its own the frame type first takes the given one, so that
    // there is something to save. The restoring after the samples then leaves that descriptor in
    // place, and later calls may come without one.
    if (record_present_ == 0) TakeRecordDescriptor(info, 1);
    saved.assign(this, record_.get(), true);
    TakeRecordDescriptor(info, 1);
  }
  WriteRecord(kDataRecordModifier);
  WriteFrameHeader(numbers);
  // The write list is in channel order and covers the channels without a gap, as
  // WriteBlocksComplete checks, so writing one descriptor after another puts the samples where a
  // reader's offsets expect them.
  for (uint32_t k = 0; k < queue_count(write_.get()); ++k) {
    r66_ChannelDescriptor* d = write_->GetAt(k);
    if (d->HasBuffer() != 0) d->WriteTransfer(this, count);
  }
  if (info != nullptr) TakeRecordDescriptor(&saved.get(), 1);
  f66_Component end;
  end.kind = F66_END_OF_LR;
  WriteComponent(&end);
}

void r66_FrameType::PrepareWrite() {
  if (ended_ != 0) e66_Raise(this, R66::FTWriteAfterEnded);
  if (layout_ == nullptr) {
    if (IsWritable() == 0) e66_Raise(this, R66::FTNotOpenForWrite);
    if (bound_ == 0) e66_Raise(this, R66::FTWriteWhenNoDesc);
    if (EnsureWriteLayout() == nullptr) e66_Raise(this, R66::FTWriteNotReady);
  }
  // The descriptors store their sizes before any unit is checked, because CheckWriteSize judges
  // the dimensions found in the layout entry.
  for (uint32_t k = 0; k < queue_count(sized_.get()); ++k) sized_->GetAt(k)->StoreSizeInfo();
  for (uint32_t k = 0; k < queue_count(fixed_.get()); ++k) CheckWriteSize(*fixed_->GetAt(k));
}

r66_ChannelLayout* r66_FrameType::EnsureWriteLayout() {
  if (layout_ != nullptr) return layout_.get();
  GenerateLayout();
  // Completeness can be judged only against a layout, as its channel count comes from there. An
  // incomplete one is freed, so the next call makes it anew when more descriptors may have joined.
  if (WriteBlocksComplete() == 0) FreeLayout();
  return layout_.get();
}

int32_t r66_FrameType::WriteBlocksComplete() {
  uint64_t running = 0;
  for (uint32_t k = 0; k < queue_count(write_.get()); ++k) {
    const r66_ChannelDescriptor* d = write_->GetAt(k);
    // Each block must start exactly where the one before ended. Blocks of 1, 3 and 2 channels at
    // 0, 1 and 4 run up to 6 and cover a layout of six channels; a gap, an overlap or a missing
    // buffer answers 0.
    if (d->HasBuffer() == 0 || d->GetChannelIndex() != running) return 0;
    running += d->GetChannelCount();
  }
  return running == layout_count_ ? 1 : 0;
}

void r66_FrameType::WriteFrameHeader(const uint32_t* numbers) {
  const bool v1 = is_v1();
  const int32_t code = v1 ? UVARI : ULONG;
  if (!v1) WriteValues(&frame_count_, ULONG, 1, 0, ULONG);
  if (numbers != nullptr) {
    WriteValues(numbers, ULONG, frame_count_, 0, code);
    // Later frames without given numbers go on from the last one given: after 5, 6 and 9 the next
    // is 10. A record of no frames leaves the next number as it is.
    if (frame_count_ > 0) next_frame_number_ = numbers[frame_count_ - 1] + 1;
  } else {
    for (uint32_t k = 0; k < frame_count_; ++k) {
      WriteValues(&next_frame_number_, ULONG, 1, 0, code);
      ++next_frame_number_;
    }
  }
  // Written behind the frame numbers in the order of the fixed units, the order in which
  // ReadFrameHeader reads them back.
  for (uint32_t k = 0; k < queue_count(fixed_.get()); ++k) WriteSizeDescriptor(*fixed_->GetAt(k));
}

uint32_t r66_FrameType::WriteSizeDescriptor(r66_FixedUnit& unit) {
  const r66_ChannelLayout& layout = layout_[unit.channel_index];
  // Counts values, not bytes: two dimensions give 3, the count and the two values.
  uint32_t written = WriteValues(&layout.dimension_count, ULONG, 1, 0, ULONG);
  if (written == 0) return 0;
  if (layout.dimension_count > 0 && layout.dimensions != nullptr) {
    written += WriteValues(layout.dimensions, ULONG, layout.dimension_count, 0, ULONG);
  }
  return written;
}

void r66_FrameType::CheckWriteSize(r66_FixedUnit& unit) {
  r66_ChannelLayout& layout = layout_[unit.channel_index];
  if (layout.dimension_count > unit.max_dimensions) {
    e66_Raise(this, R66::FUInvalidCount, as_message_number(layout.dimension_count),
              as_message_number(unit.max_dimensions));
  }
  // Without dimensions the channel has no elements in this record. The limit is tested on the
  // 64-bit figure before the 32-bit count goes into the layout entry.
  const uint64_t elements =
      layout.dimensions != nullptr
          ? ElementCountOf(this, unit.size_kind, layout.dimension_count, layout.dimensions)
          : 0;
  if (elements > unit.max_elements) {
    e66_Raise(this, R66::FUInvalidElements, as_message_number(elements),
              as_message_number(unit.max_elements));
  }
  layout.element_count = static_cast<uint32_t>(elements);
}

}  // namespace framesrv

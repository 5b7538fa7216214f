// The frame type's life, its children and lists, access set-ups, the
// look-ups of channels and axes, and the layout.

#include "framesrv/objects/r66_frame_type.h"

#include <cstring>
#include <new>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_channel_aggregates.h"
#include "framesrv/objects/r66_channel_descriptor.h"
#include "framesrv/objects/r66_frame_coordinate.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_texts.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

constexpr uint32_t kAllDescriptorsCapacity = 50;
constexpr uint32_t kAccessListCapacity = 20;
constexpr uint32_t kSmallListCapacity = 5;

// A name's texts for a message: a null identifier shows as empty.
const char* identifier_of(const e66_OBNAME& name) {
  return name.identifier != nullptr ? name.identifier : "";
}

// A CHANNELS (AXIS) value names the object: origin, copy number and
// identifier.
bool names_match(const e66_OBNAME& value, const r66_NameRecord& name) {
  return value.origin == name.origin && value.copy == name.copy &&
         std::strcmp(identifier_of(value), name.identifier) == 0;
}

// A new array of n records (utilbase's generic failure when the heap
// refuses).
template <typename T>
std::unique_ptr<T[]> new_array(e66_Root* origin, uint64_t n) {
  // A length of 0 still gets one element, so a frame without channels has a non-null layout_,
  // which other methods take as the sign that a layout exists. The parentheses zero plain values
  // such as frame numbers.
  std::unique_ptr<T[]> made(new (std::nothrow) T[n > 0 ? n : 1]());
  if (made == nullptr) e66_Raise(origin, platform::kUtlGenericFailure);
  return made;
}

}  // namespace

r66_FrameType::r66_FrameType(r66_LogicalFile* file) : r66_Iflr(file) {
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_FrameType::~r66_FrameType() { Tini(); }

void r66_FrameType::Init() {
  // Frame numbers count from 1, as FrameNumberToCoordinates expects.
  next_frame_number_ = 1;
  clear_access();
  QryAccess();
  attach_to_parent(kClassFrameType);
}

void r66_FrameType::Tini() {
  // The logical file hears of the frame type's end once, from the IFLR
  // object's teardown that follows (a second notice cost each frame type a
  // search of the file's index for it).
  preview_.reset();
  // The access lists only refer to descriptors that are destroyed through all_ below, so they are
  // dropped first, without deleting what they hold.
  read_.reset();
  sized_.reset();
  write_.reset();
  index_channel_ = nullptr;
  // Each one destroyed tells this frame type, whose lists are gone by then.
  teardown_step(this, [this] {
    // Moving the queue out empties the member before the first descriptor goes. Otherwise
    // OnChildDetached would take entries out of the very queue that DeleteAll is working through.
    std::unique_ptr<r66_DescriptorList> all = std::move(all_);
    if (all != nullptr) all->DeleteAll(this);
  });
  // A step of its own, so that an id raised while the descriptors go does not keep the coordinates
  // from going too.
  teardown_step(this, [this] {
    std::unique_ptr<e66_ObjectQueue<r66_FrameCoordinate>> coordinates = std::move(coordinates_);
    if (coordinates != nullptr) coordinates->DeleteAll(this);
  });
  FreeLayout();
}

int32_t r66_FrameType::OnChildAttached(e66_Root* child, int32_t code) {
  // The code alone decides the cast, so a child must pass the id of its real class. It calls from
  // its own constructor, before it is bound, so it is only stored here and not asked anything.
  if (code == kClassChannelDescriptor) {
    made_queue(this, all_, kAllDescriptorsCapacity)
        ->Append(this, static_cast<r66_ChannelDescriptor*>(child));
    return 1;
  }
  if (code == kClassFrameCoordinate) {
    GetFrameCoordinateList()->Append(this, static_cast<r66_FrameCoordinate*>(child));
    return 1;
  }
  return 0;
}

int32_t r66_FrameType::OnChildDetached(e66_Root* child, int32_t code) {
  if (code == kClassFrameCoordinate) {
    return remove_from_queue(this, coordinates_.get(), static_cast<r66_FrameCoordinate*>(child))
               ? 1
               : 0;
  }
  if (code != kClassChannelDescriptor) return 0;
  TransfersChanged();
  auto* d = static_cast<r66_ChannelDescriptor*>(child);
  bool found = false;
  if (remove_from_queue(this, write_.get(), d)) {
    found = true;
    // Its channel can no longer be written.
    if (layout_ != nullptr) ended_ = 1;
  }
  // The call stands before "|| found" on purpose: the other way round, a hit in one list would
  // skip the search of the next and leave a pointer to a destroyed descriptor there.
  found = remove_from_queue(this, read_.get(), d) || found;
  found = remove_from_queue(this, preview_.get(), d) || found;
  found = remove_from_queue(this, sized_.get(), d) || found;
  found = remove_from_queue(this, all_.get(), d) || found;
  // The index channel is a bare pointer into the same descriptors, so it must be forgotten along
  // with them.
  if (index_channel_ == d) index_channel_ = nullptr;
  return found ? 1 : 0;
}

const char* r66_FrameType::DataDescriptorSetType(int32_t* schema) {
  *schema = 0;
  return kFrameSetType;
}

// ---- Descriptors and coordinates ----

r66_ChannelDescriptor* r66_FrameType::NewChannelDescriptor(r66_Object* channel) {
  return kept_if_bound(NewChannelDescriptor(),
                       [channel](r66_ChannelDescriptor* d) { return d->BindChannel(channel); });
}

r66_ChannelDescriptor* r66_FrameType::NewChannelDescriptorAt(r66_Object* channel,
                                                             uint32_t occurrence) {
  // For a channel named more than once in CHANNELS, where the name alone does not tell which place
  // is meant.
  return kept_if_bound(NewChannelDescriptor(), [channel, occurrence](r66_ChannelDescriptor* d) {
    return d->BindChannelPlace(channel, occurrence);
  });
}

r66_ChannelDescriptor* r66_FrameType::NewChannelDescriptor() {
  return make_object<r66_ChannelDescriptor>(this, this);
}

r66_FrameCoordinate* r66_FrameType::NewFrameCoordinate(r66_Object* axis) {
  // The new coordinate has entered coordinates_ through its constructor's notice before BindAxis
  // runs, so the list can briefly hold an unbound one.
  return kept_if_bound(NewFrameCoordinate(), [axis](r66_FrameCoordinate* coordinate) {
    return coordinate->BindAxis(axis);
  });
}

r66_FrameCoordinate* r66_FrameType::NewFrameCoordinate() {
  return make_object<r66_FrameCoordinate>(this, this);
}

uint32_t r66_FrameType::GetChannelDescriptorCount() const { return queue_count(all_.get()); }

r66_ChannelDescriptor* r66_FrameType::GetChannelDescriptorAt(uint32_t index) const {
  // The range test also covers a list that has not been made yet, which has to count as 0.
  return index < GetChannelDescriptorCount() ? all_->GetAt(index) : nullptr;
}

uint32_t r66_FrameType::GetFrameCoordinateCount() const { return queue_count(coordinates_.get()); }

r66_FrameCoordinate* r66_FrameType::GetFrameCoordinateAt(uint32_t index) const {
  return index < GetFrameCoordinateCount() ? coordinates_->GetAt(index) : nullptr;
}

r66_DescriptorList* r66_FrameType::GetReadList() {
  return made_queue(this, read_, kAccessListCapacity);
}

r66_DescriptorList* r66_FrameType::GetSizedList() {
  return made_queue(this, sized_, kSmallListCapacity);
}

r66_DescriptorList* r66_FrameType::GetPreviewList() {
  return made_queue(this, preview_, kSmallListCapacity);
}

r66_DescriptorList* r66_FrameType::GetWriteList() {
  return made_queue(this, write_, kAccessListCapacity);
}

e66_ObjectQueue<r66_FrameCoordinate>* r66_FrameType::GetFrameCoordinateList() {
  return made_queue(this, coordinates_, kSmallListCapacity);
}

int32_t r66_FrameType::SetupAccess(int32_t mode, r66_ChannelDescriptor* d) {
  // Access is asked for again first, so the tests below use the present state and not the one from
  // construction. An answer of 0 means the mode is unknown, the access is not allowed, or the
  // block was refused.
  QryAccess();
  uint32_t position = 0;
  int32_t inserted = 0;
  switch (mode) {
    case kReadAccess:
      if (IsReadable() == 0) return 0;
      inserted = InsertIntoBlock(d, GetReadList(), &read_low_, &read_high_, &position, 0);
      break;
    case kPreviewAccess:
      if (IsReadable() == 0) return 0;
      inserted = InsertIntoBlock(d, GetPreviewList(), &preview_low_, &preview_high_, &position, 0);
      break;
    case kWriteAccess:
      if (IsWritable() == 0) return 0;
      inserted = InsertIntoBlock(d, GetWriteList(), &write_low_, &write_high_, &position, 1);
      break;
    case kWriteReadAccess:
      if (IsWritable() == 0) return 0;
      inserted = InsertIntoBlock(d, GetWriteList(), &write_low_, &write_high_, &position, 1);
      // A file that can be written but not read gets the write entry alone, and that still counts
      // as set up. Where reading is possible, the descriptor must stand in both lists or in
      // neither, hence the removal below.
      if (inserted == 1 && IsReadable() != 0 &&
          InsertIntoBlock(d, GetReadList(), &read_low_, &read_high_, &position, 0) == 0) {
        remove_from_queue(this, write_.get(), d);
        inserted = 0;
      }
      break;
    default:
      return 0;
  }
  if (inserted == 0) return 0;
  // Reached only when a list has changed; refused calls return above and leave the transfers as
  // they were.
  TransfersChanged();
  RegisterSizedDescriptor(d);
  return 1;
}

int32_t r66_FrameType::InsertIntoBlock(r66_ChannelDescriptor* d, r66_DescriptorList* list,
                                       uint32_t* lowest, uint32_t* highest, uint32_t* position,
                                       int32_t checkOverlap) {
  // Keeps the list ordered by each block's first channel, with lowest and highest holding the
  // first and last of those indices. Into 2, 5, 9 a block at 1 goes to the front, one at 12 to the
  // end, and a second 5 to position 2, behind the one already there.
  const uint32_t b = d->GetChannelIndex();
  *position = 0;
  const uint32_t count = queue_count(list);
  // The bounds may be left over from an earlier list, so the first entry sets both.
  if (count == 0) {
    *lowest = *highest = b;
    list->Append(this, d);
    return 1;
  }
  if (checkOverlap != 0) {
    // Two blocks written share no channel, whichever begins first.
    const uint64_t d_end = uint64_t{b} + d->GetChannelCount();
    // Blocks are half-open ranges: channels 3 and 4 are [3, 5), which clashes with a block
    // starting at 4 but not with one starting at 5. The ends are 64-bit so that index plus count
    // cannot wrap.
    for (uint32_t k = 0; k < count; ++k) {
      const r66_ChannelDescriptor* e = list->GetAt(k);
      const uint64_t e_end = uint64_t{e->GetChannelIndex()} + e->GetChannelCount();
      if (b < e_end && e->GetChannelIndex() < d_end) return 0;
    }
  }
  if (b < *highest && b < *lowest) {
    list->InsertAt(this, d, 0);
    *lowest = b;
    return 1;
  }
  if (b < *highest) {
    for (uint32_t k = 0; k < count; ++k) {
      // Stopping at the first greater index, not an equal one, keeps blocks with the same first
      // channel in the order they were added.
      if (list->GetAt(k)->GetChannelIndex() > b) {
        list->InsertAt(this, d, k);
        *position = k;
        return 1;
      }
    }
  }
  list->Append(this, d);
  *highest = b;
  *position = count;
  return 1;
}

int32_t r66_FrameType::RegisterSizedDescriptor(r66_ChannelDescriptor* d) {
  if (d->IsExplicitlySized() == 0) return 0;
  GetSizedList()->Append(this, d);
  return 1;
}

int32_t r66_FrameType::SetIndexChannel(r66_ChannelDescriptor* d) {
  // The pointer is kept without ownership, and only this frame type's own descriptors report their
  // end to it, so one from another frame type is refused.
  if (d == nullptr || d->GetFrameType() != this) e66_Raise(this, R66::FTSetInvalidIndex);
  int32_t code = 0;
  // Only a number can serve as index. A channel without a code or with another class gives 0, and
  // the index channel set before stays.
  if (ChannelRepcode(this, d->GetDescribedObject(0), &code) == 0 ||
      repcode_info(code).repcodeClass != NUMBER_CLASS) {
    return 0;
  }
  index_channel_ = d;
  return 1;
}

int32_t r66_FrameType::HasIndexChannel() const { return index_channel_ != nullptr ? 1 : 0; }

const e66_OBNAME* r66_FrameType::names_of(const char* label, uint32_t* count) {
  *count = 0;
  r66_Object* frame = GetDescribedObject(0);
  const r66_Attribute* names = frame != nullptr ? frame->FindAttributeQuiet(label) : nullptr;
  // The code is tested before the values are cast, so another code counts as no names at all. The
  // array returned belongs to the attribute, and count is 0 whenever the answer is null.
  if (names == nullptr || names->GetValueRepcode() != OBNAME || names->GetValues() == nullptr) {
    return nullptr;
  }
  *count = names->ValueCount();
  return static_cast<const e66_OBNAME*>(names->GetValues());
}

int32_t r66_FrameType::find_name(r66_Object* object, const char* setType, const char* label,
                                 uint32_t* count, uint32_t* hint, uint32_t* index) {
  if (object == nullptr || object->IsSetOfType(-1, setType) == 0) return 0;
  const e66_OBNAME* names = names_of(label, count);
  r66_NameRecord name;
  if (names == nullptr || *count == 0 || object->GetObname(&name) == 0) return 0;
  // The search starts where the last one ended and wraps: with 4 names and hint 2 it tries 2, 3,
  // 0, 1. Looking names up in order thus costs about two comparisons each. A hint left from a
  // longer list falls back to 0.
  const uint32_t start = *hint < *count ? *hint : 0;
  for (uint32_t step = 0; step < *count; ++step) {
    const uint32_t k = (start + step) % *count;
    // For a repeated name this is the first match from the hint on, not necessarily the lowest
    // index. The hint is set to the match itself, so asking for the same object again gives the
    // same place.
    if (names_match(names[k], name)) {
      *index = k;
      *hint = k;
      return 1;
    }
  }
  return 0;
}

int32_t r66_FrameType::FindChannelIndex(r66_Object* channel, uint32_t* index) {
  // Passing channel_count_ refreshes the member as a side effect, but not when the object is null
  // or no CHANNEL, since find_name then returns before it reads the names.
  return find_name(channel, kChannelSetType, kChannelsLabel, &channel_count_, &channel_hint_,
                   index);
}

int32_t r66_FrameType::FindChannelPlace(r66_Object* channel, uint32_t occurrence, uint32_t* index) {
  if (channel == nullptr || channel->IsSetOfType(-1, kChannelSetType) == 0) return 0;
  const e66_OBNAME* names = names_of(kChannelsLabel, &channel_count_);
  r66_NameRecord name;
  if (names == nullptr || channel->GetObname(&name) == 0) return 0;
  // Counts matches from the front without the hint, so the place is fixed: for names A, B, A,
  // occurrence 1 of A is index 2. Asking for more occurrences than there are gives 0.
  for (uint32_t k = 0; k < channel_count_; ++k) {
    if (!names_match(names[k], name)) continue;
    if (occurrence == 0) {
      *index = k;
      return 1;
    }
    --occurrence;
  }
  return 0;
}

int32_t r66_FrameType::FindAxisIndex(r66_Object* axis, uint32_t* index) {
  uint32_t count = 0;
  return find_name(axis, kAxisSetType, kAxisLabel, &count, &axis_hint_, index);
}

int32_t r66_FrameType::GetChannelName(uint32_t index, e66_OBNAME* out) {
  uint32_t count = 0;
  const e66_OBNAME* names = names_of(kChannelsLabel, &count);
  if (names == nullptr || index >= count) return 0;
  *out = names[index];
  return 1;
}

int32_t r66_FrameType::GetFramesPerIflrLimit(uint32_t* out) {
  int32_t taken = 0;
  // 0 marks the limit as not read yet. The answer is 1 only on the call that takes it from the
  // attribute; later calls give the same limit with answer 0.
  if (frame_limit_ == 0) {
    const r66_UlongValues limit(this, GetDescribedObject(0), kFramesPerIflrLimitLabel);
    if (limit.present()) {
      // A limit of no frames would refuse every record.
      frame_limit_ = limit.first() > 0 ? limit.first() : 1;
      taken = 1;
    }
  }
  if (frame_limit_ == 0) frame_limit_ = 1;
  *out = frame_limit_;
  return taken;
}

uint32_t r66_FrameType::GetFrameCount() const { return frame_count_; }

r66_ChannelLayout* r66_FrameType::LayoutOf(uint32_t channelIndex) const {
  // The pointer is good only until the layout is freed or made again.
  return layout_ != nullptr && channelIndex < layout_count_ ? &layout_[channelIndex] : nullptr;
}

// ---- The layout ----

void r66_FrameType::GenerateLayout() {
  uint32_t count = 0;
  const e66_OBNAME* names = names_of(kChannelsLabel, &count);
  channel_count_ = count;
  // Everything from the earlier layout goes first, the coordinate map included.
  FreeLayout();
  layout_ = new_array<r66_ChannelLayout>(this, count);
  layout_count_ = count;
  // Cleared so that the next call reads the attribute again instead of keeping the earlier frame's
  // limit.
  frame_limit_ = 0;
  GetFramesPerIflrLimit(&frame_limit_);
  frame_count_ = 1;
  ensure_frame_numbers(1);
  r66_LogicalFile* file = GetLogicalFile();
  try {
    uint64_t offset = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const e66_OBNAME& name = names[i];
      r66_Object* channel = file != nullptr ? file->FindObject(kChannelSetType, &name) : nullptr;
      if (channel == nullptr) {
        e66_Raise(this, R66::FTNoCHANNELObject, static_cast<int32_t>(name.origin),
                  static_cast<int32_t>(name.copy), identifier_of(name));
      }
      r66_ChannelLayout& layout = layout_[i];
      // Only fixed-size channels move the offset on. Channels of 4 and 80 bytes get offsets 0 and
      // 4, and the next gets 84; an explicitly sized or variable one in between has the same
      // offset as its successor. The sum is kept in 64 bits and narrowed here.
      layout.offset = checked_size(this, offset);
      if (RegisterExplicitSize(channel, i) == 1) {
        layout.explicit_size = 1;
      } else {
        // A channel with neither DIMENSION nor AGGREGATE is a scalar.
        ChannelElementCount(this, channel, &layout.element_count);
      }
      if (ChannelRepcode(this, channel, &layout.representation_code) == 0) {
        e66_Raise(this, R66::FTNoRepcodeSpecified, static_cast<int32_t>(name.origin),
                  static_cast<int32_t>(name.copy), identifier_of(name));
      }
      layout.element_size = ChannelElementSize(this, channel, layout.representation_code);
      // A channel can be explicitly sized and variable at once and is then in both lists; either
      // is enough to keep it out of the offsets.
      if (layout.element_size == 0) {
        RegisterVariableChannel(i);
      } else if (layout.explicit_size == 0) {
        layout.bytes =
            checked_size(this, uint64_t{layout.element_size} * uint64_t{layout.element_count});
        offset += layout.bytes;
      }
    }
    // The map is made here for the FRAME in use. Without a FRAME object GenerateCoordinateMap
    // would raise, so it is not called.
    if (GetDescribedObject(0) != nullptr && axes_ == nullptr) GenerateCoordinateMap();
  } catch (const e66_Exception&) {
    // A half-filled layout would pass for a finished one in LayoutOf, so it is freed before the
    // error goes on unchanged.
    FreeLayout();
    throw;
  }
}

int32_t r66_FrameType::RegisterExplicitSize(r66_Object* channel, uint32_t index) {
  int32_t kind = kNoSizeKind;
  // Without a size kind, or without limits below, the answer is 0 and GenerateLayout treats the
  // channel as one of fixed element count.
  if (ChannelSizeKind(this, channel, &kind) == 0 || kind == kNoSizeKind) return 0;
  uint32_t max_elements = 0;
  uint32_t max_dimensions = 0;
  if (ChannelLimits(this, channel, &max_elements, &max_dimensions) == 0) return 0;
  auto* unit = new (std::nothrow) r66_FixedUnit();
  if (unit == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  unit->channel_index = index;
  unit->size_kind = kind;
  unit->max_elements = max_elements;
  unit->max_dimensions = max_dimensions;
  try {
    // The queue holds the unit only once Append has returned; until then it must be deleted here
    // if a raise passes through.
    made_queue(this, fixed_, kSmallListCapacity)->Append(this, unit);
  } catch (const e66_Exception&) {
    delete unit;
    throw;
  }
  return 1;
}

void r66_FrameType::RegisterVariableChannel(uint32_t index) {
  auto* record = new (std::nothrow) r66_VariableChannel();
  if (record == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  record->channel_index = index;
  try {
    made_queue(this, variables_, kSmallListCapacity)->Append(this, record);
  } catch (const e66_Exception&) {
    delete record;
    throw;
  }
}

void r66_FrameType::FreeLayout() {
  // Transfers worked out from the layout must be given up before it goes. The method also runs
  // with nothing laid out, as before the first layout, so each queue is tested for null.
  TransfersChanged();
  free_coordinate_map();
  // The records were made one by one with new, so they are deleted through the queue before the
  // queue itself goes.
  if (fixed_ != nullptr) fixed_->DeleteAll(this);
  fixed_.reset();
  if (variables_ != nullptr) variables_->DeleteAll(this);
  variables_.reset();
  layout_.reset();
  layout_count_ = 0;
  frame_numbers_.reset();
  frame_number_room_ = 0;
}

void r66_FrameType::ensure_frame_numbers(uint32_t n) {
  // The room only grows until the layout is freed. A larger array starts at zero and the earlier
  // numbers are not carried over, so it must be sized before it is filled.
  if (n <= frame_number_room_ && frame_numbers_ != nullptr) return;
  frame_numbers_ = new_array<uint32_t>(this, n);
  frame_number_room_ = n;
}

}  // namespace framesrv

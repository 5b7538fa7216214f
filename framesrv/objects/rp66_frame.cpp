#include "framesrv/objects/rp66_frame.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_channel_aggregates.h"
#include "framesrv/objects/r66_channel_descriptor.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_file.h"
#include "framesrv/objects/rp66_file_holder.h"
#include "framesrv/objects/rp66_frame_holder.h"
#include "framesrv/objects/rp66_frame_memory.h"
#include "framesrv/objects/rp66_holders.h"
#include "framesrv/objects/rp66_shared.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// The code a channel of that code is delivered in: its engine code mapped
// to the API's type and back; the code itself when it has no API type, or
// when the engine does not turn one element of it into one of that code
// (FSING1 gives two values an element, FSING2, FDOUB1 and FDOUB2 none):
// its elements then arrive whole, their value first.
int32_t delivered_code(int32_t code) {
  Rp66Repcode type = kRp66NoType;
  E66RepcodeToRp66(type, static_cast<e66_Repcode>(code));
  if (type == kRp66NoType) return code;
  e66_Repcode normalised = NOREPCODE;
  Rp66RepcodeToE66(normalised, type);
  const ConversionUnits units = conversion_units(code, normalised);
  if (!conversion_supported(code, normalised) || units.source != 1 || units.target != 1) {
    return code;
  }
  return normalised;
}

// A channel's room in elements: the larger of its largest element count
// and its element count (a file whose ELEMENT-LIMIT is below its DIMENSION
// would have its samples written past their room).
uint32_t room_of(r66_ChannelDescriptor* d) {
  uint32_t largest = 0;
  uint32_t count = 0;
  d->GetMaxElementCount(&largest);
  d->GetElementCount(&count);
  return std::max(largest, count);
}

bool holds_pointers(int32_t code) { return repcode_info(code).free != nullptr; }

// Where a channel of the code may start at or after offset: channels
// follow one another without padding, but samples that hold pointers
// (texts, names, references) start where a pointer may stand.
uint64_t start_for(int32_t code, uint64_t offset) {
  if (!holds_pointers(code)) return offset;
  constexpr uint64_t kPointer = alignof(void*);
  return (offset + kPointer - 1) / kPointer * kPointer;
}

// The size record of an explicitly sized read descriptor, with room for the
// channel's largest dimension count, given to the descriptor: each record
// read fills it.
std::shared_ptr<rp66_ChannelSizes> sizes_of(r66_ChannelDescriptor* d, r66_Object* channel) {
  uint32_t elements = 0;
  uint32_t dimensions = 0;
  ChannelLimits(d, channel, &elements, &dimensions);
  auto sizes = std::make_shared<rp66_ChannelSizes>();
  sizes->dimensions.assign(std::max<uint32_t>(dimensions, 1), 0);
  sizes->info.dimensions = sizes->dimensions.data();
  d->SetSizeBuffer(&sizes->info);
  return sizes;
}

// The size record of an explicitly sized descriptor of a write setup with
// a buffer of its own, given to the descriptor: the size the CHANNEL object
// states (its DIMENSION, or its AGGREGATE for a channel sized by
// AGGREGATE-LIMIT; one element without either), which every record
// written carries. Without one every record was written with a size of no
// dimensions: the samples were lost.
std::shared_ptr<rp66_ChannelSizes> stated_sizes_of(r66_ChannelDescriptor* d, r66_Object* channel) {
  int32_t kind = kNoSizeKind;
  ChannelSizeKind(d, channel, &kind);
  const r66_UlongValues stated(d, channel,
                               kind == kAggregateKind ? kAggregateLabel : kDimensionLabel);
  auto sizes = std::make_shared<rp66_ChannelSizes>();
  if (stated.present()) {
    sizes->dimensions.assign(stated.data(), stated.data() + stated.count());
  } else {
    sizes->dimensions.assign(1, 1);
  }
  sizes->info.dimension_count = static_cast<uint32_t>(sizes->dimensions.size());
  sizes->info.dimensions = sizes->dimensions.data();
  d->SetSizeBuffer(&sizes->info);
  return sizes;
}

// Which place among CHANNELS a setup binds a chosen channel to: the first
// time it is chosen its first place, the next time its second, and so on
// (a channel CHANNELS names twice is read and written in both places);
// chosen more often than `listed` names it, its first place again.
uint32_t next_place(std::map<const Rp66Channel*, uint32_t>& chosen, const Rp66Channel* channel,
                    const std::vector<Rp66Channel*>& listed) {
  const uint32_t occurrence = chosen[channel]++;
  const auto places = static_cast<uint32_t>(std::count(listed.begin(), listed.end(), channel));
  return occurrence < places ? occurrence : 0;
}

char* at_offset(char* buffer, uint32_t offset) {
  return buffer != nullptr ? buffer + offset : nullptr;
}

// Binds the place's descriptor to its bytes in buffer (none for null), or
// to the frame's own slots.
void bind(const rp66_ChannelPlace& place, char* buffer) {
  if (place.descriptor == nullptr) return;
  if (place.own_slots) {
    place.descriptor->SetData(place.own_slots->get(), place.code, 0);
  } else {
    place.descriptor->SetData(at_offset(buffer, place.offset), place.code, 0);
  }
}

// The pointers of the frame's own slots into buffer, after a transfer.
void hand_over(const std::vector<rp66_ChannelPlace>& places, char* buffer) {
  if (buffer == nullptr) return;
  for (const rp66_ChannelPlace& place : places) {
    if (place.own_slots) std::memcpy(buffer + place.offset, place.own_slots->get(), place.bytes);
  }
}

// A record's kept samples given back, apart from forget_record: inlined
// there, their arrays' destruction made every record of one frame (which
// keeps none) pay for the registers it needs.
[[gnu::noinline]] void drop_kept(pRp66Frame::RecordSamples& samples) { samples = {}; }

// The frame type's values moved to their places (the preview's or the
// frame's).
void transfer_values(r66_FrameType& type, bool preview) {
  if (preview) {
    type.TransferPreview(nullptr);
  } else {
    type.Transfer(nullptr);
  }
}

}  // namespace

pRp66Frame::~pRp66Frame() { drop_frame_type(); }

void pRp66Frame::drop_frame_type() {
  // The slots and arrays first (they were made on the frame type), then
  // the frame type with its descriptors.
  places.clear();
  places_with_own_slots = 0;
  preview.clear();
  samples = {};
  preview_samples = {};
  frame_numbers.clear();
  frame_at = 0;
  delete frame_type;
  frame_type = nullptr;
  object = nullptr;
}

Rp66Frame::Rp66Frame() : holder_(new pRp66Frame()) {}

Rp66Frame::Rp66Frame(pRp66Frame* holder, std::string_view name_text, std::size_t identifierAt)
    : name_text_(name_text.data()),
      // A record holds less than 4 GiB: the lengths fit.
      name_length_(static_cast<uint32_t>(name_text.size())),
      identifier_at_(static_cast<uint32_t>(identifierAt)),
      holder_(holder) {}

Rp66Frame* Rp66Frame::MakeIn(rp66_FrameMemory& memory, std::string_view name_text,
                             std::size_t identifierAt) {
  constexpr std::size_t kHolderAt =
      (sizeof(Rp66Frame) + alignof(pRp66Frame) - 1) / alignof(pRp66Frame) * alignof(pRp66Frame);
  constexpr std::size_t kTextAt = kHolderAt + sizeof(pRp66Frame);
  void* block = memory.Allocate(kTextAt + name_text.size());
  if (block == nullptr) throw std::bad_alloc();
  char* const bytes = static_cast<char*>(block);
  if (!name_text.empty()) std::memcpy(bytes + kTextAt, name_text.data(), name_text.size());
  auto* holder = new (bytes + kHolderAt) pRp66Frame();
  auto* frame = new (block)
      Rp66Frame(holder, std::string_view(bytes + kTextAt, name_text.size()), identifierAt);
  frame->memory_ = &memory;
  frame->memory_place_ = memory.Made(frame);
  return frame;
}

void Rp66Frame::operator delete(Rp66Frame* frame, std::destroying_delete_t) {
  rp66_FrameMemory* const memory = frame->memory_;
  const uint32_t place = frame->memory_place_;
  frame->~Rp66Frame();
  if (memory == nullptr) {
    ::operator delete(frame);
  } else {
    memory->Gone(place);
  }
}

Rp66Frame::~Rp66Frame() {
  if (memory_ != nullptr) {
    holder_->~pRp66Frame();
  } else {
    delete holder_;
  }
}

void Rp66Frame::leave_file() {
  holder_->drop_frame_type();
  channels_.clear();
  selection_.clear();
  owner_ = nullptr;
}

int32_t Rp66Frame::GetName(std::string& name) const {
  name = name_text().substr(identifier_at_);
  return 1;
}

int32_t Rp66Frame::GetObname(std::string& text) const {
  text = name_text();
  return 1;
}

int32_t Rp66Frame::GetDescription(std::string& text) const {
  text = description_;
  return 1;
}

int32_t Rp66Frame::GetIndexType(std::string& text) const {
  text = index_type_;
  return 1;
}

int32_t Rp66Frame::GetDirection(std::string& text) const {
  text = direction_;
  return 1;
}

void Rp66Frame::GetSpacing(int32_t& value, std::string& units) const {
  value = truncate_to_int(spacing_);
  units = spacing_units_;
}

void Rp66Frame::GetSpacing(float& value, std::string& units) const {
  value = spacing_;
  units = spacing_units_;
}

int32_t Rp66Frame::GetIndexMin() const { return truncate_to_int(index_min_); }
void Rp66Frame::GetIndexMin(int32_t& value) const { value = GetIndexMin(); }
void Rp66Frame::GetIndexMin(float& value) const { value = index_min_; }
void Rp66Frame::GetIndexMin(int32_t& value, std::string& units) const {
  value = GetIndexMin();
  units = index_min_units_;
}
void Rp66Frame::GetIndexMin(float& value, std::string& units) const {
  value = index_min_;
  units = index_min_units_;
}

int32_t Rp66Frame::GetIndexMax() const { return truncate_to_int(index_max_); }
void Rp66Frame::GetIndexMax(int32_t& value) const { value = GetIndexMax(); }
void Rp66Frame::GetIndexMax(float& value) const { value = index_max_; }
void Rp66Frame::GetIndexMax(int32_t& value, std::string& units) const {
  value = GetIndexMax();
  units = index_max_units_;
}
void Rp66Frame::GetIndexMax(float& value, std::string& units) const {
  value = index_max_;
  units = index_max_units_;
}

int32_t Rp66Frame::PutIndexMin(float value) {
  if (owner_ == nullptr || holder_->object == nullptr) return 0;
  return owner_->holder_->PutValue(holder_->object, kIndexMinLabel, platform::Variant::r4(value),
                                   0);
}

int32_t Rp66Frame::PutIndexMax(float value) {
  if (owner_ == nullptr || holder_->object == nullptr) return 0;
  return owner_->holder_->PutValue(holder_->object, kIndexMaxLabel, platform::Variant::r4(value),
                                   0);
}

void Rp66Frame::ClearChannels() {
  channels_.clear();
  selection_.clear();
  for (rp66_ChannelPlace& place : holder_->places) place.channel = nullptr;
  for (rp66_ChannelPlace& place : holder_->preview) place.channel = nullptr;
}

int32_t Rp66Frame::AddChannel(Rp66Channel&) { return 0; }

int32_t Rp66Frame::GetLogicalRecordSize() {
  if (holder_->frame_type == nullptr) return 4;
  const uint64_t length = holder_->frame_type->GetRecordLength() + 4;
  return static_cast<int32_t>(std::min<uint64_t>(length, std::numeric_limits<int32_t>::max()));
}

// ---- Setups ----

void Rp66Frame::forget_record() {
  pRp66Frame& h = *holder_;
  h.frame_numbers.clear();
  h.frame_at = 0;
  // Kept only for records of several frames.
  if (!h.samples.arrays.empty() || !h.samples.frame_elements.empty()) drop_kept(h.samples);
  if (!h.preview_samples.arrays.empty() || !h.preview_samples.frame_elements.empty()) {
    drop_kept(h.preview_samples);
  }
}

void Rp66Frame::drop_places() {
  forget_record();
  // Read descriptors of an earlier setup go: left bound, every transfer
  // would still fill their buffers, which the caller may have freed. Write
  // descriptors stay: the frame type writes only while they cover every
  // channel.
  for (rp66_ChannelPlace& place : holder_->places) {
    if (place.descriptor != nullptr && place.descriptor->GetAccessMode() == kReadAccess) {
      delete place.descriptor;
    }
  }
  holder_->places.clear();
  holder_->places_with_own_slots = 0;
}

int32_t Rp66Frame::lay_out(int32_t& bufferSize, ChannelList* channels, int32_t mode) {
  pRp66Frame& h = *holder_;
  bufferSize = 0;
  drop_places();
  selection_ = channels != nullptr ? *channels : channels_;
  if (h.frame_type == nullptr) return 1;
  uint64_t offset = 0;
  std::map<const Rp66Channel*, uint32_t> chosen;
  for (Rp66Channel* channel : selection_) {
    r66_ChannelDescriptor* d = h.frame_type->NewChannelDescriptorAt(
        channel->object_, next_place(chosen, channel, channels_));
    if (d == nullptr) continue;
    d->SetAccessMode(mode);
    int32_t code = 0;
    d->GetRepcode(&code);
    rp66_ChannelPlace place{channel, d, delivered_code(code), 0, 0, nullptr, nullptr};
    offset = start_for(place.code, offset);
    const uint64_t bytes =
        uint64_t{room_of(d)} * static_cast<uint64_t>(e66_NativeSize(h.frame_type, place.code));
    if (offset + bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      // No buffer of the API's int sizes holds the channels chosen.
      h.places.push_back(std::move(place));
      e66_Raise(h.frame_type, platform::kUtlGenericFailure);
    }
    place.offset = static_cast<uint32_t>(offset);
    place.bytes = static_cast<uint32_t>(bytes);
    if (mode == kReadAccess && holds_pointers(place.code)) {
      place.own_slots = std::make_unique<r66_ValueArray>(h.frame_type, place.code, room_of(d));
      ++h.places_with_own_slots;
    }
    if (d->IsExplicitlySized() != 0) {
      place.sizes = mode == kReadAccess ? sizes_of(d, channel->object_)
                                        : stated_sizes_of(d, channel->object_);
    }
    channel->offset_ = static_cast<int32_t>(place.offset);
    offset += bytes;
    h.places.push_back(std::move(place));
  }
  bufferSize = static_cast<int32_t>(offset);
  return 1;
}

int32_t Rp66Frame::SetupReadChannels(int32_t& bufferSize, ChannelList* channels,
                                     int32_t readAhead) {
  if (holder_->frame_type != nullptr) holder_->frame_type->SetReadAhead(readAhead);
  return lay_out(bufferSize, channels, kReadAccess);
}

int32_t Rp66Frame::SetupWriteChannels(int32_t& bufferSize, ChannelList* channels) {
  return lay_out(bufferSize, channels, kWriteAccess);
}

int32_t Rp66Frame::SetUserBuffer(char* buffer) {
  user_buffer_ = buffer;
  for (const rp66_ChannelPlace& place : holder_->places) bind(place, buffer);
  return 1;
}

int32_t Rp66Frame::SetupIndexPreview(int32_t& bufferSize) {
  pRp66Frame& h = *holder_;
  bufferSize = 0;
  if (h.frame_type == nullptr) return 1;
  h.frame_type->SetReadAhead(0);
  h.preview_samples = {};
  for (rp66_ChannelPlace& place : h.preview) delete place.descriptor;
  h.preview.clear();
  if (channels_.empty()) return 1;
  Rp66Channel* index = channels_.front();
  r66_ChannelDescriptor* d = h.frame_type->NewChannelDescriptorAt(index->object_, 0);
  if (d == nullptr) return 1;
  rp66_ChannelPlace place{index, d, 0, 0, 0, nullptr, nullptr};
  h.preview.push_back(std::move(place));
  d->SetAccessMode(kPreviewAccess);
  int32_t code = 0;
  d->GetRepcode(&code);
  rp66_ChannelPlace& preview = h.preview.front();
  preview.code = delivered_code(code);
  const uint64_t bytes =
      uint64_t{room_of(d)} * static_cast<uint64_t>(e66_NativeSize(h.frame_type, preview.code));
  if (bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    e66_Raise(h.frame_type, platform::kUtlGenericFailure);
  }
  preview.bytes = static_cast<uint32_t>(bytes);
  if (holds_pointers(preview.code)) {
    preview.own_slots = std::make_unique<r66_ValueArray>(h.frame_type, preview.code, room_of(d));
  }
  index->preview_offset_ = 0;
  bufferSize = static_cast<int32_t>(bytes);
  return 1;
}

int32_t Rp66Frame::SetUserPreviewBuffer(char* buffer) {
  preview_buffer_ = buffer;
  for (const rp66_ChannelPlace& place : holder_->preview) bind(place, buffer);
  return 1;
}

// ---- Reading ----

void Rp66Frame::take_record() {
  pRp66Frame& h = *holder_;
  uint32_t count = h.frame_type->GetFrameCount();
  // The numbers taken over the ones before, with zeros where none is given
  // (one at least): a record's one number is not cleared and copied anew.
  h.frame_numbers.resize(std::max<uint32_t>(count, 1));
  const uint32_t taken = h.frame_type->GetFrameNumbers(&count, h.frame_numbers.data());
  std::fill(h.frame_numbers.begin() + taken, h.frame_numbers.end(), 0);
}

int32_t Rp66Frame::NextFrame(int32_t& frameNumber) {
  pRp66Frame& h = *holder_;
  frameNumber = 0;
  if (h.frame_type == nullptr) return 0;
  if (h.frame_at + 1 < h.frame_numbers.size()) {
    ++h.frame_at;
    frameNumber = static_cast<int32_t>(h.frame_numbers[h.frame_at]);
    return 1;
  }
  forget_record();
  for (;;) {
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    if (h.frame_type->NextFrameRecord(&count, &first, &last) != 1) return 0;
    // A record of no frames holds no samples.
    if (count == 0) continue;
    if (count == 1) {
      // As take_record takes it: the record's one number is its first
      // (forget_record left none).
      h.frame_numbers.push_back(first);
    } else {
      take_record();
    }
    frameNumber = static_cast<int32_t>(h.frame_numbers[0]);
    return 1;
  }
}

void Rp66Frame::transfer_frame(std::vector<rp66_ChannelPlace>& places, char* buffer, bool preview) {
  pRp66Frame& h = *holder_;
  if (h.frame_numbers.size() > 1) {
    transfer_record_frame(places, buffer, preview);
    return;
  }
  transfer_values(*h.frame_type, preview);
  if (&places != &h.places || h.places_with_own_slots != 0) hand_over(places, buffer);
}

void Rp66Frame::transfer_record_frame(std::vector<rp66_ChannelPlace>& places, char* buffer,
                                      bool preview) {
  pRp66Frame& h = *holder_;
  r66_FrameType& type = *h.frame_type;
  const auto frames = static_cast<uint32_t>(h.frame_numbers.size());
  // A transfer delivers every frame of the record: into arrays of the
  // record's size, kept until the next record, from which the frame asked
  // for is copied.
  pRp66Frame::RecordSamples& samples = preview ? h.preview_samples : h.samples;
  if (samples.arrays.empty()) {
    for (const rp66_ChannelPlace& place : places) {
      uint32_t count = 0;
      if (place.descriptor != nullptr) place.descriptor->GetElementCount(&count);
      samples.frame_elements.push_back(count);
      samples.arrays.push_back(
          std::make_unique<r66_ValueArray>(&type, place.code, uint64_t{count} * frames));
    }
    try {
      for (std::size_t index = 0; index < places.size(); ++index) {
        if (places[index].descriptor != nullptr) {
          places[index].descriptor->SetData(samples.arrays[index]->get(), places[index].code, 0);
        }
      }
      transfer_values(type, preview);
    } catch (const e66_Exception&) {
      samples = {};
      for (const rp66_ChannelPlace& place : places) bind(place, buffer);
      throw;
    }
    for (const rp66_ChannelPlace& place : places) bind(place, buffer);
  }
  if (buffer == nullptr) return;
  for (std::size_t index = 0; index < places.size(); ++index) {
    const rp66_ChannelPlace& place = places[index];
    if (place.descriptor == nullptr) continue;
    const uint32_t count = samples.frame_elements[index];
    std::memcpy(buffer + place.offset, samples.arrays[index]->at(uint64_t{h.frame_at} * count),
                static_cast<std::size_t>(count) * native_size(place.code));
  }
}

int32_t Rp66Frame::DoRead() {
  if (holder_->frame_type != nullptr) transfer_frame(holder_->places, user_buffer_, false);
  return 1;
}

int32_t Rp66Frame::DoPreview() {
  if (holder_->frame_type != nullptr) transfer_frame(holder_->preview, preview_buffer_, true);
  return 1;
}

int32_t Rp66Frame::ReadNextFrame(int32_t& frameNumber) {
  if (NextFrame(frameNumber) != 1) return 0;
  DoRead();
  return 1;
}

Rp66Frame* Rp66Frame::ReadWhateverNextFrame(int32_t& frameNumber) {
  if (owner_ == nullptr || holder_->frame_type == nullptr) return nullptr;
  // A record of several frames goes on before the next record is read.
  if (Rp66Frame* pending = owner_->whatever_pending_; pending != nullptr) {
    pRp66Frame& p = *pending->holder_;
    if (p.frame_at + 1 < p.frame_numbers.size()) {
      pending->NextFrame(frameNumber);
      pending->DoRead();
      return pending;
    }
    owner_->whatever_pending_ = nullptr;
  }
  while (r66_Iflr* iflr = holder_->frame_type->ReadNextAnyIflr()) {
    if (iflr->ClassId() != kClassFrameType) continue;
    r66_Object* object = iflr->GetDescribedObject(0);
    r66_NameRecord name;
    if (object == nullptr || object->GetObname(&name) == 0) continue;
    Rp66Frame* frame = owner_->frame_named(owner_->holder_->KeptNameText(name));
    if (frame == nullptr || frame->holder_->frame_type != iflr) continue;
    if (static_cast<r66_FrameType*>(iflr)->GetFrameCount() == 0) continue;
    frame->forget_record();
    frame->take_record();
    frameNumber = static_cast<int32_t>(frame->holder_->frame_numbers[0]);
    frame->DoRead();
    if (frame->holder_->frame_numbers.size() > 1) owner_->whatever_pending_ = frame;
    return frame;
  }
  return nullptr;
}

// ---- Writing ----

int32_t Rp66Frame::SetupWriteChannelsFromReadBuffer(ChannelList* channels, Rp66Frame* readFrame) {
  pRp66Frame& h = *holder_;
  if (channels == nullptr) return 0;
  // Where readFrame's last read setup placed each channel, by identifier,
  // each place of a channel chosen twice in order.
  std::map<std::string, std::vector<const rp66_ChannelPlace*>> read_places;
  if (readFrame != nullptr) {
    for (const rp66_ChannelPlace& place : readFrame->holder_->places) {
      if (place.channel != nullptr && place.descriptor != nullptr) {
        read_places[std::string(place.channel->identifier())].push_back(&place);
      }
    }
  }
  drop_places();
  selection_ = *channels;
  r66_Attribute* names =
      h.object != nullptr ? h.object->FindAttributeQuiet(kChannelsLabel) : nullptr;
  if (names != nullptr && selection_.empty()) {
    // No channels: an empty CHANNELS (a count of 0 put with values would
    // keep the old count over an empty array); an absent one stays absent.
    if (names->IsNotAbsent() != 0) names->PutValues(nullptr, OBNAME, 0, 1, 0);
  } else if (names != nullptr) {
    const auto count = static_cast<uint32_t>(selection_.size());
    r66_ValueArray array(names, OBNAME, count);
    auto* slots = static_cast<e66_OBNAME*>(array.get());
    for (uint32_t index = 0; index < count; ++index) {
      const Rp66Channel& chosen = *selection_[index];
      slots[index].origin = chosen.origin_;
      slots[index].copy = chosen.copy_;
      slots[index].identifier = engine_text(names, chosen.identifier());
    }
    names->PutOBNAMEArray(static_cast<e66_OBNAME*>(array.get()), count);
    array.release();
  }
  if (h.frame_type == nullptr) return 1;
  std::map<const Rp66Channel*, uint32_t> chosen;
  std::map<std::string, std::size_t> written;
  for (Rp66Channel* channel : selection_) {
    const uint32_t occurrence = next_place(chosen, channel, channels_);
    auto found = read_places.find(std::string(channel->identifier()));
    if (found == read_places.end()) continue;
    // The n-th place of an identifier is written from its n-th read place
    // (from its last when it was read fewer times).
    const std::size_t nth = written[found->first]++;
    const rp66_ChannelPlace& read = *found->second[std::min(nth, found->second.size() - 1)];
    r66_ChannelDescriptor* d = h.frame_type->NewChannelDescriptorAt(channel->object_, occurrence);
    if (d == nullptr) continue;
    // Written from the read channel's bytes, in its code: a channel that
    // needs more room than the read one has would be written from the
    // bytes behind it.
    const uint64_t needs =
        uint64_t{room_of(d)} * static_cast<uint64_t>(e66_NativeSize(d, read.code));
    if (needs > read.bytes) {
      delete d;
      continue;
    }
    d->SetAccessMode(kWriteAccess);
    // An explicitly sized channel is written in the size of the record its
    // samples were read from.
    if (d->IsExplicitlySized() != 0 && read.sizes != nullptr) d->SetSizeBuffer(&read.sizes->info);
    channel->offset_ = static_cast<int32_t>(read.offset);
    h.places.push_back({channel, d, read.code, read.offset, read.bytes, nullptr, read.sizes});
  }
  return 1;
}

int32_t Rp66Frame::WriteNextFrame() {
  if (holder_->frame_type == nullptr) return 0;
  try {
    holder_->frame_type->WriteFrames(1, nullptr, nullptr);
  } catch (const e66_Exception&) {
    return 0;
  }
  return 1;
}

}  // namespace framesrv

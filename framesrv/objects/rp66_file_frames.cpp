// Rp66File: the frames of the current logical file, made from its FRAME
// objects and deleted; static data cloned from another file; the sizes of
// the records read added up.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_record_object.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_attributes_by_place.h"
#include "framesrv/objects/rp66_file.h"
#include "framesrv/objects/rp66_file_holder.h"
#include "framesrv/objects/rp66_frame_holder.h"
#include "framesrv/objects/rp66_frame_memory.h"
#include "framesrv/objects/rp66_holders.h"
#include "framesrv/objects/rp66_shared.h"

namespace framesrv {
namespace {

// The attributes a FRAME's API frame shows, in the order of kFrameLabels.
enum FrameField : std::size_t {
  kDescription,
  kIndexType,
  kDirection,
  kSpacing,
  kEncrypted,
  kIndexMin,
  kIndexMax,
  kChannels,
  kFrameFields
};
constexpr std::array<const char*, kFrameFields> kFrameLabels = {
    kDescriptionLabel, kIndexTypeLabel, kDirectionLabel, kSpacingLabel,
    kEncryptedLabel,   kIndexMinLabel,  kIndexMaxLabel,  kChannelsLabel};
using FrameAttributeFinder = rp66_AttributesByPlace<kFrameFields>;

// The OBNAME value of CHANNELS at a one-based index.
e66_OBNAME channel_name_at(const r66_Attribute::ValuesRead& names, uint32_t index) {
  e66_OBNAME name{};
  std::memcpy(
      &name,
      static_cast<const unsigned char*>(names.values) + uint64_t{index - 1} * native_size(OBNAME),
      sizeof name);
  return name;
}

std::string_view identifier_of(const e66_OBNAME& name) {
  return name.identifier != nullptr ? std::string_view(name.identifier) : std::string_view();
}

// The channels' table's key for the CHANNELS value at a one-based index,
// written in room where it is made: a name's text with its identifier as
// the record holds it, as each channel's name text is made
// (obname_held_text), any other value's text as Texts reads it.
std::string_view channel_key_at(const r66_Attribute::ValuesRead& names, uint32_t index,
                                std::string& room) {
  if (names.code != OBNAME) return pRp66File::TextViewAt(names, index, room);
  const e66_OBNAME name = channel_name_at(names, index);
  return obname_held_text(room, name.origin, name.copy, identifier_of(name));
}

}  // namespace

Rp66Frame* Rp66File::frame_named(std::string_view text) const {
  for (Rp66Frame* frame : frames_) {
    if (frame->name_text() == text) return frame;
  }
  return nullptr;
}

Rp66File::FrameList* Rp66File::ReadFrameObjects() {
  // The frames before go, and their memory with them (also when every one
  // was deleted alone: their blocks stayed in it).
  ClearFrames();
  r66_LogicalFile* file = current();
  FrameAttributeFinder finder(kFrameLabels);
  // Reused from name to name: the text of a CHANNELS value that is no text,
  // and a frame's name text.
  std::string channel_name_room;
  std::string name_room;
  // The place in the channels' list of the channel a FRAME's next name
  // likely names.
  std::size_t next_guess = 0;
  const std::vector<r66_Set*> sets = sets_of_type(kFrameSetType);
  std::size_t count = 0;
  for (r66_Set* set : sets) count += static_cast<std::size_t>(set->GetObjectCount());
  // Room for every frame first: a frame made is in the list at once.
  frames_.reserve(count);
  frame_memory_ = std::make_unique<rp66_FrameMemory>(count);
  for (r66_Set* set : sets) {
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_Object* object = set->GetObjectAt(index);
      const std::string_view identifier = object->Identifier();
      const std::string_view name =
          obname_held_text(name_room, object->Origin(), object->CopyNumber(), identifier);
      Rp66Frame* frame = Rp66Frame::MakeIn(*frame_memory_, name, name.size() - identifier.size());
      frames_.push_back(frame);
      pRp66Frame& fh = *frame->holder_;
      fh.object = object;
      frame->owner_ = this;
      const FrameAttributeFinder::Views attributes = finder.Find(object);
      frame->description_ = pRp66File::FirstText(attributes[kDescription]);
      frame->index_type_ = pRp66File::FirstText(attributes[kIndexType]);
      frame->direction_ = pRp66File::FirstText(attributes[kDirection]);
      frame->spacing_ = pRp66File::FirstFloat(attributes[kSpacing], frame->spacing_units_);
      frame->encrypted_ = pRp66File::FirstInt(attributes[kEncrypted]);
      frame->index_min_ = pRp66File::FirstFloat(attributes[kIndexMin], frame->index_min_units_);
      frame->index_max_ = pRp66File::FirstFloat(attributes[kIndexMax], frame->index_max_units_);
      // Each name's key made once, from the value as it is held, and the
      // channels' table asked with it (no variant between). A FRAME mostly
      // names channels in the order of their set: while no two channels
      // share a name, the channel behind the one found last is compared
      // with the name first, and is the one the table would find when the
      // name is its own.
      r66_Attribute::ValuesRead names;
      if (pRp66File::PresentValues(attributes[kChannels], &names)) {
        frame->channels_.reserve(names.count);
        const bool guessed = names.code == OBNAME && channel_by_name_.NamesUnique();
        for (uint32_t name = 1; name <= names.count; ++name) {
          Rp66Channel* found = nullptr;
          if (guessed && next_guess < channels_.size()) {
            const e66_OBNAME value = channel_name_at(names, name);
            Rp66Channel* guess = channels_[next_guess];
            if (guess->IsNamed(value.origin, value.copy, identifier_of(value))) found = guess;
          }
          if (found == nullptr) {
            found = channel_by_name_.Find(channel_key_at(names, name, channel_name_room));
          }
          if (found != nullptr) {
            frame->channels_.push_back(found);
            next_guess = std::size_t{found->place_} + 1;
          }
        }
      }
      // Its reader: frame data (type 0), neither encrypted nor checksummed.
      b66_RecordDescriptor data;
      fh.frame_type = file->NewFrameType(&data, object);
      if (fh.frame_type != nullptr) {
        uint32_t limit = 1;
        fh.frame_type->GetFramesPerIflrLimit(&limit);
        fh.frames_per_record_limit = limit;
      }
    }
  }
  return &frames_;
}

void Rp66File::ClearFrames() {
  whatever_pending_ = nullptr;
  // The last made first: each frame type leaves the end of the logical
  // file's list.
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) delete *frame;
  frames_.clear();
  if (frame_memory_ == nullptr) return;
  // Frames a caller took out of the list live on in the memory, which stays
  // until the last of them is deleted; their frame types are the logical
  // file's, which may end before them.
  frame_memory_->ForEachAlive([](Rp66Frame& kept) { kept.leave_file(); });
  rp66_FrameMemory::LetGo(std::move(frame_memory_));
}

int32_t Rp66File::Delete(Rp66Frame* frame) {
  if (frame == nullptr) return 1;
  r66_Object* object = frame->holder_->object;
  auto found = std::find(frames_.begin(), frames_.end(), frame);
  if (found != frames_.end()) {
    // The frame (and its frame type, bound to the object) goes first; its
    // block stays in the frames' memory until they all go.
    frames_.erase(found);
    if (whatever_pending_ == frame) whatever_pending_ = nullptr;
    delete frame;
  }
  if (object != nullptr) object->Delete();
  return 1;
}

void Rp66File::CloneStaticData(Rp66File& source, ChannelList*& channels, FrameList*& frames) {
  r66_LogicalFile* from = source.current();
  r66_LogicalFile* into = current();
  if (from != nullptr && into != nullptr) {
    r66_Set* first_origin = nullptr;
    r66_Set* source_origin = nullptr;
    for (int32_t index = 0; index < from->GetSetCount(); ++index) {
      r66_Set* set = from->GetSetAt(index);
      r66_Set* copy = into->CloneSet(set);
      if (first_origin == nullptr && copy != nullptr && set->IsOfType(0, kOriginSetType) != 0) {
        first_origin = copy;
        source_origin = set;
      }
    }
    r66_Object* model = source_origin != nullptr ? source_origin->GetObjectAt(0) : nullptr;
    r66_Object* copied = first_origin != nullptr ? first_origin->GetObjectAt(0) : nullptr;
    int32_t code = 0;
    int32_t length = 0;
    std::string units;
    platform::Variant present;
    if (model != nullptr && copied != nullptr &&
        holder_->GetValue(model, kFileIdLabel, &code, units, present, &length) == 1) {
      r66_FileHeaderDescriptor header;
      into->GetHeader(&header);
      holder_->PutValue(copied, kFileIdLabel, platform::Variant::text(header.id), length);
    }
  }
  ReadChannelObjects();
  ReadFrameObjects();
  channels = &channels_;
  frames = &frames_;
}

void Rp66File::install_size_callbacks(uint32_t* total, bool on) {
  r66_LogicalFile* file = current();
  if (file == nullptr) return;
  const r66_ArrivalCallback general{on ? &SumIflrSize : nullptr, on ? total : nullptr};
  file->GetCatchAllObject()->SetArrivalCallback(&general);
  file->GetEncryptedRecordObject()->SetArrivalCallback(&general);
  const r66_ArrivalCallback known{on ? &SumKnownIflrSize : nullptr, on ? total : nullptr};
  for (Rp66Frame* frame : frames_) {
    if (frame->holder_->frame_type != nullptr) {
      frame->holder_->frame_type->SetArrivalCallback(&known);
    }
  }
}

void Rp66File::StartSumIflrSize(uint32_t* total) { install_size_callbacks(total, true); }

void Rp66File::StopSumIflrSize() { install_size_callbacks(nullptr, false); }

}  // namespace framesrv

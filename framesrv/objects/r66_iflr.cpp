// IFLR objects: binding to the data descriptor, records received, held and
// read again, the values of the current record, writing and copying.

#include "framesrv/objects/r66_iflr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/v66_rereadable_file.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_session.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// An RP66 V1 record's modifier, from the buffer that holds it (null: none):
// the record's own type says. An object that takes an end-of-data record
// keeps the type of its data.
int32_t v1_modifier(const f66_RecordBuffer* buffer) {
  return buffer != nullptr && buffer->descriptor.type == kEndOfDataRecordType ? kEndOfDataModifier
                                                                              : kDataRecordModifier;
}

bool undecryptable(const f66_Component& c) {
  return c.descriptor.encrypted != 0 && c.descriptor.undecryptable != 0;
}

}  // namespace

uint64_t r66_IflrData::MemoryFor(uint64_t capacity) {
  const uint64_t bytes = sizeof(r66_IflrData) + capacity;
  return bytes <= r66_HeldRecordChunks::LargestPiece() ? r66_HeldRecordChunks::PieceBytes(bytes)
                                                       : bytes;
}

uint64_t r66_IflrData::memory() const {
  // One look at the rare cases' part: without it (every small record held)
  // the block is all.
  const bool beyond = beyond_ != nullptr;
  const uint64_t block =
      sizeof(r66_IflrData) + uint64_t{beyond ? beyond_->inside_capacity : inside_capacity_};
  const uint64_t own = carved_ != 0 ? r66_HeldRecordChunks::PieceBytes(block) : block;
  if (!beyond || beyond_->body == nullptr) return own;
  return own + beyond_->capacity;
}

std::unique_ptr<r66_IflrData> r66_IflrData::MakeView() {
  std::unique_ptr<r66_IflrData> view = Make(sizeof(uint8_t*));
  if (view == nullptr) return nullptr;
  view->lent_ = 1;
  view->read_back = 1;
  return view;
}

std::unique_ptr<r66_IflrData> r66_IflrData::make_wide(std::unique_ptr<r66_IflrData> record,
                                                      uint32_t capacity) {
  if (record->go_beyond() == 0) return nullptr;
  record->beyond_->inside_capacity = capacity;
  record->beyond_->capacity = capacity;
  return record;
}

int32_t r66_IflrData::go_beyond() {
  if (beyond_ != nullptr) return 1;
  beyond_.reset(new (std::nothrow) r66_RecordBeyondFields());
  if (beyond_ == nullptr) return 0;
  beyond_->inside_capacity = inside_capacity_;
  beyond_->capacity = inside_capacity_;
  beyond_->used = used_;
  return 1;
}

int32_t r66_IflrData::KeepPosition() {
  if (go_beyond() == 0) return 0;
  positioned_ = 1;
  return 1;
}

int32_t r66_IflrData::SetCapacity(uint32_t n) {
  const uint32_t inside = inside_capacity();
  if (n <= inside) {
    // Without the rare cases' part the capacity is the block's already, and
    // the bytes used within it.
    if (beyond_ != nullptr) {
      beyond_->body.reset();
      beyond_->capacity = inside;
      beyond_->used = std::min(beyond_->used, inside);
    }
    return 1;
  }
  if (n != capacity()) {
    if (go_beyond() == 0) return 0;
    beyond_->body.reset(new (std::nothrow) uint8_t[n]);
    if (beyond_->body == nullptr) {
      beyond_->capacity = inside;
      beyond_->used = std::min(beyond_->used, inside);
      return 0;
    }
  }
  beyond_->capacity = n;
  beyond_->used = std::min(beyond_->used, n);
  return 1;
}

void r66_HeldList::Append(e66_Root* origin, r66_IflrData* record) {
  // Every record a reading holds comes here: straight to the end, without
  // InsertAt's index.
  if (count_ == UINT32_MAX) e66_Raise(origin, platform::kUtlGenericFailure);
  try {
    records_.push_back(slot_of(record));
  } catch (const std::bad_alloc&) {
    e66_Raise(origin, platform::kUtlGenericFailure);
  }
  last_is_run_ = false;
  ++count_;
}

bool r66_HeldList::AppendInFile(e66_Root* origin, const std::shared_ptr<v66_RereadableFile>& file,
                                const r66_FilePlace& place) {
  if (place.offset < 0 || place.offset > kLargestFileOffset || place.length > kLargestFileLength ||
      place.data_start > kLargestFileDataStart) {
    return false;
  }
  if (file_ != file) {
    if (in_file_ > 0) return false;
    file_ = file;
    window_used_ = 0;
  }
  if (count_ == UINT32_MAX) e66_Raise(origin, platform::kUtlGenericFailure);
  const Slot slot = place_slot(place);
  if (last_is_run_) {
    // The run at the end goes on when the place is its next.
    const Slot first = *last_run_;
    Slot& follower = *last_follower_;
    const auto stride = static_cast<int64_t>(follower & UINT32_MAX);
    const uint64_t count = follower >> 32;
    if (((first ^ slot) & kShapeBits) == 0 && count < UINT32_MAX &&
        offset_of(first) + stride * static_cast<int64_t>(count) == place.offset) {
      follower += Slot{1} << 32;
      ++count_;
      ++in_file_;
      return true;
    }
  }
  try {
    Slot* last = records_.empty() ? nullptr : &records_.back();
    const int64_t stride = last != nullptr ? place.offset - offset_of(*last) : 0;
    if (!last_is_run_ && last != nullptr && in_file(*last) && ((*last ^ slot) & kShapeBits) == 0 &&
        stride > 0 && stride <= UINT32_MAX) {
      // A place behind one of its shape: the two make a run (a deque's
      // elements stay where they are as others join or leave its ends).
      records_.push_back(static_cast<Slot>(stride) | Slot{2} << 32);
      *last |= kRunBit;
      last_run_ = last;
      last_follower_ = &records_.back();
      last_is_run_ = true;
      ++runs_;
    } else {
      records_.push_back(slot);
      last_is_run_ = false;
    }
  } catch (const std::bad_alloc&) {
    e66_Raise(origin, platform::kUtlGenericFailure);
  }
  ++count_;
  ++in_file_;
  return true;
}

void r66_HeldList::fill_window(int64_t offset, uint32_t length, std::size_t behind) {
  if (window_ == nullptr) {
    window_ = e66_AllocatePlaced(kFileWindowBytes, e66_PagePlace::file_window);
    if (window_ == nullptr) e66_Raise(owner_, platform::kUtlGenericFailure);
  }
  // The places held behind it that fit in the window are read with it
  // (held in the order they were met, they follow it in the file); the
  // first that does not fit ends the window.
  int64_t end = offset + length;
  const int64_t window_end = offset + kFileWindowBytes;
  for (std::size_t k = behind; k < records_.size(); ++k) {
    const Slot next = records_[k];
    if (!in_file(next)) continue;
    const int64_t first = offset_of(next);
    const int64_t next_length = length_of(next);
    if (first < offset || first + next_length > window_end) break;
    if (!is_run(next)) {
      end = std::max(end, first + next_length);
      continue;
    }
    const Slot follower = records_[++k];
    const auto stride = static_cast<int64_t>(follower & UINT32_MAX);
    const auto count = static_cast<int64_t>(follower >> 32);
    const int64_t fitting = std::min(count, (window_end - next_length - first) / stride + 1);
    end = std::max(end, first + stride * (fitting - 1) + next_length);
    if (fitting < count) break;
  }
  window_used_ = 0;
  if (!file_->ReadAt(offset, window_.get(), static_cast<uint32_t>(end - offset))) {
    e66_Raise(owner_, R66::SesContextInvalid);
  }
  window_start_ = offset;
  window_used_ = static_cast<uint32_t>(end - offset);
}

r66_HeldList::~r66_HeldList() {
  DeleteAll();
  if (view_ != nullptr) view_->Unlend();
}

inline r66_IflrData* r66_HeldList::read_back(Slot slot, std::size_t behind) {
  const uint32_t length = length_of(slot);
  const int64_t offset = offset_of(slot);
  // Within the window (a type's places in turn, mostly): the view shows
  // the next, without a call that would need registers kept.
  if (offset < window_start_ || offset + length > window_start_ + window_used_ ||
      view_ == nullptr) {
    return read_back_refilled(slot, behind);
  }
  view_->View(window_.get() + (offset - window_start_), length);
  view_->data_start = static_cast<uint16_t>(slot >> 2 & kLargestFileDataStart);
  return view_.get();
}

r66_IflrData* r66_HeldList::read_back_refilled(Slot slot, std::size_t behind) {
  const uint32_t length = length_of(slot);
  const int64_t offset = offset_of(slot);
  if (offset < window_start_ || offset + length > window_start_ + window_used_) {
    fill_window(offset, length, behind);
  }
  if (view_ == nullptr) {
    view_ = r66_IflrData::MakeView();
    if (view_ == nullptr) e66_Raise(owner_, platform::kUtlGenericFailure);
  }
  return read_back(slot, behind);
}

r66_IflrData* r66_HeldList::read_own_copy(Slot slot) {
  const uint32_t length = length_of(slot);
  std::unique_ptr<r66_IflrData> record = r66_IflrData::Make(length, images_);
  if (record == nullptr) e66_Raise(owner_, platform::kUtlGenericFailure);
  if (length > 0 && !file_->ReadAt(offset_of(slot), record->data(), length)) {
    e66_Raise(owner_, R66::SesContextInvalid);
  }
  record->set_used(length);
  record->data_start = static_cast<uint16_t>(slot >> 2 & kLargestFileDataStart);
  record->read_back = 1;
  return record.release();
}

r66_IflrData* r66_HeldList::take_from_run() {
  if (front_run_ == nullptr) {
    front_run_ = &records_[0];
    front_follower_ = &records_[1];
  }
  const Slot first = *front_run_;
  Slot& follower = *front_follower_;
  --count_;
  --in_file_;
  if ((follower >> 32) > 1) {
    *front_run_ = moved(first, static_cast<int64_t>(follower & UINT32_MAX));
    follower -= Slot{1} << 32;
    return read_back(first & ~kRunBit, 0);
  }
  // The run's last place.
  front_run_ = nullptr;
  if (records_.size() == 2) last_is_run_ = false;
  records_.pop_front();
  records_.pop_front();
  --runs_;
  return read_back(first & ~kRunBit, 0);
}

void r66_HeldList::spell_out_runs() {
  if (runs_ == 0) return;
  try {
    std::deque<Slot, r66_ChunkAllocator<Slot>> spelt(records_.get_allocator());
    for (std::size_t k = 0; k < records_.size(); ++k) {
      const Slot slot = records_[k];
      if (!in_file(slot) || !is_run(slot)) {
        spelt.push_back(slot);
        continue;
      }
      const Slot follower = records_[++k];
      const auto stride = static_cast<int64_t>(follower & UINT32_MAX);
      const Slot place = slot & ~kRunBit;
      for (uint64_t n = 0; n < (follower >> 32); ++n) {
        spelt.push_back(moved(place, stride * static_cast<int64_t>(n)));
      }
    }
    records_.swap(spelt);
  } catch (const std::bad_alloc&) {
    e66_Raise(owner_, platform::kUtlGenericFailure);
  }
  runs_ = 0;
  last_is_run_ = false;
  front_run_ = nullptr;
}

void r66_HeldList::InsertAt(e66_Root* origin, r66_IflrData* record, uint32_t index) {
  if (count_ == UINT32_MAX) e66_Raise(origin, platform::kUtlGenericFailure);
  if (index < count_) spell_out_runs();
  try {
    if (index >= count_) {
      records_.push_back(slot_of(record));
    } else {
      records_.insert(records_.begin() + index, slot_of(record));
    }
  } catch (const std::bad_alloc&) {
    e66_Raise(origin, platform::kUtlGenericFailure);
  }
  if (index >= count_) last_is_run_ = false;
  ++count_;
}

r66_IflrData* r66_HeldList::RemoveAt(uint32_t index) {
  if (index == 0) return RemoveFirst();
  return remove_inside(index);
}

r66_IflrData* r66_HeldList::remove_inside(uint32_t index) {
  if (index >= count_) return nullptr;
  spell_out_runs();
  const Slot slot = records_[index];
  records_.erase(records_.begin() + index);
  --count_;
  if (!in_file(slot)) return record_of(slot);
  --in_file_;
  return read_back(slot, index);
}

r66_IflrData* r66_HeldList::RemoveFirst() {
  // Every record a reading takes comes from the front: no iterator walked
  // to an index, no count.
  if (records_.empty()) return nullptr;
  const Slot slot = records_.front();
  if (in_file(slot) && is_run(slot)) return take_from_run();
  records_.pop_front();
  if (records_.empty()) last_is_run_ = false;
  --count_;
  if (!in_file(slot)) return record_of(slot);
  --in_file_;
  return read_back(slot, 0);
}

r66_IflrData* r66_HeldList::GetAt(uint32_t index) {
  if (index >= count_) return nullptr;
  spell_out_runs();
  Slot& slot = records_[index];
  if (in_file(slot)) {
    slot = slot_of(read_own_copy(slot));
    --in_file_;
  }
  return record_of(slot);
}

bool r66_HeldList::InFile(uint32_t index) {
  if (index >= count_) return false;
  spell_out_runs();
  return in_file(records_[index]);
}

void r66_HeldList::DeleteAll() {
  while (!records_.empty()) {
    const Slot slot = records_.front();
    records_.pop_front();
    if (!in_file(slot)) {
      delete record_of(slot);
    } else if (is_run(slot)) {
      records_.pop_front();
    }
  }
  count_ = 0;
  in_file_ = 0;
  runs_ = 0;
  last_is_run_ = false;
  front_run_ = nullptr;
}

r66_Iflr::r66_Iflr(r66_LogicalFile* file) : r66_RecordObject(file) {
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_Iflr::~r66_Iflr() { Tini(); }

void r66_Iflr::Init() {
  read_ahead_ = 0;
  position_ = 0;
  end_of_data_ = {};
  attach_to_parent(kClassIflr);
}

void r66_Iflr::Tini() {
  teardown_step(this, [this] { DropHeldRecords(); });
  // The image first: it may be the held list's view.
  image_.reset();
  held_.reset();
  detach_from_parent(kClassIflr);
}

// ---- Binding ----

int32_t r66_Iflr::SetDataDescriptor(r66_Object* object) {
  return bind_data_descriptor(object, false);
}

int32_t r66_Iflr::ReplaceDataDescriptor(r66_Object* object) {
  return bind_data_descriptor(object, true);
}

int32_t r66_Iflr::bind_data_descriptor(r66_Object* object, bool replace) {
  if (!replace && bound_ != 0) e66_Raise(this, R66::KIRedundantDDR);
  if (object == nullptr) return 0;
  int32_t schema = 0;
  const char* type = DataDescriptorSetType(&schema);
  if (type != nullptr && object->IsSetOfType(schema, type) == 0) return 0;
  if (!object->HasName()) return 0;
  // The name as a name record would give it (up to the identifier's first
  // null), read in place, its key made once for the search and the index.
  const std::string_view text = object->Identifier();
  const r66_IflrName name(object->Origin(), object->CopyNumber(),
                          text.empty() ? text : text.substr(0, strnlen(text.data(), text.size())));
  // Two IFLR objects of one file never claim the same reference.
  r66_LogicalFile* file = GetLogicalFile();
  if (file != nullptr) {
    const r66_Iflr* found = file->FindIflrObject(RecordType(), name);
    if (found != nullptr && !(replace && found == this)) return 0;
  }
  reference_.Assign(name.origin, name.copy, name.identifier);
  if (replace) remove_first_described();
  const int32_t appended = append_described(object);
  bound_ = 1;
  if (file != nullptr) file->IflrBound(this, replace, name);
  return appended;
}

const char* r66_Iflr::DataDescriptorSetType(int32_t*) { return nullptr; }

// ---- Records ----

r66_Iflr* r66_Iflr::ReadNextAnyIflr() {
  r66_LogicalFile* file = GetLogicalFile();
  if (file == nullptr) return nullptr;
  f66_Component& c = scanned();
  while (file->FindNextRecord(&c, F66_IFLR, nullptr, 1) == 1) {
    // No frame to be had from these: the walk goes on.
    if (undecryptable(c) || c.iflr.modifier == kEndOfDataModifier) continue;
    e66_OBNAME name{};
    const e66_OBNAME* reference = r66_LogicalFile::ReferenceOf(c, &name);
    r66_Iflr* object =
        reference != nullptr ? file->FindIflrObject(c.descriptor.type, reference) : nullptr;
    if (object == nullptr) {
      file->NoteUnclaimedIflr(c, reference);
      continue;
    }
    // An image loaded earlier is not this record.
    object->DropData();
    object->TakeRecordDescriptor(&c.descriptor, 0);
    object->FrameStartNotice();
    return object;
  }
  return nullptr;
}

bool r66_Iflr::holds_positions() {
  const r66_Session* session = GetSession();
  return session != nullptr && session->CanRestore() != 0 &&
         session->QryDeviceBehavior(kBehaviorFileMarks) == 0;
}

int32_t r66_Iflr::current_modifier() {
  if (is_v1()) {
    const f66_StorageSet* ss = GetStorageSet();
    return v1_modifier(ss != nullptr ? ss->record_buffer() : nullptr);
  }
  // RP66 V2: the byte in front of the data.
  const uint32_t start = r66_Base::GetDataStart();
  uint8_t head[kRecordOpenFetch];
  if (start == 0 || start > sizeof head || GetLogicalRecordBytes(head, start) < start) return 0;
  return head[start - 1] == kEndOfDataModifier ? kEndOfDataModifier : kDataRecordModifier;
}

void r66_Iflr::make_scanned() {
  scanned_.reset(new (std::nothrow) f66_Component());
  if (scanned_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
}

void r66_Iflr::release_image() {
  image_.reset();
  position_ = 0;
}

void r66_Iflr::count_held(const r66_IflrData& image, int sign) {
  if (image.body_read == 0 || image.read_back != 0) return;
  const uint64_t bytes = image.used();
  const uint64_t memory = image.memory();
  if (sign > 0) {
    held_bytes_ += bytes;
    held_memory_ += memory;
  } else {
    held_bytes_ -= std::min(held_bytes_, bytes);
    held_memory_ -= std::min(held_memory_, memory);
  }
}

int32_t r66_Iflr::read_current_body() {
  // A body whole in the storage set's buffer (every record read at hand,
  // the small ones held by millions) is taken from there in one step: the
  // general reading asks its length, bytes and data start of the storage
  // set one call each, which answer from the buffer.
  const f66_StorageSet* ss = GetStorageSet();
  const f66_RecordBuffer* whole = ss != nullptr ? ss->whole_record_read() : nullptr;
  if (small_body_at_hand(whole)) {
    release_image();
    take_whole_body(*whole);
    return 1;
  }
  return read_body(whole);
}

int32_t r66_Iflr::ReadBody() { return read_current_body(); }

bool r66_Iflr::small_body_at_hand(const f66_RecordBuffer* whole) const {
  // A small body within the bytes' budget is held in memory on any unit
  // (the memory's budget does not hold it back): no budget is weighed
  // further for it.
  return whole != nullptr && whole->length() <= kSmallBody &&
         held_bytes_ + whole->length() <= held_budget_;
}

void r66_Iflr::HoldCurrentRecord() {
  if (holds_in_file_ && hold_in_file()) return;
  // ReadBody and HoldRecord in one step: the image read is the one held.
  read_current_body();
  // HoldRecord's end, written out: as a shared step it changed what the
  // reading's dispatch inlines (some 9 instructions a record held more).
  r66_HeldList* held = held_ != nullptr ? held_.get() : GetHeldList();
  held->Append(this, image_.get());
  image_held();
}

bool r66_Iflr::hold_in_file() {
  f66_StorageSet* ss = GetStorageSet();
  const f66_RecordBuffer* whole = ss != nullptr ? ss->whole_record_read() : nullptr;
  if (whole == nullptr) return false;
  // A record read back is a record of data: an end-of-data record is held
  // as it stands.
  const int32_t modifier = is_v1() ? v1_modifier(whole) : current_modifier();
  if (modifier != kDataRecordModifier) return false;
  int64_t offset = 0;
  const std::shared_ptr<v66_RereadableFile>* file = ss->WholeBodyInFile(&offset);
  if (file == nullptr) return false;
#ifndef NDEBUG
  // Debug builds check that the place gives the body.
  std::unique_ptr<uint8_t[]> again(new uint8_t[whole->length() + 1]);
  if (!(*file)->ReadAt(offset, again.get(), whole->length()) ||
      std::memcmp(again.get(), whole->data(), whole->length()) != 0) {
    std::abort();
  }
#endif
  r66_HeldList* held = held_ != nullptr ? held_.get() : GetHeldList();
  if (!held->AppendInFile(this, *file, {offset, whole->length(), whole->data_start})) return false;
  release_image();
  return true;
}

void r66_Iflr::take_whole_body(const f66_RecordBuffer& whole) {
  const uint32_t bytes = whole.length();
  std::unique_ptr<r66_IflrData> image = r66_IflrData::Make(bytes, &chunks_);
  if (image == nullptr) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
  if (bytes > 0) std::memcpy(image->data(), whole.data(), bytes);
  image->set_used(bytes);
  image->data_start = static_cast<uint16_t>(whole.data_start);
  // The whole body's buffer is the storage set's, whose type current_modifier
  // would read in RP66 V1.
  image->modifier = static_cast<int8_t>(is_v1() ? v1_modifier(&whole) : current_modifier());
  image_ = std::move(image);
}

int32_t r66_Iflr::read_body(const f66_RecordBuffer* whole) {
  const uint64_t length = whole != nullptr ? whole->length() : GetLogicalRecordLength();
  release_image();
  const bool memory_fits =
      held_memory_ + r66_IflrData::MemoryFor(length) <= held_memory_budget_ || length <= kSmallBody;
  const bool bytes_fit = held_bytes_ + length <= held_budget_;
  // Within both budgets the body is held in memory on any unit: the unit
  // is asked only when one of them is spent.
  const bool block = length <= UINT32_MAX;
  const bool positions = !(block && memory_fits && bytes_fit) && holds_positions();
  const bool fits = block && (positions ? memory_fits : bytes_fit);
  if (!fits && positions) {
    std::unique_ptr<r66_IflrData> image = r66_IflrData::Make(0, &chunks_);
    if (image == nullptr || image->KeepPosition() == 0) {
      e66_Raise(this, platform::kUtlGenericFailure);
    }
    GetContext(image->position());
    image->body_read = 0;
    image->data_start = static_cast<uint16_t>(r66_Base::GetDataStart());
    image->modifier = static_cast<int8_t>(current_modifier());
    if (r66_Session* session = GetSession(); session != nullptr) session->TrackRecordPositions();
    image_ = std::move(image);
    return 1;
  }
  if (!fits) e66_Raise(this, platform::kUtlGenericFailure);
  if (whole != nullptr) {
    take_whole_body(*whole);
    return 1;
  }
  const auto bytes = static_cast<uint32_t>(length);
  std::unique_ptr<r66_IflrData> image = r66_IflrData::Make(bytes, &chunks_);
  if (image == nullptr) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
  image->set_used(GetLogicalRecordBytes(image->data(), bytes));
  image->data_start = static_cast<uint16_t>(r66_Base::GetDataStart());
  image->modifier = static_cast<int8_t>(current_modifier());
  image_ = std::move(image);
  return 1;
}

void r66_Iflr::HoldRecord() {
  // Held behind the others (HoldRecordAt past the last) without their count.
  if (image_ == nullptr) ReadBody();
  if (image_ == nullptr) return;
  own_image();
  // The list made, as it is from a reading's second record held on.
  r66_HeldList* held = held_ != nullptr ? held_.get() : GetHeldList();
  held->Append(this, image_.get());
  image_held();
}

void r66_Iflr::HoldRecordAt(uint32_t i) {
  if (image_ == nullptr) ReadBody();
  if (image_ == nullptr) return;
  own_image();
  r66_HeldList* held = GetHeldList();
  if (i >= GetHeldCount()) {
    held->Append(this, image_.get());
  } else {
    held->InsertAt(this, image_.get(), i);
  }
  image_held();
}

void r66_Iflr::own_image() {
  if (!image_->IsView()) return;
  // The held list's view shows its window until the next taking: held
  // again, the record needs bytes of its own.
  const uint32_t used = image_->used();
  std::unique_ptr<r66_IflrData> own = r66_IflrData::Make(used, &chunks_);
  if (own == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  if (used > 0) std::memcpy(own->data(), image_->data(), used);
  own->set_used(used);
  own->data_start = image_->data_start;
  own->modifier = image_->modifier;
  own->read_back = 1;
  image_ = std::move(own);
}

void r66_Iflr::image_held() {
  r66_IflrData* image = image_.release();
  position_ = 0;
  count_held(*image, 1);
}

void r66_Iflr::TakeHeldRecord(uint32_t i) {
  release_image();
  if (held_ == nullptr) return;
  image_.reset(held_->RemoveAt(i));
  if (image_ == nullptr) return;
  if (image_->body_read != 0) {
    count_held(*image_, -1);
    return;
  }
  take_by_position();
}

void r66_Iflr::take_by_position() {
  try {
    read_again(image_.get());
  } catch (const e66_Exception&) {
    release_image();
    throw;
  }
}

void r66_Iflr::read_again(r66_IflrData* image) {
  r66_Session* session = GetSession();
  // Where the storage set stands: its current record, read again after the
  // held one; or, when it holds none, where the session noted the last
  // record read left it.
  r66_SavedContext back;
  int32_t left = kRecordRead;
  bool current = true;
  try {
    GetContext(&back);
  } catch (const e66_Exception& thrown) {
    current = false;
    if (thrown.id() != R66::SesCantGetValidContext || session == nullptr) throw;
    back = session->last_record_position();
    left = session->last_record_left();
  }
  // The record held is the storage set's current record.
  if (current && back.valid != 0 && back.context.IsSame(&image->position()->context) != 0) {
    take_body(image);
    return;
  }
  // The record read last, the storage set's current one (null when it is
  // not known).
  const r66_SavedContext* in_hand = image->position();
  // Restoring the record in the buffer moves nothing: when the record to go
  // back to is the one in hand, just read, it stands there already.
  auto go_back = [this, &back, left, &in_hand] {
    if (back.valid == 0) return;
    f66_Component c;
    if (in_hand != nullptr && back.context.IsSame(&in_hand->context) != 0) {
      if (left == kRecordGivenBack) UnreadComponent();
      return;
    }
    RestoreContext(&back);
    if (left == kFileHeaderRead) {
      ReadComponent(&c, F66_FILE_HEADER);
    } else if (left == kRecordRead && ReadComponent(&c, F66_ANY_LR) == 0) {
      // The current record was the FILE-HEADER of the logical file read:
      // it is taken again as that file's beginning.
      ReadComponent(&c, F66_FILE_HEADER);
    }
  };
  try {
    RestoreContext(image->position());
    f66_Component c;
    if (ReadComponent(&c, F66_ANY_LR) != 1 || c.kind != F66_IFLR) {
      e66_Raise(this, R66::SesContextInvalid);
    }
    take_body(image);
  } catch (const e66_Exception&) {
    teardown_step(this, go_back);
    throw;
  }
  in_hand = read_following(in_hand);
  go_back();
}

void r66_Iflr::take_body(r66_IflrData* image) {
  const uint64_t length = GetLogicalRecordLength();
  if (length > UINT32_MAX || image->SetCapacity(static_cast<uint32_t>(length)) == 0) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
  image->set_used(GetLogicalRecordBytes(image->data(), static_cast<uint32_t>(length)));
  image->data_start = static_cast<uint16_t>(r66_Base::GetDataStart());
  image->body_read = 1;
}

const r66_SavedContext* r66_Iflr::read_following(const r66_SavedContext* inHand) {
  // The records were read in the file once: read again from where the
  // device stands (the visible record in hand, the block read ahead), a
  // run of them costs no system call each. One that cannot be read again
  // now is left to its own turn.
  uint64_t run = 0;
  for (uint32_t k = 0; k < GetHeldCount() && run < kReadAgainRun; ++k) {
    // A record held by its place in the file is read back in its turn.
    if (held_->InFile(k)) continue;
    r66_IflrData* next = held_->GetAt(k);
    if (next->body_read != 0) continue;
    try {
      RestoreContext(next->position());
      f66_Component& c = scanned();
      if (ReadComponent(&c, F66_ANY_LR) != 1 || c.kind != F66_IFLR) return nullptr;
      take_body(next);
    } catch (const e66_Exception&) {
      return nullptr;
    }
    count_held(*next, 1);
    run += next->used();
    inHand = next->position();
  }
  return inHand;
}

void r66_Iflr::DropHeldRecords() {
  if (held_ != nullptr) held_->DeleteAll();
  held_bytes_ = 0;
  held_memory_ = 0;
}

uint32_t r66_Iflr::GetHeldCount() const { return held_ != nullptr ? held_->GetCount() : 0; }

r66_HeldList* r66_Iflr::GetHeldList() {
  if (held_ == nullptr) {
    held_.reset(new (std::nothrow) r66_HeldList(this, &chunks_));
    if (held_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  }
  return held_.get();
}

int32_t r66_Iflr::end_of_data() {
  if (end_of_data_.function == nullptr) return 0;
  return end_of_data_.function(this, end_of_data_.user_data);
}

int32_t r66_Iflr::ReadRecord() {
  if (IsReadable() == 0) e66_Raise(this, R66::KINotOpenForRead);
  if (bound_ == 0) e66_Raise(this, R66::KIReadWhenNoDesc);
  // The image of the record served last is done with: kept, it would be
  // served again and again.
  if (held_ != nullptr && !held_->Empty()) {
    TakeHeldRecord(0);
  } else {
    DropData();
  }
  // An end-of-data record held ends the data like one found.
  if (image_ != nullptr && image_->modifier == kEndOfDataModifier) {
    release_image();
    return end_of_data();
  }
  if (image_ == nullptr && FindNextRecord() != 1) return end_of_data();
  FrameStartNotice();
  return 1;
}

int32_t r66_Iflr::FindNextRecord() {
  r66_LogicalFile* file = GetLogicalFile();
  if (file == nullptr) return 0;
  const e66_OBNAME reference{reference_.origin, reference_.copy, reference_.identifier};
  const bool v1 = is_v1();
  f66_Component& c = scanned();
  while (file->FindNextRecord(&c, F66_IFLR, &reference, 1) == 1) {
    if (undecryptable(c)) continue;
    if (c.iflr.modifier == kEndOfDataModifier) {
      if (!v1 || file->ClaimedType(c) == RecordType()) return 0;
      continue;
    }
    if (v1 && c.descriptor.type != RecordType()) continue;
    TakeRecordDescriptor(&c.descriptor, c.descriptor.encrypted);
    return 1;
  }
  return 0;
}

int32_t r66_Iflr::WriteRecord(int32_t modifier) {
  if (record_present_ == 0) e66_Raise(this, R66::KIWriteWhenNoDesc);
  if (bound_ == 0) e66_Raise(this, R66::KIWriteWhenNoDDR);
  const bool v1 = is_v1();
  f66_Component c;
  c.kind = F66_IFLR;
  c.descriptor = record_.get();
  if (c.descriptor.encrypted == 0) c.descriptor.packet = {};
  if (modifier == kEndOfDataModifier && v1) c.descriptor.type = kEndOfDataRecordType;
  c.iflr.modifier = static_cast<uint8_t>(modifier);
  c.iflr.reference_present = 1;
  c.iflr.reference.origin = reference_.origin;
  c.iflr.reference.copy = reference_.copy;
  e66_CopyName(c.iflr.reference.identifier, reference_.identifier, kLongestIdent);
  c.iflr.reference.identifier_length =
      static_cast<uint8_t>(strnlen(c.iflr.reference.identifier, kLongestIdent));
  const int32_t written = WriteComponent(&c);
  if (modifier != kEndOfDataModifier) return written;
  if (v1) {
    uint8_t type = RecordType();
    WriteValues(&type, USHORT, 1, 0, USHORT);
  }
  f66_Component end;
  end.kind = F66_END_OF_LR;
  return WriteComponent(&end);
}

int32_t r66_Iflr::CopyRecordTo(r66_Session* output, const b66_RecordDescriptor* d) {
  if (output == nullptr) e66_Raise(this, R66::KINoOutputSpecified);
  r66_Session* session = GetSession();
  const bool output_v1 = output->GetRP66Version() == 1;
  if (session == nullptr || output_v1 != is_v1()) e66_Raise(this, R66::KICopyDifferentVersions);
  const b66_RecordDescriptor& descriptor = d != nullptr ? *d : record_.get();
  if (image_ != nullptr) {
    output->CopyLogicalRecordBodyFrom(image_->data(), &descriptor, image_->used());
  } else {
    session->CopyRecord(output, &descriptor);
  }
  return 1;
}

uint64_t r66_Iflr::GetRecordLength() {
  return image_ != nullptr ? image_->used() : GetLogicalRecordLength();
}

void r66_Iflr::DropData() { release_image(); }

void r66_Iflr::SetReadAhead(int32_t flag) { read_ahead_ = flag; }

int32_t r66_Iflr::GetReadAhead() { return read_ahead_; }

void r66_Iflr::SetEndOfDataCallback(const r66_EndOfDataCallback* callback) {
  put_callback(end_of_data_, callback);
}

void r66_Iflr::GetEndOfDataCallback(r66_EndOfDataCallback* out) { *out = end_of_data_; }

void r66_Iflr::FrameStartNotice() {}

// ---- Values ----

namespace {

// Walks count elements of code from `at` in the image: where the last
// whole one ends, and in *walked how many there were.
uint32_t walk_image(e66_Root* ctx, const r66_IflrData& image, uint32_t at, uint32_t count,
                    int32_t code, int32_t version, uint32_t* walked) {
  const uint32_t length = image.used();
  *walked = 0;
  const auto size = static_cast<uint64_t>(std::max(e66_ExternalSize(ctx, code), 0));
  if (size > 0) {
    const uint64_t room = length > at ? length - at : 0;
    *walked = static_cast<uint32_t>(std::min<uint64_t>(count, room / size));
    return at + static_cast<uint32_t>(*walked * size);
  }
  while (*walked < count && at < length) {
    const uint32_t element =
        e66_ExternalElementSize(ctx, image.data() + at, length - at, code, 1, version);
    if (element == 0 || element > length - at) break;
    at += element;
    ++*walked;
  }
  return at;
}

}  // namespace

uint32_t r66_Iflr::ReadValues(void* dst, int32_t inCode, uint32_t skipCount, uint32_t count,
                              int32_t outCode) {
  if (image_ == nullptr) return r66_Base::ReadValues(dst, inCode, skipCount, count, outCode);
  uint32_t at = position_;
  uint32_t walked = 0;
  // Values whose bytes are only reversed, delivered in their own code, as
  // the codec would decode them.
  const int32_t size = e66_ExternalSize(this, inCode);
  if (skipCount == 0 && dst != nullptr && inCode == outCode && size > 0 &&
      e66_IsSwapOnly(this, inCode) != 0) {
    const uint32_t available = image_->used() > at ? image_->used() - at : 0;
    const uint32_t n = std::min(count, available / static_cast<uint32_t>(size));
    e66_CopySwapped(dst, image_->data() + at, n, inCode);
    position_ = at + n * static_cast<uint32_t>(size);
    return n;
  }
  if (skipCount > 0) {
    const uint32_t end = walk_image(this, *image_, at, skipCount, inCode, version(), &walked);
    // Values the record does not hold whole are not skipped at all.
    if (walked < skipCount) return 0;
    at = end;
  }
  position_ = at;
  if (count == 0) return 0;
  if (dst == nullptr) {
    position_ = walk_image(this, *image_, at, count, inCode, version(), &walked);
    return walked;
  }
  e66_ConvertStatus status{};
  e66_Decode(this, image_->data() + at, image_->used() - at, inCode, count, dst, outCode, version(),
             &status);
  position_ += static_cast<uint32_t>(status.inputBytes);
  return status.elements;
}

uint64_t r66_Iflr::GetValueSize(int32_t code, uint32_t count) {
  if (image_ == nullptr) return r66_Base::GetValueSize(code, count);
  const auto size = static_cast<uint64_t>(std::max(e66_ExternalSize(this, code), 0));
  if (size > 0) return uint64_t{count} * size;
  uint32_t walked = 0;
  return walk_image(this, *image_, position_, count, code, version(), &walked) - position_;
}

uint32_t r66_Iflr::GetPosition() { return image_ != nullptr ? position_ : r66_Base::GetPosition(); }

uint32_t r66_Iflr::GetDataStart() {
  return image_ != nullptr ? image_->data_start : r66_Base::GetDataStart();
}

void r66_Iflr::SetPosition(uint32_t position) {
  if (image_ == nullptr) {
    r66_Base::SetPosition(position);
    return;
  }
  if (position > image_->used()) {
    e66_Raise(this, R66::KIInvalidPosition, static_cast<int32_t>(position));
  }
  position_ = position;
}

void r66_Iflr::SetPositionAtHand(uint32_t position) {
  if (image_ != nullptr) {
    position_ = position;
    return;
  }
  GetStorageSet()->SetPositionAtHand(position);
}

const uint8_t* r66_Iflr::stored_bytes_at_hand(uint32_t position, uint32_t* available) {
  const f66_StorageSet* ss = GetStorageSet();
  const f66_RecordBuffer* record = ss != nullptr ? ss->record_buffer() : nullptr;
  if (record == nullptr || record->current_record == 0) return nullptr;
  const uint32_t used = record->used();
  if (position >= used) return nullptr;
  *available = used - position;
  return record->data() + position;
}

bool r66_Iflr::RecordAtHand(const uint8_t** bytes, uint32_t* available, uint32_t* dataStart,
                            bool* whole) {
  if (image_ != nullptr) {
    if (image_->body_read == 0) return false;
    *bytes = image_->data();
    *available = image_->used();
    *dataStart = image_->data_start;
    *whole = true;
    return true;
  }
  const f66_StorageSet* ss = GetStorageSet();
  const f66_RecordBuffer* record = ss != nullptr ? ss->record_buffer() : nullptr;
  if (record == nullptr || record->current_record == 0) return false;
  *bytes = record->data();
  *available = record->used();
  *dataStart = record->data_start;
  *whole = record->complete != 0;
  return true;
}

uint64_t r66_Iflr::RemainingBytes() {
  if (image_ != nullptr) return image_->used() - position_;
  const uint64_t length = GetLogicalRecordLength();
  const uint32_t at = r66_Base::GetPosition();
  return length > at ? length - at : 0;
}

}  // namespace framesrv

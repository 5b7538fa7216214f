// The engine storage set's table of entries, the opening and closing of
// their units, the positions of the reader and its saved contexts.

#include "framesrv/engine/f66_storage_set.h"

#include <algorithm>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

// A storage set keeps its size on 64-bit platforms: the frames' first
// reading is sensitive to where the heap blocks made after it fall (see
// value_code_ in the header).
static_assert(sizeof(void*) != 8 || sizeof(f66_StorageSet) == 264);
namespace {

constexpr int32_t kSlotStep = 10;

}  // namespace

f66_StorageSet::f66_StorageSet(e66_Root* parent) : e66_Root(parent) {
  entries_ = allocate_array<f66_StorageSetEntry*>(this, kSlotStep);
  slots_ = kSlotStep;
  templates_ = allocate_array<f66_TemplateEntry>(this, kTemplateStep);
  template_slots_ = kTemplateStep;
  e66_Root* super = nullptr;
  if (FindSuper(&super, 0) != 0) super->OnChildAttached(this, kClassEngineStorageSet);
}

f66_StorageSet::~f66_StorageSet() {
  // Each entry's destructor empties its slot.
  for (int32_t index = used_ - 1; index >= 0; --index) delete entries_[index];
  e66_Root* super = nullptr;
  if (FindSuper(&super, 0) != 0) {
    try {
      super->OnChildDetached(this, kClassEngineStorageSet);
    } catch (const e66_Exception&) {
    }
  }
}

int32_t f66_StorageSet::ClassId() const { return kClassEngineStorageSet; }

int32_t f66_StorageSet::OnChildAttached(e66_Root* child, int32_t code) {
  if (code == kClassEngineStorageSetEntry) {
    entries_[FindFreeSlot()] = static_cast<f66_StorageSetEntry*>(child);
  }
  return 1;
}

int32_t f66_StorageSet::OnChildDetached(e66_Root* child, int32_t code) {
  if (code != kClassEngineStorageSetEntry) return 1;
  for (int32_t index = 0; index < used_; ++index) {
    if (entries_[index] == child) {
      entries_[index] = nullptr;
      break;
    }
  }
  if (reader_ == child) reader_ = nullptr;
  forget_record_read_whole();
  return 1;
}

int32_t f66_StorageSet::FindFreeSlot() {
  for (int32_t index = 0; index < slots_; ++index) {
    if (entries_[index] == nullptr) {
      used_ = std::max(used_, index + 1);
      return index;
    }
  }
  auto grown = allocate_array<f66_StorageSetEntry*>(this, size_t(slots_) + kSlotStep);
  std::copy(entries_.get(), entries_.get() + slots_, grown.get());
  entries_ = std::move(grown);
  const int32_t index = slots_;
  slots_ += kSlotStep;
  used_ = index + 1;
  return index;
}

int32_t f66_StorageSet::FindStorageSet(const f66_StorageSetEntry* entry) const {
  for (int32_t index = 0; index < used_; ++index) {
    if (entries_[index] == entry) return index;
  }
  return -1;
}

f66_StorageSetEntry* f66_StorageSet::entry_at(int32_t index) const {
  return index >= 0 && index < used_ ? entries_[index] : nullptr;
}

f66_StorageSetEntry* f66_StorageSet::entry_or_fail(int32_t index) const {
  f66_StorageSetEntry* entry = entry_at(index);
  if (entry == nullptr) e66_Raise(const_cast<f66_StorageSet*>(this), F66::SSNotOpen);
  return entry;
}

void f66_StorageSet::no_reader() { e66_Raise(this, F66::NoReadSS); }

f66_StorageSetEntry& f66_StorageSet::open_reader_or_fail() {
  f66_StorageSetEntry& reader = reader_or_fail();
  if (reader.IsOpen() == 0) e66_Raise(this, F66::SSNotOpen);
  return reader;
}

bool f66_StorageSet::writable(const f66_StorageSetEntry& entry) const {
  return entry.GetAccessMode() >= kWriteNewShared;
}

void f66_StorageSet::no_current_record() { e66_Raise(this, F66::NoCurrentLR); }

void f66_StorageSet::clear_tracking() {
  // Part by part, each copied from a fresh one kept for the purpose: a
  // record boundary passes here twice a record. The whole at once is
  // cleared as one block with a slow string store first, and a part built
  // in place is stored field by field.
  static const ObjectState fresh_object{};
  static const AttributeState fresh_attribute{};
  tracking_.in_set = false;
  tracking_.set_position = 0;
  tracking_.object = fresh_object;
  tracking_.attribute = fresh_attribute;
  tracking_.saved_object = fresh_object;
  tracking_.saved_attribute = fresh_attribute;
  template_read_ = 0;
  first_object_offset_ = 0;
  // The record's positions name other components from here on, and the
  // record itself may be another.
  value_attribute_ = UINT32_MAX;
  next_component_known_ = false;
  record_read_whole_ = false;
}

void f66_StorageSet::restart_objects(uint32_t firstObject) {
  buffer().position = firstObject;
  tracking_.object = {};
  tracking_.attribute = {};
  tracking_.saved_object = {};
  tracking_.saved_attribute = {};
  forget_current_value();
}

void f66_StorageSet::reset_buffer() {
  if (buffer_ != nullptr) buffer_->Reset();
  clear_tracking();
}

bool f66_StorageSet::fetch_rest() {
  try {
    reader_or_fail().Fetch(kFetchRest, 0);
  } catch (const e66_Exception&) {
    return false;
  }
  return true;
}

int32_t f66_StorageSet::AddStorageSet() {
  // The buffer is emptied below.
  forget_record_read_whole();
  if (buffer_ == nullptr) {
    buffer_.reset(new (std::nothrow) f66_RecordBuffer());
    if (buffer_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  } else {
    buffer_->set_used(0);
  }
  buffer_->length_known = 0;
  buffer_->bytes_read = 0;
  buffer_->current_record = 0;
  buffer_->fetched = 0;
  auto* entry = new (std::nothrow) f66_StorageSetEntry(this);
  if (entry == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  entry->SetOpen(0);
  entry->SetRecordBuffer(buffer_.get());
  return FindStorageSet(entry);
}

int32_t f66_StorageSet::OpenStorageSet(v66_StorageUnitLabel* label, v66_DeviceAccess* access,
                                       int32_t index) {
  f66_StorageSetEntry* entry = entry_or_fail(index);
  const bool reads = access->accessMode != kWriteNewShared && access->accessMode != kWriteNewLocked;
  if (reads && reader_ != nullptr && reader_ != entry) e66_Raise(this, F66::OneReader);
  forget_record_read_whole();
  entry->OpenStorageSet(label, access);
  if (reads && reader_ != entry) records_outside_files_ = false;
  if (reads) reader_ = entry;
  version_ = label->majorVersion;
  return 1;
}

int32_t f66_StorageSet::CloseStorageSet(int32_t index) {
  forget_record_read_whole();
  entry_or_fail(index)->CloseStorageSet();
  return 1;
}

void f66_StorageSet::RemoveStorageSet(int32_t index) {
  delete entry_or_fail(index);
  while (used_ > 0 && entries_[used_ - 1] == nullptr) --used_;
}

int32_t f66_StorageSet::QryDeviceBehavior(int32_t index, int32_t what) {
  f66_StorageSetEntry* entry = entry_at(index);
  return entry != nullptr ? entry->QryDeviceBehavior(what) : 0;
}

uint32_t f66_StorageSet::GetLastError(int32_t index) {
  return entry_or_fail(index)->GetLastError();
}

void f66_StorageSet::SetEndOfUnitCallback(int32_t index, const f66_EndOfUnitCallback* pair) {
  entry_or_fail(index)->SetEndOfUnitCallback(pair);
}

void f66_StorageSet::GetEndOfUnitCallback(int32_t index, f66_EndOfUnitCallback* out) {
  entry_or_fail(index)->GetEndOfUnitCallback(out);
}

void f66_StorageSet::Rewind() {
  f66_StorageSetEntry& reader = open_reader_or_fail();
  CloseLogicalRecord();
  reader.Rewind();
  // Back before the first logical file.
  lf_current_ = 0;
}

void f66_StorageSet::SkipToEnd(b66_SkipResult* out) {
  f66_StorageSetEntry& reader = open_reader_or_fail();
  reader.SkipToEnd(out);
  // The record that was current is left behind.
  reset_buffer();
}

void f66_StorageSet::SkipFormatBytes(uint32_t n, b66_SkipResult* out) {
  f66_StorageSetEntry& reader = open_reader_or_fail();
  reader.SkipFormatBytes(n, out);
  reset_buffer();
}

void f66_StorageSet::PositionForAppend() {
  f66_StorageSetEntry& reader = open_reader_or_fail();
  reader.PositionForAppend();
  reset_buffer();
}

void f66_StorageSet::SetSequentialOnly(int32_t flag) { reader_or_fail().SetSequentialOnly(flag); }

int32_t f66_StorageSet::GetSequentialOnly() { return reader_or_fail().GetSequentialOnly(); }

f66_Context* f66_StorageSet::GetContext(f66_Context* ctx) {
  f66_StorageSetEntry& reader = reader_or_fail();
  if (buffer().current_record == 0) return nullptr;
  f66_Context taken;
  reader.GetInfo(&taken);
  taken.first_object_offset = template_read_ != 0 ? first_object_offset_ : 0;
  taken.template_read = template_read_;
  taken.reserved = 0;
  if (ctx == nullptr) {
    ctx = new (std::nothrow) f66_Context();
    if (ctx == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  }
  *ctx = taken;
  return ctx;
}

void f66_StorageSet::RestoreContext(const f66_Context* ctx) {
  f66_StorageSetEntry& reader = reader_or_fail();
  try {
    f66_Context here;
    if (GetContext(&here) != nullptr && here.IsSame(ctx) != 0) {
      // The record is in the buffer already: only the reading of its
      // components starts again, from its first byte as after a seek.
      clear_tracking();
      buffer().position = buffer().mark = 0;
      return;
    }
    reader.Seek(ctx);
    reset_buffer();
  } catch (const e66_Exception&) {
    e66_Raise(this, F66::InvalidContext);
  }
}

void f66_StorageSet::SeekContext(const f66_Context* ctx) {
  f66_StorageSetEntry& reader = reader_or_fail();
  try {
    f66_Context here;
    if (GetContext(&here) != nullptr && here.IsSame(ctx) != 0 && template_read_ != 0) {
      if (ctx->first_object_offset != 0) {
        restart_objects(static_cast<uint32_t>(ctx->first_object_offset));
      }
      return;
    }
    reader.Seek(ctx);
    reset_buffer();
    f66_Component c;
    c.kind = F66_SET;
    buffer().mark = buffer().position;
    saved_lf_current_ = lf_current_;
    // The set saved may be a FILE-HEADER set of the current logical file.
    if (find_set(&c, F66_SET, true) != 1) e66_Raise(this, F66::InvalidContext);
    current_kind_ = c.kind;
    restart_objects(first_object_offset_);
  } catch (const e66_Exception& thrown) {
    if (thrown.id() == F66::InvalidContext) throw;
    e66_Raise(this, F66::InvalidContext);
  }
}

}  // namespace framesrv

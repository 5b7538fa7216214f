/*
 * Keeps a hash table of IFLR objects in step with a logical file's list. Rebuild fills it from the
 * list and notes the count of name changes at that time; Add and Remove then change it one object
 * at a time. Once IsCurrent answers false, Add does nothing and only Rebuild makes the table
 * current again, so a look-up has to check first.
 */
#include "framesrv/objects/r66_iflr_index.h"

#include <utility>

#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_object.h"

namespace framesrv {
namespace {

constexpr std::size_t kFirstSlots = 16;

}  // namespace

bool r66_IflrIndex::IsCurrent() const {
  return !out_of_date_ && name_changes_seen_ == r66_Object::NameChanges();
}

void r66_IflrIndex::Rebuild(const e66_List& iflrs) {
  slots_.reset();
  slot_count_ = 0;
  used_ = 0;
  name_changes_seen_ = r66_Object::NameChanges();
  out_of_date_ = false;
  const int32_t count = iflrs.GetCount();
  reserve(static_cast<std::size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    insert(list_item_at<r66_Iflr>(iflrs, index));
  }
}

void r66_IflrIndex::Add(r66_Iflr* object, uint64_t key) {
  if (IsCurrent()) insert(object, key);
}

void r66_IflrIndex::Remove(const r66_Iflr* object) {
  if (slot_count_ == 0) return;
  // The key it keeps may be of an index made since without it: then no
  // slot of that key holds it.
  for (std::size_t at = home_of(object->IndexKey()); slots_[at].object != nullptr; at = next(at)) {
    // Objects of one key share a run of slots, so the address decides, not the key.
    if (slots_[at].object == object) {
      close_gap(at);
      --used_;
      return;
    }
  }
}

void r66_IflrIndex::reserve(std::size_t count) {
  // Most often there is room: asked for each object indexed.
  if (count * 2 <= slot_count_) return;
  // For 9 objects 18 slots are wanted, so 16 doubles to 32.
  std::size_t wanted = kFirstSlots;
  while (wanted < count * 2) wanted *= 2;
  if (wanted <= slot_count_) return;
  std::unique_ptr<Slot[]> old(new Slot[wanted]());
  old.swap(slots_);
  const std::size_t old_count = std::exchange(slot_count_, wanted);
  for (std::size_t at = 0; at < old_count; ++at) {
    // The slot's own key is used again, so no object is asked for its name, and used_ stays as it
    // was.
    if (old[at].object != nullptr) place(old[at].key, old[at].object);
  }
}

void r66_IflrIndex::insert(r66_Iflr* object) {
  r66_Object* described = object != nullptr ? object->GetDescribedObject(0) : nullptr;
  if (described != nullptr) insert(object, r66_IdentifierHash(described->Identifier()));
}

void r66_IflrIndex::insert(r66_Iflr* object, uint64_t key) {
  object->SetIndexKey(key);
  reserve(used_ + 1);
  place(key, object);
  ++used_;
}

void r66_IflrIndex::place(uint64_t key, r66_Iflr* object) {
  std::size_t at = home_of(key);
  while (slots_[at].object != nullptr) at = next(at);
  // The probe ends because reserve has left at least half of the slots free.
  slots_[at] = {key, object};
}

void r66_IflrIndex::close_gap(std::size_t free) {
  r66_CloseProbeGap(
      slots_.get(), slot_count_ - 1, free, [this](const Slot& slot) { return home_of(slot.key); },
      [](const Slot& slot) { return slot.object != nullptr; });
}

}  // namespace framesrv

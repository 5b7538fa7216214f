#include "framesrv/objects/r66_iflr_index.h"

#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_object.h"

namespace framesrv {

bool r66_IflrIndex::IsCurrent() const {
  return !out_of_date_ && name_changes_seen_ == r66_Object::NameChanges();
}

void r66_IflrIndex::Rebuild(const e66_List& iflrs) {
  by_identifier_.clear();
  keys_.clear();
  name_changes_seen_ = r66_Object::NameChanges();
  out_of_date_ = false;
  const int32_t count = iflrs.GetCount();
  by_identifier_.reserve(static_cast<std::size_t>(count));
  keys_.reserve(static_cast<std::size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    insert(list_item_at<r66_Iflr>(iflrs, index));
  }
}

void r66_IflrIndex::Add(r66_Iflr* object) {
  if (!IsCurrent()) return;
  Remove(object);
  insert(object);
}

void r66_IflrIndex::Remove(const r66_Iflr* object) {
  const auto kept = keys_.find(object);
  if (kept == keys_.end()) return;
  auto [candidate, end] = by_identifier_.equal_range(kept->second);
  for (; candidate != end; ++candidate) {
    if (candidate->second == object) {
      by_identifier_.erase(candidate);
      break;
    }
  }
  keys_.erase(kept);
}

void r66_IflrIndex::insert(r66_Iflr* object) {
  r66_Object* described = object != nullptr ? object->GetDescribedObject(0) : nullptr;
  if (described == nullptr) return;
  const std::size_t key = key_of(described->Identifier());
  by_identifier_.emplace(key, object);
  keys_.emplace(object, key);
}

}  // namespace framesrv

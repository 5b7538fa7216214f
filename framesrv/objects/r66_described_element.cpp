/*
 * Keeps an element's described objects in one numbered sequence, tells the parent when the element
 * comes and goes, and looks up the levels above it. Index 0 is the member and index i is entry i -
 * 1 of the heap list; one count covers both, so appending, removing and reading must agree on that
 * shift. Derived classes append an object as they bind.
 */
#include "framesrv/objects/r66_described_element.h"

#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// The room the list of the second and later objects grows by.
constexpr int32_t kMoreDescribedCapacity = 4;

}  // namespace

r66_DescribedElement::r66_DescribedElement(e66_Root* parent) : r66_Base(parent) {}

int32_t r66_DescribedElement::OnChildAttached(e66_Root*, int32_t) { return 1; }

int32_t r66_DescribedElement::OnChildDetached(e66_Root*, int32_t) { return 1; }

r66_Object* r66_DescribedElement::GetDescribedObject(int32_t index) {
  if (index < 0 || index >= described_count_) return nullptr;
  if (index == 0) return first_described_;
  return list_item_at<r66_Object>(*more_described_, index - 1);
}

int32_t r66_DescribedElement::append_described(r66_Object* object) {
  if (described_count_ == 0) {
    first_described_ = object;
  } else {
    // A list emptied by removals is kept and used again here.
    if (more_described_ == nullptr) {
      more_described_.reset(new (std::nothrow) e66_List(kMoreDescribedCapacity));
      if (more_described_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
    }
    more_described_->Append(object);
  }
  // Counted after the store, so a raise on the way leaves the count matching what is held.
  ++described_count_;
  return 1;
}

void r66_DescribedElement::remove_first_described() {
  if (described_count_ == 0) return;
  --described_count_;
  if (described_count_ == 0) {
    first_described_ = nullptr;
    return;
  }
  // The second moves up into the first's place.
  first_described_ = list_item_at<r66_Object>(*more_described_, 0);
  // With A, B, C held, B is now first, the list keeps C alone and the count is 2.
  more_described_->RemoveAt(0);
}

void r66_DescribedElement::attach_to_parent(int32_t code) {
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildAttached(this, code);
}

void r66_DescribedElement::detach_from_parent(int32_t code) {
  teardown_step(this, [this, code] {
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, code);
  });
}

r66_LogicalFile* r66_DescribedElement::logical_file_above() const {
  // Only a hit is kept; after a miss the next call searches again.
  if (logical_file_ != nullptr) return logical_file_;
  e66_Root* found = nullptr;
  if (FindSuper(&found, kClassLogicalFile) != 0) {
    logical_file_ = static_cast<r66_LogicalFile*>(found);
  }
  return logical_file_;
}

r66_FrameType* r66_DescribedElement::frame_type_above() const {
  e66_Root* found = nullptr;
  return FindSuper(&found, kClassFrameType) != 0 ? static_cast<r66_FrameType*>(found) : nullptr;
}

void r66_DescribedElement::raise_not_of_frame(uint32_t id, r66_Object* object) const {
  r66_NameRecord name;
  object->GetObname(&name);
  r66_NameRecord frame;
  r66_FrameType* frame_type = frame_type_above();
  // Without a frame type or its FRAME object the message still goes out, with the frame's name
  // record as constructed.
  r66_Object* frame_object = frame_type != nullptr ? frame_type->GetDescribedObject(0) : nullptr;
  if (frame_object != nullptr) frame_object->GetObname(&frame);
  e66_Raise(const_cast<r66_DescribedElement*>(this), id, static_cast<int32_t>(name.origin),
            static_cast<int32_t>(name.copy), name.identifier, static_cast<int32_t>(frame.origin),
            static_cast<int32_t>(frame.copy), frame.identifier);
}

}  // namespace framesrv

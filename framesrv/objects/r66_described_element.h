#pragma once
// What IFLR objects, channel descriptors and frame coordinates share: they
// stand for objects of an explicitly formatted set (a FRAME, its CHANNEL
// objects, an AXIS), which they keep in a list, and they are bound to them
// once. The first object of the list is the one the element describes; a
// channel block lists its channels in channel order.
//
// Each class binds in its own way (SetDataDescriptor, BindChannel,
// BindAxis); the list and the bound flag are kept here. The first object
// stands in the element itself and a list is made only for a second: a
// frame type describes one FRAME, and a file of many FRAMEs made and gave
// back a list's heap block for each.

#include <cstdint>
#include <memory>

#include "framesrv/engine/e66_list.h"
#include "framesrv/objects/r66_base.h"

namespace framesrv {

class r66_FrameType;
class r66_LogicalFile;
class r66_Object;

class r66_DescribedElement : public r66_Base {
 public:
  explicit r66_DescribedElement(e66_Root* parent);

  // Children are neither kept nor refused.
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;

  // The i-th object described, or null.
  virtual r66_Object* GetDescribedObject(int32_t index);
  // The base's answer, kept once found (a root's parents never change;
  // records and frames ask for each record), as logical_file_above's.
  // Inline: a frame's reading asks twice.
  r66_Session* GetSession() const override {
    if (session_ == nullptr) session_ = r66_Base::GetSession();
    return session_;
  }

  // 1 once the element is bound to its objects.
  int32_t IsBound() const { return bound_; }
  int32_t GetDescribedCount() const { return described_count_; }

 protected:
  // Appends the object to the list: the list's answer.
  int32_t append_described(r66_Object* object);
  // Takes the first object off the list (nothing when it is empty).
  void remove_first_described();
  // The parent is told the element came (code) or goes; an id from the
  // notice that it goes is notified, not thrown.
  void attach_to_parent(int32_t code);
  void detach_from_parent(int32_t code);
  // The nearest logical file and frame type above the element, or null.
  r66_LogicalFile* logical_file_above() const;
  r66_FrameType* frame_type_above() const;
  // Raises the id of a binding refused: the object's name, and the name of
  // the frame type's FRAME object.
  [[noreturn]] void raise_not_of_frame(uint32_t id, r66_Object* object) const;

  int32_t bound_ = 0;

 private:
  // The first object described, and the second and later ones (made with
  // the second).
  r66_Object* first_described_ = nullptr;
  std::unique_ptr<e66_List> more_described_;
  int32_t described_count_ = 0;
  mutable r66_Session* session_ = nullptr;
  mutable r66_LogicalFile* logical_file_ = nullptr;
};

}  // namespace framesrv

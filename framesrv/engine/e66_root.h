#pragma once
// The root of every engine object. Each object names its parent (its
// "super") when it is made, so the objects of one open file form a tree under
// the process's executive, and failures travel up that tree: an id raised on
// an object is offered to the message hooks of the object and of each parent
// in turn (e66_msg.h).
//
// A parent learns of its children only through the attach and detach notices
// the root sends from its constructor and destructor; derived classes send
// further notices with their class id.

#include <cstdarg>
#include <cstdint>
#include <memory>

#include "framesrv/engine/export.h"

namespace framesrv {

class e66_Root;

// A message hook: answers 0 to keep the message from being printed (a raise
// still throws it). `arguments` are those of the message's text.
using e66_MessageHook = int32_t (*)(e66_Root* object, uint32_t messageId, va_list arguments,
                                    void* userData);

// Exported with the device base, which the driver factories hand out.
class FRAMESRV_API e66_Root {
 public:
  // Stores the parent and tells it a child attached (code 0). An id thrown by
  // that notice is caught: the parent is told the child detached, and the
  // object is made all the same.
  explicit e66_Root(e66_Root* super);
  // Tells the parent the child detached (code 0).
  virtual ~e66_Root();
  e66_Root(const e66_Root&) = delete;
  e66_Root& operator=(const e66_Root&) = delete;

  // The class id (e66_class_ids.h); the root answers 0.
  virtual int32_t ClassId() const;
  // Writes the instance name, or "<no name>", to standard output.
  virtual void Print() const;
  // The name of the storage unit whose bytes this object is reading, for
  // warnings that must name the file; the root answers null (none known).
  virtual const char* UnitBeingRead();
  // Notices from a child made or destroyed under this object. `code` is 0
  // from the root, else the child's class id. The root ignores them (0).
  virtual int32_t OnChildAttached(e66_Root* child, int32_t code);
  virtual int32_t OnChildDetached(e66_Root* child, int32_t code);

  // classId 0: the parent, when there is one. Otherwise the nearest ancestor
  // of that class. 1 with *found set, or 0 with *found unchanged. The object
  // itself is never the answer.
  int32_t FindSuper(e66_Root** found, int32_t classId) const;

  // The name can be set once; a second name raises NameAlreadySet. A null or
  // empty name leaves the object unnamed.
  void SetName(const char* name);
  // 0 without a name. Otherwise copies at most size - 1 characters and a NUL
  // into buffer (nothing when size is below 1 or buffer is null) and answers
  // 1.
  int32_t GetName(char* buffer, int32_t size) const;
  // 1 when the name is set and equals text exactly.
  int32_t IsNamed(const char* text) const;

  // Claims this object and its parents up to the first session for this
  // object: 1, or 0 when one of them is claimed already.
  int32_t Claim();
  // 1 when this object, or a parent up to the first session, is claimed.
  int32_t IsClaimed() const;
  // Frees the claim that holds this object, from the claiming object up to
  // the first session.
  void Release();

  // Installs the hook that OfferMessage consults on this object.
  void SetMessageHook(e66_MessageHook hook, void* userData);
  // Offers the message to this object's hook and then its parents', nearest
  // first: 0 as soon as one answers 0; else the top object's hook answer, or
  // 1 when the top has no hook.
  int32_t OfferMessage(uint32_t id, va_list arguments);

 protected:
  // The parent the object was made under, or null.
  e66_Root* super() const { return super_; }
  // The parent is being torn down with its children and needs no detach
  // notice: the object's destructor sends none, and the object has no
  // parent from here on. The last step of a child's teardown (a set's
  // million objects each spent a virtual call on a notice ignored).
  void leave_parent_untold() { super_ = nullptr; }

 private:
  // What few objects have: a name, a claim, a message hook.
  // Kept apart, made when first set: a file's static data is millions of
  // objects that have none of them.
  struct Rare;
  // Made when missing; memory refused raises utilbase's generic failure.
  Rare& rare();

  bool ClaimStep(int32_t code, e66_Root* claimant);
  e66_Root* claim_owner() const;

  int32_t claim_state() const;

  e66_Root* super_;
  std::unique_ptr<Rare> rare_;
};

// Copies src into dst: all of it when it has at most maxLength characters,
// else its first maxLength characters; a NUL always follows, so dst must hold
// maxLength + 1 bytes. Returns dst; nothing happens when either is null.
char* e66_CopyName(char* dst, const char* src, uint32_t maxLength);

}  // namespace framesrv

#include "framesrv/engine/e66_root.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

constexpr int32_t kUnclaimed = -1;

}  // namespace

struct e66_Root::Rare {
  std::unique_ptr<char[]> name;
  int32_t claim_state = kUnclaimed;
  e66_Root* claim_owner = nullptr;
  e66_MessageHook hook = nullptr;
  void* hook_user_data = nullptr;
};

e66_Root::e66_Root(e66_Root* super) : super_(super) {
  if (super_ == nullptr) return;
  try {
    super_->OnChildAttached(this, 0);
  } catch (const e66_Exception&) {
    // The parent refused the child; it is told to forget it again, and the
    // object stands on its own (a refusal of that notice too changes nothing).
    try {
      super_->OnChildDetached(this, 0);
    } catch (const e66_Exception&) {
    }
  }
}

e66_Root::~e66_Root() {
  if (super_ == nullptr) return;
  // A destructor cannot pass an exception on; the id was offered and printed
  // when it was raised.
  try {
    super_->OnChildDetached(this, 0);
  } catch (const e66_Exception&) {
  }
}

e66_Root::Rare& e66_Root::rare() {
  if (rare_ == nullptr) {
    rare_.reset(new (std::nothrow) Rare());
    if (rare_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  }
  return *rare_;
}

int32_t e66_Root::claim_state() const {
  return rare_ != nullptr ? rare_->claim_state : kUnclaimed;
}

e66_Root* e66_Root::claim_owner() const {
  return rare_ != nullptr ? rare_->claim_owner : nullptr;
}

int32_t e66_Root::ClassId() const { return kClassRoot; }

void e66_Root::Print() const {
  std::printf("%s", rare_ != nullptr && rare_->name ? rare_->name.get() : kNoNameText);
}

const char* e66_Root::UnitBeingRead() { return nullptr; }

int32_t e66_Root::OnChildAttached(e66_Root* /*child*/, int32_t /*code*/) { return 0; }

int32_t e66_Root::OnChildDetached(e66_Root* /*child*/, int32_t /*code*/) { return 0; }

int32_t e66_Root::FindSuper(e66_Root** found, int32_t classId) const {
  if (classId == 0) {
    if (super_ == nullptr) return 0;
    *found = super_;
    return 1;
  }
  for (e66_Root* ancestor = super_; ancestor != nullptr; ancestor = ancestor->super_) {
    if (ancestor->ClassId() == classId) {
      *found = ancestor;
      return 1;
    }
  }
  return 0;
}

void e66_Root::SetName(const char* name) {
  if (rare_ != nullptr && rare_->name) {
    e66_Raise(this, E66::NameAlreadySet, rare_->name.get(), name != nullptr ? name : "");
  }
  if (name == nullptr || *name == '\0') return;
  const size_t length = std::strlen(name);
  std::unique_ptr<char[]> copy = allocate_array<char>(this, length + 1);
  std::memcpy(copy.get(), name, length + 1);
  rare().name = std::move(copy);
}

int32_t e66_Root::GetName(char* buffer, int32_t size) const {
  if (rare_ == nullptr || !rare_->name) return 0;
  if (buffer != nullptr && size > 0)
    e66_CopyName(buffer, rare_->name.get(), static_cast<uint32_t>(size - 1));
  return 1;
}

int32_t e66_Root::IsNamed(const char* text) const {
  return rare_ != nullptr && rare_->name && text != nullptr &&
                 std::strcmp(rare_->name.get(), text) == 0
             ? 1
             : 0;
}

bool e66_Root::ClaimStep(int32_t code, e66_Root* claimant) {
  if (claim_state() != kUnclaimed) return false;
  // The owner's room is made before any parent is claimed, so that a
  // refusal leaves every object as it was.
  Rare& kept = rare();
  // A session is the top of what one claim covers.
  if (ClassId() != kClassSession && super_ != nullptr && !super_->ClaimStep(code, claimant)) {
    return false;
  }
  kept.claim_state = code;
  kept.claim_owner = claimant;
  return true;
}

// The claim step used to be repeated until it succeeded, waiting for another
// thread to release the object. The engine is used from one thread at a time,
// so a claimed object would never come free: a failed claim is answered at
// once instead of waiting forever.
int32_t e66_Root::Claim() { return ClaimStep(0, this) ? 1 : 0; }

int32_t e66_Root::IsClaimed() const {
  for (const e66_Root* object = this; object != nullptr; object = object->super_) {
    if (object->claim_state() != kUnclaimed) return 1;
    if (object->ClassId() == kClassSession) return 0;
  }
  return 0;
}

void e66_Root::Release() {
  // The claiming object owns itself; every other claimed object names it.
  e66_Root* claimant = this;
  while (claimant != nullptr && claimant->claim_owner() != claimant) {
    claimant = claimant->claim_owner();
  }
  for (e66_Root* object = claimant; object != nullptr; object = object->super_) {
    if (object->rare_ != nullptr) {
      object->rare_->claim_owner = nullptr;
      object->rare_->claim_state = kUnclaimed;
    }
    if (object->ClassId() == kClassSession) break;
  }
}

void e66_Root::SetMessageHook(e66_MessageHook hook, void* userData) {
  if (hook == nullptr && rare_ == nullptr) return;
  Rare& kept = rare();
  kept.hook = hook;
  kept.hook_user_data = userData;
}

int32_t e66_Root::OfferMessage(uint32_t id, va_list arguments) {
  int32_t answer = 1;
  for (e66_Root* object = this; object != nullptr; object = object->super_) {
    answer = 1;
    if (object->rare_ == nullptr || object->rare_->hook == nullptr) continue;
    // Each hook reads the arguments from the start.
    va_list copy;
    va_copy(copy, arguments);
    answer = object->rare_->hook(object, id, copy, object->rare_->hook_user_data);
    va_end(copy);
    if (answer == 0) return 0;
  }
  return answer;
}

char* e66_CopyName(char* dst, const char* src, uint32_t maxLength) {
  if (dst == nullptr || src == nullptr) return dst;
  const size_t length = strnlen(src, maxLength);
  std::memcpy(dst, src, length);
  dst[length] = '\0';
  return dst;
}

}  // namespace framesrv

/*
 * Joins the object model to the engine storage set: an operation called on an object looks the
 * storage set up through GetStorageSet and is handed on to it, with a neutral answer when there is
 * none. The lookup climbs the parents until one has a storage set, and the objects passed on the
 * way keep it. Saved positions go through GetContext, which marks a context valid, and
 * RestoreContext or SeekContext, which insist on that mark. End-of-unit callbacks are the one
 * piece of state shared between objects: they sit in a process-wide table behind a mutex, and the
 * storage set reaches them through a static relay.
 */
#include "framesrv/objects/r66_base.h"

#include <mutex>
#include <new>
#include <unordered_map>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_session.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// The end-of-unit callbacks set, by object. Files are read on several
// threads at once.
std::mutex end_of_unit_lock;
// Hold end_of_unit_lock for as long as the returned map is used: the reference itself gives no
// protection against another thread's insert or erase.
std::unordered_map<const r66_Base*, f66_EndOfUnitCallback>& end_of_unit_callbacks() {
  // Never destroyed: objects may go while the process ends.
  static auto* callbacks = new std::unordered_map<const r66_Base*, f66_EndOfUnitCallback>();
  return *callbacks;
}

}  // namespace

// The cast is checked once, here, so that base_parent can use a plain static_cast on each later
// call. A null parent gives false.
r66_Base::r66_Base(e66_Root* parent)
    : e66_Root(parent), parent_is_base_(dynamic_cast<r66_Base*>(parent) != nullptr) {}

r66_Base::r66_Base(r66_Base* parent) : e66_Root(parent), parent_is_base_(parent != nullptr) {}

// The table is keyed by address, so an entry left behind could be found by a later object made at
// the same place. The flag spares objects without a callback the lock.
r66_Base::~r66_Base() {
  if (!has_end_of_unit_) return;
  const std::lock_guard<std::mutex> hold(end_of_unit_lock);
  end_of_unit_callbacks().erase(this);
}

r66_Session* r66_Base::GetSession() const {
  e66_Root* found = nullptr;
  // The class id asked for is what justifies the static_cast below; the type found is not checked
  // again.
  if (FindSuper(&found, kClassSession) == 0) return nullptr;
  return static_cast<r66_Session*>(found);
}

r66_SavedContext* r66_Base::GetContext(r66_SavedContext* ctx) {
  f66_StorageSet* ss = GetStorageSet();
  // Remembers who owns ctx: the failure paths below delete a context made here, but leave one the
  // caller passed in.
  const bool made = ctx == nullptr;
  if (made) {
    ctx = new (std::nothrow) r66_SavedContext();
    if (ctx == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  }
  if (ss == nullptr) return ctx;
  r66_Session* session = GetSession();
  // GetSession looks among the ancestors, so a session asking for its own position is recognised
  // by its class id instead.
  if (session == nullptr && ClassId() == kClassSession) session = static_cast<r66_Session*>(this);
  if (session == nullptr || session->IsReadable() == 0) return ctx;
  f66_Context* filled = nullptr;
  try {
    // There are two ways to fail: an exception of the storage set is passed on unchanged, while a
    // null answer becomes SesCantGetValidContext.
    filled = ss->GetContext(&ctx->context);
  } catch (const e66_Exception&) {
    if (made) delete ctx;
    throw;
  }
  if (filled == nullptr) {
    if (made) delete ctx;
    throw e66_Exception(R66::SesCantGetValidContext);
  }
  // Set last, so a context counts as valid only once the storage set has filled it.
  ctx->valid = 1;
  return ctx;
}

f66_StorageSet* r66_Base::FindStorageSet() {
  // The parent's GetStorageSet may call FindStorageSet in turn, so one lookup climbs as far as
  // needed and every level passed keeps the answer. For an object three levels below the session,
  // the first call climbs three parents and the next returns the kept pointer. A null answer does
  // not stick: the next call asks again.
  if (r66_Base* parent = base_parent(); parent != nullptr) storage_set_ = parent->GetStorageSet();
  return storage_set_;
}

const char* r66_Base::UnitBeingRead() {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->UnitBeingRead() : nullptr;
}

int32_t r66_Base::ReadComponent(f66_Component* c, int32_t kind) {
  c->kind = kind;
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->ReadComponent(c) : 0;
}

int32_t r66_Base::WriteComponent(f66_Component* c) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->WriteComponent(c) : 0;
}

uint32_t r66_Base::ReadValues(void* dst, int32_t inCode, uint32_t skipCount, uint32_t count,
                              int32_t outCode) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->ReadValues(dst, inCode, skipCount, count, outCode) : 0;
}

uint64_t r66_Base::GetValueSize(int32_t code, uint32_t count) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->GetValueSize(code, count) : 0;
}

uint32_t r66_Base::WriteValues(const void* src, int32_t inCode, uint32_t count, int32_t padWidth,
                               int32_t outCode) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->WriteValues(src, inCode, count, padWidth, outCode) : 0;
}

void r66_Base::UnreadComponent() {
  if (f66_StorageSet* ss = GetStorageSet(); ss != nullptr) ss->UnreadComponent();
}

void r66_Base::RestoreContext(const r66_SavedContext* ctx) {
  f66_StorageSet* ss = GetStorageSet();
  // Comes before the check of ctx, so without a storage set even a null context is accepted
  // quietly.
  if (ss == nullptr) return;
  if (ctx == nullptr || ctx->valid == 0) e66_Raise(this, R66::SesContextInvalid);
  ss->RestoreContext(&ctx->context);
}

void r66_Base::SeekContext(const r66_SavedContext* ctx) {
  f66_StorageSet* ss = GetStorageSet();
  if (ss == nullptr) return;
  if (ctx == nullptr || ctx->valid == 0) e66_Raise(this, platform::kUtlGenericFailure);
  ss->SeekContext(&ctx->context);
}

int32_t r66_Base::OpenStorageSet(v66_StorageUnitLabel* label, v66_DeviceAccess* access,
                                 int32_t index) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->OpenStorageSet(label, access, index) : 0;
}

void r66_Base::CloseStorageSet(int32_t index) {
  f66_StorageSet* ss = GetStorageSet();
  if (ss != nullptr && index >= 0) ss->CloseStorageSet(index);
}

int32_t r66_Base::AddStorageSet() {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->AddStorageSet() : 0;
}

void r66_Base::RemoveStorageSet(int32_t index) {
  f66_StorageSet* ss = GetStorageSet();
  if (ss != nullptr && index >= 0) ss->RemoveStorageSet(index);
}

void r66_Base::DisableOutputs(int32_t count, const int32_t* list) {
  if (f66_StorageSet* ss = GetStorageSet(); ss != nullptr) ss->DisableOutputs(count, list);
}

uint32_t r66_Base::GetPosition() {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->GetPosition() : 0;
}

uint32_t r66_Base::GetDataStart() {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->GetDataStart() : 0;
}

void r66_Base::SetPosition(uint32_t position) {
  if (f66_StorageSet* ss = GetStorageSet(); ss != nullptr) ss->SetPosition(position);
}

int32_t r66_Base::Rewind() {
  f66_StorageSet* ss = GetStorageSet();
  if (ss == nullptr) return 0;
  // The 1 that follows says only that a storage set was there to be called; no result of the call
  // is looked at.
  ss->Rewind();
  return 1;
}

int32_t r66_Base::SeekAppendPosition() {
  f66_StorageSet* ss = GetStorageSet();
  if (ss == nullptr) return 0;
  ss->SeekAppendPosition();
  return 1;
}

void r66_Base::SkipToEnd(b66_SkipResult* out) {
  if (f66_StorageSet* ss = GetStorageSet(); ss != nullptr) ss->SkipToEnd(out);
}

int32_t r66_Base::PositionForAppend() {
  f66_StorageSet* ss = GetStorageSet();
  if (ss == nullptr) return 0;
  ss->PositionForAppend();
  return 1;
}

uint32_t r66_Base::GetLogicalRecordBytes(void* dst, uint32_t length) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->GetLogicalRecordBytes(dst, length) : 0;
}

int32_t r66_Base::CopyLogicalRecordBodyFrom(const void* body, const b66_RecordDescriptor* d,
                                            uint32_t length) {
  f66_StorageSet* ss = GetStorageSet();
  if (ss == nullptr) return 0;
  ss->CopyLogicalRecordBodyFrom(body, d, length);
  return 1;
}

uint64_t r66_Base::GetLogicalRecordLength() {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->GetLogicalRecordLength() : 0;
}

int32_t r66_Base::CopyLogicalRecordTo(r66_Base* target, const b66_RecordDescriptor* d) {
  f66_StorageSet* ss = GetStorageSet();
  // The target may be any object below the other session, since its own lookup finds the storage
  // set. Both are found before anything is copied.
  f66_StorageSet* to = target != nullptr ? target->GetStorageSet() : nullptr;
  if (ss == nullptr || to == nullptr) return 0;
  ss->CopyLogicalRecordTo(to, d);
  return 1;
}

uint32_t r66_Base::CopyPlainRecordsTo(r66_Base* target, std::atomic<int>* stop,
                                      std::atomic<int>* count) {
  f66_StorageSet* ss = GetStorageSet();
  f66_StorageSet* to = target != nullptr ? target->GetStorageSet() : nullptr;
  if (ss == nullptr || to == nullptr) return 0;
  return ss->CopyPlainRecordsTo(to, stop, count);
}

// The table holds one pair per object, not per slot: after pair A for slot 0 and pair B for slot
// 1, the relay finds B for either.
void r66_Base::SetEndOfUnitCallback(int32_t index, const f66_EndOfUnitCallback* pair) {
  bool refused = false;
  {
    const std::lock_guard<std::mutex> hold(end_of_unit_lock);
    if (pair == nullptr) {
      if (has_end_of_unit_) end_of_unit_callbacks().erase(this);
      has_end_of_unit_ = false;
    } else {
      try {
        end_of_unit_callbacks()[this] = *pair;
        // Set only after the entry is stored, so that a true flag means the table has an entry, on
        // which GetEndOfUnitCallback's at() relies.
        has_end_of_unit_ = true;
      } catch (const std::bad_alloc&) {
        refused = true;
      }
    }
  }
  // Raised outside the lock: a message hook may set callbacks.
  if (refused) e66_Raise(this, platform::kUtlGenericFailure);
  f66_StorageSet* ss = GetStorageSet();
  if (ss == nullptr) return;
  // The storage set is given this relay, not the caller's pair, so a later change of the pair
  // needs only the table. It is also registered for a null pair; CallEndOfUnit then answers 0. The
  // object is the relay's user data and must be alive whenever it is called.
  const f66_EndOfUnitCallback relay{&r66_Base::CallEndOfUnit, this};
  ss->SetEndOfUnitCallback(index, &relay);
}

void r66_Base::GetEndOfUnitCallback(f66_EndOfUnitCallback* out) const {
  *out = f66_EndOfUnitCallback{};
  // Without an entry at() would throw, so an object with no callback leaves here with the blank
  // pair.
  if (!has_end_of_unit_) return;
  const std::lock_guard<std::mutex> hold(end_of_unit_lock);
  *out = end_of_unit_callbacks().at(this);
}

int32_t r66_Base::QryDeviceBehavior(int32_t index, int32_t what) {
  f66_StorageSet* ss = GetStorageSet();
  return ss != nullptr ? ss->QryDeviceBehavior(index, what) : 0;
}

int32_t r66_Base::CallEndOfUnit(f66_StorageSet* storageSet, int32_t index, void* object) {
  f66_EndOfUnitCallback kept;
  // The qualified name bypasses virtual dispatch: the pair comes from the table even if a derived
  // class overrides the getter. It is copied into kept, which stays usable after the lock is
  // released.
  static_cast<r66_Base*>(object)->r66_Base::GetEndOfUnitCallback(&kept);
  // Called outside the table's lock: the callback may set callbacks.
  if (kept.function == nullptr) return 0;
  // The callback receives the user data it was set with, not the object the relay was registered
  // with.
  return kept.function(storageSet, index, kept.user_data);
}

}  // namespace framesrv

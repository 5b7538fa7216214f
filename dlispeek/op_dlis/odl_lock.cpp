/*
 * Keeps an owner id and a nesting count beside an osshim lock, so that one process can take the
 * lock repeatedly. A first take waits on the osshim lock, while a nested take just raises the
 * count. The matching last release frees the osshim lock. Save and restore carry the owner and
 * count across a wait in a heap copy.
 */
#include "dlispeek/op_dlis/odl_lock.h"

#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/osshim/locks.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/standard_output.h"

namespace {

void say(const char* format) { platform::print_to_standard_output(format); }

}  // namespace

odl_Sem_t* odl_SemCreate() {
  auto* sem = static_cast<odl_Sem_t*>(
      platform::utl_Alloc_(sizeof(odl_Sem_t), nullptr, 1, __FILE__, __LINE__));
  sem->lock = platform::sek_CreateLock(odl_texts::kLockName);
  if (sem->lock == 0) {
    platform::utl_Free_(sem, 1, __FILE__, __LINE__);
    return nullptr;
  }
  return sem;
}

void odl_SemDelete(odl_Sem_t* sem) {
  if (sem->lock != 0) platform::sek_DeleteLock(sem->lock);
  if (sem->owner != 0) say(odl_texts::kDeletingOwned);
  if (sem->count != 0) say(odl_texts::kDeletingActive);
  platform::utl_Free_(sem, 1, __FILE__, __LINE__);
}

void odl_SemObtain(odl_Sem_t* sem) {
  const int32_t caller = platform::sek_GetProcId();
  // No wait is needed to test this: while another process holds the lock, the owner is not the
  // caller's id.
  if (sem->owner == caller) {
    ++sem->count;
    return;
  }
  // A wait that ends without the lock (the layer found it could never end)
  // must not make the caller its owner.
  if (!platform::sek_ObtainLockWithTimeout(sem->lock, -1)) return;
  if (sem->count != 0) say(odl_texts::kObtainedActive);
  sem->owner = caller;
  sem->count = 1;
}

void odl_SemRelease(odl_Sem_t* sem) {
  if (sem->owner != platform::sek_GetProcId()) {
    say(odl_texts::kNonOwnerRelease);
    return;
  }
  if (sem->count == 0) {
    say(odl_texts::kReleasingInactive);
    return;
  }
  // No other process runs before the owner is cleared: the layer switches
  // only at waits and yields.
  if (--sem->count == 0) {
    // After three takes the count is 3, so two releases leave it at 1 and the third gets here.
    platform::sek_ReleaseLockForProcess(sem->lock, 0);
    sem->owner = 0;
  }
}

odl_Sem_t* odl_SemSave(odl_Sem_t* sem) {
  if (sem->owner != platform::sek_GetProcId()) {
    say(odl_texts::kNonOwnerSave);
    return nullptr;
  }
  auto* saved = static_cast<odl_Sem_t*>(
      platform::utl_Alloc_(sizeof(odl_Sem_t), nullptr, 0, __FILE__, __LINE__));
  *saved = *sem;
  // Cleared after the copy is made and before the lock is freed, so the next holder finds a count
  // of 0.
  sem->owner = 0;
  sem->count = 0;
  platform::sek_ReleaseLockForProcess(sem->lock, 0);
  return saved;
}

void odl_SemRestore(odl_Sem_t* saved, odl_Sem_t* sem) {
  if (saved == nullptr) return;
  // A hold saved at depth 3 comes back at depth 3.
  if (platform::sek_ObtainLockWithTimeout(sem->lock, -1)) *sem = *saved;
  platform::utl_Free_(saved, 1, __FILE__, __LINE__);
}

void odl_SemReset(odl_Sem_t* sem) {
  if (sem->lock == 0 || platform::sek_LockOwner(sem->lock) != platform::sek_GetProcId()) return;
  platform::sek_ReleaseLockForProcess(sem->lock, 0);
  if (sem->count != 0) say(odl_texts::kResettingActive);
  sem->owner = 0;
  sem->count = 0;
}

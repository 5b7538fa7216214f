/*
 * Runs the lock's calls from several processes of one layer and compares the record's owner and
 * count, the osshim lock beneath it and the printed messages with what each step should leave. The
 * bodies of a test share their variables by reference, and most take turns at explicit dismisses
 * or waits, so the order of a log shows who held the lock when. The last test replaces the
 * scripted turns with seeded random steps and keeps its own model of each process's depth to
 * compare the record with.
 */
#include "dlispeek/op_dlis/odl_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/osshim/locks.h"
#include "platform/osshim/process_clock.h"
#include "platform/osshim/processes.h"
#include "platform/random/random_source.h"
#include "platform/utilbase/standard_output.h"

namespace {

using Log = std::vector<std::string>;

// The process start routine takes only a raw pointer, so each body travels as the address of its
// std::function, which must stay in place until the process ends.
int32_t run_function(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 1;
}

struct Scene {
  std::vector<std::function<void()>> bodies;
};

int32_t start_scene(void* raw) {
  platform::sek_SetPriority(0, 4);
  // The loop takes references because the address of each element is handed to a process; a copy
  // here would be gone before the process used it.
  for (auto& body : static_cast<Scene*>(raw)->bodies) {
    platform::sek_CreateProcessWithStack(run_function, "List DLIS", &body, 4,
                                         platform::sek_DefaultStackSize);
  }
  return 1;
}

// Runs each body as a process of one layer, in order; returns when all end.
void run_processes(std::vector<std::function<void()>> bodies) {
  // The scene may live on this stack frame because the next call returns only after the processes
  // that point into it have ended.
  Scene scene{std::move(bodies)};
  platform::sek_InitProcesses(start_scene, &scene);
}

// Shows whether there is an owner, not which one, since process ids are not fixed: a free record
// gives "0:0", one held twice gives "1:2".
std::string state(const odl_Sem_t* sem) {
  return std::to_string(sem->owner != 0) + ":" + std::to_string(sem->count);
}

TEST(OdlLock, ThreeObtainsNeedThreeReleasesBeforeAnotherGetsIt) {
  odl_Sem_t* sem = odl_SemCreate();
  ASSERT_NE(sem, nullptr);
  Log log;
  run_processes({
      [&] {
        for (int i = 0; i < 3; ++i) odl_SemObtain(sem);
        EXPECT_EQ(sem->owner, platform::sek_GetProcId());
        for (int i = 0; i < 3; ++i) {
          // The count is logged before the release, so the three turns give 3, 2 and 1. B gets the
          // lock only after the third release, and then starts at its own count of 1.
          log.push_back("A at " + std::to_string(sem->count));
          platform::sek_Dismiss();  // B waits for the osshim lock meanwhile
          odl_SemRelease(sem);
        }
        log.push_back("A free");
        platform::sek_Dismiss();
      },
      [&] {
        odl_SemObtain(sem);
        log.push_back("B at " + std::to_string(sem->count));
        EXPECT_EQ(sem->owner, platform::sek_GetProcId());
        odl_SemRelease(sem);
      },
  });
  EXPECT_EQ(log, (Log{"A at 3", "A at 2", "A at 1", "A free", "B at 1"}));
  EXPECT_EQ(state(sem), "0:0");
  odl_SemDelete(sem);
}

TEST(OdlLock, ANonOwnersReleaseOrSaveChangesNothing) {
  odl_Sem_t* sem = odl_SemCreate();
  platform::StandardOutputCapture output;
  int32_t a = 0;
  // Starts as a non-null pointer so that the null check at the end proves that the refused save
  // returned null.
  odl_Sem_t* saved = sem;
  run_processes({
      [&] {
        a = platform::sek_GetProcId();
        odl_SemObtain(sem);
        odl_SemObtain(sem);
        // Lets B try its release and save while A holds the lock at depth 2; A's own two releases
        // must come after that.
        platform::sek_Dismiss();
        odl_SemRelease(sem);
        odl_SemRelease(sem);
      },
      [&] {
        odl_SemRelease(sem);
        saved = odl_SemSave(sem);
        EXPECT_EQ(sem->owner, a);
        EXPECT_EQ(sem->count, 2u);
      },
  });
  EXPECT_EQ(saved, nullptr);
  EXPECT_EQ(output.text(),
            "%ODL-UTIL-SEMREL: Non-owner tried to release semaphore.\n"
            "%ODL-UTIL-SEMSAV: Non-owner tried to save semaphore.\n");
  odl_SemDelete(sem);
}

TEST(OdlLock, AReleaseOfAnInactiveLockSaysSo) {
  odl_Sem_t* sem = odl_SemCreate();
  platform::StandardOutputCapture output;
  // With the owner set by hand and the count still 0, the release passes the owner check and
  // reaches the check of the depth.
  sem->owner = platform::sek_GetProcId();  // an owner recorded without a depth
  odl_SemRelease(sem);
  EXPECT_EQ(output.text(), "%ODL-UTIL-SEMREL: Releasing inactive semaphore.\n");
  EXPECT_EQ(sem->owner, platform::sek_GetProcId());
  // The refused release left the owner in place, so it is cleared by hand to delete the lock as a
  // free one.
  sem->owner = 0;
  odl_SemDelete(sem);
}

TEST(OdlLock, SaveAndRestoreGiveBackOwnerAndDepthWhileOthersUseTheLock) {
  platform::FixedClock clock;
  platform::ProcessClock process_clock(clock);
  platform::ScopedClockOverride use(process_clock);
  odl_Sem_t* sem = odl_SemCreate();
  Log log;
  run_processes({
      [&] {
        odl_SemObtain(sem);
        odl_SemObtain(sem);
        // One save gives up both levels at once: the record and the osshim lock are free straight
        // after it, without any release.
        odl_Sem_t* saved = odl_SemSave(sem);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(state(sem), "0:0");
        EXPECT_EQ(platform::sek_LockOwner(sem->lock), 0);
        // Gives B time to obtain and release the lock, which is why "B holds" comes first in the
        // log.
        platform::sek_ProcessWait(0, 5000);
        // The restore takes the osshim lock again and puts the depth back to 2, so A still owes
        // two releases.
        odl_SemRestore(saved, sem);
        EXPECT_EQ(sem->owner, platform::sek_GetProcId());
        EXPECT_EQ(sem->count, 2u);
        EXPECT_EQ(platform::sek_LockOwner(sem->lock), platform::sek_GetProcId());
        log.push_back("A back at 2");
        odl_SemRelease(sem);
        odl_SemRelease(sem);
      },
      [&] {
        odl_SemObtain(sem);  // free while A waits
        log.push_back("B holds");
        odl_SemRelease(sem);
      },
  });
  EXPECT_EQ(log, (Log{"B holds", "A back at 2"}));
  EXPECT_EQ(state(sem), "0:0");
  // A null saved pointer, which is what a non-owner's save returns, makes the restore leave the
  // record as it is.
  odl_SemRestore(nullptr, sem);
  EXPECT_EQ(state(sem), "0:0");
  odl_SemDelete(sem);
}

TEST(OdlLock, ResetFreesOnlyTheCallersLock) {
  odl_Sem_t* sem = odl_SemCreate();
  platform::StandardOutputCapture output;
  run_processes({
      [&] {
        odl_SemObtain(sem);
        odl_SemObtain(sem);
        platform::sek_Dismiss();
        EXPECT_EQ(sem->count, 2u);  // B's reset did nothing
        // A single reset by the owner drops both levels and frees the osshim lock. The output
        // below holds one message, so B's earlier reset was silent as well as without effect.
        odl_SemReset(sem);
        EXPECT_EQ(state(sem), "0:0");
        EXPECT_EQ(platform::sek_LockOwner(sem->lock), 0);
      },
      [&] { odl_SemReset(sem); },
  });
  EXPECT_EQ(output.text(), "%ODL-UTIL-I-SEMRES: Resetting active semaphore.\n");
  // This record has no osshim lock (first field 0), and the reset leaves its owner of 5 in place.
  odl_Sem_t without_lock = {0, 5, 1};
  odl_SemReset(&without_lock);
  EXPECT_EQ(without_lock.owner, 5);
  odl_SemDelete(sem);
}

// The end of a process frees the osshim lock but not the record, which still names the dead owner
// at depth 1. B's obtain reports that and starts afresh at count 1 instead of adding to the old
// depth.
TEST(OdlLock, AnObtainAfterAnOwnerEndedHoldingItSaysSo) {
  odl_Sem_t* sem = odl_SemCreate();
  platform::StandardOutputCapture output;
  run_processes({
      [&] { odl_SemObtain(sem); },  // ends holding it: the layer frees the osshim lock
      [&] {
        odl_SemObtain(sem);
        EXPECT_EQ(sem->owner, platform::sek_GetProcId());
        EXPECT_EQ(sem->count, 1u);
        odl_SemRelease(sem);
      },
  });
  EXPECT_EQ(output.text(), "%ODL-UTIL-SEMOBT: Obtained semaphore still active.\n");
  odl_SemDelete(sem);
}

TEST(OdlLock, DeletingAHeldLockSaysSo) {
  odl_Sem_t* sem = odl_SemCreate();
  platform::StandardOutputCapture output;
  // Leaves both an owner and a depth behind; the delete reports each with its own message.
  odl_SemObtain(sem);
  odl_SemDelete(sem);
  EXPECT_EQ(output.text(),
            "%ODL-UTIL-SEMDEL: Deleting owned semaphore.\n"
            "%ODL-UTIL-SEMDEL: Deleting still active semaphore.\n");
}

// Processes that take, nest, save and restore the lock around waits, in a
// fixed random order: at every step at most one of them holds it, and the
// record names that one and its depth.
TEST(OdlLock, AFixedSeedRunKeepsOwnerAndCountConsistent) {
  platform::FixedClock clock;
  platform::ProcessClock process_clock(clock);
  platform::ScopedClockOverride use(process_clock);
  platform::SeededRandom random(72);
  platform::StandardOutputCapture output;
  odl_Sem_t* sem = odl_SemCreate();
  constexpr int kProcesses = 5;
  constexpr int kSteps = 4000;
  // The test's own model of how deeply each process holds the lock, changed next to each lock call
  // and compared with the record by check().
  std::vector<uint32_t> depth(kProcesses, 0);
  std::vector<int32_t> ids(kProcesses, 0);
  // Between a release and the obtain or restore that waited for it, the
  // osshim lock already names the waiter while the record is still free.
  std::vector<bool> waiting(kProcesses, false);
  int checks = 0, contended = 0, saves = 0;

  // Compares the model with the record and the osshim lock. A failed ASSERT leaves only this
  // lambda, so the calling body goes on with its steps.
  auto check = [&] {
    ++checks;
    const auto holders =
        std::count_if(depth.begin(), depth.end(), [](uint32_t d) { return d > 0; });
    ASSERT_LE(holders, 1);
    const auto holder = std::find_if(depth.begin(), depth.end(), [](uint32_t d) { return d > 0; });
    if (holder == depth.end()) {
      ASSERT_EQ(sem->owner, 0);
      ASSERT_EQ(sem->count, 0u);
      const int32_t next = platform::sek_LockOwner(sem->lock);
      if (next != 0) {
        // An id that is not in the list gives the index kProcesses (5), which the next line stops
        // before it is used on waiting.
        const auto p = std::find(ids.begin(), ids.end(), next) - ids.begin();
        ASSERT_LT(p, kProcesses);
        ASSERT_TRUE(waiting[p]);
      }
    } else {
      const int32_t id = ids[holder - depth.begin()];
      ASSERT_EQ(sem->owner, id);
      ASSERT_EQ(sem->count, *holder);
      ASSERT_EQ(platform::sek_LockOwner(sem->lock), id);
    }
  };
  auto pause = [&](uint64_t longest) {
    platform::sek_ProcessWait(0, static_cast<int32_t>(random.below(longest)));
  };

  std::vector<std::function<void()>> bodies;
  for (int p = 0; p < kProcesses; ++p) {
    bodies.push_back([&, p] {
      // Stored before the first step, because check() may run in another process and needs the id
      // of whoever holds or awaits the lock.
      ids[p] = platform::sek_GetProcId();
      for (int step = 0; step < kSteps; ++step) {
        switch (random.below(6)) {
          case 0:
          case 1:
            // Only an obtain from depth 0 can wait; a nested one by the owner just adds a level.
            // At depth 0 a recorded owner must be another process, so the next line counts real
            // contention.
            waiting[p] = depth[p] == 0;
            if (waiting[p] && sem->owner != 0) ++contended;
            odl_SemObtain(sem);
            waiting[p] = false;
            ++depth[p];
            break;
          case 2:
            if (depth[p] > 0) {
              odl_SemRelease(sem);
              --depth[p];
            }
            break;
          case 3:
            if (depth[p] > 0) {
              // The depth is kept aside because the model must read 0 while the lock is saved;
              // otherwise another process taking it would count as a second holder.
              const uint32_t held = depth[p];
              odl_Sem_t* saved = odl_SemSave(sem);
              ++saves;
              depth[p] = 0;
              check();
              pause(200);  // others take the lock meanwhile
              // Set only after the pause, so that the osshim lock may name this process only while
              // the restore is under way.
              waiting[p] = true;
              odl_SemRestore(saved, sem);
              waiting[p] = false;
              depth[p] = held;
            }
            break;
          case 4:
            platform::sek_Dismiss();  // others wait for the lock, or run
            break;
          case 5:
            // A pause through the clock (as wellio's reader pauses), holding
            // the lock or not.
            platform::current_clock().sleep(std::chrono::milliseconds(random.below(50)));
            break;
        }
        check();
        // Bounds the nesting: an obtain that reaches depth 5 is followed by five releases, which
        // lets the other processes in.
        if (depth[p] > 4) {
          while (depth[p] > 0) {
            odl_SemRelease(sem);
            --depth[p];
          }
          check();
        }
      }
      // A process that ended while holding the lock would make the next obtain print a message,
      // and the output must be empty at the end.
      while (depth[p] > 0) {
        odl_SemRelease(sem);
        --depth[p];
      }
      check();
    });
  }
  run_processes(std::move(bodies));
  // Each of the 5 * 4000 steps calls check() at least once, so fewer than 20000 checks means that
  // a body stopped early.
  EXPECT_GE(checks, kProcesses * kSteps);
  // The run really contends: processes wait for the lock, and save it.
  EXPECT_GT(contended, kSteps / 40);
  // With 4000 steps the limits are more than 100 contended obtains and more than 400 saves, over
  // all five processes together.
  EXPECT_GT(saves, kSteps / 10);
  EXPECT_EQ(state(sem), "0:0");
  EXPECT_EQ(output.text(), "");
  odl_SemDelete(sem);
}

}  // namespace

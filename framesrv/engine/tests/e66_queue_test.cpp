/*
 * Exercises a growing ring queue of untyped pointers and its typed, object-deleting form. The
 * tests change a queue through its calls, then read it back in logical order with contents() and
 * compare the result with an expected vector or a std::deque. Physical slots matter in a few
 * tests, where growth or a wrapped insert must put an element in a known slot. Calls that should
 * raise run inside run_capturing, which hands back the message id and the printed text for
 * checking.
 */
#include "framesrv/engine/e66_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/engine_test_support.h"
#include "platform/random/random_source.h"

namespace framesrv {
namespace {

using test::Outcome;
using test::run_capturing;

// Distinct fake elements; the queue never looks behind them.
void* item(uintptr_t n) { return reinterpret_cast<void*>(n * 16); }

// GetLastIndex gives 0 both for an empty queue and for one holding a single element, so IsEmpty
// has to be asked first. The last index is inclusive, hence the <= in the loop.
std::vector<void*> contents(const e66_Queue& queue) {
  std::vector<void*> elements;
  if (queue.IsEmpty()) return elements;
  for (uint32_t i = 0; i <= queue.GetLastIndex(); ++i) elements.push_back(queue.GetAt(i));
  return elements;
}

// A requested capacity of 0 gives ten slots.
TEST(Queue, ANewQueueAndItsFirstElements) {
  e66_Queue queue(0);
  EXPECT_EQ(queue.GetCapacity(), 10u);
  EXPECT_EQ(queue.IsEmpty(), 1);
  EXPECT_EQ(queue.GetLastIndex(), 0u);
  EXPECT_EQ(queue.GetAt(0), nullptr);
  queue.Append(nullptr, item(1));
  EXPECT_EQ(queue.IsEmpty(), 0);
  EXPECT_EQ(queue.GetLastIndex(), 0u);
  queue.Append(nullptr, item(2));
  EXPECT_EQ(queue.GetLastIndex(), 1u);
  EXPECT_EQ(contents(queue), (std::vector<void*>{item(1), item(2)}));
}

// Ten elements fit, so capacity stays 10 up to n = 10 and becomes 20 on the eleventh append.
// Growth also straightens the ring: afterwards logical index i sits in physical slot i.
TEST(Queue, TheEleventhAppendGrowsToTwentyInOrderFromSlotZero) {
  e66_Queue queue(0);
  // Start the head away from slot 0, so the growth must put things in order.
  queue.Append(nullptr, item(99));
  queue.Append(nullptr, item(98));
  queue.RemoveAt(nullptr, 0);
  queue.RemoveAt(nullptr, 0);
  std::vector<void*> expected;
  for (uintptr_t n = 1; n <= 11; ++n) {
    queue.Append(nullptr, item(n));
    expected.push_back(item(n));
    EXPECT_EQ(queue.GetCapacity(), n <= 10 ? 10u : 20u) << n;
  }
  EXPECT_EQ(contents(queue), expected);
  for (uint32_t i = 0; i < 11; ++i) EXPECT_EQ(queue.PhysicalIndex(nullptr, i), i);
}

// Six growths of 10 take the capacity from 10 to 70, then the step becomes 20, giving 90 and 110.
// An append grows the queue when it is already full, so the eighth growth comes at the 91st append
// and the last index is then 90.
TEST(Queue, TheIncrementDoublesAfterSixGrowths) {
  e66_Queue queue(0);
  std::vector<uint32_t> capacities;
  uintptr_t n = 0;
  while (capacities.size() < 8) {
    const uint32_t before = queue.GetCapacity();
    queue.Append(nullptr, item(++n));
    if (queue.GetCapacity() != before) capacities.push_back(queue.GetCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<uint32_t>{20, 30, 40, 50, 60, 70, 90, 110}));
  EXPECT_EQ(queue.GetLastIndex(), static_cast<uint32_t>(n - 1));
}

// Removing from an empty queue returns null and raises nothing, so a caller can drain a queue
// until it gets null.
TEST(Queue, RemovingTheOnlyElementEmptiesTheQueue) {
  e66_Queue queue(0);
  queue.Append(nullptr, item(1));
  EXPECT_EQ(queue.RemoveAt(nullptr, 0), item(1));
  EXPECT_EQ(queue.IsEmpty(), 1);
  EXPECT_EQ(queue.GetLastIndex(), 0u);
  EXPECT_EQ(queue.GetAt(0), nullptr);
  EXPECT_EQ(queue.RemoveAt(nullptr, 0), nullptr);
}

// The new front goes one slot before the head, and before slot 0 comes slot 9 of the ten. InsertAt
// returns that physical slot, not the logical index, and the existing elements need not move.
TEST(Queue, InsertingAtZeroWithTheHeadInSlotZeroUsesTheLastSlot) {
  e66_Queue queue(0);
  queue.Append(nullptr, item(1));
  queue.Append(nullptr, item(2));
  EXPECT_EQ(queue.InsertAt(nullptr, item(3), 0), 9u);
  EXPECT_EQ(queue.PhysicalIndex(nullptr, 0), 9u);
  EXPECT_EQ(contents(queue), (std::vector<void*>{item(3), item(1), item(2)}));
}

// InsertAt accepts indexes up to the last one, not one past it: with three elements, 3 is refused
// and adding at the end is left to Append. The refused call must leave the contents as they were.
TEST(Queue, InsertingPastTheLastIndexRaisesQueueBadIndex) {
  register_message_tables();
  e66_Queue queue(0);
  for (uintptr_t n = 1; n <= 3; ++n) queue.Append(nullptr, item(n));
  const Outcome outcome = run_capturing([&] { queue.InsertAt(nullptr, item(4), 3); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, E66::QueueBadIndex);
  EXPECT_EQ(outcome.error_output, "Queue index 3 out of range.\n");
  EXPECT_EQ(contents(queue), (std::vector<void*>{item(1), item(2), item(3)}));
  // An empty queue takes index 0 only.
  e66_Queue empty(0);
  EXPECT_EQ(run_capturing([&] { empty.InsertAt(nullptr, item(1), 1); }).id, E66::QueueBadIndex);
  empty.InsertAt(nullptr, item(1), 0);
  EXPECT_EQ(contents(empty), (std::vector<void*>{item(1)}));
}

TEST(Queue, TheRaisingObjectIsTheOneGiven) {
  register_message_tables();
  test::Node origin(nullptr);
  int32_t asked = 0;
  // The hook counts its calls through the data pointer and answers 0. With that answer no error
  // text is printed, yet the raise still happens with the same id.
  origin.SetMessageHook(
      [](e66_Root*, uint32_t, va_list, void* data) -> int32_t {
        ++*static_cast<int32_t*>(data);
        return 0;
      },
      &asked);
  e66_Queue queue(0);
  const Outcome outcome = run_capturing([&] { queue.InsertAt(&origin, item(1), 5); });
  EXPECT_EQ(outcome.id, E66::QueueBadIndex);
  EXPECT_EQ(outcome.error_output, "");
  EXPECT_EQ(asked, 1);
}

TEST(Queue, ShiftingOnAFullQueueRaisesQueueFull) {
  register_message_tables();
  e66_Queue queue(2);
  queue.Append(nullptr, item(1));
  queue.Append(nullptr, item(2));
  // Both shifts need a free slot and raise when there is none; unlike Append, they do not grow the
  // queue. The contents are checked after each one, so the second shift starts from the same full
  // queue.
  for (auto shift : {&e66_Queue::ShiftHeadForInsert, &e66_Queue::ShiftTailForInsert}) {
    const Outcome outcome = run_capturing([&] { (queue.*shift)(nullptr, 0); });
    EXPECT_EQ(outcome.id, E66::QueueFull);
    EXPECT_EQ(outcome.error_output, "Attempt to insert entry into full queue.\n");
    EXPECT_EQ(contents(queue), (std::vector<void*>{item(1), item(2)}));
  }
}

// An index past the end gives null here, where InsertAt would raise.
TEST(Queue, RemovingPastTheEndGivesNothing) {
  e66_Queue queue(0);
  queue.Append(nullptr, item(1));
  EXPECT_EQ(queue.RemoveAt(nullptr, 1), nullptr);
  EXPECT_EQ(queue.GetAt(1), nullptr);
  EXPECT_EQ(contents(queue), (std::vector<void*>{item(1)}));
}

TEST(Queue, ShrinkReturnsToTheInitialCapacityOrTheCount) {
  struct Case {
    int kept;
    uint32_t capacity;
  };
  // The expected capacity is the larger of 10 and the number kept, so 13 kept elements leave
  // exactly 13 slots and no spare.
  const Case cases[] = {{0, 10}, {4, 10}, {10, 10}, {13, 13}};
  for (const Case& c : cases) {
    e66_Queue queue(0);
    for (uintptr_t n = 1; n <= 25; ++n) queue.Append(nullptr, item(n));
    std::vector<void*> expected;
    // Draining the queue does not lower its capacity, so it is still 30 when the kept elements go
    // back in. For 13 kept, the elements taken at n = 12 to 24 are the ones saved.
    for (int n = 0; n < 25; ++n) {
      void* taken = queue.RemoveAt(nullptr, 0);
      if (n >= 25 - c.kept) expected.push_back(taken);
    }
    for (void* kept : expected) queue.Append(nullptr, kept);
    ASSERT_EQ(queue.GetCapacity(), 30u);
    queue.Shrink(nullptr);
    EXPECT_EQ(queue.GetCapacity(), c.capacity) << c.kept;
    EXPECT_EQ(contents(queue), expected) << c.kept;
    // Still usable: grows again from here by the initial increment.
    for (uintptr_t n = 100; queue.GetCapacity() == c.capacity; ++n) {
      queue.Append(nullptr, item(n));
      expected.push_back(item(n));
    }
    EXPECT_EQ(queue.GetCapacity(), c.capacity + 10) << c.kept;
    EXPECT_EQ(contents(queue), expected) << c.kept;
  }
}

// The requested capacity also sets the step: 3 grows to 6 on the fourth append. Allocate on a used
// queue drops its elements but keeps the six slots.
TEST(Queue, ResetEmptiesAndAllocateStartsAfresh) {
  e66_Queue queue(3);
  for (uintptr_t n = 1; n <= 5; ++n) queue.Append(nullptr, item(n));
  queue.Allocate();
  EXPECT_EQ(queue.IsEmpty(), 1);
  EXPECT_EQ(queue.GetCapacity(), 6u);
  queue.Append(nullptr, item(7));
  EXPECT_EQ(contents(queue), (std::vector<void*>{item(7)}));
}

// Inserts and removes at random places, checking every step against a
// std::deque: the queue's shifts from either side and its wrapping must keep
// the logical order whatever the head's slot.
TEST(Queue, RandomInsertsAndRemovesAgreeWithADeque) {
  // The fixed seed makes a failing step number repeatable.
  platform::SeededRandom random(20240917);
  for (uint32_t capacity : {1u, 2u, 3u, 10u}) {
    e66_Queue queue(capacity);
    std::deque<void*> model;
    uintptr_t next = 1;
    for (int step = 0; step < 4000; ++step) {
      // Of ten actions three append, three insert and four remove, so the queue gains about 0.2
      // elements a step and ends near 800, passing through many growths. An empty model forces an
      // append, which also keeps below() from being asked for a range of 0.
      const uint64_t action = random.below(10);
      if (action < 3 || model.empty()) {
        queue.Append(nullptr, item(next));
        model.push_back(item(next++));
      } else if (action < 6) {
        const uint32_t index = static_cast<uint32_t>(random.below(model.size()));
        queue.InsertAt(nullptr, item(next), index);
        model.insert(model.begin() + index, item(next++));
      } else {
        const uint32_t index = static_cast<uint32_t>(random.below(model.size()));
        EXPECT_EQ(queue.RemoveAt(nullptr, index), model[index]);
        model.erase(model.begin() + index);
      }
      ASSERT_EQ(queue.IsEmpty(), model.empty() ? 1 : 0) << step;
      ASSERT_EQ(queue.GetLastIndex(), model.empty() ? 0u : model.size() - 1) << step;
      ASSERT_EQ(contents(queue), std::vector<void*>(model.begin(), model.end())) << step;
    }
  }
}

// Reports its destruction through a counter that outlives it.
struct Counted {
  explicit Counted(int* destroyed) : destroyed(destroyed) {}
  ~Counted() { ++*destroyed; }
  int* destroyed;
};

TEST(ObjectQueue, DeleteAllDestroysEveryElement) {
  int destroyed = 0;
  e66_ObjectQueue<Counted> queue(2);
  for (int n = 0; n < 5; ++n) queue.Append(nullptr, new Counted(&destroyed));
  Counted* front = new Counted(&destroyed);
  queue.InsertAt(nullptr, front, 0);
  EXPECT_EQ(queue.GetAt(0), front);
  // RemoveAt hands the element to the caller without destroying it, so the count is 1 only after
  // the delete. DeleteAll then destroys the five left of six, which brings it to 6.
  Counted* taken = queue.RemoveAt(nullptr, 1);
  delete taken;
  EXPECT_EQ(destroyed, 1);
  queue.DeleteAll(nullptr);
  EXPECT_EQ(destroyed, 6);
  EXPECT_EQ(queue.IsEmpty(), 1);
}

}  // namespace
}  // namespace framesrv

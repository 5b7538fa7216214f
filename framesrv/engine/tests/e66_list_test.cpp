/*
 * Exercises a growing, ordered list of object pointers: inserting, finding, moving, removing and
 * printing. Most tests compare the full order of the elements afterwards, so a wrong shift shows
 * up as well as a wrong answer. Positions count from 0, and calls answer 1 or 0 rather than
 * throwing. The list holds pointers only, so the nodes belong to the tests and must outlive their
 * use in it.
 */
#include "framesrv/engine/e66_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/tests/engine_test_support.h"

namespace framesrv {
namespace {

using test::Node;

// Reads through GetCount and GetAt alone, so it sees what a user of the list sees, and each index
// below the count has to be answered.
std::vector<e66_Root*> contents(const e66_List& list) {
  std::vector<e66_Root*> elements;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    e66_Root* element = nullptr;
    EXPECT_EQ(list.GetAt(&element, static_cast<uint32_t>(i)), 1);
    elements.push_back(element);
  }
  return elements;
}

// Gives each test four fresh nodes with distinct names, for searches both by pointer and by name.
class ListTest : public testing::Test {
 protected:
  ListTest() : a_(nullptr), b_(nullptr), c_(nullptr), x_(nullptr) {
    a_.SetName("A");
    b_.SetName("B");
    c_.SetName("C");
    x_.SetName("X");
  }
  Node a_, b_, c_, x_;
};

// An index equal to the count appends, as 2 does for two elements. One more is refused and leaves
// the list as it was.
TEST_F(ListTest, InsertAtBeforeTheIndexOrAtTheEndOnly) {
  struct Case {
    uint32_t index;
    int32_t answer;
    std::vector<e66_Root*> after;
  };
  const Case cases[] = {
      {0, 1, {&x_, &a_, &b_}},
      {1, 1, {&a_, &x_, &b_}},
      {2, 1, {&a_, &b_, &x_}},
      {3, 0, {&a_, &b_}},
  };
  for (const Case& c : cases) {
    e66_List list(10);
    list.Append(&a_);
    list.Append(&b_);
    EXPECT_EQ(list.InsertAt(&x_, c.index), c.answer) << c.index;
    EXPECT_EQ(contents(list), c.after) << c.index;
  }
}

// Seven appends to a list with room for two force it to grow several times, and the insertion at
// the front then has to shift all the elements.
TEST_F(ListTest, GrowsByItsIncrementKeepingTheOrder) {
  e66_List list(2);
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<e66_Root*> expected;
  for (int i = 0; i < 7; ++i) {
    nodes.push_back(std::make_unique<Node>(nullptr));
    expected.push_back(nodes.back().get());
    EXPECT_EQ(list.Append(nodes.back().get()), 1);
  }
  list.InsertAt(&x_, 0);
  expected.insert(expected.begin(), &x_);
  EXPECT_EQ(contents(list), expected);
}

TEST_F(ListTest, ANonPositiveCapacityMeansTen) {
  for (int32_t capacity : {0, -4}) {
    e66_List list(capacity);
    // The eleventh append goes past a room of ten, so growth has to work from the replaced
    // capacity too. The same node may be held many times.
    for (int i = 0; i < 11; ++i) list.Append(&a_);
    EXPECT_EQ(list.GetCount(), 11);
  }
}

TEST_F(ListTest, RemovingAndFinding) {
  e66_List list(10);
  for (e66_Root* node : {&a_, &b_, &c_, &b_}) list.Append(node);
  e66_Root* found = nullptr;
  EXPECT_EQ(list.FindByName(&found, "B"), 1);
  EXPECT_EQ(found, &b_);
  // Names are compared with regard to case.
  EXPECT_EQ(list.FindByName(&found, "b"), 0);
  EXPECT_EQ(list.ContainsName("C"), 1);
  EXPECT_EQ(list.ContainsName("X"), 0);
  EXPECT_EQ(list.Contains(&x_), 0);
  EXPECT_EQ(list.GetAt(&found, 4), 0);

  EXPECT_EQ(list.Remove(&b_), 1);  // the first of two
  EXPECT_EQ(contents(list), (std::vector<e66_Root*>{&a_, &c_, &b_}));
  EXPECT_EQ(list.Remove(&x_), 0);
  EXPECT_EQ(list.RemoveByName("A"), 1);
  EXPECT_EQ(list.RemoveByName("A"), 0);
  // Two elements are left here, C and B, so index 2 equals the count and is refused, while index 1
  // removes B.
  EXPECT_EQ(list.RemoveAt(2), 0);
  EXPECT_EQ(list.RemoveAt(1), 1);
  EXPECT_EQ(contents(list), (std::vector<e66_Root*>{&c_}));

  // RemoveLast takes the last of two.
  for (e66_Root* node : {&b_, &a_, &b_}) list.Append(node);
  EXPECT_EQ(list.RemoveLast(&b_), 1);
  EXPECT_EQ(contents(list), (std::vector<e66_Root*>{&c_, &b_, &a_}));
  EXPECT_EQ(list.RemoveLast(&x_), 0);
}

TEST_F(ListTest, RoomMadeAheadKeepsTheElements) {
  e66_List list(2);
  list.Append(&a_);
  list.Reserve(100);
  // Asking for less room than there is must neither shrink the list nor drop elements.
  list.Reserve(1);
  for (e66_Root* node : {&b_, &c_}) list.Append(node);
  EXPECT_EQ(contents(list), (std::vector<e66_Root*>{&a_, &b_, &c_}));
}

// Room made ahead is not cleared: a list whose memory held another list's
// elements (the heap mostly hands the freed block back) shows none of them,
// whatever is asked, and grows from its own elements alone.
TEST_F(ListTest, RoomMadeAheadShowsNothingItsMemoryHeldBefore) {
  constexpr int32_t kRoom = 1000;
  for (const bool reserved : {true, false}) {
    SCOPED_TRACE(reserved ? "reserved" : "grown");
    {
      // The inner scope destroys this list before the next one is made, which lets the heap reuse
      // its block. Both ask for the same room to make that likely.
      e66_List before(kRoom);
      for (int32_t k = 0; k < kRoom; ++k) before.Append(&a_);
    }
    e66_List list(kRoom);
    // The two rounds differ in whether room is requested explicitly or comes from the constructor
    // alone.
    if (reserved) list.Reserve(kRoom);
    e66_Root* found = nullptr;
    EXPECT_EQ(list.GetAt(&found, 0), 0);
    EXPECT_EQ(list.Contains(&a_), 0);
    EXPECT_EQ(list.ContainsName("A"), 0);
    EXPECT_EQ(list.FindByName(&found, "A"), 0);
    EXPECT_EQ(list.Remove(&a_), 0);
    EXPECT_EQ(list.RemoveLast(&a_), 0);
    EXPECT_EQ(list.RemoveByName("A"), 0);
    EXPECT_EQ(list.AddUnique(&b_), 1);
    // Only B is held now. Moving A to 5 is past the end and does nothing, moving it to 0 inserts
    // it before B, and the AddUnique that follows finds it already there.
    EXPECT_EQ(list.MoveTo(&a_, 5), 0);
    EXPECT_EQ(list.MoveTo(&a_, 0), 1);
    EXPECT_EQ(list.AddUnique(&a_), 1);
    EXPECT_EQ(contents(list), (std::vector<e66_Root*>{&a_, &b_}));
    EXPECT_EQ(list.RemoveAt(2), 0);
    EXPECT_EQ(list.RemoveAt(0), 1);
    EXPECT_EQ(contents(list), (std::vector<e66_Root*>{&b_}));
  }
}

// A repeated object also answers 1; only the count shows that nothing was added.
TEST_F(ListTest, AddUniqueKeepsOneOfEach) {
  e66_List list(10);
  EXPECT_EQ(list.AddUnique(&a_), 1);
  EXPECT_EQ(list.AddUnique(&a_), 1);
  EXPECT_EQ(list.GetCount(), 1);
}

// The index is the object's place in the finished list: A moved to 2 in A B C gives B C A. For a
// held object an index equal to the count is already past the end, unlike in InsertAt. An object
// not held is inserted when the index allows it.
TEST_F(ListTest, MoveTo) {
  struct Case {
    e66_Root* object;
    uint32_t index;
    std::vector<e66_Root*> after;
  };
  const Case cases[] = {
      {&a_, 2, {&b_, &c_, &a_}},
      {&c_, 0, {&c_, &a_, &b_}},
      {&b_, 1, {&a_, &b_, &c_}},  // there already
      {&a_, 3, {&a_, &b_, &c_}},  // past the end: unchanged
      {&x_, 1, {&a_, &x_, &b_, &c_}},
      {&x_, 4, {&a_, &b_, &c_}},  // not held, past the end: not inserted
  };
  for (const Case& c : cases) {
    e66_List list(10);
    for (e66_Root* node : {&a_, &b_, &c_}) list.Append(node);
    list.MoveTo(c.object, c.index);
    EXPECT_EQ(contents(list), c.after) << c.index;
  }
}

TEST_F(ListTest, PrintShowsEveryElement) {
  e66_List list(10);
  Node unnamed(nullptr);
  list.Append(&a_);
  list.Append(&unnamed);
  testing::internal::CaptureStdout();
  list.Print();
  e66_List(10).Print();
  // Printed text may still sit in the C output buffer, so it is flushed before the capture is
  // read.
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "( A <no name> )\n( )\n");
}

// The node leaves the list once by removal and once by the list's end. It is then used and deleted
// here, which would fail if either had destroyed it.
TEST_F(ListTest, TheListNeverDestroysItsElements) {
  auto* owned = new Node(nullptr);
  {
    e66_List list(10);
    list.Append(owned);
    list.RemoveAt(0);
    list.Append(owned);
  }
  owned->SetName("STILL-HERE");
  EXPECT_EQ(owned->IsNamed("STILL-HERE"), 1);
  delete owned;
}

}  // namespace
}  // namespace framesrv

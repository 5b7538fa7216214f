/*
 * Checks what objects in the parent tree share: the search for an ancestor, the instance name, the
 * notices a parent gets, and claims. Trees are built from stack objects with each parent declared
 * before its children, so children are destroyed first and their parent is still there to be told.
 * Calls that may raise go through run_capturing, which returns the outcome to compare.
 */
#include "framesrv/engine/e66_root.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/engine_test_support.h"

namespace framesrv {
namespace {

using test::Node;
using test::Outcome;
using test::run_capturing;

// Class id 0 asks for the direct parent; another id asks for the nearest ancestor of that class.
// The search begins above the starting object, so a set with no set over it finds none.
TEST(Root, FindSuperWalksUpFromTheParent) {
  e66_Root* executive = e66_GetExecutive();
  Node session(executive, kClassSession);
  Node file(&session, kClassLogicalFile);
  Node set(&file, kClassSet);
  Node inner_set(&set, kClassSet);

  struct Case {
    const e66_Root* start;
    int32_t class_id;
    e66_Root* found;  // null: 0 and nothing stored
  };
  const Case cases[] = {
      {&set, 0, &file},
      {&inner_set, kClassSet, &set},  // the nearest ancestor, never itself
      {&set, kClassSet, nullptr},
      {&set, kClassSession, &session},
      {&inner_set, kClassExecutive, executive},
      {executive, 0, nullptr},
      {&file, kClassFrameType, nullptr},
  };
  for (const Case& c : cases) {
    // A marker that is not null tells "nothing stored" apart from "null stored". It is compared,
    // not followed.
    e66_Root* marker = reinterpret_cast<e66_Root*>(0x10);
    e66_Root* found = marker;
    EXPECT_EQ(c.start->FindSuper(&found, c.class_id), c.found != nullptr ? 1 : 0) << c.class_id;
    EXPECT_EQ(found, c.found != nullptr ? c.found : marker) << c.class_id;
  }
}

// Null and an empty string leave the object unnamed and do not use up the one chance to name it.
// Once it has a name, even SetName(nullptr) raises, with the null shown as an empty name, and the
// first name stays.
TEST(Root, ANameIsSetOnce) {
  register_message_tables();
  Node object(nullptr);
  object.SetName(nullptr);
  object.SetName("");
  // With no buffer, GetName just answers whether there is a name.
  EXPECT_EQ(object.GetName(nullptr, 0), 0);
  object.SetName("A");
  EXPECT_EQ(object.GetName(nullptr, 0), 1);
  const Outcome second = run_capturing([&] { object.SetName("B"); });
  EXPECT_EQ(second.id, E66::NameAlreadySet);
  EXPECT_EQ(second.error_output,
            "Can set instance name only once. Name of \"A\" can't be set to \"B\".\n");
  const Outcome none = run_capturing([&] { object.SetName(nullptr); });
  EXPECT_EQ(none.id, E66::NameAlreadySet);
  EXPECT_EQ(none.error_output,
            "Can set instance name only once. Name of \"A\" can't be set to \"\".\n");
  EXPECT_EQ(object.IsNamed("A"), 1);
}

// The size includes the closing NUL: 6 holds DEPTH whole and 5 cuts it to DEPT. With 0 or less
// nothing is written, but the answer is still 1 because the object has a name.
TEST(Root, GetNameWritesAtMostTheBufferSize) {
  Node object(nullptr);
  object.SetName("DEPTH");
  struct Case {
    int32_t size;
    std::string written;
  };
  const Case cases[] = {{10, "DEPTH"}, {6, "DEPTH"}, {5, "DEPT"},
                        {1, ""},       {0, "@@@@"},  {-3, "@@@@"}};
  for (const Case& c : cases) {
    char buffer[12];
    std::memset(buffer, '@', sizeof buffer);
    EXPECT_EQ(object.GetName(buffer, c.size), 1);
    if (c.size > 0) {
      EXPECT_STREQ(buffer, c.written.c_str()) << c.size;
      // Starts one past the NUL, since the bytes after it must be left alone.
      for (size_t i = c.written.size() + 1; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '@');
    } else {
      for (char b : buffer) EXPECT_EQ(b, '@') << c.size;
    }
  }
}

TEST(Root, IsNamedComparesExactly) {
  Node named(nullptr);
  Node unnamed(nullptr);
  named.SetName("Depth");
  EXPECT_EQ(named.IsNamed("Depth"), 1);
  EXPECT_EQ(named.IsNamed("DEPTH"), 0);
  EXPECT_EQ(named.IsNamed("Dept"), 0);
  EXPECT_EQ(named.IsNamed(nullptr), 0);
  // An unnamed object does not match the empty string.
  EXPECT_EQ(unnamed.IsNamed(""), 0);
}

// The maximum leaves out the NUL, unlike the size given to GetName: a maximum of 3 can write four
// bytes, so the buffer needs one more than the maximum.
TEST(Root, CopyNameCutsAtTheMaximumAndEndsWithANul) {
  struct Case {
    const char* source;
    uint32_t max_length;
    std::string copied;
  };
  const Case cases[] = {
      {"ABCDEF", 3, "ABC"}, {"AB", 3, "AB"}, {"ABC", 3, "ABC"}, {"", 3, ""}, {"ABC", 0, ""}};
  for (const Case& c : cases) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(e66_CopyName(buffer, c.source, c.max_length), buffer);
    // Building the string with an explicit length brings the NUL into the comparison.
    EXPECT_EQ(std::string(buffer, c.copied.size() + 1), c.copied + '\0') << c.source;
    // A short name is not padded up to the maximum, as strncpy would do.
    EXPECT_EQ(buffer[c.copied.size() + 1], '#') << c.source;
  }
  char untouched[4] = {'#', '#', '#', '#'};
  // A null source leaves the buffer as it was, without even a NUL, so the caller cannot count on a
  // terminated string.
  EXPECT_EQ(e66_CopyName(untouched, nullptr, 3), untouched);
  EXPECT_EQ(untouched[0], '#');
  EXPECT_EQ(e66_CopyName(nullptr, "AB", 3), nullptr);
}

TEST(Root, PrintWritesTheNameOrNoName) {
  Node named(nullptr);
  Node unnamed(nullptr);
  named.SetName("GR");
  testing::internal::CaptureStdout();
  named.Print();
  unnamed.Print();
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "GR<no name>");
}

// A parent that records its children's notices, and can refuse them.
class Parent : public e66_Root {
 public:
  Parent() : e66_Root(nullptr) {}
  int32_t OnChildAttached(e66_Root* child, int32_t code) override {
    notices.emplace_back("attached", child, code);
    // The notice is recorded before the raise, so a refused child still appears in the list.
    if (refuse) e66_Raise(this, E66::NoSuper, "test");
    return 1;
  }
  int32_t OnChildDetached(e66_Root* child, int32_t code) override {
    notices.emplace_back("detached", child, code);
    return 1;
  }
  std::vector<std::tuple<std::string, e66_Root*, int32_t>> notices;
  bool refuse = false;
};

TEST(Root, AParentIsToldWhenAChildComesAndGoes) {
  Parent parent;
  e66_Root* address = nullptr;
  {
    Node child(&parent);
    // Kept for comparing after the child is gone; it must not be followed then.
    address = &child;
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0], std::make_tuple(std::string("attached"), address, 0));
  }
  ASSERT_EQ(parent.notices.size(), 2u);
  EXPECT_EQ(parent.notices[1], std::make_tuple(std::string("detached"), address, 0));
}

// An error raised while the parent is being told does not escape the child's constructor. The
// parent gets a "detached" notice at once, while the child is still alive, yet the child keeps its
// link upward and FindSuper still finds the parent.
TEST(Root, AChildTheParentRefusesIsStillMade) {
  Parent parent;
  parent.refuse = true;
  bool made = false;
  const Outcome outcome = run_capturing([&] {
    Node child(&parent);
    made = true;
    ASSERT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(std::get<0>(parent.notices[1]), "detached");
    e66_Root* found = nullptr;
    EXPECT_EQ(child.FindSuper(&found, 0), 1);
  });
  EXPECT_FALSE(outcome.threw);
  EXPECT_TRUE(made);
}

// A claim marks the object and its ancestors through the session, leaving the executive out.
// IsClaimed also answers 1 when an ancestor is marked, so claiming one branch blocks its siblings
// under the same session.
TEST(Root, AClaimCoversTheParentsUpToTheSession) {
  e66_Root* executive = e66_GetExecutive();
  Node session(executive, kClassSession);
  Node file(&session, kClassLogicalFile);
  Node set(&file, kClassSet);
  Node other(&session, kClassStorageSet);

  EXPECT_EQ(set.IsClaimed(), 0);
  EXPECT_EQ(set.Claim(), 1);
  for (const e66_Root* claimed :
       {static_cast<const e66_Root*>(&set), static_cast<const e66_Root*>(&file),
        static_cast<const e66_Root*>(&session)}) {
    EXPECT_EQ(claimed->IsClaimed(), 1);
  }
  EXPECT_EQ(executive->IsClaimed(), 0);
  // Claimed already, directly or through a parent: refused at once.
  EXPECT_EQ(set.Claim(), 0);
  EXPECT_EQ(file.Claim(), 0);
  EXPECT_EQ(other.Claim(), 0);
  EXPECT_EQ(other.IsClaimed(), 1);  // through the session

  // Releasing through any claimed object frees the whole claim.
  file.Release();
  for (const e66_Root* freed :
       {static_cast<const e66_Root*>(&set), static_cast<const e66_Root*>(&file),
        static_cast<const e66_Root*>(&session)}) {
    EXPECT_EQ(freed->IsClaimed(), 0);
  }
  // This claim marks the other branch and the session, so set now reads as claimed without holding
  // a claim itself.
  EXPECT_EQ(other.Claim(), 1);
  EXPECT_EQ(set.IsClaimed(), 1);  // through the session
  EXPECT_EQ(file.Claim(), 0);     // the session is held by the other branch
  set.Release();                  // set holds no claim: nothing happens
  EXPECT_EQ(other.IsClaimed(), 1);
  other.Release();
  // Also shows that the refused file.Claim() left no mark behind, since set would otherwise still
  // read as claimed through file.
  EXPECT_EQ(set.IsClaimed(), 0);
  EXPECT_EQ(session.IsClaimed(), 0);
}

}  // namespace
}  // namespace framesrv

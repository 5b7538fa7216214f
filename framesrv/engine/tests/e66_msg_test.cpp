/*
 * Follows an engine message from its id to its end: the text is expanded, the hooks of the object
 * and its ancestors are asked, the line is printed unless a hook answers zero, and the call then
 * throws (e66_Raise) or answers 1 or 0 (e66_Notify). Calls run inside run_capturing, whose Outcome
 * tells whether something was thrown, with which id, and what reached the error output. The
 * fixture registers the message tables first, because engine ids have no text without them. In the
 * hook tests the nodes write to one shared log, which makes the order of asking visible.
 */
#include "framesrv/engine/e66_msg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/engine_test_support.h"

namespace framesrv {
namespace {

using test::Node;
using test::Outcome;
using test::run_capturing;

class MessageRoad : public testing::Test {
 protected:
  void SetUp() override { register_message_tables(); }
};

TEST_F(MessageRoad, RaisesThrowAndNoticesAnswer) {
  Node object(nullptr);
  const uint32_t unknown = 0xe1910099;
  // A warning told of once: its key is its text and its place.
  std::vector<std::string> keys;
  // Answering true lets the warning through. The recorded keys show later what e66_NotifyOnce
  // asked with.
  const e66_FirstWarning first_time = [&](std::string_view key) {
    keys.emplace_back(key);
    return true;
  };
  const e66_FirstWarning met_before = [](std::string_view) { return false; };
  struct Case {
    const char* what;
    std::function<int32_t()> call;
    bool threw;
    uint32_t id;
    int32_t answer;  // of a notice
    std::string printed;
  };
  // A raise expects answer 0 because the exception leaves before the answer is assigned, and a
  // notice expects id 0 because nothing is thrown. Message id 0 prints nothing and a notice of it
  // answers 0, yet raising it still throws. An id without text is still a message: it prints a
  // bare newline.
  const Case cases[] = {
      {"raise 0", [&]() -> int32_t { e66_Raise(&object, 0); }, true, 0, 0, ""},
      {"notify 0", [&] { return e66_Notify(&object, 0); }, false, 0, 0, ""},
      {"raise an error", [&]() -> int32_t { e66_Raise(&object, E66::QueueBadIndex, 12); }, true,
       0xe1910013, 0, "Queue index 12 out of range.\n"},
      {"notify a warning",
       [&] { return e66_Notify(&object, E66::InvalidDTIMEValue, "Month", 0, 1); }, false, 0, 1,
       "Month value 0 invalid. Value 1 used instead.\n"},
      {"raise an id without text", [&]() -> int32_t { e66_Raise(&object, unknown); }, true, unknown,
       0, "\n"},
      {"notify an id without text", [&] { return e66_Notify(&object, unknown); }, false, 0, 1,
       "\n"},
      {"notify once a warning met the first time",
       [&] {
         return e66_NotifyOnce(&object, first_time, "@12", E66::InvalidDTIMEValue, "Month", 0, 1);
       },
       false, 0, 1, "Month value 0 invalid. Value 1 used instead.\n"},
      {"notify once a warning met before",
       [&] {
         return e66_NotifyOnce(&object, met_before, "@12", E66::InvalidDTIMEValue, "Month", 0, 1);
       },
       false, 0, 0, ""},
      {"notify once 0", [&] { return e66_NotifyOnce(&object, first_time, "@12", 0); }, false, 0, 0,
       ""},
  };
  for (const Case& c : cases) {
    int32_t answer = 0;
    const Outcome outcome = run_capturing([&] { answer = c.call(); });
    EXPECT_EQ(outcome.threw, c.threw) << c.what;
    EXPECT_EQ(outcome.id, c.id) << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(outcome.error_output, c.printed) << c.what;
  }
  // Three cases go through e66_NotifyOnce, but just one key is recorded: met_before keeps no list,
  // and for id 0 the predicate is not asked. The key is the expanded text without its newline,
  // followed directly by the place "@12".
  EXPECT_EQ(keys, std::vector<std::string>{"Month value 0 invalid. Value 1 used instead.@12"});
}

// A plain TEST needs its own suite name, since googletest rejects TEST and TEST_F in one suite.
// The expectations hold only while the tables are unregistered: the id is thrown as usual, but the
// line is empty.
TEST(MessageRoadUnregistered, EngineIdsHaveNoTextBeforeTheTablesAreRegistered) {
  const Outcome outcome = run_capturing([] { e66_Raise(nullptr, E66::QueueFull); });
  EXPECT_EQ(outcome.id, E66::QueueFull);
  EXPECT_EQ(outcome.error_output, "\n");
}

TEST_F(MessageRoad, WithoutAnyObjectTheMessageIsPrintedAndThrown) {
  // The rest of the test depends on there being no executive, so a failure here stops it. The null
  // pointer is then what e66_Raise receives as its object.
  ASSERT_EQ(e66_QryExecutive(), nullptr);
  const Outcome outcome = run_capturing([] { e66_Raise(e66_QryExecutive(), E66::QueueFull); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, E66::QueueFull);
  EXPECT_EQ(outcome.error_output, "Attempt to insert entry into full queue.\n");
}

// A hook that records where it was asked and answers what its object was
// told to.
struct HookLog {
  std::vector<std::string> asked;
  std::vector<int> arguments;
};

// Passed to the hook as its untyped data pointer, so it must outlive the calls made while the hook
// is set. The log is borrowed and shared by the hooks of one case.
struct HookSetting {
  HookLog* log;
  std::string where;
  int32_t answer;
};

int32_t recording_hook(e66_Root* /*object*/, uint32_t id, va_list arguments, void* data) {
  auto* setting = static_cast<HookSetting*>(data);
  setting->log->asked.push_back(setting->where);
  // The argument is read only for the id whose callers pass an int. QueueFull is offered without
  // arguments, and a va_arg there would be undefined behaviour.
  if (id == E66::QueueBadIndex) setting->log->arguments.push_back(va_arg(arguments, int));
  return setting->answer;
}

TEST_F(MessageRoad, HooksAreAskedNearestFirstAndAZeroKeepsTheLineButNotTheThrow) {
  struct Case {
    int32_t child_answer;
    int32_t parent_answer;
    int32_t top_answer;
    std::vector<std::string> asked;
    bool printed;
  };
  // Asking climbs from the child and stops at the first zero. With {1, 0, 1} the child answers 1,
  // the parent answers 0, the top is not asked and no line is printed. The row of sevens shows
  // that nonzero answers other than 1 also let the message pass.
  const Case cases[] = {
      {1, 1, 1, {"child", "parent", "top"}, true}, {0, 1, 1, {"child"}, false},
      {1, 0, 1, {"child", "parent"}, false},       {1, 1, 0, {"child", "parent", "top"}, false},
      {7, 7, 7, {"child", "parent", "top"}, true},
  };
  for (const Case& c : cases) {
    HookLog log;
    HookSetting top_setting{&log, "top", c.top_answer};
    HookSetting parent_setting{&log, "parent", c.parent_answer};
    HookSetting child_setting{&log, "child", c.child_answer};
    // Declared from the top down, so that destruction runs child, parent, top and no node outlives
    // its parent. The settings above outlive all three.
    Node top(nullptr);
    Node parent(&top);
    Node child(&parent);
    top.SetMessageHook(recording_hook, &top_setting);
    parent.SetMessageHook(recording_hook, &parent_setting);
    child.SetMessageHook(recording_hook, &child_setting);

    const Outcome outcome = run_capturing([&] { e66_Raise(&child, E66::QueueBadIndex, 12); });
    EXPECT_TRUE(outcome.threw);
    EXPECT_EQ(outcome.id, E66::QueueBadIndex);
    EXPECT_EQ(log.asked, c.asked);
    // Every hook reads the arguments from the start.
    EXPECT_EQ(log.arguments, std::vector<int>(c.asked.size(), 12));
    EXPECT_EQ(outcome.error_output, c.printed ? "Queue index 12 out of range.\n" : "");

    log = HookLog();
    // Starts at -1, which is neither of the two expected answers, so a call that did not assign it
    // would be noticed.
    int32_t answer = -1;
    const Outcome notified =
        run_capturing([&] { answer = e66_Notify(&child, E66::QueueBadIndex, 12); });
    EXPECT_FALSE(notified.threw);
    EXPECT_EQ(answer, c.printed ? 1 : 0);
  }
}

// OfferMessage takes a va_list, which only a variadic function can build, hence this wrapper.
int32_t offer(e66_Root* object, uint32_t id, ...) {
  va_list arguments;
  va_start(arguments, id);
  const int32_t answer = object->OfferMessage(id, arguments);
  va_end(arguments);
  return answer;
}

TEST_F(MessageRoad, OfferingWithoutHooksAnswersOneAndTheTopHookHasTheLastWord) {
  HookLog log;
  HookSetting top_setting{&log, "top", 5};
  HookSetting child_setting{&log, "child", 9};
  Node top(nullptr);
  Node child(&top);
  EXPECT_EQ(offer(&child, E66::QueueFull), 1);
  child.SetMessageHook(recording_hook, &child_setting);
  // The child's 9 is not passed on: the top has no hook yet, so the answer is the default 1. Once
  // the top has one, its 5 is returned.
  EXPECT_EQ(offer(&child, E66::QueueFull), 1);
  top.SetMessageHook(recording_hook, &top_setting);
  EXPECT_EQ(offer(&child, E66::QueueFull), 5);
}

TEST_F(MessageRoad, ExpansionWritesAtMostTheBufferSize) {
  struct Case {
    int32_t size;
    std::string written;
  };
  // "No super in X." cut to size - 1 characters and a NUL; nothing at all
  // for a size below 1.
  const Case cases[] = {
      {100, "No super in X."}, {15, "No super in X."}, {14, "No super in X"}, {2, "N"}, {1, ""},
      {0, "########"},         {-5, "########"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    // The fill character shows which bytes were written, both past the terminator and for sizes
    // that must write nothing.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(e66_FormatMessage(nullptr, buffer, c.size, E66::NoSuper, "X"), 1) << c.size;
    // Counts the NUL. For size 14 the text is cut to 13 characters, the NUL sits at index 13 and
    // the fill must start at index 14. For a size below 1 the whole buffer must still be fill.
    const size_t written = c.size > 0 ? c.written.size() + 1 : 0;
    EXPECT_EQ(std::string(buffer, c.written.size()), c.written) << c.size;
    if (c.size > 0) {
      EXPECT_EQ(buffer[c.written.size()], '\0') << c.size;
    }
    for (size_t i = written; i < sizeof buffer; ++i)
      EXPECT_EQ(buffer[i], '#') << c.size << " " << i;
  }
  char buffer[8] = {};
  EXPECT_EQ(e66_FormatMessage(nullptr, buffer, sizeof buffer, 0), 0);
  // A null buffer with size 0 still answers 1, so the result tells whether the id has a text and
  // not whether anything was written.
  EXPECT_EQ(e66_FormatMessage(nullptr, nullptr, 0, E66::NoSuper, "X"), 1);
  EXPECT_EQ(e66_FormatMessage(nullptr, buffer, sizeof buffer, 0xe1910099), 0);
}

TEST_F(MessageRoad, APrintedLineHoldsAtMost999Characters) {
  const std::string long_name(2000, 'n');
  const Outcome outcome =
      run_capturing([&] { e66_Notify(nullptr, E66::NoSuper, long_name.c_str()); });
  const std::string line = "No super in " + long_name;
  // The prefix takes 12 characters, so 987 of the 2000 letters are printed and the closing full
  // stop is lost. The newline comes after the cut and is not counted in the 999.
  EXPECT_EQ(outcome.error_output, line.substr(0, 999) + "\n");
}

}  // namespace
}  // namespace framesrv

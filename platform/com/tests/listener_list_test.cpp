/*
 * Connects small listeners to a ListenerList, fires calls at them and reads from a shared log who
 * heard what and in which order. The list holds a reference to each connected sink, so the
 * module's object count shows who is still connected. The log and module are declared before the
 * list and therefore outlive the sinks that it releases.
 */
#include "platform/com/listener_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_object.h"

namespace {

using namespace platform;

class IHeard : public IUnknown {
 public:
  static constexpr Guid iid{0x22222222, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
  virtual void heard(int value) = 0;

 protected:
  ~IHeard() = default;
};

// Writes what it hears, with its name, into a shared log; may disconnect
// itself from a list when it hears.
class Listener final : public ComObject<IHeard> {
 public:
  // Keeps a reference to the log, not a copy, so the log must outlive the listener.
  Listener(ServerModule& module, std::string name, std::vector<std::string>& log)
      : ComObject(module), name_(std::move(name)), log_(log) {}

  void heard(int value) override {
    log_.push_back(name_ + std::to_string(value));
    // Runs inside the list's own call to this object and may give up the list's reference to it,
    // so fire must keep the sink alive until heard returns.
    if (list_ != nullptr) list_->disconnect(cookie_);
  }
  // Called after connect, since the cookie does not exist before. The list is kept as a bare
  // pointer and must outlive the calls to heard.
  void leave_when_heard(ListenerList<IHeard>& list, uint32_t cookie) {
    list_ = &list;
    cookie_ = cookie;
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  ListenerList<IHeard>* list_ = nullptr;
  uint32_t cookie_ = 0;
};

// The returned pointer owns the reference. The one stored through made is uncounted and stays
// valid while the returned pointer, or a list it was given to, holds the object.
ComPtr<IHeard> listener(ServerModule& module, const char* name, std::vector<std::string>& log,
                        Listener** made = nullptr) {
  ComPtr<IHeard> held;
  EXPECT_EQ(make_object<Listener>(IHeard::iid, held.put_void(), module, name, log), S_OK);
  if (made != nullptr) *made = static_cast<Listener*>(held.get());
  return held;
}

TEST(ListenerList, FiresInConnectionOrderUntilASinkDisconnects) {
  ServerModule module;
  std::vector<std::string> log;
  ListenerList<IHeard> list;
  // The temporary pointer ends with this statement, which leaves the list's reference as the one
  // that keeps the listener alive.
  const uint32_t a = list.connect(listener(module, "a", log));
  const uint32_t b = list.connect(listener(module, "b", log));
  const uint32_t c = list.connect(listener(module, "c", log));
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(module.objects(), 3);  // the list holds them

  list.fire([](IHeard& sink) { sink.heard(1); });
  EXPECT_TRUE(list.disconnect(b));
  // A cookie works once, and 0 belongs to no sink, so both calls answer false and leave the list
  // alone.
  EXPECT_FALSE(list.disconnect(b));
  EXPECT_FALSE(list.disconnect(0));
  list.fire([](IHeard& sink) { sink.heard(2); });
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
  EXPECT_EQ(module.objects(), 2);
}

TEST(ListenerList, ASinkMayDisconnectWhileItIsCalledAndNullSinksAreNotConnected) {
  ServerModule module;
  std::vector<std::string> log;
  ListenerList<IHeard> list;
  Listener* leaving = nullptr;
  const uint32_t first = list.connect(listener(module, "a", log, &leaving));
  leaving->leave_when_heard(list, first);
  list.connect(listener(module, "b", log));
  // A null sink gets the cookie 0, which disconnect refuses.
  EXPECT_EQ(list.connect(ComPtr<IHeard>()), 0u);

  // The first sink leaves in the middle of this round, and the second must still be called:
  // removing an entry may not make the loop skip its neighbour.
  list.fire([](IHeard& sink) { sink.heard(1); });
  list.fire([](IHeard& sink) { sink.heard(2); });
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(module.objects(), 1);  // the leaver went when its call ended
}

}  // namespace

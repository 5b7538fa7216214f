/*
 * Follows Counter objects from make_object to their last Release and checks the interface lookup
 * of ComObject and the ownership rules of ComPtr. A module local to each test counts the live
 * objects, and a flag set by Counter's destructor tells when one dies. The module and the flag are
 * declared before the pointers, so they outlive the objects that write to them.
 */
#include "platform/com/com_object.h"

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/tests/test_interfaces.h"

namespace {

using namespace platform;
using com_test::Counter;
using com_test::ICounter;
using com_test::INamed;
using com_test::IOther;

TEST(ComObject, AnswersToIUnknownAndEachOfItsInterfacesAsOneObject) {
  ServerModule module;
  ComPtr<ICounter> counter;
  ASSERT_EQ(make_object<Counter>(ICounter::iid, counter.put_void(), module), S_OK);
  EXPECT_EQ(counter->next(), 1);

  ComPtr<INamed> named;
  ASSERT_EQ(counter.query(named), S_OK);
  EXPECT_STREQ(named->name(), "counter");
  ComPtr<ICounter> again;
  ASSERT_EQ(named.query(again), S_OK);
  EXPECT_EQ(again, counter);
  EXPECT_EQ(again->next(), 2);  // the same object

  // IUnknown is one pointer whichever interface it is asked from.
  ComPtr<IUnknown> from_counter;
  ComPtr<IUnknown> from_named;
  ASSERT_EQ(counter.query(from_counter), S_OK);
  ASSERT_EQ(named.query(from_named), S_OK);
  // Counter inherits IUnknown once through each interface, so plain casts could give two
  // addresses. Clients compare objects by this pointer, hence QueryInterface must settle on one.
  EXPECT_EQ(from_counter, from_named);
}

TEST(ComObject, RefusesOtherInterfacesAndNullOutPointers) {
  ServerModule module;
  ComPtr<ICounter> counter;
  ASSERT_EQ(make_object<Counter>(ICounter::iid, counter.put_void(), module), S_OK);
  void* other = &module;
  EXPECT_EQ(counter->QueryInterface(IOther::iid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(counter->QueryInterface(INamed::iid, nullptr), E_POINTER);
  ComPtr<IOther> none;
  // An empty pointer answers the query itself, as there is no object to call.
  EXPECT_EQ(ComPtr<ICounter>().query(none), E_POINTER);
}

TEST(ComObject, LivesUntilItsLastReferenceAndCountsInItsModule) {
  ServerModule module;
  bool destroyed = false;
  ComPtr<ICounter> first;
  ASSERT_EQ(make_object<Counter>(ICounter::iid, first.put_void(), module, &destroyed), S_OK);
  EXPECT_EQ(module.objects(), 1);
  ComPtr<ICounter> second = first;
  // The two smart pointers account for 2 references; this one makes 3, and the Release below
  // brings the count back to 2.
  EXPECT_EQ(first->AddRef(), 3u);
  EXPECT_EQ(first->Release(), 2u);
  first.reset();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(module.objects(), 1);
  second.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(module.objects(), 0);
  EXPECT_TRUE(module.can_unload());
}

TEST(ComObject, MadeUnderAnInterfaceItLacksIsDestroyedAgain) {
  ServerModule module;
  bool destroyed = false;
  void* object = &module;
  // The object is built before its interfaces are asked, so the refusal has to drop it again; the
  // flag proves that it existed and was destroyed.
  EXPECT_EQ(make_object<Counter>(IOther::iid, &object, module, &destroyed), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(module.objects(), 0);
  EXPECT_EQ(make_object<Counter>(ICounter::iid, nullptr, module), E_POINTER);
  EXPECT_EQ(module.objects(), 0);
}

TEST(ComPtr, PutReleasesWhatItHeldAndAdoptTakesACallersReference) {
  ServerModule module;
  bool first_destroyed = false;
  ComPtr<ICounter> held;
  ASSERT_EQ(make_object<Counter>(ICounter::iid, held.put_void(), module, &first_destroyed), S_OK);
  // put_void gives up the held reference before the pointer is overwritten. Otherwise the first
  // object would leak and the module would count 2.
  ASSERT_EQ(make_object<Counter>(ICounter::iid, held.put_void(), module), S_OK);
  EXPECT_TRUE(first_destroyed);
  EXPECT_EQ(module.objects(), 1);

  ICounter* raw = nullptr;
  ASSERT_EQ(make_object<Counter>(ICounter::iid, reinterpret_cast<void**>(&raw), module), S_OK);
  {
    // adopt takes over the reference that make_object gave to raw without adding one, so the end
    // of this scope destroys the object. An extra AddRef would leave the count at 2.
    ComPtr<ICounter> adopted = ComPtr<ICounter>::adopt(raw);
    EXPECT_EQ(module.objects(), 2);
  }
  EXPECT_EQ(module.objects(), 1);
  // Moving hands the reference over, leaving the source empty and the object alive.
  ComPtr<ICounter> moved = std::move(held);
  EXPECT_FALSE(held);
  EXPECT_EQ(module.objects(), 1);
}

}  // namespace

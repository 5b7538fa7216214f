/*
 * Asks a ClassTable for class factories and lets these create Counter objects, watching the counts
 * of the ServerModule that both report to. The fixture's table has a single entry, so a second
 * class id serves as the unknown one. One test goes through create_instance and a function shaped
 * like a server's entry point, which keeps a module and table of its own. The last two tests check
 * the text form of a Guid and the mapping of Win32 error numbers to HRESULT.
 */
#include "platform/com/class_table.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/com/tests/test_interfaces.h"

namespace {

using namespace platform;
using com_test::ICounter;
using com_test::INamed;
using com_test::IOther;

constexpr Guid kCounterClass{0xAAAAAAAA, 0x0001, 0x0002, {9, 8, 7, 6, 5, 4, 3, 2}};
// One byte away from kCounterClass and absent from kEntries, so a match on part of the id would
// show.
constexpr Guid kOtherServersClass{0xAAAAAAAA, 0x0001, 0x0002, {9, 8, 7, 6, 5, 4, 3, 3}};

constexpr ClassEntry kEntries[] = {
    {kCounterClass, "Counter Class", "Test.Counter.1", "Test.Counter", com_test::make_counter},
};

class ClassTableTest : public ::testing::Test {
 protected:
  // Must stand before table_, whose initializer takes it; the reverse order of destruction then
  // lets the module outlive the table.
  ServerModule module_;
  ClassTable table_{module_, kEntries};
};

TEST_F(ClassTableTest, GivesEachClassOneFactoryMadeOnFirstRequest) {
  ComPtr<IClassFactory> first;
  ComPtr<IClassFactory> second;
  ASSERT_EQ(table_.get_class_object(kCounterClass, IClassFactory::iid, first.put_void()), S_OK);
  ASSERT_EQ(table_.get_class_object(kCounterClass, IUnknown::iid, second.put_void()), S_OK);
  // The same address for both requests shows that the second was answered with the factory made
  // for the first.
  EXPECT_EQ(static_cast<IUnknown*>(first.get()), static_cast<IUnknown*>(second.get()));

  ComPtr<INamed> named;
  ASSERT_EQ(first->CreateInstance(nullptr, INamed::iid, named.put_void()), S_OK);
  EXPECT_STREQ(named->name(), "counter");
  EXPECT_EQ(module_.objects(), 1);  // the factory is no object of the count
}

TEST_F(ClassTableTest, MakesAFactoryOnceWhenManyThreadsAskAtOnce) {
  std::vector<IClassFactory*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // The vector has its full size before the first thread starts, so the references to its slots
  // stay valid. Each thread writes its own slot and needs no lock; the joins below make the writes
  // visible here.
  for (IClassFactory*& slot : seen) {
    threads.emplace_back([this, &slot] {
      ComPtr<IClassFactory> factory;
      if (table_.get_class_object(kCounterClass, IClassFactory::iid, factory.put_void()) == S_OK) {
        // The bare pointer outlives this thread's reference, but it is merely compared later, not
        // called through.
        slot = factory.get();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (IClassFactory* factory : seen) EXPECT_EQ(factory, seen[0]);
  // Without this check the test would pass if all eight requests failed, as eight null slots are
  // equal too.
  EXPECT_NE(seen[0], nullptr);
}

TEST_F(ClassTableTest, AnswersUnknownClassesAndNullPointers) {
  // Starts as a non-null pointer, so that the null found afterwards must have been written by the
  // failing call.
  void* object = &module_;
  EXPECT_EQ(table_.get_class_object(kOtherServersClass, IClassFactory::iid, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(table_.get_class_object(kCounterClass, IClassFactory::iid, nullptr), E_POINTER);
  object = &module_;
  EXPECT_EQ(table_.get_class_object(kCounterClass, IOther::iid, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(table_.get_class_object(kCounterClass, IClassFactory::iid, factory.put_void()), S_OK);
  EXPECT_EQ(factory->CreateInstance(nullptr, ICounter::iid, nullptr), E_POINTER);
  ComPtr<ICounter> counter;
  // A non-null first argument asks for aggregation, which the factory refuses whatever the
  // interface.
  EXPECT_EQ(factory->CreateInstance(factory.get(), ICounter::iid, counter.put_void()),
            CLASS_E_NOAGGREGATION);
  EXPECT_FALSE(counter);
  EXPECT_EQ(factory->CreateInstance(nullptr, IOther::iid, counter.put_void()), E_NOINTERFACE);
  // Neither the refused calls nor the one for a missing interface leaves an object in the count.
  EXPECT_EQ(module_.objects(), 0);
}

TEST_F(ClassTableTest, AHeldFactoryAndLockServerKeepTheServerLoaded) {
  EXPECT_TRUE(module_.can_unload());
  {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(table_.get_class_object(kCounterClass, IClassFactory::iid, factory.put_void()), S_OK);
    // Holding the factory counts as a lock, although no object of the server is alive.
    EXPECT_FALSE(module_.can_unload());
    EXPECT_EQ(factory->LockServer(true), S_OK);
  }
  EXPECT_EQ(module_.locks(), 1);  // the factory went back to the table; the lock stays
  ComPtr<IClassFactory> factory;
  // The lock is counted in the module, not in a factory reference, so a factory fetched later can
  // undo it. Unloading is possible once that factory is released too.
  ASSERT_EQ(table_.get_class_object(kCounterClass, IClassFactory::iid, factory.put_void()), S_OK);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  factory.reset();
  EXPECT_TRUE(module_.can_unload());
}

// Has the parameters of DllGetClassObject. The statics are made on the first call, the module
// first because the table takes it, and are shared by later calls.
HRESULT get_counter_class(const Guid& clsid, const Guid& iid, void** object) {
  static ServerModule module;
  static ClassTable table(module, kEntries);
  return table.get_class_object(clsid, iid, object);
}

TEST(CreateInstance, MakesAnObjectThroughAServersEntryPoint) {
  ComPtr<ICounter> counter;
  ASSERT_EQ(create_instance(get_counter_class, kCounterClass, counter), S_OK);
  EXPECT_EQ(counter->next(), 1);
  // The pointer still holds the object of the first call; a failed creation must leave it empty,
  // not with the old object.
  EXPECT_EQ(create_instance(get_counter_class, kOtherServersClass, counter),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_FALSE(counter);
}

TEST(Guid, IsWrittenAsTheRegistryWritesIt) {
  // The first three fields are numbers and appear with their high digits first; the eight bytes
  // follow in array order, two before the last dash and six after it.
  constexpr Guid guid{0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
  EXPECT_EQ(registry_text(guid), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  EXPECT_EQ(registry_text(IUnknown::iid), "{00000000-0000-0000-C000-000000000046}");
}

TEST(HResult, CarriesWindowsErrorNumbers) {
  EXPECT_EQ(hresult_from_win32(0), S_OK);
  EXPECT_EQ(hresult_from_win32(5), static_cast<HRESULT>(0x80070005u));
  // 87 is 0x57, so the result is 0x80070057, the value of E_INVALIDARG. Zero is the exception and
  // maps to S_OK.
  EXPECT_EQ(hresult_from_win32(87), E_INVALIDARG);
  EXPECT_TRUE(failed(hresult_from_win32(2)));
  // S_FALSE is 1: success is told by the sign, not by equality with S_OK.
  EXPECT_TRUE(succeeded(S_FALSE));
}

}  // namespace

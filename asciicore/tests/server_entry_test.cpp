/*
 * Checks the entry points a COM client or a registration tool would call: fetching a class
 * factory, asking whether the library may be unloaded, and registering and removing its classes.
 * The class table is the common source: its entries are compared with literal values first, then
 * used to check what registration wrote. Interface descriptions are checked separately, member by
 * member. The unload answer depends on counts shared by the whole process, so each test has to let
 * go of its objects, factories and locks before it ends.
 */
#include "asciicore/server_entry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>

#include "asciicore/asciicore.h"
#include "asciicore/server.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/tests/registry_reading.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

using platform::ComPtr;
using platform::Guid;
using platform::IClassFactory;
using platform::IUnknown;

TEST(ServerEntry, GivesTheFactoryOfEachOfItsClasses) {
  struct Case {
    Guid clsid;
    Guid iid;
    const char* description;
    const char* prog_id;
    const char* version_independent_prog_id;
  };
  // In the order of class_table().entries(), because the rows are matched by position and not
  // looked up by class id. A new class needs its row at the same place.
  const Case cases[] = {
      {asciicore::CLSID_Param, asciicore::IID_IasciioutParam, "Param Class", "Asciicore.Param.1",
       "Asciicore.Param"},
      {asciicore::CLSID_Channel, asciicore::IID_IasciioutChannel, "Channel Class",
       "Asciicore.Channel.1", "Asciicore.Channel"},
      {asciicore::CLSID_Match, asciicore::IID_IasciioutMatch, "Match Class", "Asciicore.Match.1",
       "Asciicore.Match"},
      {asciicore::CLSID_DLIS, asciicore::IID_IasciioutDLIS, "DLIS Class", "Asciicore.DLIS.1",
       "Asciicore.DLIS"},
      {asciicore::CLSID_asciioutUnits, asciicore::IID_IasciioutUnits, "asciioutUnits Class",
       "Asciicore.asciioutUnits.1", "Asciicore.asciioutUnits"},
      {asciicore::CLSID_LDF, asciicore::IID_IasciioutLDF, "LDF Class", "Asciicore.LDF.1",
       "Asciicore.LDF"},
      {asciicore::CLSID_asciioutLAS, asciicore::IID_IasciioutLAS, "asciioutLAS Class",
       "Asciicore.asciioutLAS.1", "Asciicore.asciioutLAS"},
      {asciicore::CLSID_convert, asciicore::IID_IasciioutConvert, "convert Class",
       "Asciicore.convert.1", "Asciicore.convert"},
  };
  // Stops the test on a different count, since the loop would otherwise index past the end of the
  // entries or leave some unchecked.
  ASSERT_EQ(asciicore::class_table().entries().size(), std::size(cases));
  for (size_t row = 0; row < std::size(cases); ++row) {
    const Case& c = cases[row];
    SCOPED_TRACE(c.description);
    const platform::ClassEntry& entry = asciicore::class_table().entries()[row];
    EXPECT_EQ(entry.clsid, c.clsid);
    EXPECT_EQ(entry.description, c.description);
    EXPECT_EQ(entry.prog_id, c.prog_id);
    EXPECT_EQ(entry.version_independent_prog_id, c.version_independent_prog_id);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(asciicore::DllGetClassObject(c.clsid, IClassFactory::iid, factory.put_void()),
              platform::S_OK);
    ComPtr<IUnknown> object;
    // The first argument is the outer object for aggregation; null asks for an object that stands
    // alone. The class's own interface is requested, so a factory wired to the wrong class fails
    // here.
    ASSERT_EQ(factory->CreateInstance(nullptr, c.iid, object.put_void()), platform::S_OK);
    ASSERT_TRUE(object);
    ComPtr<IClassFactory> again;
    // The first factory is still held at this point, so an equal pointer means the same object and
    // not a new one at a reused address.
    ASSERT_EQ(asciicore::DllGetClassObject(c.clsid, IClassFactory::iid, again.put_void()),
              platform::S_OK);
    EXPECT_EQ(again, factory);  // made once and kept
  }
}

TEST(ServerEntry, AnswersOtherClassesAndNullPointers) {
  // IClassFactory's own number is a class of no server of ours.
  void* object = &object;
  // The variable starts as its own address, so the null checked next must have been written by the
  // failing call.
  EXPECT_EQ(asciicore::DllGetClassObject(IClassFactory::iid, IClassFactory::iid, &object),
            platform::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // The class is a known one, so the answer can only be about the null pointer.
  EXPECT_EQ(asciicore::DllGetClassObject(asciicore::CLSID_Param, IClassFactory::iid, nullptr),
            platform::E_POINTER);
  // The type library's id is well formed but names a library, not a class that can be created.
  EXPECT_EQ(asciicore::DllGetClassObject(asciicore::LIBID_ASCIICORELib, IUnknown::iid, &object),
            platform::CLASS_E_CLASSNOTAVAILABLE);
}

TEST(ServerEntry, CannotUnloadWhileAnObjectOrALockLives) {
  // Holds only if nothing that ran earlier in this process still keeps an object or a lock.
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_OK);
  ComPtr<asciicore::IasciioutUnits> units;
  ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_asciioutUnits,
                                      units),
            platform::S_OK);
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_FALSE);
  units.reset();
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_OK);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(asciicore::DllGetClassObject(asciicore::CLSID_Channel, IClassFactory::iid,
                                         factory.put_void()),
            platform::S_OK);
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_FALSE);  // a held factory locks
  // The lock is counted apart from the references to the factory: after the release below, it
  // alone keeps the answer at S_FALSE.
  ASSERT_EQ(factory->LockServer(true), platform::S_OK);
  factory.reset();
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_FALSE);
  // The lock belongs to the server, so a factory fetched again can take it off. Without this
  // balancing call the library would stay locked for the tests that follow.
  ASSERT_EQ(asciicore::DllGetClassObject(asciicore::CLSID_Channel, IClassFactory::iid,
                                         factory.put_void()),
            platform::S_OK);
  ASSERT_EQ(factory->LockServer(false), platform::S_OK);
  factory.reset();
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_OK);
}

// Checks a choice of members from each interface. The slot is the position in the vtable: the
// three methods of IUnknown and the four of IDispatch take 0 to 6, so a member's slot is its index
// plus 7, as in 14 and 21 for IndexUnits. Callers compiled against the interface rely on these
// numbers, so a member moved or inserted breaks them.
TEST(ServerEntry, DescribesEachInterfaceBySlotAndDispatchId) {
  struct Member {
    const platform::InterfaceInfo* info;
    size_t index;
    int slot;
    // Some ids are small numbers that need not follow the order, such as 0xa for OpenL at index 1.
    // In the rows with 0x6002 in the upper half, the lower half is the member's index, except that
    // the second accessor of a property shares the id of the first: IndexUnits has 0x6002000e at
    // both 14 and 15, and ShowAbsentValues at index 31 has 0x1e, which is 30.
    int32_t dispid;
    const char* help;
  };
  const Member members[] = {
      {&asciicore::kParamInterface, 0, 7, 1, "method GetParam"},
      {&asciicore::kParamInterface, 1, 8, 2, "method SetParam"},
      {&asciicore::kChannelInterface, 0, 7, 1, "method GetChannel"},
      {&asciicore::kChannelInterface, 1, 8, 2, "method SetChannel"},
      {&asciicore::kUnitsInterface, 0, 7, 0x60020000, "method CheckUnits"},
      {&asciicore::kUnitsInterface, 1, 8, 1, "method UnitFamily"},
      {&asciicore::kUnitsInterface, 2, 9, 2, "method UnitConvert"},
      {&asciicore::kMatchInterface, 0, 7, 1, "method Match"},
      {&asciicore::kDLISInterface, 0, 7, 1, "method Open"},
      {&asciicore::kDLISInterface, 1, 8, 0xa, "method OpenL"},
      {&asciicore::kDLISInterface, 6, 13, 5, "property StartIndex"},
      {&asciicore::kDLISInterface, 11, 18, 0x6002000b, "method GetTools"},
      {&asciicore::kDLISInterface, 14, 21, 0x6002000e, "property IndexUnits"},
      {&asciicore::kDLISInterface, 15, 22, 0x6002000e, "property IndexUnits"},
      {&asciicore::kDLISInterface, 21, 28, 0x60020015, "property FileSize"},
      {&asciicore::kLDFInterface, 0, 7, 1, "method Open"},
      {&asciicore::kLDFInterface, 14, 21, 0xf, "method SetODFInfo"},
      {&asciicore::kLDFInterface, 16, 23, 0x11, "method SetChannels"},
      {&asciicore::kLDFInterface, 17, 24, 0x60020011, "property Canadian"},
      {&asciicore::kLDFInterface, 21, 28, 0x60020015, "property IsLDF"},
      {&asciicore::kLDFInterface, 31, 38, 0x6002001e, "property ShowAbsentValues"},
      {&asciicore::kLASInterface, 0, 7, 1, "method Close"},
      {&asciicore::kLASInterface, 2, 9, 3, "method Fix"},
      {&asciicore::kConvertInterface, 3, 10, 4, "method Initialize"},
      {&asciicore::kConvertInterface, 10, 17, 9, "property Status"},
      {&asciicore::kConvertInterface, 29, 36, 0x13, "property County"},
      {&asciicore::kConvertInterface, 30, 37, 0x15, "method EnableCalData"},
      {&asciicore::kConvertInterface, 33, 40, 0x18, "property ShowAbsentValues"},
      {&asciicore::kConvertEventsInterface, 0, 7, 1, "method OnConvertComplete"},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.help);
    // ASSERT, because the lines below index with the same number.
    ASSERT_LT(m.index, m.info->members.size());
    EXPECT_EQ(m.info->members[m.index].slot, m.slot);
    EXPECT_EQ(m.info->members[m.index].dispid, m.dispid);
    EXPECT_EQ(platform::help_string(m.info->members[m.index]), m.help);
  }
  EXPECT_EQ(platform::help_string(asciicore::kUnitsInterface), "IasciioutUnits Interface");
  // The dual flag has to be checked by itself, as the slots start at 7 whether it is set or not.
  // The member counts catch one added or dropped at a place the table above does not look at.
  EXPECT_TRUE(asciicore::kMatchInterface.dual);
  EXPECT_TRUE(asciicore::kDLISInterface.dual);
  EXPECT_EQ(asciicore::kDLISInterface.members.size(), 22u);
  EXPECT_TRUE(asciicore::kConvertInterface.dual);
  EXPECT_EQ(asciicore::kConvertInterface.members.size(), 34u);
  EXPECT_FALSE(asciicore::kConvertEventsInterface.dual);
  EXPECT_FALSE(asciicore::kParamInterface.dual);
  EXPECT_TRUE(asciicore::kLASInterface.dual);
  EXPECT_FALSE(asciicore::kLDFInterface.dual);
  EXPECT_EQ(asciicore::kLDFInterface.members.size(), 32u);
  EXPECT_EQ(asciicore::kLDFInterface.members.back().kind, platform::MemberKind::property_put);
}

// Registration and removal of every class, in a private registry. The
// library is linked into this program, so the program is the server.
TEST(ServerEntry, RegistersEveryClassAndRemovesIt) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("asciicore").ok());
  // Must be in place before DllRegisterServer, so that the keys go to the temporary folder. It is
  // declared after that folder and so is undone before the folder is destroyed.
  platform::test_support::ScopedEnvironment moved("VELTRANE_CONFIG_ROOT", temp.path());
  char program[4096];
  // readlink adds no terminating zero, so the length it returns is kept and used to build the path
  // compared below.
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  ASSERT_GT(length, 0);

  ASSERT_EQ(asciicore::DllRegisterServer(), platform::S_OK);
  for (const platform::ClassEntry& entry : asciicore::class_table().entries()) {
    SCOPED_TRACE(entry.description);
    const std::string prog_id(entry.prog_id);
    const std::string independent(entry.version_independent_prog_id);
    const std::string clsid = platform::registry_text(entry.clsid);
    // Three kinds of key lead to one another: the version-independent name gives the current
    // versioned name through CurVer, that name gives the class id through CLSID, and the key under
    // CLSID gives the server's path, its threading model and the type library shared by all the
    // classes.
    const std::string key = "CLSID\\" + clsid;
    using platform::com_test::text_value;
    EXPECT_EQ(text_value(prog_id), entry.description);
    EXPECT_EQ(text_value(prog_id + "\\CLSID"), clsid);
    EXPECT_EQ(text_value(independent + "\\CurVer"), prog_id);
    EXPECT_EQ(text_value(key), entry.description);
    EXPECT_EQ(text_value(key + "\\InprocServer32"), std::string(program, length));
    EXPECT_EQ(text_value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(text_value(key + "\\TypeLib"), "{B9C1C2C4-186A-40BB-982E-DB504399C892}");
  }
  // The loop takes its expected texts from the class table; this one is written out, so it does
  // not move with the table.
  EXPECT_EQ(platform::com_test::text_value("Asciicore.Param.1"), "Param Class");

  ASSERT_EQ(asciicore::DllUnregisterServer(), platform::S_OK);
  // The name keys are gone altogether, while the CLSID key itself stays and is empty: removal
  // takes out the entries below it and leaves the parent.
  EXPECT_EQ(platform::com_test::subkeys(""), std::vector<std::string>{"CLSID"});
  EXPECT_TRUE(platform::com_test::subkeys("CLSID").empty());
}

}  // namespace

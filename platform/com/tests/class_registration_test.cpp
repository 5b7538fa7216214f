/*
 * Registers and unregisters a table of two classes in a registry that lives in a temporary folder,
 * then reads the keys and values back. The fixture moves the configuration root before a test body
 * runs, so a test starts without a Classes file and writes to its own folder. Expected paths below
 * Classes are handed to the helpers of registry_reading.h, which open the user root afresh for
 * each question. The last test needs neither the fixture nor a registry: it asks which loaded file
 * holds an address.
 */
#include "platform/com/class_registration.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/tests/registry_reading.h"
#include "platform/com/tests/test_interfaces.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/registry_key.h"

namespace {

using namespace platform;
using com_test::key_exists;
using com_test::subkeys;
using com_test::text_value;
using com_test::value_names;
using Texts = std::vector<std::string>;

constexpr Guid kFirstClass{
    0x0A1B2C3D, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA}};
// Differs from the first class id in its last byte alone, so a key written or removed under the
// wrong id shows.
constexpr Guid kSecondClass{
    0x0A1B2C3D, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAB}};
// The last eight bytes count from 0 to 7, which makes their order visible in the text: two bytes,
// a dash, then six, as 0001-020304050607.
constexpr Guid kLibrary{0xFEDCBA98, 0x7654, 0x3210, {0, 1, 2, 3, 4, 5, 6, 7}};
// Spelled out by hand, so that the expected paths do not come from the code that formats a Guid.
constexpr const char* kFirstKey = "CLSID\\{0A1B2C3D-1111-2222-3344-5566778899AA}";
constexpr const char* kSecondKey = "CLSID\\{0A1B2C3D-1111-2222-3344-5566778899AB}";

// The maker fills the entry but is not called here: these tests register classes and create no
// objects.
constexpr ClassEntry kClasses[] = {
    {kFirstClass, "convert Class", "Server.convert.1", "Server.convert", com_test::make_counter},
    {kSecondClass, "DLIS Class", "Server.DLIS.1", "Server.DLIS", com_test::make_counter},
};

class ClassRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test registers its classes
    // outside the temporary folder.
    ASSERT_TRUE(temp_.create("registration").ok());
    moved_.emplace("VELTRANE_CONFIG_ROOT", temp_.path());
  }
  std::string classes_file() const { return temp_.path() + "/user/Classes.ini"; }

  // Stands before moved_ because members are destroyed in reverse order: the environment setting
  // goes before the folder it names.
  PrivateTempDir temp_;
  // Optional because the folder's path is known only once SetUp has created it.
  std::optional<test_support::ScopedEnvironment> moved_;
};

TEST_F(ClassRegistration, WritesEachClassesProgIdsAndClassKey) {
  ASSERT_EQ(register_classes(kClasses, "/opt/veltrane/lib/libserver.so", kLibrary), S_OK);
  EXPECT_TRUE(std::filesystem::exists(classes_file()));

  EXPECT_EQ(text_value("Server.convert.1"), "convert Class");
  EXPECT_EQ(text_value("Server.convert.1\\CLSID"), "{0A1B2C3D-1111-2222-3344-5566778899AA}");
  // The whole list is compared, so a CurVer under the versioned ProgID would fail; that key
  // belongs to the version-independent one.
  EXPECT_EQ(subkeys("Server.convert.1"), Texts{"CLSID"});
  EXPECT_EQ(text_value("Server.convert"), "convert Class");
  EXPECT_EQ(text_value("Server.convert\\CLSID"), "{0A1B2C3D-1111-2222-3344-5566778899AA}");
  EXPECT_EQ(text_value("Server.convert\\CurVer"), "Server.convert.1");
  EXPECT_EQ(subkeys("Server.convert"), (Texts{"CLSID", "CurVer"}));

  const std::string key = kFirstKey;
  EXPECT_EQ(text_value(key), "convert Class");
  // Vectors compare in order, so this fixes the order in which the subkeys are enumerated as well
  // as their names.
  EXPECT_EQ(subkeys(key), (Texts{"ProgID", "VersionIndependentProgID", "Programmable",
                                 "InprocServer32", "TypeLib"}));
  EXPECT_EQ(text_value(key + "\\ProgID"), "Server.convert.1");
  EXPECT_EQ(text_value(key + "\\VersionIndependentProgID"), "Server.convert");
  // value_names also answers an empty list for a missing key; that Programmable exists is shown by
  // the list of subkeys above.
  EXPECT_TRUE(value_names(key + "\\Programmable").empty());
  EXPECT_EQ(text_value(key + "\\InprocServer32"), "/opt/veltrane/lib/libserver.so");
  EXPECT_EQ(text_value(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(text_value(key + "\\TypeLib"), "{FEDCBA98-7654-3210-0001-020304050607}");

  EXPECT_EQ(text_value("Server.DLIS.1"), "DLIS Class");
  EXPECT_EQ(text_value(std::string(kSecondKey) + "\\ProgID"), "Server.DLIS.1");
}

TEST_F(ClassRegistration, MakesTheClassKeyAnewAndTheProgIdsOver) {
  ASSERT_EQ(register_classes(kClasses, "/old/libserver.so", kLibrary), S_OK);
  registry::Key stale;
  // Plants a subkey with a value inside the class key. A second registration that merely wrote
  // over its own values would leave it standing.
  ASSERT_EQ(stale.create(registry::Root::user,
                         com_test::classes_path(std::string(kFirstKey) + "\\Programmable\\Old")),
            registry::kSuccess);
  ASSERT_EQ(stale.set("left", registry::Value::of_text("over")), registry::kSuccess);

  ASSERT_EQ(register_classes(kClasses, "/new/libserver.so", kLibrary), S_OK);
  const std::string key = kFirstKey;
  EXPECT_FALSE(key_exists(key + "\\Programmable\\Old"));
  EXPECT_TRUE(key_exists(key + "\\Programmable"));
  EXPECT_EQ(text_value(key + "\\InprocServer32"), "/new/libserver.so");
  // The empty name is the key's default value, which holds the library's path. The exact list
  // shows that registering twice adds no further value.
  EXPECT_EQ(value_names(key + "\\InprocServer32"), (Texts{"", "ThreadingModel"}));
}

TEST_F(ClassRegistration, RemovalTakesTheClassesAndKeepsTheRest) {
  ASSERT_EQ(register_classes(kClasses, "/opt/libserver.so", kLibrary), S_OK);
  EXPECT_EQ(unregister_classes(kClasses), S_OK);
  // An empty path reads Classes itself. The ProgID keys are gone, while the shared CLSID key
  // stays, though empty.
  EXPECT_EQ(subkeys(""), Texts{"CLSID"});
  EXPECT_TRUE(subkeys("CLSID").empty());

  registry::Key other;
  // A class of another server beside ours: removal must take our keys out of CLSID one by one and
  // not drop CLSID as a whole.
  ASSERT_EQ(other.create(registry::Root::user, com_test::classes_path("CLSID\\{OTHER}")),
            registry::kSuccess);
  ASSERT_EQ(other.set("", registry::Value::of_text("another server's class")), registry::kSuccess);
  ASSERT_EQ(register_classes(kClasses, "/opt/libserver.so", kLibrary), S_OK);

  EXPECT_EQ(unregister_classes(kClasses), S_OK);
  for (const char* gone : {"Server.convert.1", "Server.convert", "Server.DLIS.1", "Server.DLIS",
                           kFirstKey, kSecondKey}) {
    EXPECT_FALSE(key_exists(gone)) << gone;
  }
  EXPECT_TRUE(key_exists("CLSID"));
  EXPECT_EQ(subkeys("CLSID"), Texts{"{OTHER}"});
  EXPECT_EQ(text_value("CLSID\\{OTHER}"), "another server's class");
  EXPECT_EQ(unregister_classes(kClasses), S_OK);  // nothing left to remove
}

TEST_F(ClassRegistration, AFailureIsAnsweredAndLeavesNoFile) {
  // An empty library path is refused before anything is stored, as the missing file shows.
  EXPECT_EQ(register_classes(kClasses, "", kLibrary), E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(classes_file()));

  // The user root cannot be made: a file stands where its folder would.
  std::ofstream(temp_.path() + "/user") << "not a folder";
  const HRESULT result = register_classes(kClasses, "/opt/libserver.so", kLibrary);
  EXPECT_TRUE(failed(result));
  // The upper half 0x8007 is the failure bit with the Win32 facility; the lower half carries the
  // error number, which is masked out because it may vary.
  EXPECT_EQ(static_cast<uint32_t>(result) & 0xFFFF0000u, 0x80070000u);  // a registry answer
  // Removal succeeds even with the user root unusable, since no class is registered there.
  EXPECT_EQ(unregister_classes(kClasses), S_OK);
}

// Its address is what counts, not its value: a static object of the test program lies in the
// program's own mapping.
const int kHereInTheProgram = 0;

TEST(LoadedFilePath, NamesTheFileThatHoldsAnAddress) {
  char program[4096];
  // readlink writes no terminating null, so the text is built from the returned length. The check
  // for a positive length also keeps -1 from becoming a huge size.
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  ASSERT_GT(length, 0);
  EXPECT_EQ(loaded_file_path(&kHereInTheProgram), std::string(program, length));
  // A function of the C library, found where it is loaded.
  const std::string c_library = loaded_file_path(dlsym(RTLD_DEFAULT, "gnu_get_libc_version"));
  // The function and the file name are those of glibc, so this expectation holds for programs
  // linked to it dynamically.
  EXPECT_EQ(std::filesystem::path(c_library).filename(), "libc.so.6") << c_library;
  EXPECT_TRUE(std::filesystem::path(c_library).is_absolute());
  EXPECT_EQ(loaded_file_path(nullptr), "");
}

}  // namespace

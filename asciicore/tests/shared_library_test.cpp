// The shared library as asciiout and tolis link it: only what its public
// header declares and it exports.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/com/tests/registry_reading.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

TEST(AsciicoreSharedLibrary, MakesItsClassesAndRegistersItselfAsTheServer) {
  platform::ComPtr<asciicore::IasciioutUnits> units;
  ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_asciioutUnits,
                                      units),
            platform::S_OK);
  double meters = 0;
  ASSERT_EQ(units->UnitConvert(1, "F", "M", &meters), platform::S_OK);
  EXPECT_EQ(meters, 0.3048);
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_FALSE);
  units.reset();
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_OK);

  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("asciicore").ok());
  platform::test_support::ScopedEnvironment moved("VELTRANE_CONFIG_ROOT", temp.path());
  ASSERT_EQ(asciicore::DllRegisterServer(), platform::S_OK);
  const std::string key = "CLSID\\" + platform::registry_text(asciicore::CLSID_asciioutUnits);
  const std::optional<std::string> server =
      platform::com_test::text_value(key + "\\InprocServer32");
  ASSERT_TRUE(server);
  EXPECT_EQ(std::filesystem::path(*server).filename(), "libasciicore.so") << *server;
  EXPECT_TRUE(std::filesystem::path(*server).is_absolute());
  EXPECT_TRUE(std::filesystem::exists(*server));
  ASSERT_EQ(asciicore::DllUnregisterServer(), platform::S_OK);
  EXPECT_FALSE(platform::com_test::key_exists(key));
}

}  // namespace

// The shared library as asciicore and plexmoor load it: only what its one
// public header declares and it exports, started by its own load (nothing
// here calls Rp66InitDLL).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;

TEST(Rp66SharedLibrary, ItsLoadStartsItAndItsApiReadsAFile) {
  dlis::DlisFile unit;
  unit.label(1, "LOADED")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "LOADED"))
      .eflr(dlis::kOriginType, dlis::origin_body({{.well_name = "Well B"}}))
      .eflr(dlis::kChannelType, dlis::channel_body({{.name = {1, 0, "DEPT"}}}));
  testsupport::TempFolder folder;
  const std::string path = folder.write("loaded.dlis", unit.bytes()).string();

  framesrv::Rp66File file;
  ASSERT_EQ(file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr), 1);
  EXPECT_EQ(file.ReadSets(), 1);
  std::vector<std::string> names;
  file.GetObjectNames("CHANNEL", names);
  EXPECT_EQ(names, std::vector<std::string>{"DEPT"});
  framesrv::Rp66Repcode type = framesrv::kRp66NoType;
  std::string units;
  std::vector<platform::Variant> values;
  EXPECT_EQ(file.GetAttribute("ORIGIN", "1", "WELL-NAME", type, units, values), 1);
  ASSERT_EQ(values.size(), 1u);
  std::string text;
  framesrv::Rp66OleVarToCString(text, values[0]);
  EXPECT_EQ(text, "Well B");
  file.Close();

  // The engine's messages have their texts: a unit that cannot be opened
  // is reported on standard error with one.
  testing::internal::CaptureStderr();
  framesrv::Rp66File missing;
  EXPECT_EQ(missing.Open((path + ".missing").c_str(), framesrv::Rp66File::Read, "", 0, nullptr), 0);
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("missing"), std::string::npos) << reported;
}

}  // namespace

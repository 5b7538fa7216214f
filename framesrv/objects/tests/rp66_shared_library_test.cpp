// The shared library as asciicore and plexmoor load it: only what its one
// public header declares and it exports, started by its own load (nothing
// here calls Rp66InitDLL).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/v66_connect_device.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_rww_file_device.h"
#include "framesrv/engine/v66_tape_device.h"
#include "framesrv/objects/rp66.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;

// Uses the library from outside, through its API classes and exported functions, in three
// independent tests. The first writes a small unit to a temporary folder, opens it, reads its sets
// and then looks up object names and an attribute in them. The others cover the device factories
// with the image header, and two calls that change nothing.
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
  // Stops the test here if the list is empty, since values[0] is read next.
  ASSERT_EQ(values.size(), 1u);
  std::string text;
  framesrv::Rp66OleVarToCString(text, values[0]);
  EXPECT_EQ(text, "Well B");
  file.Close();

  // The engine's messages have their texts: a unit that cannot be opened
  // is reported on standard error with one.
  testing::internal::CaptureStderr();
  framesrv::Rp66File missing;
  // The folder holds only loaded.dlis, so the longer path names no file, and Open has to return 0
  // rather than throw.
  EXPECT_EQ(missing.Open((path + ".missing").c_str(), framesrv::Rp66File::Read, "", 0, nullptr), 0);
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("missing"), std::string::npos) << reported;
}

TEST(Rp66SharedLibrary, ExportsItsDriverFactoriesAndItsImageHeader) {
  struct Factory {
    framesrv::v66_VirtualDevice* (*make)(framesrv::e66_Root*);
    int32_t class_id;
  };
  // Taking the addresses makes the build fail if a factory changes its signature or can't be
  // linked.
  const Factory factories[] = {
      {&framesrv::CreateRwwFileDeviceDriver, framesrv::kClassRwwFileDevice},
      {&framesrv::CreateFileDeviceDriver, framesrv::kClassFileDevice},
      {&framesrv::CreateCONNECTDeviceDriver, framesrv::kClassDevice},
      {&framesrv::CreateTapeDeviceDriver, framesrv::kClassTapeDevice},
  };
  framesrv::e66_Root parent(nullptr);
  for (const Factory& factory : factories) {
    framesrv::v66_VirtualDevice* device = factory.make(&parent);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ClassId(), factory.class_id);
    // The caller owns what a factory returns, and each device is deleted while its parent still
    // exists.
    delete device;
  }

  // Under its undecorated name.
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "framesrv_GetImageHeader"),
            reinterpret_cast<void*>(&framesrv_GetImageHeader));
  const framesrv_ImageHeader* header = framesrv_GetImageHeader();
  ASSERT_NE(header, nullptr);
  // Both calls must give the same address: one lasting record, not a copy per call.
  EXPECT_EQ(header, framesrv_GetImageHeader());
  EXPECT_EQ(header->zero, 0u);
  EXPECT_STREQ(header->name, "framesrv");
  ASSERT_NE(header->imports, nullptr);
  // Having no imports is shown by a null first entry, not by a null list.
  EXPECT_EQ(header->imports[0], nullptr);
  // The record is static data of the library: within the block it names.
  const auto* record = reinterpret_cast<const char*>(header);
  // The range is half open: the record may begin at staticDataStart but has to begin before
  // staticDataEnd.
  EXPECT_LE(static_cast<const char*>(header->staticDataStart), record);
  EXPECT_LT(record, static_cast<const char*>(header->staticDataEnd));
  EXPECT_EQ(header->reserved[0], 0u);
  EXPECT_EQ(header->reserved[1], 0u);
}

// Both calls are given filled-in or default-built arguments and still decline, NewChannel with
// null and AddChannel with 0, so a caller can't rely on getting a channel.
TEST(Rp66SharedLibrary, NewChannelAndAddChannelMakeAndAddNothing) {
  framesrv::Rp66File file;
  std::string name = "GR";
  std::string long_name = "Gamma ray";
  std::string units = "gAPI";
  std::vector<uint32_t> dimension{1};
  EXPECT_EQ(
      file.NewChannel(name, long_name, units, framesrv::Rp66Float, &dimension, &dimension, nullptr),
      nullptr);
  framesrv::Rp66Frame frame;
  framesrv::Rp66Channel channel;
  EXPECT_EQ(frame.AddChannel(channel), 0);
  // The list is dereferenced unchecked, so a frame without channels must still return an empty
  // list, not null.
  EXPECT_TRUE(frame.GetChannels()->empty());
}

}  // namespace

// A frame's channels are the file's channels of the names its CHANNELS
// value lists: a later channel of a name in the place of an earlier one, a
// name without a channel left out, every one of many found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

namespace dlis = api_test::dlis;

class ChannelsByName : public api_test::ApiTest {};

std::string name_of(const Rp66Channel& channel) {
  std::string text;
  channel.GetObname(text);
  return text;
}

std::string long_name_of(const Rp66Channel& channel) {
  std::string text;
  channel.GetLongName(text);
  return text;
}

TEST_F(ChannelsByName, AFramesChannelsAreTheLatestOfTheirNamesAndOnlyThoseThatExist) {
  // Enough channels that the table grows several times.
  constexpr uint32_t kMany = 3000;
  std::vector<dlis::ChannelFields> first(kMany);
  for (uint32_t k = 0; k < kMany; ++k) {
    first[k].name = {1, 0, "C" + std::to_string(k)};
    first[k].long_name = "first " + std::to_string(k);
  }
  // A second CHANNEL set with C7 again (and C7 of another copy number).
  std::vector<dlis::ChannelFields> second(2);
  second[0].name = {1, 0, "C7"};
  second[0].long_name = "second 7";
  second[1].name = {1, 1, "C7"};
  second[1].long_name = "copy 1";
  dlis::FrameFields frame;
  frame.name = {1, 0, "MAIN"};
  for (uint32_t k = 0; k < kMany; k += 3) frame.channels.push_back(first[k].name);
  frame.channels.push_back({1, 0, "NOWHERE"});
  frame.channels.push_back({1, 1, "C7"});
  frame.channels.push_back({1, 0, "C7"});
  dlis::DlisFile unit;
  unit.label(1, "NAMES")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "NAMES"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(first))
      .eflr(dlis::kChannelType, dlis::channel_body(second))
      .eflr(dlis::kFrameType, dlis::frame_body({frame}));
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("names.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  ASSERT_EQ(file.ReadChannelObjects()->size(), kMany + 2);
  Rp66File::FrameList& frames = *file.ReadFrameObjects();
  ASSERT_EQ(frames.size(), 1u);

  std::vector<std::string> expected;
  for (uint32_t k = 0; k < kMany; k += 3) {
    expected.push_back("1 0 C" + std::to_string(k) + "|" +
                       (k == 7 ? "second 7" : "first " + std::to_string(k)));
  }
  expected.push_back("1 1 C7|copy 1");
  expected.push_back("1 0 C7|second 7");
  std::vector<std::string> found;
  for (Rp66Channel* channel : *frames[0]->GetChannels()) {
    found.push_back(name_of(*channel) + "|" + long_name_of(*channel));
  }
  EXPECT_EQ(found, expected);

  // Read again, the channels are made anew and found the same way.
  file.ReadChannelObjects();
  std::vector<std::string> again;
  for (Rp66Channel* channel : *file.ReadFrameObjects()->front()->GetChannels()) {
    again.push_back(name_of(*channel) + "|" + long_name_of(*channel));
  }
  EXPECT_EQ(again, expected);
}

}  // namespace
}  // namespace framesrv

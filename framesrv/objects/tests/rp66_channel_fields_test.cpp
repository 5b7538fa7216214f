// What the API's channel keeps of its CHANNEL object: the name text,
// LONG-NAME, UNITS and DIMENSION read back as the file states them, empty,
// short or longer than the model's largest piece, and carved beside the
// channel outside AddressSanitizer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

namespace dlis = api_test::dlis;

class ChannelFields : public api_test::ApiTest {};

TEST_F(ChannelFields, EveryTextAndTheDimensionReadBackWhateverTheirLengths) {
  struct Case {
    std::string identifier;
    std::string long_name;
    std::string units;
    std::vector<uint32_t> dimension;
  };
  const Case cases[] = {
      {"GR", "Gamma ray", "gAPI", {1}},
      {"EMPTY", "", "", {1}},
      {"IMAGE", "Image", "ohm.m", {3, 4, 5}},
      // Past the largest piece: the block comes from the heap.
      {std::string(200, 'N'), std::string(3000, 'L'), std::string(200, 'u'), {7}},
  };
  std::vector<dlis::ChannelFields> fields;
  for (const Case& c : cases) {
    dlis::ChannelFields& channel = fields.emplace_back();
    channel.name = {4, 2, c.identifier};
    channel.long_name = c.long_name;
    channel.units = c.units;
    channel.dimension = c.dimension;
  }
  dlis::DlisFile unit;
  unit.label(1, "FIELDS")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "FIELDS"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(fields));
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("fields.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  const std::size_t before = r66_ObjectPiecesAlive();
  // Twice: the channels made again replace the first ones.
  for (int reading = 0; reading < 2; ++reading) {
    Rp66File::ChannelList& channels = *file.ReadChannelObjects();
    ASSERT_EQ(channels.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      SCOPED_TRACE(c.identifier.substr(0, 8));
      const Rp66Channel& channel = *channels[k];
      std::string text;
      channel.GetName(text);
      EXPECT_EQ(text, c.identifier);
      channel.GetObname(text);
      EXPECT_EQ(text, "4 2 " + c.identifier);
      channel.GetLongName(text);
      EXPECT_EQ(text, c.long_name);
      channel.GetUnits(text);
      EXPECT_EQ(text, c.units);
      std::vector<uint32_t> dimension{99};
      channel.GetDimension(dimension);
      EXPECT_EQ(dimension, c.dimension);
    }
  }
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t kPiecesAChannel = 0;
#else
  // The channel, its holder, and its texts and dimension in one piece (the
  // last channel's are past a piece's size).
  constexpr std::size_t kPiecesAChannel = 3;
#endif
  EXPECT_EQ(r66_ObjectPiecesAlive() - before, kPiecesAChannel * std::size(cases) -
                                                  (kPiecesAChannel != 0 ? 1 : 0));
}

}  // namespace
}  // namespace framesrv

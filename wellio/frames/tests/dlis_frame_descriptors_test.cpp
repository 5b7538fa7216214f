// What a DLIS frame descriptor decodes of its FRAME object: the encoded
// name, the index type (a producer's own type checked against its ORIGIN),
// the direction and spacing, ENCRYPTED.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/tests/frame_setup.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// Each test builds a small unit, has a FRAME object turned into a descriptor through ftid_of or
// IGTFT, then reads that descriptor's words and flags straight from the pool. The table covers
// index type, direction and spacing together with the message they raise; the later tests cover
// the encoded name, the ENCRYPTED flag and the change of spacing units. Creating the descriptor is
// enough for all but the last of these, where FMBFMP must first build the map before the index
// channel's units and codes can be seen.
struct IndexCase {
  const char* what;
  test::FrameSpec frame;
  // PRODUCER-CODE of the one origin; none leaves the attribute out, which for a type such as
  // 440-DEPTH gives the same result as a code that differs.
  std::optional<int64_t> producer;
  int32_t index_type;
  bool index_channel;
  // In the table 1 is a decreasing index, 0 is neither direction nor a spacing that gives one, and
  // 255 is a text that is not recognised.
  int32_t direction;
  std::optional<double> spacing;  // none: flag 0x80 and 0.0
  int32_t reported;               // the one frame-layer message, 0 none
};

// One channel, DEPT, so a frame with an index can only have that one as its index. The spacing is
// optional because an absent SPACING and a SPACING of 0.0 must give different flags.
test::FrameSpec frame_of(std::string index_type, std::string direction = "",
                         std::optional<double> spacing = std::nullopt) {
  return {.name = {1, 0, "F1"},
          .channels = {{1, 0, "DEPT"}},
          .index_type = std::move(index_type),
          .direction = std::move(direction),
          .spacing = spacing};
}

// A message does not change what is decoded: 440-DEPTH is type 7 with an index channel whether the
// producer is 440, 17 or absent, and only the last two report kBadIndexType. Where direction and
// spacing disagree the sign of the spacing decides: INCREASING with -0.5 gives direction 1, just
// as decreasing with -0.5 does, but with a message.
const IndexCase kIndexCases[] = {
    {"no INDEX-TYPE", frame_of(""), std::nullopt, 6, false, 0, std::nullopt, 0},
    {"lower case", frame_of("time"), std::nullopt, 3, true, 0, std::nullopt, 0},
    {"borehole depth", frame_of("BOREHOLE-DEPTH"), std::nullopt, 1, true, 0, std::nullopt, 0},
    {"angular drift", frame_of("ANGULAR-DRIFT"), std::nullopt, 5, true, 0, std::nullopt, 0},
    {"non-standard", frame_of("NON-STANDARD"), std::nullopt, 7, true, 0, std::nullopt, 0},
    {"the producer's own", frame_of("440-DEPTH"), 440, 7, true, 0, std::nullopt, 0},
    {"another producer's", frame_of("440-DEPTH"), 17, 7, true, 0, std::nullopt,
     frame_codes::kBadIndexType},
    {"no PRODUCER-CODE", frame_of("440-DEPTH"), std::nullopt, 7, true, 0, std::nullopt,
     frame_codes::kBadIndexType},
    {"direction against spacing", frame_of("", "INCREASING", -0.5), std::nullopt, 6, false, 1,
     -0.5, frame_codes::kDirectionAgainstSpacing},
    {"direction with spacing", frame_of("", "decreasing", -0.5), std::nullopt, 6, false, 1, -0.5, 0},
    {"spacing 0", frame_of("", "", 0.0), std::nullopt, 6, false, 0, 0.0, 0},
    {"direction without spacing", frame_of("", "DECREASING"), std::nullopt, 6, false, 1,
     std::nullopt, 0},
    {"a direction unknown", frame_of("", "SIDEWAYS", 2.0), std::nullopt, 6, false, 255, 2.0,
     frame_codes::kBadIndexDirection},
};

class DlisFrameDescriptorsTest : public test::FrameTest,
                                 public ::testing::WithParamInterface<IndexCase> {};

TEST_P(DlisFrameDescriptorsTest, IndexTypeDirectionAndSpacing) {
  const IndexCase& c = GetParam();
  const int32_t lu = read_unit({.origins = {{.origin = 1, .producer_code = c.producer}},
                                .channels = {{.name = {1, 0, "DEPT"}}},
                                .frames = {c.frame}});
  // Begins at -1 so that the 0 expected below must have been written by the call.
  int32_t status = -1;
  const int32_t ftid = ftid_of(lu, "F1", &status);
  ASSERT_EQ(ftid, 1) << status;
  EXPECT_EQ(status, 0) << "the messages do not stop the creation";
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_EQ(frame_word(d, fd_words::kIndexType), c.index_type);
  EXPECT_EQ(descriptor_flagged(d, fd_flags::kIndexChannel), c.index_channel);
  EXPECT_EQ(frame_word(d, fd_words::kDirection), c.direction);
  // The stored number alone can't tell a missing spacing from one of zero, as both read 0.0; the
  // flag does, set for the first and clear for the second.
  EXPECT_EQ(descriptor_flagged(d, fd_flags::kNoSpacing), !c.spacing.has_value());
  EXPECT_EQ(frame_double(d, fd_words::kSpacing), c.spacing.value_or(0.0));
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kEncrypted | fd_flags::kLis | fd_flags::kOutput));
  // No map has been built here, so the index codes still hold -1; the test of the spacing's units
  // sees them filled after FMBFMP.
  EXPECT_EQ(frame_word(d, fd_words::kIndexCode), -1);
  EXPECT_EQ(frame_word(d, fd_words::kIndexInternalCode), -1);
  EXPECT_EQ(frame_word(d, fd_words::kTransferListA), -1);
  std::vector<int32_t> reported;
  for (const test::Signalled& s : test::signalled) {
    // Other layers may signal during the read as well; the table speaks for facility 6 alone.
    if (facility_of(s.code) == 6) reported.push_back(s.code);
  }
  // The whole list is compared, so a message given twice fails as surely as a missing one.
  EXPECT_EQ(reported, c.reported == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.reported});
  if (c.reported == frame_codes::kBadIndexType) {
    // The order of the arguments belongs to the message: here the type, the frame and then the LU,
    // while the message on direction against spacing has the LU first.
    EXPECT_EQ(test::signalled.back().args,
              (std::vector<std::string>{c.frame.index_type, "F1", std::to_string(lu)}));
    EXPECT_EQ(test::signalled.back().routine, "SFDCRE");
  }
  if (c.reported == frame_codes::kDirectionAgainstSpacing) {
    EXPECT_EQ(test::signalled.back().args, (std::vector<std::string>{std::to_string(lu), "F1"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DlisFrameDescriptorsTest, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so "no
                           // INDEX-TYPE" becomes no_INDEX_TYPE. Two labels that differ only in
                           // punctuation would end up as the same name, which the framework
                           // refuses.
                           std::string name = info.param.what;
                           for (char& ch : name) {
                             // The cast keeps a negative char away from isalnum, whose behaviour
                             // is undefined for it.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

class DlisFrameNameTest : public test::FrameTest {};

// The name every frame record begins with: origin as UVARI, copy number,
// identifier length, identifier; one byte more of frame number before the
// first channel.
TEST_F(DlisFrameNameTest, TheEncodedNameIsTheFrameRecordsObjectName) {
  // Origin 5 and copy 3 differ from each other and from the usual 1 and 0, so swapped or defaulted
  // fields would show.
  const int32_t lu = read_unit({.origins = {{.origin = 5}},
                                .channels = {{.name = {5, 0, "DEPT"}}},
                                .frames = {{.name = {5, 3, "FRM"}, .channels = {{5, 0, "DEPT"}}}}});
  int32_t status = -1;
  const int32_t ftid = IGTFT(lu, 5, 3, "FRM", status);
  ASSERT_EQ(ftid, 1) << status;
  const int32_t d = test::descriptor_of(lu, ftid);
  Bytes expected;
  rp66::put_obname(expected, {5, 3, "FRM"});
  // Must hold before the loop, which reads as many bytes from the pool as the expected name has.
  ASSERT_EQ(frame_word(d, fd_words::kEncodedNameLength), static_cast<int32_t>(expected.size()));
  Bytes encoded;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // The descriptor holds the pool index of the name's block, not the name. Bytes are packed four
    // to a word, lowest first: byte 5 is word 1 shifted right by 8.
    const int32_t word = frame_word(frame_word(d, fd_words::kEncodedName), static_cast<int32_t>(k / 4));
    encoded.push_back(static_cast<uint8_t>(word >> (8 * (k % 4))));
  }
  EXPECT_EQ(encoded, expected);
  // For this name 6 bytes (origin, copy, length, three letters) and 1 for the frame number make 7.
  EXPECT_EQ(frame_word(d, fd_words::kHeaderBytes), static_cast<int32_t>(expected.size()) + 1);
  EXPECT_EQ(frame_word(d, fd_words::kOrigin), 5);
  EXPECT_EQ(frame_word(d, fd_words::kCopyNumber), 3);
}

TEST_F(DlisFrameNameTest, EncryptedFramesAreMarked) {
  test::FrameSpec frame = frame_of("");
  frame.encrypted = true;
  const int32_t lu = read_unit({.channels = {{.name = {1, 0, "DEPT"}}}, .frames = {frame}});
  const int32_t ftid = ftid_of(lu, "F1");
  EXPECT_TRUE(descriptor_flagged(test::descriptor_of(lu, ftid), fd_flags::kEncrypted));
}

// The spacing goes into the index channel's units once the map is built.
TEST_F(DlisFrameNameTest, TheSpacingTakesTheIndexChannelsUnits) {
  // Metres against a channel in feet, so a spacing left unconverted can't pass: 0.5 m is about
  // 1.6404 ft.
  test::FrameSpec frame = frame_of("BOREHOLE-DEPTH", "", 0.5);
  frame.spacing_units = "m";
  const int32_t lu = read_unit({.channels = {{.name = {1, 0, "DEPT"}, .units = "ft"}},
                                .frames = {frame}});
  const int32_t ftid = ftid_of(lu, "F1");
  const int32_t d = test::descriptor_of(lu, ftid);
  // Until the map is built the spacing stands as the file gives it, in its own units.
  EXPECT_DOUBLE_EQ(frame_double(d, fd_words::kSpacing), 0.5);
  int32_t status = -1;
  FMBFMP(lu, ftid, status);
  ASSERT_EQ(status, 0);
  EXPECT_NEAR(frame_double(d, fd_words::kSpacing), 0.5 / 0.3048, 1e-9);
  // Number and units have to change together; a converted number still labelled as metres would be
  // wrong by the same factor.
  EXPECT_EQ(frame_word(d, fd_words::kSpacingUnits), frame_word(d, fd_words::kIndexUnits));
  EXPECT_EQ(frame_word(d, fd_words::kIndexCode), rp66::FSINGL);
  EXPECT_EQ(frame_word(d, fd_words::kIndexInternalCode), 42);
}

}  // namespace
}  // namespace wellio
